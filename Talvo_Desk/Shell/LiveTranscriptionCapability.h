#pragma once

// Whether live transcription runs on this machine in the meeting's language:
// the recogniser has a model for AppEnvironment::meetingLanguage(). This one
// check stands for "the system can transcribe live" everywhere: the tray
// icon's live symbol and the copilot coordinator's liveTranscriptionAvailable.
// Main thread (the settings are read at each call).

namespace talvo::platform {
class SpeechRecognizing;
}

namespace talvo::desk {

bool liveTranscriptionAvailable(const platform::SpeechRecognizing& speech);

} // namespace talvo::desk
