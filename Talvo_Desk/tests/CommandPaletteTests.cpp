// The command palette: its own navigation entries in front of the window's
// commands, the filter (case and accents ignored, spaces only count as no
// query), the meeting caps, the highlight over the flat list, and activation
// that always closes first. Then the palette over the library window, opened
// with Ctrl+K, typed into and driven by keys.

#include "LibraryFixture.h"

#include "DesignKit/Appearance.h"
#include "Support/Texts.h"
#include "Talvo_Desk/Library/CommandPaletteModel.h"
#include "Talvo_Desk/Shell/DeskViews.h"
#include "TestSupport/ViewHarness.h"

#include <QDBusConnection>
#include <QKeySequence>
#include <QQuickItem>

namespace talvo::desk::library_tests {
namespace {

using namespace std::chrono_literals;
namespace tt = ::talvo::testing;

// The meeting's age follows its number: it starts that many hours before libraryNowSeconds, so
// number 3 lies 10800 seconds back and a higher number means an older meeting. The id carries the
// same number, which lets the tests name a row without its title.
library::ListedMeeting paletteMeeting(int number, const QString& title)
{
    library::ListedMeeting meeting;
    meeting.id = QStringLiteral("m-%1").arg(number);
    meeting.title = title;
    meeting.startedAt = Date::fromSecondsSince1970(libraryNowSeconds - number * 3600);
    return meeting;
}

// Tests the model without a window. The callbacks handed to the palette write to one shared log,
// so comparing that list shows not just what ran but in which order, above all that closing came
// before the action.
class CommandPaletteTest : public ::testing::Test {
protected:
    void SetUp() override { loadInterfaceTexts(QLocale(QLocale::Italian)); }

    void present(QList<library::ListedMeeting> meetings = {})
    {
        // Settings, home and account have counterparts among the palette's own entries. The
        // supplied settings action writes words of its own, so a plain settings in the log proves
        // that the palette's entry ran and not this one.
        QList<PaletteCommand> commands{
            {QStringLiteral("record"), QStringLiteral("Registra"), QStringLiteral("record.circle"),
             QStringLiteral("Ctrl+Alt+R"), false, [this] { log.append(QStringLiteral("record")); }},
            {QStringLiteral("settings"), QStringLiteral("Apri le impostazioni"), QStringLiteral("gearshape"),
             std::nullopt, false, [this] { log.append(QStringLiteral("supplied settings")); }},
            {QStringLiteral("home"), QStringLiteral("Casa"), QStringLiteral("house"), std::nullopt, false, {}},
            {QStringLiteral("account"), QStringLiteral("Conto"), QStringLiteral("person"), std::nullopt, false, {}},
            {QStringLiteral("delete"), QStringLiteral("Sposta nel cestino"), QStringLiteral("trash"),
             QStringLiteral("Canc"), true, [this] { log.append(QStringLiteral("delete")); }},
        };
        palette.present({&navigation, commands, std::move(meetings),
                         [this](const library::ListedMeeting& meeting) {
                             // The selection is read inside the callback, so the log also shows
                             // that the meeting was already selected when it was opened. With
                             // nothing selected the entry would end after the word selected.
                             log.append(QStringLiteral("open ") + meeting.id + QStringLiteral(" selected ")
                                        + navigation.selectedMeetingID().value_or(QString()));
                         },
                         [this] { log.append(QStringLiteral("dismiss")); },
                         [this] { log.append(QStringLiteral("settings")); }});
    }

    QStringList commandIDs() const
    {
        QStringList ids;
        for (const PaletteCommand& command : palette.filteredCommands())
            ids.append(command.id);
        return ids;
    }

