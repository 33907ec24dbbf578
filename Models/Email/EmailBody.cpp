/*
 * Cleans e-mail bodies with a fixed chain of regular expressions and builds short previews and
 * plain signatures from them. The patterns come from a cache kept per thread, and a pattern that
 * does not compile leaves the text as it was. A preview runs the other steps in order: it tells
 * HTML from plain text, cuts the disclaimer, drops the quoted message, removes tags, decodes
 * entities and squeezes white space. Signatures take a separate path that keeps line breaks. No
 * state other than the caches and constant tables outlives a call.
 */
#include "Models/Email/EmailBody.h"

#include "Models/Common/Graphemes.h"

#include <QRegularExpression>
#include <QStringList>

namespace talvo::models {

namespace {

using RE = QRegularExpression;

// With Unicode properties on, \s, \b and \d follow Unicode classes, so \s also matches a no-break
// space.
constexpr RE::PatternOptions unicodeOnly = RE::UseUnicodePropertiesOption;
constexpr RE::PatternOptions ignoringCase = RE::UseUnicodePropertiesOption | RE::CaseInsensitiveOption;
constexpr RE::PatternOptions ignoringCaseDotAll =
    RE::UseUnicodePropertiesOption | RE::CaseInsensitiveOption | RE::DotMatchesEverythingOption;

// The reference points into the hash, and a later insert may move its entries. Finish with one
// pattern before asking for the next, and do not store the reference.
const RE& bodyPattern(const QString& pattern, RE::PatternOptions options)
{
    // Each pattern is compiled once per thread; QRegularExpression copies share the compiled form.
    thread_local QHash<QString, RE> compiled;
    // The options are part of the key, so the same pattern with and without case folding gives two
    // entries.
    auto found = compiled.find(pattern + QString::number(options.toInt()));
    if (found == compiled.end())
        found = compiled.insert(pattern + QString::number(options.toInt()), RE(pattern, options));
    return *found;
}

bool isCombiningMark(QChar c)
{
    const auto category = c.category();
    return category == QChar::Mark_NonSpacing || category == QChar::Mark_SpacingCombining
        || category == QChar::Mark_Enclosing;
}

QString trimmedTrailingWhitespace(const QString& text)
{
    qsizetype end = text.size();
    while (end > 0 && text[end - 1].isSpace())
        --end;
    return text.left(end);
}

// White space followed by a combining mark is one character with it, and not blank.
QString trimmedLeadingWhitespace(const QString& text)
{
    // The check looks one character ahead: of two spaces followed by a combining accent, the first
    // is dropped and the second stays as the base of the accent.
    qsizetype start = 0;
    while (start < text.size() && text[start].isSpace()
           && !(start + 1 < text.size() && isCombiningMark(text[start + 1])))
        ++start;
    return text.mid(start);
}

// The text is taken by value and edited in place. A backslash with a digit in the replacement
// would be read as a group reference; the callers here pass plain text.
QString replacedAll(QString text, const QString& pattern, RE::PatternOptions options, const QString& with)
{
    const RE& re = bodyPattern(pattern, options);
    if (!re.isValid())
        return text;
    return text.replace(re, with);
}

// The entries are joined into one alternation, so each is a pattern and not literal text. That is
// why the dot of "NB\\." is escaped; a new marker with special characters needs the same.
const QString& disclaimerMarkers()
{
    static const QString markers =
        QStringList{
            QStringLiteral("Il presente messaggio"),
            QStringLiteral("Questo messaggio"),
            QStringLiteral("L'informazione contenuta"),
            QStringLiteral("The contents of this e-mail"),
            QStringLiteral("This email is confidential"),
            QStringLiteral("Confidentiality"),
            QStringLiteral("Privacy"),
            QStringLiteral("Disclaimer"),
            QStringLiteral("Nota legale"),
            QStringLiteral("NB\\."),
            QStringLiteral("I file in allegato"),
            QStringLiteral("VELDRA non è responsabile"),
        }
            .join(u'|');
    return markers;
}

} // namespace

namespace EmailContent {

// One known tag name right after the angle bracket is enough. The word boundary keeps longer words
// out: "<info>" starts with the letter of the i tag but does not match.
bool isHTML(const QString& text)
{
    const RE& re = bodyPattern(
        QStringLiteral("<(\\/?)(html|body|div|p|br|table|tr|td|a|span|strong|em|b|i|u|h[1-6]|ul|ol|li|blockquote|pre|"
                       "code|img|header|footer|section|article|font|center|style|script|noscript|meta|link|title|"
                       "head)\\b"),
        ignoringCase);
    return re.isValid() && re.match(text).hasMatch();
}

bool isSimpleHTML(const QString& text)
{
    // This pass mainly adds the attributes: a paragraph with a style attribute has a listed tag
    // and is still rejected. The table, img and font tags would fail the list below as well.
    static const QStringList rejected = {QStringLiteral("style\\s*="), QStringLiteral("class\\s*="),
                                         QStringLiteral("<\\s*table\\b"), QStringLiteral("<\\s*img\\b"),
                                         QStringLiteral("<\\s*font\\b")};
    for (const QString& pattern : rejected) {
        const RE& re = bodyPattern(pattern, ignoringCase);
        if (re.isValid() && re.match(text).hasMatch())
            return false;
    }
    static const QStringList basic = {QStringLiteral("p"),      QStringLiteral("br"),        QStringLiteral("a"),
                                      QStringLiteral("strong"), QStringLiteral("em"),        QStringLiteral("b"),
                                      QStringLiteral("i"),      QStringLiteral("u"),         QStringLiteral("ul"),
                                      QStringLiteral("ol"),     QStringLiteral("li"),        QStringLiteral("div"),
                                      QStringLiteral("span"),   QStringLiteral("blockquote")};
    // Captures the name of opening and closing tags alike. An h1 tag gives "h1", which is not
    // listed, so the text is not simple; a text without tags passes.
    const RE& tag = bodyPattern(QStringLiteral("<\\s*/?\\s*([a-zA-Z0-9]+)"), unicodeOnly);
    if (!tag.isValid())
        return true;
    auto matches = tag.globalMatch(text);
    while (matches.hasNext())
        if (!basic.contains(matches.next().captured(1).toLower()))
            return false;
    return true;
}

QString stripDisclaimer(const QString& text, bool html)
{
    // The optional first part takes the separator away with the disclaimer. In plain text the
    // marker must start a line: "Ciao\n---\nPrivacy: x" becomes "Ciao", while "La Privacy conta"
    // is kept. If the text begins with a marker, nothing remains.
    const QString pattern = html
        ? QStringLiteral("(<hr[^>]*>\\s*|(?:<br\\s*/?>\\s*){0,2}[_-]{3,}(?:<br\\s*/?>\\s*){0,2}|)(?:<p>)?(?:")
            + disclaimerMarkers() + QStringLiteral(")[\\s\\S]*")
        : QStringLiteral("(\\n|^)(?:[_-]{3,}\\s*\\n+|)(?:") + disclaimerMarkers() + QStringLiteral(")[\\s\\S]*");
    return trimmedTrailingWhitespace(replacedAll(text, pattern, ignoringCaseDotAll, QString()));
}

namespace {

QuotedReply splitAt(const QString& text, qsizetype position)
{
    return {trimmedTrailingWhitespace(text.left(position)), trimmedLeadingWhitespace(text.mid(position))};
}

} // namespace

QuotedReply splitQuotedReply(const QString& text, bool html)
{
    if (html) {
        // The underscore counts as a word character, so \bquote\b cannot match inside
        // "gmail_quote", which therefore has its own alternative. The matched opening tag goes
        // into the quoted half.
        const RE& re = bodyPattern(QStringLiteral("(<blockquote[\\s\\S]*?>|<div[^>]*?\\bgmail_quote\\b[\\s\\S]*?>|"
                                                  "<div[^>]*?class=[^>]*?\\bquote\\b[\\s\\S]*?>)"),
                                   ignoringCaseDotAll);
        const auto match = re.isValid() ? re.match(text) : QRegularExpressionMatch();
        if (match.hasMatch())
            return splitAt(text, match.capturedStart());
        return {text, std::nullopt};
    }
    // The limit of 200 characters keeps an ordinary "On" or "Il giorno" from pairing with a
    // "wrote:" far below it.
    const RE& header = bodyPattern(
        QStringLiteral("(\\n|^)(Il giorno[\\s\\S]{0,200}?(?:ha scritto|wrote):|In data[\\s\\S]{0,200}?(?:ha "
                       "scritto|wrote):|On\\s+[\\s\\S]{0,200}?(?:wrote|ha scritto):|-----Original Message-----|----- "
                       "Messaggio originale -----|Da:\\s+.*?\\nInviato:.*?\\nA:.*?\\nOggetto:)"),
        ignoringCaseDotAll);
    if (header.isValid()) {
        const auto match = header.match(text);
        if (match.hasMatch())
            return splitAt(text, match.capturedStart());
    }
    const QStringList lines = text.split(u'\n');
    // Last resort: the first line whose first visible character is ">" starts the quote, and all
    // that follows belongs to it, unmarked lines included. "Ok\n\n> ciao" gives the body "Ok" and
    // the quote "> ciao".
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString& line = lines[i];
        qsizetype k = 0;
        while (k < line.size() && (line[k] == u' ' || line[k] == u'\t'))
            ++k;
        if (k == line.size())
            continue;
        if (line[k] != u'>')
            continue;
        // With the mark on the very first line there is no reply above it, so the whole text stays
        // the body.
        if (i == 0)
            break;
        return {trimmedTrailingWhitespace(lines.mid(0, i).join(u'\n')),
                trimmedLeadingWhitespace(lines.mid(i).join(u'\n'))};
    }
    return {text, std::nullopt};
}

// Works in a single pass over the input and never reads its own output again, so "&amp;lt;"
// becomes "&lt;" and not "<". Unknown names are copied through as they stand.
QString decodeEntities(const QString& text)
{
    const RE& re = bodyPattern(QStringLiteral("&(#\\d+|#x[0-9a-f]+|[a-z]+);"), ignoringCase);
    if (!re.isValid())
        return text;
    static const QHash<QString, QString> named = {
        {QStringLiteral("amp"), QStringLiteral("&")},  {QStringLiteral("lt"), QStringLiteral("<")},
        {QStringLiteral("gt"), QStringLiteral(">")},   {QStringLiteral("quot"), QStringLiteral("\"")},
        {QStringLiteral("#39"), QStringLiteral("'")},  {QStringLiteral("apos"), QStringLiteral("'")},
        {QStringLiteral("nbsp"), QStringLiteral(" ")},
    };
    // Surrogates and values from 0x110000 up are not characters; for them, as for a number too
    // large for toUInt, the entity stays in the text unchanged.
    const auto scalarText = [](uint value) -> std::optional<QString> {
        if (value >= 0x110000 || (value >= 0xD800 && value <= 0xDFFF))
            return std::nullopt;
        const char32_t scalar = value;
        return QString::fromUcs4(&scalar, 1);
    };
    QString out;
    qsizetype copied = 0;
    auto matches = re.globalMatch(text);
    while (matches.hasNext()) {
        const QRegularExpressionMatch match = matches.next();
        out += QStringView(text).mid(copied, match.capturedStart() - copied);
        copied = match.capturedEnd();
        const QString key = match.captured(1).toLower();
        if (const auto found = named.constFind(key); found != named.constEnd()) {
            out += *found;
            continue;
        }
        bool ok = false;
        if (key.startsWith(QStringLiteral("#x"))) {
            const uint value = key.mid(2).toUInt(&ok, 16);
            if (ok)
                if (auto character = scalarText(value)) {
                    out += *character;
                    continue;
                }
        } else if (key.startsWith(u'#')) {
            const uint value = key.mid(1).toUInt(&ok, 10);
            if (ok)
                if (auto character = scalarText(value)) {
                    out += *character;
                    continue;
                }
        }
        out += match.captured(0);
    }
    out += QStringView(text).mid(copied);
    return out;
}

QString previewText(const QString& text, int maxLength)
{
    // Decided once on the full text, because the cuts below may remove the only tags that showed
    // it to be HTML.
    const bool html = isHTML(text);
    QString preview = splitQuotedReply(stripDisclaimer(text, html), html).body;
    if (html) {
        // Styles and scripts go together with their content, which the general tag removal below
        // would leave behind as text. Breaks and closing block tags become a space, so two
        // paragraphs "a" and "b" read "a b" and not "ab".
        for (const char* pattern : {"<style[\\s\\S]*?</style>", "<script[\\s\\S]*?</script>", "<\\s*br\\s*/?\\s*>",
                                    "<\\s*/\\s*(?:p|div|li|tr|td|h[1-6]|ul|ol|blockquote)\\s*>"})
            preview = replacedAll(preview, QString::fromLatin1(pattern), ignoringCase, QStringLiteral(" "));
        preview = replacedAll(preview, QStringLiteral("<[^>]+>"), unicodeOnly, QString());
        // Must follow the tag removal: an escaped "&lt;b&gt;" is text the sender wrote, and
        // decoding it earlier would get it deleted as a tag.
        preview = decodeEntities(preview);
    }
    preview = replacedAll(preview, QStringLiteral("\\s+"), unicodeOnly, QStringLiteral(" "));
    qsizetype start = 0;
    qsizetype end = preview.size();
    while (start < end && (preview[start] == u' ' || preview[start] == u'\t'))
        ++start;
    while (end > start && (preview[end - 1] == u' ' || preview[end - 1] == u'\t'))
        --end;
    preview = preview.mid(start, end - start);
    // The ellipsis comes on top of the limit, and the blank before it is trimmed: "Ciao mondo" cut
    // at 5 gives "Ciao…". A negative limit counts as 0.
    if (maxLength < graphemeCount(preview))
        return trimmedTrailingWhitespace(firstGraphemes(preview, std::max(maxLength, 0))) + QStringLiteral("\u2026");
    return preview;
}

} // namespace EmailContent

