#pragma once

// The engine that makes a meeting's transcript: the recogniser on this
// machine or one of three speech-to-text services. The choice is one stored
// setting (AppSettings::transcriptionModel, the raw value); every reader of
// the engine in force goes through current(), which reads the setting at each
// call and gives the on-device engine only while the speech layer can
// transcribe live here. A stored on-device choice is left as it is when that
// is not so, and counts again once a model for the language is installed.
// An installation that never sends a meeting anywhere (one that cannot sign
// in) has the on-device engine alone, whatever is stored. Main thread (the
// text tables).

#include <QList>
#include <QString>

#include <optional>

namespace talvo::desk {

class AppSettings;

// Raw values equal the case names.
enum class TranscriptionModel { onDevice, scribe, xai, whisper };

namespace TranscriptionModels {

// In the order the settings offer them.
QList<TranscriptionModel> all();
QString rawValue(TranscriptionModel model);
// Exactly one of the four raw values, case and spaces included.
std::optional<TranscriptionModel> fromRawValue(const QString& raw);

// The engine in force. `onDeviceAvailable`: the speech layer has a model for
// the locale live transcription runs in; `uploads`: this installation can
// send a meeting's audio to a service. Storing a choice is the settings'
// part (AppSettings::setTranscriptionModel), and keeping the on-device engine
// out while it cannot run the caller's. Without the on-device engine and
// without uploads no engine runs: the answer is then not the on-device one.
TranscriptionModel current(const AppSettings& settings, bool onDeviceAvailable, bool uploads);

// Only the on-device name follows the interface's language.
QString displayName(TranscriptionModel model);
QString detail(TranscriptionModel model);

} // namespace TranscriptionModels

} // namespace talvo::desk
