// The claimed meetings notice as the app runs it: the root environment over
// a real store claims the meetings recorded while signed out at the sign-in
// through the fake identity provider, and the notice sends the pending ones
// through the real CRM delivery to the fake CRM service.

#include "Talvo_Desk/tests/EnvironmentFixture.h"

#include "Talvo_Desk/Common/LibraryNavigation.h"
#include "Talvo_Desk/Home/ClaimedMeetingsNotice.h"
#include "Talvo_Desk/Library/LibraryHome.h"
#include "Talvo_Desk/Library/LibraryViewModel.h"
#include "Talvo_Desk/Library/WelcomePanelModel.h"
#include "Talvo_Desk/Shell/AppHomeEnvironment.h"
#include "TestSupport/Crm/FakeTranscriptService.h"

#include <QUuid>

namespace talvo::desk::envtest {
namespace {

// Runs the app's root environment over a store filled before sign-in, to follow claimed meetings
// from the local library to the fake CRM. The fixture adds meetings in a chosen delivery state and
// later reads the import requests both backends received. The order matters: meetings are saved,
// the store is handed to the environment, and only then does the sign-in claim them. The notice is
// then dismissed, brought back and used to send, with the persisted waiting list checked at each
// stage.
class HomeEnvironment : public EnvironmentTest {
protected:
    library::StoredMeetingPtr addUnowned(const QString& title, Date startedAt, library::DeliveryState state)
    {
        auto meeting = library::StoredMeeting::make(QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper(), title,
                                                    startedAt, QStringLiteral("it"), std::nullopt);
        meeting->setCaptureState(library::CaptureState::completed);
        meeting->setDeliverAsText(true);
        // The title is part of the transcript because importedTitles() recognises a request by
        // finding it in the body.
        meeting->setRawText(QStringLiteral("Io: ") + title + QStringLiteral(".\nInterlocutore: Salve."));
        meeting->setDeliveryState(state);
        // Only inserted here; the caller saves once after adding all its meetings.
        store->mainContext().insert(meeting);
        return meeting;
    }

    // The import requests both backends received, in order, by the title each transcript carries.
    QStringList importedTitles(const QStringList& titles) const
    {
        QStringList imported;
        // Goes through one backend after the other, so the order is that of arrival within a
        // backend. A meeting sent twice would appear twice.
        for (const auto* crm : {&newCrm, &legacyCrm})
            for (const auto& request : crm->requests())
                if (request.method == QStringLiteral("POST")
                    && request.path == QStringLiteral("/api/transcripts/import"))
                    for (const QString& title : titles)
                        if (request.body.contains(title.toUtf8()))
                            imported.append(title);
        return imported;
    }

    // Filled by the test and then moved into the environment. From then on it is null, and
    // meetings are reached through env->library().
    std::unique_ptr<library::MeetingStore> store;
    talvo::testing::FakeTranscriptService newTranscripts{newCrm};
    talvo::testing::FakeTranscriptService legacyTranscripts{legacyCrm};
};

TEST_F(HomeEnvironment, ThePendingClaimedMeetingsAreSentOneAfterTheOtherAndLeaveTheWaitingList)
{
    store = openStore();
    const Date now = clock.now();
    // Started two hours, an hour and a half and one hour ago, with a different delivery state
    // each, so both the order and the choice of meetings can be checked.
    const auto first = addUnowned(QStringLiteral("Prima"), now.addingSeconds(-7200), library::DeliveryState::pending);
    addUnowned(QStringLiteral("Già inviata"), now.addingSeconds(-5400), library::DeliveryState::delivered);
    const auto last = addUnowned(QStringLiteral("Ultima"), now.addingSeconds(-3600), library::DeliveryState::failed);
    store->save(QStringLiteral("test"));
    startEnvironment(std::move(store));
    signIn();
    settleProbe();
    // The claim covers all three, even the one already delivered; only the notice narrows them
    // down.
    ASSERT_EQ(env->launchRecovery().claimedMeetingIDs().size(), 3);

    AppHomeEnvironment homeEnvironment(homeServices(), nullptr);
    LibraryViewModel library(env->library(), env->navigation(), env->libraryEnvironment(), env->clock());
    LibraryHome home(homeEnvironment, library, env->clock(), QLocale(QLocale::Italian, QLocale::Italy));
    ClaimedMeetingsNotice& notice = *home.welcome()->claimed();
    // The library fills its list over turns of the event loop, so the notice is read only once all
    // three meetings are there.
    ASSERT_TRUE(talvo::testing::waitUntil([&] { return library.settledMeetings().size() == 3; }));
    EXPECT_TRUE(notice.isShown());
    // Newest first: the failed one from an hour ago, then the pending one from two hours ago. A
    // failed delivery counts as pending, a delivered one does not.
    EXPECT_EQ(notice.pendingMeetingIDs(), (QStringList{last->id(), first->id()}));
    EXPECT_TRUE(env->settings().claimedMeetingsAwaitingExplicitSend().contains(first->id()));

    // "Later" only hides the notice.
    const QStringList claimed = env->launchRecovery().claimedMeetingIDs();
    notice.dismiss();
    EXPECT_FALSE(notice.isShown());
    EXPECT_TRUE(env->settings().claimedMeetingsAwaitingExplicitSend().contains(first->id()));
    // Puts back the ids copied before the dismissal, so the notice has meetings to send again.
    env->launchRecovery().setClaimedMeetingIDs(claimed);

    notice.sendAll();
    // sendAll() returns while the deliveries are still running, so the checks up to the wait see
    // the state before any answer.
    EXPECT_TRUE(notice.isSending());
    // Off the waiting list before the first delivery has an answer.
    EXPECT_FALSE(env->settings().claimedMeetingsAwaitingExplicitSend().contains(first->id()));
    EXPECT_FALSE(env->settings().claimedMeetingsAwaitingExplicitSend().contains(last->id()));
    ASSERT_TRUE(talvo::testing::waitUntil([&] { return !notice.isSending(); }));
    // The delivered title is searched for as well, so its absence shows that it was not sent a
    // second time.
    EXPECT_EQ(importedTitles({QStringLiteral("Prima"), QStringLiteral("Già inviata"), QStringLiteral("Ultima")}),
              (QStringList{QStringLiteral("Ultima"), QStringLiteral("Prima")}));
    // Fetched again by id from the environment's store, which is where the delivery records its
    // result.
    EXPECT_EQ(env->library().mainContext().fetch(first->id())->deliveryState(), library::DeliveryState::delivered);
    EXPECT_EQ(env->library().mainContext().fetch(last->id())->deliveryState(), library::DeliveryState::delivered);
    EXPECT_TRUE(env->launchRecovery().claimedMeetingIDs().isEmpty());
    EXPECT_FALSE(notice.isShown());
}

} // namespace
} // namespace talvo::desk::envtest
