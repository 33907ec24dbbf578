// The meeting detail view's decisions on meetings of a real store: which
// notices show and when the block appears, the send button's presence,
// title, style and enabled rule, the send with the claimed list pruned
// first, the transcription on this computer and its three outcomes, the
// links re-targeted after the picker, the link into the CRM, the notice of a
// meeting on the other backend, the failure hints, the header and the
// sections, the Escape rule, what a change of meeting resets, and that each
// part's model tells its view only of a change of what it shows.

#include "MeetingDetailFixture.h"
#include "MeetingDocumentTestSupport.h"
#include "PartSignals.h"

#include "MeetingLibrary/tests/StorePages.h"
#include "Support/Texts.h"
#include "Talvo_Desk/Common/MeetingLabels.h"
#include "Talvo_Desk/MeetingDetail/SpeakingShareModels.h"
#include "TestSupport/Coroutines.h"

#include <gtest/gtest.h>

namespace talvo::desk::detail_tests {
namespace {

using designkit::CalloutTone;
using library::CaptureState;
namespace tt = ::talvo::testing;

// A new meeting and a new view model serve each row. The whole list of kinds is compared, so a row
// fails on a missing notice, an extra one or a wrong order. `hasNotices` is checked apart, because
// a failure hint is in the list while the block stays closed.
TEST_F(MeetingDetailTest, EachNoticeShowsAloneAndTheFailureHintNeverOpensTheBlock)
{
    // `arrange` runs after the meeting is shown, so a row also checks that the notices follow a
    // change made to a meeting already on screen. `kinds` is the full expected list, from top to
    // bottom.
    struct Case {
        const char* name;
        std::function<void(MeetingDetailTest&, const StoredMeetingPtr&)> arrange;
        QStringList kinds;
        bool hasNotices;
    };
    const QList<Case> cases = {
        {"nothing", [](auto&, auto&) {}, {}, false},
        {"feedback",
         [](MeetingDetailTest& t, auto&) {
             // Feedback is held by the notices model and not by the meeting, so this row reaches
             // through the fixture. That works because `show` has built `detail` before `arrange`
             // is called.
             t.detail->notices()->showFeedback({QStringLiteral("Copiato."), CalloutTone::info});
         },
         {QStringLiteral("feedback")},
         true},
        {"recovered, not delivered",
         [](auto&, const StoredMeetingPtr& m) { m->setCaptureState(CaptureState::recovered); },
         {QStringLiteral("recovered")},
         true},
        {"recovered and delivered",
         [](auto&, const StoredMeetingPtr& m) {
             // The row above shows that a recovered capture alone gives a notice. Delivery takes
             // it away, although the capture state still says recovered.
             m->setCaptureState(CaptureState::recovered);
             m->setDeliveryState(DeliveryState::delivered);
         },
         {},
         false},
        {"microphone only",
         [](auto&, const StoredMeetingPtr& m) { m->setSystemAudioMissing(true); },
         {QStringLiteral("onlyMic")},
         true},
        {"speaker disclosure",
         [](auto&, const StoredMeetingPtr& m) { m->setSpeakerDisclosure(QStringLiteral("Voci stimate.")); },
         {QStringLiteral("speakerDisclosure")},
         true},
        {"delivery error",
         [](auto&, const StoredMeetingPtr& m) { m->setDeliveryError(QStringLiteral("Il CRM ha rifiutato.")); },
         {QStringLiteral("deliveryError")},
         true},
        {"other backend",
         [](auto&, const StoredMeetingPtr& m) {
             // The fake resolves a meeting's backend from its origin together with its CRM link,
             // so the row sets both. The legacy origin is one of the fake pair's two, but the
             // selected side is the new one.
             m->setLinkedDealID(QStringLiteral("deal-1"));
             m->setRemoteOrigin(detailLegacyOrigin);
         },
         {QStringLiteral("otherBackend")},
         true},
        {"local transcription failed",
         [](MeetingDetailTest& t, const StoredMeetingPtr& m) {
             // The fake keeps one failure with the id of its meeting and answers for that id
             // alone. `setFailure` also emits `localTranscriptionChanged`, as a model already on
             // screen has to be told.
             t.fake.setFailure(m->id(), QStringLiteral("Modello vocale mancante."));
         },
         {QStringLiteral("localTranscription")},
         true},
        {"failure hint alone",
         [](MeetingDetailTest& t, const StoredMeetingPtr& m) {
             // The track gives the meeting audio and the fake has speech by default, so a failed
             // delivery has a hint to offer. The hint is listed as a kind, yet `hasNotices` stays
             // false.
             t.addTrack(m);
             m->setDeliveryState(DeliveryState::failed);
         },
         {QStringLiteral("failureHint")},
         false},
        {"everything, in order",
         [](MeetingDetailTest& t, const StoredMeetingPtr& m) {
             // The setters run in another order than the expected kinds: the feedback comes last
             // here and first in the list. The order is thus shown to be the model's own and not
             // that of the events.
             t.addTrack(m);
             m->setDeliveryState(DeliveryState::failed);
             m->setCaptureState(CaptureState::recovered);
             m->setSystemAudioMissing(true);
             m->setSpeakerDisclosure(QStringLiteral("Voci stimate."));
             m->setDeliveryError(QStringLiteral("Il CRM ha rifiutato."));
             // A contact link serves here where the row for the other backend used a deal. The
             // origin is neither of the fake pair's two, and it still counts as another backend.
             m->setLinkedContactID(QStringLiteral("contact-1"));
             m->setRemoteOrigin(QStringLiteral("https://altrove.test"));
             t.fake.setFailure(m->id(), QStringLiteral("Modello vocale mancante."));
             t.detail->notices()->showFeedback({QStringLiteral("Copiato."), CalloutTone::info});
         },
         {QStringLiteral("feedback"), QStringLiteral("recovered"), QStringLiteral("onlyMic"),
          QStringLiteral("speakerDisclosure"), QStringLiteral("deliveryError"), QStringLiteral("otherBackend"),
          QStringLiteral("localTranscription"), QStringLiteral("failureHint")},
         true},
    };
    int index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // `show` builds a view model only when there is none, so the reset gives every row a fresh
        // one. The fake lives through all the rows, and its failure has to be cleared by hand.
        detail.reset();
        fake.failure.reset();
        // The store is shared by the rows, so every meeting needs an id of its own: notice-0,
        // notice-1 and so on.
        const auto meeting = addMeeting(QStringLiteral("notice-%1").arg(index++), QStringLiteral("Chiamata"),
                                        library_tests::libraryDaysAgo(1));
        show(meeting);
        c.arrange(*this, meeting);
        EXPECT_EQ(noticeKinds(), c.kinds);
        EXPECT_EQ(detail->notices()->hasNotices(), c.hasNotices);
    }
}

// A meeting whose row lies on a damaged page of the library: its detail
// says so before anything else, and what the user can do; the meetings on
// the other pages say nothing of the kind.
TEST_F(MeetingDetailTest, AMeetingThatCannotBeReadSaysSoFirst)
{
    // Rows of about 1.5 KB: two or three to a page, the table on several.
    QStringList ids;
    for (int i = 0; i < 12; ++i) {
        const auto meeting = addMeeting(QStringLiteral("page-%1").arg(i), QStringLiteral("Chiamata %1").arg(i),
                                        library_tests::libraryDaysAgo(i + 1));
        // The letter changes with the row, from a to l, and the length of the text is what spreads
        // twelve meetings over several pages.
        meeting->setSegments({{0.0, 30.0, QStringLiteral("Io"), QString(1500, QLatin1Char('a' + i))}});
        ids.append(meeting->id());
    }
    // The rows have to be in the database before their numbers are asked for and before the file
    // is read page by page.
    store->save(QStringLiteral("test"));
    const QString file = store->container().path();
    // This maps meeting ids to row numbers and is taken while the store is still open. Further
    // down it is read backwards with `key`, from a row found on a page to the meeting it belongs
    // to.
    const QHash<QString, qint64> rows = store->mainContext().storedRows(ids);
    // The library environment was built on a reference to the store, so it goes first. It is made
    // anew once the store is open again.
    environment.reset();
    store.reset(); // its journal folded into the file
    const QList<int> leaves = library::testing::pagesOf(file, "StoredMeeting", "leaf");
    // With four leaves or more the middle one is at index 2 or higher, so it can't be the first
    // leaf, where the healthy neighbour is taken from below.
    ASSERT_GE(leaves.size(), 4);
    const int damaged = leaves.at(leaves.size() / 2);
    // The first row on the chosen page names the meeting to show. If the page gave no row, or one
    // that is not in the map, `key` would return an empty string, which the next line catches.
    const QString victim = rows.key(library::testing::rowsOnLeafPage(file, damaged).value(0));
    ASSERT_FALSE(victim.isEmpty());
    // The store is opened while the file is still whole, and the page is overwritten afterwards.
    // The damage is therefore met when the meeting is read, and not while the library opens.
    store = library::MeetingStore::open({path(QStringLiteral("library")), std::nullopt}, clock.now());
    environment = std::make_unique<library_tests::TestLibraryEnvironment>(*store, recordings, clock);
    // A fatal assertion inside a helper leaves just that helper. The wrapper stops the test here
    // as well, so that it doesn't go on with a page that was not damaged.
    ASSERT_NO_FATAL_FAILURE(library::testing::overwritePage(file, damaged));

    // The view model is built by this call, after the store was opened again. `makeDetail` hands
    // it the bare store pointer, so one built earlier in the test would still point to the store
    // that was closed.
    show(store->mainContext().fetch(victim));
    const QVariantList notices = detail->notices()->notices();
    ASSERT_FALSE(notices.isEmpty());
    // Index 0 is the point of the check: the unreadable notice has to come before whatever else
    // the meeting gives rise to.
    EXPECT_EQ(notices[0].toMap().value(QStringLiteral("kind")).toString(), QStringLiteral("unreadable"));
    EXPECT_EQ(notices[0].toMap().value(QStringLiteral("text")).toString(), text("mac.detail.unreadable"));
    EXPECT_EQ(notices[0].toMap().value(QStringLiteral("tone")).toInt(), int(CalloutTone::error));
    EXPECT_TRUE(detail->notices()->hasNotices());

    // The neighbour comes from the first leaf, which the size check above keeps apart from the
    // damaged one. Showing it moves the same view model on, so the notice must also go away with
    // the meeting.
    const QString neighbour = rows.key(library::testing::rowsOnLeafPage(file, leaves.first()).value(0));
    show(store->mainContext().fetch(neighbour));
    EXPECT_FALSE(noticeKinds().contains(QStringLiteral("unreadable")));
}

// Both texts come from the meeting itself. The first looks like a key of the text table on
// purpose: if it were looked up, the notice would show the translated sentence and the comparison
// would fail.
TEST_F(MeetingDetailTest, NoticeTextsAreTheStoredOnesAndTheToneOfTheirKind)
{
    const auto meeting =
        addMeeting(QStringLiteral("texts"), QStringLiteral("Chiamata"), library_tests::libraryDaysAgo(1));
    meeting->setSpeakerDisclosure(QStringLiteral("mac.detail.sent")); // shown as stored, never looked up
    meeting->setDeliveryError(QStringLiteral("Rifiutata: quota esaurita"));
    show(meeting);
    const QVariantList notices = detail->notices()->notices();
    // The size is asserted because the lines below index both entries. The disclosure stands
    // before the delivery error, as in the full list of the test above.
    ASSERT_EQ(notices.size(), 2);
    EXPECT_EQ(notices[0].toMap().value(QStringLiteral("text")).toString(), QStringLiteral("mac.detail.sent"));
    EXPECT_EQ(notices[0].toMap().value(QStringLiteral("tone")).toInt(), int(CalloutTone::info));
    EXPECT_EQ(notices[1].toMap().value(QStringLiteral("text")).toString(), QStringLiteral("Rifiutata: quota esaurita"));
    EXPECT_EQ(notices[1].toMap().value(QStringLiteral("tone")).toInt(), int(CalloutTone::error));
}

// Presence, title, style and enabled state are four separate answers. They are all checked in
// every row, also where the button is absent: without an owner it isn't shown, yet its title and
// enabled state still have expected values.
TEST_F(MeetingDetailTest, SendButtonPresenceTitleStyleAndEnabledRule)
{
    struct Case {
        const char* name;
        DeliveryState state;
        std::optional<QString> owner;
        bool segments;
        bool audio;
        bool speech;
        bool present;
        const char* titleKey;
        bool prominent;
        bool enabled;
    };
    // The owner has three cases. This subject and an optional that holds an empty string both show
    // the button, while an optional without a value hides it. Testing the string for emptiness
    // would confuse the last two.
    const std::optional<QString> me = library_tests::mySubject;
    const QList<Case> cases = {
        {"pending, no transcript", DeliveryState::pending, me, false, false, true, true, "mac.common.sendToCrm", true,
         true},
        {"pending with transcript", DeliveryState::pending, me, true, false, true, true, "mac.common.sendTextToCrm",
         true, true},
        {"empty owner still sends", DeliveryState::pending, QString(), false, false, true, true, "mac.common.sendToCrm",
         true, true},
        {"no owner", DeliveryState::pending, std::nullopt, false, false, true, false, "mac.common.sendToCrm", true,
         true},
        {"delivered", DeliveryState::delivered, me, true, false, true, false, "mac.common.sendTextToCrm", true, true},
        {"sending", DeliveryState::sending, me, false, false, true, true, "mac.common.sendToCrm", true, false},
        {"failed, can transcribe here", DeliveryState::failed, me, false, true, true, true, "mac.finished.retrySend",
         false, true},
        {"failed, no speech model", DeliveryState::failed, me, false, true, false, true, "mac.finished.retrySend", true,
         true},
        {"failed with a transcript", DeliveryState::failed, me, true, true, true, true, "mac.finished.retrySend", true,
         true},
    };
    int index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        detail.reset();
        // The capability is set while no view model exists, so the model built by `show` starts
        // with it and no change signal is needed.
        fake.speech = c.speech;
        const auto meeting = addMeeting(QStringLiteral("send-%1").arg(index++), QStringLiteral("Chiamata"),
                                        library_tests::libraryDaysAgo(1), c.owner);
        if (c.audio)
            addTrack(meeting);
        if (c.segments)
            meeting->setSegments({{0, 4, QStringLiteral("Io"), QStringLiteral("Buongiorno.")}});
        meeting->setDeliveryState(c.state);
        show(meeting);
        EXPECT_EQ(detail->actions()->showsSendButton(), c.present);
        EXPECT_EQ(detail->actions()->sendButtonTitle(), text(c.titleKey));
        // The help is the current title followed by the shortcut, so it changes with the title: a
        // failed delivery reads as the retry there too.
        EXPECT_EQ(detail->actions()->sendHelp(), text(c.titleKey) + QStringLiteral(" (Ctrl+↩)"));
        EXPECT_EQ(detail->actions()->sendProminent(), c.prominent);
        EXPECT_EQ(detail->actions()->sendEnabled(), c.enabled);
        // The transcribe button takes the prominent style exactly when the send gives it up.
        if (detail->actions()->canTranscribeLocally()) {
            // In the row where a failed meeting can be transcribed here, `sendProminent` is false
            // and this is true. Two prominent buttons side by side, or none, would break the rule.
            EXPECT_EQ(detail->actions()->transcribeProminent(), c.state == DeliveryState::failed);
        }
    }
}

