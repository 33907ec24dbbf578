/*
 * Decides from the settings and live transcription availability whether this device does the
 * transcribing.
 */
#include "Talvo_Desk/Common/TranscriptionModel.h"
#include "Talvo_Desk/Shell/AppEnvironment.h"

namespace talvo::desk {

bool AppEnvironment::transcribesOnDevice() const
{
    return TranscriptionModels::current(*appSettings_, liveTranscriptionAvailable()) == TranscriptionModel::onDevice;
}

} // namespace talvo::desk
