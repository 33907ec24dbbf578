#pragma once

// The objectives of a call (at most five short sentences), the outcomes the
// coach reports for them, the rules that keep the list short and free of
// repeats, and the record that pairs the objectives last sent with their
// outcomes. Plain values and pure functions, safe on any thread.

#include "Support/Coding/Record.h"

#include <QList>
#include <QSet>
#include <QString>

#include <optional>

namespace talvo::coach {

// Exactly "stage" reads as stage; any other text as call.
enum class CallObjectiveOrigin { stage, call };

inline const EnumTable<CallObjectiveOrigin>& enumTable(CallObjectiveOrigin)
{
    static const auto table = EnumTable<CallObjectiveOrigin>::withFallback(CallObjectiveOrigin::call,
                                                                           {
                                                                               {CallObjectiveOrigin::stage, "stage"},
                                                                               {CallObjectiveOrigin::call, "call"},
                                                                           });
    return table;
}

// A text other than "met" or "open" reads as unclear.
enum class CallObjectiveStatus { met, open, unclear };

inline const EnumTable<CallObjectiveStatus>& enumTable(CallObjectiveStatus)
{
    static const auto table =
        EnumTable<CallObjectiveStatus>::withFallback(CallObjectiveStatus::unclear,
                                                     {
                                                         {CallObjectiveStatus::met, "met"},
                                                         {CallObjectiveStatus::open, "open"},
                                                         {CallObjectiveStatus::unclear, "unclear"},
                                                     });
    return table;
}

// How an objective travels with a request.
struct CallObjectiveInput {
    std::optional<QString> id;
    QString text;

    // The text collapsed to one line of at most 140 characters.
    static CallObjectiveInput make(std::optional<QString> id, const QString& text);

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.id, "id");
        v(r.text, "text");
    }
    friend bool operator==(const CallObjectiveInput&, const CallObjectiveInput&) = default;
};

struct CallObjective {
    static constexpr int maxTextLength = 140;

    QString id;   // never empty; made here: "call-" and 8 lower-case hexadecimal digits
    QString text; // one line, never empty once read
    std::optional<QString> methodKey;
    CallObjectiveOrigin origin = CallObjectiveOrigin::stage;

    static CallObjective make(QString id, const QString& text, std::optional<QString> methodKey,
                              CallObjectiveOrigin origin);
    static QString newID();
    CallObjectiveInput input() const;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.id, "id", Field::lenient | Field::trim);
        v(r.text, "text", Field::lenient);
        v(r.methodKey, "methodKey", Field::lenient | Field::trim | Field::blankIsAbsent);
        v(r.origin, "origin", Field::lenient);
    }
    void afterDecode(); // "Obiettivo senza testo"
    friend bool operator==(const CallObjective&, const CallObjective&) = default;
};

struct CallObjectiveOutcome {
    static constexpr int maxEvidenceLength = 160;

    QString id;
    CallObjectiveStatus status = CallObjectiveStatus::unclear;
    QString evidence; // one line, may be empty

    static CallObjectiveOutcome make(QString id, CallObjectiveStatus status, const QString& evidence);

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.id, "id", Field::trim);
        v(r.status, "status", Field::lenient);
        v(r.evidence, "evidence", Field::lenient);
    }
    void afterDecode(); // "Esito senza id"
    friend bool operator==(const CallObjectiveOutcome&, const CallObjectiveOutcome&) = default;
};

namespace CallObjectivesPolicy {
inline constexpr int maxObjectives = 5;

bool canAddObjective(const QList<CallObjective>& objectives);
// The list after a prepare answer: the server's objectives, then the seller's
// own (origin call) of the current list; at most five, no id and no folded
// text twice, none whose id the seller removed.
QList<CallObjective> merge(const QList<CallObjective>& server, const QList<CallObjective>& current,
                           const QSet<QString>& removedIDs);
// The list with the seller's new objective at the end, or unchanged when the
// text is blank, the list is full or it already holds the same folded text.
QList<CallObjective> adding(const QString& text, const QList<CallObjective>& objectives);
QList<CallObjective> removing(const QString& id, const QList<CallObjective>& objectives);
} // namespace CallObjectivesPolicy

// The objectives last sent and the outcomes received for them, within one
// scope (the coordinator's deal and stage): a new scope starts from nothing.
struct CallObjectiveProgress {
    QList<CallObjectiveInput> objectives;
    QList<CallObjectiveOutcome> outcomes; // at most one per id, in order of arrival
    std::optional<QString> scope;

    // An outcome survives only while its objective is in force with the same id and text.
    void sync(const QList<CallObjectiveInput>& newObjectives, const std::optional<QString>& newScope);
    // Takes in the statuses of one answer; `sent` and `requestScope` are those of its request.
    void apply(const QList<CallObjectiveOutcome>& statuses, const QList<CallObjectiveInput>& sent,
               const std::optional<QString>& requestScope);
    std::optional<CallObjectiveOutcome> outcome(const QString& id) const;

    friend bool operator==(const CallObjectiveProgress&, const CallObjectiveProgress&) = default;
};

} // namespace talvo::coach

TALVO_DECLARE_JSON_CODEC(talvo::coach::CallObjectiveInput)
TALVO_DECLARE_JSON_CODEC(talvo::coach::CallObjective)
TALVO_DECLARE_JSON_CODEC(talvo::coach::CallObjectiveOutcome)
