/*
 * Checks how an e-mail draft is read from JSON, written back, marked as sent and taken from a chat
 * widget. Several tests share one draft text, swap a single key with withKey, decode the result
 * and look at the field that key feeds, so a failure points at one rule. The recurring rule is
 * leniency: a value of the wrong type falls back or its list entry is dropped, while a missing
 * identifying value fails the object that needs it. The last tests work on decoded or hand-built
 * values and cover initials, markedSent, the supersedes ordering and the draft inside a widget.
 */
#include "Models/Chat/ChatEmailDraft.h"
#include "Models/Email/EmailDraft.h"
#include "Support/Coding/DecodeSources.h"
#include "Support/Coding/Json.h"

#include "Models/tests/ModelTesting.h"
#include "TestSupport/TestClock.h"

using namespace talvo;
using namespace talvo::models;
using namespace talvo::models::testing;

namespace {

// Well-formed values sit beside wrong types, blank text and incomplete list entries, so one decode
// exercises both reading and dropping. Other tests use this text as their base and depend on
// details such as the draftId d-41 and the sender address, so a value changed here can change what
// they check.
const QByteArray kDraftJson = R"({
  "draftId": "d-41", "version": 2, "status": "draft",
  "versions": [{"version": 1, "createdAt": 1760000000000, "by": "orvel", "tone": "formale"},
               {"version": "2"},
               {"version": 2, "createdAt": "2025-10-09T09:00:00Z", "by": "user", "tone": "cordiale",
                "instruction": "più breve"}],
  "to": {"contactId": "c-7", "name": "Giulia Neri", "email": "giulia@ferretti.it"},
  "cc": ["luca@ferretti.it", {"email": "anna@ferretti.it", "name": "  "}, {"name": "Solo nome"}],
  "from": {"kind": "mailbox", "mailboxId": "mb-1", "address": "marco@talvo.it", "label": "Marco"},
  "subject": "Offerta yacht", "body": "Buongiorno Giulia, in allegato il preventivo.",
  "dealId": "deal-9", "dealTitle": "Ferretti 2026", "todoId": "  ", "chatId": "chat-3",
  "warnings": [{"code": "mentions_attachment", "text": "Allegato citato", "blocking": true, "excerpt": "in allegato"},
               {"code": "tone_check", "text": "Tono", "blocking": "true"}],
  "attachments": [{"id": "a1", "source": "drive", "fileName": "preventivo.pdf", "size": 512.9,
                   "contentType": "application/pdf", "driveFileId": "drv-1", "webViewLink": "https://drive/x",
                   "mode": "link", "permission": "anyone", "state": "ready"},
                  {"fileName": "senza id"}],
  "limits": {"maxTotalBytes": 20971520, "maxFiles": 5, "maxFileBytes": 5.5},
  "schedule": {"at": "1760090000000", "via": "mailbox", "suggested": {"at": 1760090000000, "reason": "Mattina"}},
  "canSchedule": {"mailbox": true, "resend": "true"},
  "failure": {"code": "contact_replied", "message": "Ha risposto"},
  "updatedAt": "2025-10-09T09:05:00+02:00",
  "signature": "Marco Rossi", "signatureFooter": " "
})";

} // namespace

