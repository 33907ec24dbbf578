// The tray window's view loaded offscreen in Italian and English, light and
// dark (saved as screenshots for a person to look at): signed out with a
// failed sign-in, idle with a suggestion, the disk line, the coach, the
// template picker and the latest meetings under a release banner, and
// recording; then driven as a user would: typing a title and Return, the
// start button, a recent meeting, the download link and quit.

#include "LiveTranscriptDoubles.h"
#include "MenuBarFixture.h"
#include "MenuChecks.h"
#include "RecordingCardDoubles.h"
#include "ViewPages.h"

#include "DesignKit/Appearance.h"
#include "Talvo_Desk/Common/RecordingInProgressCardModel.h"
#include "Talvo_Desk/Shell/DeskViews.h"
#include "TestSupport/Coroutines.h"
#include "TestSupport/ViewHarness.h"

#include <QDBusConnection>
#include <QImage>
#include <QQuickItem>
#include <QQuickWindow>

namespace talvo::desk::menubar_tests {
namespace {

using namespace std::chrono_literals;
namespace tt = ::talvo::testing;
using library_tests::libraryDaysAgo;
using library_tests::libraryNowSeconds;

// The harness loads this page with dark and model as initial properties; both are required, so a
// load that leaves either out fails, while steady falls back to false. The height follows the
// view's implicitHeight, so the page grows and shrinks with the sections on show and the root's
// size tells how tall the window has to be. The width of 360 is the one the tests give the harness
// and check right edges against.
const QByteArray menuBarPage = R"(import QtQuick
import DesignKit
import TalvoDesk

Rectangle {
    id: page

    required property bool dark
    required property MenuBarViewModel model
    property bool steady: false

    width: 360
    height: view.implicitHeight
    color: ViewAppearance.palette.color(AppPalette.windowBackground)
    ViewAppearance.scheme: page.dark ? Appearance.Dark : Appearance.Light
    ViewAppearance.reduceMotion: page.steady

    MenuBarView {
        id: view

        width: page.width
        model: page.model
    }
}
)";

// Fixture for the tests that look at the real view. A test sets fields on menuEnvironment, builds
// a model with makeMenuModel() and then calls show(), which hands that model to the page. The
// environment and the store live as long as the test, so a test that loops over variants has to
// undo what one pass changed before the next begins.
class MenuBarViewsTest : public MenuBarTest {
protected:
    void SetUp() override
    {
        MenuBarTest::SetUp();
        // Each variant sets its own language.
        locale.reset();
    }

    // Needs a model made beforehand, since the page is given the raw menuModel pointer. The view
    // therefore has to be gone before menuModel is replaced or reset; the tests see to this by
    // keeping the harness in an inner scope. Returns what loadData returns, and callers stop there
    // when it is false because no item could be found after that.
    bool show(tt::ViewHarness& view, bool dark, bool reduceMotion = false)
    {
        // The engine is prepared and the clock attached before the page loads, so that its
        // TalvoDesk import resolves and its items run on the test's clock from the start.
        installDeskViews(view.engine(), appearance);
        view.attachClock(clock);
        return view.loadData(menuBarPage,
                             {{QStringLiteral("dark"), dark},
                              {QStringLiteral("steady"), reduceMotion},
                              {QStringLiteral("model"), QVariant::fromValue(menuModel.get())}});
    }

    // Everything the idle window can show at once.
    void fillIdle()
    {
        // Four meetings, one more than the list shows, so the cut can be checked: mine-1 is dated
        // today, mine-4 three days ago. The rows count from zero with the newest on top, so
        // menubar.recent.1 is mine-2, and mine-4 has no row.
        for (int i = 1; i <= 4; ++i)
            addMeeting(QStringLiteral("mine-%1").arg(i), QStringLiteral("Riunione con il cliente numero %1").arg(i),
                       libraryDaysAgo(i - 1, 2));
        // One failed and one delivered meeting among the rows on show, so the list is seen with
        // differing delivery states. fetch() is dereferenced at once, which relies on the loop
        // above having added both ids.
        store->mainContext().fetch(QStringLiteral("mine-2"))->setDeliveryState(library::DeliveryState::failed);
        store->mainContext().fetch(QStringLiteral("mine-3"))->setDeliveryState(library::DeliveryState::delivered);
        store->save(QStringLiteral("test"));
        // A suggestion made to strain the layout: a title too long for one line of a 360 wide
        // window, a start 250 seconds ahead (4 minutes 10), and four attendees where the view
        // names three, so Sara Blu is expected to drop out.
        capture::DetectedMeeting meeting;
        meeting.id = QStringLiteral("cal:1");
        meeting.title = QStringLiteral("Rinnovo contratto con Bianchi Costruzioni S.p.A. e i suoi consulenti");
        meeting.startDate = Date::fromSecondsSince1970(libraryNowSeconds + 250);
        for (const char* name : {"Giulia Bianchi", "Marco Verdi", "Luca Neri", "Sara Blu"})
            meeting.attendees.append(menuBarAttendee(QString::fromUtf8(name)));
        // A pending meeting brings up the suggestion and the record button in place of the plain
        // start button. Tests that want menubar.start reset this field after calling fillIdle().
        menuEnvironment->pending = meeting;
        menuEnvironment->copilot = true;
        templates.options = {{QStringLiteral("bant"), QStringLiteral("BANT"), QStringLiteral("Budget, autorità")}};
        // The environment holds a pointer to the fixture's own list, so a test may change
        // templates.options after this call and a model made later sees the new options.
        menuEnvironment->templateList = &templates;
        // The manifest offers 2.4.0, which a checker made for 1.0.0 takes as an update and so
        // shows the banner. The notes text starts with a comma because it is added as one more
        // member of the manifest's JSON object.
        first.route(QStringLiteral("GET"), QStringLiteral("/downloads/talvo-notes.json"))
            .reply(tt::FakeReply::json(200,
                                       manifestBody(QStringLiteral("2.4.0"), QStringLiteral("https://talvo.it/d"),
                                                    R"(, "notes": "Registrazioni più leggere e nuova finestra")")));
    }

