/*
 * Bridges the onboarding's view model and the app: the view model asks this object, as its
 * environment, for services and settings, and those calls are passed on. In the other direction,
 * window events drive the view model: showing the window resets and starts it, hiding it ends the
 * run. The library window, once made, is watched too, so that its appearance asks the presenter
 * whether onboarding is still due. Without a scene host the view model still works, but no window
 * opens.
 */
#include "Talvo_Desk/Shell/OnboardingShell.h"

#include "DesktopAuth/DesktopAuthStore.h"
#include "MeetingCapture/Sources/SystemAudioSources.h"
#include "Platform/Permissions/PermissionCatalog.h"
#include "Support/Texts.h"
#include "Talvo_Desk/Common/AppSettings.h"
#include "Talvo_Desk/Common/NoteTemplateList.h"
#include "Talvo_Desk/Common/SpeechModelSetup.h"
#include "Talvo_Desk/Onboarding/OnboardingPresenter.h"
#include "Talvo_Desk/Onboarding/OnboardingViewModel.h"
#include "Talvo_Desk/Shell/RecordingControl.h"
#include "Talvo_Desk/Shell/SceneHost.h"
#include "Talvo_Desk/Shell/SignInShell.h"

#include <QGuiApplication>
#include <QQuickWindow>
#include <QUrl>
#include <QVariant>

namespace talvo::desk {

OnboardingShell::OnboardingShell(Services services, SceneHost* scenes, std::function<bool()> hasTray, QObject* parent)
    : OnboardingEnvironment(parent), services_(services), scenes_(scenes), hasTray_(std::move(hasTray))
{
    // Made before the view model, which receives this object as its environment and may ask for
    // speechModel() as soon as it exists.
    speechModel_ =
        std::make_unique<SpeechModelOfferModel>(services_.speechModels, SpeechModelOfferModel::desktopFolderPicker(),
                                                SpeechModelOfferModel::desktopArchivePicker());
    viewModel_ = std::make_unique<OnboardingViewModel>(*this);
    // Back from the settings of another program: the cards may have changed.
    if (qGuiApp)
        connect(qGuiApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
            // Looked up at each activation, since the window may not have been made yet or may be
            // gone.
            QQuickWindow* window = scenes_ ? scenes_->window(SceneHost::onboarding) : nullptr;
            if (state == Qt::ApplicationActive && window && window->isVisible())
                viewModel_->becameActive();
        });
    if (!scenes_)
        return;
    // The variant carries a bare pointer; viewModel_ keeps ownership, so the window must not
    // outlive it.
    scenes_->setContent(SceneHost::onboarding, QUrl(QStringLiteral("qrc:/qt/qml/TalvoDesk/OnboardingView.qml")),
                        {{QStringLiteral("viewModel"), QVariant::fromValue(viewModel_.get())}});
    // The last page's button opens the library: its window is loaded while the user reads the page.
    connect(viewModel_.get(), &OnboardingViewModel::stepChanged, this, [this] {
        // Steps count from zero: with five pages, step 4 is the last and triggers the loading.
        if (viewModel_->step() == OnboardingViewModel::stepCount() - 1)
            scenes_->prepare(SceneHost::library);
    });
    // Connected before any window is made through this shell, so the handlers below are in place
    // at the first showing.
    connect(scenes_, &SceneHost::windowMade, this, [this](const QString& sceneID, QQuickWindow* window) {
        if (sceneID == SceneHost::library) {
            presentWhenShown(window);
            return;
        }
        if (sceneID != SceneHost::onboarding)
            return;
        // Each showing is a new onboarding; each closing, by any means, marks it done.
        connect(window, &QWindow::visibleChanged, this, [this](bool visible) {
            if (visible) {
                // The reset comes first, so that the appearance starts from a fresh state and not
                // from the previous run's page.
                viewModel_->reset();
                viewModel_->startAppearance();
            } else {
                // A question left open goes with its window, unanswered.
                viewModel_->question()->dismiss();
                viewModel_->windowClosed();
            }
        });
    });
}

OnboardingShell::~OnboardingShell()
{
    // The window's view holds the view model: the window goes first.
    if (scenes_)
        delete scenes_->window(SceneHost::onboarding);
}

bool OnboardingShell::open() { return scenes_ && scenes_->open(SceneHost::onboarding); }

bool OnboardingShell::takesAlertsNow() const
{
    // False while a question is open, so a second alert is not put over the first.
    const QQuickWindow* window = scenes_ ? scenes_->window(SceneHost::onboarding) : nullptr;
    return window && window->isVisible() && window->isActive() && !viewModel_->question()->isAsking();
}

int OnboardingShell::run(const Alert& alert)
{
    // An alert without buttons of its own has the one that closes it.
    const QStringList buttons = alert.buttons.isEmpty() ? QStringList{text("mac.common.close")} : alert.buttons;
    return viewModel_->question()->ask(alert.message, alert.informativeText, buttons,
                                       alert.style == Alert::Style::critical);
}

void OnboardingShell::presentIfNeeded()
{
    // The presenter gets both the test and the action, so the completed flag is read when it asks;
    // whether the window really opened is dropped here.
    OnboardingPresenter::present([this] { return hasCompletedOnboarding(); }, [this] { open(); });
}

void OnboardingShell::presentWhenShown(QQuickWindow* window)
{
    if (!window)
        return;
    // Each call adds a connection, so one call per window is enough; a second would ask twice at
    // every showing.
    connect(window, &QWindow::visibleChanged, this, [this](bool visible) {
        if (visible)
            presentIfNeeded();
    });
    // A window already on screen sends no visibleChanged for it, so it is asked about at once.
    if (window->isVisible())
        presentIfNeeded();
}

auth::DesktopAuthStore& OnboardingShell::auth() const { return services_.signIn.store(); }

std::optional<QString> OnboardingShell::configurationError() const { return services_.signIn.configurationError(); }

NoteTemplateList& OnboardingShell::templates() const { return services_.templates; }

platform::PermissionCatalog& OnboardingShell::permissions() const { return services_.permissions; }

bool OnboardingShell::systemAudioThroughScreenCapture() const
{
    return capture::SystemAudioCapturerFactory::isSandboxed();
}

// An empty function counts as no tray; calling it would throw.
bool OnboardingShell::hasTray() const { return hasTray_ && hasTray_(); }

std::optional<QString> OnboardingShell::defaultNoteTemplate() const { return services_.settings.defaultNoteTemplate(); }

void OnboardingShell::setDefaultNoteTemplate(const std::optional<QString>& key)
{
    services_.settings.setDefaultNoteTemplate(key);
}

// Goes to the recording control, unlike the default template, which is kept in the settings.
void OnboardingShell::setPendingTemplateKey(const std::optional<QString>& key)
{
    services_.recording.setPendingTemplateKey(key);
}

bool OnboardingShell::hasCompletedOnboarding() const { return services_.settings.hasCompletedOnboarding(); }

void OnboardingShell::markOnboardingCompleted() { services_.settings.setHasCompletedOnboarding(true); }

void OnboardingShell::openLibrary()
{
    if (scenes_)
        scenes_->open(SceneHost::library);
}

void OnboardingShell::closeOnboarding()
{
    // Closing hides the window, and the visibleChanged handler then runs windowClosed(), the same
    // path as when the user closes it.
    if (QQuickWindow* window = scenes_ ? scenes_->window(SceneHost::onboarding) : nullptr)
        window->close();
}

} // namespace talvo::desk

#include "moc_OnboardingShell.cpp"
