// The tray window's decisions and the update check: which sections stand in
// every state, what showing the window and its one-second tick set off on
// the TestClock, the suggestion's wording and the starts, the status lines
// and unsaved meetings, the recent meetings of a real store, the release
// banner against two loopback manifest servers, the account's monogram and
// where the window opens beside the tray icon.

#include "MenuBarFixture.h"

#include "Networking/ServerAddress.h"
#include "Talvo_Desk/MenuBar/PopupPlacement.h"
#include "TestSupport/Coroutines.h"

#include <QClipboard>
#include <QGuiApplication>

namespace talvo::desk::menubar_tests {
namespace {

using namespace std::chrono_literals;
namespace tt = ::talvo::testing;
using capture::DetectedMeeting;
using capture::DiskPreflight;
using library_tests::libraryDaysAgo;
using library_tests::libraryNowSeconds;

// The start is an offset from the tests' fixed now, so a negative value is a meeting already under
// way. The origin keeps its default, which the suggestion card's calendar symbol relies on; a test
// that needs another origin sets it afterwards.
DetectedMeeting calendarMeeting(const QString& id, double startsInSeconds, int attendees = 0)
{
    DetectedMeeting meeting;
    meeting.id = id;
    meeting.title = QStringLiteral("Rinnovo contratto Bianchi");
    meeting.startDate = Date::fromSecondsSince1970(libraryNowSeconds + startsInSeconds);
    for (int i = 0; i < attendees; ++i)
        meeting.attendees.append(menuBarAttendee(QStringLiteral("Persona %1").arg(i + 1)));
    return meeting;
}

// ---- update checker

using UpdateCheckerTest = MenuBarTest;

TEST_F(UpdateCheckerTest, TheSecondManifestAnswersWhenTheFirstIsMissing)
{
    // A 404 from one manifest must not end the check, because the other one still holds a usable
    // release. The explicit null for the notes has to read like a missing field, just as the
    // absent release date does.
    first.route(QStringLiteral("GET"), QStringLiteral("/downloads/talvo-notes.json")).reply(tt::FakeReply::empty(404));
    second.route(QStringLiteral("GET"), QStringLiteral("/downloads/quenta-notes.json"))
        .reply(tt::FakeReply::json(
            200,
            manifestBody(QStringLiteral("1.2.0"), QStringLiteral("https://quenta.it/q.deb"), R"(, "notes": null)")));
    tt::runToCompletion(checker->check());
    ASSERT_TRUE(checker->available());
    EXPECT_EQ(checker->available()->version, QStringLiteral("1.2.0"));
    EXPECT_EQ(checker->available()->url, QStringLiteral("https://quenta.it/q.deb"));
    EXPECT_FALSE(checker->available()->notes);
    EXPECT_FALSE(checker->available()->releasedAt);
    // Straight from the network, with nothing of the CRM session.
    for (const auto* server : {&first, &second}) {
        // One request each shows that both manifests are asked, without a retry of the one that
        // failed. It also guarantees that there is a last request to look at on the next lines.
        ASSERT_EQ(server->requestCount(), 1);
        EXPECT_FALSE(server->lastRequest()->hasHeader("Authorization"));
        EXPECT_FALSE(server->lastRequest()->hasHeader("X-Workspace-Id"));
    }
}

TEST_F(UpdateCheckerTest, ManifestOrderDecidesTiesWhateverAnswersFirst)
{
    struct Case {
        const char* firstVersion;
        const char* secondVersion;
        const char* current;
        const char* chosenURL; // nullptr: none
    };
    // The higher version wins and only a tie falls to the first manifest. Parts compare as
    // numbers, so 1.10.0 is above both 1.2 and 1.9.0. Missing parts count as zero: 1.2.0 is no
    // news to a build at 1.2. A suffix does not spoil the number before it, so 2.0-beta still
    // beats 1.9.
    const Case cases[] = {
        {"2.0", "2.1", "1.0.0", "https://talvo.it/second"},   {"2.0.0", "2.0.0", "1.0.0", "https://talvo.it/first"},
        {"1.10.0", "1.2", "1.9.0", "https://talvo.it/first"}, {"1.2.0", "1.1", "1.2", nullptr},
        {"2.0-beta", "1.9", "1.9", "https://talvo.it/first"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.firstVersion);
        // The running version is handed over when the checker is made, so each row needs a new
        // one. That also keeps a release found by the row before from standing in for this row's
        // answer.
        makeChecker(QString::fromLatin1(c.current));
        // The first manifest is the slower one.
        first.route(QStringLiteral("GET"), QStringLiteral("/downloads/talvo-notes.json"))
            .reply(tt::FakeReply::json(
                       200, manifestBody(QString::fromLatin1(c.firstVersion), QStringLiteral("https://talvo.it/first")))
                       .withDelay(150ms));
        second.route(QStringLiteral("GET"), QStringLiteral("/downloads/quenta-notes.json"))
            .reply(tt::FakeReply::json(
                200, manifestBody(QString::fromLatin1(c.secondVersion), QStringLiteral("https://talvo.it/second"))));
        tt::runToCompletion(checker->check());
        if (c.chosenURL) {
            ASSERT_TRUE(checker->available());
            EXPECT_EQ(checker->available()->url, QString::fromLatin1(c.chosenURL));
        } else {
            EXPECT_FALSE(checker->available());
        }
    }
}

TEST_F(UpdateCheckerTest, OnceADayMeasuredFromTheStartOfTheLastCheck)
{
    first.route(QStringLiteral("GET"), QStringLiteral("/downloads/talvo-notes.json"))
        .reply(tt::FakeReply::json(200, manifestBody(QStringLiteral("3.0"), QStringLiteral("https://talvo.it/3"))));
    // Unreadable: it counts as no release, and the check still counts.
    second.route(QStringLiteral("GET"), QStringLiteral("/downloads/quenta-notes.json"))
        .reply(tt::FakeReply::json(200, R"({"version": 3})"));
    // The first call is due because no check has been recorded yet. The time it records is the
    // clock's at the start, which the rest of the test measures from.
    tt::runToCompletion(checker->checkIfDue(UpdateChecker::dailyInterval));
    ASSERT_TRUE(checker->lastCheck());
    EXPECT_EQ(checker->lastCheck()->secondsSince1970, libraryNowSeconds);
    EXPECT_EQ(first.requestCount(), 1);

    // An hour later the call returns without a request, and the release found earlier stays
    // available: skipping a check must not clear its result.
    clock.advance(3600s);
    tt::runToCompletion(checker->checkIfDue(UpdateChecker::dailyInterval));
    EXPECT_EQ(first.requestCount(), 1);
    EXPECT_TRUE(checker->available());

    // The clock went back: the day counts from the recorded start.
    clock.setNow(Date::fromSecondsSince1970(libraryNowSeconds - 7200));
    tt::runToCompletion(checker->checkIfDue(UpdateChecker::dailyInterval));
    EXPECT_EQ(first.requestCount(), 1);
    clock.setNow(Date::fromSecondsSince1970(libraryNowSeconds + 86400));
    tt::runToCompletion(checker->checkIfDue(UpdateChecker::dailyInterval));
    EXPECT_EQ(first.requestCount(), 2);

    // Neither manifest answers: the banner goes.
    first.route(QStringLiteral("GET"), QStringLiteral("/downloads/talvo-notes.json")).reply(tt::FakeReply::empty(503));
    // check() pays no heed to the daily interval, so it asks at once even though the last check
    // was a moment ago. The second manifest is still the unreadable one, which leaves no release
    // from either.
    tt::runToCompletion(checker->check());
    EXPECT_FALSE(checker->available());
}

TEST(UpdateCheckerOrigins, TheBuildsManifestsProductFirst)
{
    // The order matters as well as the content, because equal versions are settled in favour of
    // the first manifest. The build's version must not be empty, since releases are compared with
    // it.
    const QList<QUrl> urls = UpdateChecker::defaultManifestURLs();
    ASSERT_EQ(urls.size(), 2);
    EXPECT_EQ(urls[0].scheme(), QStringLiteral("https"));
    EXPECT_EQ(urls[0].path(), QStringLiteral("/downloads/talvo-notes.json"));
    EXPECT_EQ(urls[1].scheme(), QStringLiteral("https"));
    EXPECT_EQ(urls[1].path(), QStringLiteral("/downloads/quenta-notes.json"));
    EXPECT_FALSE(UpdateChecker::buildVersion().isEmpty());
}

// ---- sections

TEST_F(MenuBarTest, ExactlyOneStateSectionUnderTheErrorAndTheSave)
{
    first.route(QStringLiteral("GET"), QStringLiteral("/downloads/talvo-notes.json"))
        .reply(tt::FakeReply::json(200, manifestBody(QStringLiteral("9.0"), QStringLiteral("https://talvo.it/9"))));
    addMeeting(QStringLiteral("mine"), QStringLiteral("Mia"), libraryDaysAgo(1));
    struct StateCase {
        SignIn signIn;
        Phase phase;
        const char* section;
        bool canStart;
    };
    // The sign-in is looked at before the phase: signed out, even a running recording leaves the
    // sign-in section up. Starting still shows the idle section but blocks a second start, and
    // finishing keeps the recording section. Whether a start is possible follows the phase in
    // these rows, so it is open while the sign-in is still unknown.
    const StateCase states[] = {
        {SignIn::unknown, Phase::idle, "waiting", true},
        {SignIn::signedOut, Phase::recording, "signIn", false},
        {SignIn::signedIn, Phase::idle, "idle", true},
        {SignIn::signedIn, Phase::starting, "idle", false},
        {SignIn::signedIn, Phase::recording, "recording", false},
        {SignIn::signedIn, Phase::finishing, "recording", false},
    };
    // The six states run under every mix of update, configuration error and saving, 48 in all, to
    // show that the extra blocks never change which state section stands. Only the checker
    // outlives a state, so it is made in the outer loop; without a check it has no release to
    // offer.
    for (const bool update : {false, true}) {
        makeChecker(QStringLiteral("1.0"));
        if (update)
            tt::runToCompletion(checker->check());
        for (const StateCase& state : states) {
            for (const bool configError : {false, true}) {
                for (const bool saving : {false, true}) {
                    SCOPED_TRACE(::testing::Message()
                                 << state.section << int(state.phase) << configError << saving << update);
                    // The fields are set directly, without signals, because the model is made
                    // after them and has to read the right state from its first moment.
                    menuEnvironment->authState = state.signIn;
                    menuEnvironment->phase = state.phase;
                    menuEnvironment->configError =
                        configError ? std::optional(QStringLiteral("API_BASE_URL")) : std::nullopt;
                    menuEnvironment->saving = saving;
                    MenuBarViewModel& model = makeMenuModel();
                    EXPECT_EQ(model.stateSection(), QLatin1String(state.section));
                    EXPECT_EQ(model.configurationErrorText().contains(QStringLiteral("API_BASE_URL")), configError);
                    EXPECT_EQ(model.isSavingBeforeQuit(), saving);
                    EXPECT_EQ(model.account()->canQuit(), !saving);
                    EXPECT_EQ(model.update()->showsUpdate(), update);
                    EXPECT_EQ(model.start()->canStart(), state.canStart);
                    EXPECT_EQ(model.account()->showsAccount(), state.signIn == SignIn::signedIn);
                    // No recent meeting before the sign-in is known.
                    EXPECT_EQ(model.recents()->recentMeetings().size(), state.signIn == SignIn::signedIn ? 1 : 0);
                }
            }
        }
    }
}

TEST_F(MenuBarTest, QuitDoesNothingWhileSavingBeforeQuit)
{
    // The flag is changed without any signal, so this also shows that quit() asks the environment
    // at the time of the call and does not rely on a state kept from the last notification.
    menuEnvironment->saving = true;
    MenuBarViewModel& model = makeMenuModel();
    model.account()->quit();
    EXPECT_EQ(menuEnvironment->quits, 0);
    menuEnvironment->saving = false;
    model.account()->quit();
    EXPECT_EQ(menuEnvironment->quits, 1);
}

// Each part of the window is told only of what it shows: a tick that leaves
// the countdown's minute, a title typed, a template list, a release found, a
// sign-out, a failed sign-in, a start and the transcript's first line each
// reach the parts that show them and no other.
TEST_F(MenuBarTest, EachPartSignalsOnlyWhenWhatItShowsChanged)
{
    using library::MeetingRescueFile;
    first.route(QStringLiteral("GET"), QStringLiteral("/downloads/talvo-notes.json"))
        .reply(tt::FakeReply::json(200, manifestBody(QStringLiteral("9.0"), QStringLiteral("https://talvo.it/9"))));
    CountingTemplateList templates;
    menuEnvironment->templateList = &templates;
    // 250 seconds round up to 5 minutes. The tick at 249 keeps that wording, and the one at 240
    // changes it to 4, which is why ten seconds in all are enough to make the start part signal
    // once.
    menuEnvironment->pending = calendarMeeting(QStringLiteral("cal:1"), 250, 2);
    MenuBarViewModel& model = makeMenuModel();
    // One counter for each signal, in the same order as the arrays below. The recents counter
    // stays at 0 to the end because nothing in this test asks for the recent meetings, and until
    // they are asked for that part stays quiet.
    int window = 0, signIn = 0, start = 0, title = 0, unsaved = 0, picker = 0, recents = 0, recording = 0,
        clockTicks = 0, update = 0, account = 0;
    QObject::connect(&model, &MenuBarViewModel::changed, [&] { ++window; });
    QObject::connect(model.signIn(), &MenuBarSignInModel::changed, [&] { ++signIn; });
    QObject::connect(model.start(), &MenuBarStartModel::changed, [&] { ++start; });
    QObject::connect(model.start(), &MenuBarStartModel::manualTitleChanged, [&] { ++title; });
    QObject::connect(model.unsaved(), &MenuBarUnsavedModel::changed, [&] { ++unsaved; });
    QObject::connect(model.templates(), &MenuBarTemplatesModel::changed, [&] { ++picker; });
    QObject::connect(model.recents(), &MenuBarRecentsModel::changed, [&] { ++recents; });
    QObject::connect(model.recording(), &MenuBarRecordingModel::changed, [&] { ++recording; });
    QObject::connect(model.recording(), &MenuBarRecordingModel::clockChanged, [&] { ++clockTicks; });
    QObject::connect(model.update(), &MenuBarUpdateModel::changed, [&] { ++update; });
    QObject::connect(model.account(), &MenuBarAccountModel::changed, [&] { ++account; });
    const auto counts = [&] {
        return std::array{window,  signIn,    start,      title,  unsaved, picker,
                          recents, recording, clockTicks, update, account};
    };
    using Counts = std::array<int, 11>;
    // The disk check and the manifest check both finish inside the settling, so each has signalled
    // once before the first tick. The baseline is taken here and every later array adds to it.
    showAndSettle();
    EXPECT_EQ(counts(), (Counts{0, 0, 1, 0, 0, 0, 0, 0, 0, 1, 0})) << "the showing: the disk line and the banner";

    clock.advance(1s);
    EXPECT_EQ(counts(), (Counts{0, 0, 1, 0, 0, 0, 0, 0, 0, 1, 0})) << "a tick within the countdown's minute";
    clock.advance(9s);
    EXPECT_EQ(counts(), (Counts{0, 0, 2, 0, 0, 0, 0, 0, 0, 1, 0})) << "the countdown's next minute: the start alone";

    // The typed title has a signal of its own. If it went through the start part's general signal,
    // the third number would rise with every key pressed.
    model.start()->setManualTitle(QStringLiteral("Bozza"));
    EXPECT_EQ(counts(), (Counts{0, 0, 2, 1, 0, 0, 0, 0, 0, 1, 0})) << "a title typed: the title alone";

    menuEnvironment->unsavedMeetings.setEntries({library::UnsavedMeetings::Entry{
        library::StoredMeeting::make(QStringLiteral("u"), QStringLiteral("u"), libraryDaysAgo(0),
                                     QStringLiteral("it-IT"), std::nullopt),
        QStringLiteral("disco pieno"), MeetingRescueFile::WriteOutcome::full(QStringLiteral("/r/u"))}});
    // Changing the entries tells the model nothing by itself in this environment, so the signal is
    // emitted by hand, after the entries are in place. In the other order the model would compare
    // with the old state and stay silent.
    emit menuEnvironment->unsavedChanged();
    EXPECT_EQ(counts(), (Counts{0, 0, 2, 1, 1, 0, 0, 0, 0, 1, 0})) << "a meeting the store refused";

    templates.options = {{QStringLiteral("bant"), QStringLiteral("BANT"), QStringLiteral("Budget e tempi")}};
    emit templates.templatesChanged();
    EXPECT_EQ(counts(), (Counts{0, 0, 2, 1, 1, 1, 0, 0, 0, 1, 0})) << "the templates: the picker alone";
    // The source signals again with the same list. The picker compares what it shows with what it
    // showed before, so the repeated signal stops there.
    emit templates.templatesChanged();
    EXPECT_EQ(counts(), (Counts{0, 0, 2, 1, 1, 1, 0, 0, 0, 1, 0})) << "the same templates again";

    menuEnvironment->setSignIn(SignIn::signedOut);
    EXPECT_EQ(counts(), (Counts{1, 0, 2, 1, 1, 1, 0, 0, 0, 1, 1})) << "signed out: the sections and the footer";
    menuEnvironment->signInFailure = QStringLiteral("Il browser non ha risposto.");
    emit menuEnvironment->signInChanged();
    EXPECT_EQ(counts(), (Counts{1, 1, 2, 1, 1, 1, 0, 0, 0, 1, 1})) << "a failed sign-in: the sign-in alone";

    menuEnvironment->signInFailure.reset();
    // The sign-in and the phase are two separate changes, so the window's counter goes up by two.
    // The footer hears only of the sign-in and the start only of the phase. The start time is set
    // before the phase so that the clock has something to count from when the recording begins.
    menuEnvironment->setSignIn(SignIn::signedIn);
    menuEnvironment->startedAt = clock.now();
    menuEnvironment->setPhase(Phase::recording);
    EXPECT_EQ(counts(), (Counts{3, 2, 3, 1, 1, 1, 0, 0, 0, 1, 2}))
        << "signed in and recording: the sections, the start's button, the sign-in and the footer";
    menuEnvironment->captured = {{meeting::SpeakerTrack::microphone, 0, 2, QStringLiteral("Buongiorno")}};
    emit menuEnvironment->transcriptChanged();
    EXPECT_EQ(counts(), (Counts{3, 2, 3, 1, 1, 1, 0, 1, 0, 1, 2})) << "the first line: the recording alone";
    // The clock has its own signal, so two ticks raise that counter by two and leave the recording
    // part's general one alone. The eleven ticks or so before the recording did not touch it.
    clock.advance(2s);
    EXPECT_EQ(counts(), (Counts{3, 2, 3, 1, 1, 1, 0, 1, 2, 1, 2})) << "the recording's clock, every second";
    EXPECT_EQ(model.recording()->clockText(), QStringLiteral("00:02"));
    model.hidden();
}

// ---- showing and the tick

TEST_F(MenuBarTest, ShowingRefreshesChecksAndReadsTheManifestsOnceADay)
{
    CountingTemplateList templates;
    menuEnvironment->templateList = &templates;
    MenuBarViewModel& model = makeMenuModel();
    // One showing sets off three things: the templates' refresh, a disk check and the daily look
    // at the manifests. The later showings switch them off one by one, by the sign-in, the phase
    // and the interval.
    showAndSettle();
    EXPECT_EQ(templates.refreshes, 1);
    EXPECT_EQ(menuEnvironment->diskChecks, 1);
    ASSERT_TRUE(model.preflight());
    EXPECT_EQ(first.requestCount(), 1);
    EXPECT_EQ(second.requestCount(), 1);
    // Hiding comes before the clock is moved. With the window still up, the hour would run the
    // tick and its disk checks, and the counts below would no longer be those of the showings
    // alone.
    model.hidden();

    // Again within the day: no manifest; signed out: no refresh.
    clock.advance(3600s);
    menuEnvironment->setSignIn(SignIn::signedOut);
    // The disk check does not depend on the sign-in, so its count goes to 2 while the templates
    // stay at 1. The manifests were read an hour ago and are left alone.
    showAndSettle();
    EXPECT_EQ(templates.refreshes, 1);
    EXPECT_EQ(menuEnvironment->diskChecks, 2);
    EXPECT_EQ(first.requestCount(), 1);
    model.hidden();

    // A day later, while recording: the manifests again and the templates, no disk check.
    clock.advance(86400s);
    menuEnvironment->setSignIn(SignIn::signedIn);
    menuEnvironment->setPhase(Phase::recording);
    showAndSettle();
    EXPECT_EQ(templates.refreshes, 2);
    EXPECT_EQ(menuEnvironment->diskChecks, 2);
    EXPECT_EQ(first.requestCount(), 2);
    EXPECT_EQ(second.requestCount(), 2);
}

TEST_F(MenuBarTest, TheTickChecksTheDiskOnWholeMultiplesOfThirtySecondsWhileIdle)
{
    MenuBarViewModel& model = makeMenuModel();
    showAndSettle();
    ASSERT_EQ(menuEnvironment->diskChecks, 1);
    // The showing made the first check itself. 29 seconds later nothing has been added, the 30th
    // brings one more, and the next 60 seconds bring two, at 60 and at 90.
    clock.advance(29s);
    EXPECT_EQ(menuEnvironment->diskChecks, 1);
    EXPECT_EQ(model.tick().secondsSince1970, libraryNowSeconds + 29);
    clock.advance(1s);
    EXPECT_EQ(menuEnvironment->diskChecks, 2);
    clock.advance(60s);
    EXPECT_EQ(menuEnvironment->diskChecks, 4);

    // A refused check blocks the start; a recording stops the checks.
    menuEnvironment->recorder.preflight = DiskPreflight::refused(QStringLiteral("Spazio su disco insufficiente"));
    clock.advance(30s);
    EXPECT_EQ(model.start()->preflightKind(), QStringLiteral("error"));
    EXPECT_FALSE(model.start()->canStart());
    menuEnvironment->setPhase(Phase::recording);
    // 120 seconds would hold four checks if the recording did not stop them, so an unchanged count
    // is a real result and not a matter of too short a wait. The same span is used for the saving
    // and for the hidden window.
    clock.advance(120s);
    EXPECT_EQ(menuEnvironment->diskChecks, 5);

    // Saving before the quit, neither the tick nor a showing asks the recorder that is about to go.
    menuEnvironment->setPhase(Phase::idle);
    menuEnvironment->saving = true;
    clock.advance(120s);
    EXPECT_EQ(menuEnvironment->diskChecks, 5);
    // The window is hidden and shown again because a showing has its own disk check, apart from
    // the tick's. Both have to respect the saving flag.
    model.hidden();
    showAndSettle();
    EXPECT_EQ(menuEnvironment->diskChecks, 5);
    // Clearing the flag needs no new showing: the tick kept running all along and asks again at
    // its next multiple of 30.
    menuEnvironment->saving = false;
    clock.advance(30s);
    EXPECT_EQ(menuEnvironment->diskChecks, 6);

    // Hidden, the tick stops.
    model.hidden();
    clock.advance(120s);
    EXPECT_EQ(menuEnvironment->diskChecks, 6);
}

TEST_F(MenuBarTest, TheRecordingClockFollowsTheTick)
{
    menuEnvironment->phase = Phase::recording;
    // The recording began 65 seconds before the window is shown, so the text must come from the
    // start date and not from the number of ticks seen. Counting ticks would begin at 00:00 each
    // time the window opens.
    menuEnvironment->startedAt = Date::fromSecondsSince1970(libraryNowSeconds - 65);
    MenuBarViewModel& model = makeMenuModel();
    showAndSettle();
    EXPECT_EQ(model.recording()->clockText(), QStringLiteral("01:05"));
    clock.advance(2s);
    EXPECT_EQ(model.recording()->clockText(), QStringLiteral("01:07"));
}

// ---- suggestion and start

TEST(MenuBarSuggestion, WordingByWholeMinutesRoundedUp)
{
    // The expected texts are English literals, so the language has to be set before any wording is
    // asked for.
    const ::talvo::desk::document_tests::DocumentLocale language(QLocale::English);
    struct Case {
        double startsIn;
        DetectedMeeting::Origin origin;
        QString expected;
    };
    // Minutes are rounded up: 60 seconds is still 1 minute and 61 is already 2, so a meeting ahead
    // never reads as 0 minutes. From the start time on, the countdown gives way to the calendar
    // wording. A running call ignores its date in both directions.
    const Case cases[] = {
        {30, DetectedMeeting::Origin::calendar, QStringLiteral("Starts in 1 min")},
        {60, DetectedMeeting::Origin::calendar, QStringLiteral("Starts in 1 min")},
        {61, DetectedMeeting::Origin::calendar, QStringLiteral("Starts in 2 min")},
        {0, DetectedMeeting::Origin::calendar, QStringLiteral("From your calendar")},
        {-600, DetectedMeeting::Origin::calendar, QStringLiteral("From your calendar")},
        {900, DetectedMeeting::Origin::runningApp, QStringLiteral("Call in progress")},
        {-900, DetectedMeeting::Origin::runningApp, QStringLiteral("Call in progress")},
    };
    for (const Case& c : cases) {
        DetectedMeeting meeting = calendarMeeting(QStringLiteral("m"), c.startsIn);
        meeting.origin = c.origin;
        // The present is passed in as an argument, so the wording can be tried without a model or
        // a clock.
        EXPECT_EQ(MenuBarStartModel::suggestionWording(meeting, Date::fromSecondsSince1970(libraryNowSeconds)),
                  c.expected)
            << c.startsIn;
    }
}

TEST_F(MenuBarTest, TheSuggestionCardAndItsStart)
{
    // Five attendees are given so that the limit shows: the card names the first three and drops
    // the others without a mark. While a suggestion stands, the heading over the manual start is
    // the one for a meeting outside the calendar.
    menuEnvironment->pending = calendarMeeting(QStringLiteral("cal:1"), 240, 5);
    MenuBarViewModel& model = makeMenuModel();
    EXPECT_TRUE(model.start()->hasSuggestion());
    EXPECT_EQ(model.start()->suggestionAttendees(), QStringLiteral("Persona 1, Persona 2, Persona 3"));
    EXPECT_EQ(model.start()->suggestionSymbol(), QStringLiteral("calendar"));
    EXPECT_EQ(model.start()->startEyebrow(), text("mac.menubar.notInCalendar"));

    // The draft is typed to show that a suggested start does not use it. The recording takes the
    // suggestion's title and identifier, and the draft is emptied all the same.
    model.start()->setManualTitle(QStringLiteral("Bozza"));
    model.start()->startSuggested();
    // startSuggested() gives nothing to wait on, so the test waits for the recorded start. The
    // events are then processed once more, because marking the meeting as handled and clearing the
    // title may come only after the start has returned.
    ASSERT_TRUE(tt::waitUntil([this] { return !menuEnvironment->starts.isEmpty(); }));
    QCoreApplication::processEvents();
    EXPECT_EQ(menuEnvironment->starts[0].title, QStringLiteral("Rinnovo contratto Bianchi"));
    EXPECT_EQ(menuEnvironment->starts[0].meetingID, QStringLiteral("cal:1"));
    EXPECT_EQ(menuEnvironment->handled, QStringList{QStringLiteral("cal:1")});
    EXPECT_TRUE(model.start()->manualTitle().isEmpty());
    EXPECT_FALSE(model.start()->hasSuggestion());
    EXPECT_EQ(model.start()->startEyebrow(), text("mac.menubar.recordMeeting"));
    EXPECT_TRUE(model.start()->suggestionAttendees().isEmpty());
}

TEST_F(MenuBarTest, AManualStartTakesTheCalendarsMeetingAndEmptiesTheTitle)
{
    // The meeting began a minute ago. The start gets its identifier, but the title stays empty:
    // the calendar's title is not filled in by the window. The identifier is then marked as
    // handled, so the meeting is not suggested again.
    menuEnvironment->calendarMeeting = calendarMeeting(QStringLiteral("cal:now"), -60);
    MenuBarViewModel& model = makeMenuModel();
    tt::runToCompletion(model.start()->start(QString(), std::nullopt));
    ASSERT_EQ(menuEnvironment->starts.size(), 1);
    EXPECT_TRUE(menuEnvironment->starts[0].title.isEmpty());
    EXPECT_EQ(menuEnvironment->starts[0].meetingID, QStringLiteral("cal:now"));
    EXPECT_EQ(menuEnvironment->handled, QStringList{QStringLiteral("cal:now")});

    // No calendar meeting: a typed title alone, nothing marked.
    menuEnvironment->calendarMeeting.reset();
    model.start()->setManualTitle(QStringLiteral("Call con Verdi"));
    // Without a calendar meeting the start has no identifier, so there is nothing to mark and the
    // handled list keeps its one entry. The title is emptied after this kind of start too.
    tt::runToCompletion(model.start()->start(model.start()->manualTitle(), std::nullopt));
    EXPECT_EQ(menuEnvironment->starts[1].title, QStringLiteral("Call con Verdi"));
    EXPECT_FALSE(menuEnvironment->starts[1].meetingID);
    EXPECT_EQ(menuEnvironment->handled.size(), 1);
    EXPECT_TRUE(model.start()->manualTitle().isEmpty());
}

// ---- status lines and unsaved meetings

TEST_F(MenuBarTest, ThePreflightLine)
{
    const ::talvo::desk::document_tests::DocumentLocale language(QLocale::English);
    struct Case {
        std::optional<DiskPreflight> preflight;
        const char* kind;
        const char* text;
    };
    // 9000 seconds are 2 hours and 30 minutes. Zero seconds of room known shows no line at all,
    // just like a check without an answer. A warning and a refusal show their own text as it is,
    // and of all these only the refusal blocks the start.
    const Case cases[] = {
        {std::nullopt, "none", ""},
        {DiskPreflight::ok(0), "none", ""},
        {DiskPreflight::ok(9000), "autonomy", "Room for about 2 h 30 min of recording"},
        {DiskPreflight::warning(QStringLiteral("Circa 40 min"), 2400), "warning", "Circa 40 min"},
        {DiskPreflight::refused(QStringLiteral("Libera spazio")), "error", "Libera spazio"},
    };
    for (const Case& c : cases) {
        // The recorder's answer is set before the showing, since it is the showing that asks for
        // it. A model of its own for each row keeps the previous answer from being read as this
        // one.
        menuEnvironment->recorder.preflight = c.preflight;
        MenuBarViewModel& model = makeMenuModel();
        showAndSettle();
        EXPECT_EQ(model.start()->preflightKind(), QLatin1String(c.kind));
        EXPECT_EQ(model.start()->preflightText(), QString::fromUtf8(c.text));
        EXPECT_EQ(model.start()->canStart(), QLatin1String(c.kind) != QLatin1String("error"));
    }
}

TEST_F(MenuBarTest, TheUnsavedBlockForOneAndTwoMeetingsAndTheirRescueCopies)
{
    const ::talvo::desk::document_tests::DocumentLocale language(QLocale::English);
    using Outcome = library::MeetingRescueFile::WriteOutcome;
    // The identifier serves as the title as well. An empty rescue means that no outcome is known
    // for the copy, which is different from a copy that failed.
    const auto entry = [](const QString& id, const QString& error, std::optional<Outcome> rescue) {
        return library::UnsavedMeetings::Entry{
            library::StoredMeeting::make(id, id, libraryDaysAgo(0), QStringLiteral("it-IT"), std::nullopt), error,
            rescue};
    };
    MenuBarViewModel& model = makeMenuModel();
    EXPECT_FALSE(model.unsaved()->showsUnsaved());

    // A single meeting shows its error without a count, and a full rescue copy needs no remark, so
    // the kind is none.
    menuEnvironment->unsavedMeetings.setEntries(
        {entry(QStringLiteral("a"), QStringLiteral("disco pieno"), Outcome::full(QStringLiteral("/r/a")))});
    emit menuEnvironment->unsavedChanged();
    EXPECT_TRUE(model.unsaved()->showsUnsaved());
    EXPECT_TRUE(model.unsaved()->unsavedErrorText().contains(QStringLiteral("disco pieno")));
    EXPECT_TRUE(model.unsaved()->unsavedCountText().isEmpty());
    EXPECT_EQ(model.unsaved()->rescueKind(), QStringLiteral("none"));

    // No signal follows this change, yet the texts below are the new ones, because they are read
    // from the environment at each call. With two entries the error is the last one's and the
    // count appears. One reduced and one failed copy are reported as failed.
    menuEnvironment->unsavedMeetings.setEntries(
        {entry(QStringLiteral("a"), QStringLiteral("prima"), Outcome::reduced(QStringLiteral("/r/a"))),
         entry(QStringLiteral("b"), QStringLiteral("ultima"), Outcome::failed(QStringLiteral("sola lettura")))});
    EXPECT_TRUE(model.unsaved()->unsavedErrorText().contains(QStringLiteral("ultima")));
    EXPECT_EQ(model.unsaved()->unsavedCountText(), QStringLiteral("Unsaved meetings: 2"));
    EXPECT_EQ(model.unsaved()->rescueKind(), QStringLiteral("failed"));

    // The last entry has no rescue outcome, and it must not hide the reduced copy of the entry
    // before it.
    menuEnvironment->unsavedMeetings.setEntries(
        {entry(QStringLiteral("a"), QStringLiteral("x"), Outcome::reduced(QStringLiteral("/r/a"))),
         entry(QStringLiteral("b"), QStringLiteral("y"), std::nullopt)});
    EXPECT_EQ(model.unsaved()->rescueKind(), QStringLiteral("reduced"));
    // One request covers the whole list: with two meetings unsaved the environment is still asked
    // once.
    model.unsaved()->retryUnsaved();
    EXPECT_EQ(menuEnvironment->retries, 1);
}

// ---- templates

TEST_F(MenuBarTest, TheTemplatePickerBindsToTheNextMeetingOrTheRunningOne)
{
    CountingTemplateList templates;
    menuEnvironment->templateList = &templates;
    MenuBarViewModel& model = makeMenuModel();
    // An empty list hides the picker altogether, and the signal that brings the first templates is
    // enough to make it appear.
    EXPECT_FALSE(model.templates()->showsTemplatePicker());

    templates.options = {{QStringLiteral("bant"), QStringLiteral("BANT"), QStringLiteral("Budget e tempi")},
                         {QStringLiteral("demo"), QStringLiteral("Demo"), QStringLiteral("Dopo una demo")}};
    emit templates.templatesChanged();
    EXPECT_TRUE(model.templates()->showsTemplatePicker());
    EXPECT_EQ(model.templates()->templateOptions().size(), 2);
    EXPECT_EQ(model.templates()->templateHelp(), text("mac.template.pickerHelp"));
    // Before a recording, a choice is kept as the key for the next meeting. The help text turns
    // from the general one to the chosen template's own description.
    model.templates()->chooseTemplate(QStringLiteral("demo"));
    EXPECT_EQ(menuEnvironment->pendingKey, QStringLiteral("demo"));
    EXPECT_EQ(model.templates()->templateHelp(), QStringLiteral("Dopo una demo"));
    // The picker uses an empty string for no template. It has to arrive as an absent key, since an
    // empty key would name a template that does not exist.
    model.templates()->chooseTemplate(QString());
    EXPECT_FALSE(menuEnvironment->pendingKey);

    // The running meeting's key is set before the phase changes, so the picker finds it when it
    // switches over. From here on choices go to the running session, including the empty one as an
    // absent key, and the key for the next meeting stays untouched.
    menuEnvironment->templateKey = QStringLiteral("bant");
    menuEnvironment->setPhase(Phase::recording);
    EXPECT_EQ(model.templates()->selectedTemplateKey(), QStringLiteral("bant"));
    EXPECT_EQ(model.templates()->selectedTemplateName(), QStringLiteral("BANT"));
    model.templates()->chooseTemplate(QString());
    model.templates()->chooseTemplate(QStringLiteral("demo"));
    ASSERT_EQ(menuEnvironment->chosenTemplates.size(), 2);
    EXPECT_FALSE(menuEnvironment->chosenTemplates[0]);
    EXPECT_EQ(menuEnvironment->chosenTemplates[1], QStringLiteral("demo"));
    EXPECT_FALSE(menuEnvironment->pendingKey);
}

// ---- recent meetings

TEST_F(MenuBarTest, RecentMeetingsAreTheAccountsSettledOnesOutsideTheTrash)
{
    // Five meetings are added although three are shown, so the limit is tested along with the
    // filters.
    for (int i = 1; i <= 5; ++i)
        addMeeting(QStringLiteral("mine-%1").arg(i), QStringLiteral("Riunione %1").arg(i), libraryDaysAgo(i));
    // The newest of the account's meetings goes to the trash. The other account's meeting and the
    // one still finishing are newer still, so if any of the three filters failed, the wrong
    // meeting would turn up at the top of the list.
    store->mainContext().fetch(QStringLiteral("mine-1"))->setDeletedAt(libraryDaysAgo(0));
    addMeeting(QStringLiteral("other"), QStringLiteral("Altro account"), libraryDaysAgo(0, 1),
               QStringLiteral("kp_other"));
    auto capturing = addMeeting(QStringLiteral("capturing"), QStringLiteral("In corso"), libraryDaysAgo(0, 2));
    capturing->setCaptureState(library::CaptureState::finishing);
    // A recovered meeting counts as settled. Its date lies between those of mine-2 and mine-3,
    // which shows that it is sorted by time and not put at either end.
    auto recovered = addMeeting(QStringLiteral("recovered"), QStringLiteral("Recuperata"), libraryDaysAgo(2, 12));
    recovered->setCaptureState(library::CaptureState::recovered);
    store->save(QStringLiteral("test"));

    MenuBarViewModel& model = makeMenuModel();
    EXPECT_EQ(library_tests::idsOf(model.recents()->recentMeetings()),
              (QStringList{QStringLiteral("mine-2"), QStringLiteral("recovered"), QStringLiteral("mine-3")}));
    const QVariantList rows = model.recents()->recentMeetingRows();
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[0].toMap().value(QStringLiteral("title")).toString(), QStringLiteral("Riunione 2"));
    EXPECT_FALSE(rows[0].toMap().value(QStringLiteral("timeText")).toString().isEmpty());