// The order matters: the countdown is cancelled, the claimed list is saved without this meeting,
// and then the delivery starts. The outcome becomes feedback, with the meeting's stored error
// preferred to the generic text.
TEST_F(MeetingDetailTest, SendingTakesTheMeetingOutOfTheClaimedListFirstAndReportsTheOutcome)
{
    struct Case {
        const char* name;
        std::function<bool(const StoredMeetingPtr&)> delivery;
        QString feedback;
        CalloutTone tone;
    };
    const QList<Case> cases = {
        {"delivered", [](const StoredMeetingPtr&) { return true; }, text("mac.detail.sent"), CalloutTone::info},
        {"failed with a stored error",
         [](const StoredMeetingPtr& m) {
             // The error is written while the delivery runs, so the feedback has to read it from
             // the meeting after the delivery has returned, and not before.
             m->setDeliveryError(QStringLiteral("Il CRM non risponde."));
             return false;
         },
         QStringLiteral("Il CRM non risponde."), CalloutTone::error},
        {"failed without an error", [](const StoredMeetingPtr&) { return false; }, text("mac.detail.sendFailed"),
         CalloutTone::error},
    };
    int index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        detail.reset();
        const QString id = QStringLiteral("claimed-%1").arg(index++);
        const auto meeting = addMeeting(id, QStringLiteral("Chiamata"), library_tests::libraryDaysAgo(1));
        // The fake and its log are shared by the rows. Without clearing, the comparison of the
        // whole list below would also see the calls of the rows before.
        fake.calls.clear();
        // The ids are given out of order and a set has no fixed order, so the fake sorts them
        // before it logs. With this meeting removed, the entry reads "claimed other-a,other-b".
        fake.claimed = {QStringLiteral("other-b"), id, QStringLiteral("other-a")};
        fake.delivery = c.delivery;
        // Both flags start with the opposite of what is expected, so the checks below fail if the
        // delivery hook is never called.
        bool workingDuringDelivery = false;
        bool sendEnabledDuringDelivery = true;
        // The fake calls this after it has logged the delivery and before it returns the outcome,
        // the moment when the model must be busy. The hook writes into locals of this row, so
        // every row installs its own.
        fake.duringDelivery = [&] {
            workingDuringDelivery = detail->actions()->isWorking();
            sendEnabledDuringDelivery = detail->actions()->sendEnabled();
        };
        show(meeting);
        tt::runToCompletion(detail->actions()->runSendToCrm());
        // The whole log is compared, so an extra call, a second save of the claimed list or a
        // delivery that starts too early would each fail.
        EXPECT_EQ(fake.calls,
                  (QStringList{QStringLiteral("cancel ") + id, QStringLiteral("claimed other-a,other-b"),
                               QStringLiteral("deliver ") + id}));
        EXPECT_TRUE(workingDuringDelivery);
        EXPECT_FALSE(sendEnabledDuringDelivery);
        // The busy state has to end after a failure as well as after a success, or the send button
        // would stay disabled and no retry would be possible.
        EXPECT_FALSE(detail->actions()->isWorking());
        ASSERT_TRUE(detail->notices()->feedback().has_value());
        EXPECT_EQ(detail->notices()->feedback()->text, c.feedback);
        EXPECT_EQ(detail->notices()->feedback()->tone, c.tone);
        EXPECT_EQ(noticeKinds().value(0), QStringLiteral("feedback"));
    }
}

