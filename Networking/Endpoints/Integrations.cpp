#include "Networking/Endpoints/Integrations.h"

#include "Networking/Endpoints/RouteAnswer.h"

#include <chrono>

// Each request's task is named before it is awaited: GCC 12 mishandles
// temporaries that live across a co_await.

namespace talvo::net {

namespace {

using namespace std::chrono_literals;

constexpr Route integrationsGoogleStatusRoute{Method::get, "api/google/status"};
constexpr Route integrationsGmailSyncRoute{Method::post, "api/google/sync/gmail"};
constexpr Route integrationsGoogleContactsSyncRoute{Method::post, "api/google/sync/contacts"};
constexpr Route integrationsMicrosoftStatusRoute{Method::get, "api/microsoft/status"};
constexpr Route integrationsOutlookMailSyncRoute{Method::post, "api/microsoft/sync/mail"};
constexpr Route integrationsOutlookCalendarSyncRoute{Method::post, "api/microsoft/sync/calendar"};
constexpr Route integrationsOutlookContactsSyncRoute{Method::post, "api/microsoft/sync/contacts"};
constexpr Route integrationsOutlookDriveSyncRoute{Method::post, "api/microsoft/sync/drive"};
constexpr Route integrationsMicrosoftDisconnectRoute{Method::post, "api/auth/microsoft/disconnect", AnswerRule::any2xx};
constexpr Route integrationsMailboxesRoute{Method::get, "api/mailboxes"};
constexpr Route integrationsImapConnectRoute{Method::post, "api/mailboxes/imap", AnswerRule::whole, nullptr, 90s};
constexpr Route integrationsMailboxSyncRoute{Method::post, "api/mailboxes/{}/sync", AnswerRule::whole, nullptr, 120s};
constexpr Route integrationsMailboxRemoveRoute{Method::delete_, "api/mailboxes/{}"};

} // namespace

QCoro::Task<models::GoogleStatus> IntegrationEndpoints::googleStatus()
{
    QCoro::Task<QByteArray> sent = sendRoute(client_, integrationsGoogleStatusRoute, {});
    co_return readAnswer<models::GoogleStatus>(integrationsGoogleStatusRoute, co_await sent);
}

QCoro::Task<models::GmailSyncSummary> IntegrationEndpoints::syncGmail(std::optional<QString> contactId,
                                                                      std::optional<qint64> maxMessages)
{
    const models::GmailSyncBody body{std::move(contactId), maxMessages};
    QCoro::Task<QByteArray> sent = sendRoute(client_, integrationsGmailSyncRoute, {{}, {}, encodeJson(body), {}});
    co_return readAnswer<models::GmailSyncSummary>(integrationsGmailSyncRoute, co_await sent);
}

QCoro::Task<models::GoogleContactsSyncSummary> IntegrationEndpoints::syncGoogleContacts()
{
    QCoro::Task<QByteArray> sent =
        sendRoute(client_, integrationsGoogleContactsSyncRoute, {{}, {}, emptyJsonObject(), {}});
    co_return readAnswer<models::GoogleContactsSyncSummary>(integrationsGoogleContactsSyncRoute, co_await sent);
}

QCoro::Task<models::MicrosoftStatus> IntegrationEndpoints::microsoftStatus()
{
    QCoro::Task<QByteArray> sent = sendRoute(client_, integrationsMicrosoftStatusRoute, {});
    co_return readAnswer<models::MicrosoftStatus>(integrationsMicrosoftStatusRoute, co_await sent);
}

QCoro::Task<models::OutlookMailSyncSummary> IntegrationEndpoints::syncOutlookMail(std::optional<QString> contactId,
                                                                                  std::optional<qint64> maxMessages)
{
    const models::OutlookMailSyncBody body{std::move(contactId), maxMessages};
    QCoro::Task<QByteArray> sent = sendRoute(client_, integrationsOutlookMailSyncRoute, {{}, {}, encodeJson(body), {}});
    co_return readAnswer<models::OutlookMailSyncSummary>(integrationsOutlookMailSyncRoute, co_await sent);
}

QCoro::Task<models::OutlookCalendarSyncSummary> IntegrationEndpoints::syncOutlookCalendar()
{
    QCoro::Task<QByteArray> sent =
        sendRoute(client_, integrationsOutlookCalendarSyncRoute, {{}, {}, emptyJsonObject(), {}});
    co_return readAnswer<models::OutlookCalendarSyncSummary>(integrationsOutlookCalendarSyncRoute, co_await sent);
}

QCoro::Task<models::OutlookContactsSyncSummary> IntegrationEndpoints::syncOutlookContacts()
{
    QCoro::Task<QByteArray> sent =
        sendRoute(client_, integrationsOutlookContactsSyncRoute, {{}, {}, emptyJsonObject(), {}});
    co_return readAnswer<models::OutlookContactsSyncSummary>(integrationsOutlookContactsSyncRoute, co_await sent);
}

QCoro::Task<models::OutlookDriveSyncSummary> IntegrationEndpoints::syncOutlookDrive()
{
    QCoro::Task<QByteArray> sent =
        sendRoute(client_, integrationsOutlookDriveSyncRoute, {{}, {}, emptyJsonObject(), {}});
    co_return readAnswer<models::OutlookDriveSyncSummary>(integrationsOutlookDriveSyncRoute, co_await sent);
}

QCoro::Task<> IntegrationEndpoints::disconnectMicrosoft()
{
    QCoro::Task<QByteArray> sent =
        sendRoute(client_, integrationsMicrosoftDisconnectRoute, {{}, {}, emptyJsonObject(), {}});
    readAnswer<EmptyResponse>(integrationsMicrosoftDisconnectRoute, co_await sent);
}

QCoro::Task<models::MailboxesResponse> IntegrationEndpoints::listMailboxes()
{
    QCoro::Task<QByteArray> sent = sendRoute(client_, integrationsMailboxesRoute, {});
    co_return readAnswer<models::MailboxesResponse>(integrationsMailboxesRoute, co_await sent);
}

QCoro::Task<models::ImapConnectResponse> IntegrationEndpoints::connectImapAccount(models::ImapConnectBody body,
                                                                                  QUuid idempotencyKey)
{
    const APIRequest::Headers headers{{QByteArrayLiteral("Idempotency-Key"), idempotencyText(idempotencyKey).toUtf8()}};
    QCoro::Task<QByteArray> sent =
        sendRoute(client_, integrationsImapConnectRoute, {{}, {}, encodeJson(body), headers});
    co_return readAnswer<models::ImapConnectResponse>(integrationsImapConnectRoute, co_await sent);
}

QCoro::Task<models::ImapMailboxSyncResult> IntegrationEndpoints::syncMailbox(QString id)
{
    QCoro::Task<QByteArray> sent = sendRoute(client_, integrationsMailboxSyncRoute, {{id}, {}, emptyJsonObject(), {}});
    co_return readAnswer<models::ImapMailboxSyncResult>(integrationsMailboxSyncRoute, co_await sent);
}

QCoro::Task<models::MailboxRemoveResponse> IntegrationEndpoints::removeMailbox(QString id)
{
    QCoro::Task<QByteArray> sent = sendRoute(client_, integrationsMailboxRemoveRoute, {{id}, {}, {}, {}});
    co_return readAnswer<models::MailboxRemoveResponse>(integrationsMailboxRemoveRoute, co_await sent);
}

} // namespace talvo::net
