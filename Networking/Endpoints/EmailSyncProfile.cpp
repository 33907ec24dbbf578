/*
 * Turns each call for e-mail, Google sync, profile and memory candidates into one request: the
 * method picks its Route constant, encodes a body where it has one and hands both to callRoute,
 * whose task it returns unawaited. The methods are plain functions, not coroutines, so bodies are
 * built and encoded before the caller holds the task. They share no state but client_.
 */
#include "Networking/Endpoints/EmailSyncProfile.h"

#include "Models/Api/Profile.h"
#include "Networking/Endpoints/RouteAnswer.h"

namespace talvo::net {

namespace {

constexpr Route sendEmailRoute{Method::post, "api/interactions/send-email"};
constexpr Route googleCalendarSyncRoute{Method::post, "api/google/sync/calendar"};
constexpr Route googleDriveSyncRoute{Method::post, "api/google/sync/drive"};
constexpr Route userProfileRoute{Method::get, "api/profile"};
constexpr Route userProfilePatchRoute{Method::patch, "api/profile"};
constexpr Route memoryCandidateUpdateRoute{Method::post, "api/memory/candidate-update"};
constexpr Route memoryProfileEnrichRoute{Method::post, "api/memory/profile-enrich"};
// The raw rule goes with QByteArray as the answer type of the two calls that use it; change one
// and the other has to follow.
constexpr Route memoryPromoteRoute{Method::post, "api/memory/promote", AnswerRule::raw};
constexpr Route memoryDiscardRoute{Method::post, "api/memory/discard", AnswerRule::raw};

} // namespace

QCoro::Task<models::SendEmailResponse> EmailSyncProfileEndpoints::sendEmail(models::SendEmailBody body, QUuid requestId)
{
    // The caller's requestId becomes the idempotency key, so a retry of the same e-mail has to
    // pass the same id to be recognisable as a repeat.
    return callRoute<models::SendEmailResponse>(client_, sendEmailRoute,
                                                {.body = encodeJson(body), .headers = idempotencyHeaders(requestId)});
}

QCoro::Task<models::CalendarSyncSummary> EmailSyncProfileEndpoints::syncGoogleCalendar()
{
    // There is nothing to tell the service, yet the POST carries an empty JSON object as its body.
    return callRoute<models::CalendarSyncSummary>(client_, googleCalendarSyncRoute, {.body = emptyJsonObject()});
}

QCoro::Task<models::DriveSyncSummary> EmailSyncProfileEndpoints::syncGoogleDrive()
{
    return callRoute<models::DriveSyncSummary>(client_, googleDriveSyncRoute, {.body = emptyJsonObject()});
}

QCoro::Task<models::UserProfile> EmailSyncProfileEndpoints::userProfile()
{
    return callRoute<models::UserProfile>(client_, userProfileRoute, {});
}

QCoro::Task<models::UserProfile>
EmailSyncProfileEndpoints::updateUserProfile(std::optional<QString> name, std::optional<QString> role,
                                             std::optional<QString> company, std::optional<QString> styleNotes,
                                             std::optional<std::optional<QString>> currentContext)
{
    // Name, role, company and style notes share one type, so two swapped arguments would still
    // compile; keep the order in step with the constructor.
    const models::UpdateUserProfileBody body(std::move(name), std::move(role), std::move(company),
                                             std::move(styleNotes), std::move(currentContext));
    return callRoute<models::UserProfile>(client_, userProfilePatchRoute, {.body = encodeJson(body)});
}

QCoro::Task<models::MemoryCandidateUpdateResponse> EmailSyncProfileEndpoints::updateMemoryCandidate(QString path,
                                                                                                    QString body)
{
    const models::MemoryCandidateUpdateBody update{std::move(path), std::move(body)};
    return callRoute<models::MemoryCandidateUpdateResponse>(client_, memoryCandidateUpdateRoute,
                                                            {.body = encodeJson(update)});
}

QCoro::Task<models::ProfileEnrichResult> EmailSyncProfileEndpoints::enrichProfileMemory()
{
    return callRoute<models::ProfileEnrichResult>(client_, memoryProfileEnrichRoute, {.body = emptyJsonObject()});
}

QCoro::Task<QByteArray> EmailSyncProfileEndpoints::promoteMemoryCandidate(QString path)
{
    // The body type is shared with discardMemoryCandidate; a promotion has no reason to give, so
    // that member is set to none.
    const models::MemoryPathBody body{std::move(path), std::nullopt};
    return callRoute<QByteArray>(client_, memoryPromoteRoute, {.body = encodeJson(body)});
}

QCoro::Task<QByteArray> EmailSyncProfileEndpoints::discardMemoryCandidate(QString path, std::optional<QString> reason)
{
    const models::MemoryPathBody body{std::move(path), std::move(reason)};
    return callRoute<QByteArray>(client_, memoryDiscardRoute, {.body = encodeJson(body)});
}

} // namespace talvo::net
