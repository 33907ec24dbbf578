// The review sections of a stored meeting against the fake CRM service and a
// real library store on disk: what the AI notes card shows of the template's
// sections, the translation and the internal work, the send of that work (once,
// recorded on disk, failures in the feedback), the refresh, when the call
// outcome block may propose the deal's move, the deal sheet of another
// backend's meeting; and the sections drawn offscreen, with the finished
// meeting's review that shows the same call outcome block.

#include "DealSheetFixture.h"
#include "FinishedMeetingDoubles.h"
#include "MeetingDocumentTestSupport.h"
#include "ViewPages.h"

#include "DesignKit/Appearance.h"
#include "MeetingLibrary/MeetingContext.h"
#include "MeetingLibrary/MeetingStore.h"
#include "OwnAppSettings.h"
#include "Support/Log.h"
#include "Support/Texts.h"
#include "Talvo_Desk/Common/LibraryNavigation.h"
#include "Talvo_Desk/DealSheet/DealSheetViewModel.h"
#include "Talvo_Desk/Delivery/CrmDelivery.h"
#include "Talvo_Desk/InCall/CallOutcomeModel.h"
#include "Talvo_Desk/MeetingDetail/MeetingTranslationModel.h"
#include "Talvo_Desk/MeetingDetail/ReviewSectionsModel.h"
#include "Talvo_Desk/NotesPanel/FinishedMeetingPanelModel.h"
#include "Talvo_Desk/Shell/DeskViews.h"
#include "TestSupport/Crm/FakeTranscriptService.h"
#include "TestSupport/TempFolder.h"
#include "TestSupport/ViewHarness.h"

#include <QDBusConnection>
#include <QQuickItem>

#include <gtest/gtest.h>

namespace talvo::desk::review_sections_tests {
namespace {

using namespace std::chrono_literals;
namespace tt = ::talvo::testing;
using library::StoredMeeting;
using library::StoredMeetingPtr;
using meeting::InternalItemSummary;
using meeting::MeetingNoteSection;
using tt::FakeReply;

// Checks the review of a stored meeting from the model down to the database file and the HTTP
// requests. ReviewSectionsModel reads a meeting, and its sends and refreshes go through
// CrmDelivery to a scripted service that records what it is asked. Network, store, delivery and
// models share one fake clock, so ages and send times are exact. A test builds the model with
// makeReview() and hands it a meeting with show(); sends and refreshes finish later, so it waits
// for isWorking() to fall before reading the outcome. The view tests load QML pages over the same
// objects.
constexpr double reviewDay = 86400;

// Owns the whole chain from fake network to review model. Tests steer it through the meeting's
// fields, the service's routes and onSelectedBackend, and read outcomesMade to see which call
// outcome blocks the model asked for.
class ReviewSectionsTest : public tt::TempFolderTest {
protected:
    void SetUp() override
    {
        TempFolderTest::SetUp();
        loadInterfaceTexts(QLocale(QLocale::Italian, QLocale::Italy));
        // This is 17 December 2025, 19:33 UTC. It is set before the store opens, since the store
        // is given the current time, and the test of the send line relies on its year.
        network.clock.setNow(Date::fromSecondsSince1970(1766000000));
        store = library::MeetingStore::open({path(QStringLiteral("library")), std::nullopt}, network.clock.now());
        // The tests that read the database file through a second connection need a store that is
        // really on disk, so there is no point in going on without one.
        ASSERT_TRUE(store->isPersistent());
        store->setClock(network.clock);
        CrmDelivery::Dependencies deps;
        // Both clients are the same fake one, so a request lands in the same record whichever
        // backend a meeting is routed to.
        deps.newClient = network.api.get();
        deps.legacyClient = network.api.get();
        deps.selectedBackend = [] { return routing::BackendKind::legacy; };
        deps.store = store.get();
        // The same subject that addMeeting() writes into its meetings, which makes them the
        // signed-in account's own.
        deps.currentOwnerSubject = [] { return std::optional<QString>(QStringLiteral("kp_user_1")); };
        deps.isAudioClosing = [](const QString&) { return false; };
        deps.backendPair = routing::BackendPair::production();
        deps.recordingsFolder = path(QStringLiteral("Recordings"));
        // With automatic delivery off, the requests a test counts come from what the test itself
        // starts.
        deps.autoDeliverAfterMeeting = [] { return false; };
        deps.clock = &network.clock;
        delivery = std::make_unique<CrmDelivery>(std::move(deps));
        dealSheets = std::make_unique<DealSheetStore>(*network.api, network.clock);
        MeetingTranslationModel::Dependencies translating;
        translating.store = store.get();
        translating.delivery = delivery.get();
        translating.clock = &network.clock;
        translation = std::make_unique<MeetingTranslationModel>(nullptr, translating);
    }
    void TearDown() override
    {
        // Taken down from the user to the used: the review holds plain pointers to the
        // translation, the delivery and the store, and the translation and the delivery hold the
        // store's. The store therefore goes last.
        review.reset();
        translation.reset();
        dealSheets.reset();
        delivery.reset();
        store.reset();
    }

