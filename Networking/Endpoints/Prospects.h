#pragma once

// Automated outreach to prospects: the prospects list, enrolment in an
// e-mail sequence, pausing, resuming and ending a prospect's outreach, the
// outreach queue (due sequence steps with their contact and message) and the
// workspace's active e-mail sequences. No identifier goes into a path: the
// contact and the sequence travel in the body. Stateless: every call is one
// request. Main thread, like the client.

#include "Models/Contacts/Contact.h"
#include "Models/Contacts/EmailSequence.h"
#include "Models/Inbox/OutreachQueue.h"
#include "Networking/APIClient.h"
#include "Networking/Endpoints/Lists.h" // the outreach answer of one contact
#include "Networking/Endpoints/Route.h"
#include "Support/Coding/Record.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>
#include <QUuid>

#include <optional>

namespace talvo::net {

struct ProspectEnrollBody {
    QString contactId;
    QString sequenceId;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.contactId, "contactId");
        v(r.sequenceId, "sequenceId");
    }
};

// Body of the pause and the unenrolment (each with its optional reason) and
// of the resume (never a reason).
struct ProspectOutreachBody {
    QString contactId;
    std::optional<QString> reason;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.contactId, "contactId");
        v(r.reason, "reason");
    }
};

class ProspectEndpoints {
public:
    explicit ProspectEndpoints(APIClient& client) : client_(client) {}

    // Strict: one bad contact fails the list. "entity" goes whenever given, also empty.
    QCoro::Task<QList<models::Contact>> listProspects(std::optional<QString> entity, qint64 limit);
    // Any accepted status is success, whatever the body.
    QCoro::Task<> enrollProspect(QString contactId, QString sequenceId);
    QCoro::Task<OutreachContactMutationResult> pauseProspect(QString contactId, std::optional<QString> reason,
                                                             QUuid idempotencyKey);
    QCoro::Task<OutreachContactMutationResult> resumeProspect(QString contactId, QUuid idempotencyKey);
    QCoro::Task<OutreachContactMutationResult> unenrollProspect(QString contactId, std::optional<QString> reason,
                                                                QUuid idempotencyKey);
    // Lenient: bad entries are dropped and counted in the log; an answer that
    // is not a JSON array throws the coding layer's DecodeError unchanged.
    QCoro::Task<QList<models::OutreachQueueEntry>> outreachQueue(std::optional<QString> channel, qint64 dueWithinDays,
                                                                 qint64 limit, bool render,
                                                                 std::optional<QString> scope);
    // Only the active sequences: "activeOnly" is always "true".
    QCoro::Task<QList<models::EmailSequence>> emailSequences(std::optional<QString> entity);

private:
    APIClient& client_;
};

} // namespace talvo::net

TALVO_DECLARE_JSON_CODEC(talvo::net::ProspectEnrollBody)
TALVO_DECLARE_JSON_CODEC(talvo::net::ProspectOutreachBody)