TEST(EmailDraft, RealisticDraftDecodesAndRoundTrips)
{
    const auto draft = decode<EmailDraftWidgetData>(kDraftJson);
    EXPECT_EQ(draft.draftId, "d-41");
    EXPECT_EQ(draft.version, 2);
    ASSERT_EQ(draft.versions.size(), 2); // the text "2" is dropped
    EXPECT_EQ(draft.versions[0].createdAt, Date::fromMilliseconds(1760000000000));
    // Index 1 is the third entry of the JSON list, because the dropped one leaves no gap.
    EXPECT_EQ(draft.versions[1].by, EmailDraftVersion::Author::user);
    // The tone belongs to the entry whose number matches the draft's own version, here 2, which is
    // also the last one in the list.
    EXPECT_EQ(draft.currentTone(), "cordiale");
    EXPECT_EQ(draft.previousVersion(), 1);
    // A cc entry may be a bare address or an object. The object with a name but no address is
    // dropped, and the blank name of the second entry becomes no name at all.
    ASSERT_EQ(draft.cc.size(), 2);
    EXPECT_EQ(draft.cc[0], (EmailDraftCc{"luca@ferretti.it", std::nullopt}));
    EXPECT_EQ(draft.cc[1], (EmailDraftCc{"anna@ferretti.it", std::nullopt}));
    EXPECT_EQ(draft.from.kind, EmailDraftFrom::Kind::mailbox);
    // Blank text in an optional field reads as absent, so later code needs to test just for
    // nullopt.
    EXPECT_EQ(draft.todoId, std::nullopt);
    ASSERT_EQ(draft.warnings.size(), 2);
    // A code outside the known set keeps the warning: the enum says unknown while rawCode holds
    // the received text, which is what encoding needs to send it back.
    EXPECT_EQ(draft.warnings[1].code, EmailDraftWarning::Code::unknown);
    EXPECT_EQ(draft.warnings[1].rawCode, "tone_check");
    // The text "true" is not a JSON boolean, so it counts as false here and for canSchedule.resend
    // below.
    EXPECT_FALSE(draft.warnings[1].blocking);
    EXPECT_EQ(draft.warnings[0].id(), "mentions_attachment|Allegato citato");
    // The second attachment has no id, which fails that entry alone and removes it from the list.
    ASSERT_EQ(draft.attachments.size(), 1);
    // Fractions are cut, not rounded: 512.9 gives 512, and maxFileBytes 5.5 gives 5.
    EXPECT_EQ(draft.attachments[0].size, 512);
    EXPECT_EQ(draft.attachments[0].permission, EmailDraftAttachment::Permission::anyone);
    EXPECT_EQ(draft.limits, (EmailDraftLimits{20971520, 5, 5}));
    ASSERT_TRUE(draft.schedule);
    // The time arrives as digits in a string and is read as milliseconds, the same as the plain
    // number in suggested.
    EXPECT_EQ(draft.schedule->at, Date::fromMilliseconds(1760090000000));
    EXPECT_EQ(draft.schedule->via, EmailDraftSchedule::Via::mailbox);
    EXPECT_EQ(draft.schedule->suggested, (EmailDraftSuggestedTime{Date::fromMilliseconds(1760090000000), "Mattina"}));
    EXPECT_EQ(draft.canSchedule, (EmailDraftCanSchedule{true, false}));
    ASSERT_TRUE(draft.failure);
    EXPECT_TRUE(draft.failure->isContactReplied());
    // The offset is applied on reading: 09:05 at +02:00 is 07:05 in UTC.
    EXPECT_EQ(draft.updatedAt, *Date::fromIso8601(std::string_view("2025-10-09T07:05:00Z")));
    EXPECT_EQ(draft.signature, "Marco Rossi");
    EXPECT_EQ(draft.signatureFooter, std::nullopt);

    // Equality holds between decoded values, not between texts: dropped entries and blank fields
    // are already gone from the first decode, so encoding cannot bring them back.
    EXPECT_EQ(decode<EmailDraftWidgetData>(encodeJson(draft)), draft);
    EXPECT_EQ(encodedKeys(draft),
              (QStringList{"draftId", "version",  "versions",    "status",    "to",        "cc",       "from",
                           "subject", "body",     "dealId",      "dealTitle", "chatId",    "warnings", "attachments",
                           "limits",  "schedule", "canSchedule", "failure",   "updatedAt", "signature"}));
    // A code this client does not know goes back as it came.
    EXPECT_TRUE(encodeJson(draft).contains(R"("code":"tone_check")"));
}