    // A delivered meeting of the signed-in account, saved.
    StoredMeetingPtr addMeeting(const QString& id = QStringLiteral("m-1"), double daysAgo = 1)
    {
        // The start is counted back from the fake clock: with daysAgo 6 it lies 518,400 seconds in
        // the past. That age is what decides whether a move may be proposed.
        StoredMeetingPtr meeting = StoredMeeting::make(id, QStringLiteral("Demo Ferretti"),
                                                       network.clock.now().addingSeconds(-daysAgo * reviewDay),
                                                       QStringLiteral("it"), QStringLiteral("kp_user_1"));
        meeting->setCaptureState(library::CaptureState::completed);
        meeting->setDeliveryState(library::DeliveryState::delivered);
        // The send of internal work is addressed to this transcript. Tests of failures clear the
        // id or replace it with one whose route misbehaves.
        meeting->setRemoteTranscriptID(QStringLiteral("tr-3"));
        store->mainContext().insert(meeting);
        // Only what is set up to here reaches the disk. The caller gets the live object, and what
        // it sets afterwards needs another save before a second connection can see it.
        store->save(QStringLiteral("test"));
        return meeting;
    }

    // May be called again within a test: the new model replaces the old one, so no view may still
    // be showing the old one by then.
    void makeReview()
    {
        ReviewSectionsModel::Dependencies deps;
        deps.store = store.get();
        deps.delivery = delivery.get();
        deps.clock = &network.clock;
        // Reads the flag at the moment the model asks, so a test can change the backend after the
        // model is built.
        deps.isOnSelectedBackend = [this](const StoredMeeting&) { return onSelectedBackend; };
        // An unlinked meeting yields an empty deal id. The sheet is made from a library
        // description, which is why it reports itself as not live, and the addresses it would open
        // are ignored.
        deps.makeDealSheet = [this](const StoredMeeting& meeting) {
            DealSheetViewModel::Library library{meeting.linkedDealID().value_or(QString()), {}};
            return std::make_unique<DealSheetViewModel>(
                *dealSheets, std::move(library), network.clock,
                [] { return QUrl(QStringLiteral("https://crm.example")); }, [](const QUrl&) {});
        };
        deps.makeCallOutcome = [this](const StoredMeetingPtr& meeting, bool proposesMove) {
            // Recorded before the block is built, so a test can tell both how often the model
            // asked for one and whether it wanted the move proposed.
            outcomesMade.append({meeting->id(), proposesMove});
            return std::make_unique<CallOutcomeModel>(meeting, *store, store->mainContext(), *network.api,
                                                      proposesMove);
        };
        deps.translation = translation.get();
        deps.locale = QLocale(QLocale::Italian, QLocale::Italy);
        review = std::make_unique<ReviewSectionsModel>(std::move(deps));
    }

    // The review takes the summary and next steps through the translation model, so that one is
    // moved to the new meeting first.
    void show(const StoredMeetingPtr& meeting)
    {
        translation->setMeeting(meeting);
        review->setMeeting(meeting);
    }

    static QVariantMap row(const QVariant& value) { return value.toMap(); }

    qsizetype internalItemPosts() const
    {
        qsizetype count = 0;
        // Counts by method and end of path, whatever the transcript, so a doubled send is noticed
        // even if it went to another address.
        for (const tt::RecordedRequest& request : network.crm.requests())
            if (request.method == QLatin1String("POST") && request.path.endsWith(QLatin1String("/send-internal-items")))
                ++count;
        return count;
    }

    // The send time as a second connection reads it from the database file.
    std::optional<Date> sentAtOnDisk(const QString& id = QStringLiteral("m-1")) const
    {
        // A separate container sees what was written to the file, not the values the live meeting
        // holds in memory. A meeting that is missing and one that was never sent both come back as
        // no value, so the tests compare with an exact time when they expect a send.
        auto container = library::MeetingContainer::open(path(QStringLiteral("library/Library.store")));
        StoredMeetingPtr stored = container->mainContext().fetch(id);
        return stored ? stored->internalItemsSentAt() : std::nullopt;
    }

    // Two items that differ where the rows do: the first has a detail and a due text, the second
    // has neither and so must show no due line.
    static QList<InternalItemSummary> workItems()
    {
        return {
            {0, QStringLiteral("dev_task"), QStringLiteral("Preparare la demo SSO"), QStringLiteral("nota"),
             QStringLiteral("venerdì 19")},
            {1, QStringLiteral("decision"), QStringLiteral("Sconto del 10% approvato"), std::nullopt, std::nullopt}};
    }

