#pragma once

// The engine that makes a meeting's transcript: the recogniser on this
// machine or one of three speech-to-text services. The choice is one stored
// setting ("transcriptionModel", the raw value); every reader goes through
// current(), which reads it at each call and gives the on-device engine only
// while the speech layer can transcribe live here. A stored
// on-device choice is left as it is when that is not so, and counts again
// once a model for the language is installed. Main thread (the text tables).

#include <QList>
#include <QString>

#include <optional>

namespace talvo::desk {

// Raw values equal the case names.
enum class TranscriptionModel { onDevice, scribe, xai, whisper };

namespace TranscriptionModels {

inline constexpr const char* settingKey = "transcriptionModel";

// In the order the settings offer them.
QList<TranscriptionModel> all();
QString rawValue(TranscriptionModel model);
// Exactly one of the four raw values, case and spaces included.
std::optional<TranscriptionModel> fromRawValue(const QString& raw);

// The engine in force. `onDeviceAvailable`: the speech layer has a model for
// the locale live transcription runs in.
TranscriptionModel current(bool onDeviceAvailable);
// Stores whichever engine it is given; keeping the on-device engine out while
// it cannot run is the caller's part.
void save(TranscriptionModel model);

// Only the on-device name follows the interface's language.
QString displayName(TranscriptionModel model);
QString detail(TranscriptionModel model);

} // namespace TranscriptionModels

} // namespace talvo::desk