    // A meeting saved later enters at the top on the next turn.
    addMeeting(QStringLiteral("mine-new"), QStringLiteral("Nuova"), libraryDaysAgo(0, 0.5));
    // The list follows a save on a later turn of the event loop, so it cannot be checked straight
    // after adding. value(0) gives an empty row when the list is empty, where an index would go
    // out of bounds.
    ASSERT_TRUE(
        tt::waitUntil([&] { return model.recents()->recentMeetings().value(0).id == QStringLiteral("mine-new"); }));

    // Both actions go through the same opening of the library: a recent meeting passes its
    // identifier and the plain command passes none.
    model.recents()->openRecent(QStringLiteral("mine-2"));
    model.account()->openLibrary();
    ASSERT_EQ(menuEnvironment->libraryOpened.size(), 2);
    EXPECT_EQ(menuEnvironment->libraryOpened[0], QStringLiteral("mine-2"));
    EXPECT_FALSE(menuEnvironment->libraryOpened[1]);

    // Signed out, none.
    menuEnvironment->setSignIn(SignIn::signedOut);
    EXPECT_TRUE(model.recents()->recentMeetings().isEmpty());
}

TEST_F(MenuBarTest, TheRecentsAreReadWhenFirstAskedForAndFollowedFromThen)
{
    addMeeting(QStringLiteral("mine-1"), QStringLiteral("Riunione 1"), libraryDaysAgo(1));
    // The sign-in starts as unknown and changes before anything is read. A model that remembered
    // the account from its making would find no meetings later on.
    menuEnvironment->authState = SignIn::unknown;
    MenuBarViewModel& model = makeMenuModel();
    int changes = 0;
    QObject::connect(model.recents(), &MenuBarRecentsModel::changed, [&changes] { ++changes; });
    EXPECT_FALSE(model.recents()->hasReadRecents());

    // Made at start, long before its window: saves and the sign-in coming back read nothing and tell nobody.
    addMeeting(QStringLiteral("mine-after-start"), QStringLiteral("Arrivata dopo"), libraryDaysAgo(0, 1));
    // Settling gives a wrongly scheduled read the chance to happen. Without it the checks below
    // would pass simply because nothing had run yet.
    settle();
    menuEnvironment->setSignIn(SignIn::signedIn);
    settle();
    EXPECT_FALSE(model.recents()->hasReadRecents());
    EXPECT_EQ(changes, 0);

    // The window's first question reads the store as it stands, for the account signed in now, and the read itself
    // notifies nobody (the view is in the middle of reading a property).
    const QVariantList rows = model.recents()->recentMeetingRows();
    EXPECT_TRUE(model.recents()->hasReadRecents());
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].toMap().value(QStringLiteral("id")).toString(), QStringLiteral("mine-after-start"));
    EXPECT_EQ(library_tests::idsOf(model.recents()->recentMeetings()),
              (QStringList{QStringLiteral("mine-after-start"), QStringLiteral("mine-1")}));
    EXPECT_EQ(changes, 0);

    // From then on a save is followed on the next turn, once, and the sign-in at once.
    addMeeting(QStringLiteral("mine-later"), QStringLiteral("Ancora dopo"), libraryDaysAgo(0, 0.5));
    // Straight after the save the list still holds two meetings. Only the settling brings in the
    // third, together with exactly one signal.
    EXPECT_EQ(model.recents()->recentMeetings().size(), 2);
    settle();
    EXPECT_EQ(
        library_tests::idsOf(model.recents()->recentMeetings()),
        (QStringList{QStringLiteral("mine-later"), QStringLiteral("mine-after-start"), QStringLiteral("mine-1")}));
    EXPECT_EQ(changes, 1);
    // A change of the sign-in is not put off to a later turn: the list is empty and the signal
    // sent by the time this call returns, so another account never sees the old rows.
    menuEnvironment->setSignIn(SignIn::signedOut);
    EXPECT_TRUE(model.recents()->recentMeetings().isEmpty());
    EXPECT_EQ(changes, 2);
}

