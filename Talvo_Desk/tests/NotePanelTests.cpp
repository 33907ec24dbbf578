// The floating notes panel's rules without a display: where it goes and how
// wide it gets (pure geometry), and the controller over a scripted window,
// pointer, shortcut registry and environment on the test clock, with the
// frame and the side width in a real settings file.

#include "Talvo_Desk/tests/LiveTranscriptDoubles.h"
#include "Talvo_Desk/tests/NotePanelDoubles.h"

#include "Support/Settings.h"
#include "Support/Texts.h"
#include "Talvo_Desk/Common/LiveTranscriptLook.h"
#include "Talvo_Desk/LiveTranscript/LiveTranscriptBarModel.h"
#include "Talvo_Desk/LiveTranscript/LiveTranscriptFollowModel.h"
#include "Talvo_Desk/LiveTranscript/LiveTranscriptViewModel.h"
#include "Talvo_Desk/LiveTranscript/NoLiveTranscriptCardModel.h"
#include "Talvo_Desk/LiveTranscript/PanelShortcuts.h"
#include "Talvo_Desk/NotesPanel/NotePanelController.h"
#include "Talvo_Desk/NotesPanel/NotePanelGeometry.h"
#include "Talvo_Desk/NotesPanel/NotePanelLiveModel.h"
#include "Talvo_Desk/NotesPanel/NotePanelViewModel.h"
#include "Talvo_Desk/NotesPanel/PanelGrabStripModel.h"
#include "TestSupport/TempFolder.h"
#include "TestSupport/TestClock.h"

#include <QGuiApplication>

#include <gtest/gtest.h>

#include <map>

