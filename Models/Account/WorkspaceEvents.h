#pragma once

// The workspace's current in-person event, and what to do with a link into
// the app that names a workspace ("ws" query parameter of the app's scheme).

#include "Models/Account/CurrentUser.h"
#include "Models/Common/RecordHash.h"
#include "Support/Coding/Record.h"

#include <QString>
#include <QUrl>

#include <optional>
#include <variant>

namespace talvo::models {

// Every field but slug and name reads leniently: a bad value is absent.
struct WorkspaceEvent {
    QString slug;
    QString name;
    std::optional<Date> startsAt;
    std::optional<Date> endsAt;
    std::optional<QString> venueName;
    std::optional<double> lat;
    std::optional<double> lng;
    std::optional<qint64> radiusMeters;
    std::optional<QString> listId;
    std::optional<QString> eventUrl;
    std::optional<QString> listName;
    std::optional<qint64> listMemberCount;
    std::optional<qint64> knownCount;

    // How long before its start and after its end an event counts as running.
    static constexpr double runningMarginSeconds = 7200;
    // An event without an end lasts this long.
    static constexpr double assumedDurationSeconds = 43200;

    QString id() const { return slug; }
    std::optional<Date> effectiveEndsAt() const;
    // From two hours before the start to two hours after the (effective) end, both inclusive.
    bool isRunning(Date now) const;
    std::optional<QUrl> eventURL() const;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.slug, "slug");
        v(r.name, "name");
        v(r.startsAt, "startsAt", Field::lenient);
        v(r.endsAt, "endsAt", Field::lenient);
        v(r.venueName, "venueName", Field::lenient);
        v(r.lat, "lat", Field::lenient);
        v(r.lng, "lng", Field::lenient);
        v(r.radiusMeters, "radiusMeters", Field::lenient);
        v(r.listId, "listId", Field::lenient);
        v(r.eventUrl, "eventUrl", Field::lenient);
        v(r.listName, "listName", Field::lenient);
        v(r.listMemberCount, "listMemberCount", Field::lenient);
        v(r.knownCount, "knownCount", Field::lenient);
    }
    friend bool operator==(const WorkspaceEvent&, const WorkspaceEvent&) = default;
};

// An event that cannot be read counts as no event.
struct CurrentEventResponse {
    std::optional<WorkspaceEvent> event;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.event, "event", Field::lenient);
    }
    friend bool operator==(const CurrentEventResponse&, const CurrentEventResponse&) = default;
};

namespace WorkspaceLinkDecision {

// Open the link in the current workspace.
struct Open {
    friend bool operator==(const Open&, const Open&) = default;
};
// The link belongs to another workspace of the user: offer to switch.
struct OfferSwitch {
    WorkspaceMembership membership;
    friend bool operator==(const OfferSwitch&, const OfferSwitch&) = default;
};
// The link belongs to a workspace the user is not a member of.
struct Unavailable {
    QString workspaceId; // trimmed
    friend bool operator==(const Unavailable&, const Unavailable&) = default;
};

using Decision = std::variant<OfferSwitch, Unavailable, Open>;

Decision decide(const std::optional<QString>& linkWorkspaceId, const std::optional<QString>& activeWorkspaceId,
                const QList<WorkspaceMembership>& memberships);
// An app link with its "ws" parameter set to the workspace (others kept in
// order); any other link, or an identifier that is not a plain id, unchanged.
QUrl tagged(const QUrl& link, const std::optional<QString>& workspaceId);
// The value of the first "ws" parameter, when not empty.
std::optional<QString> workspaceId(const QUrl& link);

} // namespace WorkspaceLinkDecision

} // namespace talvo::models

TALVO_DECLARE_JSON_CODEC(talvo::models::WorkspaceEvent)
TALVO_DECLARE_JSON_CODEC(talvo::models::CurrentEventResponse)
