/*
 * Checks how the inbox communication models turn JSON into typed values, derive their rules and
 * labels, and write themselves back. Each decoding test builds JSON text, often by swapping one
 * key of a base object through withKey, decodes it and compares the result with a table row or a
 * hand-built value. The expectations separate three outcomes for bad input: the whole decode
 * throws, a field takes a fallback, or an element is dropped from its list. Many tests then encode
 * and decode again, so a value that is lost or changed on writing shows up as an inequality. The
 * label tests first choose the workspace language, because label text depends on that setting
 * rather than on the model.
 */
#include "Models/Common/ModelLocalization.h"
#include "Models/Inbox/Communication.h"
#include "Models/Inbox/CommunicationPeople.h"
#include "Models/Inbox/CommunicationProposal.h"

#include "Models/tests/Account/AccountTesting.h"
#include "Models/tests/Inbox/InboxTesting.h"
#include "Models/tests/ModelTesting.h"
#include "Support/Coding/WireText.h"

#include <limits>

using namespace talvo;
using namespace talvo::models;
using namespace talvo::models::testing;

namespace {

// Shared base for the round-trip and bad-field tests. Values are chosen to differ from the
// fallbacks, for instance stepCount 3 and active true, because BadFieldsTakeTheirFallbacks can
// only notice a fallback that changes the result. It mixes both accepted date forms, ISO text in
// startAt and milliseconds in updatedAt. Step s2 carries no subject or body so that one step is
// incomplete.
const QByteArray kInboxCommunication = R"({
  "id": "com-1",
  "kind": "sequence",
  "name": "Rientro clienti dormienti",
  "description": "Tre passi via email",
  "lifecycle": "running",
  "readOnly": false,
  "stepCount": 3,
  "channels": ["email", "linkedin"],
  "sendMode": "approval",
  "active": true,
  "audienceListId": "list-4",
  "audienceListName": "Dormienti 2024",
  "startAt": "2025-03-01T09:00:00Z",
  "enrolledTotal": 40,
  "activeCount": 31,
  "repliedCount": 6,
  "updatedAt": 1741180800000,
  "manualExclusions": ["c-1", "c-2"],
  "ownerId": "m-1",
  "steps": [
    {"id": "s1", "stepNumber": 1, "channel": "email", "delayDays": 0, "condition": "always",
     "subjectTemplate": "Ciao {{nome}}", "bodyTemplate": "Come va?", "replyInThread": false},
    {"id": "s2", "stepNumber": 2, "channel": "linkedin", "delayDays": 3, "condition": "no_reply"}
  ],
  "audienceStats": {"considered": 50, "enrolled": 40, "excluded": 10, "startedAt": 1740819600000},
  "campaigns": [{"id": "camp-1", "name": "Marzo", "status": "sent", "scheduledAt": 1740819600000,
                 "seriesPosition": 1}]
})";

} // namespace

// Equality after a round trip is meaningful only together with the field checks before it: a
// decoder that ignored a key would still produce equal objects on both passes.
TEST(CommunicationDecoding, ReadsARealisticSequenceAndWritesItBackEqual)
{
    const Communication c = decode<Communication>(kInboxCommunication);
    EXPECT_EQ(c.kind, CommunicationKind::sequence);
    EXPECT_EQ(c.lifecycle, CommunicationLifecycle::running);
    EXPECT_EQ(c.channels, (QStringList{"email", "linkedin"}));
    // ASSERT rather than EXPECT, since the next lines index into the list and must not run when it
    // is shorter.
    ASSERT_EQ(c.steps.size(), 2);
    EXPECT_TRUE(c.steps[0].isComplete());
    EXPECT_FALSE(c.steps[1].isComplete());
    EXPECT_EQ(c.steps[1].delayDays, 3);
    // The communication keeps just the enrolled figure of audienceStats. The 50 considered, the 10
    // excluded and the start time in the sample do not reach this model.
    ASSERT_TRUE(c.audienceEnrolled);
    EXPECT_EQ(c.audienceEnrolled->value, 40);
    ASSERT_EQ(c.campaigns.size(), 1);
    EXPECT_EQ(c.campaigns[0].seriesPosition, 1);
    EXPECT_TRUE(c.isEditable());
    EXPECT_TRUE(c.hasAudience());

    // The closing brace right after 40 in the expected text proves that enrolled is written as the
    // sole key of audienceStats. Decoding that shorter object still gives an equal communication,
    // because the other three figures were never held.
    const QByteArray written = encodeJson(c);
    EXPECT_TRUE(written.contains(R"("audienceStats":{"enrolled":40})")) << written.constData();
    EXPECT_EQ(decode<Communication>(written), c);
    // Equal values must hash equally, or lookups in a QHash or QSet would miss a communication
    // that was decoded a second time.
    EXPECT_EQ(qHash(decode<Communication>(written)), qHash(c));
    // With no enrolled figure the key is left out entirely instead of being written as null or 0.
    // Writing 0 would come back as a known audience of zero, which is a different value.
    Communication none = c;
    none.audienceEnrolled.reset();
    EXPECT_FALSE(encodeJson(none).contains("audienceStats"));
    EXPECT_EQ(decode<Communication>(encodeJson(none)), none);
}

