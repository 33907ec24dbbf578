#pragma once

// The integration family: the state of the Google and Microsoft connections,
// the imports started on demand, the Microsoft disconnection and the IMAP
// mailboxes (list with the service's presets, connect, sync now, remove).
// Stateless: every call is one request. Main thread, like the client.
//
// The IMAP connect body carries the user's IMAP and SMTP passwords: they go
// out in that one request body and nowhere else. Nothing here logs, keeps or
// prints the body; its printed forms mask the passwords.

#include "Models/Integrations/Integrations.h"
#include "Models/Integrations/Mailboxes.h"
#include "Networking/APIClient.h"
#include "Networking/Endpoints/Route.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <QUuid>

#include <optional>

namespace talvo::net {

class IntegrationEndpoints {
public:
    explicit IntegrationEndpoints(APIClient& client) : client_(client) {}

    QCoro::Task<models::GoogleStatus> googleStatus();
    // A nil contact or limit is left out of the body: nothing at all sends "{}".
    QCoro::Task<models::GmailSyncSummary> syncGmail(std::optional<QString> contactId,
                                                    std::optional<qint64> maxMessages);
    QCoro::Task<models::GoogleContactsSyncSummary> syncGoogleContacts();

    QCoro::Task<models::MicrosoftStatus> microsoftStatus();
    QCoro::Task<models::OutlookMailSyncSummary> syncOutlookMail(std::optional<QString> contactId,
                                                                std::optional<qint64> maxMessages);
    QCoro::Task<models::OutlookCalendarSyncSummary> syncOutlookCalendar();
    QCoro::Task<models::OutlookContactsSyncSummary> syncOutlookContacts();
    QCoro::Task<models::OutlookDriveSyncSummary> syncOutlookDrive();
    // Any 2xx answer is success, whatever its body.
    QCoro::Task<> disconnectMicrosoft();

    QCoro::Task<models::MailboxesResponse> listMailboxes();
    // The caller's body unchanged, with its key: a repeated connect carries the
    // same key. Waits up to 90 s.
    QCoro::Task<models::ImapConnectResponse> connectImapAccount(models::ImapConnectBody body, QUuid idempotencyKey);
    // Waits up to 120 s.
    QCoro::Task<models::ImapMailboxSyncResult> syncMailbox(QString id);
    // A service that keeps the mailbox answers "removed": false; that is an
    // answer, not an error.
    QCoro::Task<models::MailboxRemoveResponse> removeMailbox(QString id);

private:
    APIClient& client_;
};

} // namespace talvo::net