    LibraryNavigation navigation;
    CommandPaletteModel palette;
    QStringList log;
};

TEST_F(CommandPaletteTest, ItsOwnEntriesComeFirstAndStandForTheSuppliedOnes)
{
    present();
    EXPECT_EQ(commandIDs(), (QStringList{"nav.account", "nav.settings", "record", "delete"}));
    navigation.setSelectedMeetingID(QStringLiteral("m-1"));
    // No second present() is needed: the list follows the navigation it was given, and a selected
    // meeting puts home in front, which moves the other entries down by one.
    EXPECT_EQ(commandIDs(), (QStringList{"nav.home", "nav.account", "nav.settings", "record", "delete"}));
    const PaletteCommand settings = palette.filteredCommands().at(2);
    EXPECT_EQ(settings.title, text("mac.nav.settings"));
    EXPECT_EQ(settings.shortcut, QStringLiteral("Ctrl+,"));
    // Home names the key that goes back to the list in the window, in Qt's Italian.
    EXPECT_EQ(palette.filteredCommands().at(0).shortcut, QStringLiteral("Alt+Sinistra"));

    // Home clears the selection, account opens the popover, settings the window: each after closing.
    palette.activate(0);
    // Clearing the selection takes home off the list again, so the same index 0 now means account.
    // From here the order is account 0, settings 1, record 2, delete 3.
    EXPECT_FALSE(navigation.selectedMeetingID());
    palette.activate(0);
    EXPECT_TRUE(navigation.isAccountPresented());
    palette.activate(1);
    palette.activate(3);
    // Four activations make six entries: home and account leave just a dismiss, because their
    // effect is on the navigation, while settings and delete add their own word after it.
    EXPECT_EQ(log, (QStringList{"dismiss", "dismiss", "dismiss", "settings", "dismiss", "delete"}));
}

TEST_F(CommandPaletteTest, TheFilterAndTheMeetingCaps)
{
    QList<library::ListedMeeting> meetings;
    for (int i = 1; i <= 20; ++i)
        meetings.append(paletteMeeting(i, QStringLiteral("Caffè %1").arg(i)));
    meetings.append(paletteMeeting(21, QStringLiteral("Revisione")));
    present(meetings);

    struct Case {
        const char* query;
        qsizetype meetings;
        QStringList commands;
    };
    // An empty query lists 4 of the 21 meetings, a real one at most 8: caffe matches 20 and shows
    // 8. The query may match a part of the title, so CAFFÈ 2 finds both Caffè 2 and Caffè 20. The
    // spaces around revis are dropped before the search.
    const Case cases[] = {
        {"", 4, {"nav.account", "nav.settings", "record", "delete"}},
        {"   ", 4, {"nav.account", "nav.settings", "record", "delete"}},
        {"caffe", 8, {}},
        {"CAFFÈ 2", 2, {}},
        {" revis ", 1, {}},
        {"IMPOST", 0, {"nav.settings"}},
        {"cestino", 0, {"delete"}},
        {"nulla di simile", 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.query);
        // The literals hold È as two UTF-8 bytes, which must become one character before case and
        // accents can be ignored.
        palette.setQuery(QString::fromUtf8(c.query));
        EXPECT_EQ(palette.filteredMeetings().size(), c.meetings);
        EXPECT_EQ(commandIDs(), c.commands);
        EXPECT_EQ(palette.isEmpty(), c.meetings == 0 && c.commands.isEmpty());
    }
    palette.setQuery(QStringLiteral("caffe"));
    EXPECT_EQ(palette.filteredMeetings().first().id, QStringLiteral("m-1"));
    // The cap keeps the front of the given order, m-1 to m-8, and drops m-9 to m-20.
    EXPECT_EQ(palette.filteredMeetings().last().id, QStringLiteral("m-8"));
    const QVariantMap row = palette.meetingRows().first().toMap();
    EXPECT_EQ(row.value(QStringLiteral("index")).toInt(), 0);
    EXPECT_FALSE(row.value(QStringLiteral("subtitle")).toString().isEmpty());

    // An accent in the title, none in the query.
    present({paletteMeeting(1, QStringLiteral("Café con Rossi"))});
    palette.setQuery(QStringLiteral("cafe"));
    EXPECT_EQ(palette.filteredMeetings().size(), 1);
}

TEST_F(CommandPaletteTest, TheHighlightStopsAtBothEndsAndTypingPutsItBack)
{
    present({paletteMeeting(1, QStringLiteral("Uno")), paletteMeeting(2, QStringLiteral("Due"))});
    // Four actions and two meetings.
    palette.moveHighlight(-1);
    EXPECT_EQ(palette.highlighted(), 0);
    palette.moveHighlight(4);
    EXPECT_EQ(palette.highlighted(), 4);
    palette.moveHighlight(1);
    palette.moveHighlight(1);
    // Valid positions are 0 to 5. From 4 the first step reaches 5 and the second is held there,
    // without wrapping round to 0.
    EXPECT_EQ(palette.highlighted(), 5);
    palette.setQuery(QStringLiteral("u"));
    EXPECT_EQ(palette.highlighted(), 0);

    palette.setQuery(QStringLiteral("zzz"));
    palette.moveHighlight(1);
    EXPECT_EQ(palette.highlighted(), 0);
    // Return with nothing listed only closes.
    palette.activateHighlighted();
    EXPECT_EQ(log, QStringList{"dismiss"});
}

TEST_F(CommandPaletteTest, ChoosingAMeetingClosesSelectsAndOpensIt)
{
    present({paletteMeeting(1, QStringLiteral("Uno")), paletteMeeting(2, QStringLiteral("Due"))});
    palette.setQuery(QStringLiteral("due"));
    // Commands stand before meetings in the flat list, so index 0 means the meeting m-2 just
    // because no command matches; otherwise the next call would run a command.
    ASSERT_TRUE(palette.filteredCommands().isEmpty());
    palette.activate(0);
    EXPECT_EQ(log, (QStringList{"dismiss", "open m-2 selected m-2"}));
    EXPECT_EQ(navigation.selectedMeetingID(), QStringLiteral("m-2"));
    // Index 7 is past the end of a list of one. It is treated like an empty list: one more dismiss
    // is logged and nothing else.
    palette.activate(7);
    EXPECT_EQ(log.size(), 3);
    EXPECT_EQ(log.last(), QStringLiteral("dismiss"));
}

// ---- over the library window

class CommandPaletteViewsTest : public LibraryTest {
protected:
    // Lets go of the locale held by the base set-up, so that the key test can hold a
    // DocumentLocale of its own for each variant.
    void SetUp() override
    {
        LibraryTest::SetUp();
        locale.reset();
    }