// The id is the one key a communication cannot do without. A default-constructed object with its
// id set must equal the decoded one, so the member defaults and the decoder's fallbacks have to be
// changed together.
TEST(CommunicationDecoding, AnIdAloneIsACommunication)
{
    const Communication c = decode<Communication>(R"({"id":"com-2"})");
    Communication expected;
    expected.id = QStringLiteral("com-2");
    EXPECT_EQ(c, expected);
    EXPECT_EQ(c.kind, CommunicationKind::unknown);
    EXPECT_EQ(c.lifecycle, CommunicationLifecycle::unknown);
    EXPECT_FALSE(c.readOnly);
    EXPECT_FALSE(c.hasAudience());
    EXPECT_FALSE(c.isEditable());
    // Missing, null and wrongly typed ids throw, and so does a top-level value that is not an
    // object, even the bare text of a valid id.
    for (const char* bad : {"{}", R"({"id":null})", R"({"id":7})", "[]", R"("com-2")"})
        EXPECT_THROW(decode<Communication>(bad), DecodeError) << bad;
}

// A real JSON boolean in readOnly wins. With anything else the kind decides: campaign and external
// become read-only, the remaining kinds do not.
TEST(CommunicationDecoding, ReadOnlyFallsBackOnTheKind)
{
    struct Case {
        const char* kind;     // nullptr: no kind
        const char* readOnly; // nullptr: no readOnly
        bool readOnlyExpected;
        bool editable;
    };
    // Editable asks for more than not being read-only. A campaign sent with readOnly false stays
    // uneditable, and so does an unrecognised kind such as newsletter, while sequence and
    // communication become editable once readOnly is false. The text "no" and the number 1 do not
    // count as booleans, so those rows fall back on the kind.
    const Case cases[] = {
        {R"("campaign")", nullptr, true, false},
        {R"("campaign")", "false", false, false},
        {R"("external")", "null", true, false},
        {R"("sequence")", R"("no")", false, true},
        {R"("communication")", nullptr, false, true},
        {R"("sequence")", "true", true, false},
        {R"("newsletter")", nullptr, false, false},
        {"12", nullptr, false, false},
        {nullptr, "1", false, false},
    };
    for (const Case& c : cases) {
        // The base object holds neither key, so a null table entry leaves that key missing, which
        // is a separate case from the JSON null used in the external row.
        QByteArray json = R"({"id":"com-3"})";
        if (c.kind)
            json = withKey(json, "kind", c.kind);
        if (c.readOnly)
            json = withKey(json, "readOnly", c.readOnly);
        const Communication com = decode<Communication>(json);
        EXPECT_EQ(com.readOnly, c.readOnlyExpected) << json.constData();
        EXPECT_EQ(com.isEditable(), c.editable) << json.constData();
    }
    // Decoding a field turns an unrecognised text into the unknown case, while caseFromWire
    // reports it as nullopt. The caller of caseFromWire can therefore tell an unrecognised text
    // from the literal "unknown", which is a case of its own.
    EXPECT_EQ(decode<Communication>(R"({"id":"x","kind":"newsletter"})").kind, CommunicationKind::unknown);
    EXPECT_EQ(caseFromWire<CommunicationKind>(QStringLiteral("newsletter")), std::nullopt);
    EXPECT_EQ(caseFromWire<CommunicationKind>(QStringLiteral("unknown")), CommunicationKind::unknown);
}