    testing::DealSheetNetwork network;
    // Built on the network's fake service, so it has to be declared after the network.
    tt::FakeTranscriptService transcripts{network.crm};
    std::unique_ptr<library::MeetingStore> store;
    std::unique_ptr<CrmDelivery> delivery;
    std::unique_ptr<DealSheetStore> dealSheets;
    std::unique_ptr<MeetingTranslationModel> translation;
    std::unique_ptr<ReviewSectionsModel> review;
    bool onSelectedBackend = true;
    QList<std::pair<QString, bool>> outcomesMade;
};

TEST_F(ReviewSectionsTest, TemplateSectionsWithAndWithoutTheNotDiscussedFlag)
{
    // The flag wins over any content, and a section with neither text nor bullets reads as not
    // discussed even without the flag. An empty text gives no text line, while a single space
    // counts as text and is shown.
    const struct {
        const char* name;
        MeetingNoteSection section;
        bool notDiscussed;
        QString text;
        QStringList bullets;
    } cases[] = {
        {"flagged, still with bullets: only the flag",
         {QStringLiteral("budget"), QStringLiteral("Budget"), {QStringLiteral("30k")}, QStringLiteral("Testo"), true},
         true,
         {},
         {}},
        {"an empty text and two bullets: the bullets, no text line",
         {QStringLiteral("next"),
          QStringLiteral("Prossimi passi"),
          {QStringLiteral("Demo"), QStringLiteral("Offerta")},
          QString(),
          false},
         false,
         {},
         {QStringLiteral("Demo"), QStringLiteral("Offerta")}},
        {"text alone",
         {QStringLiteral("ctx"), QStringLiteral("Contesto"), {}, QStringLiteral("Rinnovo"), false},
         false,
         QStringLiteral("Rinnovo"),
         {}},
        {"white space is content",
         {QStringLiteral("ws"), QStringLiteral("Spazi"), {}, QStringLiteral(" "), false},
         false,
         QStringLiteral(" "),
         {}},
        {"nothing at all reads as not discussed",
         {QStringLiteral("none"), QStringLiteral("Vuota"), {}, std::nullopt, false},
         true,
         {},
         {}},
    };
    StoredMeetingPtr meeting = addMeeting();
    QList<MeetingNoteSection> stored;
    // All cases go into one meeting in the order of the table, so row i of the review belongs to
    // case i.
    for (const auto& c : cases)
        stored.append(c.section);
    meeting->setTemplateSections(stored);
    makeReview();
    show(meeting);

    const QVariantList rows = review->sections();
    // Fatal, because the loop below indexes the table by row.
    ASSERT_EQ(rows.size(), std::size(cases));
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const auto& c = cases[i];
        SCOPED_TRACE(c.name);
        const QVariantMap shown = row(rows[i]);
        EXPECT_EQ(shown.value(QStringLiteral("key")).toString(), c.section.key);
        EXPECT_EQ(shown.value(QStringLiteral("title")).toString(), c.section.title) << "the title as stored";
        EXPECT_EQ(shown.value(QStringLiteral("notDiscussed")).toBool(), c.notDiscussed);
        EXPECT_EQ(shown.value(QStringLiteral("text")).toString(), c.text);
        EXPECT_EQ(shown.value(QStringLiteral("bullets")).toStringList(), c.bullets);
    }
}

TEST_F(ReviewSectionsTest, TheTranslationReplacesTheSummaryAndNextStepsOnlyWhereItHasThem)
{
    // The table separates a missing summary from an empty one. In the translation, both fall back
    // to the meeting's own; in the meeting, an empty summary still counts as written, and only a
    // missing one means that it is being processed.
    const struct {
        const char* name;
        std::optional<QString> meetingSummary;
        QStringList meetingSteps;
        std::optional<QString> translatedSummary;
        QStringList translatedSteps;
        bool translated;
        std::optional<QString> summary;
        QStringList steps;
    } cases[] = {
        {"the translation shown",
         QStringLiteral("Riassunto"),
         {QStringLiteral("Chiamare")},
         QStringLiteral("Summary"),
         {QStringLiteral("Call back")},
         true,
         QStringLiteral("Summary"),
         {QStringLiteral("Call back")}},
        {"a translation without steps or summary: the meeting's own",
         QStringLiteral("Riassunto"),
         {QStringLiteral("Chiamare")},
         QString(),
         {},
         true,
         QStringLiteral("Riassunto"),
         {QStringLiteral("Chiamare")}},
        {"no translation shown",
         QStringLiteral("Riassunto"),
         {QStringLiteral("Chiamare")},
         QStringLiteral("Summary"),
         {QStringLiteral("Call back")},
         false,
         QStringLiteral("Riassunto"),
         {QStringLiteral("Chiamare")}},
        {"an empty summary of the meeting is still its summary", QString(), {}, std::nullopt, {}, true, QString(), {}},
        {"neither: still being written, no next steps", std::nullopt, {}, std::nullopt, {}, true, std::nullopt, {}},
    };
    makeReview();
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StoredMeetingPtr meeting = addMeeting(QStringLiteral("m-%1").arg(++n));
        meeting->setAiSummary(c.meetingSummary);
        meeting->setAiActionItems(c.meetingSteps);
        // The translation is put on the meeting under its language code, but stays unused until
        // translate() switches to it. The third case stores one and never switches, so the
        // original texts must remain.
        meeting->setTranslations({{QStringLiteral("en"),
                                   {QStringLiteral("en"), std::nullopt, c.translatedSummary, c.translatedSteps,
                                    network.clock.now(), std::nullopt}}});
        show(meeting);
        if (c.translated)
            tt::runToCompletion(translation->translate(TranslationLanguage::en, false));
        EXPECT_EQ(review->summary(), c.summary);
        // Checked apart from the text, since an empty summary and a missing one would look the
        // same on screen but lead to different states.
        EXPECT_EQ(review->hasSummary(), c.summary.has_value());
        EXPECT_EQ(review->nextSteps(), c.steps);
        // The badge follows the switch, not the content: in the second case it is there although
        // summary and steps are both the meeting's own.
        EXPECT_EQ(review->translationBadge().isEmpty(), !c.translated);
    }
}