namespace talvo::desk {
namespace {

using namespace std::chrono_literals;
using Placement = LiveTranscriptPreferences::Placement;
using testing::RecordingHotKeys;
using testing::ScriptedPanelEnvironment;
using testing::ScriptedPanelWindow;
using testing::ScriptedPointer;

// ---------------------------------------------------------------- geometry

TEST(NotePanelGeometry, FirstFrameCentresOrEnlargesTheSavedOne)
{
    // Rectangles are x, y, width, height with y growing downwards. Without a saved frame a 400 by
    // 600 panel is centred: (1440 - 400) / 2 = 520 and (900 - 600) / 2 = 150.
    const QRectF screen(0, 0, 1440, 900);
    EXPECT_EQ(NotePanelGeometry::initialFrame(std::nullopt, screen), QRectF(520, 150, 400, 600));
    // Each side is raised on its own to at least 400 by 530 while the top left corner stays, so
    // 300 by 500 becomes 400 by 530. The next check shows that a frame already larger in both is
    // left as it is.
    EXPECT_EQ(NotePanelGeometry::initialFrame(QRectF(50, 60, 300, 500), screen), QRectF(50, 60, 400, 530));
    EXPECT_EQ(NotePanelGeometry::initialFrame(QRectF(50, 60, 450, 700), screen), QRectF(50, 60, 450, 700));
}

// The table pins down how the panel grows when the transcript opens. Beside the notes it takes 440
// more (400 + 440 = 840), or the remembered width, which may not go under the notes plus 380.
// Below the notes it grows to a height of 720. The result is then fitted to the screen: in the
// last row 1000 + 840 would end at 1840, past 1440, so x becomes 1440 - 840 = 600.
TEST(NotePanelGeometry, OpeningBesideOrBelow)
{
    struct Case {
        const char* name;
        QRectF frame;
        QRectF screen;
        Placement placement;
        // The width remembered is that of the whole panel with the transcript beside the notes,
        // not of the transcript's column: 1000 gives a panel 1000 wide, and 500 loses to 400 + 380
        // = 780.
        std::optional<double> remembered;
        LiveTranscriptLayout layout;
        QRectF expected;
    };
    const QRectF wide(0, 0, 1440, 900);
    const Case cases[] = {
        {"no remembered width",
         {100, 100, 400, 600},
         wide,
         LiveTranscriptPreferences::Automatic,
         std::nullopt,
         LiveTranscriptLayout::side,
         {100, 100, 840, 600}},
        {"remembered narrower than notes + 380",
         {100, 100, 400, 600},
         wide,
         LiveTranscriptPreferences::Automatic,
         500.0,
         LiveTranscriptLayout::side,
         {100, 100, 780, 600}},
        {"remembered wider",
         {100, 100, 400, 600},
         wide,
         LiveTranscriptPreferences::Side,
         1000.0,
         LiveTranscriptLayout::side,
         {100, 100, 1000, 600}},
        {"narrow screen, automatic goes below and grows to 720 keeping the top",
         {0, 50, 400, 600},
         {0, 0, 600, 900},
         LiveTranscriptPreferences::Automatic,
         std::nullopt,
         LiveTranscriptLayout::bottom,
         {0, 50, 400, 720}},
        {"narrow screen, side stays beside at the screen's width",
         {0, 50, 400, 600},
         {0, 0, 600, 900},
         LiveTranscriptPreferences::Side,
         std::nullopt,
         LiveTranscriptLayout::side,
         {0, 50, 600, 600}},
        {"below keeps a taller panel",
         {100, 50, 400, 800},
         wide,
         LiveTranscriptPreferences::Below,
         std::nullopt,
         LiveTranscriptLayout::bottom,
         {100, 50, 400, 800}},
        {"near the right edge the panel moves left",
         {1000, 100, 400, 600},
         wide,
         LiveTranscriptPreferences::Side,
         std::nullopt,
         LiveTranscriptLayout::side,
         {600, 100, 840, 600}},
    };
    for (const Case& c : cases) {
        // Names the row in a failure message, since every row fails at the same two lines below.
        SCOPED_TRACE(c.name);
        const auto opening = NotePanelGeometry::opening(c.frame, c.screen, c.placement, c.remembered);
        EXPECT_EQ(opening.layout, c.layout);
        EXPECT_EQ(opening.frame, c.expected);
    }
}

// Opening can push the panel left to make room, and collapsing has to undo exactly that push. The
// shift returned by opening() is what links the two calls.
TEST(NotePanelGeometry, CollapsingReturnsToTheOldPlaceAndAtLeastTheMinimum)
{
    const QRectF screen(0, 0, 1440, 900);
    const auto opening =
        NotePanelGeometry::opening({1000, 100, 400, 600}, screen, LiveTranscriptPreferences::Side, std::nullopt);
    // Opening moved x from 1000 to 600, and the shift brings it back to 1000 once the width is 400
    // again. Without it the panel would stay at 600 after each opening near the right edge.
    EXPECT_EQ(NotePanelGeometry::collapsed(opening.frame, opening.shift, 400, screen), QRectF(1000, 100, 400, 600));
    // A notes width of 200 is raised to the least width, 320. With a shift of 0 the left edge
    // stays at 100, and the height is not touched.
    EXPECT_EQ(NotePanelGeometry::collapsed({100, 100, 840, 600}, 0, 200, screen), QRectF(100, 100, 320, 600));
}

// ---------------------------------------------------------------- the controller's doubles

std::optional<double> storedPanelNumber(const SettingValue::Dictionary& frame, const char* name)
{
    const auto found = frame.constFind(QString::fromLatin1(name));
    // A missing key comes back as nullopt and not as 0, so a comparison with an expected number
    // fails when the controller never wrote that value.
    return found == frame.constEnd() ? std::nullopt : found->asDouble();
}

// Runs a real controller over scripted surroundings, with a settings file in a temporary folder. A
// test first sets what the controller is to find (settings, screen, environment), then calls
// make(), and show() or a toggle brings up the window. From then on it steers through the scripted
// members and reads the result from `window` and chrome().
class NotePanelControllerTest : public ::talvo::testing::TempFolderTest {
protected:
    void SetUp() override
    {
        // The base class goes first: path() below needs its folder.
        TempFolderTest::SetUp();
        store = std::make_unique<SettingsStore>(path(QStringLiteral("settings.json")));
        settings = std::make_unique<AppSettings>(*store, false);
        preferences = std::make_unique<LiveTranscriptPreferences>(*store);
        // The tests count on a closed transcript after show(), so that their first toggle opens it
        // and does not close it.
        preferences->setOpenAtStart(false);
    }

