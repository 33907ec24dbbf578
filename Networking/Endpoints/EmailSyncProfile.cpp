#include "Networking/Endpoints/EmailSyncProfile.h"

#include "Models/Account/Profile.h"
#include "Networking/Endpoints/RouteAnswer.h"

// Each request's task is named before it is awaited: GCC 12 mishandles
// temporaries that live across a co_await.

namespace talvo::net {

namespace {

constexpr Route sendEmailRoute{Method::post, "api/interactions/send-email"};
constexpr Route googleCalendarSyncRoute{Method::post, "api/google/sync/calendar"};
constexpr Route googleDriveSyncRoute{Method::post, "api/google/sync/drive"};
constexpr Route userProfileRoute{Method::get, "api/profile"};
constexpr Route userProfilePatchRoute{Method::patch, "api/profile"};
constexpr Route memoryCandidateUpdateRoute{Method::post, "api/memory/candidate-update"};
constexpr Route memoryProfileEnrichRoute{Method::post, "api/memory/profile-enrich"};
constexpr Route memoryPromoteRoute{Method::post, "api/memory/promote", AnswerRule::raw};
constexpr Route memoryDiscardRoute{Method::post, "api/memory/discard", AnswerRule::raw};

} // namespace

QCoro::Task<models::SendEmailResponse> EmailSyncProfileEndpoints::sendEmail(models::SendEmailBody body, QUuid requestId)
{
    const APIRequest::Headers headers{{QByteArrayLiteral("Idempotency-Key"), idempotencyText(requestId).toUtf8()}};
    QCoro::Task<QByteArray> sent = sendRoute(client_, sendEmailRoute, {{}, {}, encodeJson(body), headers});
    co_return readAnswer<models::SendEmailResponse>(sendEmailRoute, co_await sent);
}

QCoro::Task<models::CalendarSyncSummary> EmailSyncProfileEndpoints::syncGoogleCalendar()
{
    QCoro::Task<QByteArray> sent = sendRoute(client_, googleCalendarSyncRoute, {{}, {}, emptyJsonObject(), {}});
    co_return readAnswer<models::CalendarSyncSummary>(googleCalendarSyncRoute, co_await sent);
}

QCoro::Task<models::DriveSyncSummary> EmailSyncProfileEndpoints::syncGoogleDrive()
{
    QCoro::Task<QByteArray> sent = sendRoute(client_, googleDriveSyncRoute, {{}, {}, emptyJsonObject(), {}});
    co_return readAnswer<models::DriveSyncSummary>(googleDriveSyncRoute, co_await sent);
}

QCoro::Task<models::UserProfile> EmailSyncProfileEndpoints::userProfile()
{
    QCoro::Task<QByteArray> sent = sendRoute(client_, userProfileRoute, {});
    co_return readAnswer<models::UserProfile>(userProfileRoute, co_await sent);
}

QCoro::Task<models::UserProfile>
EmailSyncProfileEndpoints::updateUserProfile(std::optional<QString> name, std::optional<QString> role,
                                             std::optional<QString> company, std::optional<QString> styleNotes,
                                             std::optional<std::optional<QString>> currentContext)
{
    const models::UpdateUserProfileBody body(std::move(name), std::move(role), std::move(company),
                                             std::move(styleNotes), std::move(currentContext));
    QCoro::Task<QByteArray> sent = sendRoute(client_, userProfilePatchRoute, {{}, {}, encodeJson(body), {}});
    co_return readAnswer<models::UserProfile>(userProfilePatchRoute, co_await sent);
}

QCoro::Task<models::MemoryCandidateUpdateResponse> EmailSyncProfileEndpoints::updateMemoryCandidate(QString path,
                                                                                                    QString body)
{
    const models::MemoryCandidateUpdateBody update{std::move(path), std::move(body)};
    QCoro::Task<QByteArray> sent = sendRoute(client_, memoryCandidateUpdateRoute, {{}, {}, encodeJson(update), {}});
    co_return readAnswer<models::MemoryCandidateUpdateResponse>(memoryCandidateUpdateRoute, co_await sent);
}

QCoro::Task<models::ProfileEnrichResult> EmailSyncProfileEndpoints::enrichProfileMemory()
{
    QCoro::Task<QByteArray> sent = sendRoute(client_, memoryProfileEnrichRoute, {{}, {}, emptyJsonObject(), {}});
    co_return readAnswer<models::ProfileEnrichResult>(memoryProfileEnrichRoute, co_await sent);
}

QCoro::Task<QByteArray> EmailSyncProfileEndpoints::promoteMemoryCandidate(QString path)
{
    const models::MemoryPathBody body{std::move(path), std::nullopt};
    QCoro::Task<QByteArray> sent = sendRoute(client_, memoryPromoteRoute, {{}, {}, encodeJson(body), {}});
    co_return readAnswer<QByteArray>(memoryPromoteRoute, co_await sent);
}

QCoro::Task<QByteArray> EmailSyncProfileEndpoints::discardMemoryCandidate(QString path, std::optional<QString> reason)
{
    const models::MemoryPathBody body{std::move(path), std::move(reason)};
    QCoro::Task<QByteArray> sent = sendRoute(client_, memoryDiscardRoute, {{}, {}, encodeJson(body), {}});
    co_return readAnswer<QByteArray>(memoryDiscardRoute, co_await sent);
}

} // namespace talvo::net
