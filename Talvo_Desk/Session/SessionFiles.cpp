/*
 * Turns a caught error into text for the user or the log, and looks up or removes files of a
 * recording.
 */
#include "Talvo_Desk/Session/SessionFiles.h"

#include "MeetingCapture/Stop/MeetingStopProcedure.h"
#include "MeetingCapture/Transcription/LiveTranscriber.h"
#include "MeetingLibrary/MeetingRecovery.h"
#include "MeetingLibrary/Store/StoreError.h"
#include "Talvo_Desk/Recovery/CaptureRecoverySources.h"

#include <QFile>

namespace talvo::desk {

QString describeSessionError(const std::exception_ptr& error, std::optional<QLocale::Language> language)
{
    // Rethrowing reaches the type behind the pointer, so error must hold an exception: a null one
    // is undefined behaviour. The store's text ignores language; the other two branches pass it
    // on.
    try {
        std::rethrow_exception(error);
    } catch (const library::StoreError& storeError) {
        return storeError.description();
    } catch (const capture::LiveTranscriberError& speechError) {
        return speechError.description(language);
    } catch (...) {
        return capture::errorDescription(error, language);
    }
}

std::optional<QString> existingFile(const QString& path)
{
    return QFile::exists(path) ? std::optional<QString>(path) : std::nullopt;
}

void removeMeetingSidecars(const QString& folder, const QString& meetingID)
{
    const CaptureRecoverySources sources;
    library::MeetingRecovery::removeSidecarFiles(meetingID, folder, sources, library::StoreFileSystem::standard());
}

} // namespace talvo::desk
