/*
 * Maps each integration call to one constant route and leaves the sending and decoding to
 * callRoute. The routes fix the method, path, answer rule and, for two mailbox calls, a longer
 * wait; the methods add only what varies, namely path holes, body and headers. A POST without
 * parameters sends an empty JSON object. The disconnection alone returns nothing; the other calls
 * give back a decoded answer.
 */
#include "Networking/Endpoints/Integrations.h"

#include "Networking/Endpoints/RouteAnswer.h"

#include <chrono>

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
// any2xx pairs with callRoute<void> below: success depends on the status alone, so the answer's
// body cannot turn a completed disconnection into an error.
constexpr Route integrationsMicrosoftDisconnectRoute{Method::post, "api/auth/microsoft/disconnect", AnswerRule::any2xx};
constexpr Route integrationsMailboxesRoute{Method::get, "api/mailboxes"};
// Route is filled by position, so the default-looking rule and the null member name must be
// spelled out to reach the wait at the end.
constexpr Route integrationsImapConnectRoute{Method::post, "api/mailboxes/imap", AnswerRule::whole, nullptr, 90s};
// The {} is filled from holes: the id "m1" gives "api/mailboxes/m1/sync".
constexpr Route integrationsMailboxSyncRoute{Method::post, "api/mailboxes/{}/sync", AnswerRule::whole, nullptr, 120s};
// Keeps the default answer rule rather than any2xx, because the caller needs the "removed" flag
// from the answer.
constexpr Route integrationsMailboxRemoveRoute{Method::delete_, "api/mailboxes/{}"};

} // namespace

QCoro::Task<models::GoogleStatus> IntegrationEndpoints::googleStatus()
{
    return callRoute<models::GoogleStatus>(client_, integrationsGoogleStatusRoute, {});
}

QCoro::Task<models::GmailSyncSummary> IntegrationEndpoints::syncGmail(std::optional<QString> contactId,
                                                                      std::optional<qint64> maxMessages)
{
    // This is a plain function that returns callRoute's task, not a coroutine, so body is
    // destroyed before the request finishes. It is therefore encoded here instead of being handed
    // on by reference. With a limit of 50 and no contact, only the limit's key is written.
    const models::GmailSyncBody body{std::move(contactId), maxMessages};
    return callRoute<models::GmailSyncSummary>(client_, integrationsGmailSyncRoute, {.body = encodeJson(body)});
}

QCoro::Task<models::GoogleContactsSyncSummary> IntegrationEndpoints::syncGoogleContacts()
{
    return callRoute<models::GoogleContactsSyncSummary>(client_, integrationsGoogleContactsSyncRoute,
                                                        {.body = emptyJsonObject()});
}

QCoro::Task<models::MicrosoftStatus> IntegrationEndpoints::microsoftStatus()
{
    return callRoute<models::MicrosoftStatus>(client_, integrationsMicrosoftStatusRoute, {});
}

QCoro::Task<models::OutlookMailSyncSummary> IntegrationEndpoints::syncOutlookMail(std::optional<QString> contactId,
                                                                                  std::optional<qint64> maxMessages)
{
    // Same pattern and member order as in syncGmail: the contact first, then the limit.
    const models::OutlookMailSyncBody body{std::move(contactId), maxMessages};
    return callRoute<models::OutlookMailSyncSummary>(client_, integrationsOutlookMailSyncRoute,
                                                     {.body = encodeJson(body)});
}

QCoro::Task<models::OutlookCalendarSyncSummary> IntegrationEndpoints::syncOutlookCalendar()
{
    return callRoute<models::OutlookCalendarSyncSummary>(client_, integrationsOutlookCalendarSyncRoute,
                                                         {.body = emptyJsonObject()});
}

QCoro::Task<models::OutlookContactsSyncSummary> IntegrationEndpoints::syncOutlookContacts()
{
    return callRoute<models::OutlookContactsSyncSummary>(client_, integrationsOutlookContactsSyncRoute,
                                                         {.body = emptyJsonObject()});
}

QCoro::Task<models::OutlookDriveSyncSummary> IntegrationEndpoints::syncOutlookDrive()
{
    return callRoute<models::OutlookDriveSyncSummary>(client_, integrationsOutlookDriveSyncRoute,
                                                      {.body = emptyJsonObject()});
}

QCoro::Task<> IntegrationEndpoints::disconnectMicrosoft()
{
    return callRoute<void>(client_, integrationsMicrosoftDisconnectRoute, {.body = emptyJsonObject()});
}

QCoro::Task<models::MailboxesResponse> IntegrationEndpoints::listMailboxes()
{
    return callRoute<models::MailboxesResponse>(client_, integrationsMailboxesRoute, {});
}

QCoro::Task<models::ImapConnectResponse> IntegrationEndpoints::connectImapAccount(models::ImapConnectBody body,
                                                                                  QUuid idempotencyKey)
{
    // The key travels as a header, so the JSON holds the connect body alone. The key comes from
    // the caller and is not created here, since a fresh one per call would make a repeated attempt
    // look like a new connection.
    return callRoute<models::ImapConnectResponse>(
        client_, integrationsImapConnectRoute,
        {.body = encodeJson(body), .headers = idempotencyHeaders(idempotencyKey)});
}

QCoro::Task<models::ImapMailboxSyncResult> IntegrationEndpoints::syncMailbox(QString id)
{
    return callRoute<models::ImapMailboxSyncResult>(client_, integrationsMailboxSyncRoute,
                                                    {.holes = {id}, .body = emptyJsonObject()});
}

QCoro::Task<models::MailboxRemoveResponse> IntegrationEndpoints::removeMailbox(QString id)
{
    // Sends no body, and takes no idempotency key.
    return callRoute<models::MailboxRemoveResponse>(client_, integrationsMailboxRemoveRoute, {.holes = {id}});
}

} // namespace talvo::net