// One bad optional field must not cost the user the whole communication. A row passes when the
// decode does not throw and the result differs from the intact sample, which shows that the bad
// value was replaced by something else.
TEST(CommunicationDecoding, BadFieldsTakeTheirFallbacks)
{
    struct Case {
        const char* key;
        const char* raw;
    };
    // The two stepCount rows fail for different reasons: 2.5 is not whole, and 1e30 is whole but
    // far above the 64-bit maximum of about 9.2e18. Texts are not converted either, so "40" is no
    // count and "true" is no boolean.
    const Case cases[] = {
        {"name", "3"},
        {"lifecycle", "[]"},
        {"stepCount", "2.5"},
        {"stepCount", "1e30"},
        {"channels", R"(["email", 3])"},
        {"channels", R"("email")"},
        {"active", R"("true")"},
        {"startAt", R"("presto")"},
        {"enrolledTotal", R"("40")"},
        {"manualExclusions", "{}"},
        {"steps", R"({"id":"s1"})"},
        {"campaigns", "null"},
        {"audienceStats", "5"},
        {"audienceStats", "null"},
        {"audienceStats", "[]"},
    };
    const Communication full = decode<Communication>(kInboxCommunication);
    for (const Case& c : cases) {
        const Communication read = decode<Communication>(withKey(kInboxCommunication, c.key, c.raw));
        EXPECT_NE(read, full) << c.key << '=' << c.raw;
    }
    // Checks the actual fallbacks that the loop above only shows to be different. The non-text 3
    // empties the whole channel list, so the valid "email" is lost with it; steps and campaigns
    // behave differently and lose just the bad element.
    const auto odd = decode<Communication>(
        R"({"id":"x","channels":["email",3],"stepCount":-2,"enrolledTotal":-1,"audienceStats":5})");
    EXPECT_TRUE(odd.channels.isEmpty());
    EXPECT_EQ(odd.stepCount, -2) << "the communication's own counts are taken as they come";
    EXPECT_EQ(odd.enrolledTotal, -1);
    EXPECT_EQ(odd.audienceEnrolled, std::nullopt);
    // An enrolledTotal of -1 is stored as it came but does not amount to an audience.
    EXPECT_FALSE(odd.hasAudience());
}

// An object in audienceStats means the figure is known, even if it has to fall back to 0. Any
// other value, or none, means it is not known.
TEST(CommunicationDecoding, AudienceStatsForms)
{
    struct Case {
        const char* stats;
        std::optional<qint64> enrolled;
    };
    // Examples of the split: {"enrolled":-4} is clamped to 0 and {"enrolled":"12"} reads as 0,
    // both present, whereas 5, null, [] and a missing key give nullopt.
    const Case cases[] = {
        {R"({"enrolled":12})", 12},  {R"({"enrolled":-4})", 0}, {"{}", 0},
        {R"({"enrolled":"12"})", 0}, {"5", std::nullopt},       {"null", std::nullopt},
        {"[]", std::nullopt},        {nullptr, std::nullopt},
    };
    for (const Case& c : cases) {
        const auto com = decode<Communication>(withKey(R"({"id":"x"})", "audienceStats", c.stats));
        // The model wraps the figure in a type with a value member, so it is unwrapped into a
        // plain optional before being compared with the table.
        EXPECT_EQ(com.audienceEnrolled ? std::optional<qint64>(com.audienceEnrolled->value) : std::nullopt, c.enrolled)
            << (c.stats ? c.stats : "missing");
        // Presence decides here, not size: an enrolled figure of 0 still gives hasAudience true.
        EXPECT_EQ(com.hasAudience(), c.enrolled.has_value()) << (c.stats ? c.stats : "missing");
    }
    // Decoded on its own, the stats type does keep all four figures. Negative counts are clamped,
    // so -1 and -9 both become 0, and an unreadable start time is left out.
    const auto stats =
        decode<CommunicationAudienceStats>(R"({"considered":-1,"enrolled":3,"excluded":-9,"startedAt":"x"})");
    EXPECT_EQ(stats, (CommunicationAudienceStats{0, 3, 0, std::nullopt}));
    // The same non-object that a communication quietly turns into no figure is an error when the
    // stats are decoded directly. The leniency belongs to the enclosing communication.
    EXPECT_THROW(decode<CommunicationAudienceStats>("3"), DecodeError);
    // The second way to have an audience: an enrolledTotal of 2 is enough without audienceStats or
    // a list id.
    const auto enrolledOnly = decode<Communication>(R"({"id":"x","enrolledTotal":2})");
    EXPECT_TRUE(enrolledOnly.hasAudience());
}

