// The calendar agenda loaded offscreen over the fixture calendar, in Italian
// and English, light and dark (saved as screenshots for a person to look
// at): the day with its live and ended meetings and the now marker, the week,
// a row opened, and the consent prompt before and after a refusal.

#include "CalendarAgendaFixture.h"
#include "ViewPages.h"

#include "DesignKit/Appearance.h"
#include "Talvo_Desk/Shell/DeskViews.h"
#include "TestSupport/ViewHarness.h"

#include <QDBusConnection>
#include <QQuickItem>

namespace talvo::desk::testing {
namespace {

using namespace agenda_tests;
using view_pages::modelPage;
using view_pages::ViewVariant;
using view_pages::viewVariants;

// The view sits 16 pixels in from each side: a page 520 wide leaves it 488.
const char* const agendaViewBody = "    CalendarAgendaView { x: 16; y: 16; width: page.width - 32; model: page.model }";

class CalendarAgendaViewsTest : public CalendarAgendaFixture {
protected:
    // Needs the clock and the model in place, so both tests call make() first. The caller owns the
    // harness and decides how long the view lives.
    bool showAgenda(tt::ViewHarness& view, bool dark)
    {
        installDeskViews(view.engine(), appearance);
        view.attachClock(*clock);
        // The page is 520 by 900 for both tests, even where the harness window is only 300 high.
        // The model goes in as a plain pointer and stays owned by the fixture, so the view has to
        // go before the model does.
        return view.loadData(
            modelPage("CalendarAgendaModel", agendaViewBody, QSize(520, 900)),
            {{QStringLiteral("model"), QVariant::fromValue(model.get())}, {QStringLiteral("dark"), dark}});
    }