// Two guards are tested: a send that is already running, and a chat composer that has the focus
// and needs the same keys for itself.
TEST_F(MeetingDetailTest, ASendIsRefusedWhileOneRunsAndTheShortcutYieldsToTheComposer)
{
    const auto meeting =
        addMeeting(QStringLiteral("once"), QStringLiteral("Chiamata"), library_tests::libraryDaysAgo(1));
    show(meeting);
    // The hook tries the shortcut again from inside the running delivery, the moment when a second
    // send could slip in. The expectation sits in the hook and is checked when the delivery
    // reaches it.
    fake.duringDelivery = [this] { EXPECT_FALSE(detail->sendShortcut()); };
    detail->setComposerFocused(true);
    EXPECT_FALSE(detail->sendShortcut());
    // The log is wholly empty, so a refused shortcut does not even cancel the countdown or touch
    // the claimed list.
    EXPECT_TRUE(fake.calls.isEmpty());
    detail->setComposerFocused(false);
    // True means that the shortcut was taken and a send began. The call gives back no task to wait
    // for, so the events are processed next, before the deliveries are counted.
    EXPECT_TRUE(detail->sendShortcut());
    QCoreApplication::processEvents();
    // The log also holds the entries for the countdown and the claimed list, so it is filtered
    // first. One delivery remains, although the shortcut was pressed again while it ran.
    EXPECT_EQ(fake.calls.filter(QStringLiteral("deliver")).size(), 1);
}

// There are three outcomes and one success message. A transcription that failed or did not run
// leaves no feedback, not even the one that stood there before.
TEST_F(MeetingDetailTest, TheSuccessCalloutAppearsOnlyAfterATranscriptionThatRan)
{
    struct Case {
        const char* name;
        LocalTranscriptionOutcome outcome;
        bool success;
    };
    const QList<Case> cases = {
        {"ran", LocalTranscriptionOutcome::transcribed(), true},
        {"failed", LocalTranscriptionOutcome::failed(QStringLiteral("Audio illeggibile.")), false},
        {"not run", LocalTranscriptionOutcome::notRun(), false},
    };
    int index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        detail.reset();
        const auto meeting = addMeeting(QStringLiteral("local-%1").arg(index++), QStringLiteral("Chiamata"),
                                        library_tests::libraryDaysAgo(1));
        addTrack(meeting);
        show(meeting);
        // An old message is planted first. Without it, the rows that expect no feedback would pass
        // even if the start of a transcription cleared nothing.
        detail->notices()->showFeedback({QStringLiteral("Messaggio di prima"), CalloutTone::warning});
        // `holdTranscription` is not set, so the fake returns this outcome at once, without naming
        // the meeting as the one being transcribed.
        fake.transcription = c.outcome;
        tt::runToCompletion(detail->actions()->runLocalTranscription());
        EXPECT_EQ(fake.calls.last(), QStringLiteral("transcribe ") + meeting->id());
        if (c.success) {
            ASSERT_TRUE(detail->notices()->feedback().has_value());
            EXPECT_EQ(detail->notices()->feedback()->text, text("mac.detail.transcribedLocally"));
            EXPECT_EQ(detail->notices()->feedback()->tone, CalloutTone::info);
        } else {
            // Cleared at the start, and nothing said after.
            EXPECT_FALSE(detail->notices()->feedback().has_value());
        }
    }
}