namespace EmailSignatureText {

QString plainText(const QString& html)
{
    QString text = replacedAll(html, QStringLiteral("<br\\s*/?>"), ignoringCase, QStringLiteral("\n"));
    for (const char* closing : {"</p>", "</div>", "</tr>", "</li>"})
        text.replace(QLatin1String(closing), QStringLiteral("\n"), Qt::CaseInsensitive);
    text = replacedAll(text, QStringLiteral("<[^>]+>"), unicodeOnly, QString());
    // The ampersand comes last; replaced earlier, it would turn "&amp;lt;" into "&lt;" and the
    // next step would turn that into "<".
    const std::pair<const char*, const char*> entities[] = {{"&nbsp;", " "},  {"&lt;", "<"},  {"&gt;", ">"},
                                                            {"&quot;", "\""}, {"&#39;", "'"}, {"&apos;", "'"},
                                                            {"&amp;", "&"}};
    for (const auto& [entity, character] : entities)
        text.replace(QLatin1String(entity), QLatin1String(character));
    QStringList lines = text.split(u'\n');
    // Lines are trimmed before empty ones are collapsed, since a line holding only blanks would
    // otherwise break up a run of newlines and survive.
    for (QString& line : lines) {
        qsizetype start = 0;
        qsizetype end = line.size();
        while (start < end && (line[start] == u' ' || line[start] == u'\t'))
            ++start;
        while (end > start && (line[end - 1] == u' ' || line[end - 1] == u'\t'))
            --end;
        line = line.mid(start, end - start);
    }
    text = replacedAll(lines.join(u'\n'), QStringLiteral("\n{3,}"), unicodeOnly, QStringLiteral("\n\n"));
    return text.trimmed();
}

} // namespace EmailSignatureText

} // namespace talvo::models