    designkit::Appearance appearance{QDBusConnection(QString()), [] { return true; }};
};

TEST_F(CalendarAgendaViewsTest, TheDayAndTheWeek)
{
    for (const ViewVariant& variant : viewVariants) {
        SCOPED_TRACE(variant.name("agenda").toStdString());
        // The environment is shared by all the variants: without this the count of one opened
        // link, checked below, would be right for the first variant only.
        environment.opened.clear();
        make(variant.language, wednesdayAtEleven);
        {
            // The harness lives in its own block so that the view is gone before the check that
            // the model's clock has stopped, and before TearDown().
            tt::ViewHarness view(QSize(520, 900));
            ASSERT_TRUE(showAgenda(view, variant.dark));
            view.advance(100ms);
            EXPECT_TRUE(model->isClockRunning());
            EXPECT_FALSE(view.shown(QStringLiteral("agenda.prompt")));
            EXPECT_TRUE(view.shown(QStringLiteral("mac-calendar-current-time")));
            // The titles belong to the fixture calendar, so they are looked up in Italian in the
            // English variants too.
            const QString planning = idOf(QStringLiteral("Pianificazione trimestrale"));
            const QString standup = idOf(QStringLiteral("Standup"));
            // The live meeting shows its progress and actions collapsed; the ended one only its lines.
            EXPECT_TRUE(view.shown(QStringLiteral("agenda.progress.") + planning));
            EXPECT_TRUE(view.shown(QStringLiteral("agenda.join.") + planning));
            EXPECT_FALSE(view.shown(QStringLiteral("agenda.record.") + standup));
            EXPECT_FALSE(view.saveScreenshot(variant.name("agenda-day")).isEmpty());
            // The Week/Day switch is at least 180 wide and its two segments
            // share it: no empty tail after the last one.
            QQuickItem* mode = view.require(QStringLiteral("agenda.mode"));
            QQuickItem* week = view.require(QStringLiteral("agenda.mode.0"));
            QQuickItem* day = view.require(QStringLiteral("agenda.mode.1"));
            ASSERT_TRUE(mode && week && day);
            EXPECT_GE(mode->width(), 180);
            EXPECT_DOUBLE_EQ(week->width(), day->width());
            // The right edge of the last segment, in the switch's own coordinates, must end 2
            // pixels before the switch does: at a width of 180 anything from 177.5 to 178.5
            // passes.
            EXPECT_NEAR(day->mapToItem(mode, QPointF(day->width(), 0)).x(), mode->width() - 2, 0.5);

            view.click(view.require(QStringLiteral("agenda.title.") + standup));
            view.advance(100ms);
            EXPECT_TRUE(model->expanded().contains(standup));
            // The record button, not shown while the row was closed, appears once the row is
            // opened but stays disabled, because this meeting has ended.
            QQuickItem* record = view.require(QStringLiteral("agenda.record.") + standup);
            ASSERT_NE(record, nullptr);
            EXPECT_TRUE(record->isVisible());
            EXPECT_FALSE(record->isEnabled());
            // The live meeting can be joined from its collapsed row. A count of exactly one also
            // shows that opening the other row launched nothing.
            view.click(view.require(QStringLiteral("agenda.join.") + planning));
            EXPECT_EQ(environment.opened.size(), 1);

            view.click(view.require(QStringLiteral("agenda.mode.0")));
            view.advance(100ms);
            EXPECT_FALSE(model->dayMode());
            EXPECT_TRUE(view.shown(QStringLiteral("agenda.day.2.heading")));
            EXPECT_FALSE(view.saveScreenshot(variant.name("agenda-week")).isEmpty());

            // Moving on by one step leaves the present, so the now marker goes; the today button
            // brings back both the marker and the following.
            view.click(view.require(QStringLiteral("agenda.next")));
            view.advance(100ms);
            EXPECT_FALSE(model->followsNow());
            EXPECT_FALSE(view.shown(QStringLiteral("mac-calendar-current-time")));
            view.click(view.require(QStringLiteral("agenda.today")));
            view.advance(100ms);
            EXPECT_TRUE(model->followsNow());
            EXPECT_TRUE(view.shown(QStringLiteral("mac-calendar-current-time")));
        }
        EXPECT_FALSE(model->isClockRunning());
        // Called by hand so that the next variant's make() starts afresh. GoogleTest calls it once
        // more after the test body, so it has to bear running twice in a row.
        TearDown();
    }
}

TEST_F(CalendarAgendaViewsTest, TheConsentPromptAndTheRefusal)
{
    for (const ViewVariant& variant : viewVariants) {
        SCOPED_TRACE(variant.name("agenda").toStdString());
        // The answer is set before the button is clicked, so that the request ends in a refusal.
        consentAnswer = false;
        make(variant.language, wednesdayAtEleven, std::nullopt);
        {
            tt::ViewHarness view(QSize(520, 300));
            ASSERT_TRUE(showAgenda(view, variant.dark));
            view.advance(100ms);
            EXPECT_TRUE(view.shown(QStringLiteral("agenda.prompt")));
            EXPECT_FALSE(view.shown(QStringLiteral("agenda.content")));
            EXPECT_FALSE(view.saveScreenshot(variant.name("agenda-prompt")).isEmpty());
            QQuickItem* button = view.require(QStringLiteral("agenda.promptButton"));
            ASSERT_NE(button, nullptr);
            view.click(button);
            view.advance(100ms);
            // The button is disabled while the request waits for its answer, which comes only when
            // the test clock moves on by a second. The same button item is used before, during and
            // after the request.
            EXPECT_FALSE(button->isEnabled());
            clock->advance(1s);
            view.advance(100ms);
            EXPECT_TRUE(button->isEnabled());
            EXPECT_TRUE(model->denied());
            EXPECT_FALSE(view.saveScreenshot(variant.name("agenda-denied")).isEmpty());
            // After the refusal the same button no longer asks: it opens the system settings, once
            // for each click.
            view.click(button);
            EXPECT_EQ(environment.settingsOpened, 1);
        }
        // The count outlives the variant, so it goes back to zero for the next one to expect 1
        // again.
        environment.settingsOpened = 0;
        TearDown();
    }
}

} // namespace
} // namespace talvo::desk::testing
