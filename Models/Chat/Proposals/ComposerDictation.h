#pragma once

// The chat composer's dictation as one value: the phase of a voice command
// (listening, waiting for the service, a proposal to approve...), the
// composer text, whether it holds dictated words and the typed text the
// dictation is appended to. Each operation acts only in its own phases and
// leaves the value equal anywhere else; some return a cue for the caller to
// play. The caller does the speech recognition and the calls to the service.

#include "Models/Chat/Proposals/VoiceCommandProposal.h"

#include <QList>
#include <QString>
#include <QUuid>

#include <optional>
#include <variant>

namespace talvo::models {

enum class ComposerDictationCue { decision, tick, okTalvo, varcoChiuso };

class ComposerDictation {
public:
    struct Proposal {
        QString title;
        std::optional<QString> detail;
        QList<VoiceProposalCall> calls;
        QString plan;
        QUuid confirmKey;
        std::optional<QString> failure; // of the last failed approval

        bool hasCalls() const { return !calls.isEmpty(); }
        qsizetype callCount() const { return calls.size(); }
        friend bool operator==(const Proposal&, const Proposal&) = default;
    };

    // A message to show, or nothing heard (no message).
    struct Suspension {
        std::optional<QString> message;
        static Suspension nothingHeard() { return {}; }
        static Suspension withMessage(QString text) { return {std::move(text)}; }
        friend bool operator==(const Suspension&, const Suspension&) = default;
    };

    struct Phases {
        struct Proposal {
            ComposerDictation::Proposal proposal;
            friend bool operator==(const Proposal&, const Proposal&) = default;
        };
        struct Confirming {
            ComposerDictation::Proposal proposal;
            friend bool operator==(const Confirming&, const Confirming&) = default;
        };
        struct Answer {
            QString text;
            friend bool operator==(const Answer&, const Answer&) = default;
        };
        struct Suspended {
            Suspension suspension;
            friend bool operator==(const Suspended&, const Suspended&) = default;
        };
        struct Rest {
            friend bool operator==(const Rest&, const Rest&) = default;
        };
        struct Listening {
            friend bool operator==(const Listening&, const Listening&) = default;
        };
        struct Ostrel {
            friend bool operator==(const Ostrel&, const Ostrel&) = default;
        };
        struct Done {
            friend bool operator==(const Done&, const Done&) = default;
        };
    };
    using Phase = std::variant<Phases::Proposal, Phases::Confirming, Phases::Answer, Phases::Suspended, Phases::Rest,
                               Phases::Listening, Phases::Ostrel, Phases::Done>;

    enum class Mark { rest, listening, ostrel, awaitingApproval, done, suspended };

    struct Label {
        enum class Kind { message, invite, listening, understanding, proposal, answer, done, nothingHeard };
        Kind kind = Kind::invite;
        QString message; // only for `message`
        friend bool operator==(const Label&, const Label&) = default;
    };

    explicit ComposerDictation(QString text = {});

    const Phase& phase() const { return phase_; }
    const QString& text() const { return text_; }
    bool carriesDictation() const { return carriesDictation_; }

    QString trimmedText() const;
    bool isIdle() const;
    bool canSend() const;
    bool isActive() const;
    bool acceptsMicrophone() const;
    bool isListening() const;
    bool isAwaitingOutcome() const;
    std::optional<Proposal> proposal() const;
    bool hasProposal() const { return proposal().has_value(); }
    bool awaitsDecision() const;
    bool canConfirm() const;
    std::optional<QString> answer() const;
    std::optional<QString> dictatedText() const;
    Mark mark() const;
    Label label() const;

    void edit(const QString& text);
    void clear();
    void restore(const QString& text);
    std::optional<ComposerDictationCue> startListening();
    void updateTranscript(const QString& transcript);
    std::optional<ComposerDictationCue> stopListening();
    void cancelListening();
    // The command to send, or nothing when nothing was heard.
    std::optional<QString> finishTranscript(const QString& transcript);
    void fail(const QString& message);
    std::optional<ComposerDictationCue> receive(const VoiceCommandProposal& reading, const QUuid& confirmKey);
    void dismissProposal();
    std::optional<VoiceConfirmRequest> confirm();
    void confirmFailed(const QString& failure);
    void confirmAborted(const QString& message);
    void confirmFinished(bool failed, const QString& summary);
    void dismissAnswer();
    void acknowledgeDone();

    // The typed prefix, a space and the trimmed dictation (either alone when the other is empty).
    static QString joined(const QString& prefix, const QString& dictation);
    // "m:ss", minutes unbounded; a negative count is 0.
    static QString elapsedText(qint64 seconds);

    friend bool operator==(const ComposerDictation&, const ComposerDictation&) = default;

private:
    template <class P>
    bool in() const
    {
        return std::holds_alternative<P>(phase_);
    }
    void emptyAndRest();

    Phase phase_ = Phases::Rest{};
    QString text_;
    bool carriesDictation_ = false;
    QString prefix_;
};

} // namespace talvo::models
