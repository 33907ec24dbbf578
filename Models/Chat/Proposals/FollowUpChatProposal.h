#pragma once

// A follow-up for a contact or a deal that the assistant proposes in the
// chat, and the outputs text that records how an accepted one ended.

#include "Models/Chat/CodableJSON.h"
#include "Models/FollowUps/FollowUpNextStep.h"
#include "Support/Date.h"

#include <QString>

#include <optional>
#include <variant>

namespace talvo::models {

struct FollowUpChatProposal {
    // At least one of the two is present; both are valid CRM identifiers.
    std::optional<QString> contactId;
    std::optional<QString> dealId;
    // Never `unknown`.
    std::optional<FollowUpChannel> channel;
    std::optional<FollowUpIntent> intentKey;
    std::optional<QString> instruction;
    std::optional<QString> note;

    // An absent object counts as empty; nothing without a contact or deal.
    static std::optional<FollowUpChatProposal> fromJson(const std::optional<CodableJSON::Object>& json);
    friend bool operator==(const FollowUpChatProposal&, const FollowUpChatProposal&) = default;
};

struct FollowUpChatOutcome {
    struct Scheduled {
        Date at;
        friend bool operator==(const Scheduled&, const Scheduled&) = default;
    };
    struct Reminder {
        Date dueAt;
        friend bool operator==(const Reminder&, const Reminder&) = default;
    };
    struct Saved {
        QString conversationId;
        std::optional<QString> messageId;
        friend bool operator==(const Saved&, const Saved&) = default;
    };
    struct Sent {
        friend bool operator==(const Sent&, const Sent&) = default;
    };
    struct Confirmed {
        friend bool operator==(const Confirmed&, const Confirmed&) = default;
    };
    struct Closed {
        friend bool operator==(const Closed&, const Closed&) = default;
    };

    std::variant<Scheduled, Reminder, Saved, Sent, Confirmed, Closed> outcome;

    // The cancelled text for a closed follow-up; otherwise the confirmed
    // outputs of a "follow_up" with the outcome's own entries.
    QString outputsJSON(const CodableJSON::Object& values) const;
    friend bool operator==(const FollowUpChatOutcome&, const FollowUpChatOutcome&) = default;
};

} // namespace talvo::models