// Elements are judged one at a time, so a bad one disappears and its neighbours keep their order.
// What makes an element bad depends on the type: a step only has to be an object, a linked
// campaign or a listed communication needs its id.
TEST(CommunicationDecoding, ListsDropTheirBadElements)
{
    const auto com = decode<Communication>(R"({"id":"x",
      "steps":[{"channel":"whatsapp"}, 7, {"stepNumber":"due","delayDays":-2,"replyInThread":"sì"}],
      "campaigns":[{"name":"senza id"}, {"id":"camp-2"}]})");
    // Three elements go in and the 7 is dropped. The first step has no id and the third has
    // wrongly typed fields, yet both survive.
    ASSERT_EQ(com.steps.size(), 2);
    // Comparing with a default step whose channel alone was set covers all the remaining defaults
    // at once, including those not named below.
    CommunicationStep first;
    first.channel = QStringLiteral("whatsapp");
    EXPECT_EQ(com.steps[0], first);
    EXPECT_EQ(com.steps[0].stepNumber, 1);
    EXPECT_EQ(com.steps[0].condition, "always");
    // The text "due" is no number, so the step number falls back to 1, while the delay of -2 is a
    // valid integer and is not clamped.
    EXPECT_EQ(com.steps[1].stepNumber, 1);
    EXPECT_EQ(com.steps[1].delayDays, -2) << "step numbers and delays are taken as they come";
    EXPECT_FALSE(com.steps[1].replyInThread);
    ASSERT_EQ(com.campaigns.size(), 1);
    // The empty braces stand for the four members after the id, which stay unset because the JSON
    // gives nothing but the id.
    EXPECT_EQ(com.campaigns[0], (CommunicationLinkedCampaign{QStringLiteral("camp-2"), {}, {}, {}, {}}));

    const auto list =
        decode<CommunicationListResponse>(R"({"items":[{"id":"a"},{"name":"senza id"},{"id":"c","kind":"campaign"}]})");
    ASSERT_EQ(list.items.size(), 2);
    EXPECT_EQ(list.items[0].id, "a");
    EXPECT_EQ(list.items[1].id, "c");
    // The rule that a campaign is read-only also applies inside a list response, since each item
    // goes through the same decoding.
    EXPECT_TRUE(list.items[1].readOnly);
    // A lone object in place of the list is not treated as a list of one; it gives an empty list,
    // as a missing key does.
    EXPECT_TRUE(decode<CommunicationListResponse>(R"({"items":{"id":"a"}})").items.isEmpty());
    EXPECT_TRUE(decode<CommunicationListResponse>("{}").items.isEmpty());
    // An empty list is still written, unlike unset optional values, so the items key is present in
    // the output.
    EXPECT_EQ(encodeJson(CommunicationListResponse{}), R"({"items":[]})");
}

// Both texts must exist and contain something other than whitespace. The line break and tab in the
// table show that the check goes beyond plain spaces.
TEST(CommunicationStepRules, CompleteNeedsASubjectAndABodyThatSaySomething)
{
    struct Case {
        std::optional<QString> subject;
        std::optional<QString> body;
        bool complete;
    };
    const Case cases[] = {
        {QStringLiteral("Ciao"), QStringLiteral("Corpo"), true},
        {QStringLiteral(" \n\t "), QStringLiteral("Corpo"), false},
        {QStringLiteral("Ciao"), QStringLiteral("\n"), false},
        {std::nullopt, QStringLiteral("Corpo"), false},
        {QStringLiteral("Ciao"), std::nullopt, false},
    };
    for (const Case& c : cases) {
        CommunicationStep step;
        // The channel is one that might be expected to need no subject. It is set in each row to
        // show that completeness follows from the two texts whatever the channel.
        step.channel = QStringLiteral("linkedin");
        step.subjectTemplate = c.subject;
        step.bodyTemplate = c.body;
        EXPECT_EQ(step.isComplete(), c.complete) << c.subject.value_or("-").toStdString();
    }
}

// TEST_F uses the fixture class name as the suite name, so this empty class gives the label tests
// their own suite on top of the shared language fixture.
class CommunicationLabels : public WorkspaceLanguageTest {};

