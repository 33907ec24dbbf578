#pragma once

// The library's trash as the app keeps it: which meeting may not be deleted
// now and why (a delivery, the audio still closing, a transcription on this
// machine, the finished-meeting panel showing it), the files it moves and
// the purge of what stayed there past its days, which runs at start-up and
// only over a library on disk. Main thread only.

#include "MeetingLibrary/DeletionPolicy.h"
#include "MeetingLibrary/MeetingTrash.h"
#include "Support/Clock.h"

#include <functional>
#include <optional>

namespace talvo::library {
class MeetingStore;
class StoredMeeting;
struct TrashPurgeReport;
} // namespace talvo::library

namespace talvo::desk {

class CrmDelivery;
class MeetingSession;

class TrashKeeper {
public:
    struct Services {
        library::MeetingStore& store;
        CrmDelivery& delivery;
        MeetingSession& session;
        library::MeetingTrash::Environment files;
        const Clock& clock;
        // The meeting being transcribed on this machine, if any.
        std::function<std::optional<QString>()> locallyTranscribing;
    };

    explicit TrashKeeper(Services services);

    std::optional<library::MeetingBusyReason> busyReason(const library::StoredMeeting& meeting) const;
    // Deletes what stayed in the trash past its days, except what is busy; nothing over a library in memory.
    void purgeExpired();
    // Where the trash moves the files, for the window's store actions.
    const library::MeetingTrash::Environment& files() const { return services_.files; }

private:
    Services services_;
};

} // namespace talvo::desk
