/*
 * Cuts plain text into text and link runs, and checks an address before it becomes a mailto link.
 * `linkSegments` takes the pattern's matches from left to right, strips and parses each one, and
 * gets its label from `linkLabel`. Its `consumed` position marks the end of the text already
 * handled, so whatever a match gives back falls into the next plain run. In `MailtoLink`, `url`
 * builds a link only for an address that `isValidAddress` accepts.
 */
#include "Models/Email/EmailLinks.h"

#include "Models/Common/Graphemes.h"

#include <QRegularExpression>

namespace talvo::models {

namespace EmailContent {

namespace {

const QRegularExpression& webLinkPattern()
{
    static const QRegularExpression pattern(QStringLiteral("(?:https?://|www\\.)[^\\s<>\\]\\)\"']+"),
                                            QRegularExpression::CaseInsensitiveOption
                                                | QRegularExpression::UseUnicodePropertiesOption);
    return pattern;
}

QString linkLabel(const QUrl& url, const QString& matched, int maxLabelLength)
{
    if (graphemeCount(matched) <= maxLabelLength)
        return matched;
    QString host = url.host();
    if (!host.isEmpty()) {
        if (host.startsWith(QStringLiteral("www.")))
            host.remove(0, 4);
        const QString path = url.path();
        if (!path.isEmpty() && path != QStringLiteral("/"))
            return host + QStringLiteral("/\u2026");
        return host;
    }
    return firstGraphemes(matched, maxLabelLength) + QStringLiteral("\u2026");
}

} // namespace

QList<LinkSegment> linkSegments(const QString& text, int maxLabelLength)
{
    QList<LinkSegment> segments;
    if (text.isEmpty())
        return segments;
    static const QString trailing = QStringLiteral(".,;:!?");
    qsizetype consumed = 0;
    auto matches = webLinkPattern().globalMatch(text);
    while (matches.hasNext()) {
        const QRegularExpressionMatch match = matches.next();
        const qsizetype start = match.capturedStart();
        qsizetype length = match.capturedLength();
        QString matched = match.captured(0);
        while (!matched.isEmpty() && trailing.contains(matched.back())) {
            matched.chop(1);
            --length;
        }
        // The pattern finds "WWW." too: every bare host gets its scheme, or the
        // link would open nothing or a local path.
        const bool bare = matched.startsWith(QStringLiteral("www."), Qt::CaseInsensitive);
        const QUrl url(bare ? QStringLiteral("https://") + matched : matched, QUrl::StrictMode);
        if (!url.isValid() || url.scheme().isEmpty()) {
            segments.append(LinkSegment::plain(text.mid(consumed, start + length - consumed)));
            consumed = start + length;
            continue;
        }
        QString before = text.mid(consumed, start - consumed);
        if (before.endsWith(u'[') && start + length < text.size() && text[start + length] == u']') {
            before.chop(1);
            ++length;
        }
        if (!before.isEmpty())
            segments.append(LinkSegment::plain(before));
        segments.append(LinkSegment::link(linkLabel(url, matched, maxLabelLength), url));
        consumed = start + length;
    }
    if (consumed < text.size())
        segments.append(LinkSegment::plain(text.mid(consumed)));
    return segments;
}

} // namespace EmailContent

namespace MailtoLink {

bool isValidAddress(const QString& text)
{
    const QString address = text.trimmed();
    // The limit counts what a person sees as characters, as the label's does.
    if (address.isEmpty() || graphemeCount(address) > 254)
        return false;
    static const QString forbidden = QStringLiteral("?&=#%,;:<>\"'()[]\\ ");
    for (QChar c : address) {
        if (forbidden.contains(c) || c.isSpace() || c.category() == QChar::Other_Control
            || c.category() == QChar::Separator_Line || c.category() == QChar::Separator_Paragraph)
            return false;
    }
    // Empty parts are kept so that "a@@b.com" splits into three and is refused.
    const QStringList parts = address.split(u'@', Qt::KeepEmptyParts);
    if (parts.size() != 2 || parts[0].isEmpty())
        return false;
    const QString& domain = parts[1];
    return domain.contains(u'.') && !domain.startsWith(u'.') && !domain.endsWith(u'.');
}

std::optional<QUrl> url(const QString& address)
{
    const QString trimmed = address.trimmed();
    if (!isValidAddress(trimmed))
        return std::nullopt;
    QUrl link;
    link.setScheme(QStringLiteral("mailto"));
    link.setPath(trimmed, QUrl::DecodedMode);
    if (!link.isValid())
        return std::nullopt;
    return link;
}

} // namespace MailtoLink

} // namespace talvo::models
