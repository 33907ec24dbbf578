#pragma once

// The e-mail, Google sync and profile family: sending an e-mail through the
// CRM service, the Google calendar and Drive synchronisations, the user's
// profile, and the memory candidates (edit, profile enrichment, promote,
// discard). Stateless: every call is one request. Main thread, like the
// client.

#include "Models/Account/Memory.h"
#include "Models/Account/UserProfile.h"
#include "Models/Deals/NextActions.h"
#include "Networking/APIClient.h"
#include "Networking/Endpoints/Route.h"

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QString>
#include <QUuid>

#include <optional>

namespace talvo::net {

class EmailSyncProfileEndpoints {
public:
    explicit EmailSyncProfileEndpoints(APIClient& client) : client_(client) {}

    QCoro::Task<models::SendEmailResponse> sendEmail(models::SendEmailBody body, QUuid requestId);
    QCoro::Task<models::CalendarSyncSummary> syncGoogleCalendar();
    QCoro::Task<models::DriveSyncSummary> syncGoogleDrive();
    QCoro::Task<models::UserProfile> userProfile();
    // `currentContext`: not given leaves the key out; given without a text
    // sends the empty text; given with a text sends it.
    QCoro::Task<models::UserProfile> updateUserProfile(std::optional<QString> name, std::optional<QString> role,
                                                       std::optional<QString> company,
                                                       std::optional<QString> styleNotes,
                                                       std::optional<std::optional<QString>> currentContext);
    QCoro::Task<models::MemoryCandidateUpdateResponse> updateMemoryCandidate(QString path, QString body);
    QCoro::Task<models::ProfileEnrichResult> enrichProfileMemory();
    // The answer's bytes as they came: only the status can fail these.
    QCoro::Task<QByteArray> promoteMemoryCandidate(QString path);
    QCoro::Task<QByteArray> discardMemoryCandidate(QString path, std::optional<QString> reason);

private:
    APIClient& client_;
};

} // namespace talvo::net