TEST_F(ReviewSectionsTest, InternalItemsShowTheirDueDateExactlyAsStored)
{
    StoredMeetingPtr meeting = addMeeting();
    meeting->setAiInternalItems(workItems());
    makeReview();
    show(meeting);
    const QVariantList items = review->internalItems();
    ASSERT_EQ(items.size(), 2);
    // The due value is free text from the extraction, not a date. It is placed in the sentence as
    // it stands, so "venerdì 19" is neither parsed nor reformatted.
    EXPECT_EQ(row(items[0]).value(QStringLiteral("dueLine")).toString(),
              text("mac.common.dueBy %@", QStringLiteral("venerdì 19")));
    EXPECT_EQ(row(items[0]).value(QStringLiteral("title")).toString(), QStringLiteral("Preparare la demo SSO"));
    EXPECT_TRUE(row(items[1]).value(QStringLiteral("dueLine")).toString().isEmpty()) << "no second line";
    // The row carries the item's own index.
    EXPECT_EQ(row(items[1]).value(QStringLiteral("index")).toLongLong(), 1);
    EXPECT_FALSE(review->internalWorkSent());
    EXPECT_TRUE(review->canSendInternalWork());
}

TEST_F(ReviewSectionsTest, InternalWorkIsSentOnceAndTheSendTimeIsSaved)
{
    StoredMeetingPtr meeting = addMeeting();
    meeting->setAiInternalItems(workItems());
    // addMeeting() saved before the items were set, so they need a save of their own.
    store->save(QStringLiteral("test"));
    makeReview();
    show(meeting);

    // The working state is set before the call returns, which lets the next two checks run without
    // waiting and makes the second click meet a send already under way.
    review->sendInternalWork();
    EXPECT_TRUE(review->isWorking());
    EXPECT_FALSE(review->canSendInternalWork()) << "the button waits while the send runs";
    review->sendInternalWork(); // a second click while it runs
    ASSERT_TRUE(tt::waitUntil([this] { return !review->isWorking(); }));

    // Two clicks and one request: the second call was dropped, not queued until the first was
    // done.
    EXPECT_EQ(internalItemPosts(), 1);
    ASSERT_TRUE(review->feedback());
    EXPECT_EQ(review->feedback()->text, text("mac.detail.internalWorkSent"));
    EXPECT_EQ(review->feedback()->tone, designkit::CalloutTone::info);
    EXPECT_TRUE(review->internalWorkSent());
    // The fake clock has not moved since the click, so the saved time can be compared exactly.
    EXPECT_EQ(sentAtOnDisk(), network.clock.now()) << "saved by the delivery";
    EXPECT_TRUE(review->sentLine().contains(QStringLiteral("2025"))) << review->sentLine().toStdString();
}

TEST_F(ReviewSectionsTest, AFailedSendKeepsTheButtonAndSaysWhy)
{
    // The first case fails with a known kind of delivery error and is compared with that error's
    // own description. The others leave the kind empty and give the literal sentence the user must
    // read.
    const struct {
        const char* name;
        bool delivered;
        bool serviceFails;
        std::optional<CrmDelivery::DeliveryError::Kind> kind;
        QLocale::Language language = QLocale::Italian;
        // The service's refusal as the user reads it: never its body.
        const char* said = nullptr;
    } cases[] = {
        {"never delivered", false, false, CrmDelivery::DeliveryError::Kind::notDeliveredYet},
        {"the service refuses", true, true, std::nullopt, QLocale::Italian, "Errore 500."},
        {"the service refuses, in English", true, true, std::nullopt, QLocale::English, "Error 500."},
    };
    makeReview();
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Loaded before the send, as the feedback is worded in the language in force when the
        // error comes up.
        ASSERT_TRUE(loadInterfaceTexts(QLocale(c.language)));
        StoredMeetingPtr meeting = addMeeting(QStringLiteral("m-%1").arg(++n));
        meeting->setAiInternalItems(workItems());
        if (!c.delivered)
            meeting->setRemoteTranscriptID(std::nullopt);
        if (c.serviceFails) {
            // The refusing transcript has an id of its own, so the route set here does not touch
            // the one that answers normally.
            meeting->setRemoteTranscriptID(QStringLiteral("tr-refused"));
            network.crm.route("POST", QStringLiteral("/api/transcripts/tr-refused/send-internal-items"))
                .reply(FakeReply::json(500, R"({"error":"boom"})"));
        }
        store->save(QStringLiteral("test"));
        show(meeting);
        // Created just before the send, so the captured lines belong to this case.
        LogCapture log;
        review->sendInternalWork();
        ASSERT_TRUE(tt::waitUntil([this] { return !review->isWorking(); }));
        ASSERT_TRUE(review->feedback());
        EXPECT_EQ(review->feedback()->tone, designkit::CalloutTone::error);
        if (c.kind) {
            EXPECT_EQ(review->feedback()->text, CrmDelivery::DeliveryError(*c.kind).description());
        }
        // The status reaches the user as a short sentence, "Errore 500." or "Error 500.", and the
        // service's body does not appear in it. The log line is the Italian one in both cases.
        if (c.said) {
            EXPECT_EQ(review->feedback()->text, QString::fromUtf8(c.said));
            EXPECT_TRUE(log.contains(u"ReviewSections", QtWarningMsg, u"non riuscito: Errore 500."))
                << "the log stays Italian: " << log.dump().toStdString();
        }
        EXPECT_FALSE(review->internalWorkSent()) << "the button stays";
        // The failure must leave no trace of a send on disk either, or the button would be gone
        // after the next start.
        EXPECT_EQ(sentAtOnDisk(meeting->id()), std::nullopt);
        EXPECT_TRUE(review->canSendInternalWork());
    }
    // The texts are loaded for the whole process and the last case left them in English.
    loadInterfaceTexts(QLocale(QLocale::Italian, QLocale::Italy));
}

