/*
 * Checks how OggiMessage is read from JSON and written back, how it answers questions about
 * expiry, size, chips and card scans, and how OggiTodoRef splits a to-do id into a kind and an id.
 * Most coding tests build their input by appending members to a small valid message, so everything
 * else stays at its default. Tables of rows drive the larger tests, and the row's input is printed
 * when an expectation fails. The rule tests mostly fill the message's fields directly and reuse
 * one object, so later assertions rest on what earlier lines left in it.
 */
#include "Models/Today/TodayMessage.h"
#include "Support/Coding/WireText.h"

#include "Models/tests/ModelTesting.h"

#include <gtest/gtest.h>

using namespace talvo;
using namespace talvo::models;
using talvo::models::testing::decodeFailure;
using talvo::models::testing::encodedKeys;
using talvo::models::testing::sameJson;

namespace {

// Lets a DecodeError pass through to the caller, which the check on an array root relies on.
OggiMessage messageFrom(const QByteArray& json) { return decodeJson<OggiMessage>(json); }

// Appends raw members after a valid id and text: passing "kind":7 yields
// {"id":"m1","text":"Ciao","kind":7}. The comma is added only when there is something to append,
// since a trailing one would be invalid JSON. The argument must be a terminated string and not
// null, because its first character is read.
QByteArray messageWith(const char* members)
{
    return QByteArray(R"({"id":"m1","text":"Ciao")") + (members[0] ? "," : "") + members + "}";
}

// The id fills the first two arguments, so a chip can be recognised by one short name. A null
// intent becomes an absent one, not an empty string.
OggiChip messageChip(const char* id, bool primary, const char* intent = nullptr)
{
    return OggiChip(id, id, OggiChipType::action, primary,
                    intent ? std::optional<QString>(QString::fromUtf8(intent)) : std::nullopt);
}

} // namespace

TEST(OggiMessageCoding, RealisticAnswerDecodesAndRoundTrips)
{
    const QByteArray json = R"({"id":"m-7","kind":"brief","text":"Alle 15 hai la call con Rossi.",)"
                            R"("widget":{"type":"meeting_brief","data":{"eventId":"e1"}},"todoId":"deal:42",)"
                            R"("chips":[{"id":"c1","label":"Apri brief","type":"action","primary":true,)"
                            R"("intent":"open_brief","params":{"eventId":"e1"}},{"label":"senza id"},)"
                            R"({"id":"c2","label":"Dopo","type":"quick","intent":"later"}],)"
                            R"("priority":0.8,"relevance":3,"expiresAt":1700000000000,"label":"Prossimo",)"
                            R"("size":"big","subjectKey":"deal:42","fusedKinds":["urgent","recap"],)"
                            R"("line":"Call con Rossi","recap":{"day":"2025-03-04","facts":{"calls":2},)"
                            R"("hasBilancio":true},"extra":"ignored"})";
    const OggiMessage message = messageFrom(json);
    EXPECT_EQ(message.kind, OggiMessageKind::brief);
    ASSERT_TRUE(message.widget);
    EXPECT_EQ(message.widget->type, ChatWidgetType::meetingBrief);
    // Three chips go in and two come out: the one without an id is dropped alone and the others
    // keep their order, which is why index 1 is "c2". The size has to be asserted before indexing.
    ASSERT_EQ(message.chips.size(), 2);
    EXPECT_EQ(message.chips[1].verb(), OggiChipVerb::later);
    EXPECT_EQ(message.priority, 0.8);
    EXPECT_EQ(message.relevance, 3.0);
    // The number is a count of milliseconds since the epoch; 1700000000 seconds is 22:13:20 UTC on
    // 14 November 2023. The same instant is the reference in the expiry tests below.
    EXPECT_EQ(message.expiresAt->toQDateTime(), QDateTime::fromString("2023-11-14T22:13:20Z", Qt::ISODate));
    EXPECT_EQ(message.size, OggiMessageSize::big);
    EXPECT_EQ(message.fusedKinds, (QList<OggiMessageKind>{OggiMessageKind::urgent, OggiMessageKind::recap}));
    ASSERT_TRUE(message.recap);
    EXPECT_EQ(message.recap->day, "2025-03-04");
    EXPECT_TRUE(message.recap->hasBilancio);
    // The unrecognised member "extra" is not carried through to the output, and the order of the
    // keys is part of the expectation.
    EXPECT_EQ(encodedKeys(message),
              (QStringList{"id", "kind", "text", "widget", "todoId", "chips", "priority", "relevance", "expiresAt",
                           "label", "size", "subjectKey", "fusedKinds", "line", "recap"}));
    EXPECT_EQ(messageFrom(encodeJson(message)), message);
}

