/*
 * Drives the entity picker from typed text to a saved link. Text set through type() starts a 300
 * ms delay on the test clock, after which the picker sends one search to the fake service; the
 * answer arrives through the event loop, so tests wait for it before they link a hit by its row
 * number. The link goes to a target, either a scripted call that can refuse it or a meeting in a
 * real store. Refusals end in the picker's error message, while a successful link asks for the
 * picker to be dismissed.
 */
#include "Talvo_Desk/DealSheet/EntityPickerViewModel.h"

#include "DealSheetFixture.h"

#include "MeetingLibrary/MeetingStore.h"
#include "Support/Texts.h"
#include "TestSupport/TempFolder.h"

#include <chrono>

namespace talvo::desk::testing {
namespace {

using namespace std::chrono_literals;
using talvo::testing::FakeReply;
using talvo::testing::ReplyGate;

// The tests address these hits by position: 0 is the deal, 1 the contact, 2 the company. The last
// has a type the picker has no kind for, and snippet and score are absent from some, so optional
// fields are covered too.
const QByteArray pickerHits = R"([
  {"type":"deal","id":"d-1","label":"Rinnovo Ferretti","snippet":"Proposta inviata","score":0.9},
  {"type":"contact","id":"c-1","label":"Giulia Neri","snippet":""},
  {"type":"company","id":"co-1","label":"Ferretti Srl"},
  {"type":"transcript","id":"t-1","label":"Demo"},
  {"type":"ticket","id":"x-1","label":"Altro"}])";

// A call target whose recording the test switches on and off.
class ScriptedCallTarget final : public EntityLinkTarget {
public:
    bool recording = true;
    std::optional<QString> linked;
    Kind kind() const override { return Kind::liveDeal; }
    bool hasLink() const override { return linked.has_value(); }
    // Does not look at the entity's type, so a contact refused in a test was refused by the picker
    // before it got here. Outside a recording the earlier link stays as it was.
    Outcome link(const QString&, const QString& id, const QString&) override
    {
        if (!recording)
            return Outcome::notRecording;
        linked = id;
        return Outcome::linked;
    }
    // Does nothing once the recording is off, so a test that expects the link to go has to switch
    // it on first.
    void unlink() override
    {
        if (recording)
            linked.reset();
    }
};

// Counts every request for a probe and applies no staleness rule of its own, so the number is
// exactly how often the picker asked.
class CountingReprobe final : public BackendReprobe {
public:
    int probes = 0;
    void probeBackendIfStale() override { ++probes; }
};

class EntityPickerTest : public talvo::testing::TempFolderTest {
protected:
    DealSheetNetwork net;
    CountingReprobe reprobe;

    // Counts what has reached the service since the test began, including searches whose answer is
    // still held back.
    qsizetype searches() const
    {
        qsizetype count = 0;
        for (const auto& request : net.crm.requests())
            if (request.path == QStringLiteral("/api/search"))
                ++count;
        return count;
    }
    // Sets the whole text, not one more letter, then moves the clock. The default pause of 100 ms
    // is shorter than the search delay, so a row of calls acts like fast typing.
    void type(EntityPickerViewModel& picker, const QString& text, Duration pause = 100ms)
    {
        picker.setQuery(text);
        net.clock.advance(pause);
    }
};