TEST_F(ReviewSectionsTest, RefreshFetchesTheExtractionOnceAndReportsNothing)
{
    // The next three fetches would come back without a summary. A refresh that kept polling would
    // therefore ask more than once, and the count of one below rules that out.
    transcripts.setPollsWithoutSummary(3);
    StoredMeetingPtr meeting = addMeeting();
    makeReview();
    show(meeting);
    EXPECT_FALSE(review->hasSummary());

    review->refreshFromCrm();
    EXPECT_TRUE(review->isWorking());
    ASSERT_TRUE(tt::waitUntil([this] { return !review->isWorking(); }));
    EXPECT_EQ(transcripts.transcriptFetches(), 1) << "one attempt, no waiting";
    EXPECT_FALSE(review->hasSummary()) << "nothing new yet";
    // A refresh that finds nothing new is not an error, so it leaves no message.
    EXPECT_FALSE(review->feedback());

    transcripts.setPollsWithoutSummary(0);
    review->refreshFromCrm();
    ASSERT_TRUE(tt::waitUntil([this] { return !review->isWorking(); }));
    EXPECT_EQ(review->summary(), QString::fromUtf8(tt::FakeTranscriptService::summary));
}

TEST_F(ReviewSectionsTest, TheMoveIsProposedForARecentMeetingOfTheSelectedBackend)
{
    // The limit lies between six and eight days. The last case has the age of the first and
    // differs only in the backend, so it shows that both conditions are needed.
    const struct {
        const char* name;
        double daysAgo;
        bool selected;
        bool proposes;
    } cases[] = {
        {"six days ago", 6, true, true},
        {"eight days ago", 8, true, false},
        {"six days ago on another backend", 6, false, false},
    };
    makeReview();
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Set before show(), because whether to propose the move is settled when the block for the
        // new meeting is made.
        onSelectedBackend = c.selected;
        // A label alone is enough for the outcome block to appear, without objectives, outcomes or
        // a linked deal.
        meeting::MeetingCallStage stage;
        stage.callStageLabel = QStringLiteral("Demo prenotata");
        StoredMeetingPtr meeting = addMeeting(QStringLiteral("m-%1").arg(++n), c.daysAgo);
        meeting->setCallStage(stage);
        show(meeting);
        EXPECT_TRUE(review->showsOutcome());
        EXPECT_EQ(review->proposesMove(), c.proposes);
        ASSERT_TRUE(review->callOutcome());
        ASSERT_FALSE(outcomesMade.isEmpty());
        // The same decision must reach the factory, since the block gets it on being built.
        EXPECT_EQ(outcomesMade.last(), std::make_pair(meeting->id(), c.proposes));
    }

    SCOPED_TRACE("the same meeting keeps its block; a meeting without a call stage has none");
    const qsizetype made = outcomesMade.size();
    // Handing over the meeting already on show must not build another block, as that would throw
    // away the state of the one the user is working in.
    review->setMeeting(review->meeting());
    EXPECT_EQ(outcomesMade.size(), made);
    // This meeting has neither a call stage nor a linked deal, so the whole call section is
    // absent, not only the outcome block.
    show(addMeeting(QStringLiteral("m-plain")));
    EXPECT_FALSE(review->showsOutcome());
    EXPECT_FALSE(review->showsCallSection());
    EXPECT_EQ(review->callOutcome(), nullptr);
}

TEST_F(ReviewSectionsTest, AMeetingOfAnotherBackendNeverOpensItsDealSheet)
{
    // The deal can be fetched, so the zero requests counted below mean that nothing was asked, not
    // that the service had no answer.
    network.serveDeal(QStringLiteral("deal-9"));
    StoredMeetingPtr meeting = addMeeting();
    meeting->setLinkedDealID(QStringLiteral("deal-9"));
    makeReview();

    onSelectedBackend = false;
    show(meeting);
    EXPECT_TRUE(review->showsCallSection()) << "the link alone shows the section";
    EXPECT_FALSE(review->showsOutcome());
    EXPECT_FALSE(review->canOpenDealSheet());
    // Called although the button is not offered: the model itself has to refuse, without making a
    // sheet or sending a request.
    review->toggleDealSheet();
    EXPECT_FALSE(review->isDealSheetOpen());
    EXPECT_EQ(review->dealSheet(), nullptr);
    EXPECT_EQ(network.requestsFor(QStringLiteral("deal-9")), 0);

    onSelectedBackend = true;
    // The review was already showing this meeting under the other backend. Passing through m-2
    // makes the return a real change of meeting, which is taken up with the new backend.
    show(addMeeting(QStringLiteral("m-2")));
    review->setMeeting(meeting);
    review->toggleDealSheet();
    EXPECT_TRUE(review->isDealSheetOpen());
    ASSERT_TRUE(review->dealSheet());
    EXPECT_FALSE(review->dealSheet()->isLive()) << "the library's sheet";
    EXPECT_EQ(review->dealSheetState(), text("mac.copilot.a11y.expanded"));
    // The sheet is open at once, but its overview arrives only with the service's answer.
    ASSERT_TRUE(tt::waitUntil([this] { return review->dealSheet()->hasOverview(); }));

    // The sheet belongs to the deal of the meeting it was opened from, so it must not stay open
    // over the next one.
    show(addMeeting(QStringLiteral("m-3")));
    EXPECT_FALSE(review->isDealSheetOpen()) << "another meeting closes it";
    EXPECT_EQ(review->dealSheet(), nullptr);
    EXPECT_EQ(review->dealSheetState(), text("mac.copilot.a11y.collapsed"));
}

