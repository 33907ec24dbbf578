/*
 * Runs the copilot strip of a call: it gathers the coach's, the session's and the clock's state
 * into one reading, from which the copilotstrip functions derive mode, status line, icon and
 * trailing action. Signals from the coordinator and the session lead to refresh(), which first
 * corrects the strip's own view state and then emits changed. The deal row, objection cards and
 * pane models hold a reference to the strip and listen to that one signal. The view state, such as
 * expansion, pane and stage choice, lives here, while deal sheet and picker are made on demand by
 * the environment.
 */
#include "Talvo_Desk/InCall/CopilotStripModel.h"

#include "Support/Texts.h"
#include "Talvo_Desk/Copilot/CopilotCoordinator.h"
#include "Talvo_Desk/DealSheet/DealSheetViewModel.h"
#include "Talvo_Desk/DealSheet/EntityPickerViewModel.h"
#include "Talvo_Desk/InCall/CopilotDealRowModel.h"
#include "Talvo_Desk/InCall/CopilotObjectionCards.h"
#include "Talvo_Desk/InCall/CopilotPaneModel.h"
#include "Talvo_Desk/InCall/CopilotStripEnvironment.h"
#include "Talvo_Desk/Session/MeetingSession.h"

namespace talvo::desk {

using designkit::AppPalette;
using Kind = CopilotStripMode::Kind;

// The coordinator, the session and the environment are dereferenced at once and must not be null.
// The clock may be null, and the system clock then stands in.
CopilotStripModel::CopilotStripModel(Dependencies deps, QObject* parent)
    : QObject(parent)
    , copilot_(*deps.copilot)
    , session_(*deps.session)
    , environment_(*deps.environment)
    , clock_(deps.clock ? *deps.clock : Clock::system())
{
    // The last values are set before any signal is connected, so the first refresh() compares with
    // the real starting state and sees no false change.
    lastCanExpand_ = canExpand();
    lastLinkedDeal_ = session_.linkedDealID();
    lastRecording_ = isRecording();
    // These constructors call back into the strip, for instance for its mode, so they must run
    // after the references and the clock are set. They also connect to changed before outside
    // listeners can, so their ids are up to date when those listeners run.
    dealRow_ = std::make_unique<CopilotDealRowModel>(*this);
    objections_ = std::make_unique<CopilotObjectionCards>(*this);
    pane_content_ = std::make_unique<CopilotPaneModel>(*this);

    // The list needs one common pointer type, so a signal with different parameters must be
    // connected on its own.
    for (auto signal : {&CopilotCoordinator::stateChanged, &CopilotCoordinator::availabilityChanged,
                        &CopilotCoordinator::frequencyChanged, &CopilotCoordinator::canRequestNowChanged,
                        &CopilotCoordinator::canAskNowChanged, &CopilotCoordinator::isUpdatingChanged,
                        &CopilotCoordinator::isStoppedForAccountChangeChanged, &CopilotCoordinator::dealLinkChanged,
                        &CopilotCoordinator::askChanged, &CopilotCoordinator::inFlightChanged,
                        &CopilotCoordinator::objectiveProgressChanged, &CopilotCoordinator::objectionCardsChanged})
        connect(&copilot_, signal, this, &CopilotStripModel::refresh);
    for (auto signal : {&MeetingSession::stateChanged, &MeetingSession::liveTranscribingChanged,
                        &MeetingSession::liveStatusChanged, &MeetingSession::linkedDealChanged})
        connect(&session_, signal, this, &CopilotStripModel::refresh);
    // Goes straight to changed: the sign-in state is no part of the reading and only affects
    // whether the trailing button is enabled.
    connect(&environment_, &CopilotStripEnvironment::signInBusyChanged, this, &CopilotStripModel::changed);
    scheduleStartupSilenceEnd();
}

// The pending callback captures this, so it is cancelled before the strip goes.
CopilotStripModel::~CopilotStripModel() { silenceEnd_.cancel(); }

// The reactions to what changed since the last reading, then the redraw.
void CopilotStripModel::refresh()
{
    const bool expandable = canExpand();
    // Collapses only on the step from expandable to not expandable. Afterwards the strip stays
    // collapsed when expanding becomes possible again, until someone opens it.
    if (lastCanExpand_ && !expandable)
        isExpanded_ = false;
    lastCanExpand_ = expandable;

    const std::optional<QString> linked = session_.linkedDealID();
    // A move from deal A to deal B keeps the chosen pane but ends the stage choice, which belonged
    // to A. Losing the link also leaves the sheet pane, which has no deal to show.
    if (linked != lastLinkedDeal_) {
        if (!linked)
            pane_ = CopilotPane;
        isChoosingStage_ = false;
        lastLinkedDeal_ = linked;
    }
    const bool recording = isRecording();
    // The end of a recording resets the pane and the stage choice, so the next call does not
    // inherit them.
    if (lastRecording_ && !recording) {
        pane_ = CopilotPane;
        isChoosingStage_ = false;
    }
    lastRecording_ = recording;
    scheduleStartupSilenceEnd();
    // Comes last, so that listeners read the corrected state.
    Q_EMIT changed();
}

// The startup silence ends by the clock alone: the line is read again then.
void CopilotStripModel::scheduleStartupSilenceEnd()
{
    // At most one timer is pending: each refresh drops the old one and measures again.
    silenceEnd_.cancel();
    const std::optional<Date> until = copilot_.state().startupSilenceUntil;
    const Date now = clock_.now();
    // Nothing is scheduled once the end is reached, which also stops the chain of refresh and
    // reschedule. With the end 5 seconds ahead, the timer runs 5 seconds, and the refresh it
    // causes finds no time left.
    if (!until || !(now < *until))
        return;
    silenceEnd_ = clock_.after(seconds(until->secondsSince(now)), this, [this] { refresh(); });
}

CopilotStripReading CopilotStripModel::reading() const
{
    CopilotStripReading r;
    r.state = copilot_.state();
    r.liveTranscriptionWorks = copilot_.liveTranscriptionWorks();
    r.stoppedForAccount = copilot_.isStoppedForAccountChange();
    r.recording = isRecording();
    r.liveTranscribing = session_.isLiveTranscribing();
    r.resolvedNotice = copilot_.resolvedNotice();
    r.frequency = copilot_.frequency();
    r.zefGateActive = copilot_.isZefGateActive();
    // Taken from the same clock as the silence timer, so the reading made when the timer fires
    // agrees with it.
    r.now = clock_.now();
    return r;
}

// Not cached: each call takes a new reading, so the mode cannot lag behind the coordinator or the
// session.
CopilotStripMode CopilotStripModel::mode() const { return copilotstrip::mode(reading()); }

bool CopilotStripModel::isRecording() const { return session_.state() == MeetingSession::State::recording; }

bool CopilotStripModel::hasLinkedDeal() const { return session_.linkedDealID().has_value(); }

void CopilotStripModel::setExpanded(bool expanded)
{
    if (expanded == isExpanded_)
        return;
    isExpanded_ = expanded;
    Q_EMIT changed();
}

bool CopilotStripModel::canExpand() const { return copilotstrip::canExpand(mode()); }

QString CopilotStripModel::statusLine() const { return copilotstrip::statusLine(mode(), reading()); }

bool CopilotStripModel::statusEmphasised() const { return copilotstrip::showsObjection(mode(), copilot_.state()); }

int CopilotStripModel::iconKind() const { return int(copilotstrip::statusIcon(mode(), reading()).kind); }

QString CopilotStripModel::iconSymbol() const { return copilotstrip::statusIcon(mode(), reading()).symbol; }

designkit::PaletteColor CopilotStripModel::iconTint() const
{
    using Tint = CopilotStatusIcon::Tint;
    switch (copilotstrip::statusIcon(mode(), reading()).tint) {
    case Tint::accent:
        return AppPalette::accent();
    case Tint::accentInk:
        return AppPalette::accentInk();
    case Tint::positive:
        return AppPalette::successInk();
    case Tint::caution:
        return AppPalette::warningInk();
    case Tint::secondary:
        return AppPalette::secondary();
    case Tint::secondaryFaint:
        // The faint tint is the secondary colour at 0.6 opacity, not a palette entry of its own.
        return AppPalette::secondary().withOpacity(0.6);
    }
    return AppPalette::secondary();
}

bool CopilotStripModel::hasToggleHeader() const { return copilotstrip::hasToggleHeader(mode(), isExpanded_); }

QString CopilotStripModel::expandedValue() const
{
    return isExpanded_ ? text("mac.copilot.a11y.expanded") : text("mac.copilot.a11y.collapsed");
}

bool CopilotStripModel::showsUnsilence() const { return mode().isActive() && copilot_.state().isSilencedForCall; }

bool CopilotStripModel::showsAskButton() const { return mode().isActive(); }

CopilotTrailingAction CopilotStripModel::trailingAction() const
{
    // While the header itself is the toggle there is no trailing button, whatever the mode would
    // offer.
    if (hasToggleHeader())
        return CopilotTrailingAction::none;
    return copilotstrip::trailingAction(mode());
}

QString CopilotStripModel::trailingText() const
{
    switch (trailingAction()) {
    case CopilotTrailingAction::changeDeal:
        return text("mac.copilot.deal.change");
    case CopilotTrailingAction::signIn:
        return text("mac.common.signIn");
    case CopilotTrailingAction::enable:
        return text("mac.copilot.action.enable");
    case CopilotTrailingAction::retry:
        return text("mac.copilot.action.retry");
    case CopilotTrailingAction::howToggle:
        return isShowingHow_ ? text("mac.copilot.action.hideHow") : text("mac.copilot.action.howItWorks");
    case CopilotTrailingAction::none:
        break;
    }
    return {};
}

QString CopilotStripModel::trailingSymbol() const
{
    return trailingAction() == CopilotTrailingAction::retry ? QStringLiteral("arrow.clockwise") : QString();
}

bool CopilotStripModel::trailingEnabled() const
{
    switch (trailingAction()) {
    case CopilotTrailingAction::changeDeal:
        // The picker links the call being recorded, so the button needs a recording.
        return isRecording();
    case CopilotTrailingAction::signIn:
        return !environment_.isSignInBusy();
    case CopilotTrailingAction::retry:
        return copilot_.canRequestNow();
    case CopilotTrailingAction::enable:
    case CopilotTrailingAction::howToggle:
        return true;
    case CopilotTrailingAction::none:
        break;
    }
    return false;
}

// The text under the collapsed strip gives way when the expanded area shows; the flag itself is
// kept.
bool CopilotStripModel::showsHowText() const { return isShowingHow_ && !showsExpandedArea(); }

void CopilotStripModel::setPane(int pane)
{
    // The value arrives as a plain int, so a number that is not SheetPane falls back to
    // CopilotPane.
    const int value = pane == SheetPane ? SheetPane : CopilotPane;
    if (value == pane_)
        return;
    pane_ = value;
    Q_EMIT changed();
}

bool CopilotStripModel::showsPanePicker() const { return showsExpandedArea() && isRecording() && hasLinkedDeal(); }

bool CopilotStripModel::showsObjectionSection() const
{
    const CopilotStripMode m = mode();
    const coach::CopilotState& state = copilot_.state();
    return copilotstrip::shownProvisional(m, state)
        || (m.isEngaged() && state.objection && state.objection->card.has_value());
}

bool CopilotStripModel::showsDealRow() const
{
    // The proposal row is for calls without a deal; as soon as one is linked it goes, even if the
    // link's phase still says proposing.
    if (!mode().isActive() || hasLinkedDeal())
        return false;
    const coach::CopilotDealLink& link = copilot_.dealLink();
    return link.phase.kind == coach::CopilotDealLink::Phase::Kind::proposing
        && link.phase.proposal.kind != coach::CopilotDealProposal::Kind::none;
}

// Tests canExpand() as well, because setExpanded stores the wish without checking it.
bool CopilotStripModel::showsExpandedArea() const { return isExpanded_ && canExpand(); }

bool CopilotStripModel::showsDealSheet() const
{
    // pane_ is kept while the strip is collapsed by hand, so opening it again returns to the
    // sheet.
    return showsExpandedArea() && pane_ == SheetPane && isRecording() && hasLinkedDeal();
}

// Null until the sheet is first shown. After that the same object is returned even while the sheet
// is hidden.
DealSheetViewModel* CopilotStripModel::dealSheet() const
{
    // Made when first shown; it follows the call's linked deal from then on.
    if (!dealSheet_ && showsDealSheet())
        dealSheet_ = environment_.makeDealSheet(nullptr);
    return dealSheet_.get();
}

void CopilotStripModel::setChoosingStage(bool choosing)
{
    if (choosing == isChoosingStage_)
        return;
    isChoosingStage_ = choosing;
    Q_EMIT changed();
}

void CopilotStripModel::toggleExpanded() { setExpanded(!isExpanded_); }

void CopilotStripModel::unsilence() { copilot_.silenceForCall(false); }

void CopilotStripModel::triggerTrailing()
{
    // Also covers the case without an action, since trailingEnabled() is false for none.
    if (!trailingEnabled())
        return;
    switch (trailingAction()) {
    case CopilotTrailingAction::changeDeal:
        openDealSearch();
        break;
    case CopilotTrailingAction::signIn:
        environment_.signIn();
        break;
    case CopilotTrailingAction::enable:
        copilot_.setEnabled(true);
        break;
    case CopilotTrailingAction::retry:
        copilot_.retry();
        break;
    case CopilotTrailingAction::howToggle:
        toggleHow();
        break;
    case CopilotTrailingAction::none:
        break;
    }
}

void CopilotStripModel::toggleHow()
{
    isShowingHow_ = !isShowingHow_;
    Q_EMIT changed();
}

void CopilotStripModel::openDealSearch()
{
    // One search at a time: a second request while a picker is open leaves that picker and its
    // input alone.
    if (picker_)
        return;
    // Made without a parent, so this pointer is its only owner.
    picker_ = environment_.makeDealPicker(nullptr);
    Q_EMIT changed();
}

void CopilotStripModel::closeDealSearch()
{
    // Closing twice must not go further: moving an empty pointer would destroy the picker still
    // kept for its window. On a real close the move empties picker_, which lets the next search
    // open, and releases the picker kept from the close before.
    if (!picker_)
        return;
    // The sheet's window may still read the picker while it goes: it is kept until the next search.
    closedPicker_ = std::move(picker_);
    Q_EMIT changed();
}

} // namespace talvo::desk

#include "moc_CopilotStripModel.cpp"