// The offer needs a speech model, audio, and a transcript that is missing or partial. The last two
// rows differ in the partial flag alone: false gives no offer, true gives one.
TEST_F(MeetingDetailTest, TranscriptionOnThisComputerIsOfferedOnlyWhenItCanHelp)
{
    struct Case {
        const char* name;
        bool speech;
        CaptureState capture;
        bool audio;
        bool segments;
        // The flag has three states. No value goes with the rows that have no transcript, while
        // false and true tell a complete live transcript from a partial one.
        std::optional<bool> partial;
        bool offered;
    };
    const QList<Case> cases = {
        {"audio, no transcript", true, CaptureState::completed, true, false, std::nullopt, true},
        {"recovered", true, CaptureState::recovered, true, false, std::nullopt, true},
        {"no speech model", false, CaptureState::completed, true, false, std::nullopt, false},
        {"no audio", true, CaptureState::completed, false, false, std::nullopt, false},
        {"complete transcript", true, CaptureState::completed, true, true, false, false},
        {"partial live transcript", true, CaptureState::completed, true, true, true, true},
    };
    int index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        detail.reset();
        fake.speech = c.speech;
        const auto meeting = addMeeting(QStringLiteral("offer-%1").arg(index++), QStringLiteral("Chiamata"),
                                        library_tests::libraryDaysAgo(1));
        if (c.audio)
            addTrack(meeting);
        if (c.segments)
            meeting->setSegments({{0, 4, QStringLiteral("Io"), QStringLiteral("Buongiorno.")}});
        meeting->setLiveTranscriptPartial(c.partial);
        meeting->setCaptureState(c.capture);
        show(meeting);
        EXPECT_EQ(detail->actions()->canTranscribeLocally(), c.offered);
    }
    // While this meeting is being transcribed the button shows its progress and rests.
    fake.speech = true;
    const auto busy = addMeeting(QStringLiteral("busy"), QStringLiteral("Chiamata"), library_tests::libraryDaysAgo(1));
    addTrack(busy);
    show(busy);
    // Writing the field tells nobody, so the signal is emitted by hand, as the fake does itself
    // when it holds a transcription. The model already shows this meeting and has to pick up the
    // change.
    fake.transcribing = busy->id();
    emit fake.localTranscriptionChanged();
    EXPECT_TRUE(detail->actions()->isTranscribing());
    EXPECT_FALSE(detail->actions()->transcribeEnabled());
}

// The hint depends on what the user can do next. With speech, audio and no transcript it points to
// transcribing here; without speech it becomes a warning; with a transcript, or without audio,
// there is none.
TEST_F(MeetingDetailTest, FailureHintsFollowTheSpeechCapability)
{
    struct Case {
        const char* name;
        bool speech;
        bool audio;
        bool segments;
        // No value means that no hint is expected. The tone of such a row is a filler and isn't
        // compared.
        std::optional<QString> hintKey;
        CalloutTone tone;
    };
    const QList<Case> cases = {
        {"speech, audio, no transcript", true, true, false, QStringLiteral("mac.finished.failedLocalHint"),
         CalloutTone::info},
        {"speech, transcript complete", true, true, true, std::nullopt, CalloutTone::info},
        {"no speech, audio, no transcript", false, true, false, QStringLiteral("mac.finished.failedNoLocalHint"),
         CalloutTone::warning},
        {"no speech, no audio", false, false, false, std::nullopt, CalloutTone::info},
        {"no speech, transcript", false, true, true, std::nullopt, CalloutTone::info},
    };
    int index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        detail.reset();
        fake.speech = c.speech;
        const auto meeting = addMeeting(QStringLiteral("hint-%1").arg(index++), QStringLiteral("Chiamata"),
                                        library_tests::libraryDaysAgo(1));
        if (c.audio)
            addTrack(meeting);
        if (c.segments)
            meeting->setSegments({{0, 4, QStringLiteral("Io"), QStringLiteral("Buongiorno.")}});
        meeting->setDeliveryState(DeliveryState::failed);
        show(meeting);
        const auto hint = detail->notices()->deliveryFailureHint();
        // This is an assertion because the block below reads `hintKey` whenever there is a hint. A
        // hint where none is expected would otherwise read an optional without a value.
        ASSERT_EQ(hint.has_value(), c.hintKey.has_value());
        if (hint) {
            EXPECT_EQ(hint->text, text(c.hintKey->toUtf8().constData()));
            EXPECT_EQ(hint->tone, c.tone);
        }
        // Not failed: no hint at all.
        meeting->setDeliveryState(DeliveryState::pending);
        // The delivery state changes on the meeting already shown, and the hint must be gone at
        // the next reading, without showing the meeting again.
        EXPECT_FALSE(detail->notices()->deliveryFailureHint().has_value());
    }
}

