// The library's home loaded offscreen in the library window, in Italian and
// English, light and dark (saved as screenshots for a person to look at):
// the restoring, signed-out and empty stages, the welcome panel with its
// notices and figures, the sidebar's foot in each sign-in state and the
// account popover, driven with clicks and Escape.

#include "HomeFixture.h"
#include "ViewPages.h"

#include "DesignKit/Appearance.h"
#include "Talvo_Desk/Home/AccountMenuModel.h"
#include "Talvo_Desk/Library/LibraryDetailColumnModel.h"
#include "Talvo_Desk/Library/LibraryListingModel.h"
#include "Talvo_Desk/Library/LibraryViewModel.h"
#include "Talvo_Desk/Shell/DeskViews.h"
#include "TestSupport/ViewHarness.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QQuickItem>
#include <QQuickWindow>

namespace talvo::desk::home_tests {
namespace {

using namespace std::chrono_literals;
namespace tt = ::talvo::testing;

const QByteArray homePage = R"(import QtQuick
import DesignKit
import TalvoDesk

Rectangle {
    id: page

    required property LibraryViewModel viewModel
    required property LibraryHome home

    width: 1080
    height: 680
    color: ViewAppearance.palette.color(AppPalette.windowBackground)

    LibraryView {
        anchors.fill: parent
        viewModel: page.viewModel
        home: page.home
        agenda: Rectangle {
            objectName: "test.agenda"
            implicitHeight: 120
            radius: 8
            color: ViewAppearance.palette.color(AppPalette.withOpacity(AppPalette.accent, 0.1))
        }
    }
}
)";

const auto& homeVariants = ::talvo::desk::document_tests::viewVariants;

class HomeViewsTest : public HomeTest {
protected:
    void SetUp() override
    {
        HomeTest::SetUp();
        locale.reset();
    }

    bool show(tt::ViewHarness& view, bool dark)
    {
        appearance.pinScheme(dark ? designkit::Appearance::Scheme::Dark : designkit::Appearance::Scheme::Light);
        installDeskViews(view.engine(), appearance);
        view.attachClock(clock);
        return view.loadData(homePage,
                             {{QStringLiteral("viewModel"), QVariant::fromValue(model.get())},
                              {QStringLiteral("home"), QVariant::fromValue(libraryHome.get())}});
    }

    // Both sign-in states move together: the library's and the home's.
    void signIn(SignIn state)
    {
        environment->setSignIn(state,
                               state == SignIn::signedIn ? std::optional(library_tests::mySubject) : std::nullopt,
                               state == SignIn::signedIn ? std::optional(library_tests::myEmail) : std::nullopt);
        home->setSignIn(state,
                        state == SignIn::signedIn ? std::optional(auth::AuthUser{
                            library_tests::mySubject, library_tests::myEmail, QStringLiteral("Marta Rossi")})
                                                  : std::nullopt);
    }

    // The item lies inside the window, not cut at its right or bottom edge.
    static void expectInside(tt::ViewHarness& view, const QString& objectName)
    {
        QQuickItem* item = view.require(objectName);
        ASSERT_TRUE(item);
        const QRectF box = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
        EXPECT_GE(box.left(), 0) << objectName.toStdString();
        EXPECT_LE(box.right(), 1080) << objectName.toStdString();
        EXPECT_LE(box.bottom(), 680) << objectName.toStdString();
    }