TEST_F(MenuBarTest, WhateverAsksFirstReadsTheRecents)
{
    struct Case {
        const char* name;
        std::function<void(MenuBarViewModel&)> ask;
    };
    // Each way in has to trigger the first read by itself, so none can depend on another having
    // been called before. The reload is the odd one, as it returns nothing and would be easy to
    // leave without the read mark.
    const Case cases[] = {
        {"the window's rows",
         [](MenuBarViewModel& model) { EXPECT_EQ(model.recents()->recentMeetingRows().size(), 1); }},
        {"the list", [](MenuBarViewModel& model) { EXPECT_EQ(model.recents()->recentMeetings().size(), 1); }},
        {"a reload", [](MenuBarViewModel& model) { model.recents()->reloadRecents(); }},
    };
    addMeeting(QStringLiteral("mine-1"), QStringLiteral("Riunione 1"), libraryDaysAgo(1));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A model that has already read would make the rest pass for any row, so each gets a new
        // one and the next line confirms that it is unread.
        MenuBarViewModel& model = makeMenuModel();
        ASSERT_FALSE(model.recents()->hasReadRecents());
        c.ask(model);
        EXPECT_TRUE(model.recents()->hasReadRecents());
        EXPECT_EQ(library_tests::idsOf(model.recents()->recentMeetings()), QStringList{QStringLiteral("mine-1")});
    }
}

