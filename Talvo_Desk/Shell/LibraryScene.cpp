/*
 * Builds the models behind the library window, hands them to the scene host as the properties of
 * its QML view and keeps the window title in step with the shown meeting. The host's signals drive
 * the listing: it starts when the window is about to be made and is finished once the window
 * exists. Changes in the detail, its header or the detail column all lead to showTitle, which
 * works out the title afresh. The models belong to this scene and the view only points at them, so
 * the window has to go before they do.
 */
#include "Talvo_Desk/Shell/LibraryScene.h"

#include "MeetingLibrary/MeetingStore.h"
#include "Support/Texts.h"
#include "Talvo_Desk/Common/Export/SavePanel.h"
#include "Talvo_Desk/Crm/NoteTemplateStore.h"
#include "Talvo_Desk/Home/CalendarAgendaModel.h"
#include "Talvo_Desk/Library/LibraryDetailColumnModel.h"
#include "Talvo_Desk/Library/LibraryHome.h"
#include "Talvo_Desk/Library/LibraryViewModel.h"
#include "Talvo_Desk/MeetingDetail/MeetingChatViewState.h"
#include "Talvo_Desk/MeetingDetail/MeetingDetailHeaderModel.h"
#include "Talvo_Desk/MeetingDetail/MeetingDetailViewModel.h"
#include "Talvo_Desk/MeetingDetail/ReviewSectionsModel.h"
#include "Talvo_Desk/Shell/AppHomeEnvironment.h"
#include "Talvo_Desk/Shell/AppLibraryEnvironment.h"
#include "Talvo_Desk/Shell/AppMeetingDetailEnvironment.h"
#include "Talvo_Desk/Shell/CalendarAgendaShell.h"
#include "Talvo_Desk/Shell/MeetingDetailSections.h"
#include "Talvo_Desk/Shell/RecoveryViewsShell.h"
#include "Talvo_Desk/Shell/SceneHost.h"

#include <QQuickWindow>
#include <QUrl>
#include <QVariant>

