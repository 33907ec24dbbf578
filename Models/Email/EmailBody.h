#pragma once

// Cleaning of e-mail bodies as the CRM service delivers them, HTML or plain
// text: detection, the basic-formatting test, the cut of a legal disclaimer,
// the split of a quoted earlier message, entity decoding and a one-line
// preview. The steps are fixed regular expressions (ICU syntax and Unicode
// classes, "^" the start of the whole text), compiled once; not an HTML
// parser, so that every client cleans a body alike. Pure functions, safe on
// any thread.

#include <QString>

#include <optional>

namespace talvo::models {

namespace EmailContent {

struct QuotedReply {
    QString body;
    std::optional<QString> quoted;
    friend bool operator==(const QuotedReply&, const QuotedReply&) = default;
};

bool isHTML(const QString& text);
bool isSimpleHTML(const QString& text);
// The text cut before its disclaimer, trailing white space trimmed. In HTML a
// marker word cuts wherever it stands, even inside a sentence.
QString stripDisclaimer(const QString& text, bool isHTML);
QuotedReply splitQuotedReply(const QString& text, bool isHTML);
QString decodeEntities(const QString& text);
// One line of at most `maxLength` user-perceived characters (then ended by "…").
QString previewText(const QString& text, int maxLength);

} // namespace EmailContent

namespace EmailSignatureText {

// The lines of an HTML signature as plain text: one line per paragraph,
// division, break, list item or table row, at most one empty line between two.
QString plainText(const QString& html);

} // namespace EmailSignatureText

} // namespace talvo::models
