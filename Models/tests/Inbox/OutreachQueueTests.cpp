/*
 * Checks how an outreach queue entry and a sequence draft are read from JSON, written back, and
 * queried through displayName and canSendAsEmail. Most queue entry tests start from one full entry
 * and replace a single key with withKey, so a failure points at that key. The two records follow
 * opposite policies: a field of the wrong type fails a queue entry, while a draft drops it and
 * insists only on its task id. Round trips compare decoded values rather than bytes.
 */
#include "Models/Inbox/OutreachQueue.h"

#include "Models/tests/Inbox/InboxTesting.h"
#include "Models/tests/ModelTesting.h"

using namespace talvo;
using namespace talvo::models;
using namespace talvo::models::testing;

namespace {

// Contact, sequence and message are all filled in, so an edited copy differs from a valid entry in
// one key only. The tests below rely on its exact names, title and date.
const QByteArray kInboxQueueEntry = R"({
  "taskId": "t-1",
  "title": "Secondo contatto",
  "channel": "email",
  "dueDate": "2025-03-05T09:00:00Z",
  "isHot": true,
  "assigneeId": "m-1",
  "contact": {"id": "c-1", "company": "Ferri Srl", "contactName": "Giulia Ferri",
              "linkedinUrl": "in/giuliaferri", "email": "giulia@ferri.it",
              "hookPersonalized": "Ho visto il vostro stand a Rimini", "specializations": ["HVAC", "BMS"],
              "leadPriority": "A", "outreachState": "contacted", "ownerId": "m-1"},
  "sequence": {"id": "seq-1", "name": "Fiera 2025", "stepNumber": 2, "channel": "email", "totalSteps": 4,
               "enrollmentId": "e-1"},
  "message": {"subject": "Dopo la fiera", "body": "Buongiorno Giulia, ...", "personalized": true}
})";

} // namespace

TEST(OutreachQueueEntryDecoding, ReadsAFullEntryAndWritesItBack)
{
    const auto entry = decode<OutreachQueueEntry>(kInboxQueueEntry);
    EXPECT_EQ(entry.id(), "t-1");
    EXPECT_EQ(entry.channel, TaskType::email);
    EXPECT_EQ(entry.dueDate, isoInstant("2025-03-05T09:00:00Z"));
    // ASSERT rather than EXPECT, because the next line dereferences the optional.
    ASSERT_TRUE(entry.contact);
    EXPECT_EQ(entry.contact->specializations, (QStringList{"HVAC", "BMS"}));
    ASSERT_TRUE(entry.sequence);
    EXPECT_EQ(entry.sequence->totalSteps, 4);
    ASSERT_TRUE(entry.message);
    EXPECT_EQ(entry.message->personalized, true);
    EXPECT_EQ(entry.displayName(), "Giulia Ferri");
    EXPECT_EQ(decode<OutreachQueueEntry>(encodeJson(entry)), entry);
}

// An unknown channel is not an error: "fax" becomes generic and is written back as "generic", so
// the original text is lost. Absent optionals are left out of the encoding instead of being
// written as null, which is why exactly four keys come back.
TEST(OutreachQueueEntryDecoding, MinimalEntryRoundTripsWithItsFourKeys)
{
    const QByteArray minimal = R"({"taskId":"t-2","title":"Chiamare","channel":"fax","isHot":false})";
    const auto entry = decode<OutreachQueueEntry>(minimal);
    EXPECT_EQ(entry.channel, TaskType::generic);
    EXPECT_EQ(entry.dueDate, std::nullopt);
    EXPECT_EQ(entry.contact, std::nullopt);
    EXPECT_EQ(entry.displayName(), "Chiamare");
    EXPECT_EQ(encodedKeys(entry), (QStringList{"taskId", "title", "channel", "isHot"}));
    EXPECT_TRUE(encodeJson(entry).contains(R"("channel":"generic")"));
    EXPECT_EQ(decode<OutreachQueueEntry>(encodeJson(entry)), entry);
}

TEST(OutreachQueueEntryDecoding, StrictFieldsFailTheEntry)
{
    struct Case {
        const char* key;
        const char* raw; // nullptr removes the key
        bool fails;
    };
    // Optional does not mean lenient: dueDate, contact and message.subject may be null, but a
    // value of the wrong type or an unreadable date still throws. Required keys of a nested object
    // count too, so a contact without company or a message without body fails the whole entry. A
    // due date may also be a number of milliseconds; 1741165200000 is the same instant as the text
    // in the full entry.
    const Case cases[] = {
        {"channel", "3", true},
        {"channel", nullptr, true},
        {"isHot", R"("sì")", true},
        {"taskId", nullptr, true},
        {"title", "null", true},
        {"dueDate", R"("domani")", true},
        {"assigneeId", "4", true},
        {"contact", R"({"id":"c-1","contactName":"Senza azienda"})", true},
        {"contact", R"({"id":"c-1","company":"Ferri","specializations":"HVAC"})", true},
        {"sequence", R"({"id":"s","name":"n","channel":"email"})", true},
        {"sequence", R"({"id":"s","name":"n","stepNumber":1.5,"channel":"email"})", true},
        {"message", R"({"subject":"Senza corpo"})", true},
        {"message", R"({"subject":null,"body":"Ciao"})", false},
        {"contact", "null", false},
        {"dueDate", "1741165200000", false},
        {"channel", R"("LinkedIn")", false},
    };
    for (const Case& c : cases) {
        const QByteArray json = withKey(kInboxQueueEntry, c.key, c.raw);
        if (c.fails)
            EXPECT_THROW(decode<OutreachQueueEntry>(json), DecodeError) << c.key << '=' << (c.raw ? c.raw : "-");
        else
            EXPECT_NO_THROW(decode<OutreachQueueEntry>(json)) << c.key << '=' << (c.raw ? c.raw : "-");
    }
    // The table only shows that these edits decode; here the resulting values are pinned. Channel
    // names match case-sensitively, so "LinkedIn" falls back to generic while "linkedin" is
    // recognised.
    EXPECT_EQ(decode<OutreachQueueEntry>(withKey(kInboxQueueEntry, "contact", "null")).contact, std::nullopt);
    EXPECT_EQ(decode<OutreachQueueEntry>(withKey(kInboxQueueEntry, "channel", R"("LinkedIn")")).channel,
              TaskType::generic);
    EXPECT_EQ(decode<OutreachQueueEntry>(withKey(kInboxQueueEntry, "channel", R"("linkedin")")).channel,
              TaskType::linkedin);
}