// Id and text share one message, so the error does not tell which of them was at fault. Text made
// of spaces, tabs or line breaks counts as none, and an id given as a number is refused instead of
// converted.
TEST(OggiMessageCoding, FailsWithoutIdOrText)
{
    for (const char* json :
         {R"({"id":"m1","text":"  "})", R"({"id":"","text":"Ciao"})", R"({"text":"Ciao"})", R"({"id":"m1"})",
          R"({"id":"m1","text":"\n\t"})", R"({"id":3,"text":"Ciao"})", R"({"id":"m1","text":null})"}) {
        const DecodeError error = decodeFailure<OggiMessage>(QByteArray(json));
        EXPECT_EQ(error.message(), "messaggio senza id o testo") << json;
    }
    // A root of the wrong type is a failure too, but only the exception type is fixed here, not
    // its message.
    EXPECT_THROW(messageFrom("[]"), DecodeError);
}

TEST(OggiMessageCoding, MinimalMessageKeepsItsTextAndWritesTheLeast)
{
    const OggiMessage message = messageFrom(R"({"id":"m1","text":" Ciao "})");
    // Blanks are ignored when deciding whether there is text, but the stored text keeps them.
    EXPECT_EQ(message.text, " Ciao ");
    EXPECT_EQ(message.kind, OggiMessageKind::unknown);
    EXPECT_EQ(message.size, OggiMessageSize::normal);
    EXPECT_TRUE(message.chips.isEmpty());
    EXPECT_TRUE(message.fusedKinds.isEmpty());
    EXPECT_FALSE(message.widget || message.todoId || message.priority || message.expiresAt || message.recap);
    // An empty chip list is written as [] and the size as "normal", whereas an empty fusedKinds
    // leaves no key behind. The two lists are treated differently on output.
    EXPECT_TRUE(
        sameJson(encodeJson(message), R"({"id":"m1","kind":"unknown","text":" Ciao ","chips":[],"size":"normal"})"));
}

// No bad optional member may make the message fail. Each row adds one member and lists the five
// results, so it also shows that the other four stay untouched.
TEST(OggiMessageCoding, LenientMembers)
{
    const struct {
        const char* members;
        OggiMessageKind kind;
        OggiMessageSize size;
        qsizetype fused;
        bool hasWidget;
        bool hasRecap;
    } rows[] = {
        {R"("kind":"link_review")", OggiMessageKind::linkReview, OggiMessageSize::normal, 0, false, false},
        {R"("kind":"linkReview")", OggiMessageKind::unknown, OggiMessageSize::normal, 0, false, false},
        {R"("kind":7)", OggiMessageKind::unknown, OggiMessageSize::normal, 0, false, false},
        {R"("size":"huge")", OggiMessageKind::unknown, OggiMessageSize::unknown, 0, false, false},
        {R"("size":7)", OggiMessageKind::unknown, OggiMessageSize::unknown, 0, false, false},
        {R"("size":null)", OggiMessageKind::unknown, OggiMessageSize::normal, 0, false, false},
        {R"("size":"normal")", OggiMessageKind::unknown, OggiMessageSize::normal, 0, false, false},
        {R"("fusedKinds":["urgent","foo",3,"recap"])", OggiMessageKind::unknown, OggiMessageSize::normal, 2, false,
         false},
        {R"("fusedKinds":"urgent")", OggiMessageKind::unknown, OggiMessageSize::normal, 0, false, false},
        {R"("fusedKinds":null)", OggiMessageKind::unknown, OggiMessageSize::normal, 0, false, false},
        {R"("widget":{"data":{}})", OggiMessageKind::unknown, OggiMessageSize::normal, 0, false, false},
        {R"("widget":"x")", OggiMessageKind::unknown, OggiMessageSize::normal, 0, false, false},
        {R"("widget":{"type":"agenda"})", OggiMessageKind::unknown, OggiMessageSize::normal, 0, true, false},
        {R"("recap":{"facts":{}})", OggiMessageKind::unknown, OggiMessageSize::normal, 0, false, false},
        {R"("recap":{"day":"  "})", OggiMessageKind::unknown, OggiMessageSize::normal, 0, false, false},
        {R"("recap":{"day":"2025-01-02"})", OggiMessageKind::unknown, OggiMessageSize::normal, 0, false, true},
        {R"("chips":{"id":"c"})", OggiMessageKind::unknown, OggiMessageSize::normal, 0, false, false},
    };
    for (const auto& row : rows) {
        const OggiMessage message = messageFrom(messageWith(row.members));
        EXPECT_EQ(message.kind, row.kind) << row.members;
        EXPECT_EQ(message.size, row.size) << row.members;
        EXPECT_EQ(message.fusedKinds.size(), row.fused) << row.members;
        EXPECT_EQ(message.widget.has_value(), row.hasWidget) << row.members;
        EXPECT_EQ(message.recap.has_value(), row.hasRecap) << row.members;
    }
    // Values of the wrong type are treated as absent: the text "1" does not become a priority, nor
    // the number 5 an id.
    const OggiMessage typed = messageFrom(messageWith(R"("todoId":5,"priority":"1","label":false,"line":null)"));
    EXPECT_FALSE(typed.todoId || typed.priority || typed.label || typed.line);
    // The reverse direction of the first row, so that reading and writing agree on the spelling.
    EXPECT_EQ(wireString(OggiMessageKind::linkReview), "link_review");
}