TEST_F(CommunicationLabels, LifecycleAndPersonStatesInBothLanguages)
{
    struct Case {
        CommunicationLifecycle lifecycle;
        const char* it;
        const char* en;
    };
    const Case lifecycles[] = {
        {CommunicationLifecycle::draft, "Bozza", "Draft"},
        {CommunicationLifecycle::scheduled, "Programmata", "Scheduled"},
        {CommunicationLifecycle::running, "In corso", "Running"},
        {CommunicationLifecycle::paused, "In pausa", "Paused"},
        {CommunicationLifecycle::done, "Conclusa", "Done"},
        {CommunicationLifecycle::cancelled, "Annullata", "Cancelled"},
    };
    // Person states have their own label texts. Active shares its wording with the running
    // lifecycle, but cancelled does not: for a person it says that they were removed from the
    // sequence.
    struct PersonCase {
        CommunicationPersonState state;
        const char* it;
        const char* en;
    };
    const PersonCase people[] = {
        {CommunicationPersonState::active, "In corso", "Running"},
        {CommunicationPersonState::paused, "In pausa", "Paused"},
        {CommunicationPersonState::awaiting, "In attesa di te", "Waiting for you"},
        {CommunicationPersonState::completed, "Finita", "Finished"},
        {CommunicationPersonState::replied, "Ha risposto", "Replied"},
        {CommunicationPersonState::purchased, "Ha comprato", "Purchased"},
        {CommunicationPersonState::bounced, "Rimbalzata", "Bounced"},
        {CommunicationPersonState::cancelled, "Disiscritta dalla sequenza", "Removed from the sequence"},
        {CommunicationPersonState::unknown, "Stato non noto", "Unknown state"},
    };
    // The language is a setting shared through ModelLocalization, not an argument of the label
    // functions, so it has to be switched before the labels are read.
    for (const bool english : {false, true}) {
        ModelLocalization::useWorkspaceLocale(QString::fromLatin1(english ? "en-US" : "it-IT"));
        for (const Case& c : lifecycles)
            EXPECT_EQ(lifecycleLabel(c.lifecycle), QString::fromUtf8(english ? c.en : c.it)) << c.it;
        // An unknown lifecycle has no label at all, so callers must handle nullopt. An unknown
        // person state does get a text, as the last row of the people table shows.
        EXPECT_EQ(lifecycleLabel(CommunicationLifecycle::unknown), std::nullopt);
        for (const PersonCase& c : people)
            EXPECT_EQ(label(c.state), QString::fromUtf8(english ? c.en : c.it)) << c.it;
    }
    // Finished covers both endings, done and cancelled. Unknown counts as not finished, so an
    // unrecognised lifecycle is not taken for an ended one.
    EXPECT_TRUE(isFinished(CommunicationLifecycle::done));
    EXPECT_TRUE(isFinished(CommunicationLifecycle::cancelled));
    EXPECT_FALSE(isFinished(CommunicationLifecycle::paused));
    EXPECT_FALSE(isFinished(CommunicationLifecycle::unknown));
}

// ---------------------------------------------------------------- people and results

TEST(CommunicationPersonRules, StateComesFromTheFlagsThenTheStatusText)
{
    struct Case {
        bool awaiting;
        bool paused;
        const char* status;
        CommunicationPersonState state;
        bool running;
        bool ongoing;
    };
    // Awaiting approval is looked at first, then paused, and the status text only when both flags
    // are false; that is why the first row ignores both paused and "completed". Running covers
    // active and awaiting, and ongoing adds paused. Status texts match exactly, so "Active" and "
    // active" are unknown and neither running nor ongoing.
    const Case cases[] = {
        {true, true, "completed", CommunicationPersonState::awaiting, true, true},
        {false, true, "replied", CommunicationPersonState::paused, false, true},
        {false, false, "active", CommunicationPersonState::active, true, true},
        {false, false, "Active", CommunicationPersonState::unknown, false, false},
        {false, false, " active", CommunicationPersonState::unknown, false, false},
        {false, false, "replied", CommunicationPersonState::replied, false, false},
        {false, false, "bounced", CommunicationPersonState::bounced, false, false},
        {false, false, "unknown", CommunicationPersonState::unknown, false, false},
    };
    for (const Case& c : cases) {
        CommunicationPerson person;
        person.enrollmentId = QStringLiteral("e-1");
        person.awaitingApproval = c.awaiting;
        person.paused = c.paused;
        person.status = QString::fromUtf8(c.status);
        EXPECT_EQ(person.state(), c.state) << c.status;
        EXPECT_EQ(person.isRunning(), c.running) << c.status;
        EXPECT_EQ(person.isOngoing(), c.ongoing) << c.status;
    }
    // Dropped is narrower than not ongoing: a person who replied has left the flow too, but is not
    // counted as dropped.
    EXPECT_TRUE(isDropped(CommunicationPersonState::bounced));
    EXPECT_TRUE(isDropped(CommunicationPersonState::cancelled));
    EXPECT_FALSE(isDropped(CommunicationPersonState::replied));
}

