// A recorded Italian call replayed through the coordinator, the real coach
// service, transport and HTTP client against the fake CRM service: the
// requests the service receives (route, second of the call, body) must equal
// the golden log, run after run.

#include "Talvo_Desk/Common/AppSettings.h"
#include "Talvo_Desk/Copilot/CopilotCoordinator.h"
#include "Talvo_Desk/tests/CoachNetworkFixture.h"

#include "BuildPaths.h"
#include "Support/Settings.h"
#include "TestSupport/Coroutines.h"
#include "TestSupport/TempFolder.h"

#include <QCoreApplication>
#include <QFile>

#include <algorithm>

#include <gtest/gtest.h>

using namespace std::chrono_literals;
using talvo::testing::FakeReply;
using talvo::testing::waitUntil;

namespace talvo::desk {
namespace {

// Replays a scripted call one second at a time on a clock the test advances itself. The replay
// method builds the settings, the network double, the session and the coordinator afresh, adds
// each line of the script to the session when its second comes, and notifies the coordinator's
// observer. It then waits for the coordinator's tasks to finish before the clock moves again, so
// each step starts from a settled state. The requests received are stamped with the call's second,
// sorted and joined into one text. The test compares two such texts with each other and then with
// the stored log.
struct ReplayLine {
    int second;
    meeting::SpeakerTrack track;
    const char* text;
};

// Seller on the microphone, the customer on the system track.
const QList<ReplayLine> replayCall = {
    {2, meeting::SpeakerTrack::microphone, "Buongiorno Anna, grazie del tempo che ci dedica oggi."},
    {5, meeting::SpeakerTrack::system, "Buongiorno, volevamo capire meglio come funziona la vostra piattaforma."},
    {9, meeting::SpeakerTrack::microphone, "Certo. Prima mi racconta quali obiettivi avete per questo trimestre?"},
    {14, meeting::SpeakerTrack::system, "Vogliamo ridurre i tempi di risposta ai clienti del trenta per cento."},
    {20, meeting::SpeakerTrack::microphone, "Chi altro è coinvolto nella decisione da parte vostra?"},
    {26, meeting::SpeakerTrack::system, "Decide il direttore commerciale, io preparo la valutazione."},
    {33, meeting::SpeakerTrack::system, "Però onestamente il prezzo mi sembra troppo alto per noi."},
    {40, meeting::SpeakerTrack::microphone, "Capisco. Che budget avevate previsto per il progetto?"},
    {47, meeting::SpeakerTrack::system, "Intorno ai diecimila euro all'anno, non di più."},
    {55, meeting::SpeakerTrack::microphone, "Possiamo fissare una demo con il direttore la prossima settimana?"},
    {62, meeting::SpeakerTrack::system, "Sì, martedì mattina andrebbe bene."},
    {70, meeting::SpeakerTrack::microphone, "Perfetto, le mando l'invito oggi stesso."},
};

// The replay writes the public fields directly, while the coordinator reads them through the
// overrides. The phase is a constant recording, so the start and end of the meeting reach the
// coordinator only through the explicit calls in the replay.
class ReplaySession final : public CopilotSession {
public:
    std::optional<Date> started;
    QList<meeting::CapturedSegment> list;
    // Runs parallel to the segment list: entry i is the arrival time of segment i, so both must
    // grow together.
    QList<Date> arrivals;
    std::optional<QString> deal;
    std::optional<capture::DetectedMeeting> meeting;
    // Stays empty until a callback is registered, which is why the replay tests it before calling.
    std::function<void()> observer;