    // Recording with a system-audio warning, and the tray's card for it: no
    // live line, the coach's signal on. The card must outlive the models
    // that show it.
    std::unique_ptr<RecordingInProgressCardModel> recordWithCard()
    {
        // The fields are written directly, without setPhase(), so this is to be called before
        // makeMenuModel(): the model then finds a recording already running. The caller puts phase
        // and warning back when it goes on to idle states.
        menuEnvironment->phase = Phase::recording;
        menuEnvironment->title = QStringLiteral("Rinnovo contratto Bianchi");
        // 754 seconds are 12 minutes and 34 seconds, hence the 12:34 the tests read from the
        // card's clock. The start is taken from the test's clock, so the figure doesn't depend on
        // when the test runs.
        menuEnvironment->startedAt = clock.now().addingSeconds(-754);
        menuEnvironment->warning = QStringLiteral("Audio di sistema assente: registro solo il microfono.");
        // The card has an environment of its own. It gets the same title and start as the menu's,
        // so that both tell of one recording.
        cardEnvironment.meetingTitle = menuEnvironment->title;
        cardEnvironment.started = menuEnvironment->startedAt;
        cardEnvironment.copilot = coach::CopilotState(true);
        return std::make_unique<RecordingInProgressCardModel>(
            cardEnvironment, cardLive, RecordingInProgressCardModel::Options{{}, true, false}, clock);
    }

