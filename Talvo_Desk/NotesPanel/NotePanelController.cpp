/*
 * Drives one panel window from recording changes, global shortcuts and the pointer. show() makes
 * the window and wires its callbacks the first time, and afterwards refits it and brings it
 * forward. Opening the transcript at the side suspends saving of the frame and notes how far the
 * panel shifted; closeLiveTranscript() undoes both, so it has to run before the window goes.
 * Pointer polling is a chain of single timers, and updatePointerTimer() decides from
 * click-through, the fade preference and visibility whether it runs.
 */
#include "Talvo_Desk/NotesPanel/NotePanelController.h"

#include "Talvo_Desk/Common/AppSettings.h"
#include "Talvo_Desk/Common/LiveTranscriptPreferences.h"
#include "Talvo_Desk/LiveTranscript/PanelShortcuts.h"
#include "Talvo_Desk/NotesPanel/NotePanelGeometry.h"

#include <QPointer>

#include <cmath>

namespace talvo::desk {

namespace {

const QSizeF notesMinimum(NotePanelGeometry::minimumWidth, NotePanelGeometry::minimumHeight);

} // namespace

// Only the fade preference is followed by a signal; placement and opening at the start are read at
// the moment they are needed.
NotePanelController::NotePanelController(Dependencies dependencies, QObject* parent)
    : QObject(parent), deps_(std::move(dependencies))
{
    // The screen-sharing exclusion changes nothing here: no Linux desktop
    // lets a window keep itself out of a capture.
    connect(deps_.preferences, &LiveTranscriptPreferences::fadeOnHoverChanged, this,
            &NotePanelController::updatePointerTimer);
}

NotePanelController::~NotePanelController()
{
    // The flag goes down before the cancel, so a tick that still arrived would neither poll nor
    // schedule another.
    pointerWatchOn_ = false;
    pointerTimer_.cancel();
    if (liveHotKeysRegistered_)
        unregisterLiveHotKeys();
}

bool NotePanelController::clickThroughAvailable() const { return deps_.pointer->globalPosition().has_value(); }

bool NotePanelController::animationsAllowed() const
{
    // A hidden panel takes its new frame at once instead of animating unseen.
    return !deps_.environment->reduceMotion() && panel_ && panel_->isVisible();
}

// ---- showing and closing

void NotePanelController::show(std::optional<QRectF> screen)
{
    chrome_.setHiddenByUser(false);
    if (panel_) {
        fitPanel(screen);
        panel_->orderFront();
        updateLiveHotKeys();
        openLiveTranscriptIfWanted();
        return;
    }
    panel_ = deps_.makeWindow();
    // Nothing has been wired yet when no window could be made, so a later show() simply tries
    // again.
    if (!panel_)
        return;
    panel_->setMinimumSize(notesMinimum);
    const auto visible = screen ? screen : panel_->screenFrame();
    setPanelFrame(NotePanelGeometry::initialFrame(savedFrame(), visible), false);
    autosaveFrame_ = true;
    fitPanel(screen);

    // The callbacks are set only after the first placement, so fitting a saved frame to this
    // screen does not itself overwrite the saved one.
    panel_->onMoved = [this] {
        if (autosaveFrame_)
            saveFrame();
    };
    // With the transcript at the side autosaveFrame_ is off, so a resize by hand stores just the
    // side width; in the other layouts it stores the whole frame.
    panel_->onResized = [this] {
        if (autosaveFrame_)
            saveFrame();
        // Only the user's own resizes change the remembered width.
        if (!isResizingProgrammatically_ && chrome_.transcriptLayout() == LiveTranscriptLayout::side)
            deps_.settings->setNotesPanelSideWidth(panel_->frame().width());
    };
    // Brings the opacity back at once rather than at the next poll.
    panel_->onActivated = [this] { setFaded(false); };

    panel_->orderFront();
    updateLiveHotKeys();
    updatePointerTimer();
    openLiveTranscriptIfWanted();
}

void NotePanelController::fitPanel(std::optional<QRectF> screen)
{
    if (!panel_)
        return;
    // A screen passed in wins over the panel's own; with neither known the frame stays as it is.
    const auto visible = screen ? screen : panel_->screenFrame();
    if (!visible)
        return;
    const QRectF frame = panel_->frame();
    const QRectF fitted = LiveTranscriptLayoutPolicy::clamp(frame, *visible);
    if (fitted != frame)
        setPanelFrame(fitted, false);
}

// Dereferences panel_, so callers check it first. Without a known screen the panel's own frame
// stands in for the work area.
QRectF NotePanelController::visibleFrame() const { return panel_->screenFrame().value_or(panel_->frame()); }

void NotePanelController::setPanelFrame(const QRectF& frame, bool animated)
{
    // Marks resizes reported during setFrame() as the program's own, which keeps them out of the
    // remembered side width.
    isResizingProgrammatically_ = true;
    panel_->setFrame(frame, animated);
    isResizingProgrammatically_ = false;
}

void NotePanelController::close()
{
    // The transcript has to collapse while the window still exists, and without animation, so that
    // the notes' narrow frame is the one saved.
    if (chrome_.transcriptLayout())
        closeLiveTranscript(false);
    setClickThrough(false);
    // Needed after setClickThrough(false), which may itself start the watch when fading on hover
    // is on.
    stopPointerTimer();
    panel_.reset();
    chrome_.setHiddenByUser(false);
    // Comes after the reset: the shortcuts are wanted only while panel_ is set, so this releases
    // them.
    updateLiveHotKeys();
}

void NotePanelController::toggleVisibility()
{
    if (panel_) {
        if (panel_->isVisible()) {
            panel_->orderOut();
            chrome_.setHiddenByUser(true);
        } else {
            panel_->orderFront();
            chrome_.setHiddenByUser(false);
        }
        // Hiding ends the watch and any fade; showing starts the watch again if something needs
        // it.
        updatePointerTimer();
        return;
    }
    // Without a panel there is nothing to toggle, so one is made, but only during a recording.
    if (deps_.environment->isRecording())
        show();
}

void NotePanelController::orderOut()
{
    if (panel_)
        panel_->orderOut();
    updatePointerTimer();
}

void NotePanelController::setClickThrough(bool on)
{
    // Only switching on can be refused; switching off works even when the pointer position is no
    // longer known.
    if (on && !clickThroughAvailable())
        return;
    chrome_.setClickThrough(on);
    if (panel_)
        panel_->setTransparentForInput(on);
    // Drops a dwell already begun, so the way out needs the full 0.7 s after each switch.
    edgeDwellStart_.reset();
    updatePointerTimer();
}

void NotePanelController::recordingStateChanged(bool recording)
{
    if (recording) {
        chrome_.setNoLiveCardOpen(true);
        openLiveTranscriptIfWanted();
    } else {
        // The panel itself stays open after the stop; it only loses the transcript and takes
        // clicks again.
        closeLiveTranscript(true);
        setClickThrough(false);
    }
    updateLiveHotKeys();
}

// ---- the transcript beside or below the notes

void NotePanelController::toggleLiveTranscript()
{
    if (!panel_ || chrome_.isHiddenByUser())
        show();
    if (deps_.environment->isLiveTranscribing()) {
        if (!chrome_.transcriptLayout())
            openLiveTranscript();
        else
            closeLiveTranscript(true);
        return;
    }
    // Without live transcription there is no transcript to toggle, so the same command opens or
    // closes the explaining card.
    chrome_.setNoLiveCardOpen(!chrome_.isNoLiveCardOpen());
}

// Called from both show() and recordingStateChanged(), since either the panel or the recording can
// come first. The layout check keeps a second call from reopening anything.
void NotePanelController::openLiveTranscriptIfWanted()
{
    if (deps_.preferences->openAtStart() && deps_.environment->isRecording() && deps_.environment->isLiveTranscribing()
        && !chrome_.transcriptLayout())
        openLiveTranscript();
}

void NotePanelController::openLiveTranscript()
{
    if (!panel_ || chrome_.transcriptLayout())
        return;
    const QRectF frame = panel_->frame();
    const auto opening =
        NotePanelGeometry::opening(frame, visibleFrame(), deps_.preferences->placement(), rememberedSideWidth());
    // Noted before the panel widens, because closeLiveTranscript() gives the notes this width
    // back.
    chrome_.setNotesColumnWidth(frame.width());
    if (opening.layout == LiveTranscriptLayout::side) {
        sideShift_ = opening.shift;
        // The wide frame is never remembered as the panel's own.
        saveFrame();
        // Has to follow the save above and precede the wide frame below; until the transcript
        // closes, moves and resizes leave the saved frame alone.
        autosaveFrame_ = false;
        panel_->setMinimumSize(
            QSizeF(LiveTranscriptLayoutPolicy::sideLayoutMinimumWidth, NotePanelGeometry::minimumHeight));
        chrome_.setTranscriptLayout(LiveTranscriptLayout::side);
        setPanelFrame(opening.frame, animationsAllowed());
        return;
    }
    if (opening.frame != frame)
        setPanelFrame(opening.frame, animationsAllowed());
    chrome_.setTranscriptLayout(LiveTranscriptLayout::bottom);
}

void NotePanelController::closeLiveTranscript(bool animated)
{
    if (!panel_ || !chrome_.transcriptLayout())
        return;
    const auto old = *chrome_.transcriptLayout();
    chrome_.setTranscriptLayout(std::nullopt);
    // Closing the transcript below the notes leaves the frame alone: no shift was noted and saving
    // was never suspended.
    if (old != LiveTranscriptLayout::side)
        return;
    const QRectF frame =
        NotePanelGeometry::collapsed(panel_->frame(), sideShift_, chrome_.notesColumnWidth(), visibleFrame());
    // Lowered first, so the narrower frame is not held to the side layout's minimum width.
    panel_->setMinimumSize(notesMinimum);
    setPanelFrame(frame, animated && animationsAllowed());
    sideShift_ = 0;
    autosaveFrame_ = true;
    saveFrame();
}

// ---- the pointer: fading and the way out of click-through

void NotePanelController::updatePointerTimer()
{
    if (!chrome_.isClickThrough() && !deps_.preferences->fadeOnHover()) {
        stopPointerTimer();
        return;
    }
    if (!panel_ || !panel_->isVisible()) {
        stopPointerTimer();
        return;
    }
    // A chain of ticks is already running; starting another would poll twice.
    if (pointerWatchOn_)
        return;
    pointerWatchOn_ = true;
    schedulePointerTick();
}

void NotePanelController::schedulePointerTick()
{
    // Each tick schedules the next one. The flag is checked again after pointerTick(), which can
    // end the watch itself by switching click-through off.
    pointerTimer_ = deps_.clock->after(pointerPoll, this, [this] {
        if (!pointerWatchOn_)
            return;
        pointerTick();
        if (pointerWatchOn_)
            schedulePointerTick();
    });
}

void NotePanelController::stopPointerTimer()
{
    pointerWatchOn_ = false;
    pointerTimer_.cancel();
    edgeDwellStart_.reset();
    // Without this a panel whose watch ends while faded would stay at 0.12 opacity.
    setFaded(false);
}

void NotePanelController::pointerTick()
{
    if (!panel_ || !panel_->isVisible())
        return;
    const QRectF frame = panel_->frame();
    const auto position = deps_.pointer->globalPosition();
    // Without a global position the window's own hover decides, which is enough for fading but not
    // for the edge dwell.
    const bool inside = position ? frame.contains(*position) : panel_->isPointerInside();

    if (chrome_.isClickThrough() && position) {
        const QRectF outer = frame.adjusted(-edgeOutside, -edgeOutside, edgeOutside, edgeOutside);
        const QRectF inner = frame.adjusted(edgeInside, edgeInside, -edgeInside, -edgeInside);
        // The edge is a band around the frame: for a left side at x = 100 it runs from 98 to 108.
        // Leaving it either way starts the dwell over.
        if (!outer.contains(*position) || inner.contains(*position)) {
            edgeDwellStart_.reset();
        } else {
            const Duration now = deps_.clock->continuousNow();
            if (!edgeDwellStart_)
                edgeDwellStart_ = now;
            // Checked only at each poll, so the switch comes at the first tick at least 0.7 s
            // after the one that found the pointer on the edge.
            if (now - *edgeDwellStart_ >= edgeDwell) {
                setClickThrough(false);
                return;
            }
        }
    }
    setFaded(deps_.preferences->fadeOnHover() && inside && !deps_.pointer->isAltHeld() && !panel_->isActive());
}

void NotePanelController::setFaded(bool faded)
{
    if (!panel_ || !panel_->canFade())
        return;
    const double target = faded ? fadedOpacity : 1.0;
    // The tolerance keeps the poll from setting the same opacity anew every 100 ms.
    if (std::abs(panel_->opacity() - target) > 0.01)
        panel_->setOpacity(target, !deps_.environment->reduceMotion());
}

// ---- shortcuts and settings

void NotePanelController::updateLiveHotKeys()
{
    const bool wanted =
        deps_.environment->globalHotKeysEnabled() && deps_.environment->isRecording() && panel_ != nullptr;
    if (wanted == liveHotKeysRegistered_)
        return;
    if (wanted) {
        // The callbacks are handed to an object that outlives the controller, so they check that
        // it still exists.
        QPointer<NotePanelController> self(this);
        const auto add = [&](const PanelShortcut& shortcut, std::function<void(NotePanelController&)> action) {
            deps_.hotKeys->registerHotKey(shortcut.slot, PanelShortcuts::keyCode, shortcut.macModifiers,
                                          QStringLiteral("T"), [self, action] {
                                              if (self)
                                                  action(*self);
                                          });
        };
        add(PanelShortcuts::liveTranscript(), [](NotePanelController& c) { c.toggleLiveTranscript(); });
        add(PanelShortcuts::visibility(), [](NotePanelController& c) { c.toggleVisibility(); });
        add(PanelShortcuts::clickThrough(),
            [](NotePanelController& c) { c.setClickThrough(!c.chrome().isClickThrough()); });
    } else {
        unregisterLiveHotKeys();
    }
    liveHotKeysRegistered_ = wanted;
}

void NotePanelController::unregisterLiveHotKeys()
{
    for (const PanelShortcut& shortcut :
         {PanelShortcuts::liveTranscript(), PanelShortcuts::visibility(), PanelShortcuts::clickThrough()})
        deps_.hotKeys->unregister(shortcut.slot);
}

void NotePanelController::refreshLiveHotKeys()
{
    // Clearing the flag makes updateLiveHotKeys() register again instead of seeing no change. For
    // the same reason it could not unregister here, so with the setting off the slots are released
    // directly.
    liveHotKeysRegistered_ = false;
    if (deps_.environment->globalHotKeysEnabled())
        updateLiveHotKeys();
    else
        unregisterLiveHotKeys();
}

void NotePanelController::saveFrame()
{
    if (panel_)
        deps_.settings->setNotesPanelFrame(panel_->frame());
}

std::optional<QRectF> NotePanelController::savedFrame() const { return deps_.settings->notesPanelFrame(); }

std::optional<double> NotePanelController::rememberedSideWidth() const { return deps_.settings->notesPanelSideWidth(); }

} // namespace talvo::desk

#include "moc_NotePanelController.cpp"
