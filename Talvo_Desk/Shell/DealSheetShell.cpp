/*
 * Builds deal sheets and entity pickers from one set of services. The two sheets differ in their
 * store and in where the deal comes from: the live call's source, or values read from a stored
 * meeting. The two pickers share one construction path and differ in the target that receives the
 * link.
 */
#include "Talvo_Desk/Shell/DealSheetShell.h"

#include "Talvo_Desk/DealSheet/DealSheetLiveSource.h"
#include "Talvo_Desk/DealSheet/DealSheetViewModel.h"
#include "Talvo_Desk/DealSheet/EntityPickerViewModel.h"
#include "Talvo_Desk/Shell/BackendProber.h"
#include "Talvo_Desk/Shell/BackendSelectionStore.h"

#include <QDesktopServices>

namespace talvo::desk {

namespace {

// The backend's re-probe, for the picker.
class ProberReprobe final : public QObject, public BackendReprobe {
public:
    ProberReprobe(BackendProber& prober, QObject* parent) : QObject(parent), prober_(prober) {}
    void probeBackendIfStale() override { prober_.probeIfStale(); }

private:
    BackendProber& prober_;
};

DealSheetViewModel::CrmOrigin selectedCrmOrigin(const DealSheetServices& services)
{
    // Captures the backend store itself and not `services`, which may be gone when the sheet calls
    // this. The address is worked out at each call, so it follows a later change of the selected
    // backend.
    return [&backend = services.backend] { return backend.pair().url(backend.selected()); };
}

void openInBrowser(const QUrl& url) { QDesktopServices::openUrl(url); }

std::unique_ptr<EntityPickerViewModel> makePicker(const DealSheetServices& services,
                                                  std::unique_ptr<EntityLinkTarget> target, QObject* parent)
{
    // The re-probe needs the picker as its parent, so the picker is made first and receives it
    // afterwards.
    auto picker =
        std::make_unique<EntityPickerViewModel>(services.api, services.clock, std::move(target), nullptr, parent);
    // The picker owns its re-probe through Qt's parenting and hands it to itself.
    auto* reprobe = new ProberReprobe(services.prober, picker.get());
    picker->setReprobe(reprobe);
    return picker;
}

} // namespace

std::unique_ptr<DealSheetViewModel> makeCallDealSheet(const DealSheetServices& services, QObject* parent)
{
    // The sheet's constructor needs the source by reference, so the source exists first, without a
    // parent. Once the sheet is its parent, it is deleted by the sheet's QObject base, after the
    // sheet's own members.
    auto* live = new CallDealSheetSource(services.session, services.copilot);
    auto sheet = std::make_unique<DealSheetViewModel>(services.callSheet, *live, services.clock,
                                                      selectedCrmOrigin(services), openInBrowser, parent);
    live->setParent(sheet.get());
    return sheet;
}

std::unique_ptr<DealSheetViewModel> makeMeetingDealSheet(const DealSheetServices& services,
                                                         const library::StoredMeeting& meeting, QObject* parent)
{
    QList<std::optional<QString>> emails;
    for (const meeting::MeetingAttendee& attendee : meeting.attendees())
        emails.append(attendee.email);
    // The sheet gets values and not the meeting: a deal linked later does not reach this sheet. A
    // meeting without a linked deal gives an empty ID.
    DealSheetViewModel::Library library{meeting.linkedDealID().value_or(QString()),
                                        DealSheetViewModel::normalizedEmails(emails)};
    return std::make_unique<DealSheetViewModel>(services.librarySheet, std::move(library), services.clock,
                                                selectedCrmOrigin(services), openInBrowser, parent);
}

std::unique_ptr<EntityPickerViewModel> makeMeetingPicker(const DealSheetServices& services,
                                                         library::StoredMeetingPtr meeting, QObject* parent)
{
    return makePicker(services, std::make_unique<StoredMeetingLinkTarget>(services.library, std::move(meeting)),
                      parent);
}

std::unique_ptr<EntityPickerViewModel> makeCallPicker(const DealSheetServices& services, QObject* parent)
{
    return makePicker(services, std::make_unique<SessionDealLinkTarget>(services.session), parent);
}

} // namespace talvo::desk
