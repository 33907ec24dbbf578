// The library window loaded offscreen on the twelve-meeting store, in
// Italian and English, light and dark (saved as screenshots for a person to
// look at), and driven as a user would: Ctrl+F and typing, clicks with and
// without Ctrl, arrows, a double-click rename ended with Return, Delete up
// to the confirmation, the row menu, the trash sheet and the other accounts'
// sheet with its pages.

#include "LibraryFixture.h"
#include "LiveTranscriptDoubles.h"
#include "RecordingCardDoubles.h"
#include "RecoveryDoubles.h"
#include "ViewPages.h"

#include "DesignKit/Appearance.h"
#include "DesignKit/ViewAppearance.h"
#include "Talvo_Desk/Common/RecordingInProgressCardModel.h"
#include "Talvo_Desk/Library/LibraryMeetingList.h"
#include "Talvo_Desk/Library/OtherAccountsModel.h"
#include "Talvo_Desk/Library/TrashDialogs.h"
#include "Talvo_Desk/Library/TrashSheetModel.h"
#include "Talvo_Desk/MeetingDetail/RecoveryViewModels.h"
#include "Talvo_Desk/Shell/DeskViews.h"
#include "Talvo_Desk/Shell/SceneHost.h"
#include "TestSupport/ViewHarness.h"

#include <QAccessible>
#include <QDBusConnection>
#include <QImage>
#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>
#include <QUrl>
#include <functional>

namespace talvo::desk::library_tests {
namespace {

using namespace std::chrono_literals;
namespace tt = ::talvo::testing;

using LibraryVariant = ::talvo::desk::document_tests::ViewVariant;
const auto& libraryVariants = ::talvo::desk::document_tests::viewVariants;

class LibraryViewsTest : public LibraryTest {
protected:
    void SetUp() override
    {
        LibraryTest::SetUp();
        // Each variant sets its own language.
        locale.reset();
    }

    bool show(tt::ViewHarness& view, bool dark)
    {
        // Where the app's desktop sets it: the sheets and alerts in the
        // window's overlay follow it as well as the page.
        appearance.pinScheme(dark ? designkit::Appearance::Scheme::Dark : designkit::Appearance::Scheme::Light);
        installDeskViews(view.engine(), appearance);
        view.attachClock(clock);
        return view.loadData(libraryWindowPage, {{QStringLiteral("viewModel"), QVariant::fromValue(model.get())}});
    }

    // The row of the list that shows a meeting (delegates are made as drawn).
    QQuickItem* rowOf(tt::ViewHarness& view, const QString& id)
    {
        const int index = model->meetingList()->indexOf(id);
        return index < 0 ? nullptr : view.find(QStringLiteral("row.%1").arg(index));
    }

    // Where a click on that row lands (under its section's title, if any).
    QQuickItem* rowBodyOf(tt::ViewHarness& view, const QString& id)
    {
        QQuickItem* row = rowOf(view, id);
        return row ? view.find(row->objectName() + QStringLiteral(".body")) : nullptr;
    }

