#pragma once

// The today family: the today page and its release queue (pull the next
// release, seen, handled, stepped away, the weekly review, attempts on a
// suggested move or an action item, snooze), and the goals around it
// (momentum, missions, the streak's pause, objectives, medals, the current
// event). Stateless but for the process-wide today options, which are
// guarded. Main thread, like the client.

#include "Models/Account/WorkspaceEvents.h"
#include "Models/Chat/ChatWidget.h"
#include "Models/Goals/Medal.h"
#include "Models/Goals/MomentumStreak.h"
#include "Models/Goals/Objective.h"
#include "Models/Goals/ObjectiveClosure.h"
#include "Models/Goals/ObjectivesResponse.h"
#include "Models/Today/GamificationAnswer.h"
#include "Models/Today/TodayEnvelope.h"
#include "Models/Today/TodayMessage.h"
#include "Models/Today/TodayPayload.h"
#include "Networking/APIClient.h"
#include "Networking/Endpoints/Pipelines.h"
#include "Networking/Endpoints/Route.h"
#include "Support/Coding/Record.h"
#include "Support/Date.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>
#include <QUuid>

#include <functional>
#include <optional>

namespace talvo::net {

// What the app tells the service about the moment of a today fetch.
struct OggiTodayOptions {
    std::optional<Date> lastOpenAt;
    bool recording = false;
    bool driving = false;

    friend bool operator==(const OggiTodayOptions&, const OggiTodayOptions&) = default;

    using Provider = std::function<std::optional<OggiTodayOptions>()>;
    // The process-wide source of the options of the plain today fetch; none
    // at start. Set and read from any thread: the provider is swapped under a
    // lock and called outside it, once per fetch.
    static void setProvider(Provider provider);
    static std::optional<OggiTodayOptions> fromProvider();
};

namespace OggiReleaseRoutes {
// Without options: "tz" and "include" = "orvel". With options: "lastOpenAt"
// in milliseconds when present, "recording" / "driving" = "1" when true, then
// "tz" and "include" = "orvel,message". A date that is not finite or does not
// fit 64 bits fails with invalidURL.
Query todayQuery(const QString& tz, const std::optional<OggiTodayOptions>& options);
} // namespace OggiReleaseRoutes

// How the user dealt with a released message. Strict.
enum class OggiHandledOutcome { done, attempt, later, another, dismissed, opened, replied };

inline const EnumTable<OggiHandledOutcome>& enumTable(OggiHandledOutcome)
{
    using O = OggiHandledOutcome;
    static const auto table = EnumTable<O>::strict({{O::done, "done"},
                                                    {O::attempt, "attempt"},
                                                    {O::later, "later"},
                                                    {O::another, "another"},
                                                    {O::dismissed, "dismissed"},
                                                    {O::opened, "opened"},
                                                    {O::replied, "replied"}});
    return table;
}

// What the user left the app to do. Strict.
enum class OggiAwayAction { call, write, other };

inline const EnumTable<OggiAwayAction>& enumTable(OggiAwayAction)
{
    using A = OggiAwayAction;
    static const auto table = EnumTable<A>::strict({{A::call, "call"}, {A::write, "write"}, {A::other, "other"}});
    return table;
}

// Body of the pull: the flags are true or left out, never false.
struct OggiPullBody {
    QString tz;
    std::optional<qint64> lastOpenAt; // milliseconds since 1970
    std::optional<bool> recording;
    std::optional<bool> driving;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.tz, "tz");
        v(r.lastOpenAt, "lastOpenAt");
        v(r.recording, "recording");
        v(r.driving, "driving");
    }
};

struct OggiAwayBody {
    OggiAwayAction action = OggiAwayAction::other;
    std::optional<QString> todoId;
    std::optional<QString> dealId;
    std::optional<QString> contactId;
    qint64 leftAt = 0; // milliseconds since 1970
    QString tz;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.action, "action");
        v(r.todoId, "todoId");
        v(r.dealId, "dealId");
        v(r.contactId, "contactId");
        v(r.leftAt, "leftAt");
        v(r.tz, "tz");
    }
};

struct OggiHandledBody {
    OggiHandledOutcome outcome = OggiHandledOutcome::done;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.outcome, "outcome");
    }
};

// Body of both attempts; the attempts never fill the summary.
struct OggiAttemptBody {
    std::optional<QString> taskType;
    std::optional<QString> summary;
    std::optional<qint64> retryInHours;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.taskType, "taskType");
        v(r.summary, "summary");
        v(r.retryInHours, "retryInHours");
    }
};

struct OggiSnoozeHoursBody {
    qint64 hours = 0;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.hours, "hours");
    }
};

// The part of the today page that a pull renews. A field that cannot be
// read is absent; only an answer that is not an object fails.
struct OggiExtensionResponse {
    std::optional<models::OggiGreeting> greeting;
    std::optional<models::OggiMessage> message;
    std::optional<models::OggiMessage> compact;
    std::optional<models::OggiMore> more;
    std::optional<models::OggiRelease> release;
    std::optional<models::OggiDayPhase> dayPhase;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.greeting, "greeting", Field::lenient);
        v(r.message, "message", Field::lenient);
        v(r.compact, "compact", Field::lenient);
        v(r.more, "more", Field::lenient);
        v(r.release, "release", Field::lenient);
        v(r.dayPhase, "dayPhase", Field::lenient);
    }
    friend bool operator==(const OggiExtensionResponse&, const OggiExtensionResponse&) = default;
};

