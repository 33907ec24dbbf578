// The live transcript's models without a display: the preferences on a real
// settings file and the geometry they choose, the list's search and follow rules from the reader's side,
// the copy confirmations on the test clock, the bar's latest line, the
// no-live card's texts, and the turn list fed by a real meeting session.

#include "Talvo_Desk/tests/LiveTranscriptDoubles.h"
#include "Talvo_Desk/tests/PartSignals.h"
#include "Talvo_Desk/tests/SessionDoubles.h"

#include "Support/Settings.h"
#include "Support/Texts.h"
#include "Talvo_Desk/Common/LiveTranscriptLook.h"
#include "Talvo_Desk/LiveTranscript/LiveTranscriptBarModel.h"
#include "Talvo_Desk/LiveTranscript/LiveTranscriptDigestModel.h"
#include "Talvo_Desk/LiveTranscript/LiveTranscriptEmptyStateModel.h"
#include "Talvo_Desk/LiveTranscript/LiveTranscriptFollowModel.h"
#include "Talvo_Desk/LiveTranscript/LiveTranscriptHeaderModel.h"
#include "Talvo_Desk/LiveTranscript/LiveTranscriptLayout.h"
#include "Talvo_Desk/LiveTranscript/LiveTranscriptListingModel.h"
#include "Talvo_Desk/LiveTranscript/LiveTranscriptSearchModel.h"
#include "Talvo_Desk/LiveTranscript/LiveTranscriptStatusModel.h"
#include "Talvo_Desk/LiveTranscript/LiveTranscriptViewModel.h"
#include "Talvo_Desk/LiveTranscript/MeetingSessionLiveView.h"
#include "Talvo_Desk/LiveTranscript/NoLiveTranscriptCardModel.h"
#include "Talvo_Desk/LiveTranscript/PanelShortcuts.h"
#include "Talvo_Desk/Session/MeetingSession.h"
#include "TestSupport/Coroutines.h"
#include "TestSupport/TempFolder.h"
#include "TestSupport/TestClock.h"

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGuiApplication>

#include <limits>

#include <gtest/gtest.h>