// An expiry may arrive as a number of milliseconds or as an ISO date with a time and an offset.
// What fits neither leaves the message without an expiry and does not raise an error.
TEST(OggiMessageCoding, ExpiryForms)
{
    const Date expected = Date::fromMilliseconds(1700000000000.0);
    const struct {
        const char* value;
        std::optional<Date> expiry;
    } rows[] = {
        {"1700000000000", expected},
        {"1700000000000.5", Date::fromMilliseconds(1700000000000.5)},
        {R"("2023-11-14T22:13:20Z")", expected},
        {R"("2023-11-14T22:13:20.500Z")", Date::fromMilliseconds(1700000000500.0)},
        {R"("2023-11-14T23:13:20+01:00")", expected},
        {R"("2023-11-14")", std::nullopt},
        {R"("2023-11-14T22:13:20")", std::nullopt},
        {R"("domani")", std::nullopt},
        {"true", std::nullopt},
        {"null", std::nullopt},
        {"{}", std::nullopt},
    };
    for (const auto& row : rows) {
        const QByteArray members = QByteArray(R"("expiresAt":)") + row.value;
        const OggiMessage message = messageFrom(messageWith(members.constData()));
        // A mismatch has to stop the test here, because the comparison below dereferences both
        // optionals.
        ASSERT_EQ(message.expiresAt.has_value(), row.expiry.has_value()) << row.value;
        if (row.expiry) {
            EXPECT_DOUBLE_EQ(message.expiresAt->milliseconds(), row.expiry->milliseconds()) << row.value;
        }
    }
    // Whatever form came in, the expiry goes out as integer milliseconds, so a text date is not
    // returned in its original form.
    const OggiMessage message = messageFrom(messageWith(R"("expiresAt":"2023-11-14T22:13:20Z")"));
    EXPECT_TRUE(sameJson(encodeJson(message),
                         R"({"id":"m1","kind":"unknown","text":"Ciao","chips":[],)"
                         R"("expiresAt":1700000000000,"size":"normal"})"));
}

TEST(OggiMessageRules, ExpiryAtTheInstant)
{
    OggiMessage message = messageFrom(messageWith(R"("expiresAt":1700000000000)"));
    // The boundary belongs to the expired side: at the exact millisecond the message is over, and
    // one millisecond earlier it is not.
    EXPECT_TRUE(message.isExpired(Date::fromMilliseconds(1700000000000.0)));
    EXPECT_FALSE(message.isExpired(Date::fromMilliseconds(1699999999999.0)));
    // Without an expiry a message does not age, even when compared with a date many years later.
    message.expiresAt.reset();
    EXPECT_FALSE(message.isExpired(Date::fromMilliseconds(4e12)));
}

// Either the size or the kind is enough to make a message big. A brief is big although its size is
// normal, a move needs the explicit size, and an unknown size adds nothing to a kind that is not
// big by itself.
TEST(OggiMessageRules, BigBySizeOrKind)
{
    const struct {
        OggiMessageKind kind;
        OggiMessageSize size;
        bool big;
    } rows[] = {
        {OggiMessageKind::brief, OggiMessageSize::normal, true},
        {OggiMessageKind::urgent, OggiMessageSize::unknown, true},
        {OggiMessageKind::move, OggiMessageSize::normal, false},
        {OggiMessageKind::move, OggiMessageSize::big, true},
        {OggiMessageKind::unknown, OggiMessageSize::unknown, false},
        {OggiMessageKind::recap, OggiMessageSize::normal, false},
    };
    for (const auto& row : rows) {
        OggiMessage message;
        message.kind = row.kind;
        message.size = row.size;
        EXPECT_EQ(message.isBig(), row.big) << wireString(row.kind).toStdString() << wireString(row.size).toStdString();
    }
    // Walks through the whole enumeration, whereas the table above samples it. A new kind that is
    // big by default changes the total and makes this fail, which calls for a deliberate update.
    int bigKinds = 0;
    for (OggiMessageKind kind : allCases<OggiMessageKind>())
        bigKinds += isBigByDefault(kind) ? 1 : 0;
    EXPECT_EQ(bigKinds, 4);
}