// ---- recording

TEST_F(MenuBarTest, TheCopiedLabelLastsFromTheFirstCopy)
{
    menuEnvironment->phase = Phase::recording;
    MenuBarViewModel& model = makeMenuModel();
    EXPECT_FALSE(model.recording()->canCopyTranscript());
    // With nothing captured the copy does nothing, so the label that confirms it must not appear
    // either.
    model.recording()->copyTranscript();
    EXPECT_FALSE(model.recording()->didCopyTranscript());

    // The first two pieces come from the same track, half a second apart, and are expected in the
    // clipboard as one running text, Buongiorno a tutti. The third comes from the other track.
    menuEnvironment->captured = {{meeting::SpeakerTrack::microphone, 0, 2, QStringLiteral("Buongiorno")},
                                 {meeting::SpeakerTrack::microphone, 2.5, 4, QStringLiteral("a tutti")},
                                 {meeting::SpeakerTrack::system, 5, 6, QStringLiteral("Salve")}};
    EXPECT_TRUE(model.recording()->canCopyTranscript());
    model.recording()->copyTranscript();
    EXPECT_TRUE(model.recording()->didCopyTranscript());
    const QString copied = QGuiApplication::clipboard()->text();
    EXPECT_TRUE(copied.contains(QStringLiteral("Buongiorno a tutti"))) << copied.toStdString();
    EXPECT_TRUE(copied.contains(QStringLiteral("Salve")));
    // The label lasts 1600 ms. The second copy at 1000 ms does not extend it: at 1599 it is still
    // there and at 1600 it is gone. Had the count begun again, it would have lasted until 2600.
    clock.advance(1000ms);
    model.recording()->copyTranscript();
    clock.advance(599ms);
    EXPECT_TRUE(model.recording()->didCopyTranscript());
    clock.advance(1ms);
    EXPECT_FALSE(model.recording()->didCopyTranscript());
}