// Checks the delay from both sides: nothing at 299 ms after the last change, one request at 300
// ms.
TEST_F(EntityPickerTest, TypingFasterThanTheDelaySendsOneSearchForTheFinalText)
{
    net.crm.route("GET", "/api/search").reply(FakeReply::json(200, pickerHits));
    auto target = std::make_unique<ScriptedCallTarget>();
    EntityPickerViewModel picker(*net.api, net.clock, std::move(target), &reprobe);
    EXPECT_EQ(picker.emptyText(), qtTrId("mac.picker.typeToSearch"));

    // A single letter sends nothing even after 400 ms, well past the delay, yet the empty text
    // already changes from the prompt to no results.
    type(picker, QStringLiteral("F"), 400ms);
    EXPECT_EQ(searches(), 0);
    EXPECT_EQ(picker.emptyText(), qtTrId("mac.picker.noResults"));

    // Each change starts the delay again. By the end of the third call 100 + 100 + 299 = 499 ms
    // have passed since the first of these texts, but only 299 ms since the last, so no search is
    // out yet.
    type(picker, QStringLiteral(" Fe"));
    type(picker, QStringLiteral(" Fer"));
    type(picker, QStringLiteral(" Ferr "), 299ms);
    EXPECT_EQ(searches(), 0);
    net.clock.advance(1ms);
    // Both conditions are needed: a picker that has not started searching is not searching either,
    // and only the hits show that the answer was applied.
    ASSERT_TRUE(talvo::testing::waitUntil([&] { return !picker.isSearching() && !picker.hits().isEmpty(); }));
    ASSERT_EQ(searches(), 1);
    const auto request = net.crm.requests().last();
    // The spaces are trimmed for the request only; the text in the field stays as typed.
    EXPECT_EQ(request.queryItems, (QList<std::pair<QString, QString>>{{"q", "Ferr"}}));
    EXPECT_EQ(picker.query(), QStringLiteral(" Ferr "));

    const QVariantList rows = picker.hitRows();
    ASSERT_EQ(rows.size(), 5);
    EXPECT_EQ(rows.at(2).toMap().value(QStringLiteral("symbol")).toString(), QStringLiteral("building.2"));
    EXPECT_EQ(rows.at(3).toMap().value(QStringLiteral("symbol")).toString(), QStringLiteral("waveform"));
    // A hit of an unknown type is kept and gets a general label instead of being dropped.
    EXPECT_EQ(rows.at(4).toMap().value(QStringLiteral("kindLabel")).toString(), qtTrId("mac.entity.other"));
    EXPECT_EQ(rows.at(1).toMap().value(QStringLiteral("snippet")).toString(), QString());
}

// Lets the answers arrive in reverse order: the second search is answered and applied while the
// first is still held, and then the first comes in late.
TEST_F(EntityPickerTest, OnlyTheNewestSearchApplies)
{
    ReplyGate gate;
    net.crm.route("GET", "/api/search")
        .reply(FakeReply::json(200, R"([{"type":"deal","id":"old","label":"Vecchio"}])").heldBy(gate));
    auto target = std::make_unique<ScriptedCallTarget>();
    EntityPickerViewModel picker(*net.api, net.clock, std::move(target), &reprobe);
    type(picker, QStringLiteral("ve"), 300ms);
    // The first request has to be waiting at the service before the route is changed, or it would
    // get the new answer.
    ASSERT_TRUE(talvo::testing::waitUntil([&] { return gate.waitingCount() == 1; }));
    EXPECT_TRUE(picker.isSearching());

    net.crm.route("GET", "/api/search").reply(FakeReply::json(200, R"([{"type":"deal","id":"new","label":"Nuovo"}])"));
    type(picker, QStringLiteral("nu"), 300ms);
    ASSERT_TRUE(talvo::testing::waitUntil([&] { return !picker.hits().isEmpty(); }));
    EXPECT_EQ(picker.hits().first().id, "new");
    gate.release();
    ASSERT_TRUE(talvo::testing::waitUntil([&] { return searches() == 2; }));
    // Gives the late answer time to reach the picker. Without this the checks below could pass
    // simply because it had not arrived yet.
    dealSheetSettle();
    ASSERT_EQ(picker.hits().size(), 1);
    EXPECT_EQ(picker.hits().first().id, "new");
    EXPECT_FALSE(picker.isSearching());
    EXPECT_TRUE(picker.errorMessage().isEmpty());
}

