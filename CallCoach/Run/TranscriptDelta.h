#pragma once

// What of the live transcript the service has not consumed yet, and the
// shaping of transcript text for the coach: merged turns, the size limits,
// tails for questions and the halving after a too-large answer. Characters
// are UTF-16 units. Utterances old enough are frozen: no longer compared or
// sent again, even when recognition revises them later.

#include "CallCoach/Protocol/CoachVocabulary.h"

#include <QList>
#include <QString>

#include <optional>
#include <utility>

namespace talvo::coach {

class TranscriptDelta {
public:
    struct Configuration {
        int maxUtterances = 200;
        int maxCharacters = 11800;
        double stabilitySeconds = 20;

        // Limits below 1 become 1; a negative or NaN stability becomes 0.
        static Configuration make(int maxUtterances, int maxCharacters, double stabilitySeconds);
        friend bool operator==(const Configuration&, const Configuration&) = default;
    };

    struct Batch {
        QList<CopilotUtterance> utterances;
        bool truncated = false;
        int startIndex = 0;
        QList<CopilotUtterance> snapshot; // the transcript from startIndex on, blanks included
        bool isEmpty() const { return utterances.isEmpty(); }
        friend bool operator==(const Batch&, const Batch&) = default;
    };

    TranscriptDelta();
    explicit TranscriptDelta(Configuration configuration) : m_configuration(configuration) {}

    int startIndex(const QList<CopilotUtterance>& transcript) const;
    int pendingCharacters(const QList<CopilotUtterance>& transcript) const;
    Batch nextBatch(const QList<CopilotUtterance>& transcript) const;
    Batch tailBatch(const QList<CopilotUtterance>& transcript) const;
    void commit(int startIndex, const QList<CopilotUtterance>& snapshot, double elapsed);
    void reset();

    static Batch tailBatch(const QList<CopilotUtterance>& transcript, int maxUtterances, int maxCharacters);
    static QList<CopilotUtterance> tailUtterances(const QList<CopilotUtterance>& transcript, int maxUtterances,
                                                  int maxCharacters);
    static std::pair<QList<CopilotUtterance>, bool> limit(const QList<CopilotUtterance>& utterances, int maxUtterances,
                                                          int maxCharacters);
    // Consecutive utterances of one speaker joined into one turn, in time
    // order (equal offsets keep list order, NaN after every number), blanks left out.
    static QList<CopilotUtterance> mergedTurns(const QList<CopilotUtterance>& utterances);
    static int characterCount(const QList<CopilotUtterance>& utterances);
    // The longest ending in whole characters that takes at most `fitting` UTF-16 units.
    static QString suffix(const QString& text, int fitting);

    const Configuration& configuration() const { return m_configuration; }
    void setConfiguration(Configuration configuration) { m_configuration = configuration; }
    int frozenCount() const { return m_frozenCount; }
    const QList<CopilotUtterance>& sent() const { return m_sent; }

    friend bool operator==(const TranscriptDelta&, const TranscriptDelta&) = default;

private:
    Configuration m_configuration;
    int m_frozenCount = 0;
    QList<CopilotUtterance> m_sent;
};

// The cut of a transcript for the coach service's one retry after a too-large answer.
namespace TranscriptHalving {
// For the one retry after a too-large answer: the newer half of the
// utterances (n - n/2 of them), or the newer half of a single utterance's
// text; absent when nothing can be cut.
std::optional<QList<CopilotUtterance>> halveTranscript(const QList<CopilotUtterance>& transcript);
} // namespace TranscriptHalving

} // namespace talvo::coach
