/*
 * Works out when a workspace event counts as running and how a link that names a workspace is
 * written, read and acted on. tagged() puts the workspace id into an app link and workspaceId()
 * takes it out again; both use the same query key. decide() then weighs that id against the active
 * workspace and the user's memberships.
 */
#include "Models/Account/WorkspaceEvents.h"

#include "Support/AppIdentity.h"
#include "Support/Coding/Json.h"

#include <QRegularExpression>
#include <QUrlQuery>

TALVO_DEFINE_JSON_CODEC(talvo::models::WorkspaceEvent)
TALVO_DEFINE_JSON_CODEC(talvo::models::CurrentEventResponse)

namespace talvo::models {

namespace {

const QString workspaceQueryKey = QStringLiteral("ws");

} // namespace

// The stated end wins; otherwise the start plus the assumed duration. Without either there is no
// end.
std::optional<Date> WorkspaceEvent::effectiveEndsAt() const
{
    if (endsAt)
        return endsAt;
    if (startsAt)
        return startsAt->addingSeconds(assumedDurationSeconds);
    return std::nullopt;
}

bool WorkspaceEvent::isRunning(Date now) const
{
    if (!startsAt)
        return false;
    // A known start guarantees an effective end, so the dereference needs no check. An event
    // starting at 10:00 with no end is taken to end at 22:00 and runs from 08:00 to midnight.
    const Date end = *effectiveEndsAt();
    return startsAt->addingSeconds(-runningMarginSeconds) <= now && now <= end.addingSeconds(runningMarginSeconds);
}

std::optional<QUrl> WorkspaceEvent::eventURL() const
{
    if (!eventUrl || eventUrl->isEmpty())
        return std::nullopt;
    const QUrl url(*eventUrl, QUrl::StrictMode);
    if (!url.isValid())
        return std::nullopt;
    return url;
}

WorkspaceLinkDecision::Decision WorkspaceLinkDecision::decide(const std::optional<QString>& linkWorkspaceId,
                                                              const std::optional<QString>& activeWorkspaceId,
                                                              const QList<WorkspaceMembership>& memberships)
{
    if (!linkWorkspaceId)
        return Open{};
    // A blank id in the link, or no active workspace to compare with, opens the link where the
    // user is.
    const QString linked = linkWorkspaceId->trimmed();
    if (linked.isEmpty() || !activeWorkspaceId || activeWorkspaceId->isEmpty() || linked == *activeWorkspaceId)
        return Open{};
    for (const WorkspaceMembership& membership : memberships)
        if (membership.id == linked)
            return OfferSwitch{membership};
    return Unavailable{linked};
}

QUrl WorkspaceLinkDecision::tagged(const QUrl& link, const std::optional<QString>& workspaceId)
{
    if (!workspaceId || link.scheme().toLower() != QLatin1String(appLinkScheme))
        return link;
    const QString id = workspaceId->trimmed();
    static const QRegularExpression plainId(QStringLiteral("^[A-Za-z0-9][A-Za-z0-9_.:-]{0,127}$"));
    if (!plainId.match(id).hasMatch() || !link.isValid())
        return link;
    // Items are copied in encoded form so that other parameters keep their escapes; only the key
    // is decoded, for the comparison. Each old "ws" is dropped and the new one goes last:
    // "?ws=a&x=1" tagged with b becomes "?x=1&ws=b".
    const QUrlQuery query(link);
    QUrlQuery rebuilt;
    for (const auto& [key, value] : query.queryItems(QUrl::FullyEncoded))
        if (QUrl::fromPercentEncoding(key.toUtf8()) != workspaceQueryKey)
            rebuilt.addQueryItem(key, value);
    rebuilt.addQueryItem(workspaceQueryKey, id);
    QUrl result = link;
    result.setQuery(rebuilt);
    return result.isValid() ? result : link;
}

std::optional<QString> WorkspaceLinkDecision::workspaceId(const QUrl& link)
{
    if (!link.isValid() || !link.hasQuery())
        return std::nullopt;
    // The first "ws" decides even when empty: "?ws=&ws=a" gives nothing.
    for (const auto& [key, value] : QUrlQuery(link).queryItems(QUrl::FullyDecoded))
        if (key == workspaceQueryKey)
            return value.isEmpty() ? std::nullopt : std::optional<QString>(value);
    return std::nullopt;
}

} // namespace talvo::models
