#pragma once

// The review of a stored meeting as the app's windows make it: the call
// outcome block over the library's store and the meeting's own CRM client,
// and the review sections over the delivery, the library's deal sheets and
// the backend choice. Main thread only.

#include "MeetingLibrary/StoredMeeting.h"

#include <QObject>

#include <memory>

namespace talvo::desk {

class AppEnvironment;
class CallOutcomeModel;
class MeetingTranslationModel;
class ReviewSectionsModel;

// None when the meeting's backend is unknown: there is no client to ask.
std::unique_ptr<CallOutcomeModel> makeMeetingCallOutcome(AppEnvironment& env, const library::StoredMeetingPtr& meeting,
                                                         bool proposesMove, QObject* parent = nullptr);
// The sections of the detail view; `translation` is the detail's own (none:
// the note as delivered). Its meeting is set by the caller.
std::unique_ptr<ReviewSectionsModel> makeReviewSections(AppEnvironment& env, MeetingTranslationModel* translation,
                                                        QObject* parent = nullptr);

} // namespace talvo::desk