// Closing the picker compares the links with the snapshot taken when it opened. On a meeting of
// another backend, a link that didn't change is stale and dropped, a newly picked one is kept, and
// the origin moves to the selected backend.
TEST_F(MeetingDetailTest, RelinkAfterThePickerKeepsOrRetargetsTheLinksAndSavesOnlyARealChange)
{
    using Links = routing::MeetingRelink::Links;
    const std::optional<QString> none;
    // `before` is what the meeting holds when the picker opens, `picked` what the picker leaves,
    // `expected` what remains after closing. `saves` counts the saves made by closing, not the one
    // the picker makes itself.
    struct Case {
        const char* name;
        std::optional<QString> transcript;
        std::optional<QString> origin;
        Links before;
        Links picked;
        Links expected;
        std::optional<QString> expectedOrigin;
        bool saves;
    };
    // Despite its name, the helper wraps contact and transcript ids too, since all of them are
    // optional strings.
    const auto deal = [](const char* id) { return std::optional<QString>(QString::fromLatin1(id)); };
    // Take the row for the other backend: deal-1 was there before and is still there, so it
    // belongs to the legacy side and goes. contact-9 is new, so it stays, and the origin changes
    // from the legacy address to the new one.
    const QList<Case> cases = {
        {"closed without a choice",
         none,
         detailLegacyOrigin,
         {deal("deal-1"), none},
         {deal("deal-1"), none},
         {deal("deal-1"), none},
         detailLegacyOrigin,
         false},
        // What the picker saved already is all there is: nothing more to save.
        {"delivered keeps its origin",
         deal("tr-1"),
         detailNewOrigin,
         {deal("deal-1"), none},
         {deal("deal-2"), none},
         {deal("deal-2"), none},
         detailNewOrigin,
         false},
        {"no link left clears the origin",
         none,
         detailNewOrigin,
         {deal("deal-1"), none},
         {none, none},
         {none, none},
         none,
         true},
        {"other backend drops its stale deal",
         none,
         detailLegacyOrigin,
         {deal("deal-1"), none},
         {deal("deal-1"), deal("contact-9")},
         {none, deal("contact-9")},
         detailNewOrigin,
         true},
        {"unknown origin drops its stale contact",
         none,
         QStringLiteral("https://altrove.test"),
         {none, deal("contact-1")},
         {deal("deal-5"), deal("contact-1")},
         {deal("deal-5"), none},
         detailNewOrigin,
         true},
        {"unbound takes the selected origin",
         none,
         none,
         {none, none},
         {deal("deal-3"), none},
         {deal("deal-3"), none},
         detailNewOrigin,
         true},
    };
    int index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        detail.reset();
        const auto meeting = addMeeting(QStringLiteral("relink-%1").arg(index++), QStringLiteral("Chiamata"),
                                        library_tests::libraryDaysAgo(1));
        meeting->setRemoteTranscriptID(c.transcript);
        meeting->setRemoteOrigin(c.origin);
        meeting->setLinkedDealID(c.before.dealID);
        meeting->setLinkedContactID(c.before.contactID);
        // Saving here leaves nothing pending, so what is saved or left unsaved later comes from
        // the picker and its closing.
        store->save(QStringLiteral("test"));
        show(meeting);
        // Opening takes the snapshot of the links and turns linking on. The fake returns no picker
        // object, and the linking state doesn't depend on one.
        detail->actions()->openEntityPicker();
        ASSERT_TRUE(detail->actions()->isLinking());
        ASSERT_TRUE(detail->actions()->linksBeforePicker().has_value());
        // What the picker does: the link set, saved under its own label.
        meeting->setLinkedDealID(c.picked.dealID);
        meeting->setLinkedContactID(c.picked.contactID);
        // In the row closed without a choice, picked and before are equal and the picker saves
        // nothing. In the others its save comes before the counter is connected and is left out of
        // the count.
        if (!(c.picked == c.before))
            store->save(QStringLiteral("link-entity"));
        int saves = 0;
        const auto counting = QObject::connect(store.get(), &library::MeetingStore::meetingsSaved,
                                               [&saves](const QStringList&) { ++saves; });
        detail->actions()->closeEntityPicker();
        // The handler writes into a counter that ends with this row, while the store goes on to
        // the next. It has to be disconnected before that row saves anything.
        QObject::disconnect(counting);
        EXPECT_FALSE(detail->actions()->isLinking());
        EXPECT_FALSE(detail->actions()->linksBeforePicker().has_value());
        EXPECT_EQ(meeting->linkedDealID(), c.expected.dealID);
        EXPECT_EQ(meeting->linkedContactID(), c.expected.contactID);
        EXPECT_EQ(meeting->remoteOrigin(), c.expectedOrigin);
        // The count is exact. For the delivered meeting the links did change, but the picker has
        // saved them and closing adds nothing, so a save there would be one too many.
        EXPECT_EQ(saves, c.saves ? 1 : 0);
        // Nothing left unsaved.
        EXPECT_TRUE(store->mainContext().pendingMeetingIDs().isEmpty());
    }
}

// The snapshot carries the id of its meeting. When the picker closes while another meeting is
// shown, the ids differ and nothing is re-targeted.
TEST_F(MeetingDetailTest, APickerClosedOnAnotherMeetingChangesNothing)
{
    const auto first = addMeeting(QStringLiteral("first"), QStringLiteral("Prima"), library_tests::libraryDaysAgo(1));
    const auto second =
        addMeeting(QStringLiteral("second"), QStringLiteral("Seconda"), library_tests::libraryDaysAgo(1));
    first->setRemoteOrigin(detailLegacyOrigin);
    first->setLinkedDealID(QStringLiteral("deal-1"));
    store->save(QStringLiteral("test"));
    show(first);
    detail->actions()->openEntityPicker();
    show(second);
    // The second meeting now has a new deal and no origin, the same state as the unbound row of
    // the test above, where closing did set an origin.
    second->setLinkedDealID(QStringLiteral("deal-7"));
    detail->actions()->closeEntityPicker();
    // The snapshot was of the first meeting: it stays, and the second is left as the picker left it.
    ASSERT_TRUE(detail->actions()->linksBeforePicker().has_value());
    EXPECT_EQ(detail->actions()->linksBeforePicker()->meetingID, QStringLiteral("first"));
    // If the snapshot of the first meeting had been applied here, the second would have received
    // the origin of the selected backend.
    EXPECT_FALSE(second->remoteOrigin().has_value());
}

// The link needs a transcript id that isn't empty and an origin that leads to one of the two
// backends. A missing origin counts as legacy, while an unknown one gives no link.
TEST_F(MeetingDetailTest, TheLinkIntoTheCrmNeedsAnIdAndAKnownBackend)
{
    struct Case {
        const char* name;
        std::optional<QString> transcript;
        std::optional<QString> origin;
        std::optional<QString> url;
    };
    // The id with a slash and a question mark must be escaped: as plain text, a/b?c would become
    // two path segments and a query. Escaped, it stays one segment, a%2Fb%3Fc.
    const QList<Case> cases = {
        {"no id", std::nullopt, detailNewOrigin, std::nullopt},
        {"empty id", QString(), detailNewOrigin, std::nullopt},
        {"new backend", QStringLiteral("tr-1"), detailNewOrigin, detailNewOrigin + QStringLiteral("/transcripts/tr-1")},
        {"id is one segment", QStringLiteral("a/b?c"), detailNewOrigin,
         detailNewOrigin + QStringLiteral("/transcripts/a%2Fb%3Fc")},
        {"before origins were recorded: legacy", QStringLiteral("tr-2"), std::nullopt,
         detailLegacyOrigin + QStringLiteral("/transcripts/tr-2")},
        {"unknown origin", QStringLiteral("tr-3"), QStringLiteral("https://altrove.test"), std::nullopt},
    };
    int index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        detail.reset();
        const auto meeting = addMeeting(QStringLiteral("crm-%1").arg(index++), QStringLiteral("Chiamata"),
                                        library_tests::libraryDaysAgo(1));
        meeting->setRemoteTranscriptID(c.transcript);
        meeting->setRemoteOrigin(c.origin);
        show(meeting);
        const auto link = detail->header()->crmLink();
        ASSERT_EQ(link.has_value(), c.url.has_value());
        EXPECT_EQ(detail->header()->showsOpenInCrm(), c.url.has_value());
        fake.opened.clear();
        // The action is called in the rows without a link too. It has to do nothing there, even
        // when it is triggered although its button isn't shown.
        detail->header()->openInCrm();
        if (link) {
            // The encoded form is compared, so that the escapes %2F and %3F stay visible in the
            // text.
            EXPECT_EQ(link->toString(QUrl::FullyEncoded), *c.url);
            EXPECT_EQ(fake.opened, QList<QUrl>{*link});
        } else {
            EXPECT_TRUE(fake.opened.isEmpty());
        }
    }
}

