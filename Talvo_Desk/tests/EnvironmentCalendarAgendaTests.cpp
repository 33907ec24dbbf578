// The calendar agenda wired to the root environment: a row's record starts
// the recording of that calendar meeting through the environment, its join
// opens the conference link, and after a refusal the prompt opens the
// app's settings.

#include "Talvo_Desk/tests/EnvironmentFixture.h"

#include "Talvo_Desk/Home/CalendarAgendaModel.h"
#include "Talvo_Desk/Shell/CalendarAgendaShell.h"

namespace talvo::desk::envtest {
namespace {

// Walks one calendar event through an agenda shell built on a started environment, with the
// fixture's fake calendar feeding it and a local list catching the links it opens. The steps share
// one session, so the recording has to stop before the shell counts as idle again.
class EnvironmentCalendarAgenda : public EnvironmentTest {
protected:
    void SetUp() override
    {
        // The base set-up goes first: it creates the settings, recorder and recordings folder that
        // building the environment takes.
        EnvironmentTest::SetUp();
        startEnvironment();
    }
};

TEST_F(EnvironmentCalendarAgenda, RecordJoinAndTheSettingsGoThroughTheEnvironment)
{
    platform::CalendarEvent underWay;
    underWay.identifier = QStringLiteral("ev-agenda");
    underWay.title = QStringLiteral("Revisione contratto Bianchi");
    // Started 10 minutes ago and ending in 30, so the meeting is under way on the test clock.
    underWay.startDate = clock.now().addingSeconds(-600);
    underWay.endDate = clock.now().addingSeconds(1800);
    underWay.url = QUrl(QStringLiteral("https://meet.google.com/abc-defg-hij"));
    calendar->allEvents = {underWay};

    // Hides the fixture's list of the same name, which collects sign-in pages.
    QList<QUrl> opened;
    CalendarAgendaShell shell(
        {env->session(), env->detector(), env->calendar(), env->recording(), env->libraryEnvironment(), env->clock()},
        [&](const QUrl& url) {
            opened.append(url);
            return true;
        });
    CalendarAgendaModel& agenda = shell.model();
    agenda.appeared();
    ASSERT_EQ(agenda.events().size(), 1);
    const QString id = agenda.events().first().id;
    EXPECT_TRUE(shell.isSessionIdle());

    agenda.join(id);
    EXPECT_EQ(opened, QList<QUrl>{underWay.url.value()});

    agenda.record(id);
    awaitRecordingStarted();
    ASSERT_TRUE(env->session().sourceMeeting().has_value());
    EXPECT_EQ(env->session().sourceMeeting()->id, id);
    EXPECT_EQ(env->session().title(), underWay.title.value());
    EXPECT_FALSE(shell.isSessionIdle());
    const QVariantMap row = agenda.days().first().toMap().value(QStringLiteral("rows")).toList().first().toMap();
    EXPECT_FALSE(row.value(QStringLiteral("canRecord")).toBool());
    stopRecording();
    EXPECT_TRUE(shell.isSessionIdle());

    int settingsOpened = 0;
    env->libraryEnvironment().setOpenSettings([&] { ++settingsOpened; });
    // The fake still holds the event, so the empty list after the reload comes from the refusal.
    calendar->status = platform::CalendarAuthorization::denied;
    agenda.reload();
    EXPECT_TRUE(agenda.denied());
    EXPECT_TRUE(agenda.events().isEmpty());
    agenda.permissionAction();
    EXPECT_EQ(settingsOpened, 1);
    // The callback refers to a local counter, while the environment lives until TearDown.
    env->libraryEnvironment().setOpenSettings({});
}

} // namespace
} // namespace talvo::desk::envtest