TEST_F(MenuBarTest, FinishingBringsUpTheLibraryAndStops)
{
    menuEnvironment->phase = Phase::recording;
    MenuBarViewModel& model = makeMenuModel();
    // The library is brought up before finish() returns, while the stop goes on by itself and has
    // to be waited for. The library is shown as it stands, so no meeting is opened in it and the
    // opened list stays empty.
    model.recording()->finish();
    EXPECT_EQ(menuEnvironment->libraryShown, 1);
    ASSERT_TRUE(tt::waitUntil([this] { return menuEnvironment->stops == 1; }));
    EXPECT_TRUE(menuEnvironment->libraryOpened.isEmpty());
}

// ---- release banner

// The banner's only action is its link: a release whose address is not safe
// to hand to the browser is not offered at all.
TEST_F(MenuBarTest, AnUpdateIsOfferedOnlyWithASafeDownloadAddress)
{
    // Plain HTTP to the local machine is accepted by debug builds alone, so the expected value of
    // that row has to follow the policy this test was built with.
    const bool debugBuild = net::thisBuildPolicy == net::AddressPolicy::debugBuild;
    struct Case {
        QString url;
        bool offered;
    };
    const Case cases[] = {
        {QStringLiteral("https://talvo.it/download/talvo-desk-2.0.deb"), true},
        {first.url(QStringLiteral("/downloads/talvo-desk-2.0.deb")).toString(), true},
        {QStringLiteral("http://127.0.0.1:9/talvo.deb"), debugBuild},
        {QStringLiteral("http://talvo.it/talvo.deb"), false},
        {QStringLiteral("file:///etc/passwd"), false},
        {QStringLiteral("talvo-update://install"), false},
        {QString(), false},
        {QStringLiteral("not a url at all"), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url.toStdString());
        makeChecker(QStringLiteral("1.0"));
        first.route(QStringLiteral("GET"), QStringLiteral("/downloads/talvo-notes.json"))
            .reply(tt::FakeReply::json(200, manifestBody(QStringLiteral("2.0"), c.url, R"(, "notes": "Più veloce")")));
        // The model is made before the check runs, so the release has to reach it as a change of
        // the checker and not as something found at its making.
        MenuBarViewModel& model = makeMenuModel();
        tt::runToCompletion(checker->check());
        EXPECT_EQ(model.update()->showsUpdate(), c.offered);
        EXPECT_EQ(model.update()->showsUpdateLink(), c.offered);
        if (c.offered) {
            EXPECT_TRUE(model.update()->updateTitle().contains(QStringLiteral("2.0")));
            EXPECT_EQ(model.update()->updateNotes(), QStringLiteral("Più veloce"));
        }
        // The link is opened in every row, also where no banner shows. The action must check for
        // itself that there is an offer and not count on its button being hidden.
        model.update()->openUpdateLink();
        EXPECT_EQ(menuEnvironment->addresses.size(), c.offered ? 1 : 0);
        // The environment is shared by all the rows, and an address left over would be counted in
        // the next one.
        menuEnvironment->addresses.clear();
    }
}