// Only enrollmentId is required. The missing status reads as "active", so a bare enrolment is a
// running person at position 0 of a single step.
TEST(CommunicationPersonDecoding, AnEnrolmentAloneIsAPerson)
{
    const auto person = decode<CommunicationPerson>(R"({"enrollmentId":"e-1"})");
    EXPECT_EQ(person.contactId, "");
    EXPECT_EQ(person.company, "");
    EXPECT_EQ(person.status, "active");
    EXPECT_EQ(person.currentStep, 0);
    EXPECT_EQ(person.totalSteps, 1);
    EXPECT_EQ(person.state(), CommunicationPersonState::active);
    EXPECT_TRUE(person.isRunning());
    // A flow of one step has no label, and one is what totalSteps falls back to when the key is
    // missing.
    EXPECT_EQ(person.stepLabel(), std::nullopt);
    EXPECT_EQ(person.displayName(), "");
    EXPECT_EQ(decode<CommunicationPerson>(encodeJson(person)), person);

    // totalSteps is held at 1 or above: 0, -2 and the text "5" all give 1. currentStep has no such
    // floor, and the -3 below is kept for stepLabel to handle.
    for (const char* total : {"0", "-2", R"("5")"})
        EXPECT_EQ(decode<CommunicationPerson>(withKey(R"({"enrollmentId":"e"})", "totalSteps", total)).totalSteps, 1)
            << total;
    // Wrong types fall back field by field. The text "true" leaves paused false, and the number 4
    // leaves the status at "active" instead of making it empty.
    const auto odd = decode<CommunicationPerson>(
        R"({"enrollmentId":"e","currentStep":-3,"paused":"true","status":4,"pausedAt":"ieri","email":null})");
    EXPECT_EQ(odd.currentStep, -3);
    EXPECT_FALSE(odd.paused);
    EXPECT_EQ(odd.status, "active");
    EXPECT_EQ(odd.pausedAt, std::nullopt);
    for (const char* bad : {"{}", R"({"enrollmentId":3})", "[]"})
        EXPECT_THROW(decode<CommunicationPerson>(bad), DecodeError) << bad;
}

class CommunicationStepLabels : public WorkspaceLanguageTest {};

// The label shows currentStep + 1, held between 1 and totalSteps. With 5 steps, 3 gives step 4, 9
// gives step 5 and -3 gives step 1.
TEST_F(CommunicationStepLabels, ShowTheNextStepWithinTheFlow)
{
    struct Case {
        qint64 current;
        qint64 total;
        std::optional<QString> english;
    };
    // Adding 1 to the largest 64-bit value would overflow, which is undefined for signed integers,
    // so the limit has to be applied before the addition. The last row expects this same value on
    // both sides of the label.
    const qint64 top = std::numeric_limits<qint64>::max();
    const Case cases[] = {
        {0, 5, QStringLiteral("Step 1 of 5")},
        {3, 5, QStringLiteral("Step 4 of 5")},
        {9, 5, QStringLiteral("Step 5 of 5")},
        {-3, 5, QStringLiteral("Step 1 of 5")},
        {4, 5, QStringLiteral("Step 5 of 5")},
        {0, 1, std::nullopt},
        {top, top, QStringLiteral("Step %1 of %1").arg(top)},
    };
    ModelLocalization::useWorkspaceLocale(QStringLiteral("en-US"));
    for (const Case& c : cases) {
        CommunicationPerson person;
        person.currentStep = c.current;
        person.totalSteps = c.total;
        EXPECT_EQ(person.stepLabel(), c.english) << c.current << '/' << c.total;
    }
    ModelLocalization::useWorkspaceLocale(QStringLiteral("it-IT"));
    CommunicationPerson person;
    // currentStep stays at its default of 0, which gives the 1 in the expected text.
    person.totalSteps = 5;
    EXPECT_EQ(person.stepLabel(), QStringLiteral("Passo 1 di 5"));
}

TEST(CommunicationPersonRules, DisplayNameFallsThroughNameCompanyAndEmail)
{
    struct Case {
        std::optional<QString> name;
        QString company;
        std::optional<QString> email;
        QString expected;
    };
    // The name is trimmed and skipped when blank, but the company is taken as it is: three spaces
    // are not empty, so they win over the email in the third row. QString compares null and empty
    // as equal, so the last two rows expect the same result.
    const Case cases[] = {
        {QStringLiteral("  Anna Neri \n"), QStringLiteral("Neri Srl"), {}, QStringLiteral("Anna Neri")},
        {QStringLiteral("   "), QStringLiteral("Neri Srl"), {}, QStringLiteral("Neri Srl")},
        {{}, QStringLiteral("   "), QStringLiteral("a@neri.it"), QStringLiteral("   ")},
        {{}, {}, QStringLiteral("a@neri.it"), QStringLiteral("a@neri.it")},
        {{}, {}, QStringLiteral(""), QStringLiteral("")},
        {{}, {}, {}, QString()},
    };
    for (const Case& c : cases) {
        CommunicationPerson person;
        person.contactName = c.name;
        person.company = c.company;
        person.email = c.email;
        EXPECT_EQ(person.displayName(), c.expected) << c.expected.toStdString();
    }
}