TEST_F(MeetingDetailTest, AMeetingOfTheOtherBackendNamesItsHostAndCannotBeRelinked)
{
    struct Case {
        const char* name;
        std::optional<QString> origin;
        QString host;
    };
    // The port is left out of the name: an origin with port 8443 reads as altrove.test. An origin
    // that can't be read as an address gives an empty host, and the notice still appears.
    const QList<Case> cases = {
        {"legacy", detailLegacyOrigin, QStringLiteral("legacy.quenta.test")},
        {"unknown origin", QStringLiteral("https://altrove.test:8443"), QStringLiteral("altrove.test")},
        {"origin that is no address", QStringLiteral("non un indirizzo"), QString()},
    };
    int index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        detail.reset();
        const auto meeting = addMeeting(QStringLiteral("other-%1").arg(index++), QStringLiteral("Chiamata"),
                                        library_tests::libraryDaysAgo(1));
        meeting->setRemoteTranscriptID(QStringLiteral("tr-9"));
        meeting->setRemoteOrigin(c.origin);
        meeting->setDeliveryState(DeliveryState::delivered);
        show(meeting);
        EXPECT_EQ(detail->notices()->otherBackendNotice(), text("mac.detail.otherBackend %@", c.host));
        EXPECT_FALSE(detail->actions()->linkEnabled());
        // The disabled button isn't the sole guard. Calling the action directly must leave linking
        // off as well.
        detail->actions()->openEntityPicker();
        EXPECT_FALSE(detail->actions()->isLinking());
    }
    // On the selected backend: no notice, and the link button works.
    const auto mine = addMeeting(QStringLiteral("mine"), QStringLiteral("Chiamata"), library_tests::libraryDaysAgo(1));
    mine->setRemoteTranscriptID(QStringLiteral("tr-1"));
    mine->setRemoteOrigin(detailNewOrigin);
    show(mine);
    EXPECT_FALSE(detail->notices()->otherBackendNotice().has_value());
    EXPECT_TRUE(detail->actions()->linkEnabled());
    // The legacy meeting reads as the other one's once the selection moves.
    fake.selected = routing::BackendKind::legacy;
    // The selection is changed in the fake's field, which tells nobody, so the signal is needed
    // for the model to resolve the meeting again. The same meeting, unchanged, now lies on the
    // other side.
    emit fake.backendChanged();
    EXPECT_EQ(detail->notices()->otherBackendNotice(),
              text("mac.detail.otherBackend %@", QStringLiteral("app.quenta.test")));
}

// The header is read again after every change to one meeting that stays on screen, so the test
// also shows that no value is kept from when the meeting was first shown.
TEST_F(MeetingDetailTest, HeaderReadsTemplateMetaLineAttendeesAndCapsules)
{
    const auto meeting =
        addMeeting(QStringLiteral("header"), QStringLiteral("Demo con Rossi"), library_tests::libraryDaysAgo(0, 4));
    meeting->setDurationSeconds(3725);
    show(meeting);
    EXPECT_EQ(detail->header()->templateTitle(), text("mac.finished.title"));
    // If the text table had no such key and gave the key back, both sides of the line above would
    // be equal and still wrong. This line rules that out.
    EXPECT_NE(detail->header()->templateTitle(), QStringLiteral("mac.finished.title"));
    meeting->setTemplateKey(QStringLiteral("discovery"));
    EXPECT_EQ(detail->header()->templateTitle(), QStringLiteral("Scoperta"));
    // This key is not in the fake's templates, so the header falls back to the key itself and the
    // title isn't left empty.
    meeting->setTemplateKey(QStringLiteral("chiave-sconosciuta"));
    EXPECT_EQ(detail->header()->templateTitle(), QStringLiteral("chiave-sconosciuta"));

    // 3725 seconds are 62 minutes and 5 seconds. Minutes run on past sixty and aren't turned into
    // hours.
    EXPECT_EQ(detail->header()->durationText(), QStringLiteral("62:05"));
    // Thursday 6 March 2025, 10:05 in Rome, in Italian.
    EXPECT_EQ(detail->header()->dateText(), QStringLiteral("giovedì 6 mar 10:05"));
    EXPECT_EQ(detail->header()->windowSubtitle(), detail->header()->dateText()) << "one date style in the window";
    // The key in Qt's Italian, as Qt's applications on an Italian desktop name it.
    EXPECT_EQ(MeetingDetailHeaderModel::homeShortcutHelp(), text("mac.nav.home") + QStringLiteral(" (Alt+Sinistra)"));
    // Each locale writes the day in its own order, words and signs, without
    // the year, the month shortened.
    const QLocale before;
    const struct {
        const char* locale;
        const char* date;
    } locales[] = {
        {"en_US", "Thursday, Mar 6 10:05 AM"},  {"en_GB", "Thursday, 6 Mar 10:05"},
        {"de_DE", "Donnerstag, 6. März 10:05"}, {"es_ES", "jueves, 6 de mar 10:05"},
        {"ja_JP", "3月6日木曜日 10:05"},        {"hu_HU", "márc. 6., csütörtök 10:05"},
    };
    for (const auto& l : locales) {
        SCOPED_TRACE(l.locale);
        // The date text is built from the default locale at the time of the call, so changing the
        // default is enough and the meeting needn't be shown again.
        QLocale::setDefault(QLocale(QString::fromLatin1(l.locale)));
        EXPECT_EQ(detail->header()->dateText(), QString::fromUtf8(l.date));
    }
    // The default locale belongs to the whole process, so it is put back before the checks that
    // follow and before other tests run. The loop uses expectations that don't leave the test, so
    // this line is reached even when a date differs.
    QLocale::setDefault(before);
    EXPECT_TRUE(detail->header()->attendeesText().isEmpty());
    using Attendee = meeting::MeetingAttendee;
    meeting->setAttendees(
        {Attendee(QStringLiteral("Anna Rossi"), std::nullopt, false, std::nullopt, Attendee::Source::calendar),
         Attendee(QStringLiteral("Luca Bianchi"), std::nullopt, false, std::nullopt, Attendee::Source::calendar)});
    EXPECT_EQ(detail->header()->attendeesText(), QStringLiteral("Anna Rossi, Luca Bianchi"));

    struct Capsule {
        DeliveryState state;
        const char* icon;
        designkit::PaletteColor tint;
    };
    // One meeting passes through the four delivery states, and icon, tint and label are compared
    // together, so that no two of them can disagree about the state.
    for (const Capsule& c :
         {Capsule{DeliveryState::pending, "clock", designkit::AppPalette::secondary()},
          Capsule{DeliveryState::sending, "arrow.up.circle", designkit::AppPalette::accent()},
          Capsule{DeliveryState::delivered, "checkmark.circle.fill", designkit::AppPalette::systemGreen()},
          Capsule{DeliveryState::failed, "exclamationmark.triangle.fill", designkit::AppPalette::systemRed()}}) {
        meeting->setDeliveryState(c.state);
        EXPECT_EQ(detail->header()->deliveryIcon(), QLatin1String(c.icon));
        EXPECT_EQ(detail->header()->deliveryTint(), c.tint);
        EXPECT_EQ(detail->header()->deliveryLabel(), deliveryStateLabel(c.state));
    }
    EXPECT_FALSE(detail->header()->showsRecoveredBadge());
    meeting->setCaptureState(CaptureState::recovered);
    EXPECT_TRUE(detail->header()->showsRecoveredBadge());
}

