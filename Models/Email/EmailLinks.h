#pragma once

// Web links found in a plain e-mail text, cut into runs of text and links
// with short labels, and the "mailto" link of an address. Positions are
// UTF-16 indices of the text; label lengths count user-perceived characters.
// Pure functions, safe on any thread.

#include <QList>
#include <QString>
#include <QUrl>

#include <optional>

namespace talvo::models {

namespace EmailContent {

struct LinkSegment {
    enum class Kind { text, link };
    Kind kind = Kind::text;
    QString text; // the run of text, or the label of a link
    QUrl url;     // links only

    static LinkSegment plain(QString text) { return {Kind::text, std::move(text), {}}; }
    static LinkSegment link(QString label, QUrl url) { return {Kind::link, std::move(label), std::move(url)}; }
    friend bool operator==(const LinkSegment&, const LinkSegment&) = default;
};

// `maxLabelLength` is zero or more.
QList<LinkSegment> linkSegments(const QString& text, int maxLabelLength);

} // namespace EmailContent

namespace MailtoLink {

// A plausible address: at most 254 user-perceived characters (grapheme
// clusters) after trimming, one "@" between
// a local part and a dotted domain, and none of the characters that would
// change what a mail client reads from the link.
bool isValidAddress(const QString& text);
// "mailto:" and the trimmed address, with nothing else; nothing for an invalid address.
std::optional<QUrl> url(const QString& address);

} // namespace MailtoLink

} // namespace talvo::models
