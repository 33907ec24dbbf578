// The finished meeting's review over the app's own environment: the
// shell's countdown on the test clock, the real delivery service against
// the fake CRM service, a real store, and the network through the app's
// monitor over a scripted path. The card follows the countdown second by
// second, then the sending and the delivery; cancel, send now and retry do
// what they say; the AI note that arrives after the delivery comes to the
// front unless the user picked a tab; a failure reads as offline while the
// network is gone. (The fake services speak plain HTTP on loopback, an
// origin no backend link is made for: the link into the CRM is the unit
// tests'.)

#include "Talvo_Desk/tests/EnvironmentFixture.h"

#include "Networking/NetworkMonitor.h"
#include "Support/Texts.h"
#include "Talvo_Desk/Common/LibraryNavigation.h"
#include "Talvo_Desk/Delivery/ConnectivityMonitor.h"
#include "Talvo_Desk/Delivery/CrmDelivery.h"
#include "Talvo_Desk/NotesPanel/FinishedMeetingPanelModel.h"
#include "Talvo_Desk/Shell/NotePanelMeetingShell.h"
#include "TestSupport/Crm/FakeTranscriptService.h"

namespace talvo::desk::envtest {
namespace {

using library::DeliveryState;
using Phase = DeliveryCardModel::Phase;
using Tab = FinishedMeetingTabsModel::Tab;

class FinishedReviewPath final : public net::NetworkPathSource {
public:
    void start() override {}
    void report(bool satisfied) { Q_EMIT pathUpdated(satisfied); }
};

class FinishedMeetingDelivery : public EnvironmentTest {
protected:
    void SetUp() override
    {
        EnvironmentTest::SetUp();
        startEnvironment();
        signIn();
        settleProbe();
        AppFinishedMeetingEnvironment::Dependencies deps;
        deps.connectivity = &connectivity;
        deps.openUrl = [this](const QUrl& url) {
            opened.append(url);
            return true;
        };
        deps.raiseLibrary = [this] { ++raised; };
        deps.closePanel = [this] { ++closedPanels; };
        finishedEnvironment = std::make_unique<AppFinishedMeetingEnvironment>(
            AppFinishedMeetingEnvironment::Services{
                env->session(), env->autoDelivery(), env->delivery(), env->localTranscriber(), env->signIn(),
                env->ownership(), env->copilot(), env->settings(), env->library(), env->meetingBackends()},
            std::move(deps));
        FinishedMeetingPanelModel::Dependencies model;
        model.environment = finishedEnvironment.get();
        model.navigation = &env->navigation();
        model.settings = &env->settings();
        panel = std::make_unique<FinishedMeetingPanelModel>(std::move(model));
    }

    void TearDown() override
    {
        panel.reset();
        finishedEnvironment.reset();
        EnvironmentTest::TearDown();
    }

    bool reaches(Phase phase)
    {
        return talvo::testing::waitUntil([&] { return panel->delivery()->phase() == phase; });
    }

    // The AI note as the extraction stores it on the meeting after a delivery.
    void summaryArrives(const library::StoredMeetingPtr& meeting)
    {
        meeting->setAiSummary(QString::fromUtf8(talvo::testing::FakeTranscriptService::summary));
        env->library().save(QStringLiteral("ai-extraction"));
    }

    // Lets the network go or come back, as the app's monitor reports it.
    void setOnline(bool online)
    {
        path.report(online);
        ASSERT_TRUE(talvo::testing::waitUntil([&] { return connectivity.isOffline() == !online; }));
    }

