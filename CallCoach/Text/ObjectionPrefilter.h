#pragma once

// The client-side half of the objection lane: a phrase matcher over the
// other party's recent speech that recognises Italian objection markers and
// names the objection type, the phrase that fired and the utterance that
// carried it, within a second of it being said. Its hit is only a guess that
// the server confirms. The built-in vocabulary is compiled once per process
// into a shared index; the rule engine builds indexes of its own phrases.
// Every operation is a pure function of its inputs; safe on any thread.

#include "CallCoach/Protocol/CoachVocabulary.h"

#include <QHash>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <QVarLengthArray>

#include <array>
#include <optional>
#include <utility>
#include <vector>

namespace talvo::coach {

struct ObjectionPrefilter {
    // A type and its phrases; fires when every group has one of its phrases present.
    struct Rule {
        CopilotObjectionType type = CopilotObjectionType::other;
        QList<QStringList> all;
    };

    // Phrases in their folded form; a final "*" marks the last word as a prefix.
    struct Index {
        struct Phrase {
            QStringList words;
            bool lastIsPrefix = false;
        };
        struct CompiledRule {
            CopilotObjectionType type = CopilotObjectionType::other;
            int rank = 0;             // lower wins a tie inside one utterance
            QList<QList<int>> groups; // phrase ids
            QString key;              // groups' phrases joined with "|", groups with "+"
        };

        QList<Phrase> phrases; // a phrase's id is its position
        QHash<QString, QList<int>> byFirstWord;
        QList<int> prefixWords; // single-word prefix phrases, tried at every position
        QList<CompiledRule> rules;
        QMap<CopilotObjectionType, QList<int>> exclusions;
        QHash<QString, int> ids; // the phrase text as given, "*" included

        // What the matcher reads, kept beside the phrases by addPhrase: every
        // distinct phrase word once, in a trie of its UTF-16 units, so that a
        // spoken word is walked once, never hashed or compared as a string, and
        // the prefixes it begins with fall out of the same walk.
        struct TrieNode {
            std::vector<std::pair<char16_t, int>> children; // unit, node
            int word = -1;                                  // the word that ends here
            bool prefix = false;                            // that word is some phrase's final prefix
        };
        std::vector<TrieNode> trie = std::vector<TrieNode>(1);
        std::array<int, 128> rootByUnit = [] {
            std::array<int, 128> nodes{};
            nodes.fill(-1);
            return nodes;
        }(); // the root's children by ASCII unit, the first step of nearly every word
        QHash<QString, int> wordIds;
        std::vector<std::vector<int>> phraseWords;     // phrase id -> its word ids
        std::vector<std::vector<int>> startingWith;    // word id -> phrases whose first word it is
        std::vector<std::vector<int>> prefixPhrasesOf; // word id -> single-word prefix phrases of it
        std::vector<std::vector<int>> rulesOf;         // phrase id -> rules that name it, ascending

        Index() = default;
        // An index of phrases only (no rules, no exclusions); empty texts are skipped.
        explicit Index(const QStringList& phrases);
        Index(const QList<Rule>& rules, const QMap<CopilotObjectionType, QStringList>& exclusions);

        int addPhrase(const QString& phrase);
        // For each phrase id, the word position where its last occurrence starts; -1 when absent.
        std::vector<qsizetype> matchPositions(const QStringList& words) const;
        // As matchPositions, into `positions` (one entry per phrase, -1 when
        // absent); the ids it sets for the first time are appended to `found`.
        void match(const QStringView* words, qsizetype count, qsizetype* positions,
                   QVarLengthArray<int, 64>& found) const;

    private:
        int addWord(const QString& word, bool asPrefix);
    };

    struct Hit {
        CopilotObjectionType type = CopilotObjectionType::other;
        QString marker;           // the key of the rule that fired
        double offsetSeconds = 0; // of the utterance where the decisive phrase starts
        double turnStartSeconds = 0;
        QString quote; // that utterance, trimmed, unfolded
        friend bool operator==(const Hit&, const Hit&) = default;
    };

    struct TurnPart {
        QString text; // trimmed, unfolded
        QStringList words;
        double offset = 0;
    };
    struct Turn {
        QList<TurnPart> parts;
        double start = 0;
    };

    double windowSeconds = 1; // never below 1
    QString sellerSpeaker;

    ObjectionPrefilter(double windowSeconds, QString sellerSpeaker);

    // The counterpart's turns within the window, oldest first; the latest
    // counterpart utterance is examined even when older than the window.
    QList<Turn> turns(const QList<CopilotUtterance>& utterances, double now) const;
    // The hit of the newest turn that has one.
    std::optional<Hit> detect(const QList<CopilotUtterance>& utterances, double now) const;

    // The best hit of one turn against the shared index: a later utterance
    // wins, then the type priority, then the phrase that starts last.
    static std::optional<Hit> hit(const QList<TurnPart>& parts, double turnStart);
    // One text as a one-part turn at 0.
    static std::optional<std::pair<CopilotObjectionType, QString>> classify(const QString& text);

    // The built-in vocabulary and its compiled index.
    static const QList<CopilotObjectionType>& typePriority();
    static QList<Rule> rules(CopilotObjectionType type, const QStringList& phrases);
    static const QList<Rule>& builtInRules();
    static const QMap<CopilotObjectionType, QStringList>& builtInExclusions();
    static const Index& sharedIndex();
};

} // namespace talvo::coach
