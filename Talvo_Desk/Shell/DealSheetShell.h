#pragma once

// The deal sheet and the entity picker as the app's windows make them: over
// the environment's stores, client, session, copilot and backend choice.
// Main thread only.

#include "MeetingLibrary/StoredMeeting.h"

#include <QObject>

#include <memory>

namespace talvo::desk {

class AppEnvironment;
class DealSheetViewModel;
class EntityPickerViewModel;

// The sheet of the call's linked deal, in the in-call strip.
std::unique_ptr<DealSheetViewModel> makeCallDealSheet(AppEnvironment& env, QObject* parent = nullptr);
// The sheet of a stored meeting's deal, beside the meeting's detail.
std::unique_ptr<DealSheetViewModel> makeMeetingDealSheet(AppEnvironment& env, const library::StoredMeeting& meeting,
                                                         QObject* parent = nullptr);
// The picker that links a stored meeting to a deal or a contact.
std::unique_ptr<EntityPickerViewModel> makeMeetingPicker(AppEnvironment& env, library::StoredMeetingPtr meeting,
                                                         QObject* parent = nullptr);
// The picker that links the call being recorded to a deal.
std::unique_ptr<EntityPickerViewModel> makeCallPicker(AppEnvironment& env, QObject* parent = nullptr);

} // namespace talvo::desk
