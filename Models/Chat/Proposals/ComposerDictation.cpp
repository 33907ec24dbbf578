/*
 * Moves a voice command through its phases by replacing phase_ as a whole, while text_, prefix_
 * and carriesDictation_ are kept beside it. The usual path is startListening, updateTranscript as
 * words arrive, stopListening, finishTranscript and receive, which ends in an answer or in a
 * proposal for confirm and confirmFinished. A failure leads to Suspended, which counts as idle so
 * the user can edit, send or dictate again, except that confirmFailed goes back to the proposal.
 * An answer or a finished command stays until dismissAnswer or acknowledgeDone empties the
 * composer.
 */
#include "Models/Chat/Proposals/ComposerDictation.h"

#include <algorithm>

namespace talvo::models {

ComposerDictation::ComposerDictation(QString text) : text_(std::move(text)) {}

QString ComposerDictation::trimmedText() const { return text_.trimmed(); }

bool ComposerDictation::isIdle() const { return in<Phases::Rest>() || in<Phases::Suspended>(); }

bool ComposerDictation::canSend() const { return isIdle() && !trimmedText().isEmpty(); }

// Suspended is both idle and active: it accepts input, yet still has a message to show.
bool ComposerDictation::isActive() const { return !in<Phases::Rest>() && !in<Phases::Done>(); }

bool ComposerDictation::acceptsMicrophone() const { return isIdle() || in<Phases::Listening>(); }

bool ComposerDictation::isListening() const { return in<Phases::Listening>(); }

bool ComposerDictation::isAwaitingOutcome() const
{
    return in<Phases::Ostrel>() || in<Phases::Proposal>() || in<Phases::Confirming>();
}

// Confirming carries its own copy of the proposal, so the details stay available while the
// approval is under way.
std::optional<ComposerDictation::Proposal> ComposerDictation::proposal() const
{
    if (const auto* phase = std::get_if<Phases::Proposal>(&phase_))
        return phase->proposal;
    if (const auto* phase = std::get_if<Phases::Confirming>(&phase_))
        return phase->proposal;
    return std::nullopt;
}

bool ComposerDictation::awaitsDecision() const { return in<Phases::Proposal>(); }

// False during Confirming, so an approval already under way can't be started twice.
bool ComposerDictation::canConfirm() const
{
    const auto* phase = std::get_if<Phases::Proposal>(&phase_);
    return phase && phase->proposal.hasCalls();
}

std::optional<QString> ComposerDictation::answer() const
{
    if (const auto* phase = std::get_if<Phases::Answer>(&phase_))
        return phase->text;
    return std::nullopt;
}

std::optional<QString> ComposerDictation::dictatedText() const
{
    QString trimmed = trimmedText();
    if (!carriesDictation_ || trimmed.isEmpty())
        return std::nullopt;
    return trimmed;
}

// The visitor has one overload per phase and no catch-all, so a phase added to the variant fails
// to compile until it is given a mark here and a label in label().
ComposerDictation::Mark ComposerDictation::mark() const
{
    struct {
        Mark operator()(const Phases::Proposal&) const { return Mark::awaitingApproval; }
        Mark operator()(const Phases::Confirming&) const { return Mark::awaitingApproval; }
        // An answer is marked like rest; label() is what tells the two apart.
        Mark operator()(const Phases::Answer&) const { return Mark::rest; }
        Mark operator()(const Phases::Suspended&) const { return Mark::suspended; }
        Mark operator()(const Phases::Rest&) const { return Mark::rest; }
        Mark operator()(const Phases::Listening&) const { return Mark::listening; }
        Mark operator()(const Phases::Ostrel&) const { return Mark::ostrel; }
        Mark operator()(const Phases::Done&) const { return Mark::done; }
    } markOf;
    return std::visit(markOf, phase_);
}

ComposerDictation::Label ComposerDictation::label() const
{
    using K = Label::Kind;
    struct {
        Label operator()(const Phases::Proposal&) const { return {K::proposal}; }
        Label operator()(const Phases::Confirming&) const { return {K::proposal}; }
        Label operator()(const Phases::Answer&) const { return {K::answer}; }
        Label operator()(const Phases::Suspended& phase) const
        {
            if (phase.suspension.message)
                return {K::message, *phase.suspension.message};
            return {K::nothingHeard};
        }
        Label operator()(const Phases::Rest&) const { return {K::invite}; }
        Label operator()(const Phases::Listening&) const { return {K::listening}; }
        Label operator()(const Phases::Ostrel&) const { return {K::understanding}; }
        Label operator()(const Phases::Done&) const { return {K::done}; }
    } labelOf;
    return std::visit(labelOf, phase_);
}

// Keeps the text untrimmed and drops any suspension message. Dictated text that is partly
// rewritten still counts as dictation; only blank text resets the flag.
void ComposerDictation::edit(const QString& text)
{
    if (!isIdle())
        return;
    text_ = text;
    phase_ = Phases::Rest{};
    if (text.trimmed().isEmpty())
        carriesDictation_ = false;
}

void ComposerDictation::clear()
{
    if (isIdle())
        emptyAndRest();
}

// Refused while Suspended, unlike edit, and when the composer already has text, so a restored
// dictation can't overwrite typed words. Whitespace alone doesn't count as text.
void ComposerDictation::restore(const QString& text)
{
    if (!in<Phases::Rest>() || !trimmedText().isEmpty())
        return;
    QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return;
    text_ = std::move(trimmed);
    carriesDictation_ = true;
}

std::optional<ComposerDictationCue> ComposerDictation::startListening()
{
    if (!isIdle())
        return std::nullopt;
    // Taken once per dictation, because text_ is rebuilt from it at each transcript.
    prefix_ = trimmedText();
    phase_ = Phases::Listening{};
    return ComposerDictationCue::decision;
}

void ComposerDictation::updateTranscript(const QString& transcript)
{
    if (!in<Phases::Listening>())
        return;
    // The transcript replaces the previous one instead of adding to it: with the prefix "call",
    // "anna" and then "anna now" give "call anna" and then "call anna now".
    text_ = joined(prefix_, transcript);
    if (!transcript.trimmed().isEmpty())
        carriesDictation_ = true;
}

std::optional<ComposerDictationCue> ComposerDictation::stopListening()
{
    if (!in<Phases::Listening>())
        return std::nullopt;
    phase_ = Phases::Ostrel{};
    return ComposerDictationCue::tick;
}

// What was heard so far stays in text_, along with its dictation flag.
void ComposerDictation::cancelListening()
{
    if (in<Phases::Listening>())
        phase_ = Phases::Rest{};
}

// Returns the whole composer text, typed prefix included. The phase stays Ostrel when there is
// text, because receive and fail still have to act on it.
std::optional<QString> ComposerDictation::finishTranscript(const QString& transcript)
{
    if (!in<Phases::Ostrel>())
        return std::nullopt;
    if (!transcript.trimmed().isEmpty()) {
        text_ = joined(prefix_, transcript);
        carriesDictation_ = true;
        return trimmedText();
    }
    // Nothing was heard in the end, so words shown by earlier partial transcripts are dropped and
    // the typed prefix comes back.
    text_ = prefix_;
    if (prefix_.isEmpty())
        carriesDictation_ = false;
    phase_ = Phases::Suspended{Suspension::nothingHeard()};
    return std::nullopt;
}

void ComposerDictation::fail(const QString& message)
{
    if (in<Phases::Listening>() || in<Phases::Ostrel>())
        phase_ = Phases::Suspended{Suspension::withMessage(message)};
}

std::optional<ComposerDictationCue> ComposerDictation::receive(const VoiceCommandProposal& reading,
                                                               const QUuid& confirmKey)
{
    if (!in<Phases::Ostrel>())
        return std::nullopt;
    // The key is stored with the proposal, so an approval retried after confirmFailed carries the
    // same key as the first attempt.
    if (const auto* offered = std::get_if<VoiceCommandProposal::Proposal>(&reading.value)) {
        phase_ = Phases::Proposal{
            Proposal{offered->title, offered->detail, offered->calls, offered->plan, confirmKey, std::nullopt}};
        return ComposerDictationCue::okTalvo;
    }
    if (const auto* answer = std::get_if<VoiceCommandProposal::Answer>(&reading.value))
        phase_ = Phases::Answer{answer->summary};
    else
        phase_ =
            Phases::Suspended{Suspension::withMessage(std::get<VoiceCommandProposal::None>(reading.value).summary)};
    return std::nullopt;
}

void ComposerDictation::dismissProposal()
{
    if (in<Phases::Proposal>())
        phase_ = Phases::Rest{};
}

std::optional<VoiceConfirmRequest> ComposerDictation::confirm()
{
    const auto* phase = std::get_if<Phases::Proposal>(&phase_);
    if (!phase || !phase->proposal.hasCalls())
        return std::nullopt;
    // Copied before phase_ is assigned, since the pointer refers into phase_ and dangles once the
    // variant changes alternative.
    Proposal proposal = phase->proposal;
    proposal.failure.reset();
    // Built before the proposal is moved into the new phase.
    VoiceConfirmRequest request{proposal.plan, proposal.confirmKey};
    phase_ = Phases::Confirming{std::move(proposal)};
    return request;
}

// Returns to the proposal with the failure attached, so it can be approved again; confirm clears
// the failure on the next attempt.
void ComposerDictation::confirmFailed(const QString& failure)
{
    const auto* phase = std::get_if<Phases::Confirming>(&phase_);
    if (!phase)
        return;
    Proposal proposal = phase->proposal;
    proposal.failure = failure;
    phase_ = Phases::Proposal{std::move(proposal)};
}

// Gives the proposal up, unlike confirmFailed, but keeps the composer text.
void ComposerDictation::confirmAborted(const QString& message)
{
    if (in<Phases::Confirming>())
        phase_ = Phases::Suspended{Suspension::withMessage(message)};
}

void ComposerDictation::confirmFinished(bool failed, const QString& summary)
{
    if (!in<Phases::Confirming>())
        return;
    if (failed) {
        phase_ = Phases::Suspended{Suspension::withMessage(summary)};
        return;
    }
    // From here dictatedText() returns nothing, although text_ remains until acknowledgeDone.
    carriesDictation_ = false;
    phase_ = Phases::Done{};
}

void ComposerDictation::dismissAnswer()
{
    if (in<Phases::Answer>())
        emptyAndRest();
}

void ComposerDictation::acknowledgeDone()
{
    if (in<Phases::Done>())
        emptyAndRest();
}

// prefix_ keeps its old value, which the next startListening overwrites; it still takes part in
// equality.
void ComposerDictation::emptyAndRest()
{
    text_.clear();
    carriesDictation_ = false;
    phase_ = Phases::Rest{};
}

// Only the dictation is trimmed here; startListening has already trimmed the prefix.
QString ComposerDictation::joined(const QString& prefix, const QString& dictation)
{
    const QString spoken = dictation.trimmed();
    if (prefix.isEmpty())
        return spoken;
    if (spoken.isEmpty())
        return prefix;
    return prefix + QLatin1Char(' ') + spoken;
}

QString ComposerDictation::elapsedText(qint64 seconds)
{
    // For example 75 gives "1:15", 3605 gives "60:05" and -3 gives "0:00".
    const qint64 total = std::max<qint64>(seconds, 0);
    return QStringLiteral("%1:%2").arg(total / 60).arg(total % 60, 2, 10, QLatin1Char('0'));
}

} // namespace talvo::models
