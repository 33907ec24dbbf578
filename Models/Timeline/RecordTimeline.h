#pragma once

// The chronological stream of what happened with a contact or a deal: its
// interactions and meeting transcripts in one list. Each element is a flat
// JSON object whose "kind" says which payload sits beside it. An element of a
// kind the client does not know fails to decode, which is how it leaves a
// leniently decoded list.

#include "Models/Common/AnyCodable.h"
#include "Models/Common/RecordHash.h"
#include "Models/Interactions/Interaction.h"
#include "Support/Coding/Record.h"

#include <QString>

#include <optional>
#include <variant>

namespace talvo::models {

// Open tracking of a sent e-mail.
struct EmailTracking {
    qint64 openCount = 0;
    std::optional<Date> openedAt;
    std::optional<Date> lastOpenedAt;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.openCount, "openCount");
        v(r.openedAt, "openedAt");
        v(r.lastOpenedAt, "lastOpenedAt");
    }
    friend bool operator==(const EmailTracking&, const EmailTracking&) = default;
};

// A timeline row for an interaction.
struct TimelineInteraction {
    QString id;
    InteractionType type = InteractionType::note;
    Date occurredAt;
    QString notes; // may be empty, but must be sent
    std::optional<QString> summary;
    std::optional<InteractionDirection> direction;
    std::optional<QString> contactId;
    std::optional<QString> dealId;
    std::optional<QString> externalUrl;
    std::optional<AnyCodable> metadata;
    std::optional<EmailTracking> emailTracking;

    // The row of a full interaction; it carries no metadata and no tracking.
    static TimelineInteraction fromInteraction(const Interaction& interaction);

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.id, "id");
        v(r.type, "type");
        v(r.occurredAt, "occurredAt");
        v(r.notes, "notes");
        v(r.summary, "summary");
        v(r.direction, "direction");
        v(r.contactId, "contactId");
        v(r.dealId, "dealId");
        v(r.externalUrl, "externalUrl");
        v(r.metadata, "metadata");
        v(r.emailTracking, "emailTracking");
    }
    friend bool operator==(const TimelineInteraction&, const TimelineInteraction&) = default;
};

// A timeline row for a transcript.
struct TimelineTranscript {
    QString id;
    Date occurredAt;
    std::optional<QString> title;
    std::optional<QString> summary;
    QString source; // the source as plain text, not the transcript record's enumeration
    QString language;
    std::optional<qint64> durationSeconds; // whole seconds
    std::optional<QString> audioUrl;
    bool hasAudio = false;
    std::optional<Date> processedAt;
    qint64 pendingProposalCount = 0;
    std::optional<QString> contactId;
    std::optional<QString> dealId;
    std::optional<QString> externalUrl;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.id, "id");
        v(r.occurredAt, "occurredAt");
        v(r.title, "title");
        v(r.summary, "summary");
        v(r.source, "source");
        v(r.language, "language");
        v(r.durationSeconds, "durationSeconds");
        v(r.audioUrl, "audioUrl");
        v(r.hasAudio, "hasAudio");
        v(r.processedAt, "processedAt");
        v(r.pendingProposalCount, "pendingProposalCount");
        v(r.contactId, "contactId");
        v(r.dealId, "dealId");
        v(r.externalUrl, "externalUrl");
    }
    friend bool operator==(const TimelineTranscript&, const TimelineTranscript&) = default;
};

// One element of the timeline: an interaction or a transcript.
struct TimelineItem {
    std::variant<TimelineInteraction, TimelineTranscript> payload;

    const TimelineInteraction* interaction() const { return std::get_if<TimelineInteraction>(&payload); }
    const TimelineTranscript* transcript() const { return std::get_if<TimelineTranscript>(&payload); }

    // "i_" or "t_" before the payload's id, so an interaction and a transcript
    // with the same service id stay apart in a list.
    QString id() const;
    Date occurredAt() const;
    std::optional<QString> contactId() const;
    std::optional<QString> dealId() const;

    friend bool operator==(const TimelineItem&, const TimelineItem&) = default;
};

size_t qHash(const TimelineItem& item, size_t seed = 0) noexcept;

} // namespace talvo::models

TALVO_DECLARE_JSON_CODEC(talvo::models::EmailTracking)
TALVO_DECLARE_JSON_CODEC(talvo::models::TimelineInteraction)
TALVO_DECLARE_JSON_CODEC(talvo::models::TimelineTranscript)
// A flat object: "kind" ("interaction" or "transcript") beside the payload's own keys.
TALVO_DECLARE_JSON_CODEC(talvo::models::TimelineItem)