// Without a usable draftId there is nothing to identify the draft by, so decoding fails as a
// whole, whereas the other keys fall back when they are missing.
TEST(EmailDraft, DraftIdIsTheOnlyKeyThatFailsTheDraft)
{
    // The element type is spelled out because nullptr and string literals together give the
    // compiler no common type to deduce. The nullptr entry stands for a key that is left out.
    for (const char* raw : std::initializer_list<const char*>{"\"\"", "null", "12", nullptr}) {
        SCOPED_TRACE(raw ? raw : "missing");
        const DecodeError error = decodeFailure<EmailDraftWidgetData>(withKey(kDraftJson, "draftId", raw));
        EXPECT_TRUE(error.message().contains("bozza senza draftId")) << error.message().toStdString();
        EXPECT_TRUE(error.path().contains("draftId")) << error.path().toStdString();
    }
    // fromWidgetData turns a decoding failure into an empty optional, both for an object without
    // an id and for JSON that is not an object.
    EXPECT_FALSE(EmailDraftWidgetData::fromWidgetData(R"({"subject": "x"})"));
    EXPECT_FALSE(EmailDraftWidgetData::fromWidgetData("[1]"));
    EXPECT_EQ(EmailDraftWidgetData::fromWidgetData(kDraftJson), decode<EmailDraftWidgetData>(kDraftJson));

    // One space is an id: everything else takes its fallback.
    const auto bare = decode<EmailDraftWidgetData>(R"({"draftId": " "})");
    // Comparing with a default-constructed value ties the member defaults to the decoder's
    // fallbacks: changing one without the other breaks this test. The sender is set separately
    // because a missing one must equal EmailDraftFrom::empty().
    EmailDraftWidgetData expected;
    expected.draftId = " ";
    expected.from = EmailDraftFrom::empty();
    EXPECT_EQ(bare, expected);
    EXPECT_EQ(bare.from.kind, EmailDraftFrom::Kind::none);
    // With no limits key the total is 15728640 bytes and the count 10 files, while the size of a
    // single file stays unlimited by having no value.
    EXPECT_EQ(bare.limits, (EmailDraftLimits{15728640, 10, std::nullopt}));
    EXPECT_EQ(bare.to.displayName(), "");
    EXPECT_EQ(bare.to.initials(), "");
}