    RecordingPhase state() const override { return RecordingPhase::recording; }
    std::optional<Date> startedAt() const override { return started; }
    const QList<meeting::CapturedSegment>& segments() const override { return list; }
    const QList<Date>& segmentArrivals() const override { return arrivals; }
    std::optional<meeting::CapturedSegment> counterpartVolatile() const override { return std::nullopt; }
    bool isLiveTranscribing() const override { return true; }
    std::optional<QString> linkedDealID() const override { return deal; }
    std::optional<capture::DetectedMeeting> sourceMeeting() const override { return meeting; }
    std::optional<QString> templateKey() const override { return std::nullopt; }
    bool templateChosenByHand() const override { return false; }
    void setTemplateKey(const QString&) override {}
    // Keeps the id alone and drops the second argument; linkedDealID gives the same id back from
    // then on.
    void linkDeal(const std::optional<QString>& id, const std::optional<QString>&) override { deal = id; }
    void setOnTranscriptChanged(std::function<void()> callback) override { observer = std::move(callback); }
};

class CopilotReplay : public talvo::testing::TempFolderTest {
protected:
    // Replays the call once, from a fresh service and coordinator, and gives the request log.
    QString replay()
    {
        // The counter rises before use, so the runs write settings-1.json and settings-2.json, and
        // the second replay cannot pick up values stored by the first.
        SettingsStore store(path(QStringLiteral("settings-%1.json").arg(++runs)));
        // The end of this key must equal the subject returned by currentSubject below, since the
        // choice is stored per account.
        store.set(QStringLiteral("copilotEnabled.sub-1"), true);
        store.set(QStringLiteral("copilotFrequency"), "everyPause");
        AppSettings settings(store, false);

        Date start;
        // The lambda names net inside net's own initializer and holds start by reference, so it
        // must not run before both are set. It yields whole seconds as text, for example "47",
        // which the sort below turns back into a number.
        testing::CoachNetwork net([&] { return QString::number(net.clock.now().secondsSince(start), 'f', 0); });
        start = net.clock.now();
        net.coach.script("/api/copilot/deal-candidates",
                         FakeReply::json(200,
                                         R"({"candidates":[{"dealId":"deal-7","title":"Rinnovo Ostrel",)"
                                         R"("companyName":"Ostrel","matchedContacts":1,"copilotAllowed":true}]})"));
        // The deal id is the one offered by the candidates reply above, so the confirmed deal and
        // its preparation agree.
        net.coach.setDefault(
            "/api/copilot/prepare",
            FakeReply::json(200,
                            R"({"dealId":"deal-7","title":"Rinnovo Ostrel","stage":{"current":{"key":"qualify"},)"
                            R"("chosen":{"key":"discovery","label":"Scoperta"},"source":"deal"},)"
                            R"("objectives":[{"id":"s1","text":"Capire chi decide","origin":"stage"}]})"));
        // The evidence word occurs in the customer's line at second 47.
        net.coach.setDefault("/api/copilot/sales-gaps",
                             FakeReply::json(200,
                                             R"({"items":[{"key":"budget","status":"partial","evidence":"diecimila"}],)"
                                             R"("gate":"evaluated","consumed":true})"));
        coach::CopilotService service(net.transport());
        ReplaySession session;
        session.started = start;
        capture::DetectedMeeting meeting;
        meeting.title = QStringLiteral("Chiamata Ostrel");
        meeting::MeetingAttendee customer;
        customer.email = QStringLiteral("anna@ostrel.it");
        meeting.attendees = {customer};
        session.meeting = meeting;

        CopilotCoordinator::Dependencies deps;
        // The dependencies hold plain pointers to locals of this method, so the coordinator must
        // be gone before any of them is.
        deps.service = &service;
        deps.session = &session;
        deps.clock = &net.clock;
        deps.settings = &settings;
        deps.isSignedIn = [] { return true; };
        deps.currentSubject = [] { return std::optional<QString>(QStringLiteral("sub-1")); };
        deps.currentEmail = [] { return std::optional<QString>(QStringLiteral("io@talvo.it")); };
        deps.liveTranscriptionAvailable = [] { return true; };
        // Held by pointer so that the coordinator can be destroyed partway through the method,
        // while the clock and the service still exist.
        auto owned = std::make_unique<CopilotCoordinator>(deps);
        CopilotCoordinator& coordinator = *owned;

        // Waits until none of the seven kinds of task is in flight. Without this, the clock could
        // move on while a reply was pending, and the stamps would depend on the machine's speed. A
        // failed wait marks the test as failed but lets the replay go on.
        auto settle = [&] {
            EXPECT_TRUE(waitUntil([&] {
                return !coordinator.hasCallTask() && !coordinator.hasStatusTask() && !coordinator.hasDealTask()
                    && !coordinator.hasPrepareTask() && !coordinator.hasContextTask() && !coordinator.hasCardsTask()
                    && !coordinator.hasObjectionTask();
            }));
        };
        // The clock has not been advanced yet, so requests received during this first settle are
        // stamped t=0.
        coordinator.meetingDidStart();
        settle();
        qsizetype next = 0;
        // Runs 80 seconds past the last line, which comes at second 70, so that the log also
        // covers what is sent during a long silence.
        for (int second = 1; second <= 150; ++second) {
            net.clock.advance(1s);
            // The cursor moves only on an exact match, so the script must be in ascending order
            // with seconds from 1 to 150; a line out of order would hold back all those after it.
            // The loop form lets several lines share a second.
            while (next < replayCall.size() && replayCall[next].second == second) {
                meeting::CapturedSegment segment;
                segment.track = replayCall[next].track;
                segment.text = QString::fromUtf8(replayCall[next].text);
                segment.start = second;
                // Each line is given a length of three seconds: the one at second 9 spans 9 to 12,
                // though it arrives when the clock reads 9.
                segment.end = second + 3;
                session.list.append(segment);
                session.arrivals.append(net.clock.now());
                // Called after both lists have grown, so the observer finds an arrival time for
                // the new segment.
                if (session.observer)
                    session.observer();
                ++next;
            }
            settle();
            // By now the lines at seconds 2, 5 and 9 have been delivered and the deal task has
            // settled; the line at 14 is the first to come after the confirmation.
            if (second == 12 && coordinator.dealLink().proposal())
                coordinator.confirmDeal(coordinator.dealLink().proposal()->candidates.first());
        }
        EXPECT_TRUE(coordinator.meetingDidEnd());
        owned.reset();
        // Cancelled sleeps resume through the event loop: let them end while the clock still exists.
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();

        // Requests of one second travel on parallel connections: within a
        // second the log is in route order, so that it does not depend on
        // which connection the server read first.
        auto entries = net.coach.log();
        // Stamps are compared as numbers because as text "10" would come before "9". The stable
        // sort keeps requests with the same second and route in the order they were logged.
        std::stable_sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) {
            if (a.stamp.toInt() != b.stamp.toInt())
                return a.stamp.toInt() < b.stamp.toInt();
            return a.path < b.path;
        });
        QString log;
        // The four values are filled in by a single arg call, so a percent sign followed by a
        // digit in a body is not taken for a placeholder.
        for (const auto& entry : entries)
            log += QStringLiteral("%1 %2 t=%3 %4\n")
                       .arg(entry.method, entry.path, entry.stamp, QString::fromUtf8(entry.body));
        return log;
    }