namespace talvo::desk {
namespace {

using namespace std::chrono_literals;
using capture::LiveTurn;
using testing::otherTurn;
using testing::ownTurn;
using testing::ScriptedLiveSession;

// ---------------------------------------------------------------- preferences

using Prefs = LiveTranscriptPreferences;

class LiveTranscriptPreferencesTest : public ::talvo::testing::TempFolderTest {
protected:
    // One fixed path within a test, so that a second store opened on it reads what the first one
    // wrote to disk.
    QString settingsPath() const { return path(QStringLiteral("settings.json")); }
};

// What each of the eight keys reads as, with the glass the panel shows from
// two of them. A file of an earlier version reads the same (AppSettingsTests).
struct ReadPreferences {
    bool openAtStart = false;
    Prefs::Placement placement = Prefs::Automatic;
    double textSize = 15;
    bool showPartials = true;
    Prefs::GlassLevel glassShown = Prefs::Full;
    bool fadeOnHover = false;
    bool excludeFromScreenSharing = true;
};

TEST_F(LiveTranscriptPreferencesTest, EachKeyReadsByItsOwnRuleAndTheGlassByTwo)
{
    struct Case {
        const char* name;
        QList<std::pair<const char*, SettingValue>> stored;
        ReadPreferences read;
    };
    // Starts from the defaults and applies only the given change, so a case names just what should
    // differ from an empty file. A new default in ReadPreferences thereby moves the expectation of
    // each case that does not override it.
    const auto reading = [](auto change) {
        ReadPreferences read;
        change(read);
        return read;
    };
    // The glass comes from two keys. As long as the switch is missing or is anything but a Boolean
    // false, the panel shows full glass whatever level is stored, so "clear" alone reads as Full.
    // With the switch stored false the level counts, and its name must match in case too: "clear"
    // gives Clear but "Clear" gives Glass.
    const Case cases[] = {
        {"nothing stored: the defaults", {}, {}},
        {"clear without the lightweight switch is full", {{"liveTranscript.glassLevel", "clear"}}, {}},
        {"clear with the switch stored false",
         {{"liveTranscript.glassLevel", "clear"}, {"lightweightCalls", false}},
         reading([](ReadPreferences& r) { r.glassShown = Prefs::Clear; })},
        {"the switch must be a Boolean false", {{"liveTranscript.glassLevel", "glass"}, {"lightweightCalls", 0}}, {}},
        {"an unknown level with the switch off falls back to glass",
         {{"liveTranscript.glassLevel", "Clear"}, {"lightweightCalls", false}},
         reading([](ReadPreferences& r) { r.glassShown = Prefs::Glass; })},
        {"placements match exactly", {{"liveTranscript.placement", "Side"}}, {}},
        {"placement below", {{"liveTranscript.placement", "below"}}, reading([](ReadPreferences& r) {
             r.placement = Prefs::Below;
         })},
        {"text size 16 snaps down", {{"liveTranscript.textSize", 16.0}}, {}},
        {"text size 18 snaps to 17", {{"liveTranscript.textSize", 18.0}}, reading([](ReadPreferences& r) {
             // The sizes on offer are 15, 17 and 19. A value halfway between two of them goes to
             // the smaller, so 18 reads as 17 just as 16 reads as 15.
             r.textSize = 17;
         })},
        {"text size 30 snaps to 19", {{"liveTranscript.textSize", 30}}, reading([](ReadPreferences& r) {
             // 30 lies past the largest size and is held to it. It is also stored as an integer,
             // unlike the 16.0 and 18.0 above, so both kinds of number must be readable as a size.
             r.textSize = 19;
         })},
        {"text size 12", {{"liveTranscript.textSize", 12.0}}, {}},
        {"text size as text", {{"liveTranscript.textSize", "19"}}, {}},
        {"Booleans of the wrong type are missing",
         {{"liveTranscript.openAtStart", "true"},
          {"liveTranscript.showPartials", 0},
          {"liveTranscript.excludeFromScreenSharing", 1}},
         {}},
        {"Booleans",
         {{"liveTranscript.openAtStart", true},
          {"liveTranscript.showPartials", false},
          {"liveTranscript.fadeOnHover", true},
          {"liveTranscript.excludeFromScreenSharing", false}},
         reading([](ReadPreferences& r) {
             r.openAtStart = true;
             r.showPartials = false;
             r.fadeOnHover = true;
             r.excludeFromScreenSharing = false;
         })},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A file of its own for each case, named after it, so that no key stored by one case is
        // still there for the next.
        SettingsStore store(path(QString::fromLatin1(c.name) + QStringLiteral(".json")));
        // The values go straight into the store, past the setters, since those could never produce
        // the wrong types and unknown names these cases need.
        for (const auto& [key, value] : c.stored)
            store.set(QString::fromLatin1(key), value);
        const Prefs preferences(store);
        EXPECT_EQ(preferences.openAtStart(), c.read.openAtStart);
        EXPECT_EQ(preferences.placement(), c.read.placement);
        EXPECT_EQ(preferences.textSize(), c.read.textSize);
        EXPECT_EQ(preferences.showPartials(), c.read.showPartials);
        EXPECT_EQ(LiveTranscriptLook::glassLevel(preferences), c.read.glassShown);
        EXPECT_EQ(preferences.fadeOnHover(), c.read.fadeOnHover);
        EXPECT_EQ(preferences.excludeFromScreenSharing(), c.read.excludeFromScreenSharing);
    }
}

TEST_F(LiveTranscriptPreferencesTest, EachChoiceIsStoredInTheFormEarlierVersionsWrote)
{
    {
        // This block ends the first store's life before the file is opened again, so the checks
        // below read what reached the disk and not what the first store held in memory.
        SettingsStore store(settingsPath());
        Prefs preferences(store);
        preferences.setOpenAtStart(true);
        preferences.setPlacement(Prefs::Side);
        // Snapped before it is stored: 16.9 is nearer to 17 than to 15, so the file must hold 17.0
        // and not the number passed in.
        preferences.setTextSize(16.9);
        preferences.setShowPartials(false);
        LiveTranscriptLook::chooseGlassLevel(preferences, Prefs::Glass);
        preferences.setFadeOnHover(true);
        preferences.setExcludeFromScreenSharing(false);
    }
    SettingsStore file(settingsPath());
    const std::pair<const char*, SettingValue> expected[] = {
        {"liveTranscript.openAtStart", true},   {"liveTranscript.placement", "side"},
        {"liveTranscript.textSize", 17.0},      {"liveTranscript.showPartials", false},
        {"liveTranscript.glassLevel", "glass"}, {"lightweightCalls", false},
        {"liveTranscript.fadeOnHover", true},   {"liveTranscript.excludeFromScreenSharing", false},
    };
    // The size check makes the list complete: a setter that wrote one key more, or under another
    // name, would pass the lookups of the others but fail here.
    EXPECT_EQ(file.keys().size(), qsizetype(std::size(expected)));
    for (const auto& [key, value] : expected)
        EXPECT_TRUE(file.value(QString::fromLatin1(key)) == value) << key;

    // Full glass turns the switch back on and is kept as the choice.
    Prefs again(file);
    EXPECT_EQ(LiveTranscriptLook::glassLevel(again), Prefs::Glass);
    LiveTranscriptLook::chooseGlassLevel(again, Prefs::Full);
    EXPECT_EQ(file.boolValue(QStringLiteral("lightweightCalls")), true);
    EXPECT_EQ(file.stringValue(QStringLiteral("liveTranscript.glassLevel")), QStringLiteral("full"));
    // 7 is no enumerator of Placement. The "side" stored in the first half of the test must
    // survive it, so the setter may not fall back to a default or write an empty name.
    again.setPlacement(static_cast<Prefs::Placement>(7));
    EXPECT_EQ(file.stringValue(QStringLiteral("liveTranscript.placement")), QStringLiteral("side"))
        << "a number that is no placement changes nothing";
}

TEST_F(LiveTranscriptPreferencesTest, ChoosingTheSelectedValueSavesNothingAndSignalsNothing)
{
    SettingsStore store(settingsPath());
    Prefs preferences(store);
    int signalled = 0;
    // One signal for each of the eight keys. They share the same member pointer type, which lets
    // them stand in one braced list; a signal with parameters would not compile here.
    for (auto signal : {&Prefs::openAtStartChanged, &Prefs::placementChanged, &Prefs::textSizeChanged,
                        &Prefs::showPartialsChanged, &Prefs::chosenGlassLevelChanged, &Prefs::lightweightCallsChanged,
                        &Prefs::fadeOnHoverChanged, &Prefs::excludeFromScreenSharingChanged})
        QObject::connect(&preferences, signal, [&] { ++signalled; });

    // From here on each call chooses what is already in effect while nothing is stored. The
    // comparison must therefore be with the value as read, default included, and not with the
    // presence of a key.
    preferences.setPlacement(Prefs::Automatic);
    preferences.setTextSize(15);
    // 15.4 snaps to 15, the size in effect, so it counts as no change. Comparing before snapping
    // would write the file and signal.
    preferences.setTextSize(15.4);
    // With an empty store the level shown is Full, so this chooses Full again. Neither of the two
    // keys behind the glass may be written for it.
    LiveTranscriptLook::chooseGlassLevel(preferences, LiveTranscriptLook::glassLevel(preferences));
    LiveTranscriptLook::setLightweightCalls(preferences, true);
    preferences.setShowPartials(true);
    preferences.setExcludeFromScreenSharing(true);
    EXPECT_EQ(signalled, 0);
    EXPECT_FALSE(QFile::exists(settingsPath())) << "nothing written";
}

TEST_F(LiveTranscriptPreferencesTest, AChangeIsOnDiskBeforeItsSignalIsHeard)
{
    struct Case {
        const char* name;
        void (Prefs::*signal)();
        std::function<void(Prefs&)> change;
        std::function<bool(const Prefs&)> isNew;
    };
    // Choosing Clear from the defaults has to change two keys, the level and the switch. The case
    // listens to the switch's signal and expects Clear at that moment, so the level must already
    // be stored by then. Were the switch written and signalled first, the listener would still see
    // Glass.
    const Case cases[] = {
        {"text size", &Prefs::textSizeChanged, [](Prefs& p) { p.setTextSize(17); },
         [](const Prefs& p) { return p.textSize() == 17; }},
        {"placement", &Prefs::placementChanged, [](Prefs& p) { p.setPlacement(Prefs::Below); },
         [](const Prefs& p) { return p.placement() == Prefs::Below; }},
        {"glass level", &Prefs::lightweightCallsChanged,
         [](Prefs& p) { LiveTranscriptLook::chooseGlassLevel(p, Prefs::Clear); },
         [](const Prefs& p) { return LiveTranscriptLook::glassLevel(p) == Prefs::Clear; }},
        {"fade on hover", &Prefs::fadeOnHoverChanged, [](Prefs& p) { p.setFadeOnHover(true); },
         [](const Prefs& p) { return p.fadeOnHover(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one path, so the file of the case before is removed and each change
        // starts from the defaults. A value already equal to the new one would give no signal.
        QFile::remove(settingsPath());
        SettingsStore store(settingsPath());
        Prefs preferences(store);
        int heard = 0;
        QObject::connect(&preferences, c.signal, [&] {
            ++heard;
            EXPECT_TRUE(c.isNew(preferences));
            // What another reader of the file sees while the listener runs.
            SettingsStore reader(settingsPath());
            // A new store on the same path has only the file to read from. If saving were put off
            // until after the signal, the check on the first object would pass and this one would
            // fail.
            EXPECT_TRUE(c.isNew(Prefs(reader)));
        });
        c.change(preferences);
        // Catches a signal that never came, in which case the checks inside the listener would not
        // have run at all, as well as one sent twice for a single change.
        EXPECT_EQ(heard, 1);
    }
}

TEST_F(LiveTranscriptPreferencesTest, AnotherWriterOfTheStoreIsHeardToo)
{
    // Two preference objects on one store. The change goes through the second and is heard on the
    // first, so the signal has to stem from the store's change and not from the setter of the
    // object that was called.
    SettingsStore store(settingsPath());
    Prefs preferences(store);
    Prefs other(store);
    int heard = 0;
    QObject::connect(&preferences, &Prefs::showPartialsChanged, [&] { ++heard; });
    other.setShowPartials(false);
    EXPECT_EQ(heard, 1);
    EXPECT_FALSE(preferences.showPartials());
}

TEST_F(LiveTranscriptPreferencesTest, TheScreenSharingSwitchKeepsItsValueAndTellsEachChange)
{
    SettingsStore store(settingsPath());
    Prefs preferences(store);
    // The rest depends on starting from true: if the default were false, the first call below
    // would change nothing and the count of two would be off.
    ASSERT_TRUE(preferences.excludeFromScreenSharing()) << "the stored default";
    int heard = 0;
    QObject::connect(&preferences, &Prefs::excludeFromScreenSharingChanged, [&] { ++heard; });
    preferences.setExcludeFromScreenSharing(false);
    preferences.setExcludeFromScreenSharing(true);
    EXPECT_EQ(heard, 2);
    // Going back to the default is stored as an explicit true; the key is not dropped from the
    // store.
    EXPECT_EQ(store.boolValue(QStringLiteral("liveTranscript.excludeFromScreenSharing")), std::optional<bool>(true));
}

TEST_F(LiveTranscriptPreferencesTest, LightweightCallsIsAViewOfTheGlass)
{
    SettingsStore store(settingsPath());
    Prefs preferences(store);
    EXPECT_TRUE(LiveTranscriptLook::lightweightCalls(preferences));
    // Turning the switch off with no level stored gives Glass, the same fallback as for an unknown
    // level name.
    LiveTranscriptLook::setLightweightCalls(preferences, false);
    EXPECT_EQ(LiveTranscriptLook::glassLevel(preferences), Prefs::Glass);
    LiveTranscriptLook::chooseGlassLevel(preferences, Prefs::Clear);
    // The switch is already off here, so turning it off again must leave the chosen Clear alone.
    // Setting Glass each time the switch is turned off would lose the reader's choice.
    LiveTranscriptLook::setLightweightCalls(preferences, false);
    EXPECT_EQ(LiveTranscriptLook::glassLevel(preferences), Prefs::Clear);
    LiveTranscriptLook::setLightweightCalls(preferences, true);
    EXPECT_EQ(LiveTranscriptLook::glassLevel(preferences), Prefs::Full);
    EXPECT_TRUE(LiveTranscriptLook::lightweightCalls(preferences));
}

TEST(LiveTranscriptLook, SnappingAndStepping)
{
    struct Snap {
        double in;
        double out;
    };
    // The tie at 16 goes down to 15, and the smallest step past it, 16.01, goes up to 17. Values
    // outside the range end at its nearest end. NaN compares false with everything, so a
    // nearest-size search needs a result to fall back on, here 15.
    const Snap snaps[] = {{16, 15},
                          {18, 17},
                          {16.01, 17},
                          {30, 19},
                          {12, 15},
                          {-100, 15},
                          {std::numeric_limits<double>::quiet_NaN(), 15}};
    for (const Snap& s : snaps)
        EXPECT_EQ(LiveTranscriptLook::snappedTextSize(s.in), s.out) << s.in;

    struct Step {
        double from;
        qint64 steps;
        double out;
    };
    // The start is snapped first and the steps then move along 15, 17, 19, stopping at the ends:
    // 16 becomes 15 and one step up gives 17, not 19. The two extreme counts must end at 15 and 19
    // as well, so the sum of position and steps has to be held in range without wrapping round.
    const Step steps[] = {{17, 1, 19},
                          {17, 5, 19},
                          {17, -1, 15},
                          {17, -3, 15},
                          {15, 0, 15},
                          {16, 1, 17},
                          {19, std::numeric_limits<qint64>::min(), 15},
                          {15, std::numeric_limits<qint64>::max(), 19}};
    for (const Step& s : steps)
        EXPECT_EQ(LiveTranscriptLook::steppedTextSize(s.from, s.steps), s.out) << s.from << " " << s.steps;
}

TEST(LiveTranscriptLayoutPolicy, LayoutAndSideWidth)
{
    using Policy = LiveTranscriptLayoutPolicy;
    // The automatic choice turns to the side at a width of exactly 640. A NaN width fails that
    // comparison and so lands at the bottom. A fixed placement disregards the width: side at 10,
    // bottom at 5000.
    EXPECT_EQ(Policy::layout(Prefs::Automatic, 639.5), LiveTranscriptLayout::bottom);
    EXPECT_EQ(Policy::layout(Prefs::Automatic, 640), LiveTranscriptLayout::side);
    EXPECT_EQ(Policy::layout(Prefs::Automatic, std::numeric_limits<double>::quiet_NaN()), LiveTranscriptLayout::bottom);
    EXPECT_EQ(Policy::layout(Prefs::Side, 10), LiveTranscriptLayout::side);
    EXPECT_EQ(Policy::layout(Prefs::Below, 5000), LiveTranscriptLayout::bottom);

    // The four results fit an argument held between 320 and 420 with 440 added: 300 is raised to
    // 320 and gives 760, 400 gives 840, and 500 is cut to 420 and gives 860.
    EXPECT_EQ(Policy::sideWidth(300), 760);
    EXPECT_EQ(Policy::sideWidth(320), 760);
    EXPECT_EQ(Policy::sideWidth(400), 840);
    EXPECT_EQ(Policy::sideWidth(500), 860);
}

TEST(LiveTranscriptLayoutPolicy, FramesAreKeptOnTheVisibleScreen)
{
    using Policy = LiveTranscriptLayoutPolicy;
    // Spans 100 to 900 across and 50 to 650 down. The origin is not zero, so code that mistakes
    // the width for the right edge, or the height for the bottom, gives wrong results here.
    const QRectF visible(100, 50, 800, 600);
    struct Case {
        const char* name;
        QRectF frame;
        QRectF clamped;
    };
    // The size is cut to the screen first and the position moved after that. The frame 900 high at
    // 500 becomes 600 high, and only then can its top be set to 50. A frame that fits keeps its
    // size and just moves: 700 + 300 passes the right edge at 900, so its left edge goes to 600.
    const Case cases[] = {
        {"already inside", {200, 100, 300, 200}, {200, 100, 300, 200}},
        {"too wide", {150, 100, 900, 200}, {100, 100, 800, 200}},
        {"beyond the right edge", {700, 100, 300, 200}, {600, 100, 300, 200}},
        {"before the left edge", {0, 100, 300, 200}, {100, 100, 300, 200}},
        {"too tall and too low", {200, 500, 300, 900}, {200, 50, 300, 600}},
        {"above the top", {200, 0, 300, 200}, {200, 50, 300, 200}},
        {"below the bottom", {200, 600, 300, 200}, {200, 450, 300, 200}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Policy::clamp(c.frame, visible), c.clamped) << c.name;

    // The width asked for is the third argument: 200 is raised to 320, 440 stays and 2000 is cut
    // to the screen's 800. The left edge then gives way until the right one fits: 900 - 320 = 580,
    // 900 - 440 = 460, and 900 - 800 = 100.
    const QRectF frame(700, 80, 400, 300);
    EXPECT_EQ(Policy::clampWidth(frame, std::nullopt, 200, visible), QRectF(580, 80, 320, 300));
    EXPECT_EQ(Policy::clampWidth(frame, 650.0, 440, visible), QRectF(460, 80, 440, 300));
    EXPECT_EQ(Policy::clampWidth(frame, 0.0, 2000, visible), QRectF(100, 80, 800, 300));
    // The vertical position is left alone, even off screen.
    EXPECT_EQ(Policy::clampWidth(QRectF(200, -500, 300, 2000), std::nullopt, 300, visible),
              QRectF(200, -500, 320, 2000));
}

// ---------------------------------------------------------------- the view model

// A view model over a scripted meeting on a test clock, its scroll requests
// noted.
class LiveViewModelTest : public ::talvo::testing::TempFolderTest {
protected:
    void SetUp() override
    {
        // The base class goes first, because the settings path below lies in the folder it
        // provides.
        TempFolderTest::SetUp();
        store = std::make_unique<SettingsStore>(path(QStringLiteral("settings.json")));
        preferences = std::make_unique<LiveTranscriptPreferences>(*store);
    }

    // Tests fill the scripted session before calling this, so the model finds the turns at its
    // construction with no signal needed. A second call replaces the model, and references from
    // the first are then dangling.
    LiveTranscriptViewModel& make(LiveTranscriptViewModel::Variant variant = LiveTranscriptViewModel::Panel)
    {
        LiveTranscriptViewModel::Dependencies deps;
        deps.session = &session;
        deps.preferences = preferences.get();
        deps.clipboard = QGuiApplication::clipboard();
        deps.clock = &clock;
        deps.variant = variant;
        deps.onClose = [this] { ++closed; };
        model = std::make_unique<LiveTranscriptViewModel>(std::move(deps));
        // Connected once the model exists, so scroll requests made while it is being constructed
        // are not in the list. The wording tells the animated request from the plain one, since
        // the tests check which of the two came.
        QObject::connect(model->follow(), &LiveTranscriptFollowModel::scrollToEndRequested,
                         [this](bool animated) { scrolls.push_back(animated ? "end animated" : "end"); });
        // The animation flag is dropped for row requests; a test that cares about it has to listen
        // for itself.
        QObject::connect(model->follow(), &LiveTranscriptFollowModel::scrollToRowRequested,
                         [this](int row, bool) { scrolls.push_back("row " + std::to_string(row)); });
        return *model;
    }

    // Turns "t0" … with the given texts, one speaker after the other.
    static QList<LiveTurn> turnsSaying(const QStringList& texts)
    {
        QList<LiveTurn> turns;
        for (qsizetype i = 0; i < texts.size(); ++i)
            turns.append(otherTurn(QStringLiteral("t%1").arg(i), 10.0 * double(i), texts[i]));
        return turns;
    }

    ::talvo::testing::TestClock clock;
    ScriptedLiveSession session{clock};
    std::unique_ptr<SettingsStore> store;
    std::unique_ptr<LiveTranscriptPreferences> preferences;
    // Declared after the session, the store and the preferences, and so destroyed before them: the
    // model is given pointers to the session and the preferences, and the preferences are built on
    // the store.
    std::unique_ptr<LiveTranscriptViewModel> model;
    std::vector<std::string> scrolls;
    int closed = 0;
};

TEST_F(LiveViewModelTest, SearchFindsTurnsWhateverTheirCaseAndAccents)
{
    // Case and accents are ignored but the letters are not, so "caffè" with its double f is no hit
    // for "cafe". The third turn holds the word twice and still adds only one to the count of two.
    session.turns = turnsSaying({QStringLiteral("Un Café al bar"), QStringLiteral("Niente da dire"),
                                 QStringLiteral("CAFE e poi cafe ancora"), QStringLiteral("caffè lungo")});
    auto& vm = make();
    vm.search()->toggleSearch();
    vm.search()->setQuery(QStringLiteral("cafe"));
    EXPECT_EQ(vm.search()->hits(), (QList<QString>{QStringLiteral("t0"), QStringLiteral("t2")}))
        << "a turn counts once";
    EXPECT_EQ(vm.search()->searchCountText(), text("mac.live.search.count %lld %lld", 1, 2));
    EXPECT_EQ(vm.search()->currentHitId(), QStringLiteral("t0"));

    // The hit's words on the tinted background; the rest stays plain.
    vm.listing()->setHitInk(QColor(0, 0, 255, 51));
    vm.listing()->setCurrentHitInk(QColor(0, 0, 255, 115));
    const QString shown = vm.listing()->turns()->shownText(0);
    EXPECT_TRUE(shown.contains(QStringLiteral("background-color:#730000ff;\">Café</span>"))) << shown.toStdString();
    EXPECT_TRUE(vm.listing()->turns()->shownText(2).contains(QStringLiteral("#330000ff;\">CAFE</span>")));

    vm.search()->setQuery(QStringLiteral("zzz"));
    EXPECT_EQ(vm.search()->searchCountText(), text("mac.live.search.none"));
    EXPECT_EQ(vm.search()->hitCount(), 0);
}

TEST_F(LiveViewModelTest, SearchOfBlanksFindsNothingAndStepsNowhere)
{
    session.turns = turnsSaying({QStringLiteral("a b"), QStringLiteral("  ")});
    auto& vm = make();
    vm.search()->toggleSearch();
    // Trimmed, each of these is the empty string, which any text contains. It has to be treated as
    // no query, or both turns would be hits.
    for (const QString& query : {QStringLiteral("   "), QStringLiteral("\t "), QString()}) {
        vm.search()->setQuery(query);
        EXPECT_EQ(vm.search()->hitCount(), 0);
        EXPECT_TRUE(vm.search()->searchCountText().isEmpty()) << "no count for a blank query";
        // Stepping has to cope with no hits at all, where wrapping by the number of hits would
        // divide by zero. Positions count from 1, so 0 stands for no current hit.
        vm.search()->stepHit(1);
        EXPECT_EQ(vm.search()->hitPosition(), 0);
    }
}

TEST_F(LiveViewModelTest, SteppingWrapsAtBothEnds)
{
    session.turns = turnsSaying({QStringLiteral("prezzo"), QStringLiteral("altro"), QStringLiteral("il prezzo"),
                                 QStringLiteral("prezzo finale")});
    auto& vm = make();
    vm.search()->toggleSearch();
    // The blanks around the word are not part of the search: "prezzo" ends the third turn and
    // begins the first, where neither " prezzo" nor "prezzo\t" could match.
    vm.search()->setQuery(QStringLiteral(" prezzo\t"));
    ASSERT_EQ(vm.search()->hitCount(), 3);
    EXPECT_EQ(vm.search()->hitPosition(), 1);
    vm.search()->stepHit(-1);
    EXPECT_EQ(vm.search()->currentHitId(), QStringLiteral("t3")) << "previous before the first is the last";
    vm.search()->stepHit(1);
    EXPECT_EQ(vm.search()->currentHitId(), QStringLiteral("t0")) << "next after the last is the first";
    vm.search()->stepHit(1);
    EXPECT_EQ(vm.search()->currentHitId(), QStringLiteral("t2"));
    // The new query finds the same three turns and the current hit, t2, is still among them, yet
    // the position goes back from 2 to 1.
    vm.search()->setQuery(QStringLiteral("prezz"));
    EXPECT_EQ(vm.search()->hitPosition(), 1) << "an edit starts from the first hit";
}

TEST_F(LiveViewModelTest, APositionBeyondShrunkenHitsReadsAsTheLastAndStepsOn)
{
    session.turns = turnsSaying(
        {QStringLiteral("sì"), QStringLiteral("sì"), QStringLiteral("sì"), QStringLiteral("sì"), QStringLiteral("sì")});
    auto& vm = make();
    vm.search()->toggleSearch();
    vm.search()->setQuery(QStringLiteral("si"));
    // Four steps from the first of five hits reach the fifth, so the position kept lies beyond the
    // two hits that remain below.
    for (int i = 0; i < 4; ++i)
        vm.search()->stepHit(1);
    ASSERT_EQ(vm.search()->hitPosition(), 5);
    session.setTurns(turnsSaying({QStringLiteral("sì"), QStringLiteral("no"), QStringLiteral("sì")}));
    EXPECT_EQ(vm.search()->searchCountText(), text("mac.live.search.count %lld %lld", 2, 2));
    // The step has to start from the position as shown, 2 of 2, and wrap to the first. Going on
    // from the old index 4 would give 5 modulo 2 = 1, which is t2 and not t0.
    vm.search()->stepHit(1);
    EXPECT_EQ(vm.search()->currentHitId(), QStringLiteral("t0"));
}

TEST_F(LiveViewModelTest, NewTurnsScrollWhileFollowingAndCountWhilePaused)
{
    session.turns = turnsSaying({QStringLiteral("uno")});
    auto& vm = make();
    ASSERT_TRUE(vm.follow()->isFollowing());

    session.setTurns(turnsSaying({QStringLiteral("uno"), QStringLiteral("due")}));
    auto grown = session.turns;
    grown.last().finalText += QStringLiteral(" e tre");
    session.setTurns(grown);
    EXPECT_EQ(scrolls, (std::vector<std::string>{"end animated", "end"}))
        << "a new turn scrolls with the animation, a growing one without";

    scrolls.clear();
    // The arguments are the offset, the visible height and the content height. This first report
    // puts the list at its end, 400 + 300 = 700, and gives the next one an offset to compare with.
    // The second is 150 higher and ends at 550, outside the last 48 pixels, so following stops.
    vm.follow()->reportScroll(400, 300, 700);
    vm.follow()->reportScroll(250, 300, 700);
    ASSERT_FALSE(vm.follow()->isFollowing()) << "the reader scrolled up";
    EXPECT_EQ(vm.follow()->jumpText(), text("mac.live.jumpToLive"));
    grown.append(otherTurn(QStringLiteral("t2"), 30, QStringLiteral("quattro")));
    grown.append(ownTurn(QStringLiteral("t3"), 40, QStringLiteral("cinque")));
    // Two turns arrive in one update and both count. The update after it only lengthens t3, so
    // counting updates instead of new turns would give the wrong number.
    session.setTurns(grown);
    grown.last().finalText += QStringLiteral(" sei");
    session.setTurns(grown);
    EXPECT_EQ(vm.follow()->unseenCount(), 2) << "a turn that grows counts once";
    EXPECT_EQ(vm.follow()->jumpText(), text("mac.live.jumpToLive.count %lld", 2));
    EXPECT_TRUE(scrolls.empty()) << "no scrolling while paused";

    // Resumes following, clears the count and asks for exactly one scroll, an animated one.
    vm.follow()->jumpToLive();
    EXPECT_TRUE(vm.follow()->isFollowing());
    EXPECT_EQ(vm.follow()->unseenCount(), 0);
    EXPECT_EQ(scrolls, (std::vector<std::string>{"end animated"}));
}

TEST_F(LiveViewModelTest, ScrollingReportsFollowTheBottomAndMovesUpOfMoreThanOnePoint)
{
    session.turns = turnsSaying({QStringLiteral("uno"), QStringLiteral("due")});
    auto& vm = make();
    struct Step {
        double offset;
        double content;
        bool following;
    };
    // The steps run in order on one model, each offset being compared with the one before. A pause
    // outlasts a move down: at 600 the view ends at 900, short of 952, and stays paused. At 652 it
    // ends at exactly 1000 - 48 = 952, which already counts as the end and resumes following.
    const Step steps[] = {
        {500, 1000, true},  // 500 + 300 = 800 < 952: not at the bottom, but not moving up
        {499, 1000, true},  // up by exactly one point
        {497, 1000, false}, // up by two
        {600, 1000, false}, // down, still far from the end
        {652, 1000, true},  // within 48 pixels of the end
        {700, 1000, true},  // beyond it
        {660, 1000, true},  // up by 40 but still within 48 pixels of the end
    };
    for (const Step& step : steps) {
        vm.follow()->reportScroll(step.offset, 300, step.content);
        EXPECT_EQ(vm.follow()->isFollowing(), step.following) << "offset " << step.offset;
    }
}

TEST_F(LiveViewModelTest, AnOpenSearchKeepsTheListStillAsTurnsArrive)
{
    session.turns = turnsSaying({QStringLiteral("budget"), QStringLiteral("altro")});
    auto& vm = make();
    vm.search()->toggleSearch();
    vm.search()->setQuery(QStringLiteral("budget"));
    EXPECT_EQ(scrolls, (std::vector<std::string>{"row 0"})) << "the first hit comes into view";
    EXPECT_FALSE(vm.follow()->isFollowing());
    // Showing the hit has paused the list. Following is switched on again here, so that the
    // missing scroll below is due to the open search and not to the pause.
    vm.follow()->jumpToLive();
    scrolls.clear();

    session.setTurns(turnsSaying({QStringLiteral("budget"), QStringLiteral("altro"), QStringLiteral("nuovo")}));
    EXPECT_TRUE(scrolls.empty()) << "the hit stays in place";
    EXPECT_TRUE(vm.follow()->isFollowing());
    EXPECT_EQ(vm.follow()->unseenCount(), 0) << "the baseline follows";

    // The search stays open but now has no query to hold a hit in place, so the next turn scrolls
    // the list again.
    vm.search()->setQuery(QStringLiteral("   "));
    session.setTurns(turnsSaying(
        {QStringLiteral("budget"), QStringLiteral("altro"), QStringLiteral("nuovo"), QStringLiteral("ancora")}));
    EXPECT_EQ(scrolls, (std::vector<std::string>{"end animated"})) << "a blank query does not hold the list";

    vm.search()->closeSearch();
    EXPECT_FALSE(vm.search()->isSearching());
    EXPECT_TRUE(vm.search()->query().isEmpty());
}

TEST_F(LiveViewModelTest, AScrollRequestIsUsedOnceAndCanComeAgain)
{
    session.turns = turnsSaying({QStringLiteral("uno"), QStringLiteral("due"), QStringLiteral("tre")});
    auto& vm = make(LiveTranscriptViewModel::Focus);
    int requestChanges = 0;
    // Listens to the request property itself; the scrolls it leads to are noted by the fixture.
    QObject::connect(vm.follow(), &LiveTranscriptFollowModel::scrollRequestChanged, [&] { ++requestChanges; });

    vm.follow()->setScrollRequest(QStringLiteral("t1"));
    EXPECT_EQ(scrolls, (std::vector<std::string>{"row 1"}));
    EXPECT_FALSE(vm.follow()->isFollowing());
    EXPECT_TRUE(vm.follow()->scrollRequest().isEmpty()) << "consumed";
    // Asking for the same turn twice works because a used request is cleared. If the id stayed in
    // place, this call would set the value the property already has.
    vm.follow()->setScrollRequest(QStringLiteral("t1"));
    EXPECT_EQ(scrolls, (std::vector<std::string>{"row 1", "row 1"}));
    vm.follow()->setScrollRequest(QStringLiteral("unknown"));
    EXPECT_EQ(scrolls.size(), 2u) << "an unknown turn scrolls nowhere";
    // Three calls and three signals: clearing a request after its use is not signalled on top of
    // setting it.
    EXPECT_EQ(requestChanges, 3);
}

TEST_F(LiveViewModelTest, CopiesConfirmForOnePointSixSecondsFromTheFirst)
{
    auto& vm = make();
    EXPECT_FALSE(vm.header()->canCopy());
    // A copy with no final segments must start no confirmation. The return value of canCopy only
    // serves the button, so the method has to check for itself.
    vm.header()->copyTranscript();
    EXPECT_FALSE(vm.header()->didCopy()) << "nothing to copy";

    session.speakers = meeting::SpeakerRoster();
    // The copy is made from the final segments, not from the visible turns, of which there are
    // none here. Starts are written as minutes and seconds, so 65 becomes 01:05, and the system
    // track gets the general label as the roster names nobody.
    session.finals = {{meeting::SpeakerTrack::microphone, 1, 3, QStringLiteral("Buongiorno")},
                      {meeting::SpeakerTrack::system, 65, 70, QStringLiteral("Salve a tutti")}};
    Q_EMIT session.transcriptChanged();
    ASSERT_TRUE(vm.header()->canCopy());
    // Puts other words on the clipboard first, so a copy that wrote nothing cannot pass on what an
    // earlier test left there.
    QGuiApplication::clipboard()->setText(QStringLiteral("prima"));
    vm.header()->copyTranscript();
    EXPECT_TRUE(vm.header()->didCopy());
    EXPECT_EQ(QGuiApplication::clipboard()->text(),
              QStringLiteral("[00:01] %1: Buongiorno\n[01:05] %2: Salve a tutti")
                  .arg(text("mac.live.you"), text("mac.common.speaker.counterpart")));
    // The second copy comes 1 s after the first. Counted from the first, the confirmation still
    // shows at 1.599 s and is gone at 1.6 s; had the second copy restarted the wait, it would last
    // until 2.6 s.
    clock.advance(1s);
    vm.header()->copyTranscript();
    clock.advance(599ms);
    EXPECT_TRUE(vm.header()->didCopy());
    clock.advance(1ms);
    EXPECT_FALSE(vm.header()->didCopy()) << "the first copy's wait ends it";
    // Moves the clock to 2.6 s, when a wait begun by the second copy would run out, to see that
    // nothing turns the confirmation on again.
    clock.advance(1s);
    EXPECT_FALSE(vm.header()->didCopy());
}

TEST_F(LiveViewModelTest, RowsCopyAddAndMarkTheirTurn)
{
    // The two kinds of row: one with final text and pending words, one with pending words only.
    // Copying takes the final text when there is some and leaves the pending words out; the second
    // row has nothing else, so its pending "quindi" is copied.
    session.turns = {
        otherTurn(QStringLiteral("a"), 65, QStringLiteral("Il budget è approvato"), QStringLiteral("per il")),
        ownTurn(QStringLiteral("b"), 70, QString(), QStringLiteral("quindi"))};
    auto& vm = make();
    vm.listing()->copyTurn(0);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("[01:05] Giulia: Il budget è approvato"));
    vm.listing()->copyTurn(1);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("[01:10] %1: quindi").arg(text("mac.live.you")));

    // This index stays usable to the end of the test, since nothing below inserts or removes rows.
    const QModelIndex first = vm.listing()->turns()->index(0);
    vm.listing()->addToNotes(1);
    EXPECT_TRUE(session.quoted.isEmpty()) << "a turn without final text is not quoted";
    vm.listing()->addToNotes(0);
    clock.advance(1s);
    // The same turn may be quoted twice, and both quotes reach the session. The confirmation still
    // runs from the first one and ends 1.6 s after it, that is 0.6 s after this call.
    vm.listing()->addToNotes(0);
    ASSERT_EQ(session.quoted.size(), 2);
    EXPECT_EQ(session.quoted[0].second, QStringLiteral("Giulia"));
    clock.advance(599ms);
    EXPECT_TRUE(first.data(LiveTurnListModel::DidAddRole).toBool());
    clock.advance(1ms);
    EXPECT_FALSE(first.data(LiveTurnListModel::DidAddRole).toBool());

    vm.listing()->toggleMark(0);
    EXPECT_TRUE(first.data(LiveTurnListModel::IsMarkedRole).toBool());
    vm.listing()->toggleMark(0);
    EXPECT_FALSE(first.data(LiveTurnListModel::IsMarkedRole).toBool());
    // The value read aloud joins final and pending words with a space, unlike the copied text
    // above, which has the final words only.
    EXPECT_EQ(first.data(LiveTurnListModel::AccessibleValueRole).toString(),
              QStringLiteral("Il budget è approvato per il"));
}

TEST_F(LiveViewModelTest, TextSizeStepsSnapFirst)
{
    struct Case {
        double stored;
        int step;
        double expected;
    };
    // The step starts from the snapped size, not from the stored number: 30 reads as 19 and one
    // step down gives 17, 10 reads as 15 and one step up gives 17. At either end a further step
    // stays where it is.
    const Case cases[] = {{15, 1, 17},  {15, -1, 15}, {16, -1, 15}, {16, 1, 17},
                          {30, -1, 17}, {10, 1, 17},  {19, 1, 19},  {17, -1, 15}};
    auto& vm = make(LiveTranscriptViewModel::Focus);
    for (const Case& c : cases) {
        // Written to the store directly, because the setter would snap the number and the
        // unsupported sizes would never be there to step from.
        store->set(QStringLiteral("liveTranscript.textSize"), c.stored);
        vm.header()->stepTextSize(c.step);
        EXPECT_EQ(preferences->textSize(), c.expected) << c.stored << " by " << c.step;
    }
    preferences->setTextSize(15);
    EXPECT_FALSE(vm.header()->canShrinkText());
    EXPECT_TRUE(vm.header()->canGrowText());
    EXPECT_EQ(vm.listing()->rowTextSize(), 18);
    vm.header()->stepTextSize(1);
    EXPECT_EQ(vm.listing()->rowTextSize(), 20) << "focus rows read 3 pixels larger";
}

TEST_F(LiveViewModelTest, StatusLineNamesTheMicrophoneFirstThenTheOtherSide)
{
    meeting::MeetingAttendee giulia;
    giulia.name = QStringLiteral("Giulia Neri");
    session.speakers.counterpart = giulia;
    // A track has a problem only while it is active, so both of these set isActive along with the
    // fault itself: a stall for the microphone, a restart for the system track.
    capture::CaptureHealthStatus micStalled;
    micStalled.microphone.isActive = true;
    micStalled.microphone.stalledSince = clock.now();
    capture::CaptureHealthStatus systemRestarting;
    systemRestarting.system.isActive = true;
    systemRestarting.system.restarting = true;
    struct Case {
        const char* name;
        capture::CaptureHealthStatus health;
        bool systemMissing;
        bool live;
        int kind;
        QString text;
    };
    // The order of precedence is microphone, then system audio, then listening, then nothing. The
    // restarting case has the live transcription off, which shows that a problem is reported
    // regardless of it.
    const Case cases[] = {
        {"microphone over missing system audio", micStalled, true, true, LiveTranscriptViewModel::ProblemStatus,
         text("mac.live.problem.mic")},
        {"missing system audio",
         {},
         true,
         true,
         LiveTranscriptViewModel::ProblemStatus,
         text("mac.live.problem.system %@", QStringLiteral("Giulia Neri"))},
        {"restarting system track", systemRestarting, false, false, LiveTranscriptViewModel::ProblemStatus,
         text("mac.live.problem.system %@", QStringLiteral("Giulia Neri"))},
        {"listening",
         {},
         false,
         true,
         LiveTranscriptViewModel::ListeningStatus,
         text("mac.live.listening %@", QStringLiteral("Giulia Neri"))},
        {"stopped", {}, false, false, LiveTranscriptViewModel::NoStatus, QString()},
    };
    auto& vm = make();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        session.health = c.health;
        session.systemMissing = c.systemMissing;
        // Comes after the two silent writes because its signal is what makes the model read the
        // session again. It is emitted even when the live state stays the same, as in the first
        // two cases.
        session.setLive(c.live);
        EXPECT_EQ(vm.status()->statusKind(), c.kind);
        EXPECT_EQ(vm.status()->statusText(), c.text);
    }
}

// The panel's line names the other side as the rest of the interface does,
// in its language: "Listening to Other parties", never the stored Italian.
TEST_F(LiveViewModelTest, TheLinesNameTheOtherSideInTheInterfacesLanguage)
{
    const struct {
        QLocale::Language language;
        qint64 externals;
        const char* side;
    } cases[] = {
        {QLocale::Italian, 1, "Interlocutore"},
        {QLocale::Italian, 2, "Interlocutori"},
        {QLocale::English, 1, "Other party"},
        {QLocale::English, 3, "Other parties"},
    };
    auto& vm = make();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.side);
        // The texts have to be loaded before the expectations are built, since text() answers in
        // the language loaded at that moment. The names of the other side are written out in the
        // table, so they do not depend on the same lookup.
        ASSERT_TRUE(loadInterfaceTexts(QLocale(c.language)));
        session.speakers = meeting::SpeakerRoster();
        session.speakers.knownExternalsCount = c.externals;
        const QString side = QString::fromUtf8(c.side);
        session.systemMissing = false;
        // Off and on again sends two signals and ends with the transcription live and no problem,
        // the state in which the listening line is shown. The second half then sets system audio
        // missing before the next signal.
        session.setLive(false);
        session.setLive(true);
        EXPECT_EQ(vm.status()->statusText(), text("mac.live.listening %@", side));
        EXPECT_EQ(vm.emptyState()->systemTrackLabel(), text("mac.live.empty.system %@", side));
        session.systemMissing = true;
        session.setLive(false);
        EXPECT_EQ(vm.status()->statusText(), text("mac.live.problem.system %@", side));
    }
    // Interface texts are shared by the whole process. Later tests expect the Italian ones, such
    // as "Interlocutore" for the other side, and would fail if English stayed loaded.
    ASSERT_TRUE(loadInterfaceTexts(QLocale(QLocale::Italian)));
}

TEST_F(LiveViewModelTest, EachPartsModelSignalsOnlyWhenSomethingItShowsChanged)
{
    session.turns = turnsSaying({QStringLiteral("uno"), QStringLiteral("due")});
    auto& vm = make();
    desk::testing::PartSignals parts;
    parts.listen("header", vm.header(), &LiveTranscriptHeaderModel::changed);
    parts.listen("status", vm.status(), &LiveTranscriptStatusModel::changed);
    parts.listen("search", vm.search(), &LiveTranscriptSearchModel::changed);
    parts.listen("digest", vm.digest(), &LiveTranscriptDigestModel::changed);
    parts.listen("listing", vm.listing(), &LiveTranscriptListingModel::changed);
    parts.listen("follow", vm.follow(), &LiveTranscriptFollowModel::changed);
    parts.listen("empty state", vm.emptyState(), &LiveTranscriptEmptyStateModel::changed);
    meeting::CapturedSegment said;
    said.track = meeting::SpeakerTrack::microphone;
    said.start = 1;
    said.end = 2;
    said.text = QStringLiteral("Buongiorno.");
    // The steps build on each other and cannot be reordered freely. The query's hit pauses the
    // list, which is why the follow model speaks up there and why jumping back to the newest turn
    // later has something to change. Steps with an empty list guard against needless updates: a
    // repeated query or an equal summary must stay silent.
    const desk::testing::PartSignals::Step steps[] = {
        {"a turn arrives while the reader follows",
         [&] {
             session.setTurns(turnsSaying({QStringLiteral("uno"), QStringLiteral("due"), QStringLiteral("tre")}));
         },
         {}},
        {"a turn marked", [&] { session.toggleMark(QStringLiteral("t0")); }, {}},
        {"the search opened", [&] { vm.search()->toggleSearch(); }, {QStringLiteral("search")}},
        {"a query with a hit, which comes into view",
         [&] { vm.search()->setQuery(QStringLiteral("due")); },
         {QStringLiteral("follow"), QStringLiteral("search")}},
        {"the same query again", [&] { vm.search()->setQuery(QStringLiteral("due")); }, {}},
        {"the search closed", [&] { vm.search()->closeSearch(); }, {QStringLiteral("search")}},
        {"back to the newest turn", [&] { vm.follow()->jumpToLive(); }, {QStringLiteral("follow")}},
        {"a summary",
         [&] {
             // The field is written before the signal, as the model reads it in response. The next
             // step sends the signal with the same contents, so the model has to compare and not
             // just pass the signal on.
             session.digest = LiveDigest{QStringLiteral("Budget approvato"), {QStringLiteral("Demo")}};
             Q_EMIT session.digestChanged();
         },
         {QStringLiteral("digest")}},
        {"the same summary again", [&] { Q_EMIT session.digestChanged(); }, {}},
        {"the live transcription stops",
         [&] { session.setLive(false); },
         {QStringLiteral("empty state"), QStringLiteral("header"), QStringLiteral("status")}},
        {"the text larger",
         [&] { vm.header()->stepTextSize(1); },
         {QStringLiteral("header"), QStringLiteral("listing")}},
        {"a final transcript to copy",
         [&] {
             session.finals = {said};
             Q_EMIT session.transcriptChanged();
         },
         {QStringLiteral("header")}},
        {"copied", [&] { vm.header()->copyTranscript(); }, {QStringLiteral("header")}},
        {"the confirmation's time is up", [&] { clock.advance(FeedbackFlags::showing); }, {QStringLiteral("header")}},
    };
    parts.expectSteps(steps);

    // The levels move many times a second: only what shows them hears of it.
    parts.takeHeard();
    // 1600 samples at 16000 a second are a tenth of a second of sound at full scale, enough to
    // move the level of either track off zero.
    const platform::PcmBuffer loud = platform::PcmBuffer::fromSamples({16000, 1}, std::vector<float>(1600, 1.0f));
    session.meter().ingest(meeting::SpeakerTrack::microphone, loud);
    session.meter().ingest(meeting::SpeakerTrack::system, loud);
    clock.advance(200ms);
    EXPECT_EQ(parts.takeHeard(), (QStringList{QStringLiteral("empty state"), QStringLiteral("status")}));
}

TEST_F(LiveViewModelTest, DigestAndEmptyState)
{
    auto& vm = make();
    EXPECT_FALSE(vm.hasTurns());
    // Not live and with no reason given means that the transcription is still being prepared.
    // Unavailability would need the second argument.
    session.setLive(false);
    EXPECT_EQ(vm.emptyState()->emptyTitle(), text("mac.live.bar.preparing"));
    EXPECT_EQ(vm.emptyState()->emptyDetail(), text("mac.live.bar.preparingLine"));
    session.setLive(true);
    EXPECT_EQ(vm.emptyState()->emptyTitle(), text("mac.live.empty.title"));
    EXPECT_EQ(vm.emptyState()->systemTrackLabel(), text("mac.live.empty.system %@", QStringLiteral("Interlocutore")));

    session.digest = LiveDigest{QStringLiteral("Budget approvato"), {QStringLiteral("Demo"), QStringLiteral("Demo")}};
    Q_EMIT session.digestChanged();
    EXPECT_TRUE(vm.digest()->hasDigest());
    EXPECT_EQ(vm.digest()->digestPoints().size(), 2) << "equal points are all listed";
    // Opens the band under the first digest. The second one differs in its summary and has no
    // points, and even so must not close it.
    vm.digest()->toggleDigest();
    session.digest = LiveDigest{QStringLiteral("Altro"), {}};
    Q_EMIT session.digestChanged();
    EXPECT_TRUE(vm.digest()->isDigestOpen()) << "a newer digest keeps the band open";

    // Levels: the microphone's current one, the system's newest, both within 0…1.
    platform::PcmBuffer loud = platform::PcmBuffer::fromSamples({16000, 1}, std::vector<float>(1600, 1.0f));
    // Full-scale samples have to come out as exactly 1.0 on both tracks, the top of the range. The
    // clock moves on before the levels are read.
    session.meter().ingest(meeting::SpeakerTrack::microphone, loud);
    session.meter().ingest(meeting::SpeakerTrack::system, loud);
    clock.advance(200ms);
    EXPECT_DOUBLE_EQ(vm.emptyState()->microphoneLevel(), 1.0);
    EXPECT_DOUBLE_EQ(vm.emptyState()->systemLevel(), 1.0);
    session.turns = turnsSaying({QStringLiteral("ciao")});
    Q_EMIT session.transcriptChanged();
    EXPECT_TRUE(vm.hasTurns());
}

TEST_F(LiveViewModelTest, VariantsDecideTheHeaderAndTheRows)
{
    struct Case {
        LiveTranscriptViewModel::Variant variant;
        bool expand;
        double inset;
        bool compact;
        bool sizes;
        bool showsExpand;
        bool closeShortcut;
        bool copyShortcut;
    };
    // The expand button needs both a callback and a variant that has one: the panel shows it only
    // when a callback is given, and focus not even then. Close has a shortcut only in the drawer,
    // copy only in focus.
    const Case cases[] = {
        {LiveTranscriptViewModel::Panel, false, 16, false, false, false, false, false},
        {LiveTranscriptViewModel::Panel, true, 16, false, false, true, false, false},
        {LiveTranscriptViewModel::Drawer, true, 16, true, false, true, true, false},
        {LiveTranscriptViewModel::Focus, true, 24, false, true, false, false, true},
    };
    for (const Case& c : cases) {
        LiveTranscriptViewModel::Dependencies deps;
        deps.session = &session;
        deps.preferences = preferences.get();
        deps.clipboard = QGuiApplication::clipboard();
        deps.clock = &clock;
        deps.variant = c.variant;
        // Declared before the model, whose callback refers to it, so it outlives the model at the
        // end of each round.
        int expanded = 0;
        if (c.expand)
            deps.onExpand = [&] { ++expanded; };
        LiveTranscriptViewModel vm(std::move(deps));
        EXPECT_EQ(vm.sideInset(), c.inset);
        EXPECT_EQ(vm.header()->compactTitle(), c.compact);
        EXPECT_EQ(vm.header()->showsTextSizeButtons(), c.sizes);
        EXPECT_EQ(vm.header()->showsExpand(), c.showsExpand);
        EXPECT_EQ(vm.closeHasShortcut(), c.closeShortcut);
        EXPECT_EQ(vm.copyHasShortcut(), c.copyShortcut);
        // Called whether or not the button is shown. In focus the callback is set and still must
        // not run, so hiding the button alone would not do.
        vm.header()->expand();
        EXPECT_EQ(expanded, c.showsExpand ? 1 : 0);
    }
}

// ---------------------------------------------------------------- the turn list

// What a view of the list hears: inserts, removals, changes and resets.
struct ListSignals {
    explicit ListSignals(QAbstractItemModel& model)
    {
        QObject::connect(&model, &QAbstractItemModel::rowsInserted, [this](const QModelIndex&, int first, int last) {
            heard.append(QStringLiteral("insert %1-%2").arg(first).arg(last));
        });
        QObject::connect(&model, &QAbstractItemModel::rowsRemoved, [this](const QModelIndex&, int first, int last) {
            heard.append(QStringLiteral("remove %1-%2").arg(first).arg(last));
        });
        // Notes the first row only, so a change over a range of rows would read like a change of
        // its first one.
        QObject::connect(&model, &QAbstractItemModel::dataChanged, [this](const QModelIndex& from, const QModelIndex&) {
            heard.append(QStringLiteral("change %1").arg(from.row()));
        });
        QObject::connect(&model, &QAbstractItemModel::modelReset, [this] { heard.append(QStringLiteral("reset")); });
    }
    QStringList heard;
};

TEST(LiveTurnList, RowsFollowTheTurnsByTheirIdsWithoutEverResetting)
{
    LiveTurnListModel list;
    ListSignals signalsHeard(list);
    // Each call passes the complete list and the model works out the difference by id. The first
    // two give an insert of a, then a change of a and an insert of b. In the last, b is gone and
    // is removed before a2 and c come in at rows 1 and 2, while a, unchanged, gives no signal at
    // all. A reset would make a view lose its place.
    list.setTurns({otherTurn(QStringLiteral("a"), 0, QStringLiteral("Buon"))});
    list.setTurns({otherTurn(QStringLiteral("a"), 0, QStringLiteral("Buongiorno")),
                   ownTurn(QStringLiteral("b"), 3, QString(), QStringLiteral("sal"))});
    list.setTurns({otherTurn(QStringLiteral("a"), 0, QStringLiteral("Buongiorno")),
                   ownTurn(QStringLiteral("b"), 3, QString(), QStringLiteral("salve"))});
    // A volatile turn replaced by a final one under a new id, a turn before it regrouped.
    list.setTurns({otherTurn(QStringLiteral("a"), 0, QStringLiteral("Buongiorno")),
                   otherTurn(QStringLiteral("a2"), 2, QStringLiteral("a tutti")),
                   ownTurn(QStringLiteral("c"), 3, QStringLiteral("salve"))});
    EXPECT_EQ(signalsHeard.heard,
              (QStringList{QStringLiteral("insert 0-0"), QStringLiteral("change 0"), QStringLiteral("insert 1-1"),
                           QStringLiteral("change 1"), QStringLiteral("remove 1-1"), QStringLiteral("insert 1-1"),
                           QStringLiteral("insert 2-2")}));
    EXPECT_EQ(list.count(), 3);
    EXPECT_EQ(list.rowOf(QStringLiteral("c")), 2);
}

TEST(LiveTurnList, TextIsEscapedAndThePendingWordsArePale)
{
    LiveTurnListModel list;
    // The third ink colours the pending words. It is opaque, so it appears below with ff in front.
    list.setInks({QColor(), QColor(), QColor(0x80, 0x80, 0x80)});
    list.setTurns({otherTurn(QStringLiteral("a"), 0, QStringLiteral("<b>no</b> & più"), QStringLiteral("forse")),
                   ownTurn(QStringLiteral("b"), 3, QString(), QStringLiteral("solo"))});
    const QString first = list.shownText(0);
    EXPECT_TRUE(first.contains(QStringLiteral("&lt;b&gt;no&lt;/b&gt; &amp; più"))) << first.toStdString();
    EXPECT_TRUE(first.contains(QStringLiteral("color:#ff808080;\"> forse</span>"))) << "one space before";
    EXPECT_TRUE(first.endsWith(QStringLiteral("forse</span></span>"))) << "the pending words end the text";
    EXPECT_TRUE(list.shownText(1).contains(QStringLiteral("\">solo</span>"))) << "no space without final text";
    // The length of "forse" alone; the space drawn in front of it is not counted. The role after
    // it returns the text as spoken, before any escaping.
    EXPECT_EQ(list.data(list.index(0), LiveTurnListModel::PendingLengthRole).toInt(), 5);
    EXPECT_EQ(list.data(list.index(0), LiveTurnListModel::FinalTextRole).toString(), QStringLiteral("<b>no</b> & più"));
    list.setLineGap(4);
    EXPECT_TRUE(list.shownText(0).startsWith(
        QStringLiteral("<p style=\"white-space:pre-wrap;line-height:4px;-qt-line-height-type:line-distance\">")))
        << "the lines four pixels apart";

    // The word stands only among the pending ones of this row, so any highlight here could come
    // from nowhere else.
    list.setDecorations(QStringLiteral("forse"), {}, {});
    EXPECT_FALSE(list.shownText(0).contains(QStringLiteral("background"))) << "pending words are never highlighted";
    list.setDecorations(QStringLiteral("e"), {}, {});
    EXPECT_FALSE(list.shownText(1).contains(QStringLiteral("background")));
}

TEST(LiveTranscriptText, MatchesCoverWholeCharacters)
{
    struct Case {
        QString text;
        QString needle;
        QList<live::TextRange> ranges;
    };
    // A range is a start and a length in UTF-16 units. In "Cafe" with a separate combining accent
    // the last letter takes two units, so the match is 5 long and the next starts at 8. Matches do
    // not overlap, which gives two and not three in "aaaa". An empty needle finds nothing,
    // although it would fit at any position.
    const Case cases[] = {
        {QStringLiteral("perché è così"), QStringLiteral("e"), {{1, 1}, {5, 1}, {7, 1}}},
        {QStringLiteral("Cafe\u0301 e CAFE"), QStringLiteral("café"), {{0, 5}, {8, 4}}},
        {QStringLiteral("aaaa"), QStringLiteral("aa"), {{0, 2}, {2, 2}}},
        {QStringLiteral("niente"), QString(), {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(live::needleRanges(c.text, c.needle), c.ranges) << c.text.toStdString();
}

// ---------------------------------------------------------------- the bar

class LiveBarTest : public LiveViewModelTest {
protected:
    // The bar takes the session and the preferences directly and needs no view model, so these
    // tests do not call make().
    LiveTranscriptBarModel& makeBar()
    {
        bar = std::make_unique<LiveTranscriptBarModel>(session, *preferences);
        return *bar;
    }
    std::unique_ptr<LiveTranscriptBarModel> bar;
};

TEST_F(LiveBarTest, TheLatestLineKeepsAtMostTheLast110CharactersFromAWordOn)
{
    // 10 + 1 + 99 = 110 characters, exactly the limit. One more in front forces the cut.
    const QString words110 = QStringLiteral("x").repeated(10) + QStringLiteral(" ") + QStringLiteral("y").repeated(99);
    struct Case {
        const char* name;
        QString finalText;
        QString volatileText;
        QString firm;
        QString pale;
    };
    // Final and pending words are joined by a space and the last 110 characters kept. If something
    // was cut, the line goes on after the first space in what is left: "z" plus the 110 keeps ten
    // x, a space and 99 y, so the 99 y remain. Without a space the 110 stay. In the last case the
    // 60 emoji take 120 UTF-16 units but count as 60 characters; counting units would lose some of
    // them.
    const Case cases[] = {
        {"exactly 110", words110, {}, words110, {}},
        {"111 starts after the first space of the last 110",
         QStringLiteral("z") + words110,
         {},
         QStringLiteral("\u2026 ") + QStringLiteral("y").repeated(99),
         {}},
        {"no space in the tail",
         QStringLiteral("w ") + QStringLiteral("q").repeated(198),
         {},
         QStringLiteral("\u2026 ") + QStringLiteral("q").repeated(110),
         {}},
        {"pale part longer than the body",
         QStringLiteral("ok"),
         QStringLiteral("a").repeated(200),
         {},
         QStringLiteral("\u2026 ") + QStringLiteral("a").repeated(110)},
        {"pale tail", QStringLiteral("Il budget"), QStringLiteral("è ok"), QStringLiteral("Il budget "),
         QStringLiteral("è ok")},
        {"accents and emoji stay whole",
         QStringLiteral("e\u0301").repeated(60) + QStringLiteral(" ") + QStringLiteral("\U0001F600").repeated(60),
         {},
         QStringLiteral("\u2026 ") + QStringLiteral("\U0001F600").repeated(60),
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto line = live::LatestLine::of(otherTurn(QStringLiteral("a"), 0, c.finalText, c.volatileText));
        EXPECT_EQ(line.firm, c.firm);
        EXPECT_EQ(line.pale, c.pale);
    }
}

TEST_F(LiveBarTest, TheLineGivesWayToProblemsAndProblemsToUnavailability)
{
    meeting::MeetingAttendee giulia;
    giulia.name = QStringLiteral("Giulia");
    session.speakers.counterpart = giulia;
    session.turns = {otherTurn(QStringLiteral("a"), 0, QStringLiteral("Il budget"), QStringLiteral("è ok"))};
    auto& bar = makeBar();
    bar.setPaleInk(QColor(0x11, 0x22, 0x33));
    EXPECT_EQ(bar.lineKind(), LiveTranscriptBarModel::SpeechLine);
    EXPECT_TRUE(
        bar.lineText().contains(QStringLiteral("<b>Giulia</b> Il budget <font color=\"#ff112233\">è ok</font>")))
        << bar.lineText().toStdString();
    EXPECT_EQ(bar.accessibleValue(), QStringLiteral("Giulia: Il budget è ok"));

    // The session is asked for its turns without partials from now on, and the scripted one then
    // clears the pending words.
    preferences->setShowPartials(false);
    EXPECT_EQ(bar.latestLine()->pale, QString()) << "no pale tail without partials";

    // Both sides are in trouble at once and one signal announces it, so the answer depends on
    // precedence and not on which fault came last.
    session.systemMissing = true;
    session.health.microphone.isActive = true;
    session.health.microphone.restartFailed = true;
    Q_EMIT session.captureHealthChanged();
    EXPECT_EQ(bar.lineKind(), LiveTranscriptBarModel::ProblemLine);
    EXPECT_TRUE(bar.lineText().contains(text("mac.live.problem.mic").toHtmlEscaped())) << "microphone first";
    // No signal follows this write, so the line has to be worked out from the session when it is
    // asked for. The system audio is still missing, and its text comes forward once the microphone
    // is well.
    session.health = {};
    EXPECT_TRUE(bar.lineText().contains(text("mac.live.problem.system %@", QStringLiteral("Giulia")).toHtmlEscaped()));

    // The missing system audio has not been cleared, so this shows that a reason for having no
    // live transcription outranks a capture problem.
    session.setLive(false, LiveUnavailableReason::modelUnavailable);
    EXPECT_EQ(bar.lineKind(), LiveTranscriptBarModel::UnavailableLine);
    EXPECT_EQ(bar.lineKey(), QStringLiteral("mac.live.bar.noLiveLine"));
    EXPECT_EQ(bar.statusWord(), text("mac.live.bar.afterMeeting"));
}

TEST_F(LiveBarTest, WaitingLinesAndTheUsersOwnLabel)
{
    auto& bar = makeBar();
    // Not live but without a reason: the bar says that it is preparing, where the same state with
    // a reason would be the unavailable line.
    session.setLive(false);
    EXPECT_EQ(bar.lineKey(), QStringLiteral("mac.live.bar.preparingLine"));
    EXPECT_EQ(bar.statusWord(), text("mac.live.bar.preparing"));
    EXPECT_TRUE(bar.accessibleValue().isEmpty());
    // Live with no turn yet. The waiting line takes over and the status word goes away.
    session.setLive(true);
    EXPECT_EQ(bar.lineKey(), QStringLiteral("mac.notes.liveWaiting"));
    EXPECT_TRUE(bar.statusWord().isEmpty());

    // This ink is for the label of the user's own turns, as opposed to the other side's name,
    // which the test before this one finds in bold with no colour.
    bar.setOwnInk(QColor(0x3B, 0x4C, 0xC8));
    session.setTurns({ownTurn(QStringLiteral("b"), 4, QStringLiteral("Perfetto"))});
    EXPECT_TRUE(bar.lineText().startsWith(
        QStringLiteral("<font color=\"#ff3b4cc8\"><b>%1</b></font> ").arg(text("mac.live.you").toHtmlEscaped())))
        << bar.lineText().toStdString();
    // What looks like markup in what was said stays characters.
    session.setTurns({ownTurn(QStringLiteral("b"), 4, QStringLiteral("<b>Tre</b> & \"due\""))});
    EXPECT_TRUE(bar.lineText().endsWith(QStringLiteral(" &lt;b&gt;Tre&lt;/b&gt; &amp; &quot;due&quot;")))
        << bar.lineText().toStdString();
    bar.setOpen(true);
    EXPECT_EQ(bar.helpText(), text("mac.live.bar.close.help"));
}

// ---------------------------------------------------------------- the no-live card

TEST(NoLiveTranscriptCard, TextsFollowTheReasonAndTheEngine)
{
    using Keys = NoLiveTranscriptCardModel::Keys;
    struct Case {
        LiveUnavailableReason reason;
        bool onDevice;
        const char* detail;
        const char* stop;
        const char* after;
        const char* chip;
        // This installation sends the meeting to the chosen service.
        bool sends = true;
    };
    // Where the meeting is sent to a service, the on-device engine matters only when the model is
    // missing: the two rows for an unsupported system have the same texts, while for a missing
    // model the detail and the stop and after steps change. The chip depends on the reason alone.
    const Case cases[] = {
        // A build that can never sign in: this computer transcribes, or nothing
        // does; without a model nothing does at the stop.
        {LiveUnavailableReason::notSupported, false, "mac.live.noLive.detail.localOnly",
         "mac.live.noLive.step.stop.localOnly", "mac.live.noLive.step.after.localOnly", "mac.live.noLive.chip.macOS",
         false},
        {LiveUnavailableReason::modelUnavailable, false, "mac.live.noLive.detail.model.onDevice",
         "mac.live.noLive.step.stop.localOnly", "mac.live.noLive.step.after.localOnlyModel",
         "mac.live.noLive.chip.model", false},
        {LiveUnavailableReason::notSupported, true, "mac.live.noLive.detail.macOS", "mac.live.noLive.step.stop",
         "mac.live.noLive.step.after", "mac.live.noLive.chip.macOS"},
        {LiveUnavailableReason::notSupported, false, "mac.live.noLive.detail.macOS", "mac.live.noLive.step.stop",
         "mac.live.noLive.step.after", "mac.live.noLive.chip.macOS"},
        {LiveUnavailableReason::modelUnavailable, false, "mac.live.noLive.detail.model", "mac.live.noLive.step.stop",
         "mac.live.noLive.step.after", "mac.live.noLive.chip.model"},
        {LiveUnavailableReason::modelUnavailable, true, "mac.live.noLive.detail.model.onDevice",
         "mac.live.noLive.step.stop.onDevice", "mac.live.noLive.step.after.onDevice", "mac.live.noLive.chip.model"},
    };
    for (const Case& c : cases) {
        const Keys keys = NoLiveTranscriptCardModel::keys(c.reason, c.onDevice, c.sends);
        // The keys are C strings, so their contents are compared; comparing the pointers would
        // depend on how literals are stored.
        EXPECT_STREQ(keys.detail, c.detail);
        EXPECT_STREQ(keys.stepStop, c.stop);
        EXPECT_STREQ(keys.stepAfter, c.after);
        EXPECT_STREQ(keys.chip, c.chip);
        // The first step reads the same in each case, so it is checked against a constant and has
        // no column in the table.
        EXPECT_STREQ(keys.stepNow, "mac.live.noLive.step.now");
    }
    int settingsOpened = 0;
    // Only the settings callback is given; the second one is empty, and nothing in this test sets
    // it off.
    NoLiveTranscriptCardModel card([&] { ++settingsOpened; }, {});
    card.setReason(LiveUnavailableReason::notSupported, true);
    card.openSettings();
    EXPECT_EQ(settingsOpened, 1) << "the main button opens the settings for either reason";
    EXPECT_EQ(card.titleText(), text("mac.live.noLive.title.macOS"));
}

TEST(PanelShortcuts, LabelsAreTheDesktopsOwnNames)
{
    // The three shortcuts share the letter T and differ only in their modifiers, so a change to
    // one has to be checked against the other two.
    EXPECT_EQ(PanelShortcuts::visibility().label(), QStringLiteral("Ctrl+Alt+T"));
    EXPECT_EQ(PanelShortcuts::clickThrough().label(), QStringLiteral("Ctrl+Alt+Shift+T"));
    EXPECT_EQ(PanelShortcuts::liveTranscript().label(), QStringLiteral("Shift+Super+T"));
}

// ---------------------------------------------------------------- over a real meeting session

class LiveSessionFeedTest : public ::talvo::testing::TempFolderTest {
protected:
    ::talvo::testing::TestClock clock;
};

TEST_F(LiveSessionFeedTest, TheListFollowsARecordingAndQuotesIntoItsNotes)
{
    const QString recordings = path(QStringLiteral("recordings"));
    QDir().mkpath(recordings);
    // Shared with the session, so the test keeps a handle for pushing sound after the session has
    // taken its own.
    auto recorder = std::make_shared<testing::ScriptedRecorder>(recordings);
    MeetingSession::Dependencies deps;
    deps.recorder = recorder;
    deps.recordingsDirectory = recordings;
    deps.clock = &clock;
    // One transcriber for each track, both with an empty script. The factory builds new ones when
    // called and captures nothing, so it does not depend on this function's variables.
    deps.makeLiveTranscription = [] {
        return std::make_unique<capture::LiveTranscriptionSession>(
            std::make_unique<testing::EchoTranscriber>(meeting::SpeakerTrack::microphone,
                                                       testing::EchoTranscriber::Script{}),
            std::make_unique<testing::EchoTranscriber>(meeting::SpeakerTrack::system,
                                                       testing::EchoTranscriber::Script{}));
    };
    deps.liveSummaryEnabled = [] { return false; };
    MeetingSession session(std::move(deps));
    // From here each object uses the ones declared above it: the view the session, the preferences
    // the store, the view model all of these. Going out of scope in reverse, none is left pointing
    // to one already gone, so keep the order.
    MeetingSessionLiveView view(session);
    SettingsStore store(path(QStringLiteral("settings.json")));
    LiveTranscriptPreferences preferences(store);
    LiveTranscriptViewModel::Dependencies vmDeps;
    vmDeps.session = &view;
    vmDeps.preferences = &preferences;
    vmDeps.clipboard = QGuiApplication::clipboard();
    vmDeps.clock = &clock;
    LiveTranscriptViewModel vm(std::move(vmDeps));
    // Attached before the recording starts, so a reset while the list is still empty would be
    // heard too.
    ListSignals heard(*vm.listing()->turns());

    MeetingSession::StartOptions options;
    options.requestedTitle = QStringLiteral("Demo");
    ::talvo::testing::runToCompletion(session.start(options));
    // Stops here if the start failed, since the wait for turns below could then only run out.
    ASSERT_EQ(session.state(), MeetingSession::State::recording);
    EXPECT_TRUE(vm.header()->isLiveTranscribing());

    recorder->push(meeting::SpeakerTrack::system, 1.0);
    recorder->push(meeting::SpeakerTrack::microphone, 6.0);
    // The turns arrive asynchronously after the pushes, so the test has to wait for them. It is an
    // assertion because rows 0 and 1 are read directly further down.
    ASSERT_TRUE(::talvo::testing::waitUntil([&] { return vm.listing()->turns()->count() == 2; }));
    EXPECT_FALSE(heard.heard.contains(QStringLiteral("reset")));
    EXPECT_TRUE(vm.header()->canCopy());

    // Goes the whole way from the row through the view into the real session's notes, the part
    // that the scripted session only records.
    vm.listing()->addToNotes(0);
    ASSERT_EQ(session.notes().size(), 1);
    EXPECT_EQ(session.notes().first().offset, vm.listing()->turns()->turns()[0].start) << "quoted at the turn's start";
    vm.listing()->toggleMark(1);
    EXPECT_TRUE(session.markedTurnIDs().contains(vm.listing()->turns()->turns()[1].id));

    (void)::talvo::testing::runToCompletion(session.stop({nullptr, std::nullopt, std::nullopt}));
    // Lets events still queued after the stop be delivered while the objects they concern exist.
    QCoreApplication::processEvents();
}

} // namespace
} // namespace talvo::desk
