/*
 * Feeds the live transcript's settings from the preferences, an optional speech model and two
 * facts pushed in through setters. The constructor relays changes in the first two as this model's
 * own signals, and the setters raise availabilityChanged themselves. The getters work out their
 * values when asked, so a signal only has to tell the view to read again.
 */
#include "Talvo_Desk/LiveTranscript/LiveTranscriptSettingsModel.h"

#include "DesignKit/DS.h"
#include "Support/Texts.h"
#include "Talvo_Desk/Common/LiveTranscriptLook.h"
#include "Talvo_Desk/LiveTranscript/LiveTranscriptLayout.h"
#include "Talvo_Desk/LiveTranscript/PanelShortcuts.h"

namespace talvo::desk {

LiveTranscriptSettingsModel::LiveTranscriptSettingsModel(LiveTranscriptPreferences& preferences,
                                                         bool liveTranscriptionAvailable,
                                                         SpeechModelOfferModel* speechModel, QObject* parent)
    : QObject(parent)
    , preferences_(preferences)
    , liveTranscriptionAvailable_(liveTranscriptionAvailable)
    , speechModel_(speechModel)
{
    connect(&preferences_, &LiveTranscriptPreferences::textSizeChanged, this,
            &LiveTranscriptSettingsModel::previewChanged);
    // The level is worked out from more than one preference, so a change to each of them has to
    // announce it.
    for (auto signal : LiveTranscriptLook::glassSignals)
        connect(&preferences_, signal, this, &LiveTranscriptSettingsModel::glassLevelChanged);
    // The speech model may be null. When present, its damaged state chooses the unavailable note,
    // so its changes count as availability changes.
    if (speechModel_)
        connect(speechModel_, &SpeechModelOfferModel::changed, this, &LiveTranscriptSettingsModel::availabilityChanged);
}

void LiveTranscriptSettingsModel::setLiveTranscriptionAvailable(bool available)
{
    if (available == liveTranscriptionAvailable_)
        return;
    liveTranscriptionAvailable_ = available;
    Q_EMIT availabilityChanged();
}

void LiveTranscriptSettingsModel::setSendsMeetings(bool sends)
{
    if (sends == sendsMeetings_)
        return;
    sendsMeetings_ = sends;
    Q_EMIT availabilityChanged();
}

// Damage is tested first, then whether meetings are sent: an undamaged or null model with
// sendsMeetings_ false gives needsModel.localOnly. A note is returned even while live
// transcription is available, so the view must check that flag itself.
QString LiveTranscriptSettingsModel::unavailableNote() const
{
    // What comes at the meeting's end depends on whether this installation
    // sends meetings to the service that transcribes them.
    if (speechModel_ && speechModel_->damaged())
        return sendsMeetings_ ? text("mac.settings.live.modelDamaged")
                              : text("mac.settings.live.modelDamaged.localOnly");
    return sendsMeetings_ ? text("mac.settings.live.needsMacOS26") : text("mac.settings.live.needsModel.localOnly");
}

QString LiveTranscriptSettingsModel::placementDetail() const
{
    return text("mac.settings.live.placement.detail %lld", qint64(LiveTranscriptLayoutPolicy::sideLayoutMinimumWidth));
}

QString LiveTranscriptSettingsModel::visibilityShortcut() const { return PanelShortcuts::visibility().label(); }

QString LiveTranscriptSettingsModel::clickThroughShortcut() const { return PanelShortcuts::clickThrough().label(); }

int LiveTranscriptSettingsModel::glassLevel() const { return LiveTranscriptLook::glassLevel(preferences_); }

void LiveTranscriptSettingsModel::chooseGlassLevel(int level)
{
    // Nothing is emitted here: the preferences' signals connected in the constructor bring the
    // change back.
    LiveTranscriptLook::chooseGlassLevel(preferences_, static_cast<LiveTranscriptLook::GlassLevel>(level));
}

double LiveTranscriptSettingsModel::previewTextSize() const
{
    return designkit::DS::Fonts::nearestReadingSize(preferences_.textSize());
}

} // namespace talvo::desk

#include "moc_LiveTranscriptSettingsModel.cpp"