class ReviewSectionsViewsTest : public ReviewSectionsTest {
protected:
    designkit::Appearance appearance{QDBusConnection(QString()), [] { return true; }};

    // Fills every part of the review at once: call stage, linked deal, summary, next steps,
    // sections, internal work, notes and transcript. The deal's route is set up first, so the
    // sheet can load as soon as a test opens it.
    StoredMeetingPtr fullMeeting()
    {
        network.serveDeal(QStringLiteral("deal-9"));
        StoredMeetingPtr meeting = addMeeting();
        meeting->setLinkedDealID(QStringLiteral("deal-9"));
        meeting::MeetingCallStage stage;
        stage.callStageLabel = QStringLiteral("Demo prenotata");
        stage.objectives = {{QStringLiteral("o1"), QStringLiteral("Capire chi decide")}};
        meeting->setCallStage(stage);
        meeting->setAiSummary(QStringLiteral("Il cliente vuole rinnovare le licenze e valuta l'SSO entro marzo."));
        meeting->setAiActionItems({QStringLiteral("Inviare l'offerta aggiornata"), QStringLiteral("Fissare la demo")});
        // Section 0 carries the flag as well as a bullet, section 1 has real content. The view
        // test expects the not-discussed mark on the first and not on the second.
        meeting->setTemplateSections(
            {{QStringLiteral("budget"), QStringLiteral("Budget"), {QStringLiteral("30k")}, std::nullopt, true},
             {QStringLiteral("next"),
              QStringLiteral("Prossimi passi"),
              {QStringLiteral("Demo SSO")},
              QStringLiteral("Il team IT vuole vedere l'integrazione."),
              false}});
        meeting->setAiInternalItems(workItems());
        meeting->setNotes({{QUuid::createUuid(), QStringLiteral("Chiedere del budget IT"), 65}});
        meeting->setSegments({{0.0, 2.0, QStringLiteral("Io"), QStringLiteral("Buongiorno, partiamo dalla demo.")},
                              {2.0, 5.0, std::nullopt, QStringLiteral("Perfetto, ci interessa l'SSO.")}});
        store->save(QStringLiteral("test"));
        return meeting;
    }
};

TEST_F(ReviewSectionsViewsTest, TheWholeReviewInBothLanguagesAndSchemes)
{
    StoredMeetingPtr meeting = fullMeeting();
    const QSize size(560, 1800);
    // The review is laid out 16 pixels from the left and 32 narrower than the page, which at 560
    // gives it 528. The page is tall so that all sections fit into one screenshot.
    const QByteArray page = view_pages::modelPage(
        "ReviewSectionsModel", "    ReviewSections { x: 16; y: 16; width: page.width - 32; model: page.model }", size);
    for (const view_pages::ViewVariant& variant : view_pages::viewVariants) {
        SCOPED_TRACE(variant.name("review").toStdString());
        const document_tests::DocumentLocale locale(variant.language);
        // A new model for each variant starts with the deal sheet closed, so the toggle below
        // always opens it. The meeting can be shared, as this test does not change it.
        makeReview();
        show(meeting);
        review->toggleDealSheet();
        auto owned = std::make_unique<tt::ViewHarness>(size);
        tt::ViewHarness& view = *owned;
        installDeskViews(view.engine(), appearance);
        view.attachClock(network.clock);
        ASSERT_TRUE(view.loadData(
            page,
            {{QStringLiteral("model"), QVariant::fromValue(review.get())}, {QStringLiteral("dark"), variant.dark}}));
        // The overview comes from the fake service after the page has loaded. It has to be in
        // before time moves on, or the screenshot would show the sheet still loading.
        ASSERT_TRUE(tt::waitUntil([this] { return review->dealSheet()->hasOverview(); }));
        view.advance(500ms);
        for (const char* name :
             {"review.call", "review.call.outcome", "review.dealSheet.view", "review.ai", "review.ai.summaryText",
              "review.ai.section.0.notDiscussed", "review.ai.nextSteps", "review.ai.internal.0.due",
              "review.ai.sendInternal", "review.notes", "review.transcript"}) {
            // Looked up and tested for null first, so a name that is missing is told apart from
            // one that is hidden.
            QQuickItem* item = view.require(QString::fromLatin1(name));
            ASSERT_TRUE(item) << name;
            EXPECT_TRUE(item->isVisible()) << name;
        }
        EXPECT_FALSE(view.require(QStringLiteral("review.ai.processing"))->isVisible());
        EXPECT_FALSE(view.require(QStringLiteral("review.ai.section.1.notDiscussed"))->isVisible());
        // The second work item has no due text, so its line has to be hidden, not drawn empty.
        EXPECT_FALSE(view.require(QStringLiteral("review.ai.internal.1.due"))->isVisible());
        EXPECT_FALSE(view.saveScreenshot(variant.name("review")).isEmpty());
        view.checkNoWarnings();
        owned.reset();
        // The page points at the review, so the view is dropped first and the model after it.
        review.reset();
    }
}

