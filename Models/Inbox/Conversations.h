#pragma once

// Bodies and answers of the shared inbox: the list and one thread, replies,
// forwards, drafts, counts, mark-read filters, changes, follow-ups, quotes and
// shares.

#include "Models/Common/RecordHash.h"
#include "Models/Conversations/ConversationShare.h"
#include "Models/Email/EmailSignature.h"
#include "Models/Inbox/Conversation.h"
#include "Models/Inbox/ConversationMessage.h"
#include "Models/Interactions/Interaction.h"
#include "Models/Quotes/QuoteLineItem.h"
#include "Models/Today/MeetingSlot.h"
#include "Support/Coding/Record.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace talvo::models {

// The addresses a reply goes to by default.
struct ConversationReplyRecipients {
    QStringList to;
    QStringList cc; // anything but a list of texts reads as none

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.to, "to");
        v(r.cc, "cc", Field::lenient);
    }
    friend bool operator==(const ConversationReplyRecipients&, const ConversationReplyRecipients&) = default;
};

struct ConversationListResponse {
    QList<Conversation> conversations; // one conversation that cannot be read fails the answer
    qint64 needsReplyCount = 0;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.conversations, "conversations");
        v(r.needsReplyCount, "needsReplyCount");
    }
    friend bool operator==(const ConversationListResponse&, const ConversationListResponse&) = default;
};

// One conversation with its messages and what the reply composer needs. The
// extras that cannot be read are left out and the thread stays usable; the
// two texts of the composer are strict.
struct ConversationThreadResponse {
    Conversation conversation;
    QList<ConversationMessage> messages;
    std::optional<QString> suggestedIntent;      // the reply intent the service proposes
    std::optional<QString> mailboxSignatureHtml; // the connected mailbox's signature, as HTML
    QList<ConversationShare> shares;             // one share that cannot be read empties the list
    std::optional<MeetingSlotSuggestion> suggestedMeeting;
    std::optional<ConversationReplyRecipients> replyRecipients;
    std::optional<EmailSignature> signature; // the resolved signature for replies

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.conversation, "conversation");
        v(r.messages, "messages");
        v(r.suggestedIntent, "suggestedIntent");
        v(r.mailboxSignatureHtml, "mailboxSignatureHtml");
        v(r.shares, "shares", Field::lenient | ListCoding::wholeOrEmpty);
        v(r.suggestedMeeting, "suggestedMeeting", Field::lenient);
        v(r.replyRecipients, "replyRecipients", Field::lenient);
        v(r.signature, "signature", Field::lenient);
    }
    friend bool operator==(const ConversationThreadResponse&, const ConversationThreadResponse&) = default;
};

struct ConversationReplyBody {
    std::optional<QString> body;
    std::optional<QString> messageId; // a message of the thread
    std::optional<QList<InteractionAttachment>> attachments;
    std::optional<QStringList> cc;
    std::optional<QStringList> expectedTo; // the recipients the client expects the reply to go to

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.body, "body");
        v(r.messageId, "messageId");
        v(r.attachments, "attachments");
        v(r.cc, "cc");
        v(r.expectedTo, "expectedTo");
    }
    friend bool operator==(const ConversationReplyBody&, const ConversationReplyBody&) = default;
};

struct ConversationForwardBody {
    QString messageId;
    QStringList to;
    std::optional<QString> note; // sent with the forwarded message
    std::optional<bool> includeAttachments;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.messageId, "messageId");
        v(r.to, "to");
        v(r.note, "note");
        v(r.includeAttachments, "includeAttachments");
    }
    friend bool operator==(const ConversationForwardBody&, const ConversationForwardBody&) = default;
};

// Asks the service to write a reply draft into the thread.
struct ConversationDraftBody {
    std::optional<QString> instructions;
    std::optional<QString> intent; // what the reply should achieve
    std::optional<QString> tone;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.instructions, "instructions");
        v(r.intent, "intent");
        v(r.tone, "tone");
    }
    friend bool operator==(const ConversationDraftBody&, const ConversationDraftBody&) = default;
};

// The inbox badge counts. Each key is read on its own: a count that cannot be
// read is 0 (or none), and only an answer that is not an object fails.
struct ConversationReplyResponse {
    bool ok = false;
    ConversationMessage message; // the message as sent
    std::optional<QString> outreachEmailId;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.ok, "ok");
        v(r.message, "message");
        v(r.outreachEmailId, "outreachEmailId");
    }
    friend bool operator==(const ConversationReplyResponse&, const ConversationReplyResponse&) = default;
};

