#pragma once

// The rules over the call-learning records: how long a discovery question has
// stayed open, how a changed question replaces its old copy, which call an
// objection belongs to, which objection types come back across calls, which
// questions a debrief is about, and the ordinal word of a recurring objection.
// Pure functions of their arguments.

#include "Models/CallLearning/CallLearningVocabulary.h"
#include "Models/CallLearning/Debrief.h"
#include "Models/CallLearning/DiscoveryQuestion.h"
#include "Models/CallLearning/ObjectionLog.h"

#include <QList>
#include <QString>

#include <optional>
#include <utility>

namespace talvo::models {

namespace CallLearningRules {

// How long an open question has been carried from call to call.
enum class Aging { none, once, aged };

// The ordinal of a recurring objection.
enum class ProposalOrdinal { second, third, fourth, again };

inline const EnumTable<ProposalOrdinal>& enumTable(ProposalOrdinal)
{
    static const auto table = EnumTable<ProposalOrdinal>::strict({
        {ProposalOrdinal::second, "second"},
        {ProposalOrdinal::third, "third"},
        {ProposalOrdinal::fourth, "fourth"},
        {ProposalOrdinal::again, "again"},
    });
    return table;
}

// Open calls from which an open question is aged, and long open.
inline constexpr qint64 agedOpenCalls = 2;
inline constexpr qint64 longOpenCalls = 3;

Aging aging(const DiscoveryQuestion& question);
bool isAged(const DiscoveryQuestion& question);
bool isLongOpen(const DiscoveryQuestion& question);
// At least 1, whatever the status: the call in which the question is shown counts.
qint64 displayedOpenCalls(const DiscoveryQuestion& question);

struct QuestionCounts {
    qint64 open = 0;
    qint64 resolved = 0; // everything that is not open
    friend bool operator==(const QuestionCounts&, const QuestionCounts&) = default;
};
QuestionCounts questionCounts(const QList<DiscoveryQuestion>& questions);

// The list with the first question of the same id replaced, or the question appended.
QList<DiscoveryQuestion> merging(QList<DiscoveryQuestion> questions, const DiscoveryQuestion& question);

// Objections are grouped by call: the entry's own key, else "transcript:" and
// its transcript, else "row:" and its id, joined as they are.
QString transcriptCallKey(const QString& transcriptId);
QString callKey(const ObjectionLogEntry& entry);

// The entries of one transcript, also those whose stored call key names it.
QList<ObjectionLogEntry> entries(const QList<ObjectionLogEntry>& entries, const QString& transcriptId);

struct ObjectionTypeCount {
    ObjectionType type = ObjectionType::other;
    qint64 calls = 0;
    friend bool operator==(const ObjectionTypeCount&, const ObjectionTypeCount&) = default;
};
// In how many different calls each type was logged, in the order of the
// types, types never logged left out; the call `excludingCallKey` not counted.
QList<ObjectionTypeCount> objectionTypeCounts(const QList<ObjectionLogEntry>& entries,
                                              const std::optional<QString>& excludingCallKey);

// The questions a debrief names (resolved or still open), in list order;
// when it names none of them, or there is no debrief, the open ones.
QList<DiscoveryQuestion> debriefQuestions(const QList<DiscoveryQuestion>& questions,
                                          const std::optional<DebriefLearning>& learning);

// 3 is `third`, 4 `fourth`, 5 and more `again`, anything below 3 `second`.
ProposalOrdinal proposalOrdinal(qint64 occurrences);

} // namespace CallLearningRules

} // namespace talvo::models