TEST_F(ReviewSectionsViewsTest, ProcessingThenSendingTheInternalWork)
{
    StoredMeetingPtr meeting = addMeeting();
    // There is work but no summary: the processing state and the send button must be able to show
    // together.
    meeting->setAiInternalItems(workItems());
    store->save(QStringLiteral("test"));
    const QSize size(520, 640);
    const QByteArray page = view_pages::modelPage(
        "ReviewSectionsModel", "    ReviewSections { x: 16; y: 16; width: page.width - 32; model: page.model }", size);
    const document_tests::DocumentLocale locale(QLocale::Italian);
    makeReview();
    show(meeting);
    tt::ViewHarness view(size);
    installDeskViews(view.engine(), appearance);
    view.attachClock(network.clock);
    ASSERT_TRUE(view.loadData(
        page, {{QStringLiteral("model"), QVariant::fromValue(review.get())}, {QStringLiteral("dark"), false}}));
    view.advance(300ms);
    EXPECT_TRUE(view.require(QStringLiteral("review.ai.processing"))->isVisible());
    // Without a call stage, a linked deal, next steps or notes, these sections give up their
    // headings as well.
    EXPECT_FALSE(view.require(QStringLiteral("review.call"))->isVisible());
    EXPECT_FALSE(view.require(QStringLiteral("review.ai.nextSteps"))->isVisible()) << "not even its heading";
    EXPECT_FALSE(view.require(QStringLiteral("review.notes"))->isVisible());
    EXPECT_FALSE(view.saveScreenshot(QStringLiteral("review-processing-it-light")).isEmpty());

    view.click(view.require(QStringLiteral("review.ai.sendInternal")));
    // Waits for both conditions, so the view is checked only when the send is recorded and its
    // task is over.
    ASSERT_TRUE(tt::waitUntil([this] { return review->internalWorkSent() && !review->isWorking(); }));
    view.advance(300ms);
    EXPECT_FALSE(view.require(QStringLiteral("review.ai.sendInternal"))->isVisible());
    EXPECT_TRUE(view.require(QStringLiteral("review.ai.sent"))->isVisible());
    EXPECT_EQ(view.textOf(QStringLiteral("review.ai.sentLine")), review->sentLine());
    EXPECT_EQ(internalItemPosts(), 1);
    EXPECT_FALSE(view.saveScreenshot(QStringLiteral("review-sent-it-light")).isEmpty());
    view.checkNoWarnings();
}

// Each outcome of "Invia a Vorm" is said below the button, where the user
// asked for it: a dropped connection in the interface's words with the
// button back for another try, a send with its sentence beside the time.
// Another meeting shows none of it.
TEST_F(ReviewSectionsViewsTest, ASendToVormSaysBelowItsButtonHowItWent)
{
    const QSize size(520, 560);
    const QByteArray page = view_pages::modelPage(
        "ReviewSectionsModel", "    ReviewSections { x: 16; y: 16; width: page.width - 32; model: page.model }", size);
    // Makes ids unique across the variants, which all share one store and one fake service.
    int n = 0;
    for (const view_pages::ViewVariant& variant : view_pages::viewVariants) {
        SCOPED_TRACE(variant.name("review-send").toStdString());
        const document_tests::DocumentLocale locale(variant.language);
        const QString id = QStringLiteral("m-send-%1").arg(++n);
        StoredMeetingPtr meeting = addMeeting(id);
        meeting->setAiSummary(QStringLiteral("Il cliente vuole l'SSO entro marzo."));
        meeting->setAiInternalItems(workItems());
        // Its transcript's address drops the connection; the others' answer.
        const QString dropping = QStringLiteral("tr-drop-%1").arg(n);
        meeting->setRemoteTranscriptID(dropping);
        store->save(QStringLiteral("test"));
        // The connection ends without any HTTP answer, so there is no status code to report. This
        // takes another path to the message than the refusals with a 500 tested above.
        network.crm.route("POST", QStringLiteral("/api/transcripts/%1/send-internal-items").arg(dropping))
            .reply(tt::FakeReply::dropped());
        makeReview();
        show(meeting);
        // Lives for one turn only, so it is gone before the next turn's makeReview() replaces the
        // model it displays.
        tt::ViewHarness view(size);
        installDeskViews(view.engine(), appearance);
        view.attachClock(network.clock);
        ASSERT_TRUE(view.loadData(
            page,
            {{QStringLiteral("model"), QVariant::fromValue(review.get())}, {QStringLiteral("dark"), variant.dark}}));
        view.advance(300ms);
        EXPECT_FALSE(view.shown(QStringLiteral("review.ai.sendFeedback")));

        view.click(view.require(QStringLiteral("review.ai.sendInternal")));
        // Waits for the feedback as well as for the end of the work, since the checks that follow
        // read its text and tone.
        ASSERT_TRUE(tt::waitUntil([this] { return review->hasFeedback() && !review->isWorking(); }));
        view.advance(300ms);
        ASSERT_TRUE(view.shown(QStringLiteral("review.ai.sendFeedback")));
        // The model hands the tone to QML as a plain number, so the enum is cast for the
        // comparison.
        EXPECT_EQ(review->feedbackTone(), static_cast<int>(designkit::CalloutTone::error));
        EXPECT_TRUE(view.textOf(QStringLiteral("review.ai.sendFeedback.text")).contains(review->feedbackText()))
            << view.textOf(QStringLiteral("review.ai.sendFeedback.text")).toStdString();
        EXPECT_FALSE(review->feedbackText().isEmpty());
        EXPECT_TRUE(view.shown(QStringLiteral("review.ai.sendInternal"))) << "the button stays for another try";
        EXPECT_FALSE(view.saveScreenshot(variant.name("review-send-dropped")).isEmpty());

        // The same meeting now points at a transcript that answers. The second click thus shows
        // that a retry works, and that its message replaces the error instead of joining it.
        meeting->setRemoteTranscriptID(QStringLiteral("tr-3"));
        store->save(QStringLiteral("test"));
        view.click(view.require(QStringLiteral("review.ai.sendInternal")));
        ASSERT_TRUE(tt::waitUntil([this] { return review->internalWorkSent() && !review->isWorking(); }));
        view.advance(300ms);
        ASSERT_TRUE(view.shown(QStringLiteral("review.ai.sendFeedback")));
        EXPECT_EQ(review->feedbackText(), text("mac.detail.internalWorkSent"));
        EXPECT_EQ(review->feedbackTone(), static_cast<int>(designkit::CalloutTone::info));
        EXPECT_TRUE(view.shown(QStringLiteral("review.ai.sent")));
        EXPECT_FALSE(view.saveScreenshot(variant.name("review-send-sent")).isEmpty());

        // The page stays loaded while the meeting changes under it, so this also checks that the
        // view follows the model and drops the previous message.
        show(addMeeting(id + QStringLiteral("-other")));
        view.advance(300ms);
        EXPECT_FALSE(view.shown(QStringLiteral("review.ai.sendFeedback")))
            << "another meeting's send says nothing here";
        view.checkNoWarnings();
    }
}