struct ConversationForwardResponse {
    bool ok = false;
    ConversationMessage message; // the forwarded message

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.ok, "ok");
        v(r.message, "message");
    }
    friend bool operator==(const ConversationForwardResponse&, const ConversationForwardResponse&) = default;
};

// The reply draft the service wrote into the thread. An "ok" that cannot be
// read counts as true: the draft is there.
struct ConversationDraftResponse {
    bool ok = true;
    ConversationMessage message;
    std::optional<bool> canSend; // whether the draft may go out unchanged

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.ok, "ok", Field::lenient);
        v(r.message, "message");
        v(r.canSend, "canSend", Field::lenient);
    }
    friend bool operator==(const ConversationDraftResponse&, const ConversationDraftResponse&) = default;
};

struct ConversationCountsResponse {
    struct Categories {
        qint64 primary = 0;
        qint64 other = 0;

        template <class V>
        static void fields(V& v, auto& r)
        {
            v(r.primary, "primary");
            v(r.other, "other");
        }
        friend bool operator==(const Categories&, const Categories&) = default;
    };
    struct Channels {
        qint64 email = 0;
        qint64 whatsapp = 0;
        qint64 linkedin = 0;

        template <class V>
        static void fields(V& v, auto& r)
        {
            v(r.email, "email");
            v(r.whatsapp, "whatsapp");
            v(r.linkedin, "linkedin");
        }
        friend bool operator==(const Channels&, const Channels&) = default;
    };

    qint64 needsReply = 0;
    qint64 draftsReady = 0; // conversations with a draft ready to send
    qint64 unread = 0;
    std::optional<Categories> categories;
    std::optional<Channels> channels;
    std::optional<qint64> sharedWithMe;
    std::optional<qint64> closed;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.needsReply, "needsReply", Field::lenient);
        v(r.draftsReady, "draftsReady", Field::lenient);
        v(r.unread, "unread", Field::lenient);
        v(r.categories, "categories", Field::lenient);
        v(r.channels, "channels", Field::lenient);
        v(r.sharedWithMe, "sharedWithMe", Field::lenient);
        v(r.closed, "closed", Field::lenient);
    }
    friend bool operator==(const ConversationCountsResponse&, const ConversationCountsResponse&) = default;
};

// A message the service writes from an instruction, outside any conversation.
struct ConversationComposeDraftBody {
    QString channel;
    QString instruction; // what the message should say
    std::optional<QString> contactId;
    std::optional<QString> dealId;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.channel, "channel");
        v(r.instruction, "instruction");
        v(r.contactId, "contactId");
        v(r.dealId, "dealId");
    }
    friend bool operator==(const ConversationComposeDraftBody&, const ConversationComposeDraftBody&) = default;
};

struct ConversationComposeDraftResponse {
    std::optional<QString> channel;
    std::optional<QString> subject;
    QString body;
    std::optional<QString> generatedBy; // what produced the text

    // The service refused to write the message (exact text "blocked").
    bool isBlocked() const { return generatedBy == QStringLiteral("blocked"); }

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.channel, "channel");
        v(r.subject, "subject");
        v(r.body, "body");
        v(r.generatedBy, "generatedBy");
    }
    friend bool operator==(const ConversationComposeDraftResponse&, const ConversationComposeDraftResponse&) = default;
};

// The filter of the conversations to mark as read; empty, it matches every one.
struct ConversationMarkReadBody {
    std::optional<QString> status;
    std::optional<QString> category;
    std::optional<QString> channel;
    std::optional<bool> hasDraft;
    std::optional<bool> sharedWithMe;
    std::optional<bool> needsReply;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.status, "status");
        v(r.category, "category");
        v(r.channel, "channel");
        v(r.hasDraft, "hasDraft");
        v(r.sharedWithMe, "sharedWithMe");
        v(r.needsReply, "needsReply");
    }
    friend bool operator==(const ConversationMarkReadBody&, const ConversationMarkReadBody&) = default;
};

struct ConversationMarkReadResponse {
    qint64 marked = 0;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.marked, "marked");
    }
    friend bool operator==(const ConversationMarkReadResponse&, const ConversationMarkReadResponse&) = default;
};

// The conversation after a change.
struct ConversationMutationResponse {
    Conversation conversation;
    std::optional<QString> auditId;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.conversation, "conversation");
        v(r.auditId, "auditId");
    }
    friend bool operator==(const ConversationMutationResponse&, const ConversationMutationResponse&) = default;
};

