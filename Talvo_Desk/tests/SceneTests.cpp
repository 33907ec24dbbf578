// The app's windows, offscreen: their sizes, the view they show, what a
// reopen does, and which windows the tray offers; with screenshots of each
// in light and dark.

#include "Platform/Testing/FakeLoginItemService.h"
#include "Talvo_Desk/Common/LibraryNavigation.h"
#include "Talvo_Desk/Common/LiveTranscriptPreferences.h"
#include "Talvo_Desk/Crm/NoteTemplateStore.h"
#include "Talvo_Desk/Library/LibraryDetailColumnModel.h"
#include "Talvo_Desk/Library/LibraryViewModel.h"
#include "Talvo_Desk/Library/TrashDialogs.h"
#include "Talvo_Desk/MeetingDetail/MeetingDetailNoticesModel.h"
#include "Talvo_Desk/MeetingDetail/MeetingDetailViewModel.h"
#include "Talvo_Desk/MeetingDetail/RecoveryViewModels.h"
#include "Talvo_Desk/MenuBar/TrayMenuModel.h"
#include "Talvo_Desk/Onboarding/OnboardingViewModel.h"
#include "Talvo_Desk/Settings/AccountSettingsModel.h"
#include "Talvo_Desk/Settings/SettingsWindowModel.h"
#include "Talvo_Desk/Shell/AppIdentity.h"
#include "Talvo_Desk/Shell/DeskViews.h"
#include "Talvo_Desk/Shell/LibraryScene.h"
#include "Talvo_Desk/Shell/MenuBarShell.h"
#include "Talvo_Desk/Shell/OnboardingShell.h"
#include "Talvo_Desk/Shell/RecoveryViewsShell.h"
#include "Talvo_Desk/Shell/SceneHost.h"
#include "Talvo_Desk/Shell/SettingsShell.h"
#include "Talvo_Desk/Shell/TrayMenuShell.h"
#include "Talvo_Desk/tests/EnvironmentFixture.h"

#include "DesignKit/Appearance.h"
#include "DesignKit/Palette.h"
#include "DesignKit/ViewAppearance.h"
#include "TestSupport/Coroutines.h"
#include "TestSupport/Sanitizers.h"
#include "TestSupport/ViewHarness.h"

#include "BuildPaths.h"

#ifdef TALVO_ADDRESS_SANITIZER
#include <sanitizer/lsan_interface.h>
#endif
#include <QDBusConnection>
#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QUuid>
#include <QWindow>

#include <algorithm>