// Where no sign-in can ever be, no meeting is sent: one that waits carries
// no "to send" but where it is, and no link to a CRM deal is offered; what
// an earlier sending did stays said.
TEST_F(MeetingDetailTest, ABuildThatSendsNothingSaysAWaitingMeetingStaysOnThisComputer)
{
    // The flag is set before the view model exists, so the model is built with sending already
    // impossible and no signal has to be emitted.
    fake.sends = false;
    const auto meeting =
        addMeeting(QStringLiteral("local"), QStringLiteral("Chiamata"), library_tests::libraryDaysAgo(1));
    meeting->setOwnerSubject(std::nullopt);
    show(meeting);
    EXPECT_EQ(detail->header()->deliveryLabel(), text("mac.library.row.onlyOnMac"));
    // The check above names the expected text. This one makes sure that it isn't the same sentence
    // as the usual label of a pending meeting, which would promise a sending.
    EXPECT_NE(detail->header()->deliveryLabel(), deliveryStateLabel(DeliveryState::pending));
    EXPECT_EQ(detail->header()->deliveryIcon(), QStringLiteral("laptopcomputer"));
    EXPECT_FALSE(detail->actions()->showsSendButton());
    EXPECT_FALSE(detail->actions()->showsLink()) << "no CRM deal to link to";
    detail->actions()->openEntityPicker();
    EXPECT_FALSE(detail->actions()->isLinking());
    // The special label and icon are for a waiting meeting alone. Once delivered, the meeting
    // reads as it would in a build that sends, although sending is still off.
    meeting->setDeliveryState(DeliveryState::delivered);
    EXPECT_EQ(detail->header()->deliveryLabel(), deliveryStateLabel(DeliveryState::delivered));
    EXPECT_EQ(detail->header()->deliveryIcon(), QStringLiteral("checkmark.circle.fill"));
}

// The talk time names the other side as the transcript and the attendees
// do, not "Interlocutore" where the person is known.
TEST_F(MeetingDetailTest, TheTalkTimeNamesTheOtherSideAsTheTranscriptDoes)
{
    // The expected share texts are Italian, so the language is fixed for the length of the test.
    const document_tests::DocumentLocale locale(QLocale::Italian);
    const auto meeting =
        addMeeting(QStringLiteral("talk"), QStringLiteral("Chiamata"), library_tests::libraryDaysAgo(1));
    using Attendee = meeting::MeetingAttendee;
    meeting->setAttendees(
        {Attendee(QStringLiteral("Ada Neri"), std::nullopt, true, std::nullopt, Attendee::Source::account),
         Attendee(QStringLiteral("Mario Rossi"), std::nullopt, false, std::nullopt, Attendee::Source::calendar)});
    // The first speaker talks from second 0 to 3 and the second from 3 to 10. Of ten seconds in
    // all, that makes 30% and 70%.
    meeting->setSegments({{0.0, 3.0, QStringLiteral("Ada Neri"), QStringLiteral("Buongiorno, grazie del tempo.")},
                          {3.0, 10.0, QStringLiteral("Mario Rossi"), QStringLiteral("Ci serve un'offerta.")}});
    show(meeting);
    ASSERT_TRUE(detail->speakingShare()->hasShare());
    EXPECT_EQ(detail->speakingShare()->ownText(), QStringLiteral("Tu 30%"));
    EXPECT_EQ(detail->speakingShare()->otherText(), QStringLiteral("Mario Rossi 70%"));
}

// One meeting gains content step by step and the sections are read after each change. The steps
// build on each other, so their order can't be changed freely.
TEST_F(MeetingDetailTest, SectionsShowByTheMeetingsState)
{
    const auto meeting =
        addMeeting(QStringLiteral("sections"), QStringLiteral("Chiamata"), library_tests::libraryDaysAgo(1));
    show(meeting);
    EXPECT_FALSE(detail->showsCaptureInProgress());
    EXPECT_FALSE(detail->sections()->showsDealAndStage());
    EXPECT_FALSE(detail->sections()->showsAiNotes());
    EXPECT_FALSE(detail->sections()->showsTranscript());
    EXPECT_FALSE(detail->sections()->showsTranscriptOnWeb());
    EXPECT_FALSE(detail->sections()->showsNotes());

    // Delivered and still without segments, the meeting has its transcript on the web alone. Once
    // segments are set below, the transcript shown here takes the place of the one on the web.
    meeting->setDeliveryState(DeliveryState::delivered);
    EXPECT_TRUE(detail->sections()->showsAiNotes());
    EXPECT_TRUE(detail->sections()->showsTranscriptOnWeb());
    meeting->setSegments({{0, 4, QStringLiteral("Io"), QStringLiteral("Buongiorno.")}});
    EXPECT_TRUE(detail->sections()->showsTranscript());
    EXPECT_FALSE(detail->sections()->showsTranscriptOnWeb());
    meeting->setNotes({{QUuid::createUuid(), QStringLiteral("Richiamare"), 3}});
    EXPECT_TRUE(detail->sections()->showsNotes());

    meeting->setLinkedDealID(QStringLiteral("deal-1"));
    EXPECT_TRUE(detail->sections()->showsDealAndStage());
    EXPECT_FALSE(detail->sections()->dealSectionHasCallStage());
    // This is a local value, so the label added to it further down reaches the meeting only
    // through the second `setCallStage`.
    meeting::MeetingCallStage stage;
    stage.previousStageKey = QStringLiteral("qualifica"); // alone it is no call stage
    meeting->setCallStage(stage);
    EXPECT_FALSE(detail->sections()->dealSectionHasCallStage());
    stage.callStageLabel = QStringLiteral("Proposta");
    meeting->setCallStage(stage);
    EXPECT_TRUE(detail->sections()->dealSectionHasCallStage());

    // The chat talks about the remote transcript, not for a meeting on no backend.
    meeting->setRemoteTranscriptID(QStringLiteral("tr-1"));
    meeting->setRemoteOrigin(detailNewOrigin);
    EXPECT_EQ(detail->sections()->chatTranscriptID(), QStringLiteral("tr-1"));
    // The transcript id is still set. The unknown origin alone empties the chat's id, since
    // neither backend could answer for that transcript.
    meeting->setRemoteOrigin(QStringLiteral("https://altrove.test"));
    EXPECT_TRUE(detail->sections()->chatTranscriptID().isEmpty());

    // Both states count as a capture in progress: while recording, and while the recording is
    // being finished.
    for (CaptureState state : {CaptureState::recording, CaptureState::finishing}) {
        meeting->setCaptureState(state);
        EXPECT_TRUE(detail->showsCaptureInProgress());
    }
}