TEST_F(ReviewSectionsViewsTest, TheFinishedReviewShowsTheCallOutcomeBlock)
{
    network.crm.route("GET", QStringLiteral("/api/deals/deal-9/overview"))
        .reply(FakeReply::json(200, testing::dealSheetOverviewJson(QStringLiteral("deal-9"))));
    StoredMeetingPtr meeting = addMeeting();
    meeting->setLinkedDealID(QStringLiteral("deal-9"));
    meeting::MeetingCallStage stage;
    stage.callStageKey = QStringLiteral("proposal_sent");
    stage.callStageLabel = QStringLiteral("Proposta inviata");
    // The suggested stage differs from the deal's call stage, which gives the block a move to
    // propose: from the sent proposal to the negotiation.
    stage.suggestedStageKey = QStringLiteral("negotiation");
    stage.suggestedStageLabel = QStringLiteral("Negoziazione");
    stage.objectives = {{QStringLiteral("o1"), QStringLiteral("Capire chi decide")}};
    stage.outcomes = QList<meeting::MeetingCallStage::Outcome>{
        {QStringLiteral("o1"), QStringLiteral("met"), QStringLiteral("«Decide il CFO»")}};
    meeting->setCallStage(stage);
    store->save(QStringLiteral("test"));

    testing::ScriptedFinishedEnvironment environment;
    // Builds the block as the fixture's own factory does, but here the panel decides whether the
    // move is proposed, and the stored meeting and store are the real ones.
    environment.callOutcomes = [this](const StoredMeetingPtr& shown, bool proposesMove) {
        return std::make_unique<CallOutcomeModel>(shown, *store, store->mainContext(), *network.api, proposesMove);
    };
    LibraryNavigation navigation;
    const document_tests::DocumentLocale locale(QLocale::Italian);
    testing::OwnAppSettings settings;
    FinishedMeetingPanelModel::Dependencies deps;
    deps.environment = &environment;
    deps.navigation = &navigation;
    deps.settings = settings.get();
    // Declared after the environment, the navigation and the settings it points to, so it is
    // destroyed before them.
    FinishedMeetingPanelModel panel(std::move(deps));
    panel.setMeeting(meeting);
    ASSERT_TRUE(panel.callOutcome());
    // The block first looks the deal up at the service. The proposal is looked for only after that
    // check is done, as the page would otherwise be drawn too early.
    ASSERT_TRUE(tt::waitUntil([&panel] { return panel.callOutcome()->dealChecked(); }));

    const QSize size(420, 720);
    tt::ViewHarness view(size);
    installDeskViews(view.engine(), appearance);
    view.attachClock(network.clock);
    ASSERT_TRUE(view.loadData(
        view_pages::modelPage("FinishedMeetingPanelModel",
                              "    FinishedMeetingPanel { anchors.fill: parent; model: page.model }", size),
        {{QStringLiteral("model"), QVariant::fromValue(&panel)}, {QStringLiteral("dark"), false}}));
    view.advance(500ms);
    QQuickItem* block = view.require(QStringLiteral("finished.callOutcome"));
    ASSERT_TRUE(block);
    EXPECT_TRUE(block->isVisible());
    EXPECT_TRUE(view.require(QStringLiteral("outcome.proposal"))->isVisible()) << "the move is proposed";
    EXPECT_FALSE(view.saveScreenshot(QStringLiteral("finished-outcome-it-light")).isEmpty());
    view.checkNoWarnings();
}

} // namespace
} // namespace talvo::desk::review_sections_tests
