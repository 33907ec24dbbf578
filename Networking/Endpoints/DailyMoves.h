#pragma once

// The daily-moves family: the user's daily-moves settings with the two
// policy calls that change which kinds of move are left out; the dismissal
// of an action item, its undoing and the change of its reason; and the
// message draft addressed to a contact. Stateless: every call is one
// request. Main thread, like the client.

#include "Models/Tasks/ActionItem.h"
#include "Networking/APIClient.h"
#include "Networking/Endpoints/Route.h"
#include "Support/Coding/Record.h"
#include "Support/Date.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <QStringList>
#include <QUuid>

#include <chrono>
#include <optional>

namespace talvo::net {

// The draft is written by the service's assistant: twice the usual wait.
inline constexpr Duration contactDraftTimeout = std::chrono::seconds(120);

// Never fails once the answer is an object: what cannot be read is absent
// or the empty list.
struct DailyMovesSettings {
    std::optional<QString> preset;
    std::optional<QString> customPrompt;
    QStringList excludedMoveTypes;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.preset, "preset", Field::lenient);
        v(r.customPrompt, "customPrompt", Field::lenient);
        v(r.excludedMoveTypes, "excludedMoveTypes", Field::optional | Field::lenient);
    }
    friend bool operator==(const DailyMovesSettings&, const DailyMovesSettings&) = default;
};

// The kind of move a policy call names. Read from the wire, any text but
// "call" and "message" is `other`; a value that is not text fails.
enum class MovePolicyType { call, message, other };

inline const EnumTable<MovePolicyType>& enumTable(MovePolicyType)
{
    using T = MovePolicyType;
    static const auto table =
        EnumTable<T>::withUnknown(T::other, {{T::call, "call"}, {T::message, "message"}, {T::other, "other"}});
    return table;
}

// Body of both policy calls.
struct MovePolicyBody {
    MovePolicyType moveType = MovePolicyType::other;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.moveType, "moveType");
    }
};

// Body of the dismissal and of its undoing: no date is written as null.
struct ActionItemDismissBody {
    std::optional<Date> dismissedAt;
    std::optional<QString> dismissReason;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.dismissedAt, "dismissedAt", DateCoding::millis | Field::writeNull);
        v(r.dismissReason, "dismissReason");
    }
};

struct ActionItemDismissReasonBody {
    QString dismissReason;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.dismissReason, "dismissReason");
    }
};

// Body of the draft call: "reuse" is true or left out, never false.
struct ContactDraftBody {
    std::optional<QString> channel;
    std::optional<QString> dealId;
    std::optional<QString> moveId;
    std::optional<QString> intent;
    std::optional<bool> reuse;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.channel, "channel");
        v(r.dealId, "dealId");
        v(r.moveId, "moveId");
        v(r.intent, "intent");
        v(r.reuse, "reuse");
    }
};

struct ContactDraftRecipient {
    std::optional<QString> name;
    std::optional<QString> address;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.name, "name", Field::lenient);
        v(r.address, "address", Field::lenient);
    }
    friend bool operator==(const ContactDraftRecipient&, const ContactDraftRecipient&) = default;
};

// The draft the service prepared. Every field is lenient: only an answer
// that is not an object fails.
struct ContactDraftResponse {
    using Recipient = ContactDraftRecipient;

    std::optional<QString> conversationId;
    std::optional<QString> messageId;
    std::optional<QString> channel;
    std::optional<Recipient> to;
    std::optional<QString> subject;
    std::optional<QString> body;
    std::optional<QString> generatedBy;
    std::optional<Date> whatsappWindowExpiresAt;
    std::optional<QString> phone;
    std::optional<bool> canSend;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.conversationId, "conversationId", Field::lenient);
        v(r.messageId, "messageId", Field::lenient);
        v(r.channel, "channel", Field::lenient);
        v(r.to, "to", Field::lenient);
        v(r.subject, "subject", Field::lenient);
        v(r.body, "body", Field::lenient);
        v(r.generatedBy, "generatedBy", Field::lenient);
        v(r.whatsappWindowExpiresAt, "whatsappWindowExpiresAt", Field::lenient);
        v(r.phone, "phone", Field::lenient);
        v(r.canSend, "canSend", Field::lenient);
    }
    friend bool operator==(const ContactDraftResponse&, const ContactDraftResponse&) = default;
};

class DailyMoveEndpoints {
public:
    explicit DailyMoveEndpoints(APIClient& client) : client_(client) {}

    QCoro::Task<DailyMovesSettings> dailyMovesSettings();
    QCoro::Task<DailyMovesSettings> acceptMovePolicy(MovePolicyType type, QUuid idempotencyKey);
    QCoro::Task<DailyMovesSettings> restoreMovePolicy(MovePolicyType type, QUuid idempotencyKey);

    // Without a reason the service is told "undisclosed"; an empty reason is sent as it is.
    QCoro::Task<models::ActionItemMutationResponse> dismissActionItem(QString id, Date at,
                                                                      std::optional<QString> reason);
    // Exactly {"dismissedAt": null}.
    QCoro::Task<models::ActionItemMutationResponse> restoreDismissedActionItem(QString id);
    QCoro::Task<models::ActionItemMutationResponse> updateActionItemDismissReason(QString id, QString reason);

    // Waits up to `contactDraftTimeout`.
    QCoro::Task<ContactDraftResponse> createContactDraft(QString contactId, std::optional<QString> channel,
                                                         std::optional<QString> dealId, std::optional<QString> moveId,
                                                         std::optional<QString> intent, bool reuse,
                                                         QUuid idempotencyKey);

private:
    APIClient& client_;
};

} // namespace talvo::net

TALVO_DECLARE_JSON_CODEC(talvo::net::DailyMovesSettings)
TALVO_DECLARE_JSON_CODEC(talvo::net::MovePolicyBody)
TALVO_DECLARE_JSON_CODEC(talvo::net::ActionItemDismissBody)
TALVO_DECLARE_JSON_CODEC(talvo::net::ActionItemDismissReasonBody)
TALVO_DECLARE_JSON_CODEC(talvo::net::ContactDraftBody)
TALVO_DECLARE_JSON_CODEC(talvo::net::ContactDraftRecipient)
TALVO_DECLARE_JSON_CODEC(talvo::net::ContactDraftResponse)
