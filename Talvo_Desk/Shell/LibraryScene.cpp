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
#include "Talvo_Desk/MeetingDetail/MeetingDetailViewModel.h"
#include "Talvo_Desk/MeetingDetail/ReviewSectionsModel.h"
#include "Talvo_Desk/Shell/AppEnvironment.h"
#include "Talvo_Desk/Shell/AppHomeEnvironment.h"
#include "Talvo_Desk/Shell/AppMeetingDetailEnvironment.h"
#include "Talvo_Desk/Shell/CalendarAgendaShell.h"
#include "Talvo_Desk/Shell/MeetingDetailSections.h"
#include "Talvo_Desk/Shell/RecoveryViewsShell.h"
#include "Talvo_Desk/Shell/SceneHost.h"

#include <QQuickWindow>
#include <QUrl>
#include <QVariant>

namespace talvo::desk {

LibraryScene::LibraryScene(AppEnvironment& environment, SceneHost& scenes)
    : environment_(environment)
    , scenes_(scenes)
    , viewModel_(std::make_unique<LibraryViewModel>(environment.library(), environment.navigation(),
                                                    environment.libraryEnvironment(), environment.clock()))
    , detailEnvironment_(std::make_unique<AppMeetingDetailEnvironment>(AppMeetingDetailEnvironment::Services{
          environment.meetingBackends(), environment.localTranscriber(), environment.templates(),
          environment.settings(), environment.autoDelivery(), environment.delivery(), environment.library(),
          DealSheetServices::of(environment)}))
    , savePanel_(std::make_unique<FileDialogSavePanel>())
    , homeEnvironment_(std::make_unique<AppHomeEnvironment>(
          AppHomeEnvironment::Services{environment.signIn(), environment.session(), environment.watcher(),
                                       environment.launchRecovery(), environment.settings(), environment.recording(),
                                       environment.library(), environment.delivery()},
          &scenes))
    , home_(std::make_unique<LibraryHome>(*homeEnvironment_, *viewModel_, environment.clock()))
{
    MeetingDetailViewModel::Dependencies detail;
    detail.environment = detailEnvironment_.get();
    detail.store = &environment.library();
    detail.navigation = &environment.navigation();
    detail.savePanel = savePanel_.get();
    detail.delivery = &environment.delivery();
    detail.clock = &environment.clock();
    detail_ = std::make_unique<MeetingDetailViewModel>(std::move(detail));
    detailSections_ = std::make_unique<MeetingDetailSections>(
        ReviewSectionsServices{environment.library(), environment.delivery(), environment.meetingBackends(),
                               DealSheetServices::of(environment), environment.clock()},
        environment.api(), *detail_);
    agenda_ = std::make_unique<CalendarAgendaShell>(
        CalendarAgendaShell::Services{environment.session(), environment.detector(), environment.calendar(),
                                      environment.recording(), environment.libraryEnvironment(), environment.clock()});
    environment.setOpenSettings([&scenes] { scenes.open(SceneHost::settings); });
    scenes.setContent(SceneHost::library, QUrl(QStringLiteral("qrc:/qt/qml/TalvoDesk/LibraryView.qml")),
                      {{QStringLiteral("viewModel"), QVariant::fromValue(viewModel_.get())},
                       {QStringLiteral("detail"), QVariant::fromValue(detail_.get())},
                       {QStringLiteral("review"), QVariant::fromValue(detailSections_->review())},
                       {QStringLiteral("chat"), QVariant::fromValue(detailSections_->chat())},
                       {QStringLiteral("home"), QVariant::fromValue(home_.get())},
                       {QStringLiteral("agendaModel"), QVariant::fromValue(&agenda_->model())}});
    // The shown meeting names the window, with when it was; the library does
    // otherwise. A meeting the library no longer shows (another account's,
    // after a sign-out) names it no more, though the navigation still holds it.
    QObject::connect(detail_.get(), &MeetingDetailViewModel::changed, detail_.get(), [this] { showTitle(); });
    QObject::connect(viewModel_->detailColumn(), &LibraryDetailColumnModel::changed, detail_.get(),
                     [this] { showTitle(); });
    QObject::connect(&scenes, &SceneHost::windowMade, detail_.get(), [this](const QString& sceneID, QQuickWindow*) {
        if (sceneID == SceneHost::library)
            showTitle();
    });
}

void LibraryScene::showTitle() const
{
    QQuickWindow* window = scenes_.window(SceneHost::library);
    if (!window)
        return;
    const bool shown = detail_->hasMeeting() && viewModel_->detailColumn()->stage() == QLatin1String("meeting");
    const QString title = shown ? detail_->title().trimmed() : QString();
    window->setTitle(title.isEmpty() ? text("mac.window.library")
                                     : QStringLiteral("%1 \u2014 %2").arg(title, detail_->windowSubtitle()));
}

void LibraryScene::setRecoveryViews(const RecoveryViewsShell& views)
{
    viewModel_->setRecoveryViews(&views.notices(), &views.heldSheet());
    detailSections_->setRecoveryViews(&views);
}

LibraryScene::~LibraryScene()
{
    environment_.setOpenSettings({});
    // The window's view tells the view model it goes: the window goes first.
    delete scenes_.window(SceneHost::library);
}

} // namespace talvo::desk
