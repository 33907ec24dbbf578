#pragma once

// The recent timeline of a deal: its audit entries, interactions, transcripts
// and quote events in one list, with the totals by kind. Each event is a flat
// JSON object whose "type" names its payload. An event that cannot be read
// (no "type", a type this client does not know, not an object) leaves the
// list and the rest stays; every payload field is lenient.

#include "Models/Common/AnyCodable.h"
#include "Models/Contacts/Contact.h"
#include "Models/Deals/Deal.h"
#include "Models/Interactions/Interaction.h"
#include "Support/Coding/Record.h"

#include <QList>
#include <QString>

#include <optional>
#include <variant>

namespace talvo::models {

// What happened to a quote. Matched exactly (case counts); anything else is `unknown`.
enum class MazzoQuoteEventKind { created, sent, viewed, accepted, rejected, expired, revised, unknown };

inline const EnumTable<MazzoQuoteEventKind>& enumTable(MazzoQuoteEventKind)
{
    static const auto table =
        EnumTable<MazzoQuoteEventKind>::withUnknown(MazzoQuoteEventKind::unknown,
                                                    {
                                                        {MazzoQuoteEventKind::created, "created"},
                                                        {MazzoQuoteEventKind::sent, "sent"},
                                                        {MazzoQuoteEventKind::viewed, "viewed"},
                                                        {MazzoQuoteEventKind::accepted, "accepted"},
                                                        {MazzoQuoteEventKind::rejected, "rejected"},
                                                        {MazzoQuoteEventKind::expired, "expired"},
                                                        {MazzoQuoteEventKind::revised, "revised"},
                                                        {MazzoQuoteEventKind::unknown, "unknown"},
                                                    });
    return table;
}

// The totals of the timeline by kind; a count that is not a number reads 0.
struct MazzoTimelineCounts {
    qint64 interactions = 0;
    qint64 transcripts = 0;
    qint64 audits = 0;
    qint64 quotes = 0;

    template <class V>
    static void fields(V& v, auto& r)
    {
        constexpr Options count = Field::lenient | IntegerCoding::rounded;
        v(r.interactions, "interactions", count);
        v(r.transcripts, "transcripts", count);
        v(r.audits, "audits", count);
        v(r.quotes, "quotes", count);
    }
    friend bool operator==(const MazzoTimelineCounts&, const MazzoTimelineCounts&) = default;
};

struct MazzoTimelineQuoteEvent {
    std::optional<Date> at;
    MazzoQuoteEventKind kind = MazzoQuoteEventKind::unknown;
    std::optional<QString> quoteId;
    std::optional<QString> number;
    std::optional<qint64> version;
    std::optional<qint64> total; // the quote total as an integer amount
    std::optional<QString> currency;
    std::optional<qint64> viewCount;
    std::optional<QString> actorName;

    template <class V>
    static void fields(V& v, auto& r)
    {
        constexpr Options whole = Field::lenient | IntegerCoding::rounded;
        v(r.at, "at", Field::lenient);
        v(r.kind, "kind", Field::lenient);
        v(r.quoteId, "quoteId", Field::lenient);
        v(r.number, "number", Field::lenient);
        v(r.version, "version", whole);
        v(r.total, "total", whole);
        v(r.currency, "currency", Field::lenient);
        v(r.viewCount, "viewCount", whole);
        v(r.actorName, "actorName", Field::lenient);
    }
    friend bool operator==(const MazzoTimelineQuoteEvent&, const MazzoTimelineQuoteEvent&) = default;
};

struct MazzoTimelineAuditEvent {
    std::optional<Date> at;
    std::optional<QString> op; // the operation word as sent
    std::optional<QString> actor;
    std::optional<QString> source;
    std::optional<AnyCodable> before; // any JSON value; null is absent
    std::optional<AnyCodable> after;
    std::optional<QString> auditId;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.at, "at", Field::lenient);
        v(r.op, "op", Field::lenient);
        v(r.actor, "actor", Field::lenient);
        v(r.source, "source", Field::lenient);
        v(r.before, "before", Field::lenient);
        v(r.after, "after", Field::lenient);
        v(r.auditId, "auditId", Field::lenient);
    }
    friend bool operator==(const MazzoTimelineAuditEvent&, const MazzoTimelineAuditEvent&) = default;
};