    NotePanelController& make()
    {
        NotePanelController::Dependencies deps;
        // The controller asks for its window through this factory, so `window` stays null until it
        // really needs one; the idle test relies on that. The controller owns what is returned,
        // and the fixture keeps a plain pointer to the latest window made.
        deps.makeWindow = [this] {
            auto made = std::make_unique<ScriptedPanelWindow>();
            // The screen is copied when the window is made. Changing the fixture's `screen`
            // afterwards does not reach a window that already exists.
            made->screen = screen;
            window = made.get();
            return made;
        };
        // The controller gets plain pointers to the fixture's members, so a test can change the
        // pointer, the environment or the clock at any time and the controller sees it.
        deps.pointer = &pointer;
        deps.hotKeys = &hotKeys;
        deps.environment = &environment;
        deps.preferences = preferences.get();
        deps.settings = settings.get();
        deps.clock = &clock;
        controller = std::make_unique<NotePanelController>(std::move(deps));
        return *controller;
    }

    // Lets the pointer rest where it is for `duration`, tick by tick.
    void rest(std::chrono::milliseconds duration)
    {
        // Time moves in steps of 100 ms so that a repeated check gets its turn at each one, as it
        // would in real time. A duration that is no multiple is rounded up: 250 ms makes three
        // steps, 300 ms in all.
        for (auto left = duration; left > 0ms; left -= 100ms)
            clock.advance(100ms);
    }