// Each row replaces one key of the shared draft, so the rest of the draft stays valid and a bad
// value is shown to affect its own field without failing the decode.
TEST(EmailDraft, FieldsFallBackOneByOne)
{
    // raw is JSON text, so a string value carries its own quotes; nullptr removes the key. The
    // predicate gets the whole draft because a fallback may touch more than one member.
    struct Case {
        const char* key;
        const char* raw;
        std::function<bool(const EmailDraftWidgetData&)> holds;
    };
    // Numbers must be JSON numbers that fit: version 3.9 is cut to 3 and -4 is kept, but "3",
    // 1e300 and 18446744073709551615 fall back to 1. Enum words are matched by exact case, so
    // "SENT" is unknown. An absent sender has kind none, while an empty object has kind unknown,
    // and a blank label is replaced by the address. Times accept milliseconds as a number or as
    // bare digits, so "250" works and " 250" does not; ISO text needs a zone and, as the suggested
    // time shows, no fraction of a second.
    const std::vector<Case> cases = {
        {"version", "3.9", [](const auto& d) { return d.version == 3; }},
        {"version", "\"3\"", [](const auto& d) { return d.version == 1; }},
        {"version", "{}", [](const auto& d) { return d.version == 1; }},
        {"version", "1e300", [](const auto& d) { return d.version == 1; }},
        {"version", "18446744073709551615", [](const auto& d) { return d.version == 1; }},
        {"version", "-4", [](const auto& d) { return d.version == -4; }},
        {"versions", "{\"version\": 1}", [](const auto& d) { return d.versions.isEmpty(); }},
        {"status", "\"SENT\"", [](const auto& d) { return d.status == EmailDraftStatus::unknown; }},
        {"status", "\"uncertain\"", [](const auto& d) { return d.status == EmailDraftStatus::uncertain; }},
        {"status", "4", [](const auto& d) { return d.status == EmailDraftStatus::unknown; }},
        {"to", nullptr, [](const auto& d) { return d.to == EmailDraftRecipient{}; }},
        {"to", "\"x\"", [](const auto& d) { return d.to == EmailDraftRecipient{}; }},
        {"cc", "\"a@b.c\"", [](const auto& d) { return d.cc.isEmpty(); }},
        {"from", nullptr, [](const auto& d) { return d.from == EmailDraftFrom::empty(); }},
        {"from", "{}",
         [](const auto& d) { return d.from.kind == EmailDraftFrom::Kind::unknown && d.from.label.isEmpty(); }},
        {"from", "{\"address\": \"m@t.it\", \"label\": \" \"}", [](const auto& d) { return d.from.label == "m@t.it"; }},
        {"subject", "7", [](const auto& d) { return d.subject.isEmpty(); }},
        {"dealId", "\" \\n\"", [](const auto& d) { return !d.dealId; }},
        {"limits", "[]", [](const auto& d) { return d.limits == EmailDraftLimits{}; }},
        {"limits", "{}", [](const auto& d) { return d.limits == EmailDraftLimits{}; }},
        {"schedule", "{}",
         [](const auto& d) {
             // An empty object still makes a schedule, with resend as its route and no time,
             // whereas the number 5 further down makes none. The presence test comes first because
             // the later operands dereference the optional.
             return d.schedule && !d.schedule->at && d.schedule->via == EmailDraftSchedule::Via::resend
                 && !d.schedule->suggested;
         }},
        {"schedule", "{\"via\": \"MAILBOX\", \"suggested\": {\"reason\": \"x\"}}",
         [](const auto& d) { return d.schedule->via == EmailDraftSchedule::Via::resend && !d.schedule->suggested; }},
        {"schedule", "{\"suggested\": {\"at\": \"2025-10-09T09:00:00.500Z\"}}",
         [](const auto& d) { return !d.schedule->suggested; }},
        {"schedule", "{\"suggested\": {\"at\": \"250\"}}",
         [](const auto& d) { return d.schedule->suggested->at == Date::fromMilliseconds(250); }},
        {"schedule", "{\"at\": \" 250\"}", [](const auto& d) { return !d.schedule->at; }},
        {"schedule", "{\"at\": \"2025-10-09T09:00:00\"}", [](const auto& d) { return !d.schedule->at; }},
        {"schedule", "5", [](const auto& d) { return !d.schedule; }},
        {"canSchedule", "{}", [](const auto& d) { return d.canSchedule == EmailDraftCanSchedule{}; }},
        {"failure", "{}", [](const auto& d) { return d.failure->code == "unknown" && d.failure->message.isEmpty(); }},
        {"failure", "{\"code\": \"Contact_Replied\"}", [](const auto& d) { return !d.failure->isContactReplied(); }},
        {"updatedAt", "\"ieri\"", [](const auto& d) { return d.updatedAt == Date{}; }},
        {"updatedAt", "250", [](const auto& d) { return d.updatedAt == Date::fromMilliseconds(250); }},
        {"extra", "{\"a\": 1}", [](const auto& d) { return d.draftId == "d-41"; }},
    };
    for (const Case& c : cases) {
        // The trace names key and value, since the rows share one assertion line and a failure
        // would not say which row it came from.
        SCOPED_TRACE(std::string(c.key) + " = " + (c.raw ? c.raw : "missing"));
        EXPECT_TRUE(c.holds(decode<EmailDraftWidgetData>(withKey(kDraftJson, c.key, c.raw))));
    }
}

