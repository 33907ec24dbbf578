#pragma once

// The playbook's client-side rules during one call: one phrase index over
// everything the rules listen for, the firing counts and times, and the keys
// of the transcript segments already heard, so that each piece of speech is
// tested once. A plain value owned by the coordinator on the main thread;
// an evaluation changes the coaching state only through the state's own
// rule offers.

#include "CallCoach/Playbook/ObjectionCardSet.h"
#include "CallCoach/Playbook/PlaybookRule.h"
#include "CallCoach/State/CopilotState.h"
#include "CallCoach/Text/ObjectionPrefilter.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>

#include <optional>

namespace talvo::coach {

class CopilotRules {
public:
    enum class Speaker { client, seller };
    enum class Trigger { finalized, volatileText };

    // One finalized utterance on the call's time line.
    struct Segment {
        Speaker speaker = Speaker::client;
        QString text;
        double start = 0;
        double end = 0;

        // The end is raised to the start when smaller.
        static Segment make(Speaker speaker, QString text, double start, double end);
        // "s|12.5|15.0|7": speaker, times read back exactly, UTF-16 length.
        QString key() const;
        friend bool operator==(const Segment&, const Segment&) = default;
    };

    struct Context {
        QList<Segment> segments; // transcript order
        std::optional<Segment> volatileClient;
        double elapsed = 0;
        std::optional<QString> phase;
        std::optional<QString> dealStatus;
        std::optional<double> remainingSeconds; // negative once the end has passed
        bool zefUnavailable = false;
    };

    struct Firing {
        QString ruleID;
        CopilotRuleKind kind = CopilotRuleKind::question;
        CopilotKey key = CopilotKey::goals;
        std::optional<CopilotIntent> intent;
        QString question;
        std::optional<QString> answer;
        friend bool operator==(const Firing&, const Firing&) = default;
    };

    struct Match {
        std::optional<QString> word; // the phrase as the rule writes it
        std::optional<QString> text; // the utterance it was heard in, unfolded
        friend bool operator==(const Match&, const Match&) = default;
    };

    struct WordRef {
        QString word;
        qint64 id = 0;
    };

    CopilotRules() : CopilotRules(QList<CopilotRule>{}, std::nullopt) {}
    CopilotRules(QList<CopilotRule> rules, std::optional<QString> version);
    explicit CopilotRules(const ObjectionCardSet& cardSet);

    // The engine for a newly arrived playbook: unchanged for the same rules
    // and version, otherwise rebuilt with the counts, fire times and heard
    // speech carried over.
    CopilotRules updated(const ObjectionCardSet& cardSet) const;
    void markSeen(const QList<Segment>& segments);
    bool hasObjectionRules() const;
    qint64 fireCount(const QString& ruleId) const { return m_fireCounts.value(ruleId, 0); }

    std::optional<Firing> evaluate(const Context& context, Trigger trigger, CopilotState& state,
                                   bool counterpartSpeaking, Date now);
    std::optional<Match> match(const CopilotRule& rule, qsizetype position, const Context& context,
                               const QList<Segment>& sortedSegments, const QSet<QString>& newKeys, Trigger trigger,
                               const CopilotState& state, bool openObjection) const;

    // Start, then end, ascending; equal times keep transcript order; NaN last.
    static QList<Segment> sortedSegments(const QList<Segment>& segments);
    static double sellerMonologueSeconds(const QList<Segment>& sorted);
    static std::optional<double> sellerTalkRatio(const QList<Segment>& segments, double window, double elapsed);
    static bool isBackchannel(const QString& text);
    static const QSet<QString>& backchannelWords();

    const QList<CopilotRule>& rules() const { return m_rules; }
    const std::optional<QString>& version() const { return m_version; }
    const QSet<QString>& seen() const { return m_seen; }
    const std::optional<QString>& lastVolatileText() const { return m_lastVolatileText; }
    std::optional<Date> lastFiredAt(const QString& ruleId) const;

private:
    std::optional<Match> sayMatch(qsizetype position, const CopilotRuleWhen& when, const Context& context,
                                  const QList<Segment>& sorted, const QSet<QString>& newKeys, Trigger trigger) const;

    QList<CopilotRule> m_rules;
    std::optional<QString> m_version;
    ObjectionPrefilter::Index m_index;
    QList<QList<QList<WordRef>>> m_sayWords; // rule, say-condition, phrase
    QHash<QString, qint64> m_fireCounts;
    QHash<QString, Date> m_lastFiredAt;
    QSet<QString> m_seen;
    std::optional<QString> m_lastVolatileText;
};

} // namespace talvo::coach
