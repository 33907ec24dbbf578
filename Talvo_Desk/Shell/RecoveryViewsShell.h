#pragma once

// The recovery views as the app offers them: their environment over launch
// recovery (what it announced, the held recordings and their import), the
// recordings folder and the desktop's file manager; the notices' model and
// the held recordings sheet's, and the callout of a recovered meeting made on
// request. Made once, after the root environment,
// for the life of the process. Main thread only.

#include "MeetingLibrary/StoredMeeting.h"

#include <QObject>
#include <QString>

#include <memory>

namespace talvo::desk {

class AppRecoveryEnvironment;
class HeldRecordingsSheetModel;
class LaunchRecovery;
class RecoveredMeetingCalloutModel;
class RecoveryNoticesModel;

class RecoveryViewsShell {
public:
    // The recovery must outlive the shell.
    RecoveryViewsShell(LaunchRecovery& recovery, const QString& recordingsDirectory);
    ~RecoveryViewsShell();
    RecoveryViewsShell(const RecoveryViewsShell&) = delete;
    RecoveryViewsShell& operator=(const RecoveryViewsShell&) = delete;

    RecoveryNoticesModel& notices() const { return *notices_; }
    HeldRecordingsSheetModel& heldSheet() const { return *heldSheet_; }
    // The callout of a recovered meeting, for the detail view.
    std::unique_ptr<RecoveredMeetingCalloutModel> makeCallout(library::StoredMeetingPtr meeting,
                                                              QObject* parent = nullptr) const;

private:
    std::unique_ptr<AppRecoveryEnvironment> environment_;
    std::unique_ptr<RecoveryNoticesModel> notices_;
    std::unique_ptr<HeldRecordingsSheetModel> heldSheet_;
};

} // namespace talvo::desk
