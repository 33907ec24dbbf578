#include "Models/Links/CrmDeepLink.h"

#include "Models/Chat/CrmEntityId.h"

#include <QHash>
#include <QList>
#include <QPair>
#include <QRegularExpression>
#include <QStringList>
#include <QUrlQuery>

#include <cctype>

namespace talvo::models::CrmDeepLink {

namespace {

const QHash<QString, QString>& webPathHosts()
{
    static const QHash<QString, QString> table{
        {QString(), QStringLiteral("home")},
        {QStringLiteral("/"), QStringLiteral("home")},
        {QStringLiteral("/deals"), QStringLiteral("pipeline")},
        {QStringLiteral("/contacts"), QStringLiteral("contacts")},
        {QStringLiteral("/tasks"), QStringLiteral("tasks")},
        {QStringLiteral("/calendar"), QStringLiteral("calendar")},
        {QStringLiteral("/conversations"), QStringLiteral("conversations")},
        {QStringLiteral("/transcripts"), QStringLiteral("transcripts")},
        {QStringLiteral("/da-approvare"), QStringLiteral("discovery")},
        {QStringLiteral("/analytics"), QStringLiteral("analytics")},
        {QStringLiteral("/notifications"), QStringLiteral("notifications")},
        {QStringLiteral("/onboarding"), QStringLiteral("onboarding")},
        {QStringLiteral("/onboarding/setup"), QStringLiteral("onboarding")},
        {QStringLiteral("/settings"), QStringLiteral("settings")},
        {QStringLiteral("/settings/memory"), QStringLiteral("memory")},
        {QStringLiteral("/settings/invio"), QStringLiteral("settings_sending")},
        {QStringLiteral("/settings/notifications"), QStringLiteral("settings_notifications")},
        {QStringLiteral("/settings/usage"), QStringLiteral("settings_usage")},
        {QStringLiteral("/report"), QStringLiteral("weekly_report")},
        {QStringLiteral("/comunicazioni"), QStringLiteral("communications")},
    };
    return table;
}

const QList<QPair<QString, QString>>& recordPrefixHosts()
{
    static const QList<QPair<QString, QString>> table{
        {QStringLiteral("/deals/"), QStringLiteral("deals")},
        {QStringLiteral("/contacts/"), QStringLiteral("contacts")},
        {QStringLiteral("/companies/"), QStringLiteral("companies")},
        {QStringLiteral("/transcripts/"), QStringLiteral("transcripts")},
        {QStringLiteral("/interactions/"), QStringLiteral("interactions")},
        {QStringLiteral("/conversations/"), QStringLiteral("conversations")},
    };
    return table;
}

// The first non-empty run of the text free of `separator`; nothing when there is none.
std::optional<QString> firstRunWithout(const QString& text, QChar separator)
{
    for (const QString& run : text.split(separator))
        if (!run.isEmpty())
            return run;
    return std::nullopt;
}

// Scheme and host are compared in lower case; QUrl already lower-cases both,
// but a host with upper-case letters can come from a percent-encoded form.
bool hasSchemeAndHost(const QUrl& url)
{
    return !url.scheme().isEmpty() && !url.host().isEmpty() && url.scheme().toLower() == QLatin1String(scheme);
}

// The segment of a web path as a segment of the link. The path is already
// encoded: an escape in it stays as it is (encoding it again would turn
// "a%20b" into "a%2520b"). Only what an encoded path cannot hold (a space, a
// letter outside ASCII, a "%" that begins no escape) is encoded.
QString encodedPathSegment(const QString& segment)
{
    static const QByteArray kept("!$&'()*+,;=:@-._~");
    const auto isHexDigit = [](char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; };
    const QByteArray utf8 = segment.toUtf8();
    QByteArray out;
    out.reserve(utf8.size());
    for (qsizetype i = 0; i < utf8.size(); ++i) {
        const char c = utf8.at(i);
        const bool escape = c == '%' && i + 2 < utf8.size() && isHexDigit(utf8.at(i + 1)) && isHexDigit(utf8.at(i + 2));
        if (escape || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || kept.contains(c)) {
            out += c;
        } else {
            out += '%';
            out += QByteArray::number(static_cast<unsigned char>(c), 16).rightJustified(2, '0').toUpper();
        }
    }
    return QString::fromLatin1(out);
}

QUrl withQueryItemReplaced(const QUrl& url, const QString& name, const QString& value)
{
    QUrl out(url);
    QUrlQuery query(url);
    query.removeAllQueryItems(name);
    query.addQueryItem(name, value);
    out.setQuery(query);
    return out.isValid() ? out : url;
}

} // namespace

bool isSafeIdentifier(const QString& text) { return CrmEntityId::isValid(text); }

bool isDateKey(const QString& text)
{
    static const QRegularExpression pattern(
        QRegularExpression::anchoredPattern(QStringLiteral("[0-9]{4}-[0-9]{2}-[0-9]{2}")));
    return pattern.match(text).hasMatch();
}

std::optional<QString> deepLink(const QString& webPath)
{
    QString path = firstRunWithout(webPath, QLatin1Char('?')).value_or(webPath);
    path = firstRunWithout(path, QLatin1Char('#')).value_or(webPath);
    if (path.size() > 1 && path.endsWith(QLatin1Char('/')))
        path.chop(1);

    const QString prefix = QLatin1String(scheme) + QLatin1String("://");
    const auto exact = webPathHosts().constFind(path);
    if (exact != webPathHosts().constEnd())
        return prefix + *exact;

    for (const auto& [pathPrefix, host] : recordPrefixHosts()) {
        if (!path.startsWith(pathPrefix))
            continue;
        const QString id = path.mid(pathPrefix.size());
        // The id comes from outside: it stays one path segment, so it can
        // neither add segments, a query or a fragment nor walk up the path
        // (not even written as "%2E%2E").
        if (id.isEmpty() || id.contains(QLatin1Char('/')))
            return std::nullopt;
        const QString decoded = QUrl::fromPercentEncoding(id.toUtf8());
        if (decoded == QLatin1String(".") || decoded == QLatin1String(".."))
            return std::nullopt;
        return prefix + host + QLatin1Char('/') + encodedPathSegment(id);
    }
    return std::nullopt;
}

std::optional<QUrl> url(const std::optional<QString>& linkText)
{
    if (!linkText)
        return std::nullopt;
    const QString trimmed = linkText->trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;

    QString text;
    if (trimmed.toLower().startsWith(QLatin1String(scheme) + QLatin1String("://")))
        text = trimmed;
    else if (trimmed.startsWith(QLatin1Char('/')))
        text = deepLink(trimmed).value_or(QString());
    if (text.isEmpty())
        return std::nullopt;

    const QUrl parsed(text, QUrl::StrictMode);
    if (!parsed.isValid())
        return std::nullopt;
    return parsed;
}

QUrl applyingNotificationPayload(const QUrl& url, const std::optional<QString>& category,
                                 const std::optional<QString>& week, const std::optional<QString>& actionItemId)
{
    if (!hasSchemeAndHost(url))
        return url;
    const QString host = url.host().toLower();

    if (host == QLatin1String(weeklyReportHost) && (!category || *category == QLatin1String(weeklyReportHost))
        && week) {
        const QString trimmed = week->trimmed();
        if (isDateKey(trimmed))
            return withQueryItemReplaced(url, QLatin1String(weekQueryName), trimmed);
        return url;
    }
    if (host == QLatin1String("tasks") && category && *category == QLatin1String("send_approval") && actionItemId) {
        const QString trimmed = actionItemId->trimmed();
        if (isSafeIdentifier(trimmed))
            return withQueryItemReplaced(url, QLatin1String(approveQueryName), trimmed);
    }
    return url;
}

std::optional<QUrl> proposalURL(const std::optional<QUrl>& base, const std::optional<QString>& kind,
                                const std::optional<QString>& proposalId)
{
    if (!kind || *kind != QLatin1String(communicationProposalKind) || !proposalId)
        return base;
    const QString trimmed = proposalId->trimmed();
    if (!isSafeIdentifier(trimmed))
        return base;
    if (base && !base->host().isEmpty()) {
        const QString host = base->host().toLower();
        if (host != QLatin1String(communicationsHost) && host != QLatin1String("home"))
            return base;
    }

    QUrl link;
    link.setScheme(QLatin1String(scheme));
    link.setHost(QLatin1String(communicationsHost));
    QUrlQuery query;
    query.addQueryItem(QLatin1String(proposalQueryName), trimmed);
    link.setQuery(query);
    if (!link.isValid())
        return base;
    return link;
}

QUrl applyingChatContext(const QUrl& url, const std::optional<QString>& kind, const std::optional<QString>& ws,
                         const std::optional<QString>& uid)
{
    if (!hasSchemeAndHost(url) || url.host().toLower() != QLatin1String("chat"))
        return url;
    if (kind && *kind != QLatin1String("chat_ready"))
        return url;

    QUrlQuery query(url);
    query.removeAllQueryItems(QLatin1String(wsQueryName));
    query.removeAllQueryItems(QLatin1String(uidQueryName));
    if (ws) {
        const QString trimmed = ws->trimmed();
        if (isSafeIdentifier(trimmed))
            query.addQueryItem(QLatin1String(wsQueryName), trimmed);
    }
    if (uid) {
        const QString trimmed = uid->trimmed();
        if (isSafeIdentifier(trimmed))
            query.addQueryItem(QLatin1String(uidQueryName), trimmed);
    }

    QUrl out(url);
    if (query.isEmpty())
        out.setQuery(QString());
    else
        out.setQuery(query);
    return out.isValid() ? out : url;
}

} // namespace talvo::models::CrmDeepLink