struct OggiReviewStep {
    QString id; // empty here only while decoding: the payload fills it
    QString text;
    std::optional<models::ChatWidget> widget;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.id, "id", Field::optional | Field::lenient);
        v(r.text, "text", Field::optional | Field::lenient);
        v(r.widget, "widget", Field::lenient);
    }
    friend bool operator==(const OggiReviewStep&, const OggiReviewStep&) = default;
};

// The weekly review. Steps with an empty text are dropped (blank ones stay);
// a step without an id gets one derived from the week key and its position in
// the answer, so that the same answer always reads the same.
struct OggiReviewPayload {
    using Step = OggiReviewStep;

    QString weekKey;
    QList<Step> steps;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.weekKey, "weekKey", Field::optional | Field::lenient);
        v(r.steps, "steps", Field::optional | Field::lenient | ListCoding::wholeOrEmpty);
    }
    void afterDecode();
    friend bool operator==(const OggiReviewPayload&, const OggiReviewPayload&) = default;
};

// The identifier of a review step that came without one.
QString oggiReviewStepId(const QString& weekKey, qsizetype position);

// "ok" absent when missing or null; a value that is not a Boolean fails.
struct OggiAttemptResponse {
    std::optional<bool> ok;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.ok, "ok");
    }
    friend bool operator==(const OggiAttemptResponse&, const OggiAttemptResponse&) = default;
};

class TodayEndpoints {
public:
    explicit TodayEndpoints(APIClient& client) : client_(client) {}

    // The today page with the caller's options, or none.
    QCoro::Task<models::TodayPayload> today(QString tz, std::optional<OggiTodayOptions> oggi);
    // The today page with the options of `OggiTodayOptions::fromProvider()`.
    QCoro::Task<models::TodayPayload> today(QString timeZone);

    // The writes of the queue read nothing: any 2xx answer, empty or not, completes them.
    QCoro::Task<> oggiReleaseSeen(QString id, QUuid idempotencyKey);
    QCoro::Task<> oggiReleaseHandled(QString id, OggiHandledOutcome outcome, QUuid idempotencyKey);
    QCoro::Task<OggiExtensionResponse> oggiReleasePull(QString tz, OggiTodayOptions options, QUuid idempotencyKey);
    QCoro::Task<> oggiReleaseAway(OggiAwayAction action, std::optional<QString> todoId, std::optional<QString> dealId,
                                  std::optional<QString> contactId, Date leftAt, QString tz, QUuid idempotencyKey);
    QCoro::Task<OggiReviewPayload> oggiReview();
    QCoro::Task<OggiAttemptResponse> recordDealMoveAttempt(QString dealId, std::optional<MoveTaskType> taskType,
                                                           std::optional<qint64> retryInHours, QUuid idempotencyKey);
    QCoro::Task<OggiAttemptResponse> recordActionItemAttempt(QString id, std::optional<qint64> retryInHours,
                                                             QUuid idempotencyKey);
    QCoro::Task<> snoozeDealFollowUp(QString dealId, qint64 hours, QUuid idempotencyKey);

    QCoro::Task<models::GamificationResponse> gamification(QString timeZone);
    QCoro::Task<models::MissionProgressResponse> recordMissionProgress(std::optional<QString> missionId,
                                                                       std::optional<QString> journeyKey,
                                                                       std::optional<QString> evidence,
                                                                       QUuid idempotencyKey);
    // No date ends the pause: {"pausedUntil": null}.
    QCoro::Task<models::MomentumStreak> pauseStreak(std::optional<Date> until);
    QCoro::Task<models::ObjectivesResponse> objectives(QString timeZone);
    // The target is raised to at least 1; an unknown kind goes out as
    // "customers", an unknown period as "quarter".
    QCoro::Task<models::ObjectiveProposalPreview> objectiveProposal(models::ObjectiveKind kind, qint64 targetValue,
                                                                    models::ObjectivePeriod period, QString timeZone);
    // Targets raised to at least 1; key results of unknown kind dropped.
    QCoro::Task<models::ObjectivesResponse> createObjective(models::ObjectiveKind kind, qint64 targetValue,
                                                            models::ObjectivePeriod period,
                                                            std::optional<QList<models::ProposalKeyResult>> keyResults,
                                                            QString timeZone, QUuid idempotencyKey);
    // Any 2xx answer, whatever its body.
    QCoro::Task<> archiveObjective(QString id);
    QCoro::Task<models::MedalGallery> medals();
    QCoro::Task<models::CurrentEventResponse> currentEvent();

private:
    APIClient& client_;
};

} // namespace talvo::net

TALVO_DECLARE_JSON_CODEC(talvo::net::OggiPullBody)
TALVO_DECLARE_JSON_CODEC(talvo::net::OggiAwayBody)
TALVO_DECLARE_JSON_CODEC(talvo::net::OggiHandledBody)
TALVO_DECLARE_JSON_CODEC(talvo::net::OggiAttemptBody)
TALVO_DECLARE_JSON_CODEC(talvo::net::OggiSnoozeHoursBody)
TALVO_DECLARE_JSON_CODEC(talvo::net::OggiExtensionResponse)
TALVO_DECLARE_JSON_CODEC(talvo::net::OggiReviewStep)
TALVO_DECLARE_JSON_CODEC(talvo::net::OggiReviewPayload)
TALVO_DECLARE_JSON_CODEC(talvo::net::OggiAttemptResponse)
