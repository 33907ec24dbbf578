/*
 * Derives what the call-learning views need from lists of questions and objection entries, without
 * changing the caller's data. Question rules rest on the open status and the open-call count;
 * objection rules rest on callKey(), which decides which entries count as the same call.
 */
#include "Models/CallLearning/CallLearningRules.h"

#include "Support/Coding/WireText.h"

#include <QHash>
#include <QSet>

namespace talvo::models::CallLearningRules {

Aging aging(const DiscoveryQuestion& question)
{
    // A question that is no longer open has no age, however many calls it was open for; a zero or
    // negative count gives none too.
    if (!question.isOpen() || question.openCallCount <= 0)
        return Aging::none;
    return question.openCallCount == 1 ? Aging::once : Aging::aged;
}

bool isAged(const DiscoveryQuestion& question) { return question.isOpen() && question.openCallCount >= agedOpenCalls; }

bool isLongOpen(const DiscoveryQuestion& question)
{
    return question.isOpen() && question.openCallCount >= longOpenCalls;
}

qint64 displayedOpenCalls(const DiscoveryQuestion& question)
{
    return question.openCallCount >= 2 ? question.openCallCount : 1;
}

QuestionCounts questionCounts(const QList<DiscoveryQuestion>& questions)
{
    QuestionCounts counts;
    for (const auto& question : questions)
        if (question.isOpen())
            ++counts.open;
    // Derived by subtraction, so the two counts add up to the list's size.
    counts.resolved = questions.size() - counts.open;
    return counts;
}

QList<DiscoveryQuestion> merging(QList<DiscoveryQuestion> questions, const DiscoveryQuestion& question)
{
    for (auto& existing : questions) {
        // The replacement keeps the old position, and the search stops at the first match, so a
        // later duplicate of the id stays as it was.
        if (existing.id == question.id) {
            existing = question;
            return questions;
        }
    }
    questions.append(question);
    return questions;
}

QString transcriptCallKey(const QString& transcriptId) { return QStringLiteral("transcript:") + transcriptId; }

QString callKey(const ObjectionLogEntry& entry)
{
    // A stored key wins as soon as it is present, even when it is empty.
    if (entry.callKey)
        return *entry.callKey;
    if (entry.transcriptId)
        return transcriptCallKey(*entry.transcriptId);
    return QStringLiteral("row:") + entry.id;
}

QList<ObjectionLogEntry> entries(const QList<ObjectionLogEntry>& entries, const QString& transcriptId)
{
    // Either match is enough: an entry with this transcript id is kept even if its stored key
    // names another call, in which case callKey() groups it elsewhere.
    const QString key = transcriptCallKey(transcriptId);
    QList<ObjectionLogEntry> kept;
    for (const auto& entry : entries)
        if (entry.transcriptId == transcriptId || entry.callKey == key)
            kept.append(entry);
    return kept;
}

QList<ObjectionTypeCount> objectionTypeCounts(const QList<ObjectionLogEntry>& entries,
                                              const std::optional<QString>& excludingCallKey)
{
    QSet<QString> seen;
    QHash<ObjectionType, qint64> calls;
    for (const auto& entry : entries) {
        const QString key = callKey(entry);
        if (excludingCallKey && key == *excludingCallKey)
            continue;
        // Type and call together form the key, so two entries of one type under "transcript:7" add
        // one call, while a second type in that call is counted separately.
        const QString typeInCall = wireString(entry.type) + QLatin1Char('|') + key;
        if (seen.contains(typeInCall))
            continue;
        seen.insert(typeInCall);
        ++calls[entry.type];
    }
    QList<ObjectionTypeCount> counts;
    // Walking the declared types gives a stable result order, which QHash iteration would not.
    for (const ObjectionType type : allCases<ObjectionType>())
        if (const qint64 n = calls.value(type); n > 0)
            counts.append({type, n});
    return counts;
}

QList<DiscoveryQuestion> debriefQuestions(const QList<DiscoveryQuestion>& questions,
                                          const std::optional<DebriefLearning>& learning)
{
    QSet<QString> named;
    if (learning) {
        for (const auto& id : learning->discoveryResolvedIds)
            named.insert(id);
        for (const auto& id : learning->discoveryStillOpenIds)
            named.insert(id);
    }
    QList<DiscoveryQuestion> picked;
    if (!named.isEmpty()) {
        for (const auto& question : questions)
            if (named.contains(question.id))
                picked.append(question);
        // If the debrief's ids match nothing in the list, picked is still empty here and the open
        // questions below are used instead.
        if (!picked.isEmpty())
            return picked;
    }
    for (const auto& question : questions)
        if (question.isOpen())
            picked.append(question);
    return picked;
}

ProposalOrdinal proposalOrdinal(qint64 occurrences)
{
    if (occurrences >= 5)
        return ProposalOrdinal::again;
    if (occurrences == 4)
        return ProposalOrdinal::fourth;
    if (occurrences == 3)
        return ProposalOrdinal::third;
    return ProposalOrdinal::second;
}

} // namespace talvo::models::CallLearningRules