TEST(OutreachQueueEntryRules, DisplayNameFallsThroughContactAndTitle)
{
    auto entry = decode<OutreachQueueEntry>(kInboxQueueEntry);
    EXPECT_EQ(entry.displayName(), "Giulia Ferri");
    // A present but empty name differs from an absent one: only reset() lets displayName move on
    // to the company, and then to the title once the contact is gone.
    entry.contact->contactName = QString();
    EXPECT_EQ(entry.displayName(), "") << "an empty name is shown as it is";
    entry.contact->contactName.reset();
    EXPECT_EQ(entry.displayName(), "Ferri Srl");
    entry.contact.reset();
    EXPECT_EQ(entry.displayName(), "Secondo contatto");
}

// The task id is trimmed before it is checked, so "  ai-1 \n" is accepted as "ai-1" while three
// spaces count as no id at all.
TEST(SequenceDraftDecoding, LenientButNeverWithoutItsTask)
{
    const auto bare = decode<SequenceDraft>(R"({"actionItemId":"  ai-1 \n"})");
    SequenceDraft expected;
    expected.actionItemId = QStringLiteral("ai-1");
    EXPECT_EQ(bare, expected);
    // Unlike the optionals, the subject, both bodies and the flag are written even when the input
    // lacked them.
    EXPECT_EQ(encodedKeys(bare), (QStringList{"actionItemId", "subject", "bodyHtml", "bodyText", "personalized"}));
    EXPECT_EQ(decode<SequenceDraft>(encodeJson(bare)), bare);

    // A blank, numeric, null or missing id must all end in the same error, with the same message
    // and a path naming the key.
    for (const char* bad :
         {R"({"actionItemId":"   "})", R"({"actionItemId":42})", R"({"actionItemId":null})", R"({"subject":"Ciao"})"}) {
        // Caught by hand because EXPECT_THROW would not let the message and path be examined.
        try {
            decode<SequenceDraft>(bad);
            ADD_FAILURE() << "decoded: " << bad;
        } catch (const DecodeError& error) {
            EXPECT_TRUE(error.message().contains(QStringLiteral("Bozza senza task")))
                << bad << ": " << error.message().toStdString();
            EXPECT_TRUE(error.path().contains(QStringLiteral("actionItemId"))) << error.path().toStdString();
        }
    }
    EXPECT_THROW(decode<SequenceDraft>("[]"), DecodeError);

    // Wrongly typed values are dropped, not converted: the text "2" gives no step number and the
    // text "true" leaves the flag false.
    const auto odd = decode<SequenceDraft>(R"({"actionItemId":"ai-2","stepNumber":"2","personalized":"true",
        "subject":null,"bodyHtml":5,"to":" a@b.it ","channel":7,"variantId":"v-b"})");
    EXPECT_EQ(odd.stepNumber, std::nullopt);
    EXPECT_FALSE(odd.personalized);
    EXPECT_EQ(odd.subject, "");
    EXPECT_EQ(odd.bodyHtml, "");
    EXPECT_EQ(odd.to, QStringLiteral(" a@b.it ")) << "texts other than the task are kept untrimmed";
    EXPECT_EQ(odd.channel, std::nullopt);
    EXPECT_EQ(odd.variantId, QStringLiteral("v-b"));
}

// A draft can go out by email when its channel is absent or exactly "email" and its recipient is
// not blank. Subject and bodies stay empty in each row, so they play no part in the answer.
TEST(SequenceDraftRules, CanSendAsEmail)
{
    struct Case {
        std::optional<QString> channel;
        std::optional<QString> to;
        bool canSend;
    };
    const Case cases[] = {
        {std::nullopt, QStringLiteral("giulia@ferri.it"), true},
        {QStringLiteral("email"), QStringLiteral("giulia@ferri.it"), true},
        {QStringLiteral("Email"), QStringLiteral("giulia@ferri.it"), false},
        {QStringLiteral("linkedin"), QStringLiteral("giulia@ferri.it"), false},
        {std::nullopt, QStringLiteral("  \n"), false},
        {std::nullopt, std::nullopt, false},
    };
    for (const Case& c : cases) {
        SequenceDraft draft;
        draft.actionItemId = QStringLiteral("ai");
        draft.channel = c.channel;
        draft.to = c.to;
        EXPECT_EQ(draft.canSendAsEmail(), c.canSend) << c.channel.value_or("-").toStdString();
    }
}