    ::talvo::testing::TestClock clock;
    // The order of these members matters. The settings and the preferences are built on the store,
    // and members are destroyed in reverse, so the controller, declared last, goes before
    // everything it points to.
    std::unique_ptr<SettingsStore> store;
    std::unique_ptr<AppSettings> settings;
    std::unique_ptr<LiveTranscriptPreferences> preferences;
    ScriptedPointer pointer;
    RecordingHotKeys hotKeys;
    ScriptedPanelEnvironment environment;
    std::optional<QRectF> screen{QRectF(0, 0, 1440, 900)};
    ScriptedPanelWindow* window = nullptr;
    std::unique_ptr<NotePanelController> controller;
};

// ---------------------------------------------------------------- frames

TEST_F(NotePanelControllerTest, TheFrameIsRememberedAndAnOffScreenOneComesBack)
{
    // Written before the controller exists, as if an earlier run had left it. Raised to 400 by 530
    // the frame would reach 1300 + 400 = 1700, so x goes back to 1440 - 400 = 1040; y stays, as 40
    // + 530 fits in 900.
    store->set(QStringLiteral("QuentaNotesNotePanel"),
               SettingValue::Dictionary{{QStringLiteral("x"), 1300.0},
                                        {QStringLiteral("y"), 40.0},
                                        {QStringLiteral("width"), 300.0},
                                        {QStringLiteral("height"), 500.0}});
    auto& c = make();
    c.show();
    ASSERT_TRUE(window);
    EXPECT_TRUE(window->visible);
    EXPECT_EQ(window->frame_, QRectF(1040, 40, 400, 530)) << "enlarged to the minimum and pushed onto the screen";
    // The least width the window allows later is 320, less than the 400 it comes up with: the user
    // may make the panel narrower than its first frame.
    EXPECT_EQ(window->minimum, QSizeF(320, 530));

    // Stands for the user dragging the window's edge. The clock is not advanced before the store
    // is read, so the frame has to be written at once and not after a delay.
    window->userResize(QRectF(200, 100, 420, 640));
    const auto saved = store->dictionaryValue(QStringLiteral("QuentaNotesNotePanel"));
    ASSERT_TRUE(saved);
    EXPECT_EQ(storedPanelNumber(*saved, "width"), std::optional<double>(420));
    EXPECT_EQ(storedPanelNumber(*saved, "y"), std::optional<double>(100));
}

TEST_F(NotePanelControllerTest, TheSideTranscriptWidensAndOnlyTheUsersResizesSetItsWidth)
{
    screen = QRectF(0, 0, 1440, 900);
    auto& c = make();
    c.show();
    // Set directly on the double, this places the panel near the right edge without telling the
    // controller of a resize by the user.
    window->frame_ = QRectF(1000, 100, 400, 600);
    c.toggleLiveTranscript();
    EXPECT_EQ(c.chrome().transcriptLayout(), LiveTranscriptLayout::side);
    EXPECT_EQ(window->frame_, QRectF(600, 100, 840, 600));
    // The least width doubles from 320 to 640 while the transcript is beside the notes, and goes
    // back when it closes.
    EXPECT_EQ(window->minimum.width(), 640);
    // Were the widening taken for a resize by the user, the default 840 would be stored as the
    // user's choice.
    EXPECT_FALSE(store->contains(QStringLiteral("QuentaNotesNotePanel.sideWidth")))
        << "the controller's own widening stores nothing";
    const auto savedFrame = store->dictionaryValue(QStringLiteral("QuentaNotesNotePanel"));
    ASSERT_TRUE(savedFrame);
    // The panel's own frame and the side width are kept under separate keys. If the 840 landed
    // here, the panel would come up that wide with no transcript open.
    EXPECT_EQ(storedPanelNumber(*savedFrame, "width"), std::optional<double>(400))
        << "the wide frame is not the panel's own";

    // With the transcript open, the user's resize goes to the side width. The notes' own width
    // stays 400, which the collapse below shows.
    window->userResize(QRectF(600, 100, 900, 600));
    EXPECT_EQ(store->doubleValue(QStringLiteral("QuentaNotesNotePanel.sideWidth")), std::optional<double>(900));

    c.toggleLiveTranscript();
    EXPECT_FALSE(c.chrome().isTranscriptOpen());
    EXPECT_EQ(window->frame_, QRectF(1000, 100, 400, 600)) << "back to the old place and width";
    EXPECT_EQ(window->minimum.width(), 320);

    c.toggleLiveTranscript();
    EXPECT_EQ(window->frame_.width(), 900) << "the remembered width";
}

TEST_F(NotePanelControllerTest, WithoutLiveTranscriptionTheShortcutTogglesTheCard)
{
    environment.live = false;
    auto& c = make();
    c.show();
    // show() alone opened the card here; no toggle was needed. It is an ASSERT because the toggles
    // below mean the opposite if the card starts closed.
    ASSERT_TRUE(c.chrome().isNoLiveCardOpen());
    c.toggleLiveTranscript();
    EXPECT_FALSE(c.chrome().isNoLiveCardOpen());
    EXPECT_FALSE(c.chrome().isTranscriptOpen());
    c.toggleLiveTranscript();
    EXPECT_TRUE(c.chrome().isNoLiveCardOpen());
}

// ---------------------------------------------------------------- the pointer

TEST_F(NotePanelControllerTest, RestingOnTheEdgeEndsClickThroughDeepInsideDoesNot)
{
    auto& c = make();
    c.show();
    // The panel now covers x from 100 to 500 and y from 100 to 700, which the distances in the
    // table are measured from.
    window->frame_ = QRectF(100, 100, 400, 600);
    struct Case {
        const char* name;
        QPointF at;
        bool ends;
    };
    // The rows close in on the band's limits: 2 pixels outside still counts and 3 does not, 7
    // inside counts and 9 does not. The corner coordinate that is not tested (300) is far from any
    // other edge.
    const Case cases[] = {
        {"2 pixels outside the left edge", {98, 300}, true},
        {"7 pixels inside the top edge", {300, 107}, true},
        {"on the bottom edge", {300, 699}, true},
        {"3 pixels outside", {97, 300}, false},
        {"9 pixels inside", {109, 300}, false},
        {"deep inside", {300, 400}, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        pointer.position = k.at;
        c.setClickThrough(true);
        ASSERT_TRUE(window->transparent);
        // The wait has to end between 0.6 and 0.8 s, so the state is checked on both sides of it.
        rest(600ms);
        EXPECT_TRUE(c.chrome().isClickThrough()) << "not yet at 0.6 s";
        rest(200ms);
        EXPECT_EQ(!c.chrome().isClickThrough(), k.ends);
        EXPECT_EQ(!window->transparent, k.ends);
        // Half of the rows leave click-through on. Turning it off here gives the next row the same
        // start.
        c.setClickThrough(false);
    }

    // Leaving the band starts the wait anew.
    pointer.position = QPointF(98, 300);
    c.setClickThrough(true);
    rest(500ms);
    // The pointer spends 500 ms in the band, 100 ms away and 600 ms in it again. Added up that is
    // 1100 ms, well over the wait, so click-through still being on shows that the time is not
    // summed.
    pointer.position = QPointF(300, 400);
    rest(100ms);
    pointer.position = QPointF(98, 300);
    rest(600ms);
    EXPECT_TRUE(c.chrome().isClickThrough());
    rest(200ms);
    EXPECT_FALSE(c.chrome().isClickThrough());
}

TEST_F(NotePanelControllerTest, FadingFollowsThePointerUnlessAltIsHeldOrThePanelHasTheKeyboard)
{
    preferences->setFadeOnHover(true);
    auto& c = make();
    c.show();
    window->frame_ = QRectF(100, 100, 400, 600);
    EXPECT_TRUE(c.isPointerWatchRunning());

    pointer.position = QPointF(300, 300);
    rest(100ms);
    EXPECT_DOUBLE_EQ(window->opacity_, NotePanelController::fadedOpacity);
    pointer.alt = true;
    rest(100ms);
    EXPECT_DOUBLE_EQ(window->opacity_, 1.0) << "Alt keeps it opaque";
    pointer.alt = false;
    rest(100ms);
    ASSERT_DOUBLE_EQ(window->opacity_, NotePanelController::fadedOpacity);
    window->active = true;
    // The double does not call its own listener, so the test plays the activation. No tick follows
    // before the check: the panel turns opaque at once. The tick after it shows that it stays so
    // with the pointer still over it.
    window->onActivated();
    EXPECT_DOUBLE_EQ(window->opacity_, 1.0) << "a click into the panel";
    rest(100ms);
    EXPECT_DOUBLE_EQ(window->opacity_, 1.0);
    // The keyboard goes away together with the pointer, so the next check rests on the pointer
    // being outside and not on the panel being active.
    window->active = false;
    pointer.position = QPointF(10, 10);
    rest(100ms);
    EXPECT_DOUBLE_EQ(window->opacity_, 1.0) << "outside";

    pointer.position = QPointF(300, 300);
    rest(100ms);
    ASSERT_DOUBLE_EQ(window->opacity_, NotePanelController::fadedOpacity);
    preferences->setFadeOnHover(false);
    EXPECT_FALSE(c.isPointerWatchRunning()) << "the listener stops the watch";
    // With the watch stopped no later tick could bring the opacity back, so turning the setting
    // off has to restore it in the same step.
    EXPECT_DOUBLE_EQ(window->opacity_, 1.0);
}

TEST_F(NotePanelControllerTest, WithoutAPointerPositionFadingUsesTheWindowsHoverAndClickThroughIsRefused)
{
    preferences->setFadeOnHover(true);
    auto& c = make();
    c.show();
    // The test gives the pointer no position, so the window's own report of the pointer inside it
    // is what fading has to go by.
    window->pointerInside = true;
    rest(100ms);
    EXPECT_DOUBLE_EQ(window->opacity_, NotePanelController::fadedOpacity);
    // Resting on the panel's edge ends click-through, and that cannot be noticed without a
    // position. Click-through is therefore not offered, and asking for it changes nothing.
    EXPECT_FALSE(c.clickThroughAvailable());
    c.setClickThrough(true);
    EXPECT_FALSE(c.chrome().isClickThrough());
    EXPECT_FALSE(window->transparent);

    window->fades = false;
    // Put back by hand, so that the check after the tick shows whether the controller fades the
    // window again.
    window->opacity_ = 1;
    rest(100ms);
    EXPECT_DOUBLE_EQ(window->opacity_, 1.0) << "no compositor: opaque";
}

// ---------------------------------------------------------------- shortcuts

TEST_F(NotePanelControllerTest, ShortcutsExistOnlyWithPanelRecordingAndSetting)
{
    auto& c = make();
    EXPECT_TRUE(hotKeys.registered.empty()) << "no panel yet";
    // While recording, toggling with no panel makes and shows one, and the three shortcuts are
    // registered with it.
    c.toggleVisibility();
    ASSERT_TRUE(window) << "recording: the shortcut shows the panel";
    EXPECT_EQ(hotKeys.registered.size(), 3u);
    EXPECT_TRUE(hotKeys.registered.contains(PanelShortcuts::liveTranscript().slot));
    EXPECT_TRUE(hotKeys.registered.contains(PanelShortcuts::visibility().slot));
    EXPECT_TRUE(hotKeys.registered.contains(PanelShortcuts::clickThrough().slot));

    // The registry holds the callback under its slot; calling it stands for pressing the keys.
    hotKeys.registered[PanelShortcuts::visibility().slot]();
    EXPECT_FALSE(window->visible);
    EXPECT_TRUE(c.chrome().isHiddenByUser());
    hotKeys.registered[PanelShortcuts::visibility().slot]();
    EXPECT_TRUE(window->visible);
    // Click-through needs a pointer position to be available at all. This one is far from the
    // panel's edge, so resting there cannot end it.
    pointer.position = QPointF(5000, 5000);
    hotKeys.registered[PanelShortcuts::clickThrough().slot]();
    EXPECT_TRUE(c.chrome().isClickThrough());
    hotKeys.registered[PanelShortcuts::clickThrough().slot]();
    EXPECT_FALSE(c.chrome().isClickThrough());

    environment.hotKeys = false;
    // The controller learns of the changed setting through this call; the flag in the scripted
    // environment reports nothing by itself.
    c.refreshLiveHotKeys();
    EXPECT_TRUE(hotKeys.registered.empty()) << "the setting turned off";
    environment.hotKeys = true;
    c.refreshLiveHotKeys();
    EXPECT_EQ(hotKeys.registered.size(), 3u);

    environment.recording = false;
    c.recordingStateChanged(false);
    EXPECT_TRUE(hotKeys.registered.empty()) << "the recording stopped";
    environment.recording = true;
    c.recordingStateChanged(true);
    EXPECT_EQ(hotKeys.registered.size(), 3u);
    c.close();
    EXPECT_TRUE(hotKeys.registered.empty()) << "the panel closed";
}

TEST_F(NotePanelControllerTest, ToggleVisibilityWhileIdleDoesNothing)
{
    environment.recording = false;
    auto& c = make();
    c.toggleVisibility();
    // Idle, the factory was not even called, so no hidden window is left behind.
    EXPECT_EQ(window, nullptr);
    EXPECT_EQ(c.panel(), nullptr);
}

// ---------------------------------------------------------------- the grab strip

TEST_F(NotePanelControllerTest, GrabStripBadgeMenuAndClose)
{
    pointer.position = QPointF(5000, 5000);
    auto& c = make();
    c.show();
    PanelGrabStripModel strip(c, *preferences, [this] { return environment.recording; });
    // The check after it says something only while this preference is on: the badge stands for
    // click-through alone.
    ASSERT_TRUE(preferences->excludeFromScreenSharing());
    EXPECT_FALSE(strip.showsClickThroughBadge()) << "never a claim to stay out of screen sharing";
    EXPECT_TRUE(strip.offersClickThrough());

    strip.turnOnClickThrough();
    EXPECT_TRUE(strip.showsClickThroughBadge());
    c.setClickThrough(false);

    int heard = 0;
    QObject::connect(&strip, &PanelGrabStripModel::changed, [&] { ++heard; });
    strip.chooseGlassLevel(strip.glassLevel());
    EXPECT_EQ(heard, 0) << "the level already chosen changes nothing";
    strip.chooseGlassLevel(LiveTranscriptPreferences::Clear);
    EXPECT_EQ(LiveTranscriptLook::glassLevel(*preferences), LiveTranscriptPreferences::Clear);
    EXPECT_EQ(strip.glassLevel(), LiveTranscriptPreferences::Clear);
    // At least one signal is asked for, not an exact number: one choice may be reported more than
    // once.
    EXPECT_GT(heard, 0);

    strip.closePanel();
    EXPECT_FALSE(window->visible);
    EXPECT_FALSE(c.chrome().isHiddenByUser()) << "closing is not hiding by the user";
    // The panel has to be in view again, so that hidePanel() has something to hide and the flag it
    // sets is its own.
    c.show();
    strip.hidePanel();
    EXPECT_FALSE(window->visible);
    EXPECT_TRUE(c.chrome().isHiddenByUser());

    environment.recording = false;
    strip.recordingChanged();
    EXPECT_FALSE(strip.offersClickThrough());
}

// ---------------------------------------------------------------- the panel's view

TEST(NotePanelView, TheDrawerAndTheNotesBesideFollowThePanelsSize)
{
    // The expected heights fit the panel's height less 490, held between 220 and 460: 800 gives
    // 310, while 600 would give 110 and 1000 would give 510.
    const std::pair<double, double> drawers[] = {{600, 220}, {800, 310}, {1000, 460}};
    for (const auto& [height, drawer] : drawers)
        EXPECT_EQ(NotePanelLiveModel::drawerHeight(height), drawer) << "panel " << height << " high";
    // The expected widths fit the panel's width less 380 for the transcript, at least 260 and at
    // most the notes' own 400: 700 gives 320, while 600 would give 220 and 1200 would give 820.
    const std::pair<double, double> notes[] = {{600, 260}, {700, 320}, {1200, 400}};
    for (const auto& [width, column] : notes)
        EXPECT_EQ(NotePanelLiveModel::sideNotesWidth(width, 400), column) << "panel " << width << " wide";
}

TEST_F(NotePanelControllerTest, TheBarStandsForTheCardOrTheTranscript)
{
    auto& c = make();
    c.show();
    testing::ScriptedLiveSession session(clock);
    int openedSettings = 0;
    // The view is built over the same controller and preferences as the fixture's, so what its
    // buttons do shows in both. The callback counts the requests to open the settings.
    const auto panel = testing::makePanelView(
        session, c, *preferences, clock, [&] { ++openedSettings; }, true);
    NotePanelViewModel& view = *panel;
    EXPECT_TRUE(view.live()->showsBar());
    EXPECT_FALSE(view.bar()->isOpen());
    EXPECT_TRUE(view.bar()->showsLine());

    session.setLive(false, LiveUnavailableReason::modelUnavailable);
    EXPECT_TRUE(view.live()->showsNoLiveCard());
    EXPECT_TRUE(view.bar()->isOpen()) << "the card stands in for the transcript";
    EXPECT_FALSE(view.bar()->showsLine());
    EXPECT_EQ(view.card()->titleText(),
              text(NoLiveTranscriptCardModel::keys(LiveUnavailableReason::modelUnavailable, true).title));
    view.card()->openSettings();
    EXPECT_EQ(openedSettings, 1);
    view.card()->dismiss();
    EXPECT_FALSE(view.live()->showsNoLiveCard());
    EXPECT_FALSE(view.bar()->isOpen());
    EXPECT_TRUE(view.bar()->showsLine()) << "dismissed, the bar's line comes back";

    // Live again, the toggle now opens the transcript and not the card. The default panel on this
    // wide screen puts it beside the notes.
    session.setLive(true);
    view.live()->toggleLiveTranscript();
    EXPECT_TRUE(view.live()->showsSideTranscript());
    EXPECT_FALSE(view.live()->showsDrawer());
    EXPECT_TRUE(view.bar()->isOpen());
    EXPECT_FALSE(view.bar()->showsLine());
    ASSERT_EQ(view.transcript()->variant(), LiveTranscriptViewModel::Panel);
    // The reader scrolls up: the transcript stops following.
    view.transcript()->follow()->reportScroll(1700, 300, 2000);
    // The report before this one was the very bottom, 1700 + 300 = 2000. Jumping from there to 0
    // is the reader moving away from the newest turn.
    view.transcript()->follow()->reportScroll(0, 300, 2000);
    ASSERT_FALSE(view.transcript()->follow()->isFollowing());
    view.transcript()->close();
    EXPECT_FALSE(view.live()->showsSideTranscript()) << "the transcript's close button closes the column";

    // Changed while the transcript is closed, so the next opening takes the new placement.
    preferences->setPlacement(LiveTranscriptPreferences::Below);
    view.live()->toggleLiveTranscript();
    EXPECT_TRUE(view.live()->showsDrawer());
    EXPECT_FALSE(view.live()->showsBar()) << "the drawer has its own header";
    EXPECT_EQ(view.transcript()->variant(), LiveTranscriptViewModel::Drawer);
    EXPECT_TRUE(view.transcript()->follow()->isFollowing()) << "a new opening follows the newest turn again";

    session.recording = false;
    // The flag is a plain member of the double and announces nothing, so the signal is sent by
    // hand after it is set; listeners then read the new value.
    Q_EMIT session.recordingChanged();
    EXPECT_FALSE(view.live()->showsDrawer());
    EXPECT_FALSE(view.live()->showsBar());
}

} // namespace
} // namespace talvo::desk
