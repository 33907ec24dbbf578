#pragma once

// The assistant chat's opening: its first message with quick-reply buttons,
// and the summary of the work done while the user was away. Both read
// leniently: only a payload that is not an object fails.

#include "Support/Coding/Enum.h"
#include "Support/Coding/Record.h"
#include "Support/Date.h"

#include <QList>
#include <QPair>
#include <QString>

#include <optional>

namespace talvo::models {

struct ChatQuickReply {
    QString label;  // text on the button
    QString prompt; // sent to the assistant when pressed

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.label, "label");
        v(r.prompt, "prompt");
    }
    friend bool operator==(const ChatQuickReply&, const ChatQuickReply&) = default;
};

struct ChatOpening {
    QString text; // trimmed
    // Only replies whose label and prompt both say something, kept as sent.
    QList<ChatQuickReply> quickReplies;
    std::optional<Date> generatedAt;

    bool hasText() const { return !text.isEmpty(); }

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.text, "text", Field::optional | Field::lenient | Field::trim);
        v(r.quickReplies, "quickReplies", Field::lenient | ListCoding::lossy);
        v(r.generatedAt, "generatedAt", Field::lenient | DateCoding::millisOrZonedIso);
    }
    void afterDecode();
    friend bool operator==(const ChatOpening&, const ChatOpening&) = default;
};

enum class AwayCountKind {
    contactsEnriched,
    draftsPrepared,
    transcriptsLinked,
    mailLogged,
    meetingsLogged,
    discoveries
};
const EnumTable<AwayCountKind>& enumTable(AwayCountKind);

struct AwaySummary {
    std::optional<Date> since;
    qint64 contactsEnriched = 0;
    qint64 draftsPrepared = 0;
    qint64 transcriptsLinked = 0;
    qint64 mailLogged = 0;
    qint64 meetingsLogged = 0;
    qint64 discoveries = 0;
    qint64 total = 0; // as the service counts it, never recomputed when read

    AwaySummary() = default;
    // Without a total, the sum of the six counters (held at the 64-bit limit). Nothing is clamped.
    AwaySummary(std::optional<Date> since, qint64 contactsEnriched, qint64 draftsPrepared, qint64 transcriptsLinked,
                qint64 mailLogged, qint64 meetingsLogged, qint64 discoveries,
                std::optional<qint64> total = std::nullopt);

    qint64 count(AwayCountKind kind) const;
    // The counters above 0, in the fixed order of the kinds.
    QList<QPair<AwayCountKind, qint64>> nonZeroCounts() const;
    // No counter above 0, whatever the total says.
    bool isEmpty() const { return nonZeroCounts().isEmpty(); }

    template <class V>
    static void fields(V& v, auto& r)
    {
        constexpr Options counter = Field::optional | Field::lenient | Field::nonNegative;
        v(r.since, "since", Field::lenient | DateCoding::millisOrZonedIso);
        v(r.contactsEnriched, "contactsEnriched", counter);
        v(r.draftsPrepared, "draftsPrepared", counter);
        v(r.transcriptsLinked, "transcriptsLinked", counter);
        v(r.mailLogged, "mailLogged", counter);
        v(r.meetingsLogged, "meetingsLogged", counter);
        v(r.discoveries, "discoveries", counter);
        v(r.total, "total", counter);
    }
    friend bool operator==(const AwaySummary&, const AwaySummary&) = default;
};

} // namespace talvo::models

TALVO_DECLARE_JSON_CODEC(talvo::models::ChatQuickReply)
TALVO_DECLARE_JSON_CODEC(talvo::models::ChatOpening)
TALVO_DECLARE_JSON_CODEC(talvo::models::AwaySummary)
