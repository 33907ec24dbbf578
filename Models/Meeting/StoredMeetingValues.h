#pragma once

// The values kept in the JSON columns of a stored meeting besides the
// transcript records: what the CRM service's AI extraction fills in, the call
// stage with its objectives, and translations. Dates are numbers of seconds
// since 2001-01-01T00:00:00Z, the form the library has always stored.

#include "Support/Coding/Record.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace talvo::meeting {

// One internal work item of the AI extraction, listed apart from the action items.
struct InternalItemSummary {
    qint64 index = 0; // position in the extraction's list, from 0
    QString kind;     // "dev_task", "bureaucracy", "decision" or any other text of the service
    QString title;
    std::optional<QString> notes;
    std::optional<QString> dueDate; // as the service wrote it

    friend bool operator==(const InternalItemSummary&, const InternalItemSummary&) = default;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.index, "index");
        v(r.kind, "kind");
        v(r.title, "title");
        v(r.notes, "notes");
        v(r.dueDate, "dueDate");
    }
};

// One section of the meeting's note template as the AI extraction filled it.
struct MeetingNoteSection {
    QString key;
    QString title;
    QStringList bullets;
    std::optional<QString> text;
    bool notDiscussed = false;

    // No bullets and no text: white space counts as content.
    bool isEmpty() const { return bullets.isEmpty() && (!text || text->isEmpty()); }

    friend bool operator==(const MeetingNoteSection&, const MeetingNoteSection&) = default;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.key, "key");
        v(r.title, "title");
        v(r.bullets, "bullets");
        v(r.text, "text");
        v(r.notDiscussed, "notDiscussed");
    }
};

// The user's decision on the suggested stage move.
enum class MoveDecision { moved, declined };

inline const EnumTable<MoveDecision>& enumTable(MoveDecision)
{
    static const auto table =
        EnumTable<MoveDecision>::strict({{MoveDecision::moved, "moved"}, {MoveDecision::declined, "declined"}});
    return table;
}

// "moved" and "declined"; any other text gives nothing.
std::optional<MoveDecision> moveDecisionFromRaw(const QString& raw);

// The call stage of the meeting and its objectives.
struct MeetingCallStage {
    struct Objective {
        QString id;
        QString text;

        friend bool operator==(const Objective&, const Objective&) = default;

        template <class V>
        static void fields(V& v, auto& r)
        {
            v(r.id, "id");
            v(r.text, "text");
        }
    };

    // How one objective went, as reported after the meeting.
    struct Outcome {
        QString id;     // the objective it answers
        QString status; // the writer stores "met", "open" or "unclear"
        QString evidence;

        friend bool operator==(const Outcome&, const Outcome&) = default;

        template <class V>
        static void fields(V& v, auto& r)
        {
            v(r.id, "id");
            v(r.status, "status");
            v(r.evidence, "evidence");
        }
    };

    std::optional<QString> callStageKey;
    std::optional<QString> callStageLabel;
    std::optional<QString> suggestedStageKey;
    std::optional<QString> suggestedStageLabel;
    std::optional<QString> previousStageKey;
    QList<Objective> objectives;
    std::optional<QList<Outcome>> outcomes;
    std::optional<MoveDecision> moveDecision;

    // A chosen or suggested stage, or at least one objective. Labels, the
    // previous stage, outcomes and the decision alone do not count.
    bool hasContent() const { return callStageKey || suggestedStageKey || !objectives.isEmpty(); }

    friend bool operator==(const MeetingCallStage&, const MeetingCallStage&) = default;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.callStageKey, "callStageKey");
        v(r.callStageLabel, "callStageLabel");
        v(r.suggestedStageKey, "suggestedStageKey");
        v(r.suggestedStageLabel, "suggestedStageLabel");
        v(r.previousStageKey, "previousStageKey");
        v(r.objectives, "objectives");
        v(r.outcomes, "outcomes");
        v(r.moveDecision, "moveDecision");
    }
};

// A translation of the meeting's AI notes, as the CRM service answered it.
struct StoredTranslation {
    QString lang;
    std::optional<QString> title;
    std::optional<QString> summary;
    QStringList actionItems;
    Date generatedAt;
    std::optional<QString> sourceHash; // opaque, kept unchanged

    friend bool operator==(const StoredTranslation&, const StoredTranslation&) = default;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.lang, "lang");
        v(r.title, "title");
        v(r.summary, "summary");
        v(r.actionItems, "actionItems");
        v(r.generatedAt, "generatedAt", DateCoding::secondsSince2001);
        v(r.sourceHash, "sourceHash");
    }
};

} // namespace talvo::meeting

TALVO_DECLARE_JSON_CODEC(talvo::meeting::InternalItemSummary)
TALVO_DECLARE_JSON_CODEC(talvo::meeting::MeetingNoteSection)
TALVO_DECLARE_JSON_CODEC(talvo::meeting::MeetingCallStage::Objective)
TALVO_DECLARE_JSON_CODEC(talvo::meeting::MeetingCallStage::Outcome)
TALVO_DECLARE_JSON_CODEC(talvo::meeting::MeetingCallStage)
TALVO_DECLARE_JSON_CODEC(talvo::meeting::StoredTranslation)