namespace talvo::desk::envtest {
namespace {

// A window's largest size when nothing limits it (Qt's own bound).
constexpr int unlimitedWindowSize = (1 << 24) - 1;

// The item of that name among the visual children of `item`, at any depth:
// items a Repeater makes are the visual children of its parent alone.
QQuickItem* visualChild(QQuickItem* item, QLatin1String name)
{
    if (item->objectName() == name)
        return item;
    for (QQuickItem* child : item->childItems())
        if (QQuickItem* found = visualChild(child, name))
            return found;
    return nullptr;
}

QUrl sceneContentUrl()
{
    return QUrl::fromLocalFile(
        QDir(QString::fromUtf8(build::sourceDir)).filePath(QStringLiteral("Talvo_Desk/tests/qml/SceneContent.qml")));
}

TEST(SceneWindows, EachWindowHasItsSizesAndShowsItsViewInBothSchemes)
{
    struct Case {
        QString scene;
        QSize size;
        QSize minimum;
        std::optional<int> maximumWidth; // none: as wide as the user wants
        std::optional<int> maximumHeight;
        const char* title;
    };
    const Case cases[] = {
        {SceneHost::library, {1080, 680}, {900, 560}, std::nullopt, std::nullopt, "mac.window.library"},
        {SceneHost::onboarding, {680, 600}, {680, 600}, 680, 600, "mac.window.onboarding"},
        {SceneHost::settings, {640, 560}, {640, 400}, 640, std::nullopt, "mac.window.settings"},
    };
    for (const QLocale& locale : {QLocale(QLocale::Italian, QLocale::Italy), QLocale(QLocale::English)}) {
        loadInterfaceTexts(locale);
        for (const auto scheme : {designkit::Appearance::Scheme::Light, designkit::Appearance::Scheme::Dark}) {
            for (const Case& c : cases) {
                SCOPED_TRACE(c.scene.toStdString());
                designkit::Appearance appearance{QDBusConnection(QString()), [] { return true; }};
                talvo::testing::ViewHarness view;
                installDeskViews(view.engine(), appearance);
                ASSERT_TRUE(view.load(
                    SceneHost::windowUrl(c.scene),
                    {{QStringLiteral("contentSource"), sceneContentUrl()},
                     {QStringLiteral("contentProperties"), QVariantMap{{QStringLiteral("label"), text(c.title)}}}}));
                QQuickWindow* window = view.window();
                ASSERT_TRUE(window);
                designkit::ViewAppearance::of(view.require(QStringLiteral("scene.%1.background").arg(c.scene)))
                    ->setScheme(scheme);
                view.advance(std::chrono::milliseconds(16));
                EXPECT_EQ(window->size(), c.size);
                EXPECT_EQ(window->minimumSize(), c.minimum);
                EXPECT_EQ(window->maximumWidth(), c.maximumWidth.value_or(unlimitedWindowSize));
                EXPECT_EQ(window->maximumHeight(), c.maximumHeight.value_or(unlimitedWindowSize));
                EXPECT_EQ(window->title(), text(c.title));
                QQuickItem* content = view.require(QStringLiteral("scene.testContent"));
                ASSERT_TRUE(content);
                // The app's own views are there for the windows' content.
                EXPECT_TRUE(view.require(QStringLiteral("scene.testWaveform")));
                // The view fills the window from its top leading corner.
                EXPECT_EQ(content->mapToScene({0, 0}), QPointF(0, 0));
                EXPECT_EQ(content->size(), QSizeF(window->size()));
                view.saveScreenshot(QStringLiteral("%1-%2-%3")
                                        .arg(c.scene, locale.name().left(2),
                                             scheme == designkit::Appearance::Scheme::Dark ? QStringLiteral("dark")
                                                                                           : QStringLiteral("light")));
            }
        }
    }
    loadInterfaceTexts(QLocale(QLocale::Italian, QLocale::Italy));
}

// Ctrl+W closes each window, as on any desktop; Escape closes the settings
// and the library (when nothing in it takes the key), not the onboarding,
// which a stray key should not skip.
TEST(SceneWindows, CtrlWAndEscapeCloseTheWindows)
{
    const struct {
        QString scene;
        bool escapeCloses;
    } cases[] = {{SceneHost::library, true}, {SceneHost::settings, true}, {SceneHost::onboarding, false}};
    for (const auto& c : cases) {
        for (const auto& [key, modifiers] : {std::pair{Qt::Key_W, Qt::KeyboardModifiers(Qt::ControlModifier)},
                                             std::pair{Qt::Key_Escape, Qt::KeyboardModifiers(Qt::NoModifier)}}) {
            SCOPED_TRACE(c.scene.toStdString() + " " + std::to_string(key));
            designkit::Appearance appearance{QDBusConnection(QString()), [] { return true; }};
            talvo::testing::ViewHarness view;
            installDeskViews(view.engine(), appearance);
            ASSERT_TRUE(view.load(SceneHost::windowUrl(c.scene),
                                  {{QStringLiteral("contentSource"), sceneContentUrl()},
                                   {QStringLiteral("contentProperties"),
                                    QVariantMap{{QStringLiteral("label"), QStringLiteral("Talvo")}}}}));
            QQuickWindow* window = view.window();
            ASSERT_TRUE(window);
            view.advance(std::chrono::milliseconds(16));
            ASSERT_TRUE(window->isVisible());
            view.pressKey(key, modifiers);
            const bool closes = key == Qt::Key_W || c.escapeCloses;
            EXPECT_EQ(window->isVisible(), !closes);
        }
    }
}

// The app tells the desktop who it is: its desktop entry's name, by which a
// Wayland compositor matches its windows to the entry, and its own icon,
// which every scene window shows (the app's blue, not a theme's note).
TEST(SceneWindows, EveryWindowShowsTheAppIcon)
{
    const QString savedName = QGuiApplication::desktopFileName();
    const QIcon savedIcon = QGuiApplication::windowIcon();
    setAppIdentity();
    EXPECT_EQ(QGuiApplication::desktopFileName(), QStringLiteral("talvo-desk"));
    for (const QString& scene : {SceneHost::library, SceneHost::settings, SceneHost::onboarding}) {
        SCOPED_TRACE(scene.toStdString());
        designkit::Appearance appearance{QDBusConnection(QString()), [] { return true; }};
        talvo::testing::ViewHarness view;
        installDeskViews(view.engine(), appearance);
        ASSERT_TRUE(view.load(
            SceneHost::windowUrl(scene),
            {{QStringLiteral("contentSource"), sceneContentUrl()},
             {QStringLiteral("contentProperties"), QVariantMap{{QStringLiteral("label"), QStringLiteral("Talvo")}}}}));
        ASSERT_TRUE(view.window());
        const QIcon icon = view.window()->icon();
        ASSERT_FALSE(icon.isNull());
        for (const int side : {16, 48, 128}) {
            const QImage image = icon.pixmap(QSize(side, side)).toImage();
            ASSERT_EQ(image.size(), QSize(side, side)) << side;
            const QColor top = image.pixelColor(side / 2, std::max(1, side / 10));
            EXPECT_GT(top.blue(), 200) << side << " " << top.name().toStdString();
            EXPECT_LT(top.red(), 100) << side << " " << top.name().toStdString();
        }
    }
    QGuiApplication::setWindowIcon(savedIcon);
    QGuiApplication::setDesktopFileName(savedName);
}

class SceneHosting : public EnvironmentTest {
protected:
    void SetUp() override
    {
        EnvironmentTest::SetUp();
        installDeskViews(engine, appearance);
    }

