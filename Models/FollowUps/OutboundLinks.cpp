/*
 * Builds outside links from loosely written contact data. Each builder cleans its input, gives up
 * with nullopt when too little is left, puts the URL together and returns it once QUrl reports it
 * valid. Free text for WhatsApp and mail is percent-encoded before it enters the query, while a
 * LinkedIn reference is treated as a whole address, in which just some characters outside ASCII
 * are encoded. The builders don't call one another and keep no changing state, so they can be
 * called in any order.
 */
#include "Models/FollowUps/OutboundLinks.h"

#include "Models/Cards/CardContactRules.h"

#include <QStringList>
#include <QUrlQuery>

namespace talvo::models::PulseOutboundURL {

namespace {

// Letters, marks and digits outside ASCII stay readable; every other scalar
// outside ASCII is written as its percent-encoded UTF-8 bytes.
QString encodedOutsideAscii(const QString& text)
{
    if (!CardContactRules::containsNonASCII(text))
        return text;
    QString out;
    // Walking code points rather than UTF-16 units keeps a surrogate pair together, so an emoji is
    // encoded as one character.
    for (char32_t scalar : text.toUcs4()) {
        const QString character = QString::fromUcs4(&scalar, 1);
        if (scalar < 0x80) {
            out += character;
            continue;
        }
        // Combining marks count as readable, so a letter written as base plus accent isn't torn
        // into a plain letter and an escape.
        const auto category = QChar::category(scalar);
        const bool readable = QChar::isLetter(scalar) || QChar::isDigit(scalar) || QChar::isNumber(scalar)
            || category == QChar::Mark_NonSpacing || category == QChar::Mark_SpacingCombining
            || category == QChar::Mark_Enclosing;
        if (readable) {
            out += character;
            continue;
        }
        // Each UTF-8 byte becomes "%" and two uppercase hex digits: an en dash, U+2013, is the
        // bytes E2 80 93 and comes out as "%E2%80%93".
        for (const char byte : character.toUtf8())
            out += QStringLiteral("%%1").arg(static_cast<unsigned char>(byte), 2, 16, QLatin1Char('0')).toUpper();
    }
    return out;
}

// Carriage return, line feed and tab fall under the control category; U+2028 and U+2029 have
// categories of their own and are tested separately.
bool hasLineBreakOrControl(const QString& text)
{
    for (QChar c : text)
        if (c.category() == QChar::Other_Control || c.category() == QChar::Separator_Line
            || c.category() == QChar::Separator_Paragraph)
            return true;
    return false;
}

// A query value whose every reserved character is percent-encoded, so "&",
// "=", "#", "+" and line breaks stay inside the value.
QString queryValue(const QString& value) { return QString::fromLatin1(QUrl::toPercentEncoding(value)); }

} // namespace

std::optional<QUrl> linkedIn(const QString& reference)
{
    QString text = reference.trimmed();
    if (text.isEmpty())
        return std::nullopt;
    const QString base = QString::fromLatin1(linkedInBase);
    if (text.toLower().startsWith(QStringLiteral("linkedin://")))
        text = base + text.mid(11);
    const QString lower = text.toLower();
    const bool hasScheme = lower.startsWith(QStringLiteral("http://")) || lower.startsWith(QStringLiteral("https://"));
    if (lower.contains(QLatin1String(linkedInDomain))) {
        if (!hasScheme)
            text = QStringLiteral("https://") + text;
    } else {
        // A full web address without the LinkedIn domain is some other site; appending it to the
        // base as a path would give a meaningless link.
        if (hasScheme)
            return std::nullopt;
        QString path = text.startsWith(u'/') ? text.mid(1) : text;
        static const QStringList prefixes = {QStringLiteral("in/"),     QStringLiteral("company/"),
                                             QStringLiteral("school/"), QStringLiteral("pub/"),
                                             QStringLiteral("posts/"),  QStringLiteral("showcase/")};
        const QString lowerPath = path.toLower();
        const bool known = std::any_of(prefixes.begin(), prefixes.end(),
                                       [&](const QString& prefix) { return lowerPath.startsWith(prefix); });
        // A path with a known section is kept, and anything else is taken as a profile handle:
        // "/company/acme" gives "company/acme" after the base, "jdoe" gives "in/jdoe".
        text = base + (known ? path : QStringLiteral("in/") + path);
    }
    const QUrl url(encodedOutsideAscii(text), QUrl::TolerantMode);
    if (!url.isValid() || url.host().isEmpty())
        return std::nullopt;
    return url;
}

std::optional<QUrl> whatsApp(const QString& phone, const QString& text)
{
    // Spaces, brackets, hyphens and the leading "+" all drop out: "+1 (555) 010" leaves "1555010".
    QString digits;
    for (QChar c : phone)
        if (c.isNumber())
            digits += c;
    if (digits.isEmpty())
        return std::nullopt;
    QUrl url(QString::fromLatin1(whatsAppChatBase) + digits, QUrl::StrictMode);
    if (!url.isValid())
        return std::nullopt;
    if (!text.isEmpty()) {
        QUrlQuery query;
        // The value goes in already encoded: "A&B" is added as "A%26B", so the ampersand can't
        // start a second query item.
        query.addQueryItem(QStringLiteral("text"), queryValue(text));
        url.setQuery(query);
    }
    if (!url.isValid())
        return std::nullopt;
    return url;
}

std::optional<QUrl> mailto(const QString& address, const std::optional<QString>& subject,
                           const std::optional<QString>& body)
{
    const QString trimmed = address.trimmed();
    // Something must stand on both sides of the "@"; beyond that the address form isn't checked.
    if (!trimmed.contains(u'@') || trimmed.startsWith(u'@') || trimmed.endsWith(u'@'))
        return std::nullopt;
    // An inner line break would reach the mail client's header parser.
    if (hasLineBreakOrControl(trimmed))
        return std::nullopt;
    QUrl url;
    url.setScheme(QStringLiteral("mailto"));
    // Decoded mode takes the address literally: a "%" in it is a plain character, and a "?" is
    // escaped instead of starting the query.
    url.setPath(trimmed, QUrl::DecodedMode);
    QUrlQuery query;
    if (subject && !subject->isEmpty())
        query.addQueryItem(QStringLiteral("subject"), queryValue(*subject));
    if (body && !body->isEmpty())
        query.addQueryItem(QStringLiteral("body"), queryValue(*body));
    if (!query.isEmpty())
        url.setQuery(query);
    if (!url.isValid())
        return std::nullopt;
    return url;
}

std::optional<QUrl> tel(const QString& phone)
{
    QString kept;
    for (QChar c : phone)
        if (c.isNumber() || c == u'+')
            kept += c;
    // The minimum of 4 counts "+" as well: "+12" gives no link, "+123" does.
    if (kept.size() < 4)
        return std::nullopt;
    const QUrl url(QStringLiteral("tel:") + kept, QUrl::TolerantMode);
    if (!url.isValid())
        return std::nullopt;
    return url;
}

} // namespace talvo::models::PulseOutboundURL
