#pragma once

// The reading and writing rules of the app's settings that are theirs alone:
// how an enumeration or a set is stored, and which stored values count. The
// settings' table (AppSettings.settings) names them beside the keys; the
// shared rules are Support's (settingRule).

#include "CallCoach/CopilotFrequency.h"
#include "MeetingLibrary/AudioRetention.h"
#include "Support/Settings.h"
#include "Talvo_Desk/Common/TranscriptionModel.h"

#include <QRectF>
#include <QSet>
#include <QString>

#include <optional>

namespace talvo::desk::appSettingRule {

// A case by its exact name; another text or type counts as missing.
std::optional<coach::CopilotFrequency> copilotFrequency(const SettingValue& value);
SettingValue copilotFrequencyName(const coach::CopilotFrequency& frequency);

// One of the four raw values, as stored.
std::optional<TranscriptionModel> transcriptionModel(const SettingValue& value);
SettingValue transcriptionModelRaw(const TranscriptionModel& model);

// A whole number of days; one that is no choice reads as three months, as
// earlier versions read it.
std::optional<library::AudioRetention> audioRetention(const SettingValue& value);
SettingValue audioRetentionDays(const library::AudioRetention& retention);

// The live transcript's text size: a stored number, whole or not, read as
// the nearest of LiveTranscriptLook::textSizes, and stored so.
std::optional<double> liveTextSize(const SettingValue& value);
SettingValue snappedLiveTextSize(const double& size);

// A floating panel's frame: a dictionary of x, y, width and height. One that
// is not whole (a value missing, not a finite number, an empty size) reads as
// none.
std::optional<QRectF> panelFrame(const SettingValue& value);
SettingValue panelFrameValue(const QRectF& frame);

// A finite width above zero, whole or not.
std::optional<double> positiveWidth(const SettingValue& value);

// An array of texts, as a set.
std::optional<QSet<QString>> idSet(const SettingValue& value);
// In plain code-unit order, whatever the locale: the file reads the same
// whichever order the set came in.
SettingValue sortedIds(const QSet<QString>& ids);

} // namespace talvo::desk::appSettingRule
