// The settings window's content loaded offscreen as the shell shows it
// (640 by 540), in Italian and English, light and dark, every tab saved as a
// screenshot for a person to look at; and used the way a person does: tabs
// switched, switches flipped, a retention chosen and a pruning confirmed,
// the on-device engine refused without a speech model.

#include "MeetingDocumentTestSupport.h"
#include "MenuChecks.h"
#include "SettingsCoachFixture.h"
#include "SettingsDoubles.h"
#include "ViewPages.h"

#include "DesignKit/Appearance.h"
#include "Support/Settings.h"
#include "Support/Texts.h"
#include "Talvo_Desk/Common/LiveTranscriptPreferences.h"
#include "Talvo_Desk/Copilot/CopilotCoordinator.h"
#include "Talvo_Desk/Settings/CopilotSettingsModel.h"
#include "Talvo_Desk/Settings/GeneralSettingsModel.h"
#include "Talvo_Desk/Settings/SettingsWindowModel.h"
#include "Talvo_Desk/Settings/TranscriptionSettingsModel.h"
#include "Talvo_Desk/Shell/DeskViews.h"
#include "Talvo_Desk/Shell/SceneHost.h"
#include "TestSupport/ViewHarness.h"

#include <QAccessible>
#include <QCoreApplication>
#include <QDBusConnection>
#include <QImage>
#include <QQuickItem>
#include <QQuickWindow>
#include <QUrl>

#include <gtest/gtest.h>

namespace talvo::desk::settings_views_tests {
namespace {

using document_tests::DocumentLocale;
using view_pages::modelPage;
using view_pages::ViewVariant;
using view_pages::viewVariants;
namespace tt = ::talvo::testing;
using testing::ScriptedSettingsEnvironment;
using testing::ScriptedTemplateList;

// Loads the real settings views offscreen over real view models and scripted services, finds
// controls by object name, and works them by mouse, wheel and keyboard. Results are read from
// several sides: the settings store, the models, the accessibility tree, item geometry and grabbed
// images. A test sets its locale and scripted answers first, then builds the model, then the view,
// so that the view is destroyed before the model it shows. After each action that the window has
// to react to, settle lets events and animations run before anything is looked at. The calendar
// tests build on the same fixture with accounts and files added.
const QByteArray settingsPage = modelPage(
    "SettingsWindowModel", "    SettingsView { anchors.fill: parent; viewModel: page.model }", QSize(640, 540));

// Prepares a signed-in user, a working coach service, two templates and some recordings, the state
// most tests here begin from; tests that need another state change it before building their model.
class SettingsViewsTest : public document_tests::SettingsFolderTest {
protected:
    void SetUp() override
    {
        // The base goes first, because the preferences and the coach below are built over its
        // settings.
        SettingsFolderTest::SetUp();
        preferences = std::make_unique<LiveTranscriptPreferences>(*settings);
        // The callback reads speechHere whenever it is asked, so a test that changes the flag
        // later is still heard by the coach.
        coach = std::make_unique<testing::SettingsCoach>(*appSettings, [this] { return environment.speechHere; });
        // Answers the coach's status request; without a reply the copilot tab would not learn the
        // team's setting.
        coach->net.coach.script("/api/copilot/status",
                                tt::FakeReply::json(200, R"({"salesMethodEnabled":true,"available":true})"));
        // A borrowed pointer: the coach owns the coordinator, and the window models take it by
        // reference.
        coordinator = coach->coordinator.get();

        templates.list = {{QStringLiteral("discovery"), QStringLiteral("Discovery"), QStringLiteral("Prima chiamata")},
                          {QStringLiteral("demo"), QStringLiteral("Demo"), QString()}};
        // The list is a member of the fixture, so this pointer stays valid for each model and view
        // that a test creates.
        environment.templateList = &templates;
        // 734'000'000 bytes in use and two meetings with audio only here. The second number being
        // above zero is what makes the only-local line visible.
        environment.footprint = {734'000'000, 2};
        // A recognisable reason, so that a test can tell from the model whether the window's
        // refresh has fetched it.
        environment.summaryReason = QStringLiteral("Nessun modello linguistico su questo computer.");
        auth::AuthUser user;
        user.subject = QStringLiteral("sub-1");
        user.email = QStringLiteral("anna.rossi@talvo.it");
        user.name = QStringLiteral("Anna Rossi");
        // Set directly, since no model exists yet that would need to be told of a sign-in.
        environment.user = user;
    }
    void TearDown() override
    {
        // Takes the coordinator with it, so the plain pointer must not be used after this. The
        // base is torn down last, since the coach was built over its settings.
        coach.reset();
        preferences.reset();
        SettingsFolderTest::TearDown();
    }

    // Shows the content alone on a page of fixed size, without the settings window around it.
    // Returns whether loading worked, which callers assert before looking for controls.
    bool show(tt::ViewHarness& view, SettingsWindowModel& model, bool dark)
    {
        // Installed before the page is loaded, since the page is made of these views.
        installDeskViews(view.engine(), appearance);
        // The view and the coach's network share one clock, so moving the view forward moves the
        // coach's time as well.
        view.attachClock(coach->net.clock);
        return view.loadData(settingsPage,
                             {{QStringLiteral("model"), QVariant::fromValue(&model)}, {QStringLiteral("dark"), dark}});
    }
    // Lets the window's refresh and the coach's status arrive.
    void settle(tt::ViewHarness& view)
    {
        // Ten rounds of 32 ms move the clock by 320 ms, with pending events handled before each
        // step. Work that answers in real time is not covered by this; tests wait for it with
        // waitUntil.
        for (int i = 0; i < 10; ++i) {
            QCoreApplication::processEvents();
            view.advance(std::chrono::milliseconds(32));
        }
    }
    // Scrolls the tab so that the item is in view.
    static void reveal(tt::ViewHarness& view, const char* page, QQuickItem* item)
    {
        QQuickItem* flick = view.require(QString::fromLatin1(page));
        // A missing item leaves the page where it is; the caller's own checks on the item then
        // report the problem.
        if (!flick || !item)
            return;
        // Mapped to the scrolled content and not to the window, so the result is the same wherever
        // the page is scrolled to.
        const QPointF at = item->mapToItem(flick->property("contentItem").value<QQuickItem*>(), QPointF(0, 0));
        // Zero for a page that fits, which keeps the clamp below valid, since its upper bound must
        // not be under its lower one.
        const double maxY = std::max(0.0, flick->property("contentHeight").toDouble() - flick->height());
        // Leaves 40 pixels above the item where there is room. With 900 of content in a view 400
        // high the limit is 500: an item at 600 asks for 560 and gets 500, and one at 20 asks for
        // -20 and gets 0.
        flick->setProperty("contentY", std::clamp(at.y() - 40, 0.0, maxY));
    }