    // The library's window, opened, shows the test content it was given.
    static void expectLibraryOpensWithItsContent(SceneHost& scenes)
    {
        ASSERT_TRUE(scenes.open(SceneHost::library));
        QQuickWindow* library = scenes.window(SceneHost::library);
        ASSERT_TRUE(library);
        auto* content = library->findChild<QQuickItem*>(QStringLiteral("scene.testContent"));
        ASSERT_TRUE(content);
        EXPECT_EQ(content->property("label").toString(), QStringLiteral("Libreria"));
    }

    designkit::Appearance appearance{QDBusConnection(QString()), [] { return true; }};
    QQmlEngine engine;
};

TEST_F(SceneHosting, OnlyWindowsWithAViewAreOfferedAndAReopenBringsTheLibraryBack)
{
    SceneHost scenes(engine);
    startEnvironment();
    TrayMenuShell trayShell(trayServices(), &scenes);
    TrayMenuModel& tray = trayShell.model();
    EXPECT_TRUE(tray.windows().isEmpty());
    EXPECT_FALSE(scenes.open(SceneHost::library)) << "no view, no window";
    EXPECT_FALSE(scenes.hasVisibleWindows());

    int changes = 0;
    QObject::connect(&tray, &TrayMenuModel::changed, [&] { ++changes; });
    scenes.setContent(SceneHost::settings, sceneContentUrl(),
                      {{QStringLiteral("label"), QStringLiteral("Impostazioni")}});
    scenes.setContent(SceneHost::library, sceneContentUrl(), {{QStringLiteral("label"), QStringLiteral("Libreria")}});
    EXPECT_EQ(tray.windows(), (QStringList{SceneHost::library, SceneHost::settings}));
    EXPECT_EQ(changes, 2);

    // A reopen with no window on screen opens the library; another one brings the same window forward. Each
    // window that comes on screen says how long its first frame took (bench/library-window-first.sh reads it).
    makeDelegate();
    QObject::connect(delegate.get(), &AppDelegate::reopenLibraryRequested, [&] { scenes.open(SceneHost::library); });
    LogCapture log;
    const auto firstFrameLogged = [&log](const QString& line) {
        return talvo::testing::waitUntil(
            [&] { return log.contains(u"AppLifecycle", QtInfoMsg, line); }, std::chrono::seconds(10),
            [&] { return QStringLiteral("%1 righe di registro").arg(log.entries().size()); });
    };
    delegate->applicationShouldHandleReopen(scenes.hasVisibleWindows());
    QQuickWindow* library = scenes.window(SceneHost::library);
    ASSERT_TRUE(library);
    EXPECT_TRUE(library->isVisible());
    EXPECT_TRUE(firstFrameLogged(QStringLiteral("Finestra library creata: primo fotogramma dopo ")));
    library->hide();
    delegate->applicationShouldHandleReopen(scenes.hasVisibleWindows());
    EXPECT_EQ(scenes.window(SceneHost::library), library);
    EXPECT_TRUE(library->isVisible());
    EXPECT_TRUE(firstFrameLogged(QStringLiteral("Finestra library mostrata di nuovo: primo fotogramma dopo ")));
    // With a window on screen a reopen changes nothing.
    ASSERT_TRUE(scenes.open(SceneHost::settings));
    library->hide();
    delegate->applicationShouldHandleReopen(scenes.hasVisibleWindows());
    EXPECT_FALSE(library->isVisible());
}

// Prepared, a scene's views are loaded and kept before its window is first
// made; one whose view cannot load ends its preparing all the same (logged),
// so that nothing waits for it in vain.
TEST_F(SceneHosting, APreparedSceneHoldsItsLoadedViewsAndABrokenOneEndsItsPreparingToo)
{
    SceneHost scenes(engine);
    EXPECT_FALSE(scenes.prepare(SceneHost::library)) << "no view, nothing to prepare";
    scenes.setContent(SceneHost::library, sceneContentUrl(), {{QStringLiteral("label"), QStringLiteral("Libreria")}});
    const QUrl missing = QUrl::fromLocalFile(
        QDir(QString::fromUtf8(build::sourceDir)).filePath(QStringLiteral("Talvo_Desk/tests/qml/NoSuchContent.qml")));
    scenes.setContent(SceneHost::settings, missing);

    QStringList prepared;
    QObject::connect(&scenes, &SceneHost::prepared, [&](const QString& scene) { prepared.append(scene); });
    ASSERT_TRUE(scenes.prepare(SceneHost::library));
    ASSERT_TRUE(scenes.prepare(SceneHost::settings));
    EXPECT_TRUE(scenes.prepare(SceneHost::library)) << "already preparing";
    EXPECT_FALSE(scenes.window(SceneHost::library)) << "preparing makes no window";
    ASSERT_TRUE(talvo::testing::waitUntil([&] { return prepared.size() == 2; }));
    QCoreApplication::processEvents();
    prepared.sort();
    EXPECT_EQ(prepared, (QStringList{SceneHost::library, SceneHost::settings})) << "once each";

    // The engine holds the views loaded: asked for again, without waiting, they are ready at once.
    for (const QUrl& url : {SceneHost::windowUrl(SceneHost::library), sceneContentUrl()}) {
        QQmlComponent again(&engine, url, QQmlComponent::Asynchronous);
        EXPECT_TRUE(again.isReady()) << url.toString().toStdString();
    }
    ASSERT_NO_FATAL_FAILURE(expectLibraryOpensWithItsContent(scenes));
    EXPECT_TRUE(scenes.prepare(SceneHost::library)) << "a prepared scene stays so";
    QCoreApplication::processEvents();
    EXPECT_EQ(prepared.size(), 2);
}

// A window opened while its views are still loading (the onboarding's last
// button pressed at once) waits for them and shows them; the preparing ends
// all the same.
TEST_F(SceneHosting, AWindowOpenedWhilePreparingShowsItsView)
{
    SceneHost scenes(engine);
    scenes.setContent(SceneHost::library, sceneContentUrl(), {{QStringLiteral("label"), QStringLiteral("Libreria")}});
    bool prepared = false;
    QObject::connect(&scenes, &SceneHost::prepared, [&] { prepared = true; });
    ASSERT_TRUE(scenes.prepare(SceneHost::library));
    ASSERT_NO_FATAL_FAILURE(expectLibraryOpensWithItsContent(scenes));
    EXPECT_TRUE(talvo::testing::waitUntil([&] { return prepared; }));
}

// The onboarding's last page ends in the library: its window is prepared
// once the page shows, not before.
TEST_F(SceneHosting, TheOnboardingsLastPagePreparesTheLibraryWindow)
{
    SceneHost scenes(engine);
    startEnvironment();
    scenes.setContent(SceneHost::library, sceneContentUrl(), {{QStringLiteral("label"), QStringLiteral("Libreria")}});
    OnboardingShell onboarding(
        {env->signIn(), env->speechModels(), env->templates(), env->permissions(), env->settings(), env->recording()},
        &scenes, [] { return true; });
    QStringList prepared;
    QObject::connect(&scenes, &SceneHost::prepared, [&](const QString& scene) { prepared.append(scene); });
    OnboardingViewModel& flow = onboarding.viewModel();
    if (flow.showsLater())
        flow.later();
    else
        flow.advance();
    ASSERT_EQ(flow.step(), int(OnboardingViewModel::Step::permissions));
    QCoreApplication::processEvents();
    EXPECT_TRUE(prepared.isEmpty()) << "not on the pages before the last";
    flow.advance();
    ASSERT_EQ(flow.step(), int(OnboardingViewModel::Step::templates));
    ASSERT_TRUE(talvo::testing::waitUntil([&] { return !prepared.isEmpty(); }));
    EXPECT_EQ(prepared, QStringList{SceneHost::library});
    EXPECT_FALSE(scenes.window(SceneHost::library)) << "prepared, not opened";
}

// The app's own library window, opened from the tray over the real store,
// the root environment's navigation and its trash.
TEST_F(SceneHosting, TheTrayOpensTheLibraryWindowOverTheStoreAndItsTrash)
{
    auto store = openStore();
    auto meeting = library::StoredMeeting::make(
        QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper(), QStringLiteral("Riunione senza accesso"),
        clock.now().addingSeconds(-3600), QStringLiteral("it-IT"), std::nullopt);
    meeting->setCaptureState(library::CaptureState::completed);
    store->mainContext().insert(meeting);
    store->save(QStringLiteral("test"));
    const QString id = meeting->id();
    startEnvironment(std::move(store));

    SceneHost scenes(engine);
    const LibraryScene library(libraryServices(), scenes);
    TrayMenuShell trayShell(trayServices(), &scenes);
    TrayMenuModel& tray = trayShell.model();
    EXPECT_EQ(tray.windows(), QStringList{SceneHost::library});
    tray.openWindow(SceneHost::library);
    QQuickWindow* window = scenes.window(SceneHost::library);
    ASSERT_TRUE(window);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->size(), QSize(1080, 680));
    EXPECT_EQ(window->minimumSize(), QSize(900, 560));
    auto* view = window->findChild<QQuickItem*>(QStringLiteral("library"));
    ASSERT_TRUE(view) << "the window shows the library view";
    EXPECT_EQ(view->size(), QSizeF(window->size()));