// A signature comes either as plain text or as an object with its own footer, and the footer can
// also come from the separate signatureFooter key. These rows settle which source wins.
TEST(EmailDraft, SignatureFormsAndFooters)
{
    struct Case {
        const char* signature;
        const char* footer;
        std::optional<QString> expectedSignature;
        std::optional<QString> expectedFooter;
    };
    const std::vector<Case> cases = {
        {"\"Regards\"", "\"  \"", "Regards", std::nullopt},
        {"{\"text\": \" \", \"footer\": {\"text\": \"Line A \u2014 Line B\"}}", nullptr, std::nullopt, "Line A"},
        {"{\"text\": \"Firma\", \"footer\": {\"text\": \" \u2014 x\"}}", "\"Team\"", "Firma", "Team"},
        {"{\"text\": \"Firma\", \"footer\": {\"text\": 4}}", "\"Team\"", std::nullopt, "Team"},
        {"{\"text\": \"Firma\", \"footer\": {\"text\": \"\\tUfficio vendite \\t\"}}", "\"Team\"", "Firma",
         "Ufficio vendite"},
        {"42", nullptr, std::nullopt, std::nullopt},
        {"null", "\"Team\"", std::nullopt, "Team"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.signature);
        QByteArray json = withKey(kDraftJson, "signature", c.signature);
        // The base draft already holds a blank signatureFooter, so each row sets or removes that
        // key instead of inheriting it.
        json = withKey(json, "signatureFooter", c.footer);
        const auto draft = decode<EmailDraftWidgetData>(json);
        EXPECT_EQ(draft.signature, c.expectedSignature);
        EXPECT_EQ(draft.signatureFooter, c.expectedFooter);
    }
}

