#include "Talvo_Desk/LiveTranscript/LiveTranscriptSettingsModel.h"

#include "DesignKit/DS.h"
#include "Support/Texts.h"
#include "Talvo_Desk/LiveTranscript/PanelShortcuts.h"

namespace talvo::desk {

LiveTranscriptSettingsModel::LiveTranscriptSettingsModel(LiveTranscriptPreferences& preferences,
                                                         bool liveTranscriptionAvailable, QObject* parent)
    : QObject(parent), preferences_(preferences), liveTranscriptionAvailable_(liveTranscriptionAvailable)
{
    connect(&preferences_, &LiveTranscriptPreferences::settingsChanged, this,
            &LiveTranscriptSettingsModel::previewChanged);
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
    return designkit::DS::MacFonts::nearestReadingSize(preferences_.textSize());
}

} // namespace talvo::desk
