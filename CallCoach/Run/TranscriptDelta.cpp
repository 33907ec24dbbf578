/*
 * Works out which part of a growing transcript is still unsent and cuts it to a size limit,
 * keeping the newest speech. startIndex compares the transcript with the record of what was sent,
 * and nextBatch turns the rest into a batch with the snapshot that commit later writes back to
 * that record. Nothing is recorded until commit, so an uncommitted batch is offered again. Older
 * entries in the record become frozen and are no longer compared, so late corrections to them are
 * not sent again.
 */
#include "CallCoach/Run/TranscriptDelta.h"

#include "CallCoach/Text/CoachText.h"

#include <algorithm>
#include <cmath>

namespace talvo::coach {

namespace {

bool deltaIsBlank(const CopilotUtterance& utterance) { return utterance.text.trimmed().isEmpty(); }

QList<CopilotUtterance> deltaNonBlank(const QList<CopilotUtterance>& utterances)
{
    QList<CopilotUtterance> kept;
    for (const auto& utterance : utterances)
        if (!deltaIsBlank(utterance))
            kept.append(utterance);
    return kept;
}

// Ascending by offset; NaN after every number, so a broken offset never
// scatters the order of the others.
bool deltaOffsetBefore(double a, double b)
{
    if (std::isnan(a))
        return false;
    if (std::isnan(b))
        return true;
    return a < b;
}

} // namespace

TranscriptDelta::Configuration TranscriptDelta::Configuration::make(int maxUtterances, int maxCharacters,
                                                                    double stabilitySeconds)
{
    // Limits below 1 become 1. NaN needs its own test because it is not less than 0.
    return {std::max(maxUtterances, 1), std::max(maxCharacters, 1),
            std::isnan(stabilitySeconds) || stabilitySeconds < 0 ? 0.0 : stabilitySeconds};
}

TranscriptDelta::TranscriptDelta() : m_configuration(Configuration{}) {}

// Finds the first utterance that is new or has changed since it was sent. With A, B, C sent and
// one frozen, a transcript of A, B, a changed C and D gives 2, so C goes out again with D. A
// transcript no longer than the frozen part has nothing new.
int TranscriptDelta::startIndex(const QList<CopilotUtterance>& transcript) const
{
    if (transcript.size() <= m_frozenCount)
        return int(transcript.size());
    int i = m_frozenCount;
    while (i < m_sent.size() && i < transcript.size() && transcript[i] == m_sent[i])
        ++i;
    return i;
}

int TranscriptDelta::pendingCharacters(const QList<CopilotUtterance>& transcript) const
{
    int count = 0;
    // Counts the raw UTF-16 units, blanks included, without the trimming or limits a batch goes
    // through.
    for (qsizetype i = startIndex(transcript); i < transcript.size(); ++i)
        count += int(transcript[i].text.size());
    return count;
}

TranscriptDelta::Batch TranscriptDelta::nextBatch(const QList<CopilotUtterance>& transcript) const
{
    const int start = startIndex(transcript);
    const auto rest = transcript.mid(start);
    auto [utterances, truncated] =
        limit(deltaNonBlank(rest), m_configuration.maxUtterances, m_configuration.maxCharacters);
    // The snapshot is the unfiltered rest, so that its positions still match the transcript when
    // startIndex compares them later.
    return {std::move(utterances), truncated, start, rest};
}

TranscriptDelta::Batch TranscriptDelta::tailBatch(const QList<CopilotUtterance>& transcript) const
{
    return tailBatch(transcript, m_configuration.maxUtterances, m_configuration.maxCharacters);
}

TranscriptDelta::Batch TranscriptDelta::tailBatch(const QList<CopilotUtterance>& transcript, int maxUtterances,
                                                  int maxCharacters)
{
    auto [utterances, truncated] = limit(deltaNonBlank(transcript), maxUtterances, maxCharacters);
    // With start 0 and the whole transcript as snapshot, committing this batch replaces the entire
    // sent record.
    return {std::move(utterances), truncated, 0, transcript};
}

QList<CopilotUtterance> TranscriptDelta::tailUtterances(const QList<CopilotUtterance>& transcript, int maxUtterances,
                                                        int maxCharacters)
{
    return limit(deltaNonBlank(transcript), std::max(maxUtterances, 1), std::max(maxCharacters, 1)).first;
}

// Drops the oldest utterances first, then cuts the text of the last one left if it alone is too
// long. The flag tells whether anything was lost.
std::pair<QList<CopilotUtterance>, bool> TranscriptDelta::limit(const QList<CopilotUtterance>& utterances,
                                                                int maxUtterances, int maxCharacters)
{
    const qsizetype keep = std::clamp<qsizetype>(maxUtterances, 0, utterances.size());
    QList<CopilotUtterance> kept = utterances.mid(utterances.size() - keep);
    bool truncated = kept.size() < utterances.size();
    // Size is measured on the merged turns, since joining adds spaces and trimming removes some.
    // Two utterances of five characters by one speaker count as 11, so a limit of 10 drops the
    // first.
    int size = characterCount(mergedTurns(kept));
    while (size > maxCharacters && kept.size() >= 2) {
        kept.removeFirst();
        truncated = true;
        size = characterCount(mergedTurns(kept));
    }
    if (size > maxCharacters && kept.size() == 1) {
        kept[0].text = suffix(kept[0].text, maxCharacters);
        truncated = true;
    }
    return {kept, truncated};
}

QList<CopilotUtterance> TranscriptDelta::mergedTurns(const QList<CopilotUtterance>& utterances)
{
    QList<CopilotUtterance> ordered = utterances;
    // A stable sort keeps utterances with equal offsets in their given order.
    std::stable_sort(ordered.begin(), ordered.end(), [](const CopilotUtterance& a, const CopilotUtterance& b) {
        return deltaOffsetBefore(a.offsetSeconds, b.offsetSeconds);
    });
    QList<CopilotUtterance> turns;
    for (const auto& utterance : ordered) {
        const QString text = utterance.text.trimmed();
        if (text.isEmpty())
            continue;
        if (!turns.isEmpty() && turns.last().speaker == utterance.speaker) {
            // A joined turn keeps the offset of its first utterance. Blank ones were skipped
            // above, so they do not split a speaker's turn.
            turns.last().text += QLatin1Char(' ') + text;
            continue;
        }
        turns.append({utterance.speaker, text, utterance.offsetSeconds});
    }
    return turns;
}

int TranscriptDelta::characterCount(const QList<CopilotUtterance>& utterances)
{
    qsizetype count = 0;
    for (const auto& utterance : utterances)
        count += utterance.text.size();
    return int(count);
}

QString TranscriptDelta::suffix(const QString& text, int fitting) { return endWithinUtf16Units(text, fitting); }

void TranscriptDelta::commit(int startIndex, const QList<CopilotUtterance>& snapshot, double elapsed)
{
    const qsizetype keep = std::clamp<qsizetype>(startIndex, 0, m_sent.size());
    // Everything from the start index on is replaced, so changed utterances overwrite their old
    // versions.
    m_sent = m_sent.mid(0, keep) + snapshot;
    // The record may have become shorter; without this the frozen count could point past its end.
    m_frozenCount = int(std::min<qsizetype>(m_frozenCount, m_sent.size()));
    const double threshold = elapsed - m_configuration.stabilitySeconds;
    // Freezes from the front and stops at the first entry that is too recent. At 100 seconds
    // elapsed with 30 for stability, offsets up to 70 freeze. The loop leaves out the last entry,
    // and a NaN offset ends it because the comparison is false.
    while (m_frozenCount < m_sent.size() - 1 && m_sent[m_frozenCount].offsetSeconds <= threshold)
        ++m_frozenCount;
}

void TranscriptDelta::reset()
{
    m_frozenCount = 0;
    m_sent.clear();
}

std::optional<QList<CopilotUtterance>> TranscriptHalving::halveTranscript(const QList<CopilotUtterance>& transcript)
{
    const qsizetype n = transcript.size();
    if (n == 0)
        return std::nullopt;
    // Keeps the newer half, rounded up: five utterances leave the last three. A single one is
    // shortened to the end of its text instead, and nothing is returned once fewer than two units
    // remain, so repeated halving comes to an end.
    if (n >= 2)
        return transcript.mid(n / 2);
    const auto& only = transcript.first();
    if (only.text.size() < 2)
        return std::nullopt;
    return QList<CopilotUtterance>{
        {only.speaker, TranscriptDelta::suffix(only.text, int(only.text.size() / 2)), only.offsetSeconds}};
}

} // namespace talvo::coach
