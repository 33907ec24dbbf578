// The live transcript's views loaded offscreen as the notes panel shows
// them, in Italian and English, light and dark (saved as screenshots for a
// person to look at), and used the way a reader does: scrolling up through
// forty turns and jumping back, Ctrl+F and Return through the hits, the bar
// and its line, the card for both reasons, the grab strip's menu, the
// settings sections, and the whole panel with the transcript closed, beside
// the notes, below them, the card in its place, and a capture problem.

#include "LiveTranscriptDoubles.h"
#include "MeetingDocumentTestSupport.h"
#include "MenuChecks.h"
#include "NotePanelDoubles.h"
#include "ViewPages.h"

#include "DesignKit/Appearance.h"
#include "DesignKit/DS.h"
#include "DesignKit/SymbolIcons.h"
#include "DesignKit/ViewAppearance.h"
#include "Talvo_Desk/Common/LiveTranscriptPreferences.h"
#include "Talvo_Desk/LiveTranscript/LiveTranscriptBarModel.h"
#include "Talvo_Desk/LiveTranscript/LiveTranscriptDigestModel.h"
#include "Talvo_Desk/LiveTranscript/LiveTranscriptFollowModel.h"
#include "Talvo_Desk/LiveTranscript/LiveTranscriptSearchModel.h"
#include "Talvo_Desk/LiveTranscript/LiveTranscriptSettingsModel.h"
#include "Talvo_Desk/LiveTranscript/LiveTranscriptViewModel.h"
#include "Talvo_Desk/LiveTranscript/NoLiveTranscriptCardModel.h"
#include "Talvo_Desk/NotesPanel/NotePanelController.h"
#include "Talvo_Desk/NotesPanel/NotePanelViewModel.h"
#include "Talvo_Desk/NotesPanel/PanelGrabStripModel.h"
#include "Talvo_Desk/Shell/DeskViews.h"
#include "TestSupport/TestClock.h"
#include "TestSupport/ViewHarness.h"

#include <QAccessible>
#include <QClipboard>
#include <QDBusConnection>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QQuickItem>
#include <QQuickWindow>

#include <gtest/gtest.h>

#include <cmath>

namespace talvo::desk::live_view_tests {
namespace {

using namespace std::chrono_literals;
namespace tt = ::talvo::testing;
using document_tests::DocumentLocale;
using testing::otherTurn;
using testing::ownTurn;
using testing::ScriptedLiveSession;

using view_pages::modelPage;
using view_pages::ViewVariant;
using view_pages::viewVariants;

// Builds `count` turns that alternate between the sides: even indexes belong to the counterpart at
// 12·i seconds, odd ones to the user at 12·i + 6, so t0 is at 0 s, t1 at 18 s, t2 at 24 s and the
// times keep rising. The word "budget" occurs just where i % 8 == 0, which gives 17 turns three
// hits: t0, t8 and t16. A longer conversation begins with exactly the turns of a shorter one, so
// 42 turns after 40 read as two arrivals. Changing a text, a time or the pattern moves numbers
// that the tests below expect.
QList<capture::LiveTurn> conversation(int count)
{
    QList<capture::LiveTurn> turns;
    for (int i = 0; i < count; ++i) {
        // The id counts from 0, as the row names `liveTurn.N` do, so row N shows turn tN as long
        // as the list holds a whole conversation.
        const QString id = QStringLiteral("t%1").arg(i);
        if (i % 2 == 0)
            turns.append(otherTurn(id, 12.0 * i,
                                   i % 8 == 0
                                       ? QStringLiteral("Quanto costa la licenza per venti persone, budget incluso?")
                                       : QStringLiteral("Ci serve capire i tempi di attivazione.")));
        else
            turns.append(ownTurn(id, 12.0 * i + 6, QStringLiteral("Certo, ve lo mando entro venerdì.")));
    }
    return turns;
}

// What the tests share: one scripted session, one clock, the preferences over a settings folder
// and two counters for the callbacks. The view models built by makeView hold plain pointers to
// these members, so a test keeps its view models as locals, which go before the fixture does. The
// test framework makes a new fixture for each test, but the variants looped over inside one test
// share it, so whatever one variant changes has to be put back before the next.
class LiveViewsTest : public document_tests::SettingsFolderTest {
protected:
    // The base goes first because the preferences are built over its `settings`, dereferenced on
    // the next line. The preferences are made here and not as a plain member for the same reason:
    // at construction there is nothing yet to build them on.
    void SetUp() override
    {
        SettingsFolderTest::SetUp();
        preferences = std::make_unique<LiveTranscriptPreferences>(*settings);
        // With the counterpart named, the status line is expected to read "Giulia Neri" in full,
        // while a turn's accessible name and the bar's line use "Giulia". Tests compare against
        // both forms, so a new name here has to be carried into them.
        meeting::MeetingAttendee giulia;
        giulia.name = QStringLiteral("Giulia Neri");
        session.speakers.counterpart = giulia;
    }

    // Wires a view model to the fixture's session, preferences and clock and to the application's
    // real clipboard. The variant picks the notes panel's bubbles or the focus panel's rows.
    // Closing and expanding do nothing but count, so a test that expects a close checks the
    // counter and not a vanished window.
    std::unique_ptr<LiveTranscriptViewModel> makeView(LiveTranscriptViewModel::Variant variant)
    {
        LiveTranscriptViewModel::Dependencies deps;
        deps.session = &session;
        deps.preferences = preferences.get();
        deps.clipboard = QGuiApplication::clipboard();
        // The same clock goes to the harness in show(), so the model and the page it drives share
        // one time and a test moves both with `view.advance`.
        deps.clock = &clock;
        deps.variant = variant;
        deps.onClose = [this] { ++closed; };
        deps.onExpand = [this] { ++expanded; };
        return std::make_unique<LiveTranscriptViewModel>(std::move(deps));
    }

    // Loads `qml` into the harness with the model and the theme as the page's initial properties.
    // The desk's views are installed in the engine first, since the page names their types and
    // would not load without them. The result says whether the page loaded; callers assert on it,
    // because the lookups that follow mean nothing on an empty window.
    bool show(tt::ViewHarness& view, const QByteArray& qml, QObject* model, bool dark)
    {
        installDeskViews(view.engine(), appearance);
        view.attachClock(clock);
        return view.loadData(qml,
                             {{QStringLiteral("model"), QVariant::fromValue(model)}, {QStringLiteral("dark"), dark}});
    }

