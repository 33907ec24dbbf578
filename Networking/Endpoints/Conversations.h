#pragma once

// The client side of the CRM's conversation inbox (e-mail, WhatsApp and
// LinkedIn threads): the list with its filters and counters, one thread, and
// what can be done with it: reply, forward, reply drafts and new outbound
// drafts, the patch, marking many read, a follow-up task, a quote, a meeting,
// sharing with members, discarding a message, and the upload address of a
// file a reply will carry. Stateless: every call is one request. Main thread,
// like the client.

#include "Models/Inbox/Conversation.h"
#include "Models/Inbox/ConversationPatch.h"
#include "Models/Inbox/ConversationScheduling.h"
#include "Models/Inbox/Conversations.h"
#include "Models/Interactions/Interaction.h"
#include "Models/Quotes/QuoteLineItem.h"
#include "Models/Tasks/ActionItem.h"
#include "Models/Transcripts/TranscriptUpload.h"
#include "Networking/APIClient.h"
#include "Networking/Endpoints/Route.h"
#include "Support/Coding/Record.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>
#include <QStringList>
#include <QUuid>

#include <optional>

namespace talvo::net {

struct ConversationShareBody {
    QString memberId;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.memberId, "memberId");
    }
};

class ConversationEndpoints {
public:
    explicit ConversationEndpoints(APIClient& client) : client_(client) {}

    // "contactId" goes whenever given, also empty. Strict: one bad
    // conversation fails the answer.
    QCoro::Task<models::ConversationListResponse> listConversations(std::optional<models::ConversationStatus> status,
                                                                    std::optional<models::ConversationChannel> channel,
                                                                    std::optional<QString> contactId, qint64 limit);
    QCoro::Task<models::ConversationThreadResponse> conversation(QString id);
    // Allowed 120 s. Every absent argument is left out of the body.
    QCoro::Task<models::ConversationReplyResponse>
    replyToConversation(QString id, std::optional<QString> body, std::optional<QString> messageId,
                        std::optional<QList<models::InteractionAttachment>> attachments, std::optional<QStringList> cc,
                        std::optional<QStringList> expectedTo, QUuid idempotencyKey);
    QCoro::Task<models::ConversationForwardResponse> forwardConversation(QString id, QString messageId, QStringList to,
                                                                         std::optional<QString> note,
                                                                         std::optional<bool> includeAttachments,
                                                                         QUuid idempotencyKey);
    QCoro::Task<models::ConversationDraftResponse> draftConversationReply(QString id, std::optional<QString> intent,
                                                                          std::optional<QString> tone,
                                                                          std::optional<QString> instructions,
                                                                          QUuid idempotencyKey);
    // "category" only when given and not empty; with neither filter, no query at all.
    QCoro::Task<models::ConversationCountsResponse>
    conversationCounts(std::optional<QString> category, std::optional<models::ConversationChannel> channel);
    QCoro::Task<models::ConversationComposeDraftResponse>
    composeConversationDraft(models::ConversationComposeDraftBody body);
    // "X-CRM-If-Match" only when a version is given (0 included).
    QCoro::Task<models::ConversationMutationResponse> updateConversation(QString id, models::ConversationPatch patch,
                                                                         QUuid idempotencyKey,
                                                                         std::optional<qint64> expectedUpdatedAt);
    // How many conversations the service marked.
    QCoro::Task<qint64> markConversationsRead(models::ConversationMarkReadBody filter, QUuid idempotencyKey);
    QCoro::Task<models::ActionItemMutationResponse> createConversationFollowUp(QString id, std::optional<QString> title,
                                                                               std::optional<QString> dueDate,
                                                                               QUuid idempotencyKey);
    QCoro::Task<models::ConversationQuoteResponse>
    createConversationQuote(QString id, QList<models::QuoteLineItemInput> lineItems, std::optional<QString> title,
                            std::optional<QString> currency, std::optional<QString> validUntil,
                            std::optional<QString> notes, std::optional<QString> dealId, QUuid idempotencyKey);
    QCoro::Task<models::ConversationSharesResponse> shareConversation(QString id, QString memberId,
                                                                      QUuid idempotencyKey);
    QCoro::Task<models::ConversationSharesResponse> unshareConversation(QString id, QString memberId);
    QCoro::Task<models::ScheduleConversationMeetingResponse>
    scheduleConversationMeeting(QString id, models::ScheduleConversationMeetingRequest request, QUuid idempotencyKey);
    QCoro::Task<models::ConversationDiscardResponse> discardConversationMessage(QString id, QString messageId);
    // Reserves storage: the file goes to the answer's address outside this
    // family, and an attachment of the reply cites it by the answer's key.
    QCoro::Task<models::TranscriptUploadUrlResponse> inboxAttachmentUploadURL(QString filename, QString contentType);

private:
    APIClient& client_;
};

} // namespace talvo::net

TALVO_DECLARE_JSON_CODEC(talvo::net::ConversationShareBody)