    int runs = 0;
};

} // namespace

TEST_F(CopilotReplay, RequestLogMatchesTheGoldenFile)
{
    const QString first = replay();
    const QString second = replay();
    // Comparing two runs first tells an unsteady replay apart from a real change against the
    // stored log.
    EXPECT_EQ(first, second);

    // Points into the source tree, so write mode updates the file kept with the tests.
    const QString goldenPath =
        QString::fromUtf8(build::sourceDir) + QStringLiteral("/Talvo_Desk/tests/data/coach-replay.log");
    QFile golden(goldenPath);
    // Only the variable's presence counts, not its value. The first run then replaces the file and
    // the comparison with it is skipped.
    if (qEnvironmentVariableIsSet("TALVO_WRITE_GOLDEN")) {
        ASSERT_TRUE(golden.open(QIODevice::WriteOnly | QIODevice::Truncate));
        golden.write(first.toUtf8());
        return;
    }
    // Stops here if the file cannot be opened, rather than comparing the log with empty text.
    ASSERT_TRUE(golden.open(QIODevice::ReadOnly)) << goldenPath.toStdString();
    // The file is opened without text translation, so line endings count: the log uses a bare
    // newline, and a copy with carriage returns would not match.
    EXPECT_EQ(first, QString::fromUtf8(golden.readAll()));
}

} // namespace talvo::desk