    LibraryViewModel& model = library.viewModel();
    EXPECT_EQ(model.navigation(), &env->navigation()) << "the environment's one navigation";
    EXPECT_EQ(model.listedIDs(), QStringList{id});
    env->navigation().setSelectedMeetingID(id);
    model.requestTrash({id});
    ASSERT_TRUE(model.dialogs()->prompt());
    model.dialogs()->confirmPrompt();
    EXPECT_TRUE(meeting->deletedAt()) << "moved by the environment's trash";
    EXPECT_FALSE(env->navigation().selectedMeetingID());
}

// The library window as the app makes it: a stored meeting in the detail
// view with its review sections and chat, a recovered one with the
// recovery's callout among its notices.
TEST_F(SceneHosting, TheLibraryDetailShowsTheReviewTheChatAndTheRecoveryCallout)
{
    auto store = openStore();
    const auto add = [&](const QString& title, library::CaptureState state) {
        auto meeting =
            library::StoredMeeting::make(QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper(), title,
                                         clock.now().addingSeconds(-3600), QStringLiteral("it-IT"), std::nullopt);
        meeting->setCaptureState(state);
        store->mainContext().insert(meeting);
        return meeting->id();
    };
    const QString completed = add(QStringLiteral("Riunione completa"), library::CaptureState::completed);
    const QString recovered = add(QStringLiteral("Riunione recuperata"), library::CaptureState::recovered);
    store->save(QStringLiteral("test"));
    startEnvironment(std::move(store));

    SceneHost scenes(engine);
    const RecoveryViewsShell recoveryViews(env->launchRecovery(),
                                           env->recordingsDirectory()); // outlives the window, as in the app
    LibraryScene library(libraryServices(), scenes);
    library.setRecoveryViews(recoveryViews);
    ASSERT_TRUE(scenes.open(SceneHost::library));
    QQuickWindow* window = scenes.window(SceneHost::library);
    ASSERT_TRUE(window);
    const auto shown = [&](const char* name) {
        QCoreApplication::processEvents();
        QQuickItem* item = visualChild(window->contentItem(), QLatin1String(name));
        return item && item->isVisible();
    };

    env->navigation().setSelectedMeetingID(completed);
    EXPECT_TRUE(shown("detail.review"));
    EXPECT_TRUE(shown("review.chat")) << "the chat is always there";
    EXPECT_FALSE(shown("detail.recoveredCallout"));
    EXPECT_TRUE(window->title().startsWith(QStringLiteral("Riunione completa \u2014 ")))
        << window->title().toStdString();

    env->navigation().setSelectedMeetingID(recovered);
    EXPECT_TRUE(shown("detail.recoveredCallout")) << "a recovered meeting not yet delivered";
    ASSERT_TRUE(library.detail().notices()->recoveredCallout());
    EXPECT_EQ(library.detail().notices()->recoveredCallout()->meeting()->id(), recovered);

    env->navigation().setSelectedMeetingID(std::nullopt);
    EXPECT_EQ(window->title(), text("mac.window.library")) << "no meeting: the library's own title";
}

// A build that can never sign in never reaches the CRM: a stored meeting's
// detail offers no chat about it and no link to a CRM deal, and its status
// says it is on this computer, not that it waits to be sent.
TEST_F(SceneHosting, ABuildThatCannotSignInOffersNoChatNorLinkToTheCrm)
{
    writeRegistrationWithoutClientId();
    auto store = openStore();
    auto meeting = library::StoredMeeting::make(QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper(),
                                                QStringLiteral("Riunione qui"), clock.now().addingSeconds(-3600),
                                                QStringLiteral("it-IT"), std::nullopt);
    meeting->setCaptureState(library::CaptureState::completed);
    store->mainContext().insert(meeting);
    store->save(QStringLiteral("test"));
    const QString id = meeting->id();
    startEnvironment(std::move(store));
    ASSERT_TRUE(env->auth().signInRefusal());

    SceneHost scenes(engine);
    LibraryScene library(libraryServices(), scenes);
    ASSERT_TRUE(scenes.open(SceneHost::library));
    QQuickWindow* window = scenes.window(SceneHost::library);
    ASSERT_TRUE(window);
    const auto item = [&](const char* name) {
        QCoreApplication::processEvents();
        return visualChild(window->contentItem(), QLatin1String(name));
    };
    env->navigation().setSelectedMeetingID(id);
    ASSERT_TRUE(item("detail.review") && item("detail.review")->isVisible());
    EXPECT_FALSE(item("review.chat") && item("review.chat")->isVisible());
    ASSERT_TRUE(item("detail.link"));
    EXPECT_FALSE(item("detail.link")->isVisible());
    ASSERT_TRUE(item("detail.deliveryCapsule"));
    EXPECT_EQ(item("detail.deliveryCapsule")->property("text").toString(), text("mac.library.row.onlyOnMac"));
}

// The window names the meeting it shows, and no meeting once a sign-out has
// taken it from the library (the navigation still holds its id).
TEST_F(SceneHosting, AfterTheSignOutTheLibraryWindowNoLongerNamesTheMeeting)
{
    startEnvironment();
    signIn();
    const library::StoredMeetingPtr meeting = storeTextMeeting(QStringLiteral("Rinnovo Bianchi"));
    // Delivered: the window that opens has nothing to take up again.
    meeting->setDeliveryState(library::DeliveryState::delivered);
    env->library().save(QStringLiteral("test"));
    SceneHost scenes(engine);
    const LibraryScene library(libraryServices(), scenes);
    ASSERT_TRUE(scenes.open(SceneHost::library));
    QQuickWindow* window = scenes.window(SceneHost::library);
    ASSERT_TRUE(window);
    env->navigation().setSelectedMeetingID(meeting->id());
    EXPECT_TRUE(window->title().startsWith(QStringLiteral("Rinnovo Bianchi \u2014 "))) << window->title().toStdString();

    talvo::testing::runToCompletion(env->auth().signOut());
    QCoreApplication::processEvents();
    ASSERT_EQ(library.viewModel().detailColumn()->stage(), QStringLiteral("signedOut"));
    EXPECT_EQ(window->title(), text("mac.window.library"));
}

// The app's own settings window, from the tray menu and the tray window,
// over the root environment's store and sign-in.
TEST_F(SceneHosting, TheTrayOpensTheSettingsOverTheEnvironment)
{
#ifdef TALVO_ADDRESS_SANITIZER
    // The settings window's symbol images stay in Qt's pixmap cache past the
    // window when it is deleted at exit, which the app never does before
    // quitting (its windows are hidden and reused); the leak check would
    // report that cache, not this test's doing.
    __lsan::ScopedDisabler cachedSymbolImages;
#endif
    startEnvironment();
    SceneHost scenes(engine);
    LiveTranscriptPreferences preferences(*settings);
    platform::testing::FakeLoginItemService loginItems;
    int onboardingOpened = 0;
    SettingsShell settingsShell(
        settingsServices(), &scenes, preferences, [&onboardingOpened] { ++onboardingOpened; }, &loginItems);
    TrayMenuShell trayShell(trayServices(), &scenes);
    TrayMenuModel& tray = trayShell.model();
    LibraryNavigation navigation;
    const auto menuBar = std::make_unique<MenuBarShell>(menuBarServices(), &scenes, navigation, tray);
    EXPECT_EQ(tray.windows(), QStringList{SceneHost::settings});
    EXPECT_TRUE(menuBar->canOpenSettings());

    menuBar->openSettings();
    QQuickWindow* window = scenes.window(SceneHost::settings);
    ASSERT_TRUE(window);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->width(), 640);
    auto* tabs = window->findChild<QQuickItem*>(QStringLiteral("settings.tabs"));
    ASSERT_TRUE(tabs) << "the window shows the settings view";
    // Opening refreshed the templates from the service: its answer comes before the environment goes.
    ASSERT_TRUE(talvo::testing::waitUntil([&] { return !env->templates().isLoading(); }));