// The cursor is read independently of the people, so a page with dropped or unreadable entries can
// still lead to the next one.
TEST(CommunicationPeoplePageDecoding, BadPeopleAreDroppedAndTheCursorKept)
{
    // Of the four entries, the one with only a contactId and the number 5 are dropped, which moves
    // e3 to index 1.
    const auto page = decode<CommunicationPeoplePage>(
        R"({"people":[{"enrollmentId":"e1"},{"contactId":"c"},5,{"enrollmentId":"e3"}],"nextCursor":"abc"})");
    ASSERT_EQ(page.people.size(), 2);
    EXPECT_EQ(page.people[1].enrollmentId, "e3");
    EXPECT_EQ(page.nextCursor, QStringLiteral("abc"));
    const auto objectInPlace = decode<CommunicationPeoplePage>(R"({"people":{"enrollmentId":"e1"},"nextCursor":"n"})");
    EXPECT_TRUE(objectInPlace.people.isEmpty());
    EXPECT_EQ(objectInPlace.nextCursor, QStringLiteral("n"));
    // A cursor that is not text is left out, and the outcome equals a default page with no people
    // and no cursor.
    EXPECT_EQ(decode<CommunicationPeoplePage>(R"({"nextCursor":3})"), CommunicationPeoplePage{});
}

TEST(CommunicationResultsDecoding, ExitsTotalFallsBackOnTheClampedSum)
{
    struct Case {
        const char* exits;
        CommunicationExits expected;
    };
    const qint64 top = std::numeric_limits<qint64>::max();
    // A positive total is taken even when it disagrees with the parts, as with 10 against a sum of
    // 6. A total that is 0, negative, missing or not a number is replaced by the sum. Parts are
    // clamped before adding, so booked -5 counts as 0 and gives 2 + 0 + 0 + 3 = 5. A sum past the
    // 64-bit maximum stays at that maximum.
    const Case cases[] = {
        {R"({"replied":2,"booked":1,"noShow":0,"optedOut":3,"total":0})", {2, 1, 0, 3, 6}},
        {R"({"replied":2,"booked":1,"noShow":0,"optedOut":3,"total":10})", {2, 1, 0, 3, 10}},
        {R"({"replied":2,"booked":1,"noShow":0,"optedOut":3})", {2, 1, 0, 3, 6}},
        {R"({"replied":2,"booked":1,"noShow":0,"optedOut":3,"total":-1})", {2, 1, 0, 3, 6}},
        {R"({"replied":2,"booked":-5,"noShow":0,"optedOut":3,"total":"x"})", {2, 0, 0, 3, 5}},
        {R"({"replied":9223372036854775807,"booked":1,"noShow":0,"optedOut":0})", {top, 1, 0, 0, top}},
        {"{}", {0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(decode<CommunicationExits>(c.exits), c.expected) << c.exits;
    EXPECT_THROW(decode<CommunicationExits>("[]"), DecodeError);

    // Missing or wrongly typed exits inside the results become all zeros, although the exits type
    // itself throws on a value that is not an object.
    const auto noExits = decode<CommunicationResults>(R"({"steps":[]})");
    EXPECT_EQ(noExits.exits, CommunicationExits{});
    EXPECT_EQ(decode<CommunicationResults>(R"({"exits":"none"})").exits, CommunicationExits{});
}

TEST(CommunicationResultsDecoding, StepResultsClampTheirCounts)
{
    const auto results = decode<CommunicationResults>(R"({"steps":[
        {"stepNumber":1,"subject":"Ciao","sent":-2,"replied":3,"clicked":-1,"bounced":1,"bookings":-9,"waiting":4},
        12,
        {"stepNumber":-1,"channel":7,"at":"2025-03-05T10:00:00Z","delayLabel":"dopo 3 giorni"}
      ], "exits":{"replied":1}})");
    ASSERT_EQ(results.steps.size(), 2);
    // The initialiser is positional and ends with the counts in the order of the JSON: sent -2
    // becomes 0, replied stays 3, clicked -1 becomes 0, bounced stays 1, bookings -9 becomes 0 and
    // waiting stays 4. Reordering the members would silently change what this compares. The
    // missing channel reads as email.
    const CommunicationStepResult first{
        1, QStringLiteral("email"), QStringLiteral("Ciao"), std::nullopt, std::nullopt, 0, 3, 0, 1, 0, 4};
    EXPECT_EQ(results.steps[0], first);
    // The step number is an identifier here rather than a count, so -1 is kept while the counts
    // are clamped.
    EXPECT_EQ(results.steps[1].stepNumber, -1);
    EXPECT_EQ(results.steps[1].channel, "email");
    EXPECT_EQ(results.steps[1].at, isoInstant("2025-03-05T10:00:00Z"));
    EXPECT_EQ(results.steps[1].delayLabel, QStringLiteral("dopo 3 giorni"));
    // No total was sent, so this 1 is the sum of the parts, in which only replied is set.
    EXPECT_EQ(results.exits.total, 1);
    EXPECT_EQ(decode<CommunicationResults>(encodeJson(results)), results);
}

// ---------------------------------------------------------------- proposals

TEST(CommunicationProposalDecoding, FallbacksAndDroppedProposals)
{
    // As with a communication, the id alone is enough and the rest must equal the defaults of a
    // fresh object, with the status text "open".
    const auto bare = decode<CommunicationProposal>(R"({"id":"p-1"})");
    CommunicationProposal expected;
    expected.id = QStringLiteral("p-1");
    EXPECT_EQ(bare, expected);
    EXPECT_EQ(bare.status, "open");
    EXPECT_EQ(bare.audienceCount, 0);

    struct Case {
        const char* raw;
        qint64 audience;
    };
    // The audience count accepts whole numbers from 0 up. 4.5 becomes 0, not 4, and the text "12"
    // is not converted.
    const Case audiences[] = {{"-3", 0}, {R"("12")", 0}, {"12", 12}, {"null", 0}, {"4.5", 0}};
    for (const Case& c : audiences)
        EXPECT_EQ(decode<CommunicationProposal>(withKey(R"({"id":"p"})", "audienceCount", c.raw)).audienceCount,
                  c.audience)
            << c.raw;

    // Fills all the fields so the round trip below covers them, and mixes both date forms. The
    // unreadable sourceActivityAt is left out without failing the proposal.
    const auto full = decode<CommunicationProposal>(R"({"id":"p-2","kind":"reactivation","status":"snoozed",
        "subjectKey":"list:4","fact":"12 clienti fermi da 90 giorni","title":"Riattiva i dormienti",
        "context":"Q1","audienceCount":12,"presetKey":"winback","snoozedUntil":1741180800000,
        "generatedAt":"2025-03-01T09:00:00Z","sourceActivityAt":"x","communicationId":"com-1"})");
    EXPECT_EQ(full.status, "snoozed");
    EXPECT_EQ(full.sourceActivityAt, std::nullopt);
    EXPECT_EQ(full.communicationId, QStringLiteral("com-1"));
    EXPECT_EQ(decode<CommunicationProposal>(encodeJson(full)), full);

    const auto list =
        decode<CommunicationProposalListResponse>(R"({"proposals":[{"title":"senza id"},{"id":"a"},{"id":"b"}]})");
    ASSERT_EQ(list.proposals.size(), 2);
    EXPECT_EQ(list.proposals[0].id, "a");
    EXPECT_EQ(list.proposals[1].id, "b");
    EXPECT_TRUE(decode<CommunicationProposalListResponse>(R"({"proposals":{"id":"a"}})").proposals.isEmpty());
    EXPECT_THROW(decode<CommunicationProposal>(R"({"id":4})"), DecodeError);
}