TEST_F(MeetingDetailTest, EachPartsModelSignalsOnlyWhenSomethingItShowsChanged)
{
    const auto first =
        addMeeting(QStringLiteral("parts"), QStringLiteral("Chiamata"), library_tests::libraryDaysAgo(1));
    const auto second =
        addMeeting(QStringLiteral("parts-2"), QStringLiteral("Seconda"), library_tests::libraryDaysAgo(2));
    // The meeting is shown before the listeners are attached, so the signals of the first showing
    // don't count towards the first step.
    show(first);
    desk::testing::PartSignals parts;
    parts.listen("detail", detail.get(), &MeetingDetailViewModel::changed);
    parts.listen("header", detail->header(), &MeetingDetailHeaderModel::changed);
    parts.listen("actions", detail->actions(), &MeetingDetailActionsModel::changed);
    parts.listen("notices", detail->notices(), &MeetingDetailNoticesModel::changed);
    parts.listen("sections", detail->sections(), &MeetingDetailSectionsModel::changed);
    // The steps run in order on one view model and rely on what came before. The repeated message
    // is a change of nothing only because the step above has just shown it, and the templates
    // change nothing because this meeting has no template key.
    const desk::testing::PartSignals::Step steps[] = {
        {"renamed", [&] { first->setTitle(QStringLiteral("Demo con Rossi")); }, {QStringLiteral("header")}},
        {"a note taken",
         [&] {
             first->setNotes({{QUuid::createUuid(), QStringLiteral("Richiamare"), 3}});
         },
         {QStringLiteral("sections")}},
        {"the system audio missing", [&] { first->setSystemAudioMissing(true); }, {QStringLiteral("notices")}},
        {"a message",
         [&] {
             detail->notices()->showFeedback({QStringLiteral("Copiato."), CalloutTone::info});
         },
         {QStringLiteral("notices")}},
        {"the same message again",
         [&] {
             detail->notices()->showFeedback({QStringLiteral("Copiato."), CalloutTone::info});
         },
         {}},
        {"the chat composer focused", [&] { detail->setComposerFocused(true); }, {QStringLiteral("detail")}},
        {"delivered",
         [&] { first->setDeliveryState(DeliveryState::delivered); },
         {QStringLiteral("actions"), QStringLiteral("header"), QStringLiteral("sections")}},
        {"the picker opened", [&] { detail->actions()->openEntityPicker(); }, {QStringLiteral("actions")}},
        {"the templates read again", [&] { emit fake.templatesChanged(); }, {}},
        {"another meeting",
         [&] { show(second); },
         {QStringLiteral("actions"), QStringLiteral("detail"), QStringLiteral("header"), QStringLiteral("notices"),
          QStringLiteral("sections")}},
    };
    parts.expectSteps(steps);
    EXPECT_EQ(detail->header()->title(), QStringLiteral("Seconda"));
}

// Two things hold Escape back: the chat composer having the focus, and the argument, which is true
// in the second refusal. The two are tried one at a time.
TEST_F(MeetingDetailTest, EscapeAndBackReturnToTheListUnlessATextIsEdited)
{
    const auto meeting =
        addMeeting(QStringLiteral("escape"), QStringLiteral("Chiamata"), library_tests::libraryDaysAgo(1));
    show(meeting);
    detail->setComposerFocused(true);
    EXPECT_FALSE(detail->handleEscape(false));
    detail->setComposerFocused(false);
    EXPECT_FALSE(detail->handleEscape(true));
    // The selection is read after both refusals, so it is shown that they left the meeting open
    // and didn't merely return false.
    EXPECT_EQ(navigation.selectedMeetingID(), meeting->id());
    EXPECT_TRUE(detail->handleEscape(false));
    EXPECT_FALSE(navigation.selectedMeetingID().has_value());
    // The selection was cleared through the navigation, and the view model has followed it and
    // dropped its meeting.
    EXPECT_FALSE(detail->hasMeeting());

    show(meeting);
    detail->goBackToMeetings();
    EXPECT_FALSE(navigation.selectedMeetingID().has_value());
}

// What was said of one meeting is not said of the next: its export's
// "Salvato come", and its send's outcome when it comes after the user moved
// on; and going back finds the first meeting without it.
TEST_F(MeetingDetailTest, AnotherMeetingClosesTheDealSheetAndDropsTheMessageOfTheLast)
{
    const document_tests::DocumentLocale locale(QLocale::Italian);
    const auto first = addMeeting(QStringLiteral("first"), QStringLiteral("Prima"), library_tests::libraryDaysAgo(1));
    const auto second =
        addMeeting(QStringLiteral("second"), QStringLiteral("Seconda"), library_tests::libraryDaysAgo(1));
    document_tests::ScriptedSavePanel panel;
    // The model is made here because `show` would build one without a save panel, and then the
    // share menu would have no export to trigger.
    makeDetail(&panel);
    // No feedback is turned into an empty string, so the helper can be compared with a text and
    // printed in a failure message without a check first.
    const auto feedbackText = [this] {
        return detail->notices()->feedback() ? detail->notices()->feedback()->text : QString();
    };

    show(first);
    detail->setDealSheetOpen(true);
    // The scripted panel answers with this path as if the user had chosen it. The message below
    // uses the file name alone, without the folder.
    panel.answer = path(QStringLiteral("prima.md"));
    ASSERT_NE(detail->shareMenu(), nullptr);
    detail->shareMenu()->trigger(QStringLiteral("exportMarkdown"));
    EXPECT_EQ(feedbackText(), QStringLiteral("Salvato come «prima.md»."));
    EXPECT_EQ(noticeKinds().value(0), QStringLiteral("feedback"));
    int menus = 0;
    // The connection is made after the first meeting is shown, so the count begins with the move
    // to the second and has to be exactly one.
    QObject::connect(detail.get(), &MeetingDetailViewModel::meetingChanged, [&menus] { ++menus; });
    show(second);
    EXPECT_FALSE(detail->isDealSheetOpen());
    EXPECT_FALSE(detail->translation()->hasActiveLanguage());
    // The message is gone from the model and, in the next line, from the list of notices, so
    // neither the stored value nor what is displayed outlives the change of meeting.
    EXPECT_FALSE(detail->notices()->feedback().has_value()) << feedbackText().toStdString();
    EXPECT_FALSE(noticeKinds().contains(QStringLiteral("feedback")));
    EXPECT_EQ(detail->header()->title(), QStringLiteral("Seconda"));
    EXPECT_EQ(menus, 1);
    ASSERT_NE(detail->shareMenu(), nullptr);
    show(first);
    EXPECT_FALSE(detail->notices()->feedback().has_value()) << "and none when the first comes back";

    // A send's outcome comes when it comes, here after the user moved on.
    fake.duringDelivery = [&] { navigation.setSelectedMeetingID(second->id()); };
    // The send starts on the first meeting, shown again above. While its delivery runs, the hook
    // moves the selection to the second, so the outcome arrives when another meeting is on screen.
    tt::runToCompletion(detail->actions()->runSendToCrm());
    // The delivery keeps the meeting it began with, and the change of selection neither redirects
    // it nor starts another.
    EXPECT_EQ(fake.calls.filter(QStringLiteral("deliver")), QStringList{QStringLiteral("deliver first")});
    EXPECT_EQ(detail->meetingID(), QStringLiteral("second"));
    EXPECT_FALSE(detail->notices()->feedback().has_value()) << feedbackText().toStdString();
    // The outcome isn't reported for the second meeting, but the busy state still has to end, or
    // that meeting couldn't be sent.
    EXPECT_FALSE(detail->actions()->isWorking());
}

} // namespace
} // namespace talvo::desk::detail_tests