    std::unique_ptr<LiveTranscriptPreferences> preferences;
    // Declared ahead of the coach, whose callback reads it, so it is destroyed after the coach.
    ScriptedSettingsEnvironment environment;
    ScriptedTemplateList templates;
    std::unique_ptr<testing::SettingsCoach> coach;
    // Points into coach and is valid between SetUp and TearDown.
    CopilotCoordinator* coordinator = nullptr;
    // The callback answers true here; the picker test builds a second appearance that answers
    // false, for a desktop without a compositor.
    designkit::Appearance appearance{QDBusConnection(QString()), [] { return true; }};
};

// Walks through the five tabs for each variant of language and scheme, and checks on the way what
// opening the window set off.
TEST_F(SettingsViewsTest, EveryTabInBothLanguagesAndSchemes)
{
    // Each name completes two object names, "settings.tab." for the button and "settings.page."
    // for the content it shows.
    const char* const tabs[] = {"general", "transcription", "copilot", "permissions", "account"};
    for (const ViewVariant& variant : viewVariants) {
        SCOPED_TRACE(variant.name("settings").toStdString());
        // In force before the model and the view are made, so that their texts come in the
        // variant's language.
        const DocumentLocale locale(variant.language);
        // The list belongs to the fixture and keeps counting, so it is reset for the single
        // refresh expected of each opening.
        templates.refreshes = 0;
        SettingsWindowModel model(environment, *appSettings, *preferences, *coordinator);
        tt::ViewHarness view(QSize(640, 540));
        ASSERT_TRUE(show(view, model, variant.dark));
        settle(view);
        EXPECT_TRUE(view.shown("settings.page.general")) << "the first tab shows first";
        // The reason was given to the environment alone, so finding it in the model shows that
        // opening the window ran the refresh.
        EXPECT_EQ(model.transcription()->liveSummaryUnavailableReason(), environment.summaryReason)
            << "the window's refresh ran when it opened";
        EXPECT_EQ(templates.refreshes, 1);
        for (const char* tab : tabs) {
            view.click(view.require(QStringLiteral("settings.tab.") + QLatin1String(tab)));
            settle(view);
            // The coach's tab asks the loopback service for the coach's
            // status as it shows, which answers in its own time: the tab is
            // looked at once the team's setting is known (until then the
            // coach's choices are drawn dimmed).
            if (QLatin1String(tab) == QLatin1String("copilot"))
                ASSERT_TRUE(tt::waitUntil([&] {
                    // Settling inside the condition keeps the view and the shared clock moving
                    // while the answer is awaited.
                    settle(view);
                    return coordinator->availability().has_value();
                }));
            EXPECT_FALSE(view.saveScreenshot(variant.name((QByteArray("settings-") + tab).constData())).isEmpty());
            // Compares the texts in the item tree with the pixels actually drawn, so colours are
            // judged as they appear in this scheme.
            EXPECT_EQ(view_pages::lowContrastTexts(view.window()->contentItem(), view.grab()), QStringList()) << tab;
            // The rest of a tab taller than the window.
            QQuickItem* page = view.require(QStringLiteral("settings.page.") + QLatin1String(tab));
            ASSERT_TRUE(page);
            // How far the page can scroll; zero or less means that the first screenshot already
            // showed the whole tab.
            const double end = page->property("contentHeight").toDouble() - page->height();
            if (end > 0) {
                // Jumps straight to the end, since the aim is to see the lower part and not to
                // test scrolling.
                page->setProperty("contentY", end);
                settle(view);
                EXPECT_FALSE(
                    view.saveScreenshot(variant.name((QByteArray("settings-") + tab + "-end").constData())).isEmpty());
            }
        }
        // QML warnings are checked once per variant, after each tab has been shown and scrolled.
        view.checkNoWarnings();
    }
}

// A desktop set to a larger font gets larger text in every tab, and nothing
// is cut or spills out of its place, at the design's size and at 1.5 times it.
TEST_F(SettingsViewsTest, EveryTabFitsTheDesktopsLargerFont)
{
    const char* const tabs[] = {"general", "transcription", "copilot", "permissions", "account"};
    // Two sizes in two languages make four windows, each with five tabs. The factor 1.0 is the
    // control: a text that overflows there is not the larger font's doing.
    for (const double factor : {1.0, 1.5}) {
        for (const QLocale::Language language : {QLocale::Italian, QLocale::English}) {
            // The factor goes into the name in percent, for instance settings-font-150-it, to
            // which the tab is then added.
            const QString name = QStringLiteral("settings-font-%1-%2")
                                     .arg(int(factor * 100))
                                     .arg(language == QLocale::Italian ? QStringLiteral("it") : QStringLiteral("en"));
            SCOPED_TRACE(name.toStdString());
            const DocumentLocale locale(language);
            // Lives for one pass of the loop and is set before the view is created, so the page is
            // laid out with the larger font from the start.
            const view_pages::DesktopFontScale font(factor);
            SettingsWindowModel model(environment, *appSettings, *preferences, *coordinator);
            tt::ViewHarness view(QSize(640, 540));
            ASSERT_TRUE(show(view, model, false));
            settle(view);
            for (const char* tab : tabs) {
                view.click(view.require(QStringLiteral("settings.tab.") + QLatin1String(tab)));
                settle(view);
                // Works from the root item and covers the tab just shown, which is why it runs
                // after each click and not once per window.
                EXPECT_EQ(view_pages::overflowingTexts(view.root()), QStringList()) << tab;
                EXPECT_FALSE(view.saveScreenshot(name + QLatin1Char('-') + QLatin1String(tab)).isEmpty());
            }
            view.checkNoWarnings();
        }
    }
}

// Working by keyboard: each Tab moves the focus to the next control and the
// window shows where it is, light and dark; no two steps look alike.
TEST_F(SettingsViewsTest, TabbingThroughTheWindowShowsWhereTheFocusIs)
{
    for (const bool dark : {false, true}) {
        SCOPED_TRACE(dark ? "dark" : "light");
        SettingsWindowModel model(environment, *appSettings, *preferences, *coordinator);
        tt::ViewHarness view(QSize(640, 540));
        ASSERT_TRUE(show(view, model, dark));
        settle(view);
        // Starts with the window before any key is pressed, so the very first step must already
        // look different.
        QList<QImage> seen{view.grab()};
        // Remembers the controls reached, to notice a focus that stays put or comes round within
        // the eight steps.
        QList<QQuickItem*> focused;
        for (int step = 0; step < 8; ++step) {
            view.pressKey(Qt::Key_Tab);
            settle(view);
            QQuickItem* item = view.window()->activeFocusItem();
            // Tab must land on something: without a focused item there would be nothing to name in
            // the trace.
            ASSERT_TRUE(item);
            SCOPED_TRACE(item->objectName().toStdString() + " " + item->metaObject()->className());
            EXPECT_FALSE(focused.contains(item)) << "each Tab reaches a new control";
            focused.append(item);
            const QImage image = view.grab();
            // Compares with each earlier picture, not just the last: step 0 has one to differ from
            // and step 7 has eight. Two controls whose focus looks the same would be caught even
            // when other steps lie between them.
            for (const QImage& earlier : seen)
                EXPECT_NE(image, earlier) << "the focus is not seen at step " << step;
            seen.append(image);
            view.saveScreenshot(QStringLiteral("settings-focus-%1-%2").arg(dark ? "dark" : "light").arg(step));
        }
        view.checkNoWarnings();
    }
}

// Ties the scroll bar to the page's own numbers, so the test holds for whichever tabs turn out to
// be taller than the window.
TEST_F(SettingsViewsTest, ATabTallerThanTheWindowShowsAScrollBarThatFollowsIt)
{
    const DocumentLocale locale(QLocale::English);
    SettingsWindowModel model(environment, *appSettings, *preferences, *coordinator);
    tt::ViewHarness view(QSize(640, 540));
    ASSERT_TRUE(show(view, model, false));
    settle(view);
    // Counts the tabs that did scroll, since the checks in the second half of the loop are skipped
    // for the rest.
    int taller = 0;
    for (const char* tab : {"general", "transcription", "copilot", "permissions", "account"}) {
        SCOPED_TRACE(tab);
        view.click(view.require(QStringLiteral("settings.tab.") + QLatin1String(tab)));
        settle(view);
        const QString name = QStringLiteral("settings.page.") + QLatin1String(tab);
        QQuickItem* page = view.require(name);
        ASSERT_TRUE(page);
        const double contentHeight = page->property("contentHeight").toDouble();
        const bool scrolls = contentHeight > page->height();
        // Checked in both directions: a tab that fits must not show a bar.
        EXPECT_EQ(view.shown(name + QStringLiteral(".scrollBar")), scrolls);
        if (!scrolls)
            continue;
        ++taller;
        QQuickItem* bar = view.require(name + QStringLiteral(".scrollBar"));
        QQuickItem* handle = view.require(name + QStringLiteral(".scrollBar.handle"));
        ASSERT_TRUE(bar && handle);
        // Along the tab's right edge, its handle as long as the share in view.
        EXPECT_NEAR(bar->mapToItem(page, QPointF(bar->width(), 0)).x(), page->width(), 1);
        // The handle's share of the bar equals the visible share of the content: 400 visible of
        // 800 gives half the bar. The tolerance of 0.02 allows for rounding.
        EXPECT_NEAR(handle->height() / bar->height(), page->height() / contentHeight, 0.02);

        // The wheel moves the page, and the handle with it.
        view.wheel(page, -3);
        settle(view);
        const double contentY = page->property("contentY").toDouble();
        EXPECT_GT(contentY, 0);
        // The same proportion holds for the position: 200 scrolled of 800 puts the handle a
        // quarter of the way down.
        EXPECT_NEAR(handle->y() / bar->height(), contentY / contentHeight, 0.02);
        // Goes back to the top so that the page is left as it was found.
        page->setProperty("contentY", 0);
    }
    // Without this the test would pass when no tab scrolled and none of the bar's checks had run.
    EXPECT_GE(taller, 1) << "at 640 by 540 some tab is taller than the window";
    view.checkNoWarnings();
}

// In the settings window itself, Escape closes a picker's open menu first
// and leaves the window; the next Escape closes the window.
TEST_F(SettingsViewsTest, EscapeClosesAnOpenPickerMenuBeforeTheWindow)
{
    const DocumentLocale locale(QLocale::Italian);
    SettingsWindowModel model(environment, *appSettings, *preferences, *coordinator);
    // This window is loaded without the dark property that the test page takes, so the scheme is
    // fixed on the appearance itself.
    appearance.pinScheme(designkit::Appearance::Scheme::Light);
    tt::ViewHarness view;
    installDeskViews(view.engine(), appearance);
    view.attachClock(coach->net.clock);
    // Loads the settings window of the shell instead of the test page, because the test is about a
    // window that Escape can close. The content is given by its address and receives the model
    // through contentProperties.
    ASSERT_TRUE(
        view.load(SceneHost::windowUrl(SceneHost::settings),
                  {{QStringLiteral("contentSource"), QUrl(QStringLiteral("qrc:/qt/qml/TalvoDesk/SettingsView.qml"))},
                   {QStringLiteral("contentProperties"),
                    QVariantMap{{QStringLiteral("viewModel"), QVariant::fromValue(&model)}}}}));
    QQuickWindow* window = view.window();
    ASSERT_TRUE(window);
    settle(view);
    // The window has to be visible beforehand, or finding it hidden at the end would mean nothing.
    ASSERT_TRUE(window->isVisible());
    view.click(view.require(QStringLiteral("settings.general.retentionPicker")));
    settle(view);
    QQuickItem* menu = view.find(QStringLiteral("settings.general.retentionPicker.menu.background"));
    // Looks at the menu's background, which is kept for the check after the first Escape.
    ASSERT_TRUE(menu && menu->isVisible()) << "the picker's menu opened";
    view.pressKey(Qt::Key_Escape);
    settle(view);
    EXPECT_FALSE(menu->isVisible()) << "the first Escape closes the menu";
    // The same key press must not act twice: had the menu let it through, the window would be
    // hidden already.
    EXPECT_TRUE(window->isVisible()) << "and keeps the window";
    view.pressKey(Qt::Key_Escape);
    settle(view);
    EXPECT_FALSE(window->isVisible()) << "the second closes the window";
}

// The general tab's pickers open their menus inside the settings window and
// close again, on a desktop with a compositor and on one without; the
// lower one too, near the window's foot.
TEST_F(SettingsViewsTest, ThePickersMenusOpenInsideTheWindowWithAndWithoutACompositor)
{
    const DocumentLocale locale(QLocale::Italian);
    // One model serves both desktops, while the view and its engine are made anew for each, since
    // the appearance is installed into the engine.
    SettingsWindowModel model(environment, *appSettings, *preferences, *coordinator);
    // Differs from the fixture's appearance just in the callback's answer, which makes it reduce
    // transparency.
    designkit::Appearance solid{QDBusConnection(QString()), [] { return false; }};
    for (designkit::Appearance* desktop : {&appearance, &solid}) {
        SCOPED_TRACE(desktop->reduceTransparency() ? "without a compositor" : "with a compositor");
        desktop->pinScheme(designkit::Appearance::Scheme::Light);
        tt::ViewHarness view;
        installDeskViews(view.engine(), *desktop);
        view.attachClock(coach->net.clock);
        ASSERT_TRUE(view.load(
            SceneHost::windowUrl(SceneHost::settings),
            {{QStringLiteral("contentSource"), QUrl(QStringLiteral("qrc:/qt/qml/TalvoDesk/SettingsView.qml"))},
             {QStringLiteral("contentProperties"),
              QVariantMap{{QStringLiteral("viewModel"), QVariant::fromValue(&model)}}}}));
        settle(view);
        // The upper picker is tried first, with the page still at its top.
        view_pages::expectMenusOpenInside(view,
                                          {{QStringLiteral("settings.general.retentionPicker"),
                                            QStringLiteral("settings.general.retentionPicker.menu")}});
        QQuickItem* lower = view.require(QStringLiteral("settings.general.templatePicker"));
        ASSERT_TRUE(lower);
        // The lower picker has to be scrolled into view before it can be opened, and this also
        // puts it near the window's foot, where a menu has the least room.
        reveal(view, "settings.page.general", lower);
        settle(view);
        view_pages::expectMenusOpenInside(view,
                                          {{QStringLiteral("settings.general.templatePicker"),
                                            QStringLiteral("settings.general.templatePicker.menu")}});
    }
}

// Goes through the general tab in one sitting, and later parts build on earlier ones: the usage
// first, then a switch, the pruning, and last the hot keys.
TEST_F(SettingsViewsTest, TheGeneralTabWritesAndPrunesOnConfirmation)
{
    const DocumentLocale locale(QLocale::Italian);
    SettingsWindowModel model(environment, *appSettings, *preferences, *coordinator);
    tt::ViewHarness view(QSize(640, 540));
    ASSERT_TRUE(show(view, model, false));
    settle(view);
    EXPECT_EQ(view.textOf(QStringLiteral("settings.general.usage")),
              text("mac.settings.recordings.usage %@", library::RecordingArchive::byteCountText(734'000'000)));
    EXPECT_TRUE(view.shown("settings.general.onlyLocal"));

    QQuickItem* autoStop = view.require(QStringLiteral("settings.general.autoStopToggle"));
    view.click(autoStop);
    // Read straight after the click with no settling between, so the switch has to store its value
    // at once.
    EXPECT_EQ(settings->boolValue(QStringLiteral("autoStopAtMeetingEnd")), false);
    // The switch is the setting's own: a change by anyone else moves it too.
    settings->set(QStringLiteral("autoStopAtMeetingEnd"), true);
    EXPECT_TRUE(autoStop->property("checked").toBool());
    // The same through the settings object, and in the other direction, so that the two ways of
    // writing are both seen to move the switch.
    appSettings->setAutoStopAtMeetingEnd(false);
    EXPECT_FALSE(autoStop->property("checked").toBool());

    // A week, then the pruning of the one meeting due.
    model.general()->chooseRetention(7);
    library::PrunePlan::Item item;
    item.id = QStringLiteral("m1");
    item.title = QStringLiteral("Demo Q3");
    item.startedAt = Date::fromQDateTime(QDateTime(QDate(2026, 3, 2), QTime(9, 0), Qt::UTC));
    item.bytes = 12'000'000;
    item.isVisibleToCurrentAccount = true;
    // Set after the window is open: the plan is requested when the button is pressed, not when the
    // window is built.
    environment.plan.items = {item};
    environment.freed = 12'000'000;
    // The usage after the removal: 734'000'000 less 12'000'000 freed is 722'000'000. The zero says
    // that no meeting has audio only here any more, which has to hide that line.
    environment.footprint = {722'000'000, 0};
    QQuickItem* prune = view.require(QStringLiteral("settings.general.prune"));
    ASSERT_TRUE(prune && prune->isVisible());
    view.click(prune);
    settle(view);
    // The confirmation must be showing before its button is pressed, and nothing is removed until
    // then.
    ASSERT_TRUE(view.shown("settings.general.pruneConfirm.prune"));
    EXPECT_FALSE(view.saveScreenshot(QStringLiteral("settings-prune-confirm")).isEmpty());
    view.click(view.require(QStringLiteral("settings.general.pruneConfirm.prune")));
    settle(view);
    EXPECT_EQ(environment.pruned.size(), 1);
    EXPECT_FALSE(view.shown("settings.general.pruneConfirm.prune"));
    EXPECT_TRUE(view.shown("settings.general.freed"));
    EXPECT_FALSE(view.shown("settings.general.onlyLocal"));

    // Changed on the model while the window is open; the button found earlier must hide by itself.
    model.general()->chooseRetention(0);
    EXPECT_FALSE(prune->isVisible()) << "forever has nothing to prune";

    // The hot keys switch stores at once (their registration follows the setting).
    const bool hotKeysWere = appSettings->globalHotKeysEnabled();
    QQuickItem* hotKeys = view.require(QStringLiteral("settings.general.hotKeysToggle"));
    // This switch is further down the page, and a click needs it inside the visible part.
    reveal(view, "settings.page.general", hotKeys);
    settle(view);
    view.click(hotKeys);
    EXPECT_EQ(settings->boolValue(QStringLiteral("globalHotKeysEnabled")), !hotKeysWere);
}

// Follows one request from the button to the changed row, with the whole window in between.
TEST_F(SettingsViewsTest, APermissionGrantedAfterItsRequestLosesItsButton)
{
    using platform::PermissionKind;
    const DocumentLocale locale(QLocale::Italian);
    // The calendar needs the system settings, so its button reads differently from the
    // microphone's and serves as the comparison.
    environment.permissionSource.current.insert(PermissionKind::calendar, platform::PermissionStatus::needsSettings);
    // What the microphone's status becomes once it has been requested; until then the row still
    // offers its button.
    environment.permissionSource.afterRequest.insert(PermissionKind::microphone, platform::PermissionStatus::granted);
    SettingsWindowModel model(environment, *appSettings, *preferences, *coordinator);
    tt::ViewHarness view(QSize(640, 540));
    ASSERT_TRUE(show(view, model, false));
    settle(view);
    view.click(view.require(QStringLiteral("settings.tab.permissions")));
    settle(view);
    EXPECT_EQ(view.textOf(QStringLiteral("settings.permission.calendar.button")), text("mac.permission.openSettings"));
    QQuickItem* microphone = view.require(QStringLiteral("settings.permission.microphone.button"));
    ASSERT_TRUE(microphone && microphone->isVisible());
    view.click(microphone);
    settle(view);
    // The calendar must not appear here: pressing one row's button asks for that kind alone.
    EXPECT_EQ(environment.permissionSource.requests, QList<PermissionKind>{PermissionKind::microphone});
    // The window has to read the permissions again by itself after the request, since the test
    // does not ask it to.
    EXPECT_FALSE(view.shown("settings.permission.microphone.button"));
    EXPECT_EQ(view.textOf(QStringLiteral("settings.permission.microphone.status")), text("mac.permission.granted"));
    EXPECT_FALSE(view.saveScreenshot(QStringLiteral("settings-permissions-granted")).isEmpty());
}

// The transcription tab's engine rows, by the name each row's object ends in.
const char* const engineRows[] = {"onDevice", "scribe", "xai", "whisper"};

// The engine rows a screen reader hears as checked, of those the tab offers.
QStringList checkedEngineRows(tt::ViewHarness& view)
{
    QStringList checked;
    for (const char* engine : engineRows) {
        // Uses find and accepts a missing item, because an installation that cannot sign in offers
        // fewer rows.
        QQuickItem* item = view.find(QStringLiteral("settings.transcription.engine.") + QLatin1String(engine));
        // Asks the accessibility interface and not the QML property, so the answer is what a
        // screen reader would be told.
        QAccessibleInterface* row = item ? QAccessible::queryAccessibleInterface(item) : nullptr;
        if (row && row->state().checked)
            checked.append(QLatin1String(engine));
    }
    return checked;
}

// Clicks a row that must refuse, then one that must accept, and compares the checked row with the
// store after each.
TEST_F(SettingsViewsTest, TheOnDeviceRowWithoutASpeechModelLeavesTheEngineAsItWas)
{
    const DocumentLocale locale(QLocale::English);
    environment.speechHere = false;
    SettingsWindowModel model(environment, *appSettings, *preferences, *coordinator);
    tt::ViewHarness view(QSize(640, 540));
    ASSERT_TRUE(show(view, model, false));
    settle(view);
    view.click(view.require(QStringLiteral("settings.tab.transcription")));
    settle(view);
    EXPECT_EQ(view.textOf(QStringLiteral("settings.transcription.engine.onDevice.text")),
              text("mac.settings.engineUnavailable %@", text("mac.engine.onDevice")));
    // Nothing is stored, so this is the default engine; it is the state that the refused click has
    // to leave in place.
    EXPECT_EQ(checkedEngineRows(view), QStringList{QStringLiteral("scribe")});
    view.click(view.require(QStringLiteral("settings.transcription.engine.onDevice")));
    // The key is still absent: the refusal neither stores the refused engine nor writes down the
    // default.
    EXPECT_FALSE(settings->value(QStringLiteral("transcriptionModel")));
    EXPECT_EQ(model.transcription()->engine(), TranscriptionModel::scribe);
    EXPECT_EQ(checkedEngineRows(view), QStringList{QStringLiteral("scribe")}) << "a refused row is not checked";
    // A row that works, to show that the earlier click was refused and not simply lost.
    view.click(view.require(QStringLiteral("settings.transcription.engine.whisper")));
    EXPECT_EQ(settings->stringValue(QStringLiteral("transcriptionModel")), QStringLiteral("whisper"));
    EXPECT_EQ(checkedEngineRows(view), QStringList{QStringLiteral("whisper")});
    // The general model was not touched: it has to take the engine's name from the same choice.
    EXPECT_EQ(model.general()->engineName(), QStringLiteral("OpenAI Whisper")) << "the system rows follow";
}

// Signed out, the account tab offers a sign-in where the build can sign in,
// and where it never can, only the note that says so; nor does the general
// tab offer to send meetings to the CRM there.
TEST_F(SettingsViewsTest, SignedOutTheWindowOffersOnlyWhatTheBuildCanDo)
{
    // The fixture signs a user in, so the signed-out state has to be made here, before any model
    // is built.
    environment.user.reset();
    // Both kinds of installation go through the same checks, and canSignIn is itself the expected
    // answer for what depends on signing in.
    for (const bool canSignIn : {true, false}) {
        for (const ViewVariant& variant : viewVariants) {
            const QString name =
                variant.name(canSignIn ? "settings-account-signed-out" : "settings-account-no-sign-in");
            SCOPED_TRACE(name.toStdString());
            const DocumentLocale locale(variant.language);
            // The refusal as the sign-in store words it, in the interface's language.
            environment.signInRefusal = canSignIn ? std::nullopt : std::optional(text("auth.error.missingClientId"));
            SettingsWindowModel model(environment, *appSettings, *preferences, *coordinator);
            tt::ViewHarness view(QSize(640, 540));
            ASSERT_TRUE(show(view, model, variant.dark));
            settle(view);
            // The general tab shows first, so its rows can be checked before any tab is clicked.
            EXPECT_EQ(view.shown(QStringLiteral("settings.general.delivery")), canSignIn);
            EXPECT_EQ(view.shown(QStringLiteral("settings.general.autoDeliverToggle")), canSignIn);
            // Only a delivered meeting's audio is ever removed: no retention to choose.
            EXPECT_EQ(view.shown(QStringLiteral("settings.general.retention")), canSignIn);
            EXPECT_EQ(view.shown(QStringLiteral("settings.general.prune")), canSignIn);
            // Showing the recordings folder needs no account, so this row stays in both kinds of
            // installation.
            EXPECT_TRUE(view.shown(QStringLiteral("settings.general.reveal")));
            if (!canSignIn) {
                EXPECT_FALSE(view.saveScreenshot(variant.name("settings-general-no-sign-in")).isEmpty());
            }
            view.click(view.require(QStringLiteral("settings.tab.account")));
            settle(view);
            EXPECT_EQ(view.shown(QStringLiteral("settings.account.signIn")), canSignIn);
            EXPECT_TRUE(view.shown(QStringLiteral("settings.account.signedOutNote")));
            // Where no sign-in is possible the note is two sentences, the refusal itself and what
            // still works, joined by a space.
            EXPECT_EQ(view.textOf(QStringLiteral("settings.account.signedOutNote")),
                      canSignIn ? text("mac.settings.signedOutNote")
                                : text("auth.error.missingClientId") + u' ' + text("auth.unavailable.localOnly"));
            EXPECT_FALSE(view.saveScreenshot(name).isEmpty());
            EXPECT_EQ(view_pages::lowContrastTexts(view.window()->contentItem(), view.grab()), QStringList());
            // The environment is shared by all the passes, so an earlier sign-in would still be on
            // record here.
            environment.calls.clear();
            // Called on the model because the button is missing in half of the passes: the model
            // has to refuse by itself and not count on the button being hidden.
            model.account()->signIn();
            EXPECT_EQ(environment.calls.contains(QStringLiteral("signIn")), canSignIn);
        }
    }
}

// A screen reader reads each engine row as a choice of one named group, in
// either language, not as a loose button under the section's heading.
// Nothing is sent where no sign-in can ever be: the transcription tab
// offers no service's engine, only the one on this computer, chosen.
// The engine rows the tab shows, by the name each row's object ends in, in order.
QStringList shownEngineRows(tt::ViewHarness& view)
{
    QStringList rows;
    // The container of the rows; should it be missing, the loop runs over an empty list and the
    // result is empty.
    QQuickItem* choices = view.require(QStringLiteral("settings.transcription.engine.choices"));
    const QString prefix = QStringLiteral("settings.transcription.engine.");
    // Looks exactly two levels down: the container's children, and the named parts within each of
    // them. A deeper nesting in the QML would need a change here.
    for (QQuickItem* row : choices ? choices->childItems() : QList<QQuickItem*>())
        for (QQuickItem* part : row->childItems())
            if (part->isVisible() && part->objectName().startsWith(prefix) && !part->objectName().endsWith(u".text"))
                rows.append(part->objectName().mid(prefix.size()));
    return rows;
}

// Nothing is sent where no sign-in can ever be: the transcription tab
// offers no service's engine, only the one on this computer, chosen, which
// says while it lacks its model that it needs one.
TEST_F(SettingsViewsTest, ABuildThatCannotSignInOffersOnlyTheEngineOnThisComputer)
{
    // No user and a refusal to sign in together make the installation that sends nothing.
    environment.user.reset();
    environment.speechHere = false;
    // Worded once, before the loop sets a locale; what matters to this test is that a refusal
    // exists, not how it reads.
    environment.signInRefusal = text("auth.error.missingClientId");
    for (const ViewVariant& variant : viewVariants) {
        const QString name = variant.name("settings-transcription-no-sign-in");
        SCOPED_TRACE(name.toStdString());
        const DocumentLocale locale(variant.language);
        SettingsWindowModel model(environment, *appSettings, *preferences, *coordinator);
        tt::ViewHarness view(QSize(640, 540));
        ASSERT_TRUE(show(view, model, variant.dark));
        view.click(view.require(QStringLiteral("settings.tab.transcription")));
        settle(view);
        // The list comes from what is visible and not from a fixed set of names, so an unexpected
        // extra engine would show up.
        EXPECT_EQ(shownEngineRows(view), QStringList{QStringLiteral("onDevice")});
        QQuickItem* row = view.require(QStringLiteral("settings.transcription.engine.onDevice"));
        // Chosen although it lacks its model, while an installation that can upload falls back to
        // scribe in that state.
        EXPECT_TRUE(row && row->property("checked").toBool()) << "chosen by default";
        EXPECT_EQ(view.textOf(QStringLiteral("settings.transcription.engine.onDevice.text")),
                  text("mac.settings.engineUnavailable %@", text("mac.engine.onDevice")));
        EXPECT_FALSE(view.saveScreenshot(name).isEmpty());
    }
}

// Reads the accessibility tree in both languages: first the group and its name, then that each
// engine row hangs directly under it.
TEST_F(SettingsViewsTest, TheEngineRowsAreOneGroupNamedForWhatTheyChoose)
{
    for (const QLocale::Language language : {QLocale::Italian, QLocale::English}) {
        SCOPED_TRACE(QLocale::languageToString(language).toStdString());
        const DocumentLocale locale(language);
        SettingsWindowModel model(environment, *appSettings, *preferences, *coordinator);
        tt::ViewHarness view(QSize(640, 540));
        ASSERT_TRUE(show(view, model, false));
        settle(view);
        // The transcription page is opened first, since the group is looked up among the shown
        // controls.
        view.click(view.require(QStringLiteral("settings.tab.transcription")));
        settle(view);

        QQuickItem* choices = view.require(QStringLiteral("settings.transcription.engine.choices"));
        ASSERT_NE(choices, nullptr);
        QAccessibleInterface* group = QAccessible::queryAccessibleInterface(choices);
        ASSERT_NE(group, nullptr);
        EXPECT_EQ(group->role(), QAccessible::Grouping);
        EXPECT_EQ(group->text(QAccessible::Name), text("mac.settings.transcribeWith"));
        // Guards the check above: if the lookup gave back the key itself, both sides there would
        // agree on it and a missing translation would pass.
        EXPECT_NE(text("mac.settings.transcribeWith"), QStringLiteral("mac.settings.transcribeWith"));
        for (const char* engine : engineRows) {
            QAccessibleInterface* row = QAccessible::queryAccessibleInterface(
                view.require(QStringLiteral("settings.transcription.engine.") + QLatin1String(engine)));
            ASSERT_NE(row, nullptr) << engine;
            // Compares the object behind the accessible parent, so a row placed in a further group
            // of its own would fail. A row without a parent gives nullptr and fails too.
            EXPECT_EQ(row->parent() ? row->parent()->object() : nullptr, choices) << engine << ": in the group";
        }
    }
}

// Each row of a one-of-several choice is heard as a radio button, checked
// where the tab's model has its choice: not as a push button, which is what
// a pressable row's control reports whatever its QML says.
TEST_F(SettingsViewsTest, EveryRowOfAChoiceIsHeardAsARadioButtonCheckedAsChosen)
{
    const DocumentLocale locale(QLocale::English);
    SettingsWindowModel model(environment, *appSettings, *preferences, *coordinator);
    // One group of rows to check: where it is, how its rows are named, what it offers and which
    // value the model holds.
    struct Choice {
        const char* tab;
        const char* rowPrefix;
        // Taken from the same lists that the tab is built on, so a new choice is checked here
        // without changing the test.
        QVariantList rows;
        QString chosen;
    };
    // The values are read once, before the view exists. The test changes no choice, so they still
    // hold when the rows are looked at.
    const Choice choices[] = {
        {"transcription", "settings.transcription.engine.", model.transcription()->engineChoices(),
         model.transcription()->engineText()},
        {"copilot", "settings.copilot.frequency.", CopilotSettingsModel::frequencyChoices(),
         model.copilot()->frequency()},
    };
    tt::ViewHarness view(QSize(640, 540));
    ASSERT_TRUE(show(view, model, false));
    for (const Choice& choice : choices) {
        SCOPED_TRACE(choice.tab);
        settle(view);
        view.click(view.require(QStringLiteral("settings.tab.") + QLatin1String(choice.tab)));
        settle(view);
        // With fewer than two rows the list would offer no real choice, and the checks in the loop
        // could pass on an empty one.
        ASSERT_GE(choice.rows.size(), 2);
        int checked = 0;
        for (const QVariant& entry : choice.rows) {
            const QString value = entry.toMap().value(QStringLiteral("value")).toString();
            SCOPED_TRACE(value.toStdString());
            QAccessibleInterface* row =
                QAccessible::queryAccessibleInterface(view.require(QLatin1String(choice.rowPrefix) + value));
            ASSERT_NE(row, nullptr);
            EXPECT_EQ(row->role(), QAccessible::RadioButton);
            EXPECT_FALSE(row->text(QAccessible::Name).isEmpty());
            // Each row is checked both ways: the chosen one must say that it is checked, and the
            // others that they are not.
            EXPECT_EQ(row->state().checked, value == choice.chosen);
            checked += row->state().checked ? 1 : 0;
        }
        // Also catches a chosen value that belongs to no row: each row would then rightly be
        // unchecked and the loop alone would pass.
        EXPECT_EQ(checked, 1);
    }
}

// The calendars of the permissions tab, as a person sees them: the
// desktop's accounts and a file, one calendar the server does not answer
// for, the named files with one gone; and the same section on a desktop
// without the calendar service and without the permission, in both
// languages, light and dark.
class CalendarSectionViewsTest : public SettingsViewsTest {
protected:
    void SetUp() override
    {
        // Builds the signed-in state of the base first; what follows adds calendars to that
        // environment and to those settings.
        SettingsViewsTest::SetUp();
        // The smallest calendar, with no events. The files have to exist on disk, because the
        // section checks the named locations.
        writeFile(QStringLiteral("Calendari/clienti-2026.ics"), "BEGIN:VCALENDAR\r\nEND:VCALENDAR\r\n");
        writeFile(QStringLiteral("Esportati/kde.ics"), "BEGIN:VCALENDAR\r\nEND:VCALENDAR\r\n");
        // The full path doubles as the id and the account text of the file's calendar in the list
        // below.
        exported = path(QStringLiteral("Calendari/clienti-2026.ics"));
        environment.permissionSource.current.insert(platform::PermissionKind::calendar,
                                                    platform::PermissionStatus::granted);
        environment.calendarStore.serviceAvailable = true;
        using platform::CalendarOrigin;
        // The order given is not the order shown: "Compleanni" is second here but row 0 in the
        // tab, "Lavoro" is row 1, and the calendar whose server does not answer is row 2.
        environment.calendarStore.allSources = {
            {QStringLiteral("g-work"), QStringLiteral("Lavoro"), QStringLiteral("Google · anna.rossi@talvo.it"),
             QStringLiteral("#1e88e5"), CalendarOrigin::service, false, QString()},
            {QStringLiteral("g-birthdays"), QStringLiteral("Compleanni"),
             QStringLiteral("Google · anna.rossi@talvo.it"), QStringLiteral("#8e24aa"), CalendarOrigin::service, true,
             QString()},
            {QStringLiteral("n-team"), QStringLiteral("Squadra commerciale Nord-Est e clienti chiave"),
             QStringLiteral("Nextcloud · anna@cloud.ostrel-consulenze-commerciali.it"), QStringLiteral("#43a047"),
             CalendarOrigin::service, false, QStringLiteral("Il server non risponde: riprovo tra poco.")},
            {exported, QStringLiteral("Clienti 2026"), exported, QString(), CalendarOrigin::file, false, QString()}};
        // A copy to restore from, because the first test replaces the store's list part of the way
        // through.
        sources = environment.calendarStore.allSources;
        // Calendars are left out by id. This one starts switched off, and the others on.
        settings->set(QStringLiteral("calendarExcludedSources"), QStringList{QStringLiteral("g-birthdays")});
        // A file, a folder and a path that was not created, in this order, so that row 2 of the
        // files is the one reported missing.
        settings->set(QStringLiteral("calendarFiles"),
                      QStringList{exported, path(QStringLiteral("Esportati")),
                                  path(QStringLiteral("Vecchi/archivio-calendario-dal-2019-al-2024.ics"))});
    }