    designkit::Appearance appearance{QDBusConnection(QString()), [] { return true; }};
};

TEST_F(HomeViewsTest, TheStagesInEveryLanguageAndScheme)
{
    for (const auto& variant : homeVariants) {
        SCOPED_TRACE(variant.name("stages").toStdString());
        const ::talvo::desk::document_tests::DocumentLocale language(variant.language);
        libraryHome.reset();
        model.reset();
        signIn(SignIn::unknown);
        addMeeting(QStringLiteral("unowned"), QStringLiteral("Senza accesso"), library_tests::libraryDaysAgo(1),
                   std::nullopt);
        makeModel();
        makeHome();
        tt::ViewHarness view(QSize(1080, 680));
        ASSERT_TRUE(show(view, variant.dark));
        view.advance(300ms);

        // Restoring: the turning tile, the text bars, the sidebar's placeholder and the footer's.
        EXPECT_TRUE(view.shown(QStringLiteral("stage.restoring")));
        EXPECT_TRUE(view.shown(QStringLiteral("stage.restoring.icon.spinner")));
        EXPECT_TRUE(view.shown(QStringLiteral("sidebar.skeleton")));
        EXPECT_TRUE(view.shown(QStringLiteral("footer.placeholder")));
        EXPECT_FALSE(view.shown(QStringLiteral("library.stage.title")));
        EXPECT_FALSE(view.saveScreenshot(variant.name("stage-restoring")).isEmpty());

        // Reading a damaged library back: what it does and how far it came,
        // before and once the rows are found; the meetings back already listed.
        signIn(SignIn::signedOut);
        environment->setReadBack(LibraryEnvironment::ReadBack{0, 0});
        view.advance(300ms);
        EXPECT_TRUE(view.shown(QStringLiteral("stage.readingBack")));
        EXPECT_EQ(view.textOf(QStringLiteral("stage.readingBack.title")), text("mac.library.readingBack.title"));
        EXPECT_EQ(view.textOf(QStringLiteral("stage.readingBack.body")), text("mac.library.readingBack.opening"));
        environment->setReadBack(LibraryEnvironment::ReadBack{1200, 2000});
        view.advance(300ms);
        EXPECT_EQ(view.textOf(QStringLiteral("stage.readingBack.body")),
                  text("mac.library.readingBack.progress %@ %@", QLocale().toString(1200), QLocale().toString(2000)));
        QQuickItem* bar = view.require(QStringLiteral("stage.readingBack.bar"));
        QQuickItem* fill = view.require(QStringLiteral("stage.readingBack.barFill"));
        EXPECT_NEAR(fill->width() / bar->width(), 0.6, 0.01);
        EXPECT_TRUE(view.shown(QStringLiteral("row.0"))) << "the meetings back are listed beside it";
        EXPECT_FALSE(view.saveScreenshot(variant.name("stage-reading-back")).isEmpty());
        environment->setReadBack(std::nullopt);

        // Signed out: the count line, the sign-in, then its failure.
        view.advance(300ms);
        EXPECT_TRUE(view.shown(QStringLiteral("stage.signedOut")));
        EXPECT_EQ(view.textOf(QStringLiteral("stage.signedOut.title")), text("mac.library.signedOut.connectTitle"));
        EXPECT_EQ(view.textOf(QStringLiteral("stage.signedOut.count")), text("mac.library.signedOut.listed %lld", 1));
        EXPECT_FALSE(view.shown(QStringLiteral("stage.signedOut.error")));
        EXPECT_TRUE(view.shown(QStringLiteral("footer.signedOut")));
        expectInside(view, QStringLiteral("stage.signedOut.signIn"));
        EXPECT_EQ(view_pages::buttonSymbol(view, QStringLiteral("stage.signedOut.signIn")),
                  QStringLiteral("person.crop.circle"));
        home->setBusy(false, text("mac.library.signedOut.connectBody"));
        view.advance(100ms);
        EXPECT_TRUE(view.shown(QStringLiteral("stage.signedOut.error")));
        EXPECT_FALSE(view.saveScreenshot(variant.name("stage-signed-out")).isEmpty());
        home->calls.clear();
        view.click(view.require(QStringLiteral("stage.signedOut.signIn")));
        EXPECT_EQ(home->calls, QStringList{QStringLiteral("signIn")});
        home->setBusy(true);
        view.advance(100ms);
        EXPECT_FALSE(view.require(QStringLiteral("stage.signedOut.signIn"))->isEnabled());
        EXPECT_FALSE(view.require(QStringLiteral("footer.signIn"))->isEnabled());
        home->setBusy(false);

        // Signed in with nothing stored: the agenda over the empty stage.
        signIn(SignIn::signedIn);
        view.advance(300ms);
        EXPECT_TRUE(view.shown(QStringLiteral("stage.empty")));
        EXPECT_TRUE(view.shown(QStringLiteral("test.agenda")));
        EXPECT_TRUE(view.textOf(QStringLiteral("stage.empty.howTo")).contains(QStringLiteral("Ctrl+Alt+R")));
        expectInside(view, QStringLiteral("stage.empty.recordNow"));
        EXPECT_EQ(view_pages::buttonSymbol(view, QStringLiteral("stage.empty.recordNow")), QStringLiteral("mic.fill"));
        EXPECT_EQ(view.textOf(QStringLiteral("footer.name")), QStringLiteral("Marta Rossi"));
        EXPECT_EQ(view.textOf(QStringLiteral("footer.avatar.initials")), QStringLiteral("MR"));
        EXPECT_FALSE(view.saveScreenshot(variant.name("stage-empty")).isEmpty());
        home->calls.clear();
        view.click(view.require(QStringLiteral("stage.empty.recordNow")));
        EXPECT_EQ(home->calls.value(0), QStringLiteral("start:-"));
        view.advance(50ms);
    }
}

// Signed out in a build that can never sign in: the stage and the footer
// say why and what works, and neither offers a sign-in.
TEST_F(HomeViewsTest, TheSignedOutStageOfABuildThatCannotSignIn)
{
    for (const auto& variant : homeVariants) {
        SCOPED_TRACE(variant.name("stage-no-sign-in").toStdString());
        const ::talvo::desk::document_tests::DocumentLocale language(variant.language);
        libraryHome.reset();
        model.reset();
        home->signInRefusal = text("auth.error.missingClientId");
        signIn(SignIn::signedOut);
        addMeeting(QStringLiteral("unowned"), QStringLiteral("Senza accesso"), library_tests::libraryDaysAgo(1),
                   std::nullopt);
        makeModel();
        makeHome();
        tt::ViewHarness view(QSize(1080, 680));
        ASSERT_TRUE(show(view, variant.dark));
        view.advance(300ms);
        EXPECT_TRUE(view.shown(QStringLiteral("stage.signedOut")));
        EXPECT_FALSE(view.shown(QStringLiteral("stage.signedOut.signIn")));
        // No invitation to connect an account that can never be connected.
        EXPECT_EQ(view.textOf(QStringLiteral("stage.signedOut.title")), text("auth.unavailable.title"));
        EXPECT_NE(text("auth.unavailable.title"), QStringLiteral("auth.unavailable.title"));
        EXPECT_EQ(view.textOf(QStringLiteral("stage.signedOut.count")), text("mac.library.signedOut.listed %lld", 1));
        EXPECT_EQ(view.textOf(QStringLiteral("stage.signedOut.body")),
                  text("auth.error.missingClientId") + u' ' + text("auth.unavailable.localOnly"));
        EXPECT_TRUE(view.shown(QStringLiteral("footer.signedOut")));
        EXPECT_FALSE(view.shown(QStringLiteral("footer.signIn")));
        EXPECT_EQ(view.textOf(QStringLiteral("footer.signedOut.subtitle")), text("auth.unavailable.localOnly"));
        EXPECT_FALSE(view.saveScreenshot(variant.name("stage-no-sign-in")).isEmpty());
        EXPECT_EQ(view_pages::lowContrastTexts(view.window()->contentItem(), view.grab()), QStringList());
        home->signInRefusal.reset();
    }
}

TEST_F(HomeViewsTest, TheWelcomePanelWithItsNoticesAndFigures)
{
    for (const auto& variant : homeVariants) {
        SCOPED_TRACE(variant.name("welcome").toStdString());
        const ::talvo::desk::document_tests::DocumentLocale language(variant.language);
        libraryHome.reset();
        model.reset();
        signIn(SignIn::signedIn);
        if (store->mainContext().fetch(QStringLiteral("mine-today-cafe")) == nullptr)
            addTwelveMeetings();
        home->claimedIDs = {QStringLiteral("mine-today-demo"), QStringLiteral("mine-today-cafe")};
        makeModel();
        makeHome(QLocale(variant.language == QLocale::Italian ? QLocale(QLocale::Italian, QLocale::Italy)
                                                              : QLocale(QLocale::English, QLocale::UnitedStates)));
        tt::ViewHarness view(QSize(1080, 680));
        ASSERT_TRUE(show(view, variant.dark));
        view.advance(300ms);

        EXPECT_TRUE(view.shown(QStringLiteral("stage.welcome")));
        EXPECT_TRUE(view.shown(QStringLiteral("home.claimed")));
        EXPECT_TRUE(view.shown(QStringLiteral("claimed.send")));
        EXPECT_EQ(view.textOf(QStringLiteral("claimed.send")), text("mac.library.claimed.send %lld", 1));
        EXPECT_FALSE(view.shown(QStringLiteral("claimed.done")));
        EXPECT_TRUE(view.shown(QStringLiteral("test.agenda")));
        // This week (from Monday the 3rd in Italy, Sunday the 2nd in the US): today's two, yesterday's and Monday's.
        EXPECT_EQ(view.textOf(QStringLiteral("home.kpi.thisWeek.value")), QStringLiteral("4"));
        EXPECT_EQ(view.textOf(QStringLiteral("home.kpi.minutes.value")), QStringLiteral("150"));
        EXPECT_EQ(view.textOf(QStringLiteral("home.kpi.pending.value")), QStringLiteral("4"));
        expectInside(view, QStringLiteral("home.kpi.pending"));
        EXPECT_FALSE(view.saveScreenshot(variant.name("welcome")).isEmpty());

        // "Later" takes the notice away.
        view.click(view.require(QStringLiteral("claimed.later")));
        view.advance(100ms);
        EXPECT_FALSE(view.shown(QStringLiteral("home.claimed")));
    }
}

// The app makes the window while its listing is read on threads of their
// own and takes the listing in before the first frame; a maker that does
// not take it in has it taken at the next turn. Until then the views show
// nothing of the library; then its rows and the welcome panel are there at
// once, neither faded in, while a later change of stage fades as ever.
TEST_F(HomeViewsTest, TheWindowMadeWhileItsListingIsReadOpensOnItAtOnce)
{
    const ::talvo::desk::document_tests::DocumentLocale language(QLocale::Italian);
    signIn(SignIn::signedIn);
    addTwelveMeetings();
    makeModel();
    model->startListing();
    model->finishListing();
    EXPECT_FALSE(model->isListingPending());
    EXPECT_EQ(model->listing()->listState(), QStringLiteral("list"));
    EXPECT_EQ(model->detailColumn()->stage(), QStringLiteral("welcome"));

    makeModel();
    makeHome();
    model->startListing();
    EXPECT_EQ(model->listing()->listState(), QStringLiteral("loading"));
    EXPECT_EQ(model->listing()->listedCount(), 0);
    EXPECT_EQ(model->detailColumn()->stage(), QStringLiteral("loading"));
    EXPECT_TRUE(model->detailColumn()->stageTitle().isEmpty());
    {
        tt::ViewHarness view(QSize(1080, 680));
        // Made while the listing is read; shown at the next turn, which takes it in.
        ASSERT_TRUE(show(view, false));
        EXPECT_FALSE(model->isListingPending());
        EXPECT_EQ(model->listing()->listState(), QStringLiteral("list"));
        EXPECT_EQ(model->listing()->listedCount(), 5);
        EXPECT_TRUE(view.shown(QStringLiteral("sidebar.list")));
        EXPECT_TRUE(view.shown(QStringLiteral("row.0")));
        const auto layerOf = [&view](const QString& objectName) {
            QQuickItem* item = view.find(objectName);
            return item && item->parentItem() ? item->parentItem()->parentItem() : nullptr;
        };
        QQuickItem* welcome = layerOf(QStringLiteral("stage.welcome"));
        ASSERT_TRUE(welcome);
        EXPECT_EQ(welcome->opacity(), 1.0) << "the first stage is there, not faded in";
        EXPECT_FALSE(view.saveScreenshot(QStringLiteral("made-while-listing")).isEmpty());

        view.advance(100ms);
        signIn(SignIn::signedOut);
        view.advance(16ms);
        QQuickItem* signedOut = layerOf(QStringLiteral("stage.signedOut"));
        ASSERT_TRUE(signedOut);
        EXPECT_LT(signedOut->opacity(), 1.0) << "a later stage fades in";
        view.advance(1000ms);
        EXPECT_EQ(signedOut->opacity(), 1.0);
    }
}

// Where nothing of the library is in memory, the window's first frame is
// made from the listing's summary, and the whole listing comes on the turn
// after it: what the frame shows is what the listing shows. Where the
// welcome panel's week reaches past the summary's newest meetings, or a
// meeting is claimed, the first frame reads the whole listing itself.
TEST_F(HomeViewsTest, TheFirstFrameFromTheListingsSummaryShowsWhatTheListingShows)
{
    const ::talvo::desk::document_tests::DocumentLocale language(QLocale::Italian);
    signIn(SignIn::signedIn);
    addTwelveMeetings();
    addSixtyOlderMeetings();
    const QStringList shownTexts{QStringLiteral("sidebar.home.count"), QStringLiteral("row.0.title"),
                                 QStringLiteral("home.kpi.thisWeek.value"), QStringLiteral("home.kpi.minutes.value"),
                                 QStringLiteral("home.kpi.pending.value")};
    struct Case {
        const char* name;
        std::function<void()> before;
        bool firstFrameFromTheSummary;
    };
    const Case cases[] = {
        {"the library as it is", [] {}, true},
        {"more meetings this week than the summary's newest",
         [this] {
             for (int i = 0; i < 50; ++i)
                 store->mainContext().insert(library::StoredMeeting::make(
                     QStringLiteral("mine-this-week-%1").arg(i), QStringLiteral("Settimana %1").arg(i),
                     library_tests::libraryDaysAgo(0, 1 + i * 0.01), QStringLiteral("it-IT"),
                     library_tests::mySubject));
             store->save(QStringLiteral("test"));
         },
         false},
        {"a meeting claimed", [this] { home->claimedIDs = {QStringLiteral("mine-today-demo")}; }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.before();
        libraryHome.reset();
        model.reset();
        makeModel();
        makeHome();
        model->startListing();
        tt::ViewHarness view(QSize(1080, 680));
        ASSERT_TRUE(show(view, false));
        EXPECT_EQ(model->isListingProvisional(), c.firstFrameFromTheSummary);
        QStringList first;
        for (const QString& name : shownTexts)
            first.append(view.textOf(name));
        EXPECT_FALSE(first.contains(QString()));
        view.advance(100ms);
        EXPECT_FALSE(model->isListingProvisional()) << "the whole listing, the turn after the first frame";
        QStringList whole;
        for (const QString& name : shownTexts)
            whole.append(view.textOf(name));
        EXPECT_EQ(whole, first);
    }
}

TEST_F(HomeViewsTest, TheAccountPopoverOpensFromTheFooterAndClosesBeforeEachRow)
{
    for (const auto& variant : homeVariants) {
        SCOPED_TRACE(variant.name("popover").toStdString());
        const ::talvo::desk::document_tests::DocumentLocale language(variant.language);
        libraryHome.reset();
        model.reset();
        signIn(SignIn::signedIn);
        makeModel();
        makeHome();
        tt::ViewHarness view(QSize(1080, 680));
        ASSERT_TRUE(show(view, variant.dark));
        view.advance(300ms);

        view.click(view.require(QStringLiteral("footer.account")));
        view.advance(300ms);
        EXPECT_TRUE(navigation.isAccountPresented());
        EXPECT_TRUE(view.shown(QStringLiteral("popover.identity")));
        EXPECT_EQ(view.textOf(QStringLiteral("popover.name")), QStringLiteral("Marta Rossi"));
        EXPECT_EQ(view.textOf(QStringLiteral("popover.email")), library_tests::myEmail);
        EXPECT_TRUE(view.shown(QStringLiteral("popover.signOut")));
        expectInside(view, QStringLiteral("popover.signOut"));
        // The pointer still rests on the account button: its help stays away from the open menu.
        view.advance(1s);
        EXPECT_FALSE(view.shown(QStringLiteral("footer.account.help.text")));
        EXPECT_EQ(view_pages::lowContrastTexts(view.window()->contentItem(), view.grab()), QStringList());
        EXPECT_FALSE(view.saveScreenshot(variant.name("popover")).isEmpty());

        // Escape closes it and says so.
        view.pressKey(Qt::Key_Escape);
        view.advance(300ms);
        EXPECT_FALSE(navigation.isAccountPresented());

        // Each row closes it first.
        navigation.setAccountPresented(true);
        view.advance(300ms);
        home->calls.clear();
        home->popoverOpenAtCall.clear();
        view.click(view.require(QStringLiteral("popover.settings.button")));
        view.advance(300ms);
        EXPECT_EQ(home->calls, QStringList{QStringLiteral("openSettings")});
        EXPECT_EQ(home->popoverOpenAtCall, QList<bool>{false});
        EXPECT_FALSE(view.shown(QStringLiteral("popover.settings")));

        // Signed out: the sign-in in its place, no sign-out.
        signIn(SignIn::signedOut);
        navigation.setAccountPresented(true);
        view.advance(300ms);
        EXPECT_TRUE(view.shown(QStringLiteral("popover.signIn")));
        EXPECT_FALSE(view.shown(QStringLiteral("popover.signOut")));
        // White on the deep accent: 5:1, where on the accent it is 3:1.
        EXPECT_EQ(view_pages::lowContrastTexts(view.window()->contentItem(), view.grab()), QStringList());
        EXPECT_FALSE(view.saveScreenshot(variant.name("popover-signed-out")).isEmpty());
        navigation.setAccountPresented(false);
        view.advance(300ms);
    }
}

} // namespace
} // namespace talvo::desk::home_tests