    FinishedReviewPath path;
    net::NetworkMonitor monitor{path};
    ConnectivityMonitor connectivity{monitor};
    talvo::testing::FakeTranscriptService legacyTranscripts{legacyCrm};
    std::unique_ptr<AppFinishedMeetingEnvironment> finishedEnvironment;
    std::unique_ptr<FinishedMeetingPanelModel> panel;
    int raised = 0;
    int closedPanels = 0;
};

TEST_F(FinishedMeetingDelivery, TheCountdownSecondBySecondThenSendingAndDelivered)
{
    const auto meeting = storeTextMeeting();
    panel->setMeeting(meeting);
    ASSERT_EQ(panel->tabs()->tab(), Tab::transcript);
    QStringList announced;
    QObject::connect(panel.get(), &FinishedMeetingPanelModel::announcement,
                     [&](const QString& text) { announced.append(text); });
    QStringList titles;
    QList<double> fractions;
    env->autoDelivery().start(meeting);
    for (int second = 0; second < 5; ++second) {
        ASSERT_EQ(panel->delivery()->phase(), Phase::countdown);
        titles.append(panel->delivery()->phaseTitle());
        fractions.append(panel->delivery()->countdownFraction());
        clock.advance(1s);
    }
    EXPECT_EQ(titles,
              (QStringList{text("mac.finished.delivery.countdown.title %lld", 5),
                           text("mac.finished.delivery.countdown.title %lld", 4),
                           text("mac.finished.delivery.countdown.title %lld", 3),
                           text("mac.finished.delivery.countdown.title %lld", 2),
                           text("mac.finished.delivery.countdown.title %lld", 1)}));
    EXPECT_EQ(fractions, (QList<double>{1.0, 0.8, 0.6, 0.4, 0.2}));
    ASSERT_TRUE(reaches(Phase::delivered));
    EXPECT_EQ(legacyTranscripts.importRoute().hits(), 1);
    // The fakes' loopback origin is no backend's, so no AI note is asked of
    // it: once the delivery is over, the card says the note did not come.
    ASSERT_TRUE(talvo::testing::waitUntil([&] { return !env->delivery().busyReason(meeting->id()); }));
    EXPECT_TRUE(panel->tabs()->noteMissing());
    EXPECT_FALSE(panel->tabs()->showsWritingNote());
    // The AI note that arrives comes to the front: the user picked no tab.
    summaryArrives(meeting);
    EXPECT_EQ(panel->tabs()->aiSummary(), QString::fromUtf8(talvo::testing::FakeTranscriptService::summary));
    EXPECT_EQ(panel->tabs()->tab(), Tab::aiNote);
    EXPECT_FALSE(announced.isEmpty());
    EXPECT_EQ(announced.last(), text("mac.finished.delivery.delivered.title"));
    EXPECT_FALSE(announced.contains(text("mac.finished.delivery.countdown.title %lld", 4)))
        << "the seconds of the countdown are not announced";
}

TEST_F(FinishedMeetingDelivery, CancelSendNowAndTheUsersOwnTab)
{
    const auto meeting = storeTextMeeting();
    panel->setMeeting(meeting);
    env->autoDelivery().start(meeting);
    clock.advance(1s);
    panel->delivery()->cancelAutoSend();
    EXPECT_FALSE(env->autoDelivery().countdown());
    EXPECT_EQ(panel->delivery()->phase(), Phase::notSent);
    EXPECT_EQ(panel->delivery()->phaseTitle(), text("mac.finished.delivery.cancelled.title"));
    for (int second = 0; second < 6; ++second)
        clock.advance(1s);
    QCoreApplication::processEvents();
    EXPECT_EQ(legacyTranscripts.importRoute().hits(), 0) << "a cancelled countdown sends nothing";

    // Send now from a new countdown: at once, and only once.
    panel->tabs()->pickTab(int(Tab::myNotes));
    env->autoDelivery().start(meeting);
    EXPECT_TRUE(panel->delivery()->sendShortcut());
    EXPECT_FALSE(env->autoDelivery().countdown());
    ASSERT_TRUE(reaches(Phase::delivered));
    summaryArrives(meeting);
    EXPECT_EQ(legacyTranscripts.importRoute().hits(), 1);
    EXPECT_EQ(panel->tabs()->tab(), Tab::myNotes) << "the user's own pick stays";
}

TEST_F(FinishedMeetingDelivery, AFailureReadsAsOfflineWhileTheNetworkIsGoneAndRetrySends)
{
    const auto meeting = storeTextMeeting();
    meeting->setDeliveryState(DeliveryState::failed);
    meeting->setDeliveryError(QStringLiteral("Il CRM non ha risposto"));
    env->library().save(QStringLiteral("test"));
    panel->setMeeting(meeting);
    setOnline(true);
    EXPECT_EQ(panel->delivery()->phase(), Phase::failed);
    EXPECT_EQ(panel->delivery()->errorLine(), QStringLiteral("Il CRM non ha risposto"));

    setOnline(false);
    EXPECT_EQ(panel->delivery()->phase(), Phase::offline);
    EXPECT_FALSE(panel->delivery()->retryIsPrimary());
    setOnline(true);
    EXPECT_EQ(panel->delivery()->phase(), Phase::failed);
    EXPECT_EQ(legacyTranscripts.importRoute().hits(), 0) << "the link coming back sends nothing by itself";

    panel->delivery()->send();
    ASSERT_TRUE(reaches(Phase::delivered));
    EXPECT_EQ(legacyTranscripts.importRoute().hits(), 1);
    EXPECT_TRUE(panel->delivery()->errorLine().isEmpty());

    // Done forgets the meeting and closes the panel.
    panel->done();
    ASSERT_TRUE(talvo::testing::waitUntil([&] { return closedPanels == 1; }));
    EXPECT_FALSE(env->session().finishedMeeting());
}

} // namespace
} // namespace talvo::desk::envtest