// A failed search is said in the interface's language, never with the answer's body.
TEST_F(EntityPickerTest, AFailedSearchIsSaidInTheInterfaceLanguageWithoutTheAnswer)
{
    // The body is a proxy's HTML page, which must not reach the user; the message carries the
    // status code alone.
    net.crm.route("GET", "/api/search").reply(FakeReply::text(502, "<html><body>nginx upstream</body></html>"));
    for (const auto& [language, said] :
         {std::pair{QLocale::Italian, "Errore 502."}, std::pair{QLocale::English, "Error 502."}}) {
        SCOPED_TRACE(said);
        ASSERT_TRUE(loadInterfaceTexts(QLocale(language)));
        // A new picker for each language starts with no error, so the wait below cannot be met by
        // the message of the round before.
        EntityPickerViewModel picker(*net.api, net.clock, std::make_unique<ScriptedCallTarget>(), &reprobe);
        type(picker, QStringLiteral("ab"), 300ms);
        ASSERT_TRUE(talvo::testing::waitUntil([&] { return !picker.errorMessage().isEmpty(); }));
        EXPECT_EQ(picker.errorMessage(), QString::fromUtf8(said));
    }
}

// Follows one error through its life: it survives an emptied field and goes when the next search
// starts.
TEST_F(EntityPickerTest, AnErrorStaysUntilTheNextSearchAndAMembershipRefusalReprobes)
{
    net.crm.route("GET", "/api/search").reply(FakeReply::json(403, R"({"data":{"code":"NO_MEMBERSHIP"}})"));
    auto target = std::make_unique<ScriptedCallTarget>();
    EntityPickerViewModel picker(*net.api, net.clock, std::move(target), &reprobe);
    type(picker, QStringLiteral("ab"), 300ms);
    ASSERT_TRUE(talvo::testing::waitUntil([&] { return !picker.errorMessage().isEmpty(); }));
    EXPECT_EQ(picker.errorMessage(), net::APIError::noMembership().errorDescription());
    EXPECT_EQ(reprobe.probes, 1);
    // Emptying the field starts no search, so the message is still there after 400 ms.
    type(picker, QString(), 400ms);
    EXPECT_FALSE(picker.errorMessage().isEmpty());
    net.crm.route("GET", "/api/search").reply(FakeReply::json(200, "[]"));
    type(picker, QStringLiteral("abc"), 300ms);
    // Checked without waiting for the answer: the start of the search clears the error, not its
    // success.
    EXPECT_TRUE(picker.errorMessage().isEmpty());
    ASSERT_TRUE(talvo::testing::waitUntil([&] { return !picker.isSearching(); }));
}

// Goes through the two refusals first and the accepted link last, so the dismiss count shows that
// only the link closes the picker.
TEST_F(EntityPickerTest, TheCallTakesADealOnlyAndOnlyWhileRecording)
{
    net.crm.route("GET", "/api/search").reply(FakeReply::json(200, pickerHits));
    auto owned = std::make_unique<ScriptedCallTarget>();
    // The picker takes ownership of the target, so this reference is good only while the picker
    // lives.
    ScriptedCallTarget& call = *owned;
    EntityPickerViewModel picker(*net.api, net.clock, std::move(owned), &reprobe);
    EXPECT_TRUE(picker.isLiveTarget());
    DealSheetSignalCount dismissed(&picker, &EntityPickerViewModel::dismissRequested);
    type(picker, QStringLiteral("fe"), 300ms);
    ASSERT_TRUE(talvo::testing::waitUntil([&] { return !picker.hits().isEmpty(); }));

    // The call is still recording here, so the entity's type is the only reason left to refuse.
    picker.link(1); // a contact
    EXPECT_EQ(picker.errorMessage(), qtTrId("mac.picker.live.onlyDeal"));
    EXPECT_FALSE(call.linked);

    call.recording = false;
    // The right type this time, but the target itself answers that nothing is being recorded.
    picker.link(0);
    EXPECT_EQ(picker.errorMessage(), qtTrId("mac.picker.live.notRecording"));
    EXPECT_EQ(dismissed.count(), 0);

    call.recording = true;
    picker.link(0);
    EXPECT_EQ(call.linked, QStringLiteral("d-1"));
    EXPECT_EQ(dismissed.count(), 1);
    EXPECT_TRUE(picker.hasLink());
    picker.unlink();
    EXPECT_FALSE(picker.hasLink());
}