    // Declared before the session, which takes the clock in its own initialiser: members are
    // constructed in the order they are declared.
    tt::TestClock clock;
    ScriptedLiveSession session{clock};
    std::unique_ptr<LiveTranscriptPreferences> preferences;
    // The lambda's `true` stands for a desktop with a compositor. The context menu test sets a
    // second Appearance beside this one whose lambda answers `false`.
    designkit::Appearance appearance{QDBusConnection(QString()), [] { return true; }};
    // Counts calls of onClose over the whole test. A test that loops over variants and expects
    // exactly one close sets it back to 0 at the end of the round.
    int closed = 0;
    int expanded = 0;
};

// The page's content for the transcript tests, put inside the page that modelPage writes.
// `page.model` is the model show() passes in, so the same text serves both variants of the view
// model at whatever size the test picks.
const char* const transcriptBody = "    LiveTranscriptView { anchors.fill: parent; model: page.model }";

TEST_F(LiveViewsTest, FortyTurnsScrollUpCountWhatArrivesAndJumpBack)
{
    // The QML is the same for the four variants: language comes from the DocumentLocale and theme
    // from the `dark` property, so it is written once outside the loop.
    const QByteArray page = modelPage("LiveTranscriptViewModel", transcriptBody, QSize(440, 560));
    for (const ViewVariant& variant : viewVariants) {
        SCOPED_TRACE(variant.name("transcript").toStdString());
        // Made before the view model and the view, and kept to the end of the round, so the texts
        // on the page and the expected ones from text() are looked up in the same language.
        const DocumentLocale locale(variant.language);
        // Back to 40 for each variant, since the round before left 42 in the shared session. The
        // field is set directly here because no view model is looking yet; once a page is up the
        // tests go through setTurns.
        session.turns = conversation(40);
        auto vm = makeView(LiveTranscriptViewModel::Panel);
        tt::ViewHarness view(QSize(440, 560));
        ASSERT_TRUE(show(view, page, vm.get(), variant.dark));
        // Time for the page to settle before it is judged or photographed. Nothing moves on by
        // itself in these tests, so every wait for an animation is an explicit advance.
        view.advance(400ms);
        EXPECT_TRUE(vm->follow()->isFollowing());
        EXPECT_FALSE(view.shown("live.jump"));
        EXPECT_TRUE(view.find(QStringLiteral("liveTurn.39"))) << "the list starts at the newest turn";
        EXPECT_EQ(view.textOf("live.status"), text("mac.live.listening %@", QStringLiteral("Giulia Neri")));
        EXPECT_FALSE(view.saveScreenshot(variant.name("transcript")).isEmpty());

        QQuickItem* list = view.require(QStringLiteral("live.list"));
        ASSERT_TRUE(list);
        // The wheel is turned over the list itself, the way a reader leaves the newest turn; the
        // model's follow state is then expected to change by way of the view, with no direct call
        // from the test.
        view.wheel(list, 3);
        // Off the turns, whose pills would otherwise come and go as they glide under the pointer.
        view.moveMouse(QPointF(5, 5));
        view.advance(200ms);
        EXPECT_FALSE(vm->follow()->isFollowing()) << "the reader scrolled up";
        ASSERT_TRUE(view.shown("live.jump"));
        EXPECT_EQ(view.textOf("live.jumpText"), text("mac.live.jumpToLive"));

        // The first 40 turns are the ones already shown, so just t40 and t41 are new. With the
        // reader scrolled up they must not pull the list down; they are counted, and the button's
        // text changes from the plain wording to the one with the number 2.
        auto more = conversation(42);
        session.setTurns(more);
        view.advance(100ms);
        EXPECT_EQ(view.textOf("live.jumpText"), text("mac.live.jumpToLive.count %lld", 2));
        // Takes the item tree and a picture of the same moment, so each text is measured against
        // the pixels really behind it. The result names the offenders, and comparing with an empty
        // list prints them when the test fails.
        EXPECT_EQ(view_pages::lowContrastTexts(view.window()->contentItem(), view.grab()), QStringList())
            << "the jump back reads on its pill";
        EXPECT_FALSE(view.saveScreenshot(variant.name("transcript-paused")).isEmpty());

        view.click(view.require(QStringLiteral("live.jump")));
        // Longer than the other waits because the list travels back to its end before following
        // counts as settled and the button goes.
        view.advance(600ms);
        EXPECT_TRUE(vm->follow()->isFollowing());
        EXPECT_FALSE(view.shown("live.jump"));
        QQuickItem* last = view.find(QStringLiteral("liveTurn.41"));
        ASSERT_TRUE(last) << "the newest turn is drawn";
        // The foot of the newest row in the list's own coordinates. At most the list's height
        // means the row ends inside the visible part; the 1 allows for fractional positions.
        // Existing alone would prove little, as a row can be created while still out of view.
        const QPointF lastInList = last->mapToItem(list, QPointF(0, last->height()));
        EXPECT_LE(lastInList.y(), list->height() + 1) << "and in view";
        view.checkNoWarnings();
    }
}

TEST_F(LiveViewsTest, CtrlFSearchesAndReturnWrapsThroughTheHits)
{
    // Set once for the four rounds, as nothing below changes the turns. Seventeen is the smallest
    // count that includes t16, the third hit, and puts that hit on the newest row.
    session.turns = conversation(17);
    const QByteArray page = modelPage("LiveTranscriptViewModel", transcriptBody, QSize(440, 560));
    for (const ViewVariant& variant : viewVariants) {
        SCOPED_TRACE(variant.name("search").toStdString());
        const DocumentLocale locale(variant.language);
        auto vm = makeView(LiveTranscriptViewModel::Panel);
        tt::ViewHarness view(QSize(440, 560));
        ASSERT_TRUE(show(view, page, vm.get(), variant.dark));
        view.pressKey(Qt::Key_F, Qt::ControlModifier);
        ASSERT_TRUE(vm->search()->isSearching());
        QQuickItem* field = view.require(QStringLiteral("live.searchField"));
        ASSERT_TRUE(field);
        // The text typed next goes to whatever has the focus, not to a named item, so without this
        // the query would stay empty.
        EXPECT_TRUE(field->hasActiveFocus()) << "the field takes the keyboard";

        // In capitals while the turns have "budget" in lower case, so a hit also shows that the
        // search ignores case.
        view.typeText(QStringLiteral("BUDGET"));
        EXPECT_EQ(vm->search()->query(), QStringLiteral("BUDGET"));
        ASSERT_EQ(vm->search()->hitCount(), 3) << "turns 0, 8 and 16";
        // Typing alone makes the first hit current, so the count reads 1 of 3 before Return has
        // been pressed.
        EXPECT_EQ(view.textOf("live.searchCount"), text("mac.live.search.count %lld %lld", 1, 3));
        view.advance(100ms);
        EXPECT_FALSE(view.saveScreenshot(variant.name("search")).isEmpty());

        // From t0 the first Return goes to t8 and the second to t16; the third has no later hit
        // and starts again at t0.
        view.pressKey(Qt::Key_Return);
        view.pressKey(Qt::Key_Return);
        EXPECT_EQ(vm->search()->currentHitId(), QStringLiteral("t16"));
        view.pressKey(Qt::Key_Return);
        EXPECT_EQ(vm->search()->currentHitId(), QStringLiteral("t0")) << "Return wraps to the first hit";
        view.advance(100ms);
        // The list opened at its newest turns, so row 0 coming into view is the search's doing.
        // Its `isCurrentHit` property ties the row on the page to the hit the model names.
        QQuickItem* first = view.find(QStringLiteral("liveTurn.0"));
        ASSERT_TRUE(first) << "the first hit is brought into view";
        EXPECT_TRUE(first->property("isCurrentHit").toBool());

        // Escape has to empty the query as well as close the field; otherwise old hits would still
        // be there when the search is opened again.
        view.pressKey(Qt::Key_Escape);
        EXPECT_FALSE(vm->search()->isSearching());
        EXPECT_TRUE(vm->search()->query().isEmpty());
        view.checkNoWarnings();
    }
}

// In the focus panel Escape leaves the panel, but not from its search field:
// there it closes the search first, as it does in the other panels, and the
// keyboard leaves the hidden field.
TEST_F(LiveViewsTest, EscapeInTheFocusPanelsSearchClosesTheSearchAndThenThePanel)
{
    session.turns = conversation(17);
    const QByteArray page = modelPage("LiveTranscriptViewModel", transcriptBody, QSize(640, 480));
    const DocumentLocale locale(QLocale::English);
    // The Focus variant is the one whose Escape closes the panel, which is what makes the order of
    // the two presses worth testing.
    auto vm = makeView(LiveTranscriptViewModel::Focus);
    tt::ViewHarness view(QSize(640, 480));
    ASSERT_TRUE(show(view, page, vm.get(), false));
    view.pressKey(Qt::Key_F, Qt::ControlModifier);
    ASSERT_TRUE(vm->search()->isSearching());
    // The pointer is kept and asked about its focus again after the search has closed. That works
    // because closing hides the field and does not destroy it.
    QQuickItem* field = view.require(QStringLiteral("live.searchField"));
    ASSERT_TRUE(field && field->hasActiveFocus());
    view.typeText(QStringLiteral("BUDGET"));

    // The first Escape must be used up by the search. If it also reached the panel, `closed` would
    // be 1 here and the reader would lose the transcript by leaving a search.
    view.pressKey(Qt::Key_Escape);
    EXPECT_FALSE(vm->search()->isSearching());
    EXPECT_TRUE(vm->search()->query().isEmpty());
    EXPECT_EQ(closed, 0) << "the panel stays";
    EXPECT_FALSE(field->hasActiveFocus()) << "the hidden field gives the keyboard back";

    // The second press can reach the panel's handler just because the hidden field gave up the
    // focus; a field that kept it would go on receiving the keys.
    view.pressKey(Qt::Key_Escape);
    EXPECT_EQ(closed, 1) << "with the search closed, Escape leaves the panel";
    closed = 0;
    view.checkNoWarnings();
}

TEST_F(LiveViewsTest, FocusHeaderAndTheEmptyState)
{
    // Three conditions meet here: no turns, so the empty state shows; missing system audio, so the
    // status names a problem; and a digest, which takes room at the top and moves the middle of
    // what is left.
    session.turns.clear();
    session.systemMissing = true;
    // A headline and two points. The points are numbered from 0 on the page, so
    // `live.digestPoint.1` is the last of them, and seeing it means the list is complete.
    session.digest = LiveDigest{QStringLiteral("Budget approvato per il secondo trimestre"),
                                {QStringLiteral("Demo martedì"), QStringLiteral("Offerta entro venerdì")}};
    const QByteArray page = modelPage("LiveTranscriptViewModel", transcriptBody, QSize(640, 480));
    for (const ViewVariant& variant : viewVariants) {
        SCOPED_TRACE(variant.name("focus-empty").toStdString());
        const DocumentLocale locale(variant.language);
        auto vm = makeView(LiveTranscriptViewModel::Focus);
        // Each round has a new view model whose digest starts closed, so this one toggle opens it.
        // It is done before the page loads, and Space folds it again further down.
        vm->digest()->toggleDigest();
        tt::ViewHarness view(QSize(640, 480));
        ASSERT_TRUE(show(view, page, vm.get(), variant.dark));
        view.advance(300ms);
        EXPECT_TRUE(view.shown("live.empty"));
        EXPECT_TRUE(view.shown("live.smaller"));
        EXPECT_FALSE(view.shown("live.expand")) << "the focus panel has no expand button";
        // The same `live.status` item that says who is being heard now carries the problem, again
        // with the counterpart's name.
        EXPECT_EQ(view.textOf("live.status"), text("mac.live.problem.system %@", QStringLiteral("Giulia Neri")));
        EXPECT_TRUE(view.shown("live.digest"));
        EXPECT_TRUE(view.shown("live.digestPoint.1")) << "open, the digest lists its points";
        // The track and its fill are separate items. With the audio missing the fill stays in the
        // page but invisible, which is why it is looked up with require and then checked for
        // visibility.
        QQuickItem* systemFill = view.require(QStringLiteral("live.systemLevel.fill"));
        ASSERT_TRUE(systemFill);
        EXPECT_FALSE(systemFill->isVisible()) << "missing system audio shows only the track";

        // The empty state stands in the middle: the waveform over the title,
        // the two levels side by side in frames of 120 by 6.
        QQuickItem* empty = view.require(QStringLiteral("live.empty"));
        QQuickItem* symbol = view.require(QStringLiteral("live.emptySymbol"));
        QQuickItem* title = view.require(QStringLiteral("live.emptyTitle"));
        QQuickItem* mic = view.require(QStringLiteral("live.micLevel"));
        QQuickItem* system = view.require(QStringLiteral("live.systemLevel"));
        ASSERT_TRUE(empty && symbol && title && mic && system);
        EXPECT_TRUE(symbol->isVisible());
        EXPECT_EQ(symbol->property("symbol").toString(), QStringLiteral("waveform"));
        // The middle of an item in window coordinates, so items with different parents can be
        // compared. The page is 640 wide, hence the expected 320.
        const auto centreX = [](QQuickItem* item) { return item->mapToScene(QPointF(item->width() / 2, 0)).x(); };
        EXPECT_NEAR(centreX(symbol), 320, 1);
        EXPECT_LT(symbol->mapToScene(QPointF(0, 0)).y(), title->mapToScene(QPointF(0, 0)).y());
        EXPECT_EQ(title->property("horizontalAlignment").toInt(), int(Qt::AlignHCenter));
        // Each level's label in the caption's size, semibold.
        for (const char* label : {"live.micLabel", "live.systemLabel"}) {
            QQuickItem* item = view.require(QString::fromLatin1(label));
            ASSERT_TRUE(item);
            const QFont font = item->property("font").value<QFont>();
            EXPECT_EQ(font.weight(), QFont::DemiBold) << label;
            // Compared with the design kit's caption font and not with a number, so the test
            // follows the kit when its sizes change.
            EXPECT_EQ(font.pixelSize(), designkit::DS::Fonts::caption().pixelSize()) << label;
        }
        EXPECT_EQ(QSizeF(mic->width(), mic->height()), QSizeF(120, 6));
        EXPECT_EQ(QSizeF(system->width(), system->height()), QSizeF(120, 6));
        EXPECT_EQ(mic->mapToScene(QPointF(0, 0)).y(), system->mapToScene(QPointF(0, 0)).y()) << "side by side";
        EXPECT_LT(mic->mapToScene(QPointF(0, 0)).x(), system->mapToScene(QPointF(0, 0)).x()) << "the microphone first";
        // The middle of the span from the microphone's left edge to the system level's right edge.
        // The two frames are 240 wide together, so the pair is off by half the gap if one side is
        // measured wrongly. With the allowance of 40 a middle from 280 to 360 passes.
        const double levelsCentre =
            (mic->mapToScene(QPointF(0, 0)).x() + system->mapToScene(QPointF(system->width(), 0)).x()) / 2;
        EXPECT_NEAR(levelsCentre, 320, 40);
        const QRectF emptyBox = empty->mapRectToScene(QRectF(0, 0, empty->width(), empty->height()));
        QQuickItem* digest = view.require(QStringLiteral("live.digest"));
        // The digest's lower edge in the window. The room for the empty state runs from there to
        // 480, so if the digest ended at 120 the middle would have to be at 300. It follows that
        // the digest's own height, which differs with the language, does not need to be known.
        const double below = digest->mapToScene(QPointF(0, digest->height())).y();
        EXPECT_NEAR(emptyBox.center().y(), (below + 480) / 2, 1) << "in the middle of the room under the digest";
        EXPECT_EQ(view_pages::overflowingTexts(view.root()), QStringList());
        EXPECT_FALSE(view.saveScreenshot(variant.name("focus-empty")).isEmpty());

        // The digest's header is a button: its name and help, the keyboard
        // reaches it and Space folds the points away.
        QQuickItem* header = view.require(QStringLiteral("live.digestHeader"));
        ASSERT_TRUE(header);
        // Asked of Qt's accessibility layer, the same way a screen reader learns of the header, so
        // role and name are checked as they are published and not as QML properties.
        QAccessibleInterface* button = QAccessible::queryAccessibleInterface(header);
        ASSERT_TRUE(button);
        EXPECT_EQ(button->role(), QAccessible::Button);
        EXPECT_EQ(button->text(QAccessible::Name), text("mac.live.digest"));
        view.hover(header);
        // The help appears after the pointer has rested for a while, so the wait is well over the
        // usual settling time.
        view.advance(1500ms);
        EXPECT_TRUE(view.shown("live.digestHelp.text"));
        EXPECT_EQ(view.textOf("live.digestHelp.text"), text("mac.notes.liveSummary"));
        // Taken before Tab moves the focus: ringsItem needs a picture without the ring to compare
        // with the one after. In the other order both would show the ring and there would be no
        // difference to find.
        const QImage unfocused = view.grab();
        ASSERT_TRUE(view_pages::tabTo(view, QStringLiteral("live.digestHeader")));
        EXPECT_TRUE(view_pages::ringsItem(unfocused, view.grab(), header, view_pages::focusRingColor(variant.dark)));
        // The header has the focus from tabTo, so Space reaches it. The model closes at once; the
        // points on the page need the 400 ms that follow to fold away.
        view.pressKey(Qt::Key_Space);
        EXPECT_FALSE(vm->digest()->isDigestOpen());
        view.advance(400ms);
        EXPECT_FALSE(view.shown("live.digestPoint.1")) << "closed, the points are gone";

        // No search is open, so a single Escape is enough to close the panel here, unlike in the
        // search test above.
        view.pressKey(Qt::Key_Escape);
        EXPECT_EQ(closed, 1) << "Escape leaves the focus panel";
        // The counter belongs to the fixture, and the next variant again expects exactly 1.
        closed = 0;
        view.checkNoWarnings();
    }
}

// Three turns as the reader meets them: the other side's, the user's own,
// and one whose words are all still being recognised.
QList<capture::LiveTurn> threeTurns()
{
    // The ids and times are relied on by name below: a at 10 s, b at 16 s and c at 22 s give
    // "Giulia, 00:10" and "[00:16] Tu:". The third turn has an empty final text and words just in
    // the pending part, which is the case where there is nothing yet to add to the notes.
    return {otherTurn(QStringLiteral("a"), 10, QStringLiteral("Quanto costa la licenza per venti persone?")),
            ownTurn(QStringLiteral("b"), 16, QStringLiteral("Ve lo mando entro venerdì, con lo sconto annuale.")),
            otherTurn(QStringLiteral("c"), 22, QString(), QStringLiteral("Perfetto, e per la formazione del team"))};
}

// The focus panel reads the turns down a column at most 860 wide in the
// middle of the page: the speaker, the time and the mark in a column of
// their own, the words beside them on the speaker's baseline, the user's
// turns with the accent bar; under the pointer the row lights up and the
// add and mark pill comes under the words, unless words are still coming.
TEST_F(LiveViewsTest, TheFocusPanelReadsEachTurnBesideItsSpeaker)
{
    session.turns = threeTurns();
    // Marked from the start, so the flag and the menu wording for a marked turn can be checked
    // without a click. Row 1 is turn b.
    session.marks = {QStringLiteral("b")};
    // Wider than the column's limit of 860. On a narrower page the column would fill the width and
    // neither the limit nor the centring would show.
    const QSize size(1100, 560);
    const QByteArray page = modelPage("LiveTranscriptViewModel", transcriptBody, size);
    for (const ViewVariant& variant : viewVariants) {
        SCOPED_TRACE(variant.name("focus-turns").toStdString());
        const DocumentLocale locale(variant.language);
        auto vm = makeView(LiveTranscriptViewModel::Focus);
        tt::ViewHarness view(size);
        ASSERT_TRUE(show(view, page, vm.get(), variant.dark));
        view.advance(400ms);
        QQuickItem* other = view.require(QStringLiteral("liveTurn.0"));
        QQuickItem* own = view.require(QStringLiteral("liveTurn.1"));
        QQuickItem* pending = view.require(QStringLiteral("liveTurn.2"));
        ASSERT_TRUE(other && own && pending);
        // 860 less 24 on each side leaves 812 for the row.
        EXPECT_EQ(other->width(), 860 - 2 * 24) << "the column, inset on both sides";
        // (1100 − 860) / 2 is 120 on each side of the column, and the inset of 24 puts the row's
        // left edge at 144.
        EXPECT_EQ(other->mapToScene(QPointF(0, 0)).x(), (1100 - 860) / 2 + 24) << "in the middle";

        QQuickItem* speaker = view.require(QStringLiteral("liveTurn.0.speaker"));
        QQuickItem* time = view.require(QStringLiteral("liveTurn.0.time"));
        QQuickItem* words = view.require(QStringLiteral("liveTurn.0.text"));
        ASSERT_TRUE(speaker && time && words);
        // The speaker's column is 140 wide and 16 separate it from the words, so the two texts
        // start 156 apart. Both positions are in the same parent's coordinates, as is the baseline
        // comparison below.
        EXPECT_EQ(words->x() - speaker->x(), 140 + 16) << "the words after the speaker column";
        EXPECT_GT(time->mapToScene(QPointF(0, 0)).y(), speaker->mapToScene(QPointF(0, 0)).y()) << "time under";
        // A text's baselineOffset runs from its top to its baseline, so top plus offset is where
        // the letters stand. Aligning the tops instead would fail here whenever the two texts
        // differ in size.
        EXPECT_NEAR(speaker->y() + speaker->baselineOffset(), words->y() + words->baselineOffset(), 0.5)
            << "on one baseline";
        EXPECT_TRUE(view.shown("liveTurn.1.ownBar"));
        EXPECT_EQ(view.require(QStringLiteral("liveTurn.1.ownBar"))->width(), 3);
        EXPECT_FALSE(view.shown("liveTurn.0.ownBar")) << "only the user's own turns";
        EXPECT_TRUE(view.shown("liveTurn.1.marked"));
        EXPECT_EQ(view.require(QStringLiteral("liveTurn.1.marked"))->property("symbol").toString(),
                  QStringLiteral("flag.fill"));
        EXPECT_FALSE(view.shown("liveTurn.0.marked"));
        EXPECT_FALSE(view.shown("liveTurn.1.actions")) << "no pill before the pointer comes";

        // Read before the pointer comes, as the row grows to make room for the pill and the old
        // height is gone afterwards.
        const double restingHeight = own->height();
        view.hover(own);
        view.advance(300ms);
        ASSERT_TRUE(view.shown("liveTurn.1.actions"));
        QQuickItem* pill = view.require(QStringLiteral("liveTurn.1.actions"));
        QQuickItem* ownWords = view.require(QStringLiteral("liveTurn.1.text"));
        EXPECT_GE(pill->y(), ownWords->y() + ownWords->height()) << "under the words";
        EXPECT_EQ(pill->x(), ownWords->x());
        EXPECT_GT(own->height(), restingHeight) << "the row makes room for it";
        EXPECT_EQ(view.textOf("liveTurn.1.mark.label"), text("mac.live.turn.unmark"));
        // The outline flag goes with the offer to remove the mark, while the filled flag on the
        // row shows that the mark is there.
        EXPECT_EQ(view.require(QStringLiteral("liveTurn.1.mark.symbol"))->property("symbol").toString(),
                  QStringLiteral("flag"));
        EXPECT_EQ(view_pages::lowContrastTexts(view.window()->contentItem(), view.grab()), QStringList());
        EXPECT_EQ(view_pages::overflowingTexts(view.root()), QStringList());
        EXPECT_FALSE(view.saveScreenshot(variant.name("focus-turns-hovered")).isEmpty());

        // One move tests two things: the pointer leaves row 1, whose pill has to go, and comes to
        // row 2, where none may appear because its words are not final.
        view.hover(pending);
        view.advance(300ms);
        EXPECT_FALSE(view.shown("liveTurn.1.actions")) << "gone with the pointer";
        EXPECT_FALSE(view.shown("liveTurn.2.actions")) << "no pill while words are still being recognised";
        view.checkNoWarnings();
    }
}

// In the notes panel a hovered bubble shows the pill at its bottom corner on
// the inner side, hanging below it; its buttons add the turn (and say so)
// and mark it, the mark draws the accent border and the flag; the row's
// menu is add, mark, a divider, copy; assistive technology adds with the
// press action and marks with the toggle action.
TEST_F(LiveViewsTest, AHoveredBubbleOffersAddingAndMarkingTheTurn)
{
    session.turns = threeTurns();
    session.marks.clear();
    const QSize size(440, 560);
    const QByteArray page = modelPage("LiveTranscriptViewModel", transcriptBody, size);
    for (const ViewVariant& variant : viewVariants) {
        SCOPED_TRACE(variant.name("bubble-actions").toStdString());
        const DocumentLocale locale(variant.language);
        // Both lists live in the shared session and this round adds to them: the row checks below
        // expect exactly one quoted turn, then two, and no mark at the start.
        session.marks.clear();
        session.quoted.clear();
        auto vm = makeView(LiveTranscriptViewModel::Panel);
        tt::ViewHarness view(size);
        ASSERT_TRUE(show(view, page, vm.get(), variant.dark));
        view.advance(400ms);
        QQuickItem* other = view.require(QStringLiteral("liveTurn.0.bubble"));
        QQuickItem* own = view.require(QStringLiteral("liveTurn.1.bubble"));
        ASSERT_TRUE(other && own);

        // The pill of each side's bubble, 16 below its foot, on the inner side.
        struct Side {
            const char* row;
            QQuickItem* bubble;
            // True when the pill lines up with the bubble's right edge, false for the left. The
            // counterpart's bubble has its inner side on the right, the user's own on the left.
            bool trailing;
        } sides[] = {{"liveTurn.0", other, true}, {"liveTurn.1", own, false}};
        // The user's bubble comes last, so when the loop ends the pointer rests on row 1. The
        // check for one pill and the clicks on row 1's buttons after the loop depend on that
        // order.
        for (const Side& side : sides) {
            SCOPED_TRACE(side.row);
            view.hover(side.bubble);
            view.advance(300ms);
            const QString pillName = QString::fromLatin1(side.row) + QStringLiteral(".actions");
            ASSERT_TRUE(view.shown(pillName));
            QQuickItem* pill = view.require(pillName);
            // Both boxes are taken to window coordinates first, since the pill and the bubble are
            // placed in different items and their own x and y could not be compared.
            const QRectF bubbleBox =
                side.bubble->mapRectToScene(QRectF(0, 0, side.bubble->width(), side.bubble->height()));
            const QRectF pillBox = pill->mapRectToScene(QRectF(0, 0, pill->width(), pill->height()));
            EXPECT_EQ(pillBox.bottom(), bubbleBox.bottom() + 16);
            if (side.trailing)
                EXPECT_EQ(pillBox.right(), bubbleBox.right());
            else
                EXPECT_EQ(pillBox.left(), bubbleBox.left());
            // The pill reaches 16 below its bubble, into the next row's place. Rows with the same
            // z are painted in order, so without the raised z the next row would be drawn over the
            // pill.
            EXPECT_EQ(view.require(QString::fromLatin1(side.row))->z(), 1) << "drawn above the next row";
        }
        EXPECT_FALSE(view.shown("liveTurn.0.actions")) << "one pill at a time";
        EXPECT_FALSE(view.saveScreenshot(variant.name("bubble-hovered")).isEmpty());

        view.click(view.require(QStringLiteral("liveTurn.1.add")));
        // A quoted entry is a pair: the turn first and the speaker's label second. For the user's
        // own turn the label is the localised word for "you".
        ASSERT_EQ(session.quoted.size(), 1);
        EXPECT_EQ(session.quoted[0].second, text("mac.live.you"));
        view.advance(50ms);
        // The confirmation replaces the button's label and its symbol in place, so the button
        // keeps its name and is looked up the same way.
        EXPECT_EQ(view.textOf("liveTurn.1.add.label"), text("mac.live.turn.added"));
        EXPECT_EQ(view.require(QStringLiteral("liveTurn.1.add.symbol"))->property("symbol").toString(),
                  QStringLiteral("checkmark"));
        view.click(view.require(QStringLiteral("liveTurn.1.mark")));
        EXPECT_EQ(session.marks, QSet<QString>{QStringLiteral("b")});
        view.advance(50ms);
        EXPECT_TRUE(view.shown("liveTurn.1.marked"));
        // Twice the width of an unmarked bubble's border, which the next line reads from row 0 for
        // comparison.
        EXPECT_EQ(own->property("borderWidth").toDouble(), 2) << "a marked bubble's border";
        EXPECT_EQ(view.require(QStringLiteral("liveTurn.0.bubble"))->property("borderWidth").toDouble(), 1);
        EXPECT_EQ(view_pages::lowContrastTexts(view.window()->contentItem(), view.grab()), QStringList());
        EXPECT_FALSE(view.saveScreenshot(variant.name("bubble-marked")).isEmpty());

        // The turn still being recognised: no pill, and the menu's add is off.
        QQuickItem* pendingBubble = view.require(QStringLiteral("liveTurn.2.bubble"));
        view.hover(pendingBubble);
        view.advance(300ms);
        EXPECT_FALSE(view.shown("liveTurn.2.actions"));
        view.rightClick(pendingBubble);
        view.advance(200ms);
        ASSERT_TRUE(view.shown("liveTurn.2.menu.add"));
        EXPECT_FALSE(view.require(QStringLiteral("liveTurn.2.menu.add"))->isEnabled()) << "nothing final to add yet";
        // The window y of a named item's top, or 0 if there is no such item, so a missing entry
        // makes the comparisons below fail and does not crash the test.
        const auto top = [&](const char* name) {
            QQuickItem* item = view.require(QString::fromLatin1(name));
            return item ? item->mapToScene(QPointF(0, 0)).y() : 0.0;
        };
        EXPECT_LT(top("liveTurn.2.menu.add"), top("liveTurn.2.menu.mark"));
        EXPECT_LT(top("liveTurn.2.menu.mark"), top("liveTurn.2.menu.copy"));
        // With nothing between them, the tops of two neighbouring entries are one entry's height
        // apart: for an entry 30 high, exactly 30. More than that means something stands in
        // between.
        EXPECT_GT(top("liveTurn.2.menu.copy") - top("liveTurn.2.menu.mark"),
                  view.require(QStringLiteral("liveTurn.2.menu.mark"))->height())
            << "a divider before copy";
        EXPECT_EQ(view.textOf("liveTurn.2.menu.mark.text"), text("mac.live.turn.mark"));
        EXPECT_FALSE(view.saveScreenshot(variant.name("bubble-menu")).isEmpty());
        // The menu has to be gone before the accessibility checks, which act on the rows behind
        // it.
        view.pressKey(Qt::Key_Escape);
        view.advance(200ms);

        // The same two actions for assistive technology.
        QAccessibleInterface* turn = QAccessible::queryAccessibleInterface(view.require(QStringLiteral("liveTurn.0")));
        ASSERT_TRUE(turn && turn->actionInterface());
        // The counterpart's first name and the turn's time, the same in both languages. The 10
        // seconds of turn a give 00:10.
        EXPECT_EQ(turn->text(QAccessible::Name), QStringLiteral("Giulia, 00:10"));
        const QStringList actions = turn->actionInterface()->actionNames();
        EXPECT_TRUE(actions.contains(QAccessibleActionInterface::pressAction()));
        EXPECT_TRUE(actions.contains(QAccessibleActionInterface::toggleAction()));
        // Turn a has not been marked so far, as the click above marked b. The state is read again
        // after the toggle, since state() returns a snapshot.
        EXPECT_FALSE(turn->state().checked);
        turn->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        // The second entry: the first is turn b from the click on its button. Both ways of adding
        // end in the same list of the session.
        ASSERT_EQ(session.quoted.size(), 2);
        EXPECT_EQ(session.quoted[1].first.id, QStringLiteral("a"));
        turn->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
        EXPECT_TRUE(session.marks.contains(QStringLiteral("a")));
        view.advance(50ms);
        EXPECT_TRUE(turn->state().checked) << "a marked turn reads as checked";
        QAccessibleInterface* pendingTurn =
            QAccessible::queryAccessibleInterface(view.require(QStringLiteral("liveTurn.2")));
        ASSERT_TRUE(pendingTurn && pendingTurn->actionInterface());
        // The action is there to be called even on the pending turn, so the refusal has to come
        // from what it does and not from a missing action. The count staying at 2 shows it.
        pendingTurn->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        EXPECT_EQ(session.quoted.size(), 2) << "a turn with no final words adds nothing";
        view.checkNoWarnings();
    }
}

// A reader takes a few words of a turn: dragged over with the pointer they
// are selected, and Ctrl+C copies them, in the bubbles and in the focus
// panel's rows, while the row keeps its pill under the pointer and its menu
// under the right button.
TEST_F(LiveViewsTest, ATurnsWordsAreSelectedWithThePointerAndCopied)
{
    session.turns = threeTurns();
    session.marks.clear();
    // Both layouts are tried because they draw a turn's words differently, as a bubble and as a
    // row, and the selection has to work beside the pill and the menu in either.
    const struct {
        LiveTranscriptViewModel::Variant variant;
        const char* name;
        QSize size;
    } layouts[] = {{LiveTranscriptViewModel::Panel, "select-bubble", QSize(440, 560)},
                   {LiveTranscriptViewModel::Focus, "select-focus", QSize(1100, 560)}};
    for (const auto& layout : layouts) {
        SCOPED_TRACE(layout.name);
        // Fixed to Italian because the copied line below is compared with a literal that contains
        // "Tu".
        const DocumentLocale locale(QLocale::Italian);
        auto vm = makeView(layout.variant);
        tt::ViewHarness view(layout.size);
        ASSERT_TRUE(show(view, modelPage("LiveTranscriptViewModel", transcriptBody, layout.size), vm.get(), false));
        view.advance(400ms);
        QQuickItem* words = view.require(QStringLiteral("liveTurn.1.text"));
        ASSERT_TRUE(words);
        // Half a line's height is the middle of the first line. The drag stays at this height, so
        // it does not run into a second line and select more than intended.
        const double firstLine = QFontMetricsF(words->property("font").value<QFont>()).height() / 2;
        view.press(words, QPointF(1, firstLine));
        // The pointer travels in steps to 30, 60, 90 and 120, as a hand would move it. A press and
        // a release with no movement between them would be a click and select nothing.
        for (int step = 1; step <= 4; ++step)
            view.moveMouse(words->mapToScene(QPointF(step * 30, firstLine)));
        view.release(words, QPointF(120, firstLine));
        const QString selected = words->property("selectedText").toString();
        // Where the selection ends depends on the font, so the test fixes just its start and that
        // it is shorter than the whole turn; the exact text is then taken from the item and
        // compared with the clipboard.
        EXPECT_TRUE(selected.startsWith(QStringLiteral("Ve lo"))) << selected.toStdString();
        EXPECT_LT(selected.size(), QStringLiteral("Ve lo mando entro venerdì, con lo sconto annuale.").size());
        EXPECT_FALSE(view.saveScreenshot(layout.name).isEmpty());
        // The clipboard is the application's and outlives a layout: the first round leaves a whole
        // turn on it. Emptied here, what is read next can come from this Ctrl+C alone.
        QGuiApplication::clipboard()->clear();
        view.pressKey(Qt::Key_C, Qt::ControlModifier);
        EXPECT_EQ(QGuiApplication::clipboard()->text(), selected) << "Ctrl+C copies the words selected";
        view.advance(300ms);
        EXPECT_TRUE(view.shown(QStringLiteral("liveTurn.1.actions"))) << "the pill under the pointer";

        // The words take the left button for selecting, so the right button has to get past them
        // to the row.
        view.rightClick(words, QPointF(20, firstLine));
        view.advance(200ms);
        ASSERT_TRUE(view.shown("liveTurn.1.menu.copy")) << "the right button still opens the row's menu";
        view.click(view.require(QStringLiteral("liveTurn.1.menu.copy")));
        // Time, speaker and words: 16 seconds become 00:16, and the whole turn is copied although
        // some of its words are still selected.
        EXPECT_EQ(QGuiApplication::clipboard()->text(),
                  QStringLiteral("[00:16] Tu: Ve lo mando entro venerdì, con lo sconto annuale."))
            << "the menu's copy takes the whole turn";
        view.checkNoWarnings();
    }
}

// Words still being recognised stand over a dotted line, from the first of
// them to the last; the lines of a turn stand a quarter of the text's size
// apart; when the final words change, the words as they read before fade
// out over them in 0.6 s (at once under reduced motion), and a change of
// the pending words alone does not fade.
TEST_F(LiveViewsTest, PendingWordsAreDottedAndSettleIntoTheFinalOnes)
{
    session.turns = threeTurns();
    session.marks.clear();
    const QSize size(440, 560);
    const DocumentLocale locale(QLocale::Italian);
    auto vm = makeView(LiveTranscriptViewModel::Panel);
    tt::ViewHarness view(size);
    ASSERT_TRUE(show(view, modelPage("LiveTranscriptViewModel", transcriptBody, size), vm.get(), true));
    view.advance(400ms);

    QQuickItem* pendingWords = view.require(QStringLiteral("liveTurn.2.text"));
    QQuickItem* dots = view.require(QStringLiteral("liveTurn.2.pending.0"));
    ASSERT_TRUE(pendingWords && dots);
    const QFont font = pendingWords->property("font").value<QFont>();
    const QFontMetricsF metrics(font);
    EXPECT_NEAR(dots->x(), 0, 1) << "every word is pending";
    EXPECT_GT(dots->width(), pendingWords->width() * 0.8);
    // The ascent is the distance from the top of the line to its baseline, so the dots begin about
    // one pixel lower.
    EXPECT_NEAR(dots->y(), metrics.ascent() + 1, 2) << "just under the baseline";
    // The dots are separate child items, so counting them tells a dotted line from a single stroke
    // of the same width.
    EXPECT_GT(dots->childItems().size(), 10) << "a dotted line, not a rule";
    EXPECT_FALSE(view.find(QStringLiteral("liveTurn.0.pending.0"))) << "final words have no line";

    QQuickItem* twoLines = view.require(QStringLiteral("liveTurn.1.text"));
    ASSERT_TRUE(twoLines);
    // The measurements below assume exactly two lines, so another count stops the test here and
    // does not produce misleading differences.
    ASSERT_EQ(twoLines->property("lineCount").toInt(), 2);
    // A quarter of the font's pixel size, rounded to a whole pixel: a size of 15 gives 3.75 and so
    // 4.
    const int gap = int(std::lround(font.pixelSize() * 0.25));
    // The text item has one gap after each line, the last included. Taking off that trailing gap
    // leaves two lines and the one gap between them, which is what the right side adds up.
    EXPECT_NEAR(twoLines->height() - gap, 2 * metrics.height() + gap, 2) << "a quarter of the size between the lines";
    QQuickItem* bubble = view.require(QStringLiteral("liveTurn.1.bubble"));
    ASSERT_TRUE(bubble);
    // The bubble leaves out the trailing gap and adds the same padding above and below. If it used
    // the item's full height, the words would sit too high by half a gap.
    EXPECT_EQ(bubble->height(), twoLines->height() - gap + 2 * designkit::Spacing::xs)
        << "as much room under the words as above";

    // Part of the words become final: the dots start after them, and the
    // words as they were fade out over the new ones.
    const auto turnWith = [](const QString& finalText, const QString& pending) {
        return otherTurn(QStringLiteral("c"), 22, finalText, pending);
    };
    QList<capture::LiveTurn> turns = threeTurns();
    turns[2] = turnWith(QStringLiteral("Perfetto, e per la"), QStringLiteral("formazione del team"));
    session.setTurns(turns);
    // One frame's worth of time: enough for the change to reach the page and for the fade to
    // begin, too little for it to get far.
    view.advance(16ms);
    // Looked up again because the pending part now starts elsewhere, and the item found earlier
    // need not be the one that draws it.
    dots = view.require(QStringLiteral("liveTurn.2.pending.0"));
    ASSERT_TRUE(dots);
    // The dots begin past the width of the final words because a space comes between them and the
    // first pending word.
    EXPECT_GT(dots->x(), metrics.horizontalAdvance(QStringLiteral("Perfetto, e per la")));
    QQuickItem* settling = view.require(QStringLiteral("liveTurn.2.settling"));
    ASSERT_TRUE(settling);
    EXPECT_TRUE(settling->isVisible());
    // Now 266 ms into the 600: the old words must be partly gone but still there, hence an opacity
    // between 0.02 and 0.6.
    view.advance(250ms);
    EXPECT_GT(settling->opacity(), 0.02);
    EXPECT_LT(settling->opacity(), 0.6) << "easing out";
    EXPECT_FALSE(view.saveScreenshot(QStringLiteral("settling-it-dark")).isEmpty());
    // 666 ms in all, just past the end of the fade.
    view.advance(400ms);
    EXPECT_FALSE(settling->isVisible()) << "gone after 0.6 s";

    // The final part is the same as before and one word joins the pending part. Recognition
    // revises pending words often, and a fade at each revision would keep the line flickering.
    turns[2] = turnWith(QStringLiteral("Perfetto, e per la"), QStringLiteral("formazione del team commerciale"));
    session.setTurns(turns);
    view.advance(16ms);
    EXPECT_FALSE(settling->isVisible()) << "the pending words alone do not fade";

    // Done last, as the setting stays on for this window. The final words do change in the next
    // update, so they would fade if motion were allowed.
    designkit::ViewAppearance::of(view.window())->setReduceMotion(true);
    turns[2] = turnWith(QStringLiteral("Perfetto, e per la formazione"), QStringLiteral("del team commerciale"));
    session.setTurns(turns);
    view.advance(16ms);
    EXPECT_FALSE(settling->isVisible()) << "reduced motion: the words change at once";
    view.checkNoWarnings();
}

TEST_F(LiveViewsTest, TheBarShowsTheLatestLineAProblemOrWhyNothingRuns)
{
    // One turn with both a long final text and pending words, so the bar has more to show than its
    // two lines hold in either language.
    session.turns = {otherTurn(QStringLiteral("a"), 10,
                               QStringLiteral("Per noi il punto è capire quanto tempo serve per attivare tutto il "
                                              "team commerciale, compresa la formazione e il collegamento al CRM"),
                               QStringLiteral("che usiamo già"))};
    // One bar model serves the four variants, so its open state is carried from round to round and
    // has to be reset in the loop.
    LiveTranscriptBarModel bar(session, *preferences);
    // The bar reports a click through its `toggled` signal and leaves the state alone, so the page
    // flips the model's `isOpen` itself. Without that handler the click below would change
    // nothing.
    const QByteArray page = modelPage("LiveTranscriptBarModel",
                                      "    LiveTranscriptBar { id: bar; objectName: \"bar\"; x: 12; y: 12; "
                                      "width: page.width - 24; model: page.model; "
                                      "onToggled: page.model.isOpen = !page.model.isOpen }",
                                      QSize(420, 150));
    for (const ViewVariant& variant : viewVariants) {
        SCOPED_TRACE(variant.name("bar").toStdString());
        const DocumentLocale locale(variant.language);
        // The round before ended without a live transcript and with the bar open; both are put
        // back before the view loads.
        session.setLive(true);
        bar.setOpen(false);
        tt::ViewHarness view(QSize(420, 150));
        ASSERT_TRUE(show(view, page, &bar, variant.dark));
        view.advance(300ms);
        QQuickItem* line = view.require(QStringLiteral("bar.line"));
        ASSERT_TRUE(line);
        // The line's text carries markup around the words, so the tests look for a part of it and
        // do not compare the whole.
        EXPECT_TRUE(line->property("text").toString().contains(QStringLiteral("Giulia")));
        // The turn's last 110 characters take three lines here: the line
        // shows two and ends them with the ellipsis, narrow or wide.
        EXPECT_EQ(line->property("lineCount").toInt(), 2);
        EXPECT_TRUE(line->property("truncated").toBool());
        EXPECT_FALSE(view.saveScreenshot(variant.name("bar")).isEmpty());
        QQuickItem* barItem = view.require(QStringLiteral("bar"));
        // 420 − 24 = 396. It is kept because the width is next set from C++ over the page's own,
        // and has to be put back by hand.
        const double wide = barItem->width();
        const double twoLines = line->height();
        barItem->setWidth(220);
        view.advance(50ms);
        EXPECT_EQ(line->property("lineCount").toInt(), 2) << "narrow";
        // The same height at 220 as at 396: the bar must not grow and push what is around it when
        // it gets narrow.
        EXPECT_EQ(line->height(), twoLines);
        view.advance(300ms);
        EXPECT_FALSE(view.saveScreenshot(variant.name("bar-narrow")).isEmpty());
        barItem->setWidth(wide);
        view.advance(50ms);

        // Fetched once and asked again after the click, which shows that the state changes on the
        // control itself while the page stays loaded.
        QAccessibleInterface* control = QAccessible::queryAccessibleInterface(view.require(QStringLiteral("bar")));
        ASSERT_TRUE(control);
        EXPECT_FALSE(control->state().selected);
        view.click(view.require(QStringLiteral("bar.frame")));
        EXPECT_TRUE(bar.isOpen());
        EXPECT_TRUE(control->state().selected) << "open, the bar says it is selected";
        view.advance(300ms);
        // Opening changes the chip's background, so the contrast is measured again in this state.
        EXPECT_EQ(view_pages::lowContrastTexts(view.window()->contentItem(), view.grab()), QStringList())
            << "the open chip's title reads on it";
        EXPECT_FALSE(view.saveScreenshot(variant.name("bar-open")).isEmpty());

        session.setLive(false, LiveUnavailableReason::modelUnavailable);
        view.advance(50ms);
        // The expected wording is escaped as HTML because it sits inside marked-up text. An
        // apostrophe or a quotation mark in a translation would otherwise not match.
        EXPECT_TRUE(line->property("text").toString().contains(text("mac.live.bar.noLiveLine").toHtmlEscaped()));
        EXPECT_EQ(view.textOf("bar.statusWord"), text("mac.live.bar.afterMeeting"));
        EXPECT_FALSE(view.saveScreenshot(variant.name("bar-unavailable")).isEmpty());
        view.checkNoWarnings();
    }
}

// Working by keyboard: the bar, the transcript's tool buttons and the grab
// strip's show the palette's focus ring when Tab reaches them, light and dark.
TEST_F(LiveViewsTest, TabbingRingsTheBarAndTheToolButtons)
{
    session.turns = conversation(6);
    session.setLive(true);
    LiveTranscriptBarModel bar(session, *preferences);
    // The rig supplies what the controller works with, so it is declared first and is destroyed
    // after the controller and the strip.
    testing::ScriptedPanelRig rig;
    NotePanelController controller(rig.dependencies(*preferences, *settings, clock));
    controller.show();
    PanelGrabStripModel strip(controller, *preferences, [] { return true; });
    const DocumentLocale locale(QLocale::English);
    for (const bool dark : {false, true}) {
        SCOPED_TRACE(dark ? "dark" : "light");
        {
            // The blocks give each harness its own scope, so one window is gone before the next
            // opens and keyboard focus is in one window at a time.
            tt::ViewHarness view(QSize(420, 150));
            ASSERT_TRUE(show(view,
                             modelPage("LiveTranscriptBarModel",
                                       "    LiveTranscriptBar { x: 12; y: 12; width: page.width - 24; "
                                       "objectName: \"bar\"; model: page.model }",
                                       QSize(420, 150)),
                             &bar, dark));
            view.advance(300ms);
            // Hands over the picture with no focus and the names of the controls to reach; what
            // comes back are those that Tab did not ring, so an empty list is a pass and a failure
            // prints the names.
            EXPECT_EQ(view_pages::unringedControls(view, view.grab(), {QStringLiteral("bar")}, dark), QStringList());
        }
        {
            auto vm = makeView(LiveTranscriptViewModel::Panel);
            tt::ViewHarness view(QSize(440, 560));
            ASSERT_TRUE(
                show(view, modelPage("LiveTranscriptViewModel", transcriptBody, QSize(440, 560)), vm.get(), dark));
            view.advance(400ms);
            EXPECT_EQ(view_pages::unringedControls(view, view.grab(),
                                                   {QStringLiteral("live.search"), QStringLiteral("live.close")}, dark),
                      QStringList());
        }
        {
            tt::ViewHarness view(QSize(400, 300));
            ASSERT_TRUE(show(view,
                             modelPage("PanelGrabStripModel",
                                       "    PanelGrabStrip { width: page.width; model: page.model }", QSize(400, 300)),
                             &strip, dark));
            view.advance(100ms);
            EXPECT_EQ(view_pages::unringedControls(view, view.grab(), {QStringLiteral("strip.glassMenu")}, dark),
                      QStringList());
            view.checkNoWarnings();
        }
    }
}

// A desktop set to a larger font gets larger text in the live transcript,
// its bar, the card for no live transcript and the grab strip, and nothing
// is cut or spills out of its place.
TEST_F(LiveViewsTest, TheViewsFitTheDesktopsLargerFont)
{
    // A view on a page of `size` around `model`, given time to settle.
    const auto fits = [this](const char* name, const char* type, const char* body, QSize size, QObject* model) {
        const QByteArray page = modelPage(type, body, size);
        view_pages::expectFitsTheLargerFont(QString::fromLatin1(name), size, [&](tt::ViewHarness& view) {
            if (!show(view, page, model, false))
                return false;
            view.advance(400ms);
            return true;
        });
    };
    session.turns = conversation(12);
    session.setLive(true);
    auto vm = makeView(LiveTranscriptViewModel::Panel);
    fits("transcript", "LiveTranscriptViewModel", transcriptBody, QSize(440, 560), vm.get());
    LiveTranscriptBarModel bar(session, *preferences);
    // The open bar is the state tried here, with its title on the chip.
    bar.setOpen(true);
    fits("bar", "LiveTranscriptBarModel",
         "    LiveTranscriptBar { x: 12; y: 12; width: page.width - 24; model: page.model }", QSize(420, 150), &bar);
    NoLiveTranscriptCardModel card([] {}, [] {});
    // This reason puts the card's steps on a page 640 high, taller than in the card's own test, so
    // larger text has room to grow.
    card.setReason(LiveUnavailableReason::modelUnavailable, true);
    fits("card", "NoLiveTranscriptCardModel",
         "    NoLiveTranscriptCard { x: 12; y: 12; width: page.width - 24; model: page.model }", QSize(400, 640),
         &card);
    testing::ScriptedPanelRig rig;
    rig.pointer.position = QPointF(5, 5);
    NotePanelController controller(rig.dependencies(*preferences, *settings, clock));
    controller.show();
    PanelGrabStripModel strip(controller, *preferences, [] { return true; });
    // The badge shows just while click-through is on, and it is the strip's text most likely to
    // run out of room.
    controller.setClickThrough(true);
    // Without the badge the check below would pass on a nearly empty strip.
    ASSERT_TRUE(strip.showsClickThroughBadge());
    fits("strip", "PanelGrabStripModel", "    PanelGrabStrip { width: page.width; model: page.model }", QSize(400, 120),
         &strip);
    controller.setClickThrough(false);
}

TEST_F(LiveViewsTest, TheCardForBothReasons)
{
    // The two counters run through the three reasons and four variants and are compared once at
    // the end.
    int openedSettings = 0;
    int dismissed = 0;
    NoLiveTranscriptCardModel card([&] { ++openedSettings; }, [&] { ++dismissed; });
    const QByteArray page = modelPage(
        "NoLiveTranscriptCardModel",
        "    NoLiveTranscriptCard { x: 12; y: 12; width: page.width - 24; model: page.model }", QSize(400, 420));
    // One way of having no live transcript, with the name its screenshots are saved under. The
    // last field defaults to true, so just the third entry spells it out.
    struct Reason {
        const char* name;
        LiveUnavailableReason reason;
        bool onDevice;
        // The installation sends the meeting to the chosen service.
        bool sends = true;
    };
    const Reason reasons[] = {{"card-notsupported", LiveUnavailableReason::notSupported, false},
                              {"card-model-ondevice", LiveUnavailableReason::modelUnavailable, true},
                              {"card-notsupported-no-sign-in", LiveUnavailableReason::notSupported, false, false}};
    for (const Reason& reason : reasons) {
        // The card's model is shared and the reason is set from outside, so one model shows the
        // three cases in turn; a page loaded afterwards picks up the case then in force.
        card.setReason(reason.reason, reason.onDevice, reason.sends);
        for (const ViewVariant& variant : viewVariants) {
            SCOPED_TRACE(variant.name(reason.name).toStdString());
            const DocumentLocale locale(variant.language);
            tt::ViewHarness view(QSize(400, 420));
            ASSERT_TRUE(show(view, page, &card, variant.dark));
            // The model's text is asked for while this round's locale is in force, so both sides
            // of the comparison are in the same language.
            EXPECT_EQ(view.textOf("noLive.title"), card.titleText());
            EXPECT_EQ(view.textOf("noLive.step.1.text"), card.stepStopText());
            // Long texts wrap: every text ends inside the card, which holds them all.
            QQuickItem* title = view.require(QStringLiteral("noLive.title"));
            QQuickItem* step = view.require(QStringLiteral("noLive.step.2.text"));
            ASSERT_TRUE(title && step);
            // One line of the title is lower than 25, so a greater height means a second line.
            EXPECT_GT(title->height(), 25) << "the title wraps to two lines";
            // The card starts at 12 and is 400 − 24 = 376 wide, so its right edge is at 388; the
            // half pixel is for rounding.
            EXPECT_LE(step->mapToScene(QPointF(step->width(), 0)).x(), 388 + 0.5);
            EXPECT_FALSE(view.saveScreenshot(variant.name(reason.name)).isEmpty());

            view.click(view.require(QStringLiteral("noLive.openSettings")));
            view.click(view.require(QStringLiteral("noLive.dismiss")));
            view.checkNoWarnings();
        }
    }
    // Three reasons times four variants, one click each.
    EXPECT_EQ(openedSettings, 12) << "the settings open for every reason";
    EXPECT_EQ(dismissed, 12);
}

TEST_F(LiveViewsTest, TheGrabStripsBadgeAndMenu)
{
    testing::ScriptedPanelRig rig;
    rig.pointer.position = QPointF(5, 5);
    NotePanelController controller(rig.dependencies(*preferences, *settings, clock));
    controller.show();
    // The strip works on the controller, so the controller is shown first and is declared before
    // the strip so as to outlive it.
    PanelGrabStripModel strip(controller, *preferences, [] { return true; });
    const QByteArray page = modelPage("PanelGrabStripModel",
                                      "    PanelGrabStrip { width: page.width; model: page.model }", QSize(400, 300));
    for (const ViewVariant& variant : viewVariants) {
        SCOPED_TRACE(variant.name("strip").toStdString());
        const DocumentLocale locale(variant.language);
        // The round before ended with click-through on, and this one begins by checking that there
        // is no badge.
        controller.setClickThrough(false);
        tt::ViewHarness view(QSize(400, 300));
        ASSERT_TRUE(show(view, page, &strip, variant.dark));
        EXPECT_FALSE(view.shown("strip.badge")) << "no claim about screen sharing";
        // The grip draws as a grip, not as the icon of a menu.
        QQuickItem* grip = view.require(QStringLiteral("strip.grip"));
        ASSERT_NE(grip, nullptr);
        // Goes through the kit's mapping from symbol to theme icon, so it checks what the
        // desktop's icon theme will be asked for and not just the symbol's name.
        EXPECT_EQ(designkit::symbols::themeIconName(grip->property("symbol").toString()),
                  QStringLiteral("list-drag-handle-symbolic"));

        view.click(view.require(QStringLiteral("strip.glassMenu")));
        view.advance(200ms);
        QQuickItem* menu = view.find(QStringLiteral("strip.menu.background"));
        ASSERT_TRUE(menu && menu->isVisible()) << "the glass menu opened";
        EXPECT_FALSE(view.saveScreenshot(variant.name("strip-menu")).isEmpty());
        // The menu is closed before the badge is judged, as it would cover part of the strip in
        // the picture.
        view.pressKey(Qt::Key_Escape);

        // Switched on with the page open, so the badge has to appear through the model's change
        // and not because the page was loaded afresh.
        controller.setClickThrough(true);
        view.advance(50ms);
        EXPECT_TRUE(view.shown("strip.badge"));
        EXPECT_EQ(view.textOf("strip.badgeText"), strip.clickThroughBadgeText());
        EXPECT_EQ(view_pages::lowContrastTexts(view.window()->contentItem(), view.grab()), QStringList())
            << "the badge reads on its capsule";
        EXPECT_FALSE(view.saveScreenshot(variant.name("strip-clickthrough")).isEmpty());
        view.checkNoWarnings();
    }
    controller.setClickThrough(false);
    // The close button hides the panel the strip belongs to, so it is tried once, after the rounds
    // that need the panel shown.
    tt::ViewHarness view(QSize(400, 300));
    ASSERT_TRUE(show(view, page, &strip, false));
    view.click(view.require(QStringLiteral("strip.close")));
    EXPECT_FALSE(rig.window->visible) << "the close button hides the panel";
    // Closing and hiding are different things to the chrome: after the close button the window is
    // invisible, yet the panel does not count as hidden by the user.
    EXPECT_FALSE(controller.chrome().isHiddenByUser());
}

// A turn's context menu opens at the pointer and inside the transcript's
// window, above the pointer for the last turn at the window's foot, on a
// desktop with a compositor and on one without.
TEST_F(LiveViewsTest, ATurnsContextMenuOpensInsideTheWindowWithAndWithoutACompositor)
{
    const DocumentLocale locale(QLocale::Italian);
    session.turns = conversation(12);
    session.setLive(true);
    // The same as the fixture's appearance except for the lambda's answer, so a difference between
    // the two rounds comes from the compositor alone.
    designkit::Appearance solid{QDBusConnection(QString()), [] { return false; }};
    for (designkit::Appearance* desktop : {&appearance, &solid}) {
        SCOPED_TRACE(desktop->reduceTransparency() ? "without a compositor" : "with a compositor");
        // A transcript opened afresh: the list at its newest turns.
        auto vm = makeView(LiveTranscriptViewModel::Panel);
        tt::ViewHarness view(QSize(440, 560));
        // The steps of show() written out, because show() installs the fixture's appearance and
        // here it changes from round to round.
        installDeskViews(view.engine(), *desktop);
        view.attachClock(clock);
        // The pointer is stored as a QObject*, as show() does through its parameter type. Without
        // the explicit type the variant would hold the view model's own pointer type.
        ASSERT_TRUE(view.loadData(
            modelPage("LiveTranscriptViewModel", transcriptBody, QSize(440, 560)),
            {{QStringLiteral("model"), QVariant::fromValue<QObject*>(vm.get())}, {QStringLiteral("dark"), false}}));
        view.advance(400ms);
        // The last turn wholly in view, at the window's foot.
        QQuickItem* turn = view.require(QStringLiteral("liveTurn.11"));
        ASSERT_TRUE(turn);
        // The row has to end within the window and start at 400 or lower, which leaves at most 160
        // under its top. In that place a menu that opened downwards would be likely to leave the
        // window, so the case is worth trying; a row higher up would prove nothing.
        ASSERT_LE(turn->mapRectToScene(QRectF(0, 0, turn->width(), turn->height())).bottom(), 560);
        ASSERT_GE(turn->mapToScene(QPointF(0, 0)).y(), 400);
        view_pages::expectMenusOpenInside(view,
                                          {{QStringLiteral("liveTurn.11"), QStringLiteral("liveTurn.11.menu"), true,
                                            QStringLiteral("liveTurn.11.menu.copy")}});
    }
}

TEST_F(LiveViewsTest, TheSettingsSectionsWriteThePreferences)
{
    // The `false` is the case without a speech model, which the first check in the loop expects
    // the section to announce.
    LiveTranscriptSettingsModel model(*preferences, false);
    // The sections are as tall as their content and the page is not, so they stand in a Flickable
    // whose content height follows them, with 16 above and 16 below.
    const QByteArray page = modelPage("LiveTranscriptSettingsModel",
                                      "    Flickable { anchors.fill: parent; contentHeight: sections.height + 32\n"
                                      "        LiveTranscriptSettingsSections { id: sections; x: 20; y: 16;"
                                      " width: page.width - 40; model: page.model } }",
                                      QSize(620, 1000));
    for (const ViewVariant& variant : viewVariants) {
        SCOPED_TRACE(variant.name("settings").toStdString());
        const DocumentLocale locale(variant.language);
        tt::ViewHarness view(QSize(620, 1000));
        ASSERT_TRUE(show(view, page, &model, variant.dark));
        EXPECT_TRUE(view.shown("settings.live.unavailable")) << "no speech model: the section says so first";
        EXPECT_EQ(view.textOf("settings.glass.visibilityChip.text"), QStringLiteral("Ctrl+Alt+T"));
        EXPECT_EQ(view.textOf("settings.glass.clickThroughChip.text"), QStringLiteral("Ctrl+Alt+Shift+T"));
        QQuickItem* share = view.require(QStringLiteral("settings.glass.shareToggle"));
        ASSERT_TRUE(share);
        EXPECT_FALSE(share->isEnabled()) << "Linux cannot keep a window out of a screen capture";
        // Shown as off although the stored preference is on, as the last line of this test
        // confirms: the control shows what the system can do, not what was saved.
        EXPECT_FALSE(share->property("checked").toBool());
        EXPECT_FALSE(view.saveScreenshot(variant.name("settings")).isEmpty());
        view.checkNoWarnings();
    }

    // The loop's views are gone, so the clicks get a view of their own. They are made once because
    // they change the preferences, and a second round would start from other values.
    tt::ViewHarness view(QSize(620, 1000));
    ASSERT_TRUE(show(view, page, &model, false));
    // The picker's options are numbered from 0, so this is the second size, which is 17.
    view.click(view.require(QStringLiteral("settings.live.sizePicker.1")));
    EXPECT_EQ(preferences->textSize(), 17);
    view.click(view.require(QStringLiteral("settings.live.placementPicker.2")));
    EXPECT_EQ(preferences->placement(), LiveTranscriptPreferences::Below);
    // The sample text is kept and read before and after the switch, so its words must change while
    // the page is open.
    QQuickItem* preview = view.require(QStringLiteral("settings.live.previewThem"));
    ASSERT_TRUE(preview);
    EXPECT_TRUE(preview->property("text").toString().contains(text("mac.settings.live.preview.themVolatile")));
    view.click(view.require(QStringLiteral("settings.live.partialsToggle")));
    EXPECT_FALSE(preferences->showPartials());
    EXPECT_FALSE(preview->property("text").toString().contains(text("mac.settings.live.preview.themVolatile")))
        << "the pale sample goes at once";
    // A click on the disabled switch must not get through. If it did, it would write the
    // preference and lose the choice the user had stored.
    view.click(view.require(QStringLiteral("settings.glass.shareToggle")));
    EXPECT_TRUE(preferences->excludeFromScreenSharing()) << "the stored value stays as it was";
}

TEST_F(LiveViewsTest, TheWholePanelWithTheTranscriptClosedBesideBelowOrTheCard)
{
    testing::ScriptedPanelRig rig;
    NotePanelController controller(rig.dependencies(*preferences, *settings, clock));
    int openedSettings = 0;
    // The panel's model is put together from the fixture's session, the controller and the
    // preferences, so a test changes any of those and the panel follows. The callback counts how
    // often the card asks for the settings.
    const auto panel = testing::makePanelView(
        session, controller, *preferences, clock, [&] { ++openedSettings; }, false);
    NotePanelViewModel& model = *panel;
    controller.show();
    // The scripted window is there once the controller has shown the panel, so it is checked after
    // show() and then used to read the size the controller asks for.
    ASSERT_TRUE(rig.window);
    testing::ScriptedPanelWindow* window = rig.window;

    // Each state: how it is reached, the panel's size then, and what shows.
    struct State {
        const char* name;
        // Brings the shared model into this state from whatever came before, and so can be run
        // again for each variant.
        std::function<void()> reach;
        QSize size;
        const char* shown;
        const char* hidden;
    };
    // The common starting point: transcript closed, session live, card allowed again after a
    // dismissal, no capture problem. The health is a plain field, so the signal is sent by hand to
    // make the panel read it. The placement is left alone; the two states that open the transcript
    // set it themselves.
    const auto closeAll = [&] {
        controller.closeLiveTranscript(false);
        session.setLive(true);
        controller.chrome().setNoLiveCardOpen(true);
        session.health = {};
        Q_EMIT session.captureHealthChanged();
    };
    const State states[] = {
        {"panel-closed", [&] { closeAll(); }, QSize(400, 600), "panel.bar", "panel.side"},
        {"panel-card",
         [&] {
             // Starts from the live state, so the change to "not live" happens anew in each round.
             closeAll();
             session.setLive(false, LiveUnavailableReason::notSupported);
         },
         QSize(400, 600), "panel.card", "panel.side"},
        // The card with a capture problem above it: the column is taller than the panel.
        {"panel-card-health",
         [&] {
             closeAll();
             session.setLive(false, LiveUnavailableReason::modelUnavailable);
             session.health.microphone.isActive = true;
             // Seven seconds before the fixture clock's present, so the microphone counts as
             // stalled for that long whatever time the clock shows.
             session.health.microphone.stalledSince = clock.now().addingSeconds(-7);
             session.health.system.lostWrites = 2;
             Q_EMIT session.captureHealthChanged();
         },
         QSize(400, 600), "panel.card", "panel.side"},
        {"panel-health",
         [&] {
             closeAll();
             session.health.microphone.isActive = true;
             session.health.microphone.stalledSince = clock.now().addingSeconds(-7);
             session.health.system.lostWrites = 2;
             Q_EMIT session.captureHealthChanged();
         },
         QSize(400, 600), "panel.health", "panel.side"},
        {"panel-side",
         [&] {
             closeAll();
             // The placement is chosen before the transcript opens, so the controller sizes the
             // window for it in one step: 840 is the notes' 400 and 440 for the transcript.
             preferences->setPlacement(LiveTranscriptPreferences::Side);
             controller.toggleLiveTranscript();
         },
         QSize(840, 600), "panel.side", "panel.drawer"},
        {"panel-below",
         [&] {
             closeAll();
             // Below, the width stays at 400 and the height goes from 600 to 720.
             preferences->setPlacement(LiveTranscriptPreferences::Below);
             controller.toggleLiveTranscript();
         },
         QSize(400, 720), "panel.drawer", "panel.bar"},
    };
    session.turns = conversation(12);
    // The latest turn long: the bar's line shows two lines of it.
    session.turns.append(otherTurn(QStringLiteral("long"), 150,
                                   QStringLiteral("Per noi il punto è capire quanto tempo serve per attivare tutto il "
                                                  "team commerciale, compresa la formazione e il collegamento al CRM"),
                                   QStringLiteral("che usiamo già")));
    // The panel's model already exists, so after the field has been edited the turns are handed
    // over through setTurns.
    session.setTurns(session.turns);
    // The panel's page at the size the controller gave the window.
    const auto panelPage = [](QSize size) {
        return modelPage("NotePanelViewModel", "    NotePanelView { anchors.fill: parent; model: page.model }", size);
    };
    for (const State& state : states) {
        for (const ViewVariant& variant : viewVariants) {
            SCOPED_TRACE(variant.name(state.name).toStdString());
            const DocumentLocale locale(variant.language);
            // Each view as the panel makes it: at a new opening.
            state.reach();
            // The size is compared before a page is loaded, so it is the controller's own
            // decision; the harness then takes the same size.
            EXPECT_EQ(window->frame().size(), QSizeF(state.size)) << "the controller sized the window";
            tt::ViewHarness view(state.size);
            ASSERT_TRUE(show(view, panelPage(state.size), &model, variant.dark));
            view.advance(300ms);
            EXPECT_TRUE(view.shown(state.shown));
            EXPECT_FALSE(view.shown(state.hidden));
            EXPECT_TRUE(view.shown("strip.close")) << "the grab strip is on top";
            EXPECT_FALSE(view.saveScreenshot(variant.name(state.name)).isEmpty());
            // Nothing covers anything: the notes area, at least 150 high, ends
            // where the first part under it begins, and each part under it
            // where the next begins.
            QQuickItem* area = view.require(QStringLiteral("panel.notesArea"));
            ASSERT_TRUE(area);
            EXPECT_GE(area->height(), 150);
            // The lower edge of what has been passed so far. It starts at the foot of the notes
            // area and moves down part by part, so two parts that overlap are found wherever they
            // are in the column.
            double above = area->mapToScene(QPointF(0, area->height())).y();
            // The card as far as it shows: in the part that scrolls it where there is one.
            const char* card = view.find(QStringLiteral("panel.cardScroll")) ? "panel.cardScroll" : "panel.card";
            // Listed from top to bottom. Parts a state does not show are passed over, so the one
            // before is compared with the next one that is there.
            for (const char* part : {"panel.drawer", card, "panel.bar", "panel.footer"}) {
                if (!view.shown(part))
                    continue;
                QQuickItem* item = view.require(part);
                const double top = item->mapToScene(QPointF(0, 0)).y();
                // A part may begin later than the last one ended, as spacing does no harm, but not
                // earlier by more than half a pixel. If the notes end at 420, a bar at 419.6
                // passes and one at 419 does not.
                EXPECT_LE(above, top + 0.5) << part;
                above = top + item->height();
            }
            EXPECT_LE(above, state.size.height() + 0.5) << "the last part ends inside the panel";
            // The card that does not fit scrolls; its texts are whole.
            if (view.shown("panel.card")) {
                // The implicit height is what the card needs for its texts. The scrolled content
                // must be at least that high, so nothing of the card is squeezed.
                QQuickItem* shown = view.require(QStringLiteral("panel.card"));
                QQuickItem* scroll = view.require(QStringLiteral("panel.cardScroll"));
                ASSERT_TRUE(shown && scroll);
                EXPECT_GE(scroll->property("contentHeight").toDouble(), shown->implicitHeight());
                // The scroll bar and the need for it go together: with 380 needed and 300 given it
                // must show, and with 380 given it must not.
                EXPECT_EQ(view.shown("panel.cardScroll.scrollBar"), scroll->height() < shown->implicitHeight());
            }
            // The latest line, three lines long at the panel's width, takes two
            // and ends in the ellipsis; no label of the bar is cut short.
            if (view.shown("bar.line") && view.textOf(QStringLiteral("bar.line")).contains(QStringLiteral("Giulia"))) {
                EXPECT_EQ(view.require(QStringLiteral("bar.line"))->property("lineCount").toInt(), 2);
                EXPECT_TRUE(view.require(QStringLiteral("bar.line"))->property("truncated").toBool());
            }
            if (view.shown("bar.statusWord")) {
                // The word's own text is printed on failure, since which translation is too long
                // is the thing to know.
                EXPECT_FALSE(view.require(QStringLiteral("bar.statusWord"))->property("truncated").toBool())
                    << view.textOf(QStringLiteral("bar.statusWord")).toStdString();
            }
            view.checkNoWarnings();
        }
    }

    // The bar opens the transcript; its close button gives the notes their width back.
    closeAll();
    preferences->setPlacement(LiveTranscriptPreferences::Side);
    // A window as large as the panel gets; the page follows the panel's frame.
    tt::ViewHarness view(QSize(840, 720));
    ASSERT_TRUE(show(view, panelPage(QSize(840, 720)), &model, false));
    // The scripted window is not the one the page is drawn in, so a change of its frame does not
    // reach the page. The test copies the size over at the start and after each change the clicks
    // cause.
    view.root()->setSize(window->frame().size());
    view.advance(100ms);
    view.click(view.require(QStringLiteral("bar.frame")));
    // The layout is empty while the transcript is closed, which the check after the close button
    // relies on.
    EXPECT_EQ(controller.chrome().transcriptLayout(), LiveTranscriptLayout::side);
    EXPECT_EQ(window->frame().width(), 840);
    view.root()->setSize(window->frame().size());
    view.advance(300ms);
    QQuickItem* notes = view.require(QStringLiteral("panel.notes"));
    ASSERT_TRUE(notes);
    // The window grew from 400 to 840 for the transcript, and the added 440 must go to it and not
    // be shared with the notes.
    EXPECT_EQ(notes->width(), 400) << "the notes keep their width beside the transcript";
    view.click(view.require(QStringLiteral("live.close")));
    EXPECT_FALSE(controller.chrome().transcriptLayout());
    EXPECT_EQ(window->frame().width(), 400);
    view.root()->setSize(window->frame().size());

    // The card's way out and its dismissal.
    session.setLive(false, LiveUnavailableReason::modelUnavailable);
    view.advance(100ms);
    view.click(view.require(QStringLiteral("noLive.openSettings")));
    EXPECT_EQ(openedSettings, 1);
    view.click(view.require(QStringLiteral("noLive.dismiss")));
    // The dismissal is kept in the chrome and not in the page, so the card stays away if the
    // panel's page is built again.
    EXPECT_FALSE(controller.chrome().isNoLiveCardOpen());
    view.advance(100ms);
    EXPECT_FALSE(view.shown("panel.card"));
    EXPECT_TRUE(view.shown("bar.line")) << "the bar's line stands in for the card";
    view.checkNoWarnings();
}

} // namespace
} // namespace talvo::desk::live_view_tests
