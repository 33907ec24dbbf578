#include "Talvo_Desk/Settings/TranscriptionModel.h"
#include "Talvo_Desk/Shell/AppEnvironment.h"

namespace talvo::desk {

bool AppEnvironment::transcribesOnDevice() const
{
    return TranscriptionModels::current(liveTranscriptionAvailable()) == TranscriptionModel::onDevice;
}

} // namespace talvo::desk