// A draft message thrown away.
struct ConversationDiscardResponse {
    bool ok = false;
    ConversationMessage message;
    std::optional<QString> auditId;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.ok, "ok");
        v(r.message, "message");
        v(r.auditId, "auditId");
    }
    friend bool operator==(const ConversationDiscardResponse&, const ConversationDiscardResponse&) = default;
};

struct ConversationFollowUpBody {
    std::optional<QString> title;   // of the task
    std::optional<QString> dueDate; // as text, passed through

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.title, "title");
        v(r.dueDate, "dueDate");
    }
    friend bool operator==(const ConversationFollowUpBody&, const ConversationFollowUpBody&) = default;
};

// A quote made from a conversation and attached to it. The texts are the
// service's (currency code, validity day) and pass through unchanged.
struct ConversationQuoteBody {
    QList<QuoteLineItemInput> lineItems;
    std::optional<QString> title;
    std::optional<QString> currency;
    std::optional<QString> validUntil; // last day of validity as text
    std::optional<QString> notes;
    std::optional<QString> dealId;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.lineItems, "lineItems");
        v(r.title, "title");
        v(r.currency, "currency");
        v(r.validUntil, "validUntil");
        v(r.notes, "notes");
        v(r.dealId, "dealId");
    }
    friend bool operator==(const ConversationQuoteBody&, const ConversationQuoteBody&) = default;
};

// The quote made from a conversation. An attachment or warning that cannot be
// read is left out; the quote itself must be there.
struct ConversationQuoteResponse {
    QString quoteId;
    QString quoteNumber;
    std::optional<InteractionAttachment> attachment; // the attachment made for the quote
    std::optional<QString> warning;                  // a note of the service on the quote

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.quoteId, "quoteId");
        v(r.quoteNumber, "quoteNumber");
        v(r.attachment, "attachment", Field::lenient);
        v(r.warning, "warning", Field::lenient);
    }
    friend bool operator==(const ConversationQuoteResponse&, const ConversationQuoteResponse&) = default;
};

// The shares after a change. One share that cannot be read empties the list:
// a partial list would show a conversation as shared with fewer people than it is.
struct ConversationSharesResponse {
    QList<ConversationShare> shares;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.shares, "shares", Field::lenient | ListCoding::wholeOrEmpty);
    }
    friend bool operator==(const ConversationSharesResponse&, const ConversationSharesResponse&) = default;
};

} // namespace talvo::models

TALVO_DECLARE_JSON_CODEC(talvo::models::ConversationReplyRecipients)
TALVO_DECLARE_JSON_CODEC(talvo::models::ConversationReplyBody)
TALVO_DECLARE_JSON_CODEC(talvo::models::ConversationForwardBody)
TALVO_DECLARE_JSON_CODEC(talvo::models::ConversationDraftBody)
TALVO_DECLARE_JSON_CODEC(talvo::models::ConversationListResponse)
TALVO_DECLARE_JSON_CODEC(talvo::models::ConversationThreadResponse)
TALVO_DECLARE_JSON_CODEC(talvo::models::ConversationReplyResponse)
TALVO_DECLARE_JSON_CODEC(talvo::models::ConversationForwardResponse)
TALVO_DECLARE_JSON_CODEC(talvo::models::ConversationDraftResponse)
TALVO_DECLARE_JSON_CODEC(talvo::models::ConversationMutationResponse)
TALVO_DECLARE_JSON_CODEC(talvo::models::ConversationDiscardResponse)
TALVO_DECLARE_JSON_CODEC(talvo::models::ConversationCountsResponse::Categories)
TALVO_DECLARE_JSON_CODEC(talvo::models::ConversationCountsResponse::Channels)
TALVO_DECLARE_JSON_CODEC(talvo::models::ConversationCountsResponse)
TALVO_DECLARE_JSON_CODEC(talvo::models::ConversationComposeDraftBody)
TALVO_DECLARE_JSON_CODEC(talvo::models::ConversationComposeDraftResponse)
TALVO_DECLARE_JSON_CODEC(talvo::models::ConversationMarkReadBody)
TALVO_DECLARE_JSON_CODEC(talvo::models::ConversationMarkReadResponse)
TALVO_DECLARE_JSON_CODEC(talvo::models::ConversationFollowUpBody)
TALVO_DECLARE_JSON_CODEC(talvo::models::ConversationQuoteBody)
TALVO_DECLARE_JSON_CODEC(talvo::models::ConversationQuoteResponse)
TALVO_DECLARE_JSON_CODEC(talvo::models::ConversationSharesResponse)
