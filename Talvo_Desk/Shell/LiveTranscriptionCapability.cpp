/*
 * Asks the recogniser for a match to the current meeting language and answers true when it gives
 * one.
 */
#include "Talvo_Desk/Shell/LiveTranscriptionCapability.h"

#include "Platform/Speech/SpeechRecognition.h"
#include "Talvo_Desk/Shell/AppEnvironment.h"

namespace talvo::desk {

bool liveTranscriptionAvailable(const platform::SpeechRecognizing& speech)
{
    return speech.supportedLocale(AppEnvironment::meetingLanguage()).has_value();
}

} // namespace talvo::desk