namespace talvo::desk {

// The order matters: home_ is built from homeEnvironment_ and viewModel_, and several initializers
// read services_, which has taken over the argument by then. Members are initialized in the order
// the class declares them, so that declaration order has to keep each one after those it uses.
LibraryScene::LibraryScene(Services services, SceneHost& scenes)
    : services_(std::move(services))
    , scenes_(scenes)
    , viewModel_(std::make_unique<LibraryViewModel>(services_.library, services_.navigation,
                                                    services_.libraryEnvironment, services_.clock))
    , detailEnvironment_(std::make_unique<AppMeetingDetailEnvironment>(AppMeetingDetailEnvironment::Services{
          services_.backends, services_.localTranscriber, services_.templates, services_.settings,
          services_.autoDelivery, services_.delivery, services_.library, services_.sheets, services_.signIn}))
    , savePanel_(std::make_unique<FileDialogSavePanel>())
    , homeEnvironment_(std::make_unique<AppHomeEnvironment>(
          AppHomeEnvironment::Services{services_.signIn, services_.session, services_.watcher, services_.launchRecovery,
                                       services_.settings, services_.recording, services_.library, services_.delivery},
          &scenes))
    , home_(std::make_unique<LibraryHome>(*homeEnvironment_, *viewModel_, services_.clock))
{
    // These are plain pointers to objects held by this scene or by its services; the detail view
    // model has to go before the environment and the save panel it is given here.
    MeetingDetailViewModel::Dependencies detail;
    detail.environment = detailEnvironment_.get();
    detail.store = &services_.library;
    detail.navigation = &services_.navigation;
    detail.savePanel = savePanel_.get();
    detail.settings = &services_.settings;
    detail.delivery = &services_.delivery;
    detail.clock = &services_.clock;
    detail_ = std::make_unique<MeetingDetailViewModel>(std::move(detail));
    // Made after detail_, which it takes by reference.
    detailSections_ = std::make_unique<MeetingDetailSections>(
        ReviewSectionsServices{services_.library, services_.delivery, services_.backends, services_.sheets,
                               services_.clock},
        services_.api, *detail_);
    agenda_ = std::make_unique<CalendarAgendaShell>(
        CalendarAgendaShell::Services{services_.session, services_.detector, services_.calendar, services_.recording,
                                      services_.libraryEnvironment, services_.clock});
    // The callback refers to the scene host and is stored in an environment this scene does not
    // own, so the destructor takes it out again.
    services_.libraryEnvironment.setOpenSettings([&scenes] { scenes.open(SceneHost::settings); });
    // The properties are worked out once, here: whether the view gets a chat is settled by what
    // sendsMeetings answers at this moment.
    scenes.setContent(SceneHost::library, QUrl(QStringLiteral("qrc:/qt/qml/TalvoDesk/LibraryView.qml")),
                      {{QStringLiteral("viewModel"), QVariant::fromValue(viewModel_.get())},
                       {QStringLiteral("detail"), QVariant::fromValue(detail_.get())},
                       {QStringLiteral("review"), QVariant::fromValue(detailSections_->review())},
                       // The chat asks the CRM about its transcript: none where the CRM is never reached.
                       {QStringLiteral("chat"),
                        QVariant::fromValue(detailEnvironment_->sendsMeetings() ? detailSections_->chat() : nullptr)},
                       {QStringLiteral("home"), QVariant::fromValue(home_.get())},
                       {QStringLiteral("agendaModel"), QVariant::fromValue(&agenda_->model())}});
    // The shown meeting names the window, with when it was; the library does
    // otherwise. A meeting the library no longer shows (another account's,
    // after a sign-out) names it no more, though the navigation still holds it.
    QObject::connect(detail_.get(), &MeetingDetailViewModel::changed, detail_.get(), [this] { showTitle(); });
    // With detail_ as the context object, Qt drops these connections when it is destroyed, so the
    // lambdas are not called after that.
    QObject::connect(detail_->header(), &MeetingDetailHeaderModel::changed, detail_.get(), [this] { showTitle(); });
    QObject::connect(viewModel_->detailColumn(), &LibraryDetailColumnModel::changed, detail_.get(),
                     [this] { showTitle(); });
    // The listing is read on threads of their own while the window's views
    // load and are made, and taken in before its first frame.
    QObject::connect(&scenes, &SceneHost::makingWindow, viewModel_.get(), [this](const QString& sceneID) {
        // The host announces its other scenes through the same signal, so the ID is checked before
        // the listing starts.
        if (sceneID == SceneHost::library)
            viewModel_->startListing();
    });
    QObject::connect(&scenes, &SceneHost::windowMade, detail_.get(), [this](const QString& sceneID, QQuickWindow*) {
        if (sceneID != SceneHost::library)
            return;
        // Completes what startListing began for this window. The title follows explicitly, because
        // any showTitle call made before the window existed returned without effect.
        viewModel_->finishListing();
        showTitle();
    });
}

void LibraryScene::showTitle() const
{
    // The models can change while there is no window; nothing is remembered then, as the title is
    // computed again when one is made.
    QQuickWindow* window = scenes_.window(SceneHost::library);
    if (!window)
        return;
    // Both conditions are needed: the detail may still hold a meeting while the column is at
    // another stage.
    const bool shown = detail_->hasMeeting() && viewModel_->detailColumn()->stage() == QLatin1String("meeting");
    const MeetingDetailHeaderModel& header = *detail_->header();
    const QString title = shown ? header.title().trimmed() : QString();
    // A title of spaces alone is empty after trimming and gives the library's own text. Both
    // values go into one arg call, so a title containing "%2" appears as typed; chained calls
    // would put the subtitle in its place.
    window->setTitle(title.isEmpty() ? text("mac.window.library")
                                     : QStringLiteral("%1 \u2014 %2").arg(title, header.windowSubtitle()));
}

// Passes on addresses within views and copies nothing, so the caller has to keep views alive while
// the view model and the detail sections use them.
void LibraryScene::setRecoveryViews(const RecoveryViewsShell& views)
{
    viewModel_->setRecoveryViews(&views.notices(), &views.heldSheet());
    detailSections_->setRecoveryViews(&views);
}

// The body runs before any member is destroyed, so the models still exist while the window is torn
// down. If no window was made, the pointer is null and delete does nothing.
LibraryScene::~LibraryScene()
{
    services_.libraryEnvironment.setOpenSettings({});
    // The window's view tells the view model it goes: the window goes first.
    delete scenes_.window(SceneHost::library);
}

} // namespace talvo::desk