TEST_F(UpdateCheckerTest, AnUnsafeOrEndlessManifestGivesWayToTheOther)
{
    const QByteArray safe = manifestBody(QStringLiteral("2.0"), QStringLiteral("https://quenta.it/q.deb"));
    second.route(QStringLiteral("GET"), QStringLiteral("/downloads/quenta-notes.json"))
        .reply(tt::FakeReply::json(200, safe));
    struct Case {
        const char* name;
        tt::FakeReply first;
    };
    // In the first case version 3.0 would win by number, but its plain HTTP address rules it out
    // before the comparison, so 2.0 is chosen. In the second, the spaces after the body keep it
    // valid JSON: only its 4 MiB, sent in 256 pieces of 16 KiB, can make the checker give up on
    // it.
    const Case cases[] = {
        {"a newer release with an address in the clear",
         tt::FakeReply::json(200, manifestBody(QStringLiteral("3.0"), QStringLiteral("http://talvo.it/t.deb")))},
        {"a manifest that never ends",
         tt::FakeReply::json(200, safe + QByteArray(4 << 20, ' ')).sentInChunks(16 << 10, 2ms)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        makeChecker(QStringLiteral("1.0"));
        first.route(QStringLiteral("GET"), QStringLiteral("/downloads/talvo-notes.json")).reply(c.first);
        tt::runToCompletion(checker->check());
        ASSERT_TRUE(checker->available());
        EXPECT_EQ(checker->available()->url, QStringLiteral("https://quenta.it/q.deb"));
    }
    // In the second case both manifests carry the same address, so the address alone cannot tell
    // which one answered. The broken-off reply does. The server may notice it a little later than
    // the checker finishes, hence the wait.
    EXPECT_TRUE(tt::waitUntil([&] { return first.abandonedReplies() == 1; })) << "the endless one was cut off";
}

// ---- footer

TEST(MenuBarInitials, FromNameEmailOrSubject)
{
    struct Case {
        const char* subject;
        std::optional<QString> email;
        std::optional<QString> name;
        const char* expected;
    };
    // The name comes first, then the part of the email before the at sign, then the subject. The
    // first two words count, so Anna Maria Rossi gives AM, and dots, hyphens and underscores part
    // words as well. Leading at signs are skipped, and an email of nothing else falls through to
    // the subject. A name of blanks does not fall through and gives no letters.
    const Case cases[] = {
        {"kp_1", QStringLiteral("x@y.it"), QStringLiteral("Anna Maria Rossi"), "AM"},
        {"kp_1", QStringLiteral("giulia.bianchi@example.com"), std::nullopt, "GB"},
        {"kp_1", QStringLiteral("@@marco@example.com"), std::nullopt, "M"},
        {"kp_1", QStringLiteral("@"), std::nullopt, "K1"},
        {"kp_7abc", std::nullopt, std::nullopt, "K7"},
        {"luca-de_santis", std::nullopt, std::nullopt, "LD"},
        {"x", std::nullopt, QStringLiteral("élodie"), "É"},
        {"x", std::nullopt, QStringLiteral("   "), ""},
        {"", std::nullopt, std::nullopt, ""},
    };
    for (const Case& c : cases) {
        const auth::AuthUser user{QString::fromUtf8(c.subject), c.email, c.name, false};
        // The result is trimmed before the comparison, so a row expecting nothing also accepts
        // blanks. The texts are read as UTF-8 because of the accented capital.
        EXPECT_EQ(MenuBarAccountModel::initials(user).trimmed(), QString::fromUtf8(c.expected)) << c.subject;
    }
}

TEST_F(MenuBarTest, TheAccountRowPrefersTheEmailAndItsHelpTheName)
{
    MenuBarViewModel& model = makeMenuModel();
    // The row and its help show different things, so neither repeats the other: the email in view
    // and the name in the help. With a name known the initials come from it and not from the
    // email.
    EXPECT_EQ(model.account()->accountText(), library_tests::myEmail);
    EXPECT_EQ(model.account()->accountHelp(), QStringLiteral("Marta Rossi"));
    EXPECT_EQ(model.account()->accountInitials(), QStringLiteral("MR"));
    model.account()->openAccount();
    model.account()->signOut();
    model.account()->openSettings();
    EXPECT_EQ(menuEnvironment->accountOpened, 1);
    EXPECT_EQ(menuEnvironment->signOuts, 1);
    EXPECT_EQ(menuEnvironment->settingsOpened, 1);
    // The environment is asked each time, so the command disappears without a signal once there is
    // no settings window.
    menuEnvironment->settingsWindow = false;
    EXPECT_FALSE(model.account()->showsSettings());
}

// ---- placement

TEST(MenuBarPlacement, BesideTheIconInsideTheScreen)
{
    const QRect screen(0, 0, 1920, 1080);
    const QRect available(0, 28, 1920, 1052); // a top panel of 28
    const QSize popup(360, 500);
    struct Case {
        const char* name;
        std::optional<QRect> icon;
        QPoint pointer;
        QRect available;
        QRect expected;
    };
    // The window is centred on the icon with a gap of 4: 1500 + 12 - 180 = 1332, and 2 + 24 + 4 =
    // 30 under a top panel. Near the bottom it opens upwards, 1054 - 4 - 500 = 550. The result is
    // then pushed inside the available area: beside the right edge 1730 becomes 1920 - 360 = 1560.
    const Case cases[] = {
        {"top panel", QRect(1500, 2, 24, 24), {}, available, QRect(1332, 30, 360, 500)},
        {"bottom panel", QRect(1500, 1054, 24, 24), {}, QRect(0, 0, 1920, 1050), QRect(1332, 550, 360, 500)},
        {"top right corner", QRect(1900, 2, 20, 24), {}, available, QRect(1560, 30, 360, 500)},
        {"bottom left corner", QRect(0, 1056, 24, 24), {}, QRect(0, 0, 1920, 1050), QRect(0, 550, 360, 500)},
        {"no geometry, pointer near the bottom right", std::nullopt, QPoint(1910, 1070), screen,
         QRect(1560, 566, 360, 500)},
        {"empty geometry, pointer at the top", QRect(), QPoint(100, 5), available, QRect(0, 28, 360, 500)},
    };
    // Without a usable icon rectangle the pointer takes its place, and an empty rectangle counts
    // as none. From 1070 the window opens upwards to 1070 - 4 - 500 = 566; from 5 it would begin
    // at 9 and is moved down to 28, under the panel.
    for (const Case& c : cases)
        EXPECT_EQ(PopupPlacement::place(popup, c.icon, c.pointer, c.available), c.expected) << c.name;
    // Taller than the screen: from its top.
    EXPECT_EQ(PopupPlacement::place(QSize(360, 1200), QRect(1500, 2, 24, 24), {}, available).top(), 28);
}

} // namespace
} // namespace talvo::desk::menubar_tests