    // The callback answers whether there is a compositor. Here there is one; the test of the menus
    // builds a second Appearance that answers false, which is the one that reports
    // reduceTransparency().
    designkit::Appearance appearance{QDBusConnection(QString()), [] { return true; }};
    CountingTemplateList templates;
    testing::ScriptedRecordingCardEnvironment cardEnvironment;
    // Built on the base fixture's clock, which exists before this member does, so live session,
    // card and view share one time.
    testing::ScriptedLiveSession cardLive{clock};
};

// Each variant goes through three blocks in a fixed order on one shared environment. The recording
// block sets no sign-in state and relies on the idle block having left it signed in. What a block
// adds for itself it takes away at its end, so that the next variant starts as the first did.
TEST_F(MenuBarViewsTest, EveryStateInEveryLanguageAndScheme)
{
    // Called once, outside the loop: it adds meetings to the store, and the store is kept from one
    // variant to the next.
    fillIdle();
    for (const auto& variant : ::talvo::desk::document_tests::viewVariants) {
        const ::talvo::desk::document_tests::DocumentLocale language(variant.language);

        // Signed out, with a failed sign-in and a configuration error.
        {
            SCOPED_TRACE(variant.name("signed-out").toStdString());
            menuEnvironment->authState = SignIn::signedOut;
            menuEnvironment->signInFailure = QStringLiteral("Il browser non ha risposto.");
            menuEnvironment->configError = QStringLiteral("KINDE_CLIENT_ID");
            // Made after the fields above are set, so that the model starts out with the failed
            // sign-in and the configuration error.
            makeMenuModel();
            tt::ViewHarness view(QSize(360, 400));
            ASSERT_TRUE(show(view, variant.dark));
            view.advance(200ms);
            EXPECT_TRUE(view.shown(QStringLiteral("menubar.signIn")));
            EXPECT_TRUE(view.shown(QStringLiteral("menubar.signIn.error")));
            EXPECT_TRUE(view.shown(QStringLiteral("menubar.configError")));
            EXPECT_FALSE(view.shown(QStringLiteral("menubar.idle")));
            EXPECT_FALSE(view.shown(QStringLiteral("menubar.account")));
            EXPECT_FALSE(view.saveScreenshot(variant.name("signed-out")).isEmpty());
            view.click(view.require(QStringLiteral("menubar.signIn.button")));
            EXPECT_EQ(menuEnvironment->signIns, 1);
            // The count is put back so that the next variant again expects exactly one sign-in.
            menuEnvironment->signIns = 0;
            menuEnvironment->signInFailure.reset();
            menuEnvironment->configError.reset();
        }

        // Idle, with everything.
        {
            SCOPED_TRACE(variant.name("idle").toStdString());
            menuEnvironment->authState = SignIn::signedIn;
            // The checker comes before the model, and the model is then shown and settled, so that
            // the update is known by the time the view loads. Without it the banner's names in the
            // list below would be missing.
            makeChecker(QStringLiteral("1.0.0"));
            MenuBarViewModel& model = makeMenuModel();
            showAndSettle();
            ASSERT_TRUE(model.update()->showsUpdate());
            tt::ViewHarness view(QSize(360, 400));
            ASSERT_TRUE(show(view, variant.dark));
            view.advance(200ms);
            for (const char* name :
                 {"menubar.suggestion", "menubar.record", "menubar.preflight.autonomy", "menubar.copilot",
                  "menubar.templates", "menubar.recents", "menubar.recent.2", "menubar.update", "menubar.update.link",
                  "menubar.account", "menubar.settings", "menubar.quit"})
                EXPECT_TRUE(view.shown(QString::fromLatin1(name))) << name;
            // With a suggestion pending, the title field's button is menubar.record and the plain
            // start button stays away. Of the four meetings the rows 0 to 2 are shown, so row 3
            // must not exist.
            EXPECT_FALSE(view.shown(QStringLiteral("menubar.start")));
            EXPECT_FALSE(view.shown(QStringLiteral("menubar.recent.3")));
            EXPECT_EQ(view.textOf(QStringLiteral("menubar.suggestion.attendees")),
                      QStringLiteral("Giulia Bianchi, Marco Verdi, Luca Neri"));
            EXPECT_EQ(view.textOf(QStringLiteral("menubar.account.initials")), QStringLiteral("MR"));
            // Nothing runs past the window's width.
            QQuickItem* title = view.require(QStringLiteral("menubar.recent.0.title"));
            ASSERT_TRUE(title);
            // The title's right edge is mapped to scene coordinates because its own x counts from
            // its parent: a row set in by 20 with a title 350 wide would end at 370 and fail,
            // although the title itself is narrower than 360.
            EXPECT_LE(title->mapToScene(QPointF(title->width(), 0)).x(), 360.0);
            EXPECT_FALSE(view.saveScreenshot(variant.name("idle")).isEmpty());
            // Compared with an empty list, so that a failure prints which texts came out too
            // faint. The picture is grabbed anew, as the contrast is judged from what was drawn.
            EXPECT_EQ(view_pages::lowContrastTexts(view.window()->contentItem(), view.grab()), QStringList());
            model.hidden();
        }

        // Recording.
        {
            SCOPED_TRACE(variant.name("recording").toStdString());
            // Declared before the view, so the view goes first at the end of the block. The model
            // is held by the fixture and stays on after the block, so the card has to be taken
            // from it by hand further down.
            const auto card = recordWithCard();
            // Only this side has a name. The other is left empty on purpose, which makes the view
            // fall back on the translated word checked below.
            menuEnvironment->speakers.me = menuBarAttendee(QStringLiteral("Marta Rossi"));
            // One captured line, so that there is a transcript to copy when the copy button is
            // clicked.
            menuEnvironment->captured = {{meeting::SpeakerTrack::microphone, 0, 2, QStringLiteral("Buongiorno")}};
            MenuBarViewModel& model = makeMenuModel();
            model.recording()->setRecordingCard(card.get());
            showAndSettle();
            tt::ViewHarness view(QSize(360, 400));
            ASSERT_TRUE(show(view, variant.dark));
            view.advance(200ms);
            EXPECT_TRUE(view.shown(QStringLiteral("menubar.recording")));
            EXPECT_FALSE(view.shown(QStringLiteral("menubar.idle")));
            EXPECT_EQ(view.textOf(QStringLiteral("recordingCard.clock")), QStringLiteral("12:34"));
            EXPECT_TRUE(view.shown(QStringLiteral("recordingCard.copilot")));
            EXPECT_FALSE(view.shown(QStringLiteral("recordingCard.transcript")));
            EXPECT_TRUE(view.shown(QStringLiteral("menubar.speakers")));
            // Nobody known on the other side: named in the interface's language.
            EXPECT_EQ(view.textOf(QStringLiteral("menubar.speakers.other")),
                      variant.language == QLocale::Italian ? QStringLiteral("Interlocutore")
                                                           : QStringLiteral("Other party"));
            EXPECT_TRUE(view.shown(QStringLiteral("menubar.copyTranscript")));
            EXPECT_TRUE(view.shown(QStringLiteral("menubar.recording.templates")));
            EXPECT_TRUE(view.shown(QStringLiteral("menubar.recording.warning")));
            EXPECT_FALSE(view.saveScreenshot(variant.name("recording")).isEmpty());
            EXPECT_EQ(view_pages::lowContrastTexts(view.window()->contentItem(), view.grab()), QStringList());
            EXPECT_EQ(view_pages::buttonSymbol(view, QStringLiteral("menubar.copyTranscript")),
                      QStringLiteral("doc.on.doc"));
            EXPECT_EQ(view_pages::buttonSymbol(view, QStringLiteral("recordingCard.finish")),
                      QStringLiteral("stop.fill"));
            view.click(view.require(QStringLiteral("menubar.copyTranscript")));
            // The label is checked straight after the click, the symbol after another 50 ms. The
            // earlier check for doc.on.doc shows that the tick is a change and wasn't there all
            // along.
            EXPECT_EQ(view.textOf(QStringLiteral("menubar.copyTranscript")), text("mac.common.copied"));
            view.advance(50ms);
            EXPECT_EQ(view_pages::buttonSymbol(view, QStringLiteral("menubar.copyTranscript")),
                      QStringLiteral("checkmark"));
            EXPECT_FALSE(view.saveScreenshot(variant.name("recording-copied")).isEmpty());
            model.hidden();
            // Must happen before the block ends and destroys the card; otherwise the model, which
            // lives on in the fixture, would keep a pointer to a card that is gone.
            model.recording()->setRecordingCard(nullptr);
            menuEnvironment->phase = Phase::idle;
            menuEnvironment->warning.reset();
            menuEnvironment->captured.clear();
            menuEnvironment->speakers = {};
        }
    }
}

// A build that can never sign in, signed out: the start controls and, while
// recording, the card with its clock and its stop, the note that says why
// there is no sign-in below them, and no sign-in button anywhere.
TEST_F(MenuBarViewsTest, ABuildThatCannotSignInRecordsSignedOut)
{
    // No fillIdle() here, so no meeting is pending and the idle window shows the plain start
    // button.
    for (const auto& variant : ::talvo::desk::document_tests::viewVariants) {
        const ::talvo::desk::document_tests::DocumentLocale language(variant.language);
        menuEnvironment->authState = SignIn::signedOut;
        menuEnvironment->user.reset();
        // Set again for each variant, and after the language, because the text is looked up at
        // this point and would otherwise stay in the language of the variant before.
        menuEnvironment->signInRefusal = text("auth.error.missingClientId");
        {
            SCOPED_TRACE(variant.name("no-sign-in-idle").toStdString());
            MenuBarViewModel& model = makeMenuModel();
            showAndSettle();
            tt::ViewHarness view(QSize(360, 400));
            ASSERT_TRUE(show(view, variant.dark));
            view.advance(200ms);
            EXPECT_TRUE(view.shown(QStringLiteral("menubar.idle")));
            EXPECT_TRUE(view.shown(QStringLiteral("menubar.start")));
            EXPECT_TRUE(view.shown(QStringLiteral("menubar.signInUnavailable")));
            EXPECT_FALSE(view.shown(QStringLiteral("menubar.signIn")));
            EXPECT_FALSE(view.shown(QStringLiteral("menubar.account")));
            EXPECT_TRUE(view.shown(QStringLiteral("menubar.library")));
            EXPECT_FALSE(view.saveScreenshot(variant.name("no-sign-in-idle")).isEmpty());
            EXPECT_EQ(view_pages::lowContrastTexts(view.window()->contentItem(), view.grab()), QStringList());
            view.click(view.require(QStringLiteral("menubar.start")));
            EXPECT_EQ(menuEnvironment->starts.size(), 1) << "the start controls start a recording";
            // Cleared so that the next variant counts its own start from zero.
            menuEnvironment->starts.clear();
            model.hidden();
        }
        {
            SCOPED_TRACE(variant.name("no-sign-in-recording").toStdString());
            // Still signed out from the top of the loop: the recording has to show its card and
            // the note without an account.
            const auto card = recordWithCard();
            MenuBarViewModel& model = makeMenuModel();
            model.recording()->setRecordingCard(card.get());
            showAndSettle();
            tt::ViewHarness view(QSize(360, 400));
            ASSERT_TRUE(show(view, variant.dark));
            view.advance(200ms);
            EXPECT_TRUE(view.shown(QStringLiteral("menubar.recording")));
            EXPECT_EQ(view.textOf(QStringLiteral("recordingCard.clock")), QStringLiteral("12:34"));
            EXPECT_TRUE(view.shown(QStringLiteral("recordingCard.finish")));
            EXPECT_TRUE(view.shown(QStringLiteral("menubar.signInUnavailable")));
            EXPECT_FALSE(view.saveScreenshot(variant.name("no-sign-in-recording")).isEmpty());
            EXPECT_EQ(view_pages::lowContrastTexts(view.window()->contentItem(), view.grab()), QStringList());
            model.hidden();
            model.recording()->setRecordingCard(nullptr);
            menuEnvironment->phase = Phase::idle;
            menuEnvironment->warning.reset();
        }
    }
}

TEST_F(MenuBarViewsTest, ASectionThatTurnsUpGrowsInUnlessMotionIsReduced)
{
    // This local hides the fixture's member of the same name. The card and what it reads from are
    // built once and serve both passes, so the card is taken from the model at the end of each.
    testing::ScriptedRecordingCardEnvironment cardEnvironment;
    testing::ScriptedLiveSession live(clock);
    RecordingInProgressCardModel card(cardEnvironment, live, {{}, true, false}, clock);
    for (const bool reduceMotion : {false, true}) {
        SCOPED_TRACE(reduceMotion ? "reduced motion" : "motion");
        menuEnvironment->authState = SignIn::signedIn;
        MenuBarViewModel& model = makeMenuModel();
        // Given to the model while still idle, so that the recording section has its card from the
        // first frame in which it appears.
        model.recording()->setRecordingCard(&card);
        showAndSettle();
        tt::ViewHarness view(QSize(360, 400));
        ASSERT_TRUE(show(view, false, reduceMotion));
        view.advance(100ms);
        ASSERT_TRUE(view.shown(QStringLiteral("menubar.idle")));

        // setPhase(), not the bare field, because the view is already up and has to notice the
        // change. A view loaded with the recording under way would have no section turning up to
        // watch.
        menuEnvironment->setPhase(Phase::recording);
        // 16 ms is about one frame at 60 Hz: enough for the section to be there, too little for
        // its entrance to be over. With motion it must still be below full opacity and size; with
        // reduced motion it must already be at 1.
        view.advance(16ms);
        ASSERT_TRUE(view.shown(QStringLiteral("menubar.recording")));
        QQuickItem* recording = view.require(QStringLiteral("menubar.recording"));
        if (reduceMotion) {
            EXPECT_EQ(recording->opacity(), 1.0);
            EXPECT_EQ(recording->scale(), 1.0);
        } else {
            EXPECT_LT(recording->opacity(), 1.0);
            EXPECT_LT(recording->scale(), 1.0);
        }
        // Well past the entrance, both ways must end on exactly 1.0, as a section left at 0.99
        // would stay slightly faint and small.
        view.advance(1000ms);
        EXPECT_EQ(recording->opacity(), 1.0);
        EXPECT_EQ(recording->scale(), 1.0);

        model.hidden();
        model.recording()->setRecordingCard(nullptr);
        menuEnvironment->setPhase(Phase::idle);
    }
}

TEST_F(MenuBarViewsTest, TheRecordSectionStandsWholeAfterASignInFromTheWindow)
{
    // The record section's parts: the suggested meeting with its start
    // button, the title field with its record button, the template, the
    // coach's line and the latest meetings.
    const QStringList parts = {QStringLiteral("menubar.suggestion"), QStringLiteral("menubar.suggestion.start"),
                               QStringLiteral("menubar.title"),      QStringLiteral("menubar.record"),
                               QStringLiteral("menubar.templates"),  QStringLiteral("menubar.copilot"),
                               QStringLiteral("menubar.recents")};
    // Each part whole as the eye gets it (its opacity and scale times those
    // of every item above it); the window grown with the page, as the tray
    // window does, so that the picture shows all of it.
    const auto expectWhole = [&](tt::ViewHarness& view, const QString& screenshot) {
        // The section itself is checked first and then its parts, so a failure tells whether the
        // whole section or a single part was left behind.
        QQuickItem* idle = view.require(QStringLiteral("menubar.idle"));
        EXPECT_EQ(idle->opacity(), 1.0);
        EXPECT_EQ(idle->scale(), 1.0);
        for (const QString& part : parts) {
            SCOPED_TRACE(part.toStdString());
            // An ASSERT in this lambda leaves the lambda and not the test, so a missing part skips
            // the remaining parts and the screenshot while the caller carries on.
            ASSERT_TRUE(view.shown(part));
            qreal opacity = 1;
            qreal scale = 1;
            // Opacity and scale multiply down the tree: a part at 1.0 inside a holder stuck at 0.5
            // is seen at 0.5. Checking the part's own values would miss that, so the walk goes up
            // to the root.
            for (QQuickItem* item = view.require(part); item; item = item->parentItem()) {
                opacity *= item->opacity();
                scale *= item->scale();
            }
            EXPECT_EQ(opacity, 1.0);
            EXPECT_EQ(scale, 1.0);
        }
        // The page's height follows its content, but the harness window keeps the size it was
        // given. It is resized to the root and given one more frame before the picture is taken.
        view.window()->resize(view.root()->size().toSize());
        view.advance(16ms);
        EXPECT_FALSE(view.saveScreenshot(screenshot).isEmpty());
    };
    fillIdle();
    for (const auto& variant : ::talvo::desk::document_tests::viewVariants) {
        SCOPED_TRACE(variant.name("signed-in-from-the-window").toStdString());
        const ::talvo::desk::document_tests::DocumentLocale language(variant.language);
        menuEnvironment->authState = SignIn::signedOut;
        MenuBarViewModel& model = makeMenuModel();
        showAndSettle();
        tt::ViewHarness view(QSize(360, 700));
        ASSERT_TRUE(show(view, variant.dark));
        view.advance(100ms);
        ASSERT_TRUE(view.shown(QStringLiteral("menubar.signIn")));

        // The sign-in closes up above the record section while it comes in.
        menuEnvironment->setSignIn(SignIn::signedIn);
        // A second is enough for the sign-in section to leave and the record section to arrive, so
        // what follows judges the end state and not a moment on the way.
        view.advance(1000ms);
        EXPECT_FALSE(view.shown(QStringLiteral("menubar.signIn")));
        ASSERT_TRUE(view.shown(QStringLiteral("menubar.idle")));
        expectWhole(view, variant.name("menubar-signed-in-from-the-window"));

        // Closed and opened again, it stays whole.
        model.hidden();
        // The same model and view are used again, not new ones, since the point is whether hiding
        // and showing leaves a part half faded.
        showAndSettle();
        view.advance(1000ms);
        expectWhole(view, variant.name("menubar-signed-in-reopened"));
        model.hidden();
        view.checkNoWarnings();
    }
}

TEST_F(MenuBarViewsTest, ASectionThatGoesAwayFadesAndShrinksOutUnlessMotionIsReduced)
{
    for (const bool reduceMotion : {false, true}) {
        SCOPED_TRACE(reduceMotion ? "reduced motion" : "motion");
        menuEnvironment->authState = SignIn::signedIn;
        MenuBarViewModel& model = makeMenuModel();
        showAndSettle();
        tt::ViewHarness view(QSize(360, 400));
        ASSERT_TRUE(show(view, false, reduceMotion));
        view.advance(100ms);
        QQuickItem* idle = view.require(QStringLiteral("menubar.idle"));
        ASSERT_TRUE(idle);
        // Taken before anything moves, as the measure for the shrinking and for the return. The
        // check that it exceeds 50 keeps the later comparisons from passing on a section that was
        // empty to begin with.
        const qreal fullHeight = idle->height();
        ASSERT_GT(fullHeight, 50.0);

        menuEnvironment->setPhase(Phase::recording);
        // 50 ms falls in the middle of the exit: with motion the section is still shown, with a
        // height strictly between zero and the full one. With reduced motion it has to be gone by
        // then.
        view.advance(50ms);
        if (reduceMotion) {
            EXPECT_FALSE(view.shown(QStringLiteral("menubar.idle"))) << "it just goes";
        } else {
            EXPECT_TRUE(view.shown(QStringLiteral("menubar.idle"))) << "it stays a moment";
            EXPECT_LT(idle->height(), fullHeight);
            EXPECT_GT(idle->height(), 0.0);
        }
        view.advance(1000ms);
        EXPECT_FALSE(view.shown(QStringLiteral("menubar.idle")));
        EXPECT_TRUE(view.shown(QStringLiteral("menubar.recording")));

        // Back again: the idle section stands whole.
        menuEnvironment->setPhase(Phase::idle);
        view.advance(1000ms);
        EXPECT_TRUE(view.shown(QStringLiteral("menubar.idle")));
        // The pointer fetched at the start is read again after the section went and came back, so
        // the view has to keep the item and hide it. Were the section destroyed and rebuilt, idle
        // would have to be fetched anew.
        EXPECT_EQ(idle->height(), fullHeight);
        model.hidden();
    }
}

// A desktop set to a larger font gets larger text in the tray window, idle
// with everything it can show and recording, and nothing is cut or spills
// out of its place.
TEST_F(MenuBarViewsTest, TheWindowFitsTheDesktopsLargerFont)
{
    fillIdle();
    makeChecker(QStringLiteral("1.0.0"));
    // The callback prepares one view and builds a fresh model each time it runs. It returns false
    // where other tests would use ASSERT, which can't be used in a function that returns a value.
    view_pages::expectFitsTheLargerFont(QStringLiteral("idle"), QSize(360, 400), [this](tt::ViewHarness& view) {
        MenuBarViewModel& model = makeMenuModel();
        showAndSettle();
        if (!model.update()->showsUpdate() || !show(view, false))
            return false;
        view.advance(200ms);
        return true;
    });
    // The idle model is dropped before recordWithCard() changes the environment under it.
    menuModel.reset();
    const auto card = recordWithCard();
    view_pages::expectFitsTheLargerFont(QStringLiteral("recording"), QSize(360, 400), [&](tt::ViewHarness& view) {
        MenuBarViewModel& model = makeMenuModel();
        model.recording()->setRecordingCard(card.get());
        showAndSettle();
        if (!show(view, false))
            return false;
        view.advance(200ms);
        return true;
    });
    // The card is a local and the model a member of the fixture, so the model is let go here,
    // while the card still exists. This takes the place of setRecordingCard(nullptr) in the other
    // tests.
    menuModel.reset();
}

// Working by keyboard: each Tab reaches the next control of the window, and a
// ring in the palette's focus colour goes round it (not only a tint or an
// underline), light and dark, until the focus comes round again.
TEST_F(MenuBarViewsTest, TabbingThroughTheWindowRingsEachControl)
{
    const ::talvo::desk::document_tests::DocumentLocale language(QLocale::English);
    fillIdle();
    makeChecker(QStringLiteral("1.0.0"));
    for (const bool dark : {false, true}) {
        SCOPED_TRACE(dark ? "dark" : "light");
        MenuBarViewModel& model = makeMenuModel();
        showAndSettle();
        ASSERT_TRUE(model.update()->showsUpdate());
        tt::ViewHarness view(QSize(360, 400));
        // Loaded with motion reduced, so that the pictures differ by the focus and not by an
        // animation still running.
        ASSERT_TRUE(show(view, dark, true));
        view.advance(200ms);
        // The baseline without focus, grabbed before the first Tab. Each ring is found by
        // comparing a later picture with this one, so nothing else in the window should change
        // during the walk.
        const QImage unfocused = view.grab();
        QStringList reached;
        // Forty steps are a ceiling that ends the loop even if the focus never comes round. The
        // usual way out is the break on a name already seen.
        for (int step = 0; step < 40; ++step) {
            view.pressKey(Qt::Key_Tab);
            view.advance(50ms);
            QQuickItem* item = view.window()->activeFocusItem();
            ASSERT_TRUE(item);
            // Controls are told apart by objectName alone. Two focusable items with the same name,
            // or two without one, would look like the end of the round and stop the walk early.
            const QString name = item->objectName();
            if (reached.contains(name))
                break;
            reached.append(name);
            SCOPED_TRACE(name.toStdString());
            // A text field shows its caret.
            if (item->inherits("QQuickTextInput"))
                continue;
            EXPECT_TRUE(view_pages::ringsItem(unfocused, view.grab(), item, view_pages::focusRingColor(dark)));
            view.saveScreenshot(QStringLiteral("focus-%1-%2").arg(dark ? "dark" : "light", name));
        }
        // Controls from the list down to the foot of the window, so that a walk cut short doesn't
        // pass just because the few it reached had their rings.
        for (const char* name : {"menubar.recent.0", "menubar.recent.2", "menubar.update.link", "menubar.account",
                                 "menubar.library", "menubar.settings", "menubar.quit"})
            EXPECT_TRUE(reached.contains(QLatin1String(name))) << name << " in " << reached.join(u' ').toStdString();
        view.checkNoWarnings();
        model.hidden();
    }
}

// The tray window's menus (the template picker's, with more templates than
// the window is tall, and the account's context menu at the window's foot)
// open inside the window and close again, on a desktop with a compositor and
// on one without; the long one scrolls and the keyboard brings its last
// template into view.
TEST_F(MenuBarViewsTest, ItsMenusOpenInsideTheWindowWithAndWithoutACompositor)
{
    const ::talvo::desk::document_tests::DocumentLocale language(QLocale::Italian);
    fillIdle();
    // Without the suggestion the window is shorter, and the single template from fillIdle() makes
    // way for thirty, with keys t1 to t30.
    menuEnvironment->pending.reset();
    templates.options.clear();
    for (int i = 1; i <= 30; ++i)
        templates.options.append({QStringLiteral("t%1").arg(i), QStringLiteral("Modello di vendita numero %1").arg(i),
                                  QStringLiteral("Domande")});
    // One model serves both desktops. The second pass therefore opens the picker with t30 already
    // chosen by the first.
    makeMenuModel();
    showAndSettle();
    designkit::Appearance solid{QDBusConnection(QString()), [] { return false; }};
    for (designkit::Appearance* desktop : {&appearance, &solid}) {
        SCOPED_TRACE(desktop->reduceTransparency() ? "without a compositor" : "with a compositor");
        tt::ViewHarness view(QSize(360, 400));
        // The steps of show() are repeated here because show() takes the fixture's appearance, and
        // this loop has to pass the desktop of the moment.
        installDeskViews(view.engine(), *desktop);
        view.attachClock(clock);
        ASSERT_TRUE(view.loadData(menuBarPage,
                                  {{QStringLiteral("dark"), false},
                                   {QStringLiteral("steady"), false},
                                   {QStringLiteral("model"), QVariant::fromValue(menuModel.get())}}));
        view.advance(200ms);
        // 31 * 28 is 868. A window that tall could hold the whole menu, and the checks on the
        // scroll bar and on scrolling into view would then prove nothing.
        ASSERT_LT(view.window()->height(), 31 * 28) << "the template menu is taller than the window";
        view_pages::expectMenusOpenInside(
            view,
            {{QStringLiteral("menubar.templates.button"), QStringLiteral("menubar.templates.menu")},
             {QStringLiteral("menubar.account"), QStringLiteral("menubar.account.menu"), true,
              QStringLiteral("menubar.account.menu.signOut")}},
            desktop->reduceTransparency() ? QStringLiteral("menus") : QString());

        view.click(view.require(QStringLiteral("menubar.templates.button")));
        view.advance(200ms);
        EXPECT_TRUE(view.shown(QStringLiteral("menubar.templates.menu.scrollBar")));
        for (int i = 0; i < 30; ++i)
            view.pressKey(Qt::Key_Down);
        view.advance(100ms);
        QQuickItem* last = view.require(QStringLiteral("menubar.templates.menu.t30"));
        QQuickItem* scroller = view.require(QStringLiteral("menubar.templates.menu.scroller"));
        ASSERT_TRUE(last && scroller);
        EXPECT_TRUE(last->hasActiveFocus());
        // Scroller and item are both mapped to the scene so that their rectangles can be compared.
        // contains() asks for the whole row: one with its lower half cut off by the scroller's
        // edge fails.
        const QRectF shown = scroller->mapRectToScene(QRectF(0, 0, scroller->width(), scroller->height()));
        EXPECT_TRUE(shown.contains(last->mapRectToScene(QRectF(0, 0, last->width(), last->height()))))
            << "the focused template scrolled into view";
        view.pressKey(Qt::Key_Return);
        EXPECT_EQ(menuModel->templates()->selectedTemplateKey(), QStringLiteral("t30"));
        view.checkNoWarnings();
    }
}

TEST_F(MenuBarViewsTest, DrivenAsAUserWould)
{
    const ::talvo::desk::document_tests::DocumentLocale language(QLocale::Italian);
    fillIdle();
    // With nothing pending the window offers menubar.start in place of menubar.record, as the two
    // checks below confirm before anything is clicked.
    menuEnvironment->pending.reset();
    MenuBarViewModel& model = makeMenuModel();
    showAndSettle();
    tt::ViewHarness view(QSize(360, 400));
    ASSERT_TRUE(show(view, false));
    view.advance(100ms);
    EXPECT_TRUE(view.shown(QStringLiteral("menubar.start")));
    EXPECT_FALSE(view.shown(QStringLiteral("menubar.record")));

    // A title typed and Return.
    view.click(view.require(QStringLiteral("menubar.title")));
    view.typeText(QStringLiteral("Call con Verdi"));
    // Read before Return is pressed: the typed text reaches the model as it is typed, and the
    // start then uses it.
    EXPECT_EQ(model.start()->manualTitle(), QStringLiteral("Call con Verdi"));
    view.pressKey(Qt::Key_Return);
    // The start may arrive after the key press has been handled, so the test waits for it. It is
    // an ASSERT because the next line reads starts[0].
    ASSERT_TRUE(tt::waitUntil([this] { return menuEnvironment->starts.size() == 1; }));
    EXPECT_EQ(menuEnvironment->starts[0].title, QStringLiteral("Call con Verdi"));
    view.advance(50ms);
    EXPECT_TRUE(view.textOf(QStringLiteral("menubar.title")).isEmpty());

    // The start button; then a refused disk check turns it off.
    view.click(view.require(QStringLiteral("menubar.start")));
    // The list isn't cleared after the first start, so the second one brings it to 2.
    ASSERT_TRUE(tt::waitUntil([this] { return menuEnvironment->starts.size() == 2; }));
    menuEnvironment->recorder.preflight = capture::DiskPreflight::refused(QStringLiteral("Disco pieno"));
    // Nothing tells the view of the refused check. Thirty seconds on the test's clock give the
    // model time to look again by itself, after which the callout shows and the button is off.
    view.advance(30'000ms);
    EXPECT_TRUE(view.shown(QStringLiteral("menubar.preflight.callout")));
    EXPECT_FALSE(view.require(QStringLiteral("menubar.start"))->isEnabled());

    view.click(view.require(QStringLiteral("menubar.recent.1")));
    ASSERT_EQ(menuEnvironment->libraryOpened.size(), 1);
    // Rows count from zero and the newest comes first, so row 1 is the second meeting, mine-2.
    EXPECT_EQ(menuEnvironment->libraryOpened[0], QStringLiteral("mine-2"));
    view.click(view.require(QStringLiteral("menubar.update.link")));
    ASSERT_EQ(menuEnvironment->addresses.size(), 1);
    EXPECT_EQ(menuEnvironment->addresses[0], QUrl(QStringLiteral("https://talvo.it/d")));
    view.click(view.require(QStringLiteral("menubar.library")));
    // Opening a recent meeting and opening the library are noted in the same list, so this click
    // makes the second entry.
    EXPECT_EQ(menuEnvironment->libraryOpened.size(), 2);
    view.click(view.require(QStringLiteral("menubar.account")));
    EXPECT_EQ(menuEnvironment->accountOpened, 1);
    view.click(view.require(QStringLiteral("menubar.quit")));
    EXPECT_EQ(menuEnvironment->quits, 1);
    model.hidden();
}

} // namespace
} // namespace talvo::desk::menubar_tests