    // Needs makeModel() first, since the page is given the model that exists now. The scheme, the
    // views and the test clock are put in place before the page loads, so that it starts with
    // them.
    bool show(tt::ViewHarness& view, bool dark)
    {
        appearance.pinScheme(dark ? designkit::Appearance::Scheme::Dark : designkit::Appearance::Scheme::Light);
        installDeskViews(view.engine(), appearance);
        view.attachClock(clock);
        // The page gets a plain pointer. The fixture keeps the model, which has to outlive the
        // view.
        return view.loadData(libraryWindowPage, {{QStringLiteral("viewModel"), QVariant::fromValue(model.get())}});
    }

    static bool paletteRowHighlighted(tt::ViewHarness& view, const QString& name)
    {
        QQuickItem* row = view.find(name);
        return row && row->isVisible() && row->property("highlighted").toBool();
    }

    static bool paletteOpen(tt::ViewHarness& view) { return view.shown(QStringLiteral("palette.card")); }

    designkit::Appearance appearance{QDBusConnection(QString()), [] { return true; }};
};

TEST_F(CommandPaletteViewsTest, CtrlKOpensItTypingFiltersAndKeysRunTheChoice)
{
    addTwelveMeetings();
    for (const auto& variant : ::talvo::desk::document_tests::viewVariants) {
        SCOPED_TRACE(variant.name("palette").toStdString());
        const ::talvo::desk::document_tests::DocumentLocale language(variant.language);
        makeModel();
        // The variant before this one ended with a meeting selected. Left in place, it would put
        // home first and the check on the account row below would fail.
        navigation.clearSelection();
        tt::ViewHarness view(QSize(1080, 680));
        ASSERT_TRUE(show(view, variant.dark));
        view.advance(100ms);
        EXPECT_FALSE(paletteOpen(view));

        view.pressKey(Qt::Key_K, Qt::ControlModifier);
        view.advance(200ms);
        ASSERT_TRUE(model->sheets()->paletteShown());
        ASSERT_TRUE(paletteOpen(view));
        EXPECT_TRUE(view.require(QStringLiteral("palette.field"))->hasActiveFocus());
        EXPECT_TRUE(paletteRowHighlighted(view, QStringLiteral("palette.command.nav.account")));
        EXPECT_FALSE(view.find(QStringLiteral("palette.command.settings")));
        EXPECT_TRUE(view.find(QStringLiteral("palette.command.nav.settings")));
        EXPECT_FALSE(view.saveScreenshot(variant.name("palette")).isEmpty());

        // Down moves the highlight; typing puts it back on the first entry.
        view.pressKey(Qt::Key_Down);
        view.advance(50ms);
        EXPECT_TRUE(paletteRowHighlighted(view, QStringLiteral("palette.command.nav.settings")));
        view.typeText(QStringLiteral("cafe"));
        view.advance(100ms);
        EXPECT_TRUE(paletteRowHighlighted(view, QStringLiteral("palette.meeting.mine-today-cafe")));
        EXPECT_FALSE(view.saveScreenshot(variant.name("palette-typed")).isEmpty());

        view.pressKey(Qt::Key_Return);
        view.advance(200ms);
        EXPECT_FALSE(model->sheets()->paletteShown());
        EXPECT_FALSE(paletteOpen(view));
        EXPECT_EQ(navigation.selectedMeetingID(), QStringLiteral("mine-today-cafe"));

        // Nothing found: the empty text; Escape closes.
        view.pressKey(Qt::Key_K, Qt::ControlModifier);
        view.advance(100ms);
        view.typeText(QStringLiteral("zzzz"));
        view.advance(100ms);
        QQuickItem* empty = view.require(QStringLiteral("palette.empty"));
        ASSERT_TRUE(empty);
        EXPECT_TRUE(empty->isVisible());
        // A meeting is selected by now, so home would be listed with an empty query; it is gone
        // because zzzz matches no command either.
        EXPECT_TRUE(view.find(QStringLiteral("palette.command.nav.home")) == nullptr);
        EXPECT_FALSE(view.saveScreenshot(variant.name("palette-empty")).isEmpty());
        view.pressKey(Qt::Key_Escape);
        view.advance(100ms);
        EXPECT_FALSE(model->sheets()->paletteShown());

        // A click beside the card closes it too.
        view.pressKey(Qt::Key_K, Qt::ControlModifier);
        view.advance(100ms);
        ASSERT_TRUE(model->sheets()->paletteShown());
        // The query of the last opening is not kept: home is listed again, thanks to the meeting
        // that Return selected.
        EXPECT_TRUE(view.find(QStringLiteral("palette.command.nav.home")));
        // The window is 1080 by 680, so the point 20, 600 is near its lower left corner, a part of
        // the backdrop that the card leaves free.
        view.click(view.require(QStringLiteral("palette.backdrop")), QPointF(20, 600));
        view.advance(100ms);
        EXPECT_FALSE(model->sheets()->paletteShown());
    }
}

TEST_F(CommandPaletteViewsTest, CtrlCommaOpensTheSettingsAsThePaletteSays)
{
    addTwelveMeetings();
    makeModel();
    tt::ViewHarness view(QSize(1080, 680));
    ASSERT_TRUE(show(view, false));
    view.advance(100ms);
    // Taken from Qt at run time, since the native text of a key depends on the platform and the
    // loaded translation.
    const QString named = QKeySequence(Qt::CTRL | Qt::Key_Comma).toString(QKeySequence::NativeText);
    bool listed = false;
    for (const PaletteCommand& command : model->paletteCommands())
        listed |= command.id == QStringLiteral("settings") && command.shortcut == named;
    EXPECT_TRUE(listed) << "the palette names the key";

    view.pressKey(Qt::Key_Comma, Qt::ControlModifier);
    view.advance(50ms);
    EXPECT_EQ(environment->settingsOpened, 1);

    // Also while the palette's field has the keyboard.
    view.pressKey(Qt::Key_K, Qt::ControlModifier);
    view.advance(100ms);
    ASSERT_TRUE(view.require(QStringLiteral("palette.field"))->hasActiveFocus());
    view.pressKey(Qt::Key_Comma, Qt::ControlModifier);
    view.advance(50ms);
    EXPECT_EQ(environment->settingsOpened, 2);
}

} // namespace
} // namespace talvo::desk::library_tests