// Opens the same folder three times: to link, to find the links again and unlink, and to see them
// gone. The first two stores are closed by their blocks before the next one opens, so each later
// check reads from disk.
TEST_F(EntityPickerTest, AStoredMeetingTakesADealOrAContactSavedInItsStore)
{
    const QString folder = path(QStringLiteral("library"));
    {
        auto store = library::MeetingStore::open({folder, std::nullopt}, net.clock.now());
        ASSERT_TRUE(store->isPersistent());
        auto meeting = library::StoredMeeting::make(QStringLiteral("m-1"), QStringLiteral("Chiamata"), net.clock.now(),
                                                    QStringLiteral("it"), QStringLiteral("kp_me"));
        store->mainContext().insert(meeting);
        store->save(QStringLiteral("test"));
        net.crm.route("GET", "/api/search").reply(FakeReply::json(200, pickerHits));

        // Connected after the meeting's own save, so the count starts at zero and covers the
        // picker's saves only.
        DealSheetSignalCount saves(store.get(), &library::MeetingStore::meetingsSaved);
        EntityPickerViewModel picker(*net.api, net.clock, std::make_unique<StoredMeetingLinkTarget>(*store, meeting),
                                     &reprobe);
        EXPECT_FALSE(picker.isLiveTarget());
        DealSheetSignalCount dismissed(&picker, &EntityPickerViewModel::dismissRequested);
        type(picker, QStringLiteral("fe"), 300ms);
        ASSERT_TRUE(talvo::testing::waitUntil([&] { return !picker.hits().isEmpty(); }));

        picker.link(2); // a company
        EXPECT_EQ(picker.errorMessage(), qtTrId("mac.picker.onlyDealOrContact"));
        EXPECT_EQ(saves.count(), 0);
        EXPECT_FALSE(meeting->linkedDealID());

        // Deal and contact have separate fields, so the second link does not replace the first.
        // Each one saves and asks for dismissal, which makes two of both.
        picker.link(0);
        picker.link(1);
        EXPECT_EQ(meeting->linkedDealID(), QStringLiteral("d-1"));
        EXPECT_EQ(meeting->linkedContactID(), QStringLiteral("c-1"));
        EXPECT_EQ(saves.count(), 2);
        EXPECT_EQ(dismissed.count(), 2);
    }
    {
        auto store = library::MeetingStore::open({folder, std::nullopt}, net.clock.now());
        auto meeting = store->mainContext().fetch(QStringLiteral("m-1"));
        ASSERT_TRUE(meeting);
        EXPECT_EQ(meeting->linkedDealID(), QStringLiteral("d-1"));
        EXPECT_EQ(meeting->linkedContactID(), QStringLiteral("c-1"));
        EntityPickerViewModel picker(*net.api, net.clock, std::make_unique<StoredMeetingLinkTarget>(*store, meeting),
                                     &reprobe);
        EXPECT_TRUE(picker.hasLink());
        // One unlink removes the deal and the contact together.
        picker.unlink();
        EXPECT_FALSE(picker.hasLink());
    }
    auto store = library::MeetingStore::open({folder, std::nullopt}, net.clock.now());
    auto meeting = store->mainContext().fetch(QStringLiteral("m-1"));
    ASSERT_TRUE(meeting);
    EXPECT_FALSE(meeting->linkedDealID());
    EXPECT_FALSE(meeting->linkedContactID());
}

} // namespace
} // namespace talvo::desk::testing
