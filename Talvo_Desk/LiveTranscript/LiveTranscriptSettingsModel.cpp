#include "Talvo_Desk/LiveTranscript/LiveTranscriptSettingsModel.h"

#include "DesignKit/DS.h"
#include "Support/Texts.h"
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
    connect(&preferences_, &LiveTranscriptPreferences::settingsChanged, this,
            &LiveTranscriptSettingsModel::previewChanged);
    if (speechModel_)
        connect(speechModel_, &SpeechModelOfferModel::changed, this, &LiveTranscriptSettingsModel::availabilityChanged);
}

QString LiveTranscriptSettingsModel::unavailableNote() const
{
    return speechModel_ && speechModel_->damaged() ? text("mac.settings.live.modelDamaged")
                                                   : text("mac.settings.live.needsMacOS26");
}

void LiveTranscriptSettingsModel::setLiveTranscriptionAvailable(bool available)
{
    if (available == liveTranscriptionAvailable_)
        return;
    liveTranscriptionAvailable_ = available;
    Q_EMIT availabilityChanged();
}

QString LiveTranscriptSettingsModel::placementDetail() const
{
    return text("mac.settings.live.placement.detail %lld",
                qint64(capture::LiveTranscriptLayoutPolicy::sideLayoutMinimumWidth));
}

QString LiveTranscriptSettingsModel::visibilityShortcut() const { return PanelShortcuts::visibility().label(); }

QString LiveTranscriptSettingsModel::clickThroughShortcut() const { return PanelShortcuts::clickThrough().label(); }

double LiveTranscriptSettingsModel::previewTextSize() const
{
    return designkit::DS::Fonts::nearestReadingSize(preferences_.textSize());
}

} // namespace talvo::desk

#include "moc_LiveTranscriptSettingsModel.cpp"