TEST(EmailDraft, AttachmentsDecodeLeniently)
{
    using A = EmailDraftAttachment;
    // The id is enough for an attachment; the comparison below lists what the other fields become
    // without a key.
    const auto bare = decode<A>(R"({"id": "a"})");
    EXPECT_EQ(bare,
              (A{"a",
                 A::Source::unknown,
                 "",
                 0,
                 "application/octet-stream",
                 {},
                 {},
                 {},
                 A::Mode::file,
                 {},
                 A::State::ready}));
    struct Case {
        const char* key;
        const char* raw;
        std::function<bool(const A&)> holds;
    };
    // A missing state means ready, yet a state that is present but unreadable, even null, means
    // error, so a doubtful upload is not shown as finished. Likewise a missing contentType gets
    // the generic type while an empty one is kept. Sizes are cut toward zero, so -3.7 gives -3,
    // and a size given as text gives 0.
    const std::vector<Case> cases = {
        {"state", "\"done\"", [](const A& a) { return a.state == A::State::error; }},
        {"state", "null", [](const A& a) { return a.state == A::State::error; }},
        {"state", "\"too_big\"", [](const A& a) { return a.state == A::State::tooBig; }},
        {"mode", "\"LINK\"", [](const A& a) { return a.mode == A::Mode::file; }},
        {"permission", "\"domain\"", [](const A& a) { return !a.permission; }},
        {"permission", "3", [](const A& a) { return !a.permission; }},
        {"size", "\"512\"", [](const A& a) { return a.size == 0; }},
        {"size", "-3.7", [](const A& a) { return a.size == -3; }},
        {"contentType", "\"\"", [](const A& a) { return a.contentType.isEmpty(); }},
        {"source", "\"photo\"", [](const A& a) { return a.source == A::Source::photo; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " = " + c.raw);
        EXPECT_TRUE(c.holds(decode<A>(withKey(R"({"id": "a"})", c.key, c.raw))));
    }
    // Decoded alone, an attachment without an id is a failure; inside a draft the same failure
    // merely removes the entry.
    decodeFailure<A>(R"({"fileName": "x"})");

    // Permission is tied to the link mode when encoding. A plain file omits the key even if a
    // value is set, and a link writes an explicit null when it has none.
    A file = bare;
    file.permission = A::Permission::user;
    EXPECT_FALSE(encodeJson(file).contains("permission"));
    A link = bare;
    link.mode = A::Mode::link;
    EXPECT_TRUE(encodeJson(link).contains(R"("permission":null)"));
    // The unset driveFileId and webViewLink are left out, so permission is the one empty field
    // here that still gets a key.
    EXPECT_EQ(encodedKeys(link),
              (QStringList{"id", "source", "fileName", "size", "contentType", "mode", "permission", "state"}));
}

TEST(EmailDraft, SentOutcomeWithoutTimeTakesTheDecodeClock)
{
    // The clock is declared before the scope, so it is destroyed after it. The scope must be a
    // named variable: a temporary would end with its own statement, before the decode below.
    talvo::testing::TestClock clock(Date::fromSecondsSince1970(1760000000.0));
    coding::DecodeSourcesScope scope(clock, [] { return QUuid(); });
    const auto sent = decode<EmailDraftSent>(R"({"from": " "})");
    // The missing time comes from the fixed test clock, which makes an exact comparison possible,
    // and the blank sender reads as absent.
    EXPECT_EQ(sent, (EmailDraftSent{Date::fromSecondsSince1970(1760000000.0), {}, {}, {}}));
    // A suggestion without a time fails even with the clock in place, since the current time would
    // be a made-up proposal. Inside a schedule this failure leaves the suggestion empty.
    decodeFailure<EmailDraftSuggestedTime>(R"({"reason": "x"})");
    EXPECT_TRUE(
        decodeFailure<EmailDraftSuggestedTime>(R"({"reason": "x"})").message().contains("suggerimento senza ora"));
}

TEST(EmailDraft, VersionsAndWarnings)
{
    // The version number alone is required. An author of the wrong type becomes unknown and a
    // blank tone becomes none.
    const auto version = decode<EmailDraftVersion>(R"({"version": 4, "createdAt": "250", "by": 3, "tone": " "})");
    EXPECT_EQ(version, (EmailDraftVersion{4, Date::fromMilliseconds(250), EmailDraftVersion::Author::unknown, {}, {}}));
    // A time with fractional seconds is not read, but the version survives with an empty
    // createdAt.
    EXPECT_FALSE(decode<EmailDraftVersion>(R"({"version": 1, "createdAt": "2025-01-01T10:00:00.123Z"})").createdAt);
    decodeFailure<EmailDraftVersion>(R"({"version": "2"})");

    const auto empty = decode<EmailDraftWarning>("{}");
    EXPECT_EQ(empty, EmailDraftWarning());
    EXPECT_EQ(empty.rawCode, "unknown");
    // This constructor derives rawCode from the enum, so a warning built in code encodes to the
    // same word a received one carries, here past_date.
    const EmailDraftWarning a(EmailDraftWarning::Code::pastDate, "Data passata", true, "ieri");
    const EmailDraftWarning b(EmailDraftWarning::Code::pastDate, "Data passata", false, "oggi");
    EXPECT_EQ(a.rawCode, "past_date");
    // The id is made from the code and the text, so blocking and excerpt do not distinguish two
    // warnings. A list keyed by it would see these two as the same item.
    EXPECT_EQ(a.id(), b.id());
}

// The name is preferred and the address stands in when there is none; initials are then taken from
// whichever text is displayed.
TEST(EmailDraft, RecipientNamesAndInitials)
{
    struct Case {
        std::optional<QString> name;
        std::optional<QString> email;
        QString display;
        QString initials;
    };
    const std::vector<Case> cases = {
        {"alpha beta gamma", std::nullopt, "alpha beta gamma", "AB"},
        {std::nullopt, "giulia.neri@ferretti.it", "giulia.neri@ferretti.it", "GN"},
        {"élodie", "x@y.z", "élodie", "É"},
        {"straße", std::nullopt, "straße", "S"},
        {"ßara ", std::nullopt, "ßara ", "SS"},
        {std::nullopt, std::nullopt, "", ""},
    };
    for (const Case& c : cases) {
        const EmailDraftRecipient recipient{"c", c.name, c.email};
        EXPECT_EQ(recipient.displayName(), c.display);
        EXPECT_EQ(recipient.initials(), c.initials) << c.display.toStdString();
    }
}

// markedSent returns a changed copy and leaves the draft it is called on as it was, which is why
// draft can be reused throughout this test.
TEST(EmailDraft, MarkedSentSupersedesAndVersions)
{
    auto draft = decode<EmailDraftWidgetData>(kDraftJson);
    // Set directly on the member, this blank footer bypasses the decoder, so the nullopt expected
    // below shows that markedSent cleans it up itself.
    draft.signatureFooter = QStringLiteral("  ");
    const Date earlier = draft.updatedAt.addingSeconds(-60);
    const auto sent = draft.markedSent(earlier);
    EXPECT_EQ(sent.status, EmailDraftStatus::sent);
    EXPECT_TRUE(sent.warnings.isEmpty());
    EXPECT_FALSE(sent.schedule);
    EXPECT_FALSE(sent.failure);
    // The outcome records the real sending time and the address of the draft's sender, even though
    // that time lies before the last update.
    EXPECT_EQ(sent.sent, (EmailDraftSent{earlier, {}, {}, "marco@talvo.it"}));
    // updatedAt must move forward. The sending time is 60 seconds older than the draft, so the old
    // updatedAt plus one millisecond is used; keeping the earlier time would make the sent copy
    // lose to its own draft in supersedes.
    EXPECT_EQ(sent.updatedAt, draft.updatedAt.addingSeconds(0.001));
    EXPECT_EQ(sent.signatureFooter, std::nullopt);
    EXPECT_EQ(sent.attachments, draft.attachments);
    const Date later = draft.updatedAt.addingSeconds(30);
    EXPECT_EQ(sent.markedSent(later).sent, sent.sent); // an existing outcome is kept
    EXPECT_EQ(draft.markedSent(later).updatedAt, later);

    auto other = draft;
    other.draftId = "d-42";
    // Drafts with different ids have no order between them, so each one replaces the other.
    EXPECT_TRUE(draft.supersedes(other));
    EXPECT_TRUE(other.supersedes(draft));
    auto v3 = draft;
    v3.version = 3;
    // The version is compared before the time: version 3 wins over version 2 even with the default
    // date.
    v3.updatedAt = Date{};
    EXPECT_FALSE(draft.supersedes(v3));
    EXPECT_TRUE(v3.supersedes(draft));
    // With equal version and time the answer is yes, so receiving the same draft again is
    // accepted. At the same version an earlier time, as in older below, is refused.
    EXPECT_TRUE(draft.supersedes(draft));
    auto older = draft;
    older.updatedAt = earlier;
    EXPECT_FALSE(older.supersedes(draft));

    EmailDraftWidgetData first;
    first.version = 1;
    // Version 1 has nothing before it, and an empty version list has no tone to offer.
    EXPECT_EQ(first.previousVersion(), std::nullopt);
    EXPECT_EQ(first.currentTone(), std::nullopt);
}

// An assistant chat widget gives a draft only when it is an e-mail draft
// whose data reads as one; the widget's whole data is the draft.
TEST(EmailDraft, ChatWidgetGivesADraftOnlyWhenItIsOne)
{
    struct Case {
        const char* name;
        const char* widget;
        std::optional<QString> subject;
    };
    // The second row carries data that would decode as a draft, so the widget type alone must turn
    // it away. The last two have the right type and fail on the id instead.
    const Case cases[] = {
        {"e-mail draft", R"({"type":"email_draft","data":{"draftId":"d-1","subject":"Proposta"}})",
         QStringLiteral("Proposta")},
        {"another widget with a draft inside",
         R"({"type":"quote_draft","data":{"draftId":"d-1","subject":"Proposta"}})", std::nullopt},
        {"e-mail draft without its id", R"({"type":"email_draft","data":{"subject":"Proposta"}})", std::nullopt},
        {"e-mail draft with an empty id", R"({"type":"email_draft","data":{"draftId":"","subject":"x"}})",
         std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto widget = talvo::decodeJson<talvo::models::ChatWidget>(QByteArray(c.widget));
        const auto draft = talvo::models::emailDraftOf(widget);
        // Stops the test on a mismatch, so the subject dereferenced below is known to hold a value
        // whenever a draft exists.
        ASSERT_EQ(draft.has_value(), c.subject.has_value());
        if (draft) {
            EXPECT_EQ(draft->draftId, QStringLiteral("d-1"));
            EXPECT_EQ(draft->subject, *c.subject);
        }
    }
}