TEST(OggiMessageRules, PrimaryChip)
{
    OggiMessage message;
    // An empty chip list gives no result, so callers have to test the optional before using it.
    EXPECT_FALSE(message.primaryChip());
    // Two chips are marked primary and the earlier one wins. When none is marked, the first chip
    // of the list stands in, so a message with chips has a primary one in both cases.
    message.chips = {messageChip("a", false), messageChip("b", true), messageChip("c", true)};
    EXPECT_EQ(message.primaryChip()->id, "b");
    message.chips = {messageChip("a", false), messageChip("b", false)};
    EXPECT_EQ(message.primaryChip()->id, "a");
}

// Two independent signs tie a message to a card scan: a chip with the scan intent, or the scanned
// name occurring in the text.
TEST(OggiMessageRules, CardScanRelation)
{
    OggiMessage message;
    message.text = QStringLiteral("Hai scansionato il biglietto di Marco Bianchi?");
    message.chips = {messageChip("s", false, "scan_card")};
    // The chip is not primary and no name is given, so the intent alone is enough. The chips are
    // then replaced so that the rows below depend on the name only.
    EXPECT_TRUE(message.relatesToCardScan(std::nullopt));
    message.chips = {messageChip("o", false, "open_deal")};
    const struct {
        std::optional<QString> name;
        bool relates;
    } rows[] = {
        {std::nullopt, false},
        {QStringLiteral("Ma"), false},
        {QStringLiteral("  marco bianchi \n"), true},
        {QStringLiteral("BIANCHI"), true},
        {QStringLiteral("Rossi"), false},
        {QStringLiteral("   "), false},
        {QStringLiteral(" Bia "), true},
    };
    for (const auto& row : rows)
        EXPECT_EQ(message.relatesToCardScan(row.name), row.relates) << row.name.value_or("<none>").toStdString();
}

TEST(OggiTodoRefs, ReadPrefixes)
{
    using K = OggiTodoRef::Kind;
    const struct {
        std::optional<QString> todoId;
        std::optional<OggiTodoRef> ref;
    } rows[] = {
        {QStringLiteral("deal:42"), OggiTodoRef{K::deal, "42"}},
        {QStringLiteral("nba:7"), OggiTodoRef{K::deal, "7"}},
        {QStringLiteral("ai:9"), OggiTodoRef{K::actionItem, "9"}},
        {QStringLiteral(" 123 "), OggiTodoRef{K::actionItem, "123"}},
        {QStringLiteral("deal:"), std::nullopt},
        {QStringLiteral("ai:"), std::nullopt},
        {QStringLiteral("deal: 42"), OggiTodoRef{K::deal, " 42"}},
        {QStringLiteral("Deal:42"), OggiTodoRef{K::actionItem, "Deal:42"}},
        {QStringLiteral("  "), std::nullopt},
        {std::nullopt, std::nullopt},
    };
    for (const auto& row : rows)
        EXPECT_EQ(OggiTodoRef::fromTodoId(row.todoId), row.ref) << row.todoId.value_or("<none>").toStdString();
    // The two accessors exclude each other: the one that does not fit the reference's kind returns
    // nothing, so an id cannot be used for the wrong sort of record.
    EXPECT_EQ(OggiTodoRef::fromTodoId(QStringLiteral("nba:7"))->dealId(), "7");
    EXPECT_EQ(OggiTodoRef::fromTodoId(QStringLiteral("nba:7"))->actionItemId(), std::nullopt);
    EXPECT_EQ(OggiTodoRef::fromTodoId(QStringLiteral("ai:9"))->actionItemId(), "9");
    EXPECT_EQ(OggiTodoRef::fromTodoId(QStringLiteral("ai:9"))->dealId(), std::nullopt);
}

TEST(OggiMessageRules, Equality)
{
    // The first two texts differ only in the order of their members, which must not matter after
    // decoding. The third has the same id but another relevance, so equality covers the content
    // and not just the identity.
    const OggiMessage a = messageFrom(R"({"id":"m1","text":"Ciao","relevance":1,"kind":"move"})");
    const OggiMessage b = messageFrom(R"({"kind":"move","relevance":1,"text":"Ciao","id":"m1"})");
    const OggiMessage c = messageFrom(R"({"id":"m1","text":"Ciao","relevance":2,"kind":"move"})");
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
}