    // The permissions tab shown, the named files checked, the section in view.
    QQuickItem* openSection(tt::ViewHarness& view, SettingsWindowModel& model)
    {
        view.click(view.require(QStringLiteral("settings.tab.permissions")));
        settle(view);
        // The named files are checked in the background, and until that is done the rows do not
        // yet say which of them is missing.
        EXPECT_TRUE(tt::waitUntil([&] { return !model.calendars()->isChecking(); }));
        settle(view);
        QQuickItem* section = view.require(QStringLiteral("settings.calendars"));
        reveal(view, "settings.page.permissions", section);
        settle(view);
        return section;
    }

    // An item of the section by name, looked for in the section alone: a
    // search of the whole window for an item that is not there takes seconds.
    static QQuickItem* itemUnder(QQuickItem* item, const QString& name)
    {
        // One test covers both ends of the search: a null item is handed back as null, and a match
        // is returned without looking at its children.
        if (!item || item->objectName() == name)
            return item;
        // Goes depth first and stops at the first match, so of two items with the same name the
        // earlier one wins.
        for (QQuickItem* child : item->childItems())
            if (QQuickItem* found = itemUnder(child, name))
                return found;
        return nullptr;
    }

    // The path of the calendar file that exists, used by the tests to name it in the settings.
    QString exported;
    QList<platform::CalendarSource> sources;
};

TEST_F(CalendarSectionViewsTest, TheCalendarsInBothLanguagesAndSchemes)
{
    for (const ViewVariant& variant : viewVariants) {
        SCOPED_TRACE(variant.name("settings-calendars").toStdString());
        const DocumentLocale locale(variant.language);
        // An earlier variant may have ended without the service and without the permission, so the
        // full state is put back before the model is built.
        environment.calendarStore.serviceAvailable = true;
        environment.calendarStore.allSources = sources;
        environment.permissionSource.current.insert(platform::PermissionKind::calendar,
                                                    platform::PermissionStatus::granted);
        SettingsWindowModel model(environment, *appSettings, *preferences, *coordinator);
        tt::ViewHarness view(QSize(640, 540));
        ASSERT_TRUE(show(view, model, variant.dark));
        settle(view);
        ASSERT_TRUE(openSection(view, model));

        EXPECT_EQ(view.textOf(QStringLiteral("settings.calendars.calendar.0.title")), QStringLiteral("Compleanni"));
        EXPECT_EQ(view.textOf(QStringLiteral("settings.calendars.calendar.0.account")),
                  QStringLiteral("Google · anna.rossi@talvo.it"));
        // Its id is in the excluded list; the next check takes a calendar that is not, so that
        // both positions of the switch are seen.
        EXPECT_FALSE(view.require(QStringLiteral("settings.calendars.calendar.0.toggle"))->property("checked").toBool())
            << "the calendar left out";
        EXPECT_TRUE(view.require(QStringLiteral("settings.calendars.calendar.1.toggle"))->property("checked").toBool());
        // The problem text belongs to one row alone: row 2 shows it and row 1 does not.
        EXPECT_TRUE(view.shown(QStringLiteral("settings.calendars.calendar.2.problem")));
        EXPECT_FALSE(view.shown(QStringLiteral("settings.calendars.calendar.1.problem")));
        EXPECT_FALSE(view.shown(QStringLiteral("settings.calendars.note")));
        // Row 1 of the files is the folder, which can be taken off the list like a file.
        EXPECT_TRUE(view.require(QStringLiteral("settings.calendars.file.1.remove")));
        EXPECT_EQ(view.textOf(QStringLiteral("settings.calendars.file.2.problem")),
                  text("mac.settings.calendars.missing"));
        EXPECT_FALSE(view.shown(QStringLiteral("settings.calendars.noFiles")));
        EXPECT_EQ(view_pages::overflowingTexts(view.root()), QStringList());
        EXPECT_EQ(view_pages::lowContrastTexts(view.window()->contentItem(), view.grab()), QStringList());
        EXPECT_FALSE(view.saveScreenshot(variant.name("settings-calendars")).isEmpty());
        QQuickItem* page = view.require(QStringLiteral("settings.page.permissions"));
        // The lists do not fit together in the window, so the page is moved to the files and the
        // contrast is measured again on what then shows.
        reveal(view, "settings.page.permissions", view.require(QStringLiteral("settings.calendars.file.0")));
        settle(view);
        EXPECT_EQ(view_pages::lowContrastTexts(view.window()->contentItem(), view.grab()), QStringList());
        EXPECT_FALSE(view.saveScreenshot(variant.name("settings-calendars-files")).isEmpty());
        page->setProperty("contentY", 0);
        view.checkNoWarnings();
        // The other states in Italian and light, and in English and dark: each seen in both
        // languages and both schemes at half the cost.
        if ((variant.language == QLocale::Italian) == variant.dark)
            continue;

        // The desktop without the calendar service: the files and why no account shows.
        environment.calendarStore.serviceAvailable = false;
        // The last source is the file's calendar. It is copied into the new list before the old
        // one is replaced.
        environment.calendarStore.allSources = {environment.calendarStore.allSources.last()};
        // The scripted store is changed by plain assignment, so it has to announce the change
        // itself for the tab to read it again.
        Q_EMIT environment.calendarStore.changed();
        settle(view);
        reveal(view, "settings.page.permissions", view.require(QStringLiteral("settings.calendars")));
        settle(view);
        EXPECT_EQ(view.textOf(QStringLiteral("settings.calendars.note")), text("mac.settings.calendars.noService"));
        // With the accounts gone the file's calendar moves up to row 0, where "Compleanni" stood
        // before.
        EXPECT_EQ(view.textOf(QStringLiteral("settings.calendars.calendar.0.title")), QStringLiteral("Clienti 2026"));
        EXPECT_EQ(view_pages::overflowingTexts(view.root()), QStringList());
        EXPECT_EQ(view_pages::lowContrastTexts(view.window()->contentItem(), view.grab()), QStringList());
        EXPECT_FALSE(view.saveScreenshot(variant.name("settings-calendars-noservice")).isEmpty());

        // Without the permission: nothing listed, the permission's own offer.
        environment.permissionSource.current.insert(platform::PermissionKind::calendar,
                                                    platform::PermissionStatus::needsSettings);
        // The changed permission is not announced by anything here, so the window is asked to read
        // the system's state again.
        model.refreshSystemState();
        settle(view);
        EXPECT_EQ(view.textOf(QStringLiteral("settings.calendars.note")), text("mac.settings.calendars.noAccess"));
        EXPECT_EQ(view.textOf(QStringLiteral("settings.calendars.access")), text("mac.permission.openSettings"));
        // The row was there a moment ago, so this shows that it was removed and not just left
        // undrawn.
        EXPECT_FALSE(itemUnder(view.require(QStringLiteral("settings.calendars")),
                               QStringLiteral("settings.calendars.calendar.0")));
        reveal(view, "settings.page.permissions", view.require(QStringLiteral("settings.calendars")));
        settle(view);
        EXPECT_EQ(view_pages::overflowingTexts(view.root()), QStringList());
        EXPECT_FALSE(view.saveScreenshot(variant.name("settings-calendars-noaccess")).isEmpty());
        view.checkNoWarnings();
    }
}

// By keyboard alone: Tab reaches each switch and button of the section and
// shows where it is; Space and Return flip a switch (which keeps the focus)
// and press a button.
TEST_F(CalendarSectionViewsTest, TheSwitchesAndButtonsWorkFromTheKeyboard)
{
    const DocumentLocale locale(QLocale::Italian);
    // Both passes share one store and one environment, and each pass changes them, so whatever it
    // relies on is set again at the top.
    for (const bool dark : {false, true}) {
        SCOPED_TRACE(dark ? "dark" : "light");
        settings->set(QStringLiteral("calendarExcludedSources"), QStringList{QStringLiteral("g-birthdays")});
        settings->set(QStringLiteral("calendarFiles"), QStringList{exported, path(QStringLiteral("Esportati"))});
        SettingsWindowModel model(environment, *appSettings, *preferences, *coordinator);
        tt::ViewHarness view(QSize(640, 540));
        ASSERT_TRUE(show(view, model, dark));
        settle(view);
        openSection(view, model);

        QQuickItem* first = view.require(QStringLiteral("settings.calendars.calendar.0.toggle"));
        ASSERT_TRUE(first);
        // The control before the section hands the focus on to the first switch.
        QQuickItem* before = first->nextItemInFocusChain(false);
        ASSERT_TRUE(before);
        before->forceActiveFocus(Qt::TabFocusReason);
        settle(view);
        // Taken while the control before the section has the focus, so the two pictures differ by
        // where the focus is shown.
        const QImage unfocused = view.grab();
        view.pressKey(Qt::Key_Tab);
        settle(view);
        ASSERT_EQ(view.window()->activeFocusItem(), first);
        EXPECT_NE(view.grab(), unfocused) << "the focus shows";
        view.saveScreenshot(QStringLiteral("settings-calendars-focus-%1").arg(dark ? "dark" : "light"));

        view.pressKey(Qt::Key_Space);
        settle(view);
        // The only excluded calendar was taken back, and the key is then removed rather than kept
        // with an empty list.
        EXPECT_EQ(settings->stringArrayValue(QStringLiteral("calendarExcludedSources")), std::nullopt)
            << "Space takes the calendar back";
        // The list of calendars has changed, and a row built anew for it would lose the focus. The
        // same item must still hold it.
        EXPECT_EQ(view.window()->activeFocusItem(), first) << "the switch keeps the focus";
        EXPECT_TRUE(first->property("checked").toBool());

        view.pressKey(Qt::Key_Tab);
        settle(view);
        QQuickItem* second = view.require(QStringLiteral("settings.calendars.calendar.1.toggle"));
        ASSERT_EQ(view.window()->activeFocusItem(), second);
        view.pressKey(Qt::Key_Return);
        settle(view);
        // "Lavoro" is row 1, so its id is what the list holds now. Nothing of the earlier
        // exclusion returns.
        EXPECT_EQ(settings->stringArrayValue(QStringLiteral("calendarExcludedSources")),
                  QStringList{QStringLiteral("g-work")})
            << "Return leaves it out";
        EXPECT_FALSE(second->property("checked").toBool());
        EXPECT_EQ(view.window()->activeFocusItem(), second);
        // A change made elsewhere still moves the switch the user flipped.
        settings->remove(QStringLiteral("calendarExcludedSources"));
        settle(view);
        EXPECT_TRUE(second->property("checked").toBool());

        // On through the other switches to the first file's button, which Return presses.
        QQuickItem* remove = view.require(QStringLiteral("settings.calendars.file.0.remove"));
        // Limited to six steps, so that a broken focus chain ends in the failed check below and
        // not in an endless loop.
        for (int step = 0; step < 6 && view.window()->activeFocusItem() != remove; ++step) {
            view.pressKey(Qt::Key_Tab);
            settle(view);
        }
        ASSERT_EQ(view.window()->activeFocusItem(), remove);
        view.pressKey(Qt::Key_Return);
        settle(view);
        // Removing the first file leaves the folder, which becomes the first entry.
        EXPECT_EQ(settings->stringArrayValue(QStringLiteral("calendarFiles")),
                  QStringList{path(QStringLiteral("Esportati"))});

        // The buttons that add open the desktop's file chooser; what it answers is listed.
        const QString chosen = path(QStringLiteral("Esportati/kde.ics"));
        // What the scripted file chooser answers. The file lies in the folder already listed and
        // is still added as an entry of its own.
        environment.chosenLocations = {chosen};
        // The record would otherwise still hold the choices of the earlier pass.
        environment.choices.clear();
        QQuickItem* add = view.require(QStringLiteral("settings.calendars.addFiles"));
        ASSERT_TRUE(add);
        add->forceActiveFocus(Qt::TabFocusReason);
        view.pressKey(Qt::Key_Space);
        settle(view);
        view.pressKey(Qt::Key_Tab);
        settle(view);
        ASSERT_EQ(view.window()->activeFocusItem(), view.require(QStringLiteral("settings.calendars.addFolder")));
        // An empty answer, as when the chooser is closed without a choice: the folder button must
        // then add nothing.
        environment.chosenLocations = {};
        view.pressKey(Qt::Key_Return);
        settle(view);
        // Both choosers were opened, in this order, although the second added nothing.
        EXPECT_EQ(environment.choices,
                  (QList<SettingsEnvironment::CalendarChoice>{SettingsEnvironment::CalendarChoice::files,
                                                              SettingsEnvironment::CalendarChoice::folder}));
        // The chosen file comes after the folder: additions go to the end of the list.
        EXPECT_EQ(settings->stringArrayValue(QStringLiteral("calendarFiles")),
                  (QStringList{path(QStringLiteral("Esportati")), chosen}));
        // Row 1 is the new entry, shown by its file name without the folder in front.
        EXPECT_EQ(view.textOf(QStringLiteral("settings.calendars.file.1.name")), QStringLiteral("kde.ics"));
        view.checkNoWarnings();
    }
}

} // namespace
} // namespace talvo::desk::settings_views_tests