    designkit::Appearance appearance{QDBusConnection(QString()), [] { return true; }};
};

TEST_F(LibraryViewsTest, TheWindowInEveryLanguageAndScheme)
{
    addTwelveMeetings();
    for (const LibraryVariant& variant : libraryVariants) {
        SCOPED_TRACE(variant.name("window").toStdString());
        const ::talvo::desk::document_tests::DocumentLocale language(variant.language);
        environment->held = 1;
        makeModel();
        navigation.setSelectedMeetingID(QStringLiteral("mine-yesterday"));
        tt::ViewHarness view(QSize(1080, 680));
        ASSERT_TRUE(show(view, variant.dark));
        view.advance(300ms);
        EXPECT_FALSE(view.saveScreenshot(variant.name("window")).isEmpty());
        EXPECT_EQ(view_pages::lowContrastTexts(view.window()->contentItem(), view.grab()), QStringList());

        EXPECT_EQ(view.textOf(QStringLiteral("sidebar.home.count")), QStringLiteral("5"));
        EXPECT_EQ(view.textOf(QStringLiteral("library.stage.title")), QStringLiteral("Revisione offerta"));
        EXPECT_TRUE(view.shown(QStringLiteral("sidebar.home.icon")));
        // Drawn only while a meeting is shown: the image is there when it shows.
        EXPECT_EQ(view.require(QStringLiteral("sidebar.home.icon"))->property("status").toInt(), 1 /* Image.Ready */);
        // No band is left free at the top for window buttons the desktop
        // draws in its own title bar.
        EXPECT_LE(view.require(QStringLiteral("sidebar.home"))
                      ->mapToItem(view.require(QStringLiteral("library.sidebar")), QPointF(0, 0))
                      .y(),
                  16);
        EXPECT_TRUE(view.shown(QStringLiteral("sidebar.search.prompt")));
        EXPECT_EQ(view.textOf(QStringLiteral("sidebar.search.prompt")), text("mac.library.searchPrompt"));
        EXPECT_GT(view.require(QStringLiteral("sidebar.search.prompt"))->property("paintedWidth").toReal(), 40);
        QQuickItem* row = rowOf(view, QStringLiteral("mine-yesterday"));
        ASSERT_TRUE(row);
        EXPECT_TRUE(row->property("isSelected").toBool());
        EXPECT_TRUE(view.shown(row->objectName() + QStringLiteral(".micOnly")));
        EXPECT_TRUE(view.shown(row->objectName() + QStringLiteral(".recoveredMark")));
        EXPECT_EQ(view.textOf(row->objectName() + QStringLiteral(".recoveredBadge.text")), text("mac.recovery.badge"))
            << "the recovered badge follows the dot";
        EXPECT_EQ(view.textOf(row->objectName() + QStringLiteral(".delivery.text")), text("mac.delivery.state.failed"));
        EXPECT_TRUE(view.textOf(row->objectName() + QStringLiteral(".times"))
                        .contains(text("mac.library.row.minutes %lld", 30)));
        // Every row's texts fit the sidebar.
        QQuickItem* list = view.require(QStringLiteral("sidebar.list"));
        ASSERT_TRUE(list);
        for (int i = 0; i < 5; ++i) {
            QQuickItem* meta = view.find(QStringLiteral("row.%1.meta").arg(i));
            ASSERT_TRUE(meta) << i;
            EXPECT_LE(meta->mapToItem(list, QPointF(meta->width(), 0)).x(), list->width()) << i;
        }
        EXPECT_TRUE(view.shown(QStringLiteral("sidebar.extra.otherAccounts")));
        EXPECT_TRUE(view.shown(QStringLiteral("sidebar.extra.held")));
        EXPECT_EQ(view.textOf(QStringLiteral("sidebar.extra.trash.count")), QStringLiteral("1"));

        // Signed out: one section of meetings without owner, and its stage.
        environment->setSignIn(SignIn::signedOut, {}, {});
        navigation.clearSelection();
        view.advance(300ms);
        EXPECT_EQ(view.textOf(QStringLiteral("library.stage.title")), text("mac.library.signedOut.connectTitle"));
        EXPECT_EQ(model->listedIDs(), QStringList{QStringLiteral("unowned-completed")});
        EXPECT_FALSE(view.saveScreenshot(variant.name("window-signed-out")).isEmpty());

        // Restoring the sign-in: the placeholder rows, no extras, no search.
        environment->setSignIn(SignIn::unknown, {}, {});
        view.advance(300ms);
        EXPECT_TRUE(view.shown(QStringLiteral("sidebar.skeleton")));
        EXPECT_FALSE(view.shown(QStringLiteral("sidebar.extras")));
        EXPECT_FALSE(view.require(QStringLiteral("sidebar.search"))->isEnabled());
        EXPECT_FALSE(view.saveScreenshot(variant.name("window-restoring")).isEmpty());
        environment->setSignIn(SignIn::signedIn, mySubject, myEmail);
    }
}

// A desktop set to a larger font gets larger text in the window, and no text
// spills out of its place, at the design's size and at 1.5 times it.
TEST_F(LibraryViewsTest, TheWindowFitsTheDesktopsLargerFont)
{
    addTwelveMeetings();
    for (const double factor : {1.0, 1.5}) {
        for (const QLocale::Language language : {QLocale::Italian, QLocale::English}) {
            const QString name = QStringLiteral("window-font-%1-%2")
                                     .arg(int(factor * 100))
                                     .arg(language == QLocale::Italian ? QStringLiteral("it") : QStringLiteral("en"));
            SCOPED_TRACE(name.toStdString());
            const ::talvo::desk::document_tests::DocumentLocale locale(language);
            const view_pages::DesktopFontScale font(factor);
            makeModel();
            navigation.setSelectedMeetingID(QStringLiteral("mine-yesterday"));
            tt::ViewHarness view(QSize(1080, 680));
            ASSERT_TRUE(show(view, false));
            view.advance(300ms);
            EXPECT_EQ(view_pages::overflowingTexts(view.root()), QStringList());
            // The recovered row without system audio ends its line inside its
            // highlight: where the badge and the crossed microphone after it
            // would not fit, the badge gives up its word, not its name.
            QQuickItem* row = rowOf(view, QStringLiteral("mine-yesterday"));
            ASSERT_TRUE(row);
            QQuickItem* body = rowBodyOf(view, QStringLiteral("mine-yesterday"));
            QQuickItem* mic = view.require(row->objectName() + QStringLiteral(".micOnly"));
            QQuickItem* badge = view.require(row->objectName() + QStringLiteral(".recoveredBadge"));
            ASSERT_TRUE(body && mic && badge);
            EXPECT_TRUE(mic->isVisible());
            EXPECT_LE(mic->mapToItem(body, QPointF(mic->width(), 0)).x(), body->width());
            EXPECT_LE(badge->mapToItem(body, QPointF(badge->width(), 0)).x(), body->width());
            EXPECT_TRUE(view.shown(row->objectName() + QStringLiteral(".recoveredBadge.symbol")));
            if (factor == 1.0)
                EXPECT_TRUE(view.shown(row->objectName() + QStringLiteral(".recoveredBadge.text")))
                    << "room for the word";
            QAccessibleInterface* named = QAccessible::queryAccessibleInterface(badge);
            ASSERT_TRUE(named);
            EXPECT_EQ(named->text(QAccessible::Name), text("mac.recovery.badge"));
            EXPECT_FALSE(view.saveScreenshot(name).isEmpty());
            navigation.clearSelection();
            view.advance(300ms);
            EXPECT_EQ(view_pages::overflowingTexts(view.root()), QStringList()) << "the start page";
            EXPECT_FALSE(view.saveScreenshot(name + QStringLiteral("-home")).isEmpty());
        }
    }
}

// Working by keyboard: once Tab brings the focus to the meeting list, the row
// the arrows move from wears the palette's focus ring (the first row while no
// meeting is shown, then the shown one as Down moves on); a click on a row
// shows no ring, the pointer being where it is, until a key is used.
// The list reuses its rows as it scrolls: a row that showed a meeting
// without marks shows one recovered or without system audio, and back, its
// delivery status giving way to the marks and taking the room again.
TEST_F(LibraryViewsTest, ScrolledRowsTakeAndLeaveTheMarksOfTheirMeetings)
{
    const ::talvo::desk::document_tests::DocumentLocale language(QLocale::Italian);
    for (int i = 0; i < 120; ++i) {
        auto meeting = library::StoredMeeting::make(QStringLiteral("mine-%1").arg(i, 3, 10, QLatin1Char('0')),
                                                    QStringLiteral("Riunione %1").arg(i), libraryDaysAgo(i * 0.3),
                                                    QStringLiteral("it-IT"), mySubject);
        meeting->setDurationSeconds(1800);
        if (i % 3 == 1)
            meeting->setCaptureState(library::CaptureState::recovered);
        if (i % 5 == 2)
            meeting->setSystemAudioMissing(true);
        meeting->setDeliveryState(i % 2 ? library::DeliveryState::failed : library::DeliveryState::delivered);
        store->mainContext().insert(meeting);
    }
    store->save(QStringLiteral("test"));
    makeModel();
    tt::ViewHarness view(QSize(1080, 680));
    ASSERT_TRUE(show(view, false));
    QQuickItem* list = view.require(QStringLiteral("sidebar.list"));
    ASSERT_TRUE(list);
    view.advance(100ms);
    const qreal end = list->property("contentHeight").toReal() - list->height();
    for (qreal y = 0; y < end; y += 97) {
        list->setProperty("contentY", y);
        view.advance(16ms);
    }
    for (qreal y = end; y > 0; y -= 131) {
        list->setProperty("contentY", y);
        view.advance(16ms);
    }
    // Each row in view shows its own marks, its status beside them.
    for (int index = 0; index < 20; ++index) {
        QQuickItem* row = view.find(QStringLiteral("row.%1").arg(index));
        if (!row || !row->isVisible())
            continue;
        const bool recovered = index % 3 == 1;
        EXPECT_EQ(view.shown(row->objectName() + QStringLiteral(".recoveredBadge")), recovered) << index;
        QQuickItem* status = view.find(row->objectName() + QStringLiteral(".delivery.text"));
        ASSERT_TRUE(status);
        EXPECT_GT(status->width(), 0) << index;
    }
    EXPECT_FALSE(view.saveScreenshot(QStringLiteral("library-scrolled-back")).isEmpty());
}

TEST_F(LibraryViewsTest, TheListRingsTheRowTheArrowsMoveFrom)
{
    addTwelveMeetings();
    const ::talvo::desk::document_tests::DocumentLocale language(QLocale::English);
    makeModel();
    tt::ViewHarness view(QSize(1080, 680));
    ASSERT_TRUE(show(view, false));
    view.advance(300ms);
    // The sidebar is dark in either appearance.
    const QColor ring = view_pages::focusRingColor(true);
    const auto bodyOfRow = [&](int row) { return view.find(QStringLiteral("row.%1.body").arg(row)); };
    // Away from the list first, so that Tab brings the focus back to it.
    view.click(view.require(QStringLiteral("sidebar.home")));
    view.advance(100ms);
    const QImage unfocused = view.grab();
    ASSERT_TRUE(view_pages::tabTo(view, QStringLiteral("sidebar.list")));
    view.advance(100ms);
    ASSERT_TRUE(bodyOfRow(0));
    EXPECT_TRUE(view_pages::ringsItem(unfocused, view.grab(), bodyOfRow(0), ring)) << "the first row";
    EXPECT_FALSE(view_pages::ringsItem(unfocused, view.grab(), bodyOfRow(1), ring));
    EXPECT_FALSE(view.saveScreenshot(QStringLiteral("list-focus-first")).isEmpty());

    view.pressKey(Qt::Key_Down);
    view.pressKey(Qt::Key_Down);
    view.advance(100ms);
    ASSERT_EQ(model->listing()->property("keyboardRow").toInt(), 1);
    const QImage moved = view.grab();
    EXPECT_TRUE(view_pages::ringsItem(unfocused, moved, bodyOfRow(1), ring)) << "the shown meeting's row";
    EXPECT_FALSE(view_pages::ringsItem(unfocused, moved, bodyOfRow(0), ring));
    EXPECT_FALSE(view.saveScreenshot(QStringLiteral("list-focus-moved")).isEmpty());

    view.click(rowBodyOf(view, model->listedIDs().at(3)));
    view.advance(100ms);
    ASSERT_TRUE(view.require(QStringLiteral("sidebar.list"))->hasActiveFocus());
    EXPECT_FALSE(view_pages::ringsItem(unfocused, view.grab(), bodyOfRow(3), ring)) << "after a click";
    view.pressKey(Qt::Key_Up);
    view.advance(100ms);
    EXPECT_TRUE(view_pages::ringsItem(unfocused, view.grab(), bodyOfRow(2), ring)) << "a key shows it again";
    view.checkNoWarnings();
}

// The keys that press a button open the row the keyboard is on, as in the
// desktops' lists: the first row from the home, the shown meeting alone out
// of a multiple selection.
TEST_F(LibraryViewsTest, ReturnEnterAndSpaceOpenTheRowTheKeyboardIsOn)
{
    addTwelveMeetings();
    const ::talvo::desk::document_tests::DocumentLocale language(QLocale::English);
    makeModel();
    tt::ViewHarness view(QSize(1080, 680));
    ASSERT_TRUE(show(view, false));
    view.advance(300ms);
    const QStringList listed = model->listedIDs();
    for (const int key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space}) {
        SCOPED_TRACE(QKeySequence(key).toString().toStdString());
        model->goHome();
        view.click(view.require(QStringLiteral("sidebar.home")));
        ASSERT_TRUE(view_pages::tabTo(view, QStringLiteral("sidebar.list")));
        view.pressKey(key);
        EXPECT_EQ(navigation.selectedMeetingID(), listed.at(0)) << "from the home: the first row";

        view.click(rowBodyOf(view, listed.at(1)), Qt::ControlModifier);
        view.click(rowBodyOf(view, listed.at(3)), Qt::ControlModifier);
        ASSERT_EQ(model->multiSelection().size(), 3);
        view.pressKey(key);
        EXPECT_EQ(navigation.selectedMeetingID(), listed.at(3));
        EXPECT_TRUE(model->multiSelection().isEmpty()) << "the row alone";
    }
    view.checkNoWarnings();
}

// A recording stopped from its card takes the card's buttons away, and with
// them the keys: the list takes them (with its ring when the keyboard
// pressed the button), unless something else holds them.
TEST_F(LibraryViewsTest, WhenTheRecordingStopsTheListTakesTheKeysFromTheCard)
{
    addTwelveMeetings();
    const ::talvo::desk::document_tests::DocumentLocale language(QLocale::English);
    testing::ScriptedRecordingCardEnvironment cardEnvironment;
    cardEnvironment.started = clock.now();
    testing::ScriptedLiveSession live(clock);
    // One session behind both, as in the app, where the library hears first.
    const auto stop = [&] {
        environment->setPhase(Phase::finishing);
        cardEnvironment.setPhase(RecordingPhase::finishing);
    };
    RecordingInProgressCardModel::Options options;
    options.finish = [&]() -> QCoro::Task<> {
        stop();
        co_return;
    };
    RecordingInProgressCardModel card(cardEnvironment, live, std::move(options), clock);
    struct Case {
        const char* name;
        std::function<void(tt::ViewHarness&)> act;
        const char* keys;
        bool ring;
    };
    const Case cases[] = {
        {"a click on the finish button",
         [](tt::ViewHarness& view) { view.click(view.require(QStringLiteral("recordingCard.finish"))); },
         "sidebar.list", false},
        {"Space on the finish button",
         [](tt::ViewHarness& view) {
             ASSERT_TRUE(view_pages::tabTo(view, QStringLiteral("recordingCard.finish")));
             view.pressKey(Qt::Key_Space);
         },
         "sidebar.list", true},
        {"the hot key while a search is typed",
         [&](tt::ViewHarness& view) {
             view.pressKey(Qt::Key_F, Qt::ControlModifier);
             view.typeText(QStringLiteral("caf"));
             stop();
         },
         "sidebar.search.field", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        environment->setPhase(Phase::recording);
        cardEnvironment.setPhase(RecordingPhase::recording);
        makeModel();
        model->setRecordingCard(&card);
        tt::ViewHarness view(QSize(1080, 680));
        ASSERT_TRUE(show(view, false));
        view.advance(700ms);
        c.act(view);
        view.advance(100ms);
        EXPECT_TRUE(view.require(QString::fromLatin1(c.keys))->hasActiveFocus());
        QQuickItem* first = rowOf(view, model->listedIDs().at(0));
        ASSERT_TRUE(first);
        EXPECT_EQ(first->property("showsFocus").toBool(), c.ring);
        if (c.ring) {
            EXPECT_FALSE(view.saveScreenshot(QStringLiteral("list-keys-after-stop")).isEmpty());
        }
        view.checkNoWarnings();
        model->setRecordingCard(nullptr);
    }
}

// Under the pointer, a row lights up and goes dark again once the pointer
// has left; the row a click chose shows its selection until it ends; the
// sidebar's buttons and a row's crossed microphone show their help after the
// pointer rests. (The highlight, the selection and the help are made when
// first wanted.)
TEST_F(LibraryViewsTest, RowsAndButtonsAnswerThePointer)
{
    addTwelveMeetings();
    const ::talvo::desk::document_tests::DocumentLocale language(QLocale::English);
    makeModel();
    navigation.clearSelection();
    tt::ViewHarness view(QSize(1080, 680));
    ASSERT_TRUE(show(view, false));
    view.advance(300ms);

    QQuickItem* body = view.require(QStringLiteral("row.2.body"));
    ASSERT_TRUE(body);
    const QPointF inside(body->width() - 4, body->height() / 2);
    const QColor unlit = view.pixel(body, inside);
    view.hover(body, inside);
    view.advance(300ms);
    EXPECT_NE(view.pixel(body, inside), unlit) << "lit under the pointer";
    view.moveMouse(QPointF(900, 600));
    view.advance(300ms);
    EXPECT_EQ(view.pixel(body, inside), unlit) << "dark once the pointer left";

    // The selection shows on the row the click chose, and goes with it.
    view.click(body);
    view.moveMouse(QPointF(900, 600));
    view.advance(300ms);
    ASSERT_TRUE(view.require(QStringLiteral("row.2"))->property("isSelected").toBool());
    EXPECT_NE(view.pixel(body, inside), unlit) << "selected";
    navigation.clearSelection();
    view.advance(300ms);
    EXPECT_EQ(view.pixel(body, inside), unlit) << "no longer selected";

    struct Help {
        QString button;
        QString text;
    };
    const QQuickItem* microphoneOnlyRow = rowOf(view, QStringLiteral("mine-yesterday"));
    ASSERT_TRUE(microphoneOnlyRow);
    const Help helps[] = {
        {QStringLiteral("sidebar.home"), text("mac.nav.home")},
        {QStringLiteral("sidebar.newRecording"), text("mac.nav.newRecording")},
        {QStringLiteral("sidebar.extra.trash"), text("mac.trash.help")},
        {microphoneOnlyRow->objectName() + QStringLiteral(".micOnly"), text("mac.notes.onlyMicShort")},
    };
    for (const Help& help : helps) {
        SCOPED_TRACE(help.button.toStdString());
        const QString& button = help.button;
        view.hover(view.require(button));
        view.advance(800ms);
        QQuickItem* tip = view.find(button + QStringLiteral(".help.tip.text"));
        ASSERT_TRUE(tip);
        EXPECT_TRUE(tip->isVisible());
        EXPECT_EQ(tip->property("text").toString(), help.text);
        view.moveMouse(QPointF(900, 600));
        view.advance(100ms);
        EXPECT_FALSE(tip->isVisible()) << "gone with the pointer";
    }
    view.checkNoWarnings();
}

// In the library window itself, Escape steps back before it closes: out of
// the shown meeting first, then, with nothing left, the window goes.
TEST_F(LibraryViewsTest, EscapeInTheWindowStepsBackThenCloses)
{
    addTwelveMeetings();
    const ::talvo::desk::document_tests::DocumentLocale language(QLocale::Italian);
    makeModel();
    appearance.pinScheme(designkit::Appearance::Scheme::Light);
    tt::ViewHarness view;
    installDeskViews(view.engine(), appearance);
    view.attachClock(clock);
    ASSERT_TRUE(
        view.load(SceneHost::windowUrl(SceneHost::library),
                  {{QStringLiteral("contentSource"), QUrl(QStringLiteral("qrc:/qt/qml/TalvoDesk/LibraryView.qml"))},
                   {QStringLiteral("contentProperties"),
                    QVariantMap{{QStringLiteral("viewModel"), QVariant::fromValue(model.get())}}}}));
    QQuickWindow* window = view.window();
    ASSERT_TRUE(window);
    view.advance(300ms);
    ASSERT_TRUE(window->isVisible());
    ASSERT_TRUE(view.find(QStringLiteral("library")));

    view.click(rowBodyOf(view, QStringLiteral("mine-yesterday")));
    view.advance(100ms);
    ASSERT_EQ(navigation.selectedMeetingID(), QStringLiteral("mine-yesterday"));
    view.pressKey(Qt::Key_Escape);
    view.advance(100ms);
    EXPECT_FALSE(navigation.selectedMeetingID()) << "the first Escape leaves the meeting";
    EXPECT_TRUE(window->isVisible()) << "and keeps the window";
    view.pressKey(Qt::Key_Escape);
    view.advance(100ms);
    EXPECT_FALSE(window->isVisible()) << "the second, with nothing to step back from, closes it";
}

TEST_F(LibraryViewsTest, SearchSelectRenameAndDeleteWithKeysAndClicks)
{
    const ::talvo::desk::document_tests::DocumentLocale language(QLocale::Italian);
    addTwelveMeetings();
    makeModel();
    tt::ViewHarness view(QSize(1080, 680));
    ASSERT_TRUE(show(view, false));
    // The first frame is drawn before the deliveries read the store.
    view.advance(16ms);
    EXPECT_EQ(environment->resumes.size(), 1) << "deliveries resumed once the window has appeared";
    view.advance(100ms);
    EXPECT_EQ(environment->resumes.size(), 1) << "only once";

    // Ctrl+F and typing: the list follows 0.2 s after the last key.
    view.pressKey(Qt::Key_F, Qt::ControlModifier);
    QQuickItem* field = view.require(QStringLiteral("sidebar.search.field"));
    ASSERT_TRUE(field);
    EXPECT_TRUE(field->hasActiveFocus());
    view.typeText(QStringLiteral("cafx"));
    // Backspace edits the query, and nothing else.
    view.pressKey(Qt::Key_Backspace);
    EXPECT_EQ(model->searchText(), QStringLiteral("caf"));
    view.typeText(QStringLiteral("e"));
    EXPECT_EQ(model->searchText(), QStringLiteral("cafe"));
    EXPECT_FALSE(view.shown(QStringLiteral("sidebar.search.prompt")));
    EXPECT_EQ(model->listing()->listedCount(), 5);
    view.advance(208ms);
    EXPECT_EQ(model->listedIDs(), QStringList{QStringLiteral("mine-today-cafe")});
    EXPECT_EQ(view.textOf(QStringLiteral("sidebar.home.count")), QStringLiteral("1"));
    EXPECT_TRUE(view.shown(QStringLiteral("sidebar.search.clear")));
    EXPECT_FALSE(view.saveScreenshot(QStringLiteral("search-cafe")).isEmpty());
    {
        // What was typed can be seen: the field has the text's height and
        // draws it in the light ink of the sidebar.
        EXPECT_GE(field->height(), field->property("contentHeight").toReal());
        const QImage image = view.grab();
        const QRectF area = field->mapRectToScene(QRectF(0, 0, field->width(), field->height()));
        int inked = 0;
        for (int y = int(area.top()); y < int(area.bottom()); ++y)
            for (int x = int(area.left()); x < int(area.right()); ++x)
                if (image.rect().contains(x, y) && image.pixelColor(x, y).lightness() > 160)
                    ++inked;
        EXPECT_GT(inked, 20) << "the typed text is not drawn";
    }
    view.typeText(QStringLiteral("zzz"));
    view.advance(208ms);
    EXPECT_TRUE(view.shown(QStringLiteral("sidebar.emptySearch")));
    EXPECT_FALSE(view.saveScreenshot(QStringLiteral("search-nothing")).isEmpty());
    // The clear button empties the search and goes; typing brings it back.
    view.click(view.require(QStringLiteral("sidebar.search.clear")));
    EXPECT_TRUE(model->searchText().isEmpty());
    EXPECT_FALSE(view.shown(QStringLiteral("sidebar.search.clear")));
    EXPECT_TRUE(view.shown(QStringLiteral("sidebar.search.prompt")));
    EXPECT_EQ(model->listing()->listedCount(), 5);
    view.pressKey(Qt::Key_F, Qt::ControlModifier);
    view.typeText(QStringLiteral("zzz"));
    view.advance(208ms);
    EXPECT_TRUE(view.shown(QStringLiteral("sidebar.search.clear")));
    EXPECT_TRUE(view.shown(QStringLiteral("sidebar.emptySearch")));
    view.pressKey(Qt::Key_Escape);
    EXPECT_TRUE(model->searchText().isEmpty());
    EXPECT_EQ(model->listing()->listedCount(), 5);

    // A click shows a meeting; Down moves on; Ctrl-click adds one.
    view.advance(50ms);
    view.click(rowBodyOf(view, QStringLiteral("mine-today-demo")));
    EXPECT_EQ(navigation.selectedMeetingID(), QStringLiteral("mine-today-demo"));
    view.pressKey(Qt::Key_Down);
    EXPECT_EQ(navigation.selectedMeetingID(), QStringLiteral("mine-yesterday"));
    view.click(rowBodyOf(view, QStringLiteral("mine-february")), Qt::ControlModifier);
    EXPECT_EQ(model->multiSelection(),
              (QSet<QString>{QStringLiteral("mine-yesterday"), QStringLiteral("mine-february")}));
    view.advance(200ms);
    EXPECT_FALSE(view.saveScreenshot(QStringLiteral("multiple-selection")).isEmpty());

    // Backspace is no key of the list's: only Delete asks, for both.
    view.pressKey(Qt::Key_Backspace);
    EXPECT_FALSE(model->dialogs()->prompt()) << "Backspace trashes nothing";
    view.pressKey(Qt::Key_Delete);
    ASSERT_TRUE(model->dialogs()->prompt());
    EXPECT_EQ(model->dialogs()->prompt()->meetingIDs.size(), 2);
    view.advance(200ms);
    EXPECT_TRUE(view.shown(QStringLiteral("library.prompt.confirm")));
    EXPECT_TRUE(view.shown(QStringLiteral("library.prompt.symbol"))) << "never delivered: critical";
    EXPECT_FALSE(view.saveScreenshot(QStringLiteral("delete-prompt")).isEmpty());
    view.click(view.require(QStringLiteral("library.prompt.cancel")));
    view.advance(200ms);
    EXPECT_FALSE(model->dialogs()->prompt());
    EXPECT_FALSE(store->mainContext().fetch(QStringLiteral("mine-february"))->deletedAt());

    // A double click renames in place; Return keeps the new title.
    QQuickItem* february = rowOf(view, QStringLiteral("mine-february"));
    view.doubleClick(rowBodyOf(view, QStringLiteral("mine-february")));
    EXPECT_EQ(model->renamingID(), QStringLiteral("mine-february"));
    QQuickItem* renameField = view.require(february->objectName() + QStringLiteral(".field"));
    ASSERT_TRUE(renameField);
    EXPECT_TRUE(renameField->hasActiveFocus());
    EXPECT_GE(renameField->height(), 14) << "the field takes the title's place";
    const QQuickItem* line = view.require(february->objectName() + QStringLiteral(".meta"));
    EXPECT_LE(renameField->mapToScene({0, renameField->height()}).y(), line->mapToScene({0, 0}).y())
        << "above the row's line, where the title was";
    EXPECT_GE(renameField->width(), 200);
    EXPECT_EQ(renameField->property("text").toString(), QStringLiteral("Kickoff"));
    view.pressKey(Qt::Key_End);
    view.typeText(QStringLiteral(" Verdi"));
    EXPECT_FALSE(view.saveScreenshot(QStringLiteral("rename")).isEmpty());
    view.pressKey(Qt::Key_Delete);
    EXPECT_FALSE(model->dialogs()->prompt()) << "Delete edits the title";
    view.pressKey(Qt::Key_Return);
    EXPECT_FALSE(model->renamingID());
    EXPECT_EQ(store->mainContext().fetch(QStringLiteral("mine-february"))->title(), QStringLiteral("Kickoff Verdi"));
    view.advance(50ms);

    // Escape in the field discards the draft.
    view.doubleClick(rowBodyOf(view, QStringLiteral("mine-february")));
    view.typeText(QStringLiteral("xyz"));
    view.pressKey(Qt::Key_Escape);
    EXPECT_FALSE(model->renamingID());
    EXPECT_EQ(store->mainContext().fetch(QStringLiteral("mine-february"))->title(), QStringLiteral("Kickoff Verdi"));

    // Clicking elsewhere while renaming keeps what was typed.
    view.doubleClick(rowBodyOf(view, QStringLiteral("mine-february")));
    view.pressKey(Qt::Key_End);
    view.typeText(QStringLiteral("!"));
    view.pressKey(Qt::Key_F, Qt::ControlModifier);
    EXPECT_FALSE(model->renamingID());
    EXPECT_EQ(store->mainContext().fetch(QStringLiteral("mine-february"))->title(), QStringLiteral("Kickoff Verdi!"));

    // So does a click on another row, which is then the one shown; the keys
    // typed after it go to no field.
    view.pressKey(Qt::Key_Escape);
    view.doubleClick(rowBodyOf(view, QStringLiteral("mine-february")));
    ASSERT_EQ(model->renamingID(), QStringLiteral("mine-february"));
    view.pressKey(Qt::Key_End);
    view.typeText(QStringLiteral("?"));
    view.click(rowBodyOf(view, QStringLiteral("mine-yesterday")));
    EXPECT_FALSE(model->renamingID());
    EXPECT_EQ(navigation.selectedMeetingID(), QStringLiteral("mine-yesterday"));
    view.typeText(QStringLiteral("zz"));
    EXPECT_EQ(store->mainContext().fetch(QStringLiteral("mine-february"))->title(), QStringLiteral("Kickoff Verdi!?"));
    EXPECT_FALSE(view.find(february->objectName() + QStringLiteral(".field"))) << "the field is gone";
    view.pressKey(Qt::Key_Down);
    EXPECT_NE(navigation.selectedMeetingID(), QStringLiteral("mine-yesterday")) << "the list has the keys again";
}

TEST_F(LibraryViewsTest, TheRowMenuOpensOnTheRightClickAndActs)
{
    const ::talvo::desk::document_tests::DocumentLocale language(QLocale::English);
    addTwelveMeetings();
    makeModel();
    tt::ViewHarness view(QSize(1080, 680));
    ASSERT_TRUE(show(view, true));
    view.rightClick(rowBodyOf(view, QStringLiteral("mine-yesterday")));
    view.advance(200ms);
    EXPECT_TRUE(view.shown(QStringLiteral("library.rowMenu.rename")));
    EXPECT_TRUE(view.shown(QStringLiteral("library.rowMenu.send")));
    EXPECT_TRUE(view.shown(QStringLiteral("library.rowMenu.trash")));
    EXPECT_FALSE(view.saveScreenshot(QStringLiteral("row-menu")).isEmpty());
    view.click(view.require(QStringLiteral("library.rowMenu.send")));
    EXPECT_EQ(environment->delivered, QStringList{QStringLiteral("mine-yesterday")});
    view.rightClick(rowBodyOf(view, QStringLiteral("mine-today-cafe")));
    view.advance(200ms);
    view.click(view.require(QStringLiteral("library.rowMenu.trash")));
    view.advance(200ms);
    ASSERT_TRUE(model->dialogs()->prompt());
    EXPECT_FALSE(view.shown(QStringLiteral("library.prompt.symbol"))) << "delivered, no local audio";
    view.click(view.require(QStringLiteral("library.prompt.confirm")));
    view.advance(200ms);
    EXPECT_TRUE(store->mainContext().fetch(QStringLiteral("mine-today-cafe"))->deletedAt());
    EXPECT_FALSE(model->listedIDs().contains(QStringLiteral("mine-today-cafe")));
}

// The deletion prompt, however it closes, leaves the keys with the list
// that asked it: cancelled, Down goes on from the same meeting; confirmed,
// the meeting's row is gone and Down still moves in the list.
TEST_F(LibraryViewsTest, TheDeletionPromptGivesTheKeysBackToTheList)
{
    const ::talvo::desk::document_tests::DocumentLocale language(QLocale::English);
    addTwelveMeetings();
    makeModel();
    tt::ViewHarness view(QSize(1080, 680));
    ASSERT_TRUE(show(view, false));
    view.click(rowBodyOf(view, QStringLiteral("mine-today-demo")));
    view.pressKey(Qt::Key_Down);
    ASSERT_EQ(navigation.selectedMeetingID(), QStringLiteral("mine-yesterday"));
    const QString listedAfter =
        model->listedIDs().value(model->listedIDs().indexOf(QStringLiteral("mine-yesterday")) + 1);

    struct Closing {
        const char* name;
        std::function<void()> close;
        bool trashed;
    } closings[] = {
        {"Escape", [&] { view.pressKey(Qt::Key_Escape); }, false},
        {"cancel", [&] { view.click(view.require(QStringLiteral("library.prompt.cancel"))); }, false},
        {"confirm", [&] { view.click(view.require(QStringLiteral("library.prompt.confirm"))); }, true},
    };
    for (const Closing& closing : closings) {
        SCOPED_TRACE(closing.name);
        ASSERT_EQ(navigation.selectedMeetingID(), QStringLiteral("mine-yesterday"));
        view.pressKey(Qt::Key_Delete);
        view.advance(200ms);
        ASSERT_TRUE(view.shown(QStringLiteral("library.prompt.confirm")));
        closing.close();
        view.advance(300ms);
        ASSERT_FALSE(model->dialogs()->prompt());
        EXPECT_EQ(bool(store->mainContext().fetch(QStringLiteral("mine-yesterday"))->deletedAt()), closing.trashed);
        if (closing.trashed)
            break;
        view.pressKey(Qt::Key_Down);
        EXPECT_EQ(navigation.selectedMeetingID(), listedAfter) << "Down moves on from the same meeting";
        view.pressKey(Qt::Key_Up);
    }
    const std::optional<QString> selected = navigation.selectedMeetingID();
    view.pressKey(Qt::Key_Down);
    EXPECT_NE(navigation.selectedMeetingID(), selected) << "after the trash, Down still moves in the list";
    EXPECT_TRUE(navigation.selectedMeetingID()) << "a meeting is selected";

    // In the trash, a meeting deleted for good takes its row and its buttons
    // with it: the keys stay in the sheet, and after the last one they go
    // to its Done.
    ASSERT_TRUE(view_pages::tabTo(view, QStringLiteral("sidebar.extra.trash")));
    view.pressKey(Qt::Key_Space);
    view.advance(300ms);
    const auto keysOn = [&] {
        QQuickItem* item = view.window()->activeFocusItem();
        return item ? item->objectName() : QString();
    };
    for (qsizetype left = model->trash()->trashedIDs().size(); left > 0; --left) {
        SCOPED_TRACE(left);
        ASSERT_TRUE(view_pages::tabTo(view, QStringLiteral("trash.row.0.purge")));
        view.pressKey(Qt::Key_Space);
        view.advance(200ms);
        // A meeting never delivered is asked for twice.
        for (int asked = 0; asked < 2 && view.shown(QStringLiteral("trash.prompt.confirm")); ++asked) {
            view.click(view.require(QStringLiteral("trash.prompt.confirm")));
            view.advance(300ms);
        }
        ASSERT_EQ(model->trash()->trashedIDs().size(), left - 1);
        if (left > 1) {
            EXPECT_EQ(keysOn(), QStringLiteral("trash.row.0.purge"));
        }
    }
    EXPECT_EQ(keysOn(), QStringLiteral("library.trash.done"));
}

TEST_F(LibraryViewsTest, TheMenuKeyAndShiftF10OpenTheRowMenuAndF2Renames)
{
    const ::talvo::desk::document_tests::DocumentLocale language(QLocale::English);
    addTwelveMeetings();
    makeModel();
    tt::ViewHarness view(QSize(1080, 680));
    ASSERT_TRUE(show(view, false));
    view.advance(50ms);
    view.click(rowBodyOf(view, QStringLiteral("mine-yesterday")));
    for (const auto& [key, modifiers] : {std::pair{Qt::Key_Menu, Qt::KeyboardModifiers(Qt::NoModifier)},
                                         std::pair{Qt::Key_F10, Qt::KeyboardModifiers(Qt::ShiftModifier)}}) {
        SCOPED_TRACE(key);
        view.pressKey(key, modifiers);
        view.advance(200ms);
        ASSERT_TRUE(view.shown(QStringLiteral("library.rowMenu.rename")));
        // The menu names the rename key, and opens on the selected row.
        EXPECT_EQ(view.textOf(QStringLiteral("library.rowMenu.rename.shortcut")), QStringLiteral("F2"));
        const QQuickItem* row = rowOf(view, QStringLiteral("mine-yesterday"));
        ASSERT_TRUE(row);
        const qreal rowTop = row->mapToScene(QPointF(0, 0)).y();
        const qreal entryTop = view.require(QStringLiteral("library.rowMenu.rename"))->mapToScene(QPointF(0, 0)).y();
        EXPECT_GE(entryTop, rowTop);
        EXPECT_LE(entryTop, rowTop + row->height() + 16);
        EXPECT_FALSE(view.saveScreenshot(QStringLiteral("row-menu-from-keyboard")).isEmpty());
        view.pressKey(Qt::Key_Escape);
        view.advance(200ms);
        EXPECT_FALSE(view.shown(QStringLiteral("library.rowMenu.rename")));
        EXPECT_EQ(navigation.selectedMeetingID(), QStringLiteral("mine-yesterday")) << "Escape closed only the menu";
        EXPECT_TRUE(view.require(QStringLiteral("sidebar.list"))->hasActiveFocus()) << "the list has the keys again";
    }
    // The menu is the keyboard's: the first command has the focus, Down
    // goes on to the next, Return chooses it; the list has the keys again.
    view.pressKey(Qt::Key_Menu);
    view.advance(200ms);
    ASSERT_TRUE(view.require(QStringLiteral("library.rowMenu.rename"))->hasActiveFocus());
    view.pressKey(Qt::Key_Down);
    EXPECT_TRUE(view.require(QStringLiteral("library.rowMenu.send"))->hasActiveFocus());
    view.pressKey(Qt::Key_Return);
    view.advance(200ms);
    EXPECT_EQ(environment->delivered, QStringList{QStringLiteral("mine-yesterday")});
    EXPECT_FALSE(view.shown(QStringLiteral("library.rowMenu.send")));
    EXPECT_TRUE(view.require(QStringLiteral("sidebar.list"))->hasActiveFocus());
    view.pressKey(Qt::Key_F2);
    EXPECT_EQ(model->renamingID(), QStringLiteral("mine-yesterday"));
    view.pressKey(Qt::Key_Escape);
    EXPECT_FALSE(model->renamingID());
}

TEST_F(LibraryViewsTest, WhileRecordingTheCardStandsInPlaceOfTheNewRecordingButton)
{
    addTwelveMeetings();
    testing::ScriptedRecordingCardEnvironment cardEnvironment;
    cardEnvironment.started = clock.now().addingSeconds(-95);
    cardEnvironment.notes = 2;
    testing::ScriptedLiveSession live(clock);
    live.setTurns(
        {testing::otherTurn(QStringLiteral("t1"), 0, QStringLiteral("Partiamo dal budget del prossimo anno"))});
    RecordingInProgressCardModel card(cardEnvironment, live, {}, clock);
    for (const LibraryVariant& variant : libraryVariants) {
        SCOPED_TRACE(variant.name("library-recording").toStdString());
        const ::talvo::desk::document_tests::DocumentLocale language(variant.language);
        environment->setPhase(Phase::starting);
        makeModel();
        model->setRecordingCard(&card);
        tt::ViewHarness view(QSize(1080, 680));
        ASSERT_TRUE(show(view, variant.dark));
        // While the recording starts the button turns a ring in place of
        // its plus, and takes no second start.
        EXPECT_TRUE(view.shown(QStringLiteral("sidebar.newRecording.progress")));
        EXPECT_FALSE(view.require(QStringLiteral("sidebar.newRecording"))->isEnabled());
        {
            // Whichever way the ring has turned, most of its rim is drawn in
            // the sidebar's light ink.
            QQuickItem* ring = view.require(QStringLiteral("sidebar.newRecording.progress"));
            const QImage image = view.grab();
            const QRect area = ring->mapRectToScene(QRectF(0, 0, ring->width(), ring->height())).toAlignedRect();
            int inked = 0;
            for (int y = area.top(); y <= area.bottom(); ++y)
                for (int x = area.left(); x <= area.right(); ++x)
                    if (image.rect().contains(x, y) && image.pixelColor(x, y).lightness() > 120)
                        ++inked;
            EXPECT_GT(inked, 20) << "the ring is not drawn";
        }
        environment->setPhase(Phase::recording);
        view.advance(500ms);
        EXPECT_FALSE(view.shown(QStringLiteral("sidebar.newRecording")));
        EXPECT_TRUE(view.shown(QStringLiteral("sidebar.recordingCard")));
        EXPECT_TRUE(view.shown(QStringLiteral("recordingCard.liveLine")));
        EXPECT_TRUE(view.shown(QStringLiteral("recordingCard.transcript")));
        EXPECT_FALSE(view.saveScreenshot(variant.name("library-recording")).isEmpty());
        view.click(view.require(QStringLiteral("recordingCard.notesButton")));
        EXPECT_EQ(cardEnvironment.notePanels, 1);
        cardEnvironment.notePanels = 0;

        // The recording ends: the card goes and the button is back.
        cardEnvironment.setPhase(RecordingPhase::idle);
        environment->setPhase(Phase::idle);
        view.advance(1000ms);
        EXPECT_FALSE(view.shown(QStringLiteral("sidebar.recordingCard")));
        EXPECT_TRUE(view.shown(QStringLiteral("sidebar.newRecording")));
        cardEnvironment.setPhase(RecordingPhase::recording);
        model->setRecordingCard(nullptr);
    }
}

TEST_F(LibraryViewsTest, TheHeldRecordingsSheetComesUpOverTheWindow)
{
    const ::talvo::desk::document_tests::DocumentLocale language(QLocale::Italian);
    testing::ScriptedRecoveryEnvironment recovery;
    recovery.held = {{QStringLiteral("a"), clock.now(), 1'500'000, false}};
    RecoveryNoticesModel notices(recovery);
    HeldRecordingsSheetModel sheet(recovery);
    makeModel();
    model->setRecoveryViews(&notices, &sheet);
    tt::ViewHarness view(QSize(1080, 680));
    ASSERT_TRUE(show(view, false));
    view.advance(100ms);
    EXPECT_FALSE(view.shown(QStringLiteral("held.row.0")));
    recovery.setHeldRecordingsShown(true);
    view.advance(300ms);
    EXPECT_TRUE(view.shown(QStringLiteral("held.row.0")));
    EXPECT_FALSE(view.shown(QStringLiteral("held.importAll"))) << "one recording: no import-all";
    view.click(view.require(QStringLiteral("held.row.0.import")));
    EXPECT_EQ(recovery.imports.size(), 1);
    view.click(view.require(QStringLiteral("held.done")));
    view.advance(300ms);
    EXPECT_FALSE(recovery.sheetShown);
    model->setRecoveryViews(nullptr, nullptr);
}

TEST_F(LibraryViewsTest, TheTrashSheet)
{
    addTwelveMeetings();
    const StoredMeetingPtr monday = store->mainContext().fetch(QStringLiteral("mine-monday"));
    addTrack(monday);
    ASSERT_EQ(environment->moveToTrash({monday}), TrashActionResult::done());
    for (const LibraryVariant& variant : libraryVariants) {
        SCOPED_TRACE(variant.name("trash").toStdString());
        const ::talvo::desk::document_tests::DocumentLocale language(variant.language);
        makeModel();
        tt::ViewHarness view(QSize(1080, 680));
        ASSERT_TRUE(show(view, variant.dark));
        view.click(view.require(QStringLiteral("sidebar.extra.trash")));
        view.advance(300ms);
        ASSERT_TRUE(model->sheets()->trashShown());
        EXPECT_TRUE(view.shown(QStringLiteral("trash.row.0")));
        EXPECT_TRUE(view.shown(QStringLiteral("trash.row.0.notDelivered")));
        EXPECT_TRUE(view.shown(QStringLiteral("trash.row.0.onlyLocal")));
        EXPECT_FALSE(view.shown(QStringLiteral("trash.row.1.onlyLocal")));
        EXPECT_FALSE(view.saveScreenshot(variant.name("trash")).isEmpty());

        view.click(view.require(QStringLiteral("trash.row.0.purge")));
        view.advance(300ms);
        EXPECT_TRUE(view.shown(QStringLiteral("trash.prompt.confirm")));
        EXPECT_FALSE(view.saveScreenshot(variant.name("trash-purge")).isEmpty());
        view.pressKey(Qt::Key_Escape);
        view.advance(300ms);
        EXPECT_FALSE(model->trash()->dialogs()->prompt()) << "Escape cancels";
        EXPECT_TRUE(model->sheets()->trashShown()) << "the sheet stays";
        view.pressKey(Qt::Key_Escape);
        view.advance(300ms);
        EXPECT_FALSE(model->sheets()->trashShown()) << "Escape closes the sheet";
    }
}

// A trash the library cannot save is told in the window's notice in the
// interface's words, never in the store's own (its file, SQLite's English,
// the log's Italian); the meeting stays where it was.
TEST_F(LibraryViewsTest, AFailedTrashIsToldInTheInterfacesWords)
{
    addTwelveMeetings();
    for (const LibraryVariant& variant : libraryVariants) {
        SCOPED_TRACE(variant.name("trash-failed").toStdString());
        const ::talvo::desk::document_tests::DocumentLocale language(variant.language);
        store->container().setReadOnlyForTesting(false);
        makeModel();
        tt::ViewHarness view(QSize(1080, 680));
        ASSERT_TRUE(show(view, variant.dark));
        view.advance(300ms);
        view.click(rowBodyOf(view, QStringLiteral("mine-february")));
        store->container().setReadOnlyForTesting(true);
        view.pressKey(Qt::Key_Delete);
        ASSERT_TRUE(model->dialogs()->prompt());
        view.advance(200ms);
        view.click(view.require(QStringLiteral("library.prompt.confirm")));
        view.advance(600ms);
        ASSERT_TRUE(model->dialogs()->notice());
        ASSERT_TRUE(view.shown(QStringLiteral("library.notice.message")));
        const QString message = view.textOf(QStringLiteral("library.notice.message"));
        EXPECT_EQ(message, text("mac.trash.failed.persist"));
        EXPECT_NE(view.textOf(QStringLiteral("library.notice.title")), message);
        EXPECT_FALSE(message.contains(QStringLiteral("Library.store"))) << message.toStdString();
        EXPECT_EQ(view_pages::overflowingTexts(view.root()), QStringList());
        EXPECT_FALSE(view.saveScreenshot(variant.name("trash-failed")).isEmpty());
        view.click(view.require(QStringLiteral("library.notice.done")));
        view.advance(300ms);
        EXPECT_FALSE(view.shown(QStringLiteral("library.notice.message")));
        EXPECT_FALSE(store->mainContext().fetch(QStringLiteral("mine-february"))->deletedAt());
        view.checkNoWarnings();
    }
    store->container().setReadOnlyForTesting(false);
}

// The banner of a failed save is made only when a save fails: until then the
// list and the detail reach the window's foot; then it shows under both, its
// text and button whole, and once dismissed the window is as before.
TEST_F(LibraryViewsTest, TheStorageBannerComesWithTheFirstFailedSave)
{
    addTwelveMeetings();
    for (const LibraryVariant& variant : libraryVariants) {
        SCOPED_TRACE(variant.name("storage-banner").toStdString());
        const ::talvo::desk::document_tests::DocumentLocale language(variant.language);
        store->container().setReadOnlyForTesting(false);
        makeModel();
        tt::ViewHarness view(QSize(1080, 680));
        ASSERT_TRUE(show(view, variant.dark));
        view.advance(300ms);
        QQuickItem* split = view.require(QStringLiteral("library.split"));
        EXPECT_EQ(view.find(QStringLiteral("library.banner")), nullptr) << "not made before a save fails";
        EXPECT_EQ(split->height(), 680);

        store->container().setReadOnlyForTesting(true);
        model->commitRename(QStringLiteral("Non salvato"), QStringLiteral("mine-february"));
        view.advance(300ms);
        ASSERT_TRUE(view.shown(QStringLiteral("library.banner")));
        EXPECT_EQ(view.textOf(QStringLiteral("banner.text")), text("mac.library.persistFailed.banner"));
        QQuickItem* banner = view.require(QStringLiteral("library.banner"));
        EXPECT_GT(banner->height(), 20);
        EXPECT_EQ(split->height() + banner->height(), 680) << "the banner under the list, not over it";
        EXPECT_EQ(view_pages::overflowingTexts(view.root()), QStringList());
        EXPECT_FALSE(view.saveScreenshot(variant.name("storage-banner")).isEmpty());

        view.click(view.require(QStringLiteral("banner.dismiss")));
        view.advance(300ms);
        EXPECT_FALSE(view.shown(QStringLiteral("library.banner")));
        EXPECT_EQ(split->height(), 680);

        model->commitRename(QStringLiteral("Ancora no"), QStringLiteral("mine-february"));
        view.advance(300ms);
        EXPECT_TRUE(view.shown(QStringLiteral("library.banner"))) << "again at the next failure";
        // The failure is the store's: dismissed here, the next variant's window starts without it.
        view.click(view.require(QStringLiteral("banner.dismiss")));
        view.advance(300ms);
        EXPECT_FALSE(view.shown(QStringLiteral("library.banner")));
    }
    store->container().setReadOnlyForTesting(false);
}

// A restored meeting's row leaves the trash on its own: it fades, and with
// motion also shrinks a little, while the rows that stay are the same rows
// (keys and all) gliding up; with reduced motion it only fades.
TEST_F(LibraryViewsTest, ARestoredRowLeavesTheTrashWithItsTransition)
{
    addTwelveMeetings();
    for (const char* id : {"mine-monday", "mine-february"})
        ASSERT_EQ(environment->moveToTrash({store->mainContext().fetch(QString::fromLatin1(id))}),
                  TrashActionResult::done());
    for (const bool reduceMotion : {false, true}) {
        SCOPED_TRACE(reduceMotion ? "reduced motion" : "motion");
        const ::talvo::desk::document_tests::DocumentLocale language(QLocale::Italian);
        makeModel();
        tt::ViewHarness view(QSize(1080, 680));
        ASSERT_TRUE(show(view, false));
        designkit::ViewAppearance::of(view.window())->setReduceMotion(reduceMotion);
        view.click(view.require(QStringLiteral("sidebar.extra.trash")));
        view.advance(300ms);
        const int before = int(model->trash()->trashedIDs().size());
        ASSERT_GE(before, 2);
        QPointer<QQuickItem> leaving = view.require(QStringLiteral("trash.row.0"));
        QPointer<QQuickItem> staying = view.require(QStringLiteral("trash.row.1"));
        ASSERT_TRUE(leaving && staying);
        const double stayingTop = staying->y();

        view.click(view.require(QStringLiteral("trash.row.0.restore")));
        ASSERT_EQ(int(model->trash()->trashedIDs().size()), before - 1);
        view.advance(80ms);
        ASSERT_TRUE(leaving) << "the row is still drawn on its way out";
        EXPECT_GT(leaving->opacity(), 0);
        EXPECT_LT(leaving->opacity(), 1);
        if (reduceMotion) {
            EXPECT_EQ(leaving->scale(), 1);
        } else {
            EXPECT_LT(leaving->scale(), 1);
            EXPECT_GT(leaving->scale(), 0.98 - 1e-9);
            EXPECT_FALSE(view.saveScreenshot(QStringLiteral("trash-row-leaving")).isEmpty());
        }
        EXPECT_EQ(view.find(QStringLiteral("trash.row.0")), staying.data()) << "the next row is the same row";
        view.advance(400ms);
        EXPECT_TRUE(!leaving || !leaving->isVisible()) << "gone once faded";
        ASSERT_TRUE(staying);
        EXPECT_EQ(staying->opacity(), 1);
        EXPECT_LT(staying->y(), stayingTop) << "the row after it took its place";
        view.checkNoWarnings();
        view.pressKey(Qt::Key_Escape);
        view.advance(300ms);
    }
}

// A restore takes its row out of the trash: the keys go to the same button
// of the row that takes its place, of the last row, then to Done; closed,
// the sheet gives them back to the entry that opened it.
TEST_F(LibraryViewsTest, RestoringFromTheTrashKeepsTheKeysInTheSheet)
{
    addTwelveMeetings();
    const ::talvo::desk::document_tests::DocumentLocale language(QLocale::English);
    for (const char* id : {"mine-monday", "mine-february"})
        ASSERT_EQ(environment->moveToTrash({store->mainContext().fetch(QString::fromLatin1(id))}),
                  TrashActionResult::done());
    makeModel();
    tt::ViewHarness view(QSize(1080, 680));
    ASSERT_TRUE(show(view, false));
    const auto keysOn = [&] {
        QQuickItem* item = view.window()->activeFocusItem();
        return item ? item->objectName() : QString();
    };
    ASSERT_TRUE(view_pages::tabTo(view, QStringLiteral("sidebar.extra.trash")));
    view.pressKey(Qt::Key_Space);
    view.advance(300ms);
    ASSERT_EQ(model->trash()->trashedIDs().size(), 3);
    struct Step {
        int row;
        const char* keysAfter;
        int left;
    } steps[] = {
        {0, "trash.row.0.restore", 2},
        {1, "trash.row.0.restore", 1},
        {0, "library.trash.done", 0},
    };
    for (const Step& step : steps) {
        const QString pressed = QStringLiteral("trash.row.%1.restore").arg(step.row);
        SCOPED_TRACE(pressed.toStdString());
        ASSERT_TRUE(view_pages::tabTo(view, pressed));
        const QString restored = model->trash()->trashedIDs().at(step.row);
        view.pressKey(Qt::Key_Space);
        view.advance(100ms);
        EXPECT_FALSE(model->trash()->trashedIDs().contains(restored));
        ASSERT_EQ(model->trash()->trashedIDs().size(), step.left);
        EXPECT_EQ(keysOn(), QString::fromLatin1(step.keysAfter));
        if (step.left == 2) {
            EXPECT_FALSE(view.saveScreenshot(QStringLiteral("trash-restored-keys")).isEmpty());
        }
    }
    EXPECT_TRUE(model->sheets()->trashShown()) << "the sheet stays";
    // Escape closes it, and the keys are back on the trash's entry, made
    // again meanwhile with its new count: Tab goes on from there.
    view.pressKey(Qt::Key_Escape);
    view.advance(300ms);
    EXPECT_FALSE(model->sheets()->trashShown());
    EXPECT_EQ(keysOn(), QStringLiteral("sidebar.extra.trash"));
    EXPECT_TRUE(view.require(QStringLiteral("sidebar.extra.trash"))->property("visualFocus").toBool())
        << "the keyboard brought the keys there: the ring shows";

    // Opened by the pointer while no control had the keys (as after the
    // deletion prompt that trashed the meeting): closed, the keys go to the
    // trash's entry all the same.
    ASSERT_EQ(environment->moveToTrash({store->mainContext().fetch(QStringLiteral("mine-monday"))}),
              TrashActionResult::done());
    // The sidebar's entries are made again with the trash's new count.
    view.advance(100ms);
    view.window()->contentItem()->forceActiveFocus();
    view.click(view.require(QStringLiteral("sidebar.extra.trash")));
    view.advance(300ms);
    ASSERT_TRUE(model->sheets()->trashShown());
    view.pressKey(Qt::Key_Escape);
    view.advance(300ms);
    EXPECT_FALSE(model->sheets()->trashShown());
    EXPECT_EQ(keysOn(), QStringLiteral("sidebar.extra.trash"));
    view.checkNoWarnings();
}

TEST_F(LibraryViewsTest, TheOtherAccountsSheetAndItsPages)
{
    addTwelveMeetings();
    const StoredMeetingPtr old = store->mainContext().fetch(QStringLiteral("old-account"));
    old->setAiSummary(QStringLiteral("Il cliente ha chiesto la demo."));
    old->setRawText(QStringLiteral("Io: Buongiorno.\nCliente: Ci serve una demo entro marzo."));
    store->save(QStringLiteral("test"));
    for (const LibraryVariant& variant : libraryVariants) {
        SCOPED_TRACE(variant.name("otherAccounts").toStdString());
        const ::talvo::desk::document_tests::DocumentLocale language(variant.language);
        makeModel();
        tt::ViewHarness view(QSize(1080, 680));
        ASSERT_TRUE(show(view, variant.dark));
        view.click(view.require(QStringLiteral("sidebar.extra.otherAccounts")));
        view.advance(300ms);
        EXPECT_TRUE(view.shown(QStringLiteral("otherAccounts.card.0")));
        EXPECT_EQ(view.textOf(QStringLiteral("otherAccounts.card.0.label")), QStringLiteral("me@example.com"));
        EXPECT_TRUE(view.shown(QStringLiteral("otherAccounts.private")));
        EXPECT_FALSE(view.saveScreenshot(variant.name("other-accounts")).isEmpty());

        view.click(view.require(QStringLiteral("otherAccounts.card.0.show")));
        view.advance(300ms);
        EXPECT_TRUE(view.shown(QStringLiteral("otherAccounts.meeting.0")));
        view.click(view.require(QStringLiteral("otherAccounts.meeting.0")));
        view.advance(300ms);
        EXPECT_TRUE(view.shown(QStringLiteral("otherAccounts.reader")));
        EXPECT_EQ(view.textOf(QStringLiteral("reader.title")), QStringLiteral("Del vecchio account"));
        EXPECT_FALSE(view.saveScreenshot(variant.name("other-accounts-reader")).isEmpty());
        view.click(view.require(QStringLiteral("otherAccounts.back")));
        view.advance(300ms);
        EXPECT_EQ(model->otherAccounts()->path().size(), 1);

        // Take-over asks first; cancelled, the meetings keep their owner.
        view.click(view.require(QStringLiteral("otherAccounts.back")));
        view.advance(300ms);
        view.click(view.require(QStringLiteral("otherAccounts.card.0.takeOver")));
        view.advance(300ms);
        EXPECT_TRUE(view.shown(QStringLiteral("otherAccounts.takeOverAlert.confirm")));
        EXPECT_FALSE(view.saveScreenshot(variant.name("other-accounts-take-over")).isEmpty());
        view.click(view.require(QStringLiteral("otherAccounts.takeOverAlert.cancel")));
        view.advance(300ms);
        EXPECT_EQ(store->mainContext().fetch(QStringLiteral("old-account"))->ownerSubject(), QStringLiteral("kp_old"));
    }
}

} // namespace
} // namespace talvo::desk::library_tests