    // The environment's library holds no audio: nothing counted, nothing due.
    EXPECT_EQ(settingsShell.recordingsUsage(), library::RecordingArchive::Footprint{});
    EXPECT_TRUE(settingsShell.prunePlan(library::AudioRetention::oneWeek).items.isEmpty());
    EXPECT_EQ(settingsShell.viewModel().account()->signedIn(), env->auth().isSignedIn());
    EXPECT_EQ(settingsShell.onDeviceTranscriptionAvailable(), env->localTranscriber().liveTranscriptionAvailable());
    EXPECT_EQ(settingsShell.templates(), &env->templates());
    EXPECT_EQ(&settingsShell.permissions(), &env->permissions());

    // The general tab's switch reaches the login item; the permissions tab the onboarding.
    settingsShell.viewModel().general()->setLaunchAtLogin(true);
    EXPECT_EQ(loginItems.registers, 1);
    EXPECT_TRUE(settingsShell.viewModel().general()->launchAtLogin());
    settingsShell.viewModel().permissions()->openOnboarding();
    EXPECT_EQ(onboardingOpened, 1);
}

TEST_F(SceneHosting, TheTrayMenuFollowsTheAccountAndTheRecording)
{
    startEnvironment();
    TrayMenuShell trayShell(trayServices(), nullptr);
    TrayMenuModel& tray = trayShell.model();
    EXPECT_TRUE(tray.showsSignIn());
    EXPECT_FALSE(tray.showsAccount());
    EXPECT_FALSE(tray.showsSignOut());
    EXPECT_EQ(tray.recordText(), text("mac.menu.startRecording"));
    EXPECT_TRUE(tray.recordEnabled());
    EXPECT_EQ(tray.symbol(), QStringLiteral("waveform"));
    EXPECT_EQ(tray.symbolColor(), designkit::AppPalette::accentDeep().resolve(designkit::ColorScheme::noPreference));
    EXPECT_EQ(tray.toolTip(), QStringLiteral("Talvo Desk"));
    EXPECT_EQ(tray.signInText(), text("auth.menu.signIn"));

    signIn();
    settleProbe();
    EXPECT_TRUE(tray.showsAccount());
    EXPECT_EQ(tray.accountText(), text("auth.menu.signedInAs", QStringLiteral("Ada Lovelace")));
    EXPECT_FALSE(tray.showsSignIn());
    EXPECT_TRUE(tray.showsSignOut());

    tray.toggleRecording();
    awaitRecordingStarted();
    EXPECT_EQ(tray.recordText(), text("mac.menu.stopRecording"));
    EXPECT_EQ(tray.symbol(), QStringLiteral("record.circle.fill"));
    // Red as a recording light, whatever the panel's colour.
    EXPECT_EQ(tray.symbolColor(), designkit::AppPalette::danger().resolve(designkit::ColorScheme::noPreference));
    EXPECT_EQ(TrayMenuModel::symbolColor({true, true, false}),
              designkit::AppPalette::warning().resolve(designkit::ColorScheme::noPreference));
    EXPECT_TRUE(tray.toolTip().contains(env->session().title()));
    // With a recogniser for the meeting's language the recording shows the live symbol.
    liveTranscription = true;
    EXPECT_EQ(tray.symbol(), QStringLiteral("waveform.badge.mic"));

    // Quit from the menu goes through the quit policy: the recording is not cut.
    makeDelegate();
    alerts.answers = {1};
    tray.quit();
    EXPECT_EQ(exits, 0);
    EXPECT_EQ(alerts.shown.last().message, text("mac.quit.title"));
    tray.toggleRecording();
    ASSERT_TRUE(talvo::testing::waitUntil([&] { return env->session().state() == MeetingSession::State::idle; }));
    tray.quit();
    EXPECT_EQ(exits, 1);
}

TEST_F(SceneHosting, AnInstallationThatCannotSignInSaysSoInTheMenu)
{
    QFile::remove(path(QStringLiteral("share/kinde-auth.json")));
    startEnvironment();
    TrayMenuShell trayShell(trayServices(), nullptr);
    TrayMenuModel& tray = trayShell.model();
    EXPECT_TRUE(tray.showsSignIn());
    EXPECT_EQ(tray.signInText(), text("auth.menu.signInUnavailable.registration"));
}

} // namespace
} // namespace talvo::desk::envtest
