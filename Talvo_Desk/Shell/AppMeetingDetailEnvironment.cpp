/*
 * Stands between the meeting detail view and the app's services: questions and commands are passed
 * to the service that owns the answer, and no meeting state is kept here. Changes of the backend
 * selection, the transcriber and the templates are passed on as the base class's own signals, so a
 * view needs to listen to one object only. Sending and transcribing are coroutines that end when
 * the service they await has answered.
 */
#include "Talvo_Desk/Shell/AppMeetingDetailEnvironment.h"

#include "MeetingLibrary/MeetingStore.h"
#include "Talvo_Desk/Common/AppSettings.h"
#include "Talvo_Desk/Crm/NoteTemplateStore.h"
#include "Talvo_Desk/DealSheet/EntityPickerViewModel.h"
#include "Talvo_Desk/Delivery/CrmDelivery.h"
#include "Talvo_Desk/Shell/AutoDeliveryCountdown.h"
#include "Talvo_Desk/Shell/BackendSelectionStore.h"
#include "Talvo_Desk/Shell/LocalTranscriber.h"
#include "Talvo_Desk/Shell/SignInShell.h"

#include <QDesktopServices>

namespace talvo::desk {

// The struct is copied, but its reference members still name the caller's objects. The connections
// have this object as receiver, so they end with it.
AppMeetingDetailEnvironment::AppMeetingDetailEnvironment(Services services, std::function<bool(const QUrl&)> openUrl,
                                                         QObject* parent)
    : MeetingDetailEnvironment(parent), services_(services), openUrl_(std::move(openUrl))
{
    connect(&services_.backends.selection(), &BackendSelectionStore::selectedChanged, this,
            &MeetingDetailEnvironment::backendChanged);
    // The braced list deduces a single element type, so a signal added here must belong to
    // LocalTranscriber and have the same signature as the other three.
    for (auto signal :
         {&LocalTranscriber::locallyTranscribingMeetingIDChanged, &LocalTranscriber::localTranscriptionFailureChanged,
          &LocalTranscriber::liveTranscriptionAvailableChanged})
        connect(&services_.localTranscriber, signal, this, &MeetingDetailEnvironment::localTranscriptionChanged);
    connect(&services_.templates, &NoteTemplateList::templatesChanged, this,
            &MeetingDetailEnvironment::templatesChanged);
}

// Returns a reference into the selection store, valid only as long as that store lives.
const routing::BackendPair& AppMeetingDetailEnvironment::backendPair() const
{
    return services_.backends.selection().pair();
}

// This is the published selection. A choice that still waits for a recording to end does not show
// here until it is applied.
routing::BackendKind AppMeetingDetailEnvironment::selectedBackend() const
{
    return services_.backends.selection().selected();
}

bool AppMeetingDetailEnvironment::isOnSelectedBackend(const library::StoredMeeting& meeting) const
{
    return services_.backends.isOnSelected(meeting);
}

// The service gives a reason when sign-in is impossible, so the absence of a reason means that
// meetings can be sent.
bool AppMeetingDetailEnvironment::sendsMeetings() const { return !services_.signIn.signInUnavailableReason(); }

bool AppMeetingDetailEnvironment::canTranscribeLocally() const
{
    return services_.localTranscriber.canTranscribeLocally();
}

std::optional<QString> AppMeetingDetailEnvironment::locallyTranscribingMeetingID() const
{
    return services_.localTranscriber.locallyTranscribingMeetingID();
}

std::optional<QString>
AppMeetingDetailEnvironment::localTranscriptionFailureMessage(const library::StoredMeeting& meeting) const
{
    return services_.localTranscriber.localTranscriptionFailureMessage(meeting);
}

std::optional<QString> AppMeetingDetailEnvironment::templateName(const QString& key) const
{
    if (const auto option = services_.templates.templateForKey(key))
        return option->name;
    return std::nullopt;
}

QSet<QString> AppMeetingDetailEnvironment::claimedMeetingsAwaitingExplicitSend() const
{
    return services_.settings.claimedMeetingsAwaitingExplicitSend();
}

// A countdown that runs for another meeting is left alone. A null pointer would end whichever
// countdown is running, since cancel() takes it to mean any meeting.
void AppMeetingDetailEnvironment::cancelAutoDelivery(const library::StoredMeetingPtr& meeting)
{
    services_.autoDelivery.cancel(meeting);
}

void AppMeetingDetailEnvironment::saveClaimedMeetingsAwaitingExplicitSend(const QSet<QString>& ids)
{
    services_.settings.saveClaimedMeetingsAwaitingExplicitSend(ids);
}

// The meeting is taken by value so that the coroutine's frame owns a pointer while it is
// suspended, whatever the caller does with its own.
QCoro::Task<bool> AppMeetingDetailEnvironment::deliver(library::StoredMeetingPtr meeting)
{
    co_return co_await services_.delivery.deliver(std::move(meeting), services_.library.mainContext());
}

QCoro::Task<LocalTranscriptionOutcome> AppMeetingDetailEnvironment::transcribeLocally(library::StoredMeetingPtr meeting)
{
    // The transcriber answers "no error" also when it does not start: told
    // apart here, before it is asked, so that only a run reports success.
    LocalTranscriber& transcriber = services_.localTranscriber;
    // A transcription under way for any meeting, this one included, gives notRun. Nothing suspends
    // between this test and the call below, so on the main thread its answer still holds there.
    if (!transcriber.canTranscribeLocally() || transcriber.locallyTranscribingMeetingID())
        co_return LocalTranscriptionOutcome::notRun();
    // The optional carries the failure's text, so an empty one is the success case.
    const std::optional<QString> failure = co_await transcriber.transcribeLocally(std::move(meeting));
    co_return failure ? LocalTranscriptionOutcome::failed(*failure) : LocalTranscriptionOutcome::transcribed();
}

// A default-constructed std::function tests false, which is how the absent argument falls through
// to the desktop's handler.
bool AppMeetingDetailEnvironment::openUrl(const QUrl& url)
{
    return openUrl_ ? openUrl_(url) : QDesktopServices::openUrl(url);
}

std::unique_ptr<EntityPickerViewModel> AppMeetingDetailEnvironment::makeEntityPicker(library::StoredMeetingPtr meeting,
                                                                                     QObject* parent)
{
    return makeMeetingPicker(services_.sheets, std::move(meeting), parent);
}

} // namespace talvo::desk

#include "moc_AppMeetingDetailEnvironment.cpp"