struct MazzoTimelineInteractionEvent {
    std::optional<Date> at;
    std::optional<QString> intType; // the interaction type word, free text
    std::optional<QString> notes;
    std::optional<QString> summary;
    std::optional<QString> direction; // free text
    std::optional<QString> contactId;
    std::optional<QString> contactName;
    std::optional<QString> dealId;
    std::optional<QString> externalUrl;
    std::optional<QString> interactionId;
    // A plain list: one attachment that cannot be read leaves the whole list absent.
    std::optional<QList<InteractionAttachment>> attachments;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.at, "at", Field::lenient);
        v(r.intType, "intType", Field::lenient);
        v(r.notes, "notes", Field::lenient);
        v(r.summary, "summary", Field::lenient);
        v(r.direction, "direction", Field::lenient);
        v(r.contactId, "contactId", Field::lenient);
        v(r.contactName, "contactName", Field::lenient);
        v(r.dealId, "dealId", Field::lenient);
        v(r.externalUrl, "externalUrl", Field::lenient);
        v(r.interactionId, "interactionId", Field::lenient);
        v(r.attachments, "attachments", Field::lenient);
    }
    friend bool operator==(const MazzoTimelineInteractionEvent&, const MazzoTimelineInteractionEvent&) = default;
};

struct MazzoTimelineTranscriptEvent {
    std::optional<Date> at;
    std::optional<QString> title;
    std::optional<QString> summary;
    std::optional<QString> source; // free text
    std::optional<Date> processedAt;
    std::optional<QString> transcriptId;
    std::optional<QString> audioUrl;
    std::optional<QString> rawText;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.at, "at", Field::lenient);
        v(r.title, "title", Field::lenient);
        v(r.summary, "summary", Field::lenient);
        v(r.source, "source", Field::lenient);
        v(r.processedAt, "processedAt", Field::lenient);
        v(r.transcriptId, "transcriptId", Field::lenient);
        v(r.audioUrl, "audioUrl", Field::lenient);
        v(r.rawText, "rawText", Field::lenient);
    }
    friend bool operator==(const MazzoTimelineTranscriptEvent&, const MazzoTimelineTranscriptEvent&) = default;
};

// One event of the timeline, chosen by "type".
struct MazzoTimelineEvent {
    std::variant<MazzoTimelineAuditEvent, MazzoTimelineInteractionEvent, MazzoTimelineTranscriptEvent,
                 MazzoTimelineQuoteEvent>
        payload;

    // "audit", "interaction", "transcript" or "quote".
    QString typeKey() const;
    const MazzoTimelineAuditEvent* auditEvent() const { return std::get_if<MazzoTimelineAuditEvent>(&payload); }
    const MazzoTimelineInteractionEvent* interactionEvent() const
    {
        return std::get_if<MazzoTimelineInteractionEvent>(&payload);
    }
    const MazzoTimelineTranscriptEvent* transcriptEvent() const
    {
        return std::get_if<MazzoTimelineTranscriptEvent>(&payload);
    }
    const MazzoTimelineQuoteEvent* quoteEvent() const { return std::get_if<MazzoTimelineQuoteEvent>(&payload); }

    friend bool operator==(const MazzoTimelineEvent&, const MazzoTimelineEvent&) = default;
};

// Answer of the deal timeline routes.
struct MazzoDealTimelineResponse {
    Deal deal;
    std::optional<Contact> contact;
    QList<MazzoTimelineEvent> events;
    bool hasMore = false; // further events exist beyond this answer
    MazzoTimelineCounts counts;

    // The quote payloads of `events`, in event order.
    QList<MazzoTimelineQuoteEvent> quoteEvents() const;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.deal, "deal");
        v(r.contact, "contact", Field::lenient);
        v(r.events, "events", Field::lenient | ListCoding::lossy);
        v(r.hasMore, "hasMore", Field::lenient);
        v(r.counts, "counts", Field::lenient);
    }
    friend bool operator==(const MazzoDealTimelineResponse&, const MazzoDealTimelineResponse&) = default;
};

} // namespace talvo::models

TALVO_DECLARE_JSON_CODEC(talvo::models::MazzoTimelineCounts)
TALVO_DECLARE_JSON_CODEC(talvo::models::MazzoTimelineQuoteEvent)
TALVO_DECLARE_JSON_CODEC(talvo::models::MazzoTimelineAuditEvent)
TALVO_DECLARE_JSON_CODEC(talvo::models::MazzoTimelineInteractionEvent)
TALVO_DECLARE_JSON_CODEC(talvo::models::MazzoTimelineTranscriptEvent)
// A flat object: "type" beside the payload's own keys. Decoding only; encoding writes the same shape.
TALVO_DECLARE_JSON_CODEC(talvo::models::MazzoTimelineEvent)
TALVO_DECLARE_JSON_CODEC(talvo::models::MazzoDealTimelineResponse)