TEST(CommunicationProposalDecoding, AcceptanceForms)
{
    struct Case {
        const char* answer;
        bool proposal;
        std::optional<QString> communicationId;
    };
    // The two fields are read independently. A proposal without an id, or a bare text in its
    // place, leaves the proposal out, but the communicationId beside it is still kept if it is
    // text.
    const Case cases[] = {
        {"{}", false, std::nullopt},
        {R"({"proposal":{"title":"senza id"},"communicationId":"com-7"})", false, QStringLiteral("com-7")},
        {R"({"proposal":{"id":"p-1","status":"accepted"},"communicationId":"com-7"})", true, QStringLiteral("com-7")},
        {R"({"proposal":"p-1","communicationId":7})", false, std::nullopt},
    };
    for (const Case& c : cases) {
        const auto acceptance = decode<CommunicationProposalAcceptance>(c.answer);
        EXPECT_EQ(acceptance.proposal.has_value(), c.proposal) << c.answer;
        EXPECT_EQ(acceptance.communicationId, c.communicationId) << c.answer;
    }
    // Refers to the third row by position, the only one with a usable proposal. Inserting a row
    // before it would make the dereference below act on an empty optional.
    const auto accepted = decode<CommunicationProposalAcceptance>(cases[2].answer);
    EXPECT_EQ(accepted.proposal->status, "accepted");
    EXPECT_TRUE(encodeJson(accepted).contains(R"("proposal":{"id":"p-1")"));
    EXPECT_EQ(decode<CommunicationProposalAcceptance>(encodeJson(accepted)), accepted);
    EXPECT_THROW(decode<CommunicationProposalAcceptance>("[]"), DecodeError);
}
