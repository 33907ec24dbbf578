#include "Talvo_Desk/Shell/DealSheetShell.h"

#include "Talvo_Desk/DealSheet/DealSheetLiveSource.h"
#include "Talvo_Desk/DealSheet/DealSheetViewModel.h"
#include "Talvo_Desk/DealSheet/EntityPickerViewModel.h"
#include "Talvo_Desk/Shell/AppEnvironment.h"
#include "Talvo_Desk/Shell/BackendProber.h"
#include "Talvo_Desk/Shell/BackendSelectionStore.h"

#include <QDesktopServices>

namespace talvo::desk {

namespace {

// The environment's re-probe, for the picker.
class EnvironmentReprobe final : public QObject, public BackendReprobe {
public:
    EnvironmentReprobe(AppEnvironment& env, QObject* parent) : QObject(parent), env_(env) {}
    void probeBackendIfStale() override { env_.backendProber().probeIfStale(); }

private:
    AppEnvironment& env_;
};

DealSheetViewModel::CrmOrigin selectedCrmOrigin(AppEnvironment& env)
{
    return [&backend = env.backend()] { return backend.pair().url(backend.selected()); };
}

void openInBrowser(const QUrl& url) { QDesktopServices::openUrl(url); }

std::unique_ptr<EntityPickerViewModel> makePicker(AppEnvironment& env, std::unique_ptr<EntityLinkTarget> target,
                                                  QObject* parent)
{
    auto picker = std::make_unique<EntityPickerViewModel>(env.api(), env.clock(), std::move(target), nullptr, parent);
    // The picker owns its re-probe through Qt's parenting and hands it to itself.
    auto* reprobe = new EnvironmentReprobe(env, picker.get());
    picker->setReprobe(reprobe);
    return picker;
}

} // namespace

std::unique_ptr<DealSheetViewModel> makeCallDealSheet(AppEnvironment& env, QObject* parent)
{
    auto* live = new CallDealSheetSource(env.session(), env.copilot());
    auto sheet = std::make_unique<DealSheetViewModel>(env.dealSheet(), *live, env.clock(), selectedCrmOrigin(env),
                                                      openInBrowser, parent);
    live->setParent(sheet.get());
    return sheet;
}

std::unique_ptr<DealSheetViewModel> makeMeetingDealSheet(AppEnvironment& env, const library::StoredMeeting& meeting,
                                                         QObject* parent)
{
    QList<std::optional<QString>> emails;
    for (const meeting::MeetingAttendee& attendee : meeting.attendees())
        emails.append(attendee.email);
    DealSheetViewModel::Library library{meeting.linkedDealID().value_or(QString()),
                                        DealSheetViewModel::normalizedEmails(emails)};
    return std::make_unique<DealSheetViewModel>(env.libraryDealSheet(), std::move(library), env.clock(),
                                                selectedCrmOrigin(env), openInBrowser, parent);
}

std::unique_ptr<EntityPickerViewModel> makeMeetingPicker(AppEnvironment& env, library::StoredMeetingPtr meeting,
                                                         QObject* parent)
{
    return makePicker(env, std::make_unique<StoredMeetingLinkTarget>(env.library(), std::move(meeting)), parent);
}

std::unique_ptr<EntityPickerViewModel> makeCallPicker(AppEnvironment& env, QObject* parent)
{
    return makePicker(env, std::make_unique<SessionDealLinkTarget>(env.session()), parent);
}

} // namespace talvo::desk
