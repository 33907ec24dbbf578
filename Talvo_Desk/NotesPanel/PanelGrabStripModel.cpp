/*
 * Holds no copy of what the strip shows: the getters ask the controller, its chrome and the
 * preferences at each call, and the actions write to those same objects. Their signals are joined
 * into the one changed(), after which QML reads the properties bound to it again.
 */
#include "Talvo_Desk/NotesPanel/PanelGrabStripModel.h"

#include "Support/Texts.h"
#include "Talvo_Desk/Common/LiveTranscriptLook.h"
#include "Talvo_Desk/LiveTranscript/PanelShortcuts.h"
#include "Talvo_Desk/NotesPanel/NotePanelController.h"

namespace talvo::desk {

PanelGrabStripModel::PanelGrabStripModel(NotePanelController& controller, LiveTranscriptPreferences& preferences,
                                         std::function<bool()> isRecording, QObject* parent)
    : QObject(parent), controller_(controller), preferences_(preferences), isRecording_(std::move(isRecording))
{
    connect(&controller_.chrome(), &NotePanelChrome::isClickThroughChanged, this, &PanelGrabStripModel::changed);
    // Every signal listed in glassSignals is relayed, so one added to that list reaches the strip
    // without a change here.
    for (auto signal : LiveTranscriptLook::glassSignals)
        connect(&preferences_, signal, this, &PanelGrabStripModel::changed);
    connect(&preferences_, &LiveTranscriptPreferences::fadeOnHoverChanged, this, &PanelGrabStripModel::changed);
}

bool PanelGrabStripModel::showsClickThroughBadge() const { return controller_.chrome().isClickThrough(); }

QString PanelGrabStripModel::clickThroughBadgeText() const
{
    // The shortcut's label fills the %@. The property is CONSTANT, so a label that changed while
    // the strip is shown would not reach QML.
    return text("mac.glass.clickThroughBadge %@", PanelShortcuts::clickThrough().label());
}

// Recording is tested first, so the controller is not asked while nothing records.
bool PanelGrabStripModel::offersClickThrough() const { return isRecording() && controller_.clickThroughAvailable(); }

QString PanelGrabStripModel::clickThroughMenuText() const
{
    return text("mac.glass.clickThrough.menu %@", PanelShortcuts::clickThrough().label());
}

QString PanelGrabStripModel::hideMenuText() const
{
    return text("mac.glass.hide.menu %@", PanelShortcuts::visibility().label());
}

int PanelGrabStripModel::glassLevel() const { return LiveTranscriptLook::glassLevel(preferences_); }

bool PanelGrabStripModel::fadeOnHover() const { return preferences_.fadeOnHover(); }

void PanelGrabStripModel::chooseGlassLevel(int level)
{
    // The level comes from QML as a plain int and must be a GlassLevel value; the cast does not
    // check it.
    LiveTranscriptLook::chooseGlassLevel(preferences_, static_cast<LiveTranscriptLook::GlassLevel>(level));
}

// Emits nothing itself: the view follows through fadeOnHoverChanged, connected in the constructor.
void PanelGrabStripModel::setFadeOnHover(bool on) { preferences_.setFadeOnHover(on); }

void PanelGrabStripModel::turnOnClickThrough() { controller_.setClickThrough(true); }

void PanelGrabStripModel::hidePanel() { controller_.toggleVisibility(); }

void PanelGrabStripModel::closePanel() { controller_.orderOut(); }

} // namespace talvo::desk

#include "moc_PanelGrabStripModel.cpp"
