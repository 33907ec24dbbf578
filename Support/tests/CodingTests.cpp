/*
 * Exercises JSON coding in both directions: records, enumerations, lists, dates, numbers, and the
 * limits of the reader and the writer. A sample record states its wire form in one fields template
 * that serves decodeJson and encodeJson alike, so keys are written in the order of its calls; an
 * afterDecode hook, where there is one, runs once the members are filled. Many tests walk a table
 * of raw JSON values, put each under one key, decode it, and compare the value, the text written
 * back, or the kind and path of the error. Enumerations get their wire texts from an enumTable
 * overload beside them.
 */
#include "Support/Coding/Json.h"
#include "Support/Log.h"

#include <QDeadlineTimer>
#include <QThread>

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>

using namespace talvo;

namespace sample {

enum class Stage { unknown, open, won, lost };
inline const EnumTable<Stage>& enumTable(Stage)
{
    // A text outside the table, such as "negotiation", decodes as Stage::unknown instead of
    // failing the record. The wire text of lost is "closed_lost", so an enumerator's name cannot
    // be used as its text.
    static const auto table = EnumTable<Stage>::withUnknown(
        Stage::unknown,
        {{Stage::unknown, "unknown"}, {Stage::open, "open"}, {Stage::won, "won"}, {Stage::lost, "closed_lost"}});
    return table;
}

enum class Channel { email, phone, other };
inline const EnumTable<Channel>& enumTable(Channel)
{
    // An unlisted text takes the named case: "fax" and "pigeon" both read as Channel::other.
    static const auto table = EnumTable<Channel>::withFallback(
        Channel::other, {{Channel::email, "email"}, {Channel::phone, "phone"}, {Channel::other, "other"}});
    return table;
}

enum class Role { owner, viewer };
inline const EnumTable<Role>& enumTable(Role)
{
    // A strict table has no case to fall back on, so "guest" fails with unknownCase. What that
    // costs depends on where the Role stands: in Deal::attendees the element is dropped, in
    // Deal::owner the whole deal fails.
    static const auto table = EnumTable<Role>::strict({{Role::owner, "owner"}, {Role::viewer, "viewer"}});
    return table;
}

struct Attendee {
    QString email;
    std::optional<QString> name;
    Role role = Role::viewer;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.email, "email", Field::required | Field::trim);
        // A name of nothing but spaces gives no value rather than an empty text, and its key is
        // then left out when the attendee is written.
        v(r.name, "name", Field::trim | Field::blankIsAbsent);
        // optional excuses a missing key, which keeps Role::viewer. A role that is sent but not in
        // the table still fails.
        v(r.role, "role", Field::optional);
    }
    friend bool operator==(const Attendee&, const Attendee&) = default;
};

struct Deal {
    QString id;
    std::optional<QString> title;
    Stage stage = Stage::unknown;
    Channel channel = Channel::other;
    double amount = 0;
    std::optional<qint64> probability;
    Date createdAt;
    std::optional<Date> closedAt;
    QList<Attendee> attendees;
    QStringList tags;
    Attendee owner;
    QString contactId;
    QMap<QString, int> scores;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.id, "id");
        v(r.title, "title", Field::blankIsAbsent);
        v(r.stage, "stage");
        v(r.channel, "channel", Field::optional);
        // The text "1250.50" reads as 1250.5 and is written back as the text "1250.5", not as a
        // JSON number. A decimal comma, as in "12,5", is refused with invalidValue.
        v(r.amount, "amount", Field::optional | Field::numberAsText);
        // The text "alta" and the number 0.5 are both unreadable as an integer here, and lenient
        // turns either into a missing value instead of a failed deal.
        v(r.probability, "probability", Field::lenient);
        v(r.createdAt, "createdAt", DateCoding::millisOrIso);
        // Unlike createdAt, this field takes ISO text only: the number 1714557600000 is a
        // wrongType. writeNull keeps the key in the output as null when there is no date, where an
        // absent title simply disappears.
        v(r.closedAt, "closedAt", DateCoding::iso8601 | Field::writeNull);
        v(r.attendees, "attendees", ListCoding::lossy | Field::optional);
        v(r.tags, "tags", ListCoding::wholeOrEmpty | Field::optional);
        v(r.owner, "owner");
        // The alias serves reading only. A deal read from contact_id is written with contactId,
        // and when both keys hold a value the main one is taken.
        v(r.contactId, "contactId", alias("contact_id") | Field::optional);
        v(r.scores, "scores", Field::optional | ListCoding::lossy);
    }

    void afterDecode() const
    {
        // Compares two fields, so it can only run once both are decoded. Equal dates pass. No key
        // is given to DecodeFailure, so the error reaches the caller with an empty path.
        if (closedAt && *closedAt < createdAt)
            throw DecodeFailure(QStringLiteral("chiusura prima della creazione"));
    }
    friend bool operator==(const Deal&, const Deal&) = default;
};

// Tells a key that was not sent from one sent as null and from one with a value. Reading
// {"title":null,"amount":3} leaves stage absent, and writing the patch again gives the null for
// title and no stage key.
struct DealPatch {
    Patch<QString> title;
    Patch<double> amount;
    Patch<Stage> stage;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.title, "title");
        v(r.amount, "amount");
        v(r.stage, "stage");
    }
};

struct Stamp {
    Date at;
    template <class V>
    static void fields(V& v, auto& r)
    {
        // Keeps the part below a millisecond when writing: 1714557600123.5 goes out as it is,
        // while the createdAt of a Deal goes out as an integer.
        v(r.at, "at", DateCoding::millisFractional);
    }
};

// One field for each rule that a record states as an option instead of decoding by hand.
struct Loose {
    qint64 count = 0;
    std::optional<qint64> score;
    std::optional<bool> flag;
    std::optional<QString> stamp;
    QStringList ids;

    template <class V>
    static void fields(V& v, auto& r)
    {
        // 2.9 is cut to 2. The values -3, 1e30 and the text "7" each end as the default 0 and do
        // not fail the record.
        v(r.count, "count", Field::lenient | Field::nonNegative | IntegerCoding::truncated);
        // Halves round away from zero: 72.5 gives 73 and -0.5 gives -1. There is no lenient here,
        // so 1e30, which no qint64 holds, fails the record.
        v(r.score, "score", IntegerCoding::rounded);
        // Any whole number is taken, zero as false and the rest as true, so 2 and -1.0 both give
        // true. A fraction such as 0.5 or a text fails.
        v(r.flag, "flag", Field::boolOrInteger);
        // A number becomes the text of its whole part, cut toward zero: 12.9 gives "12" and -12.9
        // gives "-12". An empty text is kept as a present value, and 1e300 is refused.
        v(r.stamp, "stamp", Field::textOrNumber);
        // With a lossy list, emptyIsAbsent works on the elements: ["a",""," ",3,null,"b"] keeps
        // "a", " " and "b". The single space stays because it is not empty.
        v(r.ids, "ids", Field::optional | Field::emptyIsAbsent | ListCoding::lossy);
    }
};

// Never fails on a value that is not an object.
struct Tolerant {
    std::optional<QString> note;
    // Makes a number, a list, a text or a boolean read like an object without keys, so note has no
    // value. Null is not covered and still fails.
    static constexpr NotAnObject notAnObject = NotAnObject::readsAsEmpty;
    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.note, "note", Field::lenient);
    }
    friend bool operator==(const Tolerant&, const Tolerant&) = default;
};

// Holds numbers and dates near the edge of their range. The unit decides where a date stops:
// 9.3e18 is too large as milliseconds, and 9.3e15 is already too large as seconds, since both mean
// 9.3e18 ms and a qint64 ends near 9.22e18.
struct Moments {
    std::optional<Date> millis;
    std::optional<Date> since1970;
    std::optional<Date> since2001;
    std::optional<double> ratio;
    std::optional<double> lenientRatio;
    std::optional<qint64> whole;
    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.millis, "millis", DateCoding::millis);
        v(r.since1970, "since1970", DateCoding::secondsSince1970);
        v(r.since2001, "since2001", DateCoding::secondsSince2001);
        v(r.ratio, "ratio");
        v(r.lenientRatio, "lenientRatio", Field::lenient);
        v(r.whole, "whole");
    }
};

struct Bag {
    QUrl link;
    QUuid uuid;
    QByteArray data;
    bool flag = false;
    std::optional<double> ratio;
    QSet<QString> labels;
    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.link, "link");
        v(r.uuid, "uuid");
        v(r.data, "data");
        v(r.flag, "flag");
        v(r.ratio, "ratio");
        // A QSet has no order of its own, so the written list is sorted to give a stable text:
        // ["b","a"] is read and ["a","b"] is written.
        v(r.labels, "labels");
    }
    friend bool operator==(const Bag&, const Bag&) = default;
};

} // namespace sample

using namespace sample;

namespace {

// One document that meets many field rules at once. Of the five attendees, the second has a number
// for its email, the third has no email and the fourth has an unknown role, so two remain.
// contact_id is the alias key, and "y" in scores is not a number, so that entry is dropped from
// the map.
const char* kDeal = R"({
  "id": "d-1",
  "title": "Rinnovo",
  "stage": "closed_lost",
  "channel": "fax",
  "amount": "1250.50",
  "probability": "alta",
  "createdAt": 1714557600000,
  "closedAt": "2024-05-02T10:00:00.250+02:00",
  "attendees": [
    {"email": "  anna@example.com ", "name": "  ", "role": "owner"},
    {"email": 42},
    {"name": "senza email"},
    {"email": "luca@example.com", "role": "guest"},
    {"email": "marta@example.com", "name": "Marta"}
  ],
  "tags": ["a", "b"],
  "owner": {"email": "boss@example.com", "role": "owner"},
  "contact_id": "c-9",
  "scores": {"x": 1, "y": "due", "z": 3}
})";

Deal decodeDeal(const char* text) { return decodeJson<Deal>(QByteArray(text)); }

// Hands the thrown error back for inspection. If decoding succeeds there is none, so it records a
// failure and returns an error with empty texts. That recorded failure matters, because the
// after-decode row of FailuresNameTheKeyPath expects the same kind and path and would match the
// returned value.
DecodeError decodeError(const QByteArray& text)
{
    try {
        decodeJson<Deal>(text);
    } catch (const DecodeError& e) {
        return e;
    }
    ADD_FAILURE() << "decoding succeeded: " << text.constData();
    return DecodeError(DecodeError::Kind::custom, QString(), QString());
}

// A minimal valid deal, with one key replaced or removed.
QByteArray dealWith(const char* key, const char* rawValue)
{
    json::object o =
        parseJson(QByteArray(R"({"id":"d","stage":"open","createdAt":0,"owner":{"email":"o@x.it"}})")).as_object();
    // A null pointer removes the key, while the text "null" stores a JSON null, so tests can ask
    // for either form of missing. Removing a key that is not there changes nothing: dealWith("x",
    // nullptr) gives the plain minimal deal.
    if (rawValue)
        o[key] = parseJson(std::string_view(rawValue));
    else
        o.erase(key);
    return writeJson(o);
}

} // namespace

TEST(RecordCoding, DecodesEveryFieldRule)
{
    const Deal d = decodeDeal(kDeal);
    EXPECT_EQ(d.id, "d-1");
    EXPECT_EQ(d.title, QStringLiteral("Rinnovo"));
    EXPECT_EQ(d.stage, Stage::lost);
    EXPECT_EQ(d.channel, Channel::other) << "unknown text takes the named fallback";
    EXPECT_DOUBLE_EQ(d.amount, 1250.5);
    EXPECT_FALSE(d.probability.has_value()) << "lenient field of the wrong type reads as missing";
    EXPECT_EQ(d.createdAt, Date::fromMilliseconds(1714557600000.0));
    ASSERT_TRUE(d.closedAt);
    // 10:00:00.250 at +02:00 is 08:00:00.250 UTC, which is 1714636800.25 seconds after 1970.
    EXPECT_DOUBLE_EQ(d.closedAt->secondsSince1970, 1714636800.25);

    // The lossy list keeps the good elements, trimmed, and drops the three bad ones.
    ASSERT_EQ(d.attendees.size(), 2);
    EXPECT_EQ(d.attendees[0], (Attendee{"anna@example.com", std::nullopt, Role::owner}));
    EXPECT_EQ(d.attendees[1], (Attendee{"marta@example.com", QStringLiteral("Marta"), Role::viewer}));

    EXPECT_EQ(d.tags, (QStringList{"a", "b"}));
    EXPECT_EQ(d.owner.email, "boss@example.com");
    EXPECT_EQ(d.contactId, "c-9") << "alias key used when the main key is missing";
    EXPECT_EQ(d.scores, (QMap<QString, int>{{"x", 1}, {"z", 3}}));
}

TEST(RecordCoding, RoundTripKeepsValuesAndWritesKeysInCallOrder)
{
    Deal d = decodeDeal(kDeal);
    // The probability in the sample was unreadable and came out empty. Setting it puts its key
    // into the text, where the list of keys below looks for it.
    d.probability = 70;
    d.closedAt = Date{1714636800.0}; // written without fraction, so whole seconds round-trip
    const QByteArray text = encodeJson(d);
    EXPECT_EQ(decodeJson<Deal>(text), d);

    const json::object o = parseJson(text).as_object();
    // A parsed object is walked in the order in which its keys stood in the text, so this compares
    // the order of the calls in Deal::fields.
    std::vector<std::string> keys;
    for (const auto& e : o)
        keys.emplace_back(e.key());
    EXPECT_EQ(keys,
              (std::vector<std::string>{"id", "title", "stage", "channel", "amount", "probability", "createdAt",
                                        "closedAt", "attendees", "tags", "owner", "contactId", "scores"}));
    EXPECT_EQ(o.at("amount"), json::value("1250.5")) << "numbers sent as text stay text";
    EXPECT_EQ(o.at("createdAt"), json::value(1714557600000LL)) << "dates go out as integer milliseconds";
    EXPECT_EQ(o.at("closedAt"), json::value("2024-05-02T08:00:00Z"));

    EXPECT_EQ(o.at("stage"), json::value("closed_lost"));
    EXPECT_FALSE(o.at("attendees").as_array()[0].as_object().contains("name")) << "an absent optional is left out";
}

TEST(RecordCoding, WriteNullAndOmission)
{
    Deal d = decodeJson<Deal>(dealWith("x", nullptr));
    EXPECT_FALSE(d.title);
    EXPECT_FALSE(d.closedAt);
    const json::object o = parseJson(encodeJson(d)).as_object();
    EXPECT_FALSE(o.contains("title"));
    ASSERT_TRUE(o.contains("closedAt"));
    EXPECT_TRUE(o.at("closedAt").is_null());
}

TEST(RecordCoding, FailuresNameTheKeyPath)
{
    struct Case {
        const char* name;
        QByteArray text;
        DecodeError::Kind kind;
        QString path;
    };
    // The path is empty where the failure belongs to the whole document: broken syntax, a document
    // that is no object, or a hook that names no key. The hook row works because the minimal deal
    // is created at 0, that is 1970, and a closing date in 1969 lies before it.
    const Case cases[] = {
        {"missing required", dealWith("id", nullptr), DecodeError::Kind::missing, "id"},
        {"null required", dealWith("id", "null"), DecodeError::Kind::missing, "id"},
        {"wrong type", dealWith("id", "5"), DecodeError::Kind::wrongType, "id"},
        {"nested missing", dealWith("owner", "{}"), DecodeError::Kind::missing, "owner.email"},
        {"nested strict enum", dealWith("owner", R"({"email":"a","role":"guest"})"), DecodeError::Kind::unknownCase,
         "owner.role"},
        {"number text not a number", dealWith("amount", R"("12,5")"), DecodeError::Kind::invalidValue, "amount"},
        {"date text where only ISO is read", dealWith("closedAt", "1714557600000"), DecodeError::Kind::wrongType,
         "closedAt"},
        {"bad ISO date", dealWith("createdAt", R"("2024-02-30T10:00:00Z")"), DecodeError::Kind::invalidValue,
         "createdAt"},
        {"list that is not a list", dealWith("attendees", R"({"email":"a"})"), DecodeError::Kind::wrongType,
         "attendees"},
        {"map entry path", dealWith("owner", R"({"email":"a","role":7})"), DecodeError::Kind::wrongType, "owner.role"},
        {"after-decode hook", dealWith("closedAt", R"("1969-01-01T00:00:00Z")"), DecodeError::Kind::custom, ""},
        {"syntax", QByteArray(R"({"id": )"), DecodeError::Kind::syntax, ""},
        {"not an object", QByteArray("[1]"), DecodeError::Kind::wrongType, ""},
    };
    for (const Case& c : cases) {
        const DecodeError e = decodeError(c.text);
        EXPECT_EQ(e.kind(), c.kind) << c.name << ": " << e.what();
        EXPECT_EQ(e.path(), c.path) << c.name << ": " << e.what();
    }
    // A lenient field never fails the record: 0.5 for an integer reads as missing.
    EXPECT_FALSE(decodeJson<Deal>(dealWith("probability", "0.5")).probability);
}

TEST(RecordCoding, ListPolicies)
{
    // wholeOrEmpty: one bad element empties the list.
    EXPECT_TRUE(decodeJson<Deal>(dealWith("tags", R"(["a", 1, "b"])")).tags.isEmpty());
    EXPECT_EQ(decodeJson<Deal>(dealWith("tags", R"(["a", "b"])")).tags, (QStringList{"a", "b"}));

    // strict: one bad element fails the record, naming the element.
    QList<Attendee> list;
    DecodeContext ctx;
    const json::value bad = parseJson(std::string_view(R"([{"email":"a"},{"email":3}])"));
    try {
        // A bare list has no field to carry its policy, so decodeValue takes the policy in
        // Options. The path starts at the list itself, which is why it reads "[1].email" with no
        // key in front.
        decodeValue(bad, list, Options(ListCoding::strict), ctx);
        ADD_FAILURE() << "strict list accepted a bad element";
    } catch (const DecodeError& e) {
        EXPECT_EQ(e.path(), "[1].email");
    }
    // lossy: the bad element is skipped, the good one kept.
    DecodeContext ctx2;
    // list is used again after the failed strict decode. Its size of 1 shows that nothing read
    // before the failure was carried over.
    ASSERT_TRUE(decodeValue(bad, list, Options(ListCoding::lossy), ctx2));
    EXPECT_EQ(list.size(), 1);
}

TEST(RecordCoding, LossyListsDropElementsWithoutAWord)
{
    const json::value list = parseJson(std::string_view(R"([{"email":"a"},{"email":["segreto"]},null,{"email":"b"}])"));
    QList<Attendee> kept;
    {
        // The inner block ends this capture before the second one starts, so the two decodes are
        // checked against separate captures.
        LogCapture capture;
        DecodeContext ctx;
        ASSERT_TRUE(decodeValue(list, kept, Options(ListCoding::lossy), ctx));
        EXPECT_TRUE(capture.entries(u"JsonCoding").isEmpty()) << capture.dump().toStdString();
    }
    ASSERT_EQ(kept.size(), 2);
    EXPECT_EQ(kept[1].email, "b");
    // The capture does see the coding layer: a list emptied by one bad element says so.
    LogCapture capture;
    DecodeContext ctx;
    // kept still holds the two elements of the lossy decode, so finding it empty afterwards shows
    // that they were replaced. The result is ignored because the emptied list and the log entry
    // are what is checked.
    decodeValue(list, kept, Options(ListCoding::wholeOrEmpty), ctx);
    EXPECT_TRUE(kept.isEmpty());
    EXPECT_TRUE(capture.contains(u"JsonCoding", QtDebugMsg, u"Elemento scartato")) << capture.dump().toStdString();
}

TEST(RecordCoding, EnumFallbackPolicies)
{
    EXPECT_EQ(decodeJson<Deal>(dealWith("stage", R"("negotiation")")).stage, Stage::unknown);
    EXPECT_EQ(decodeJson<Deal>(dealWith("channel", R"("phone")")).channel, Channel::phone);
    EXPECT_EQ(decodeJson<Deal>(dealWith("channel", R"("pigeon")")).channel, Channel::other);
    EXPECT_EQ(decodeJson<Role>(parseJson(std::string_view(R"("owner")"))), Role::owner);
    EXPECT_THROW(decodeJson<Role>(parseJson(std::string_view(R"("Owner")"))), DecodeError) << "wire texts are exact";
    EXPECT_EQ(wireText(Stage::lost), "closed_lost");
}

namespace sample {
// The same three texts under the three readings an enumeration may have.
enum class Exact { open, won, lost };
inline const EnumTable<Exact>& enumTable(Exact)
{
    static const auto table =
        EnumTable<Exact>::strict({{Exact::open, "open"}, {Exact::won, "won"}, {Exact::lost, "lost"}});
    return table;
}

enum class Known { open, won, lost, unknown };
inline const EnumTable<Known>& enumTable(Known)
{
    static const auto table = EnumTable<Known>::withUnknown(
        Known::unknown,
        {{Known::open, "open"}, {Known::won, "won"}, {Known::lost, "lost"}, {Known::unknown, "unknown"}});
    return table;
}

enum class AnyValue { open, won, lost, unknown };
inline const EnumTable<AnyValue>& enumTable(AnyValue)
{
    static const auto table = EnumTable<AnyValue>::withUnknown(
        AnyValue::unknown,
        {{AnyValue::open, "open"}, {AnyValue::won, "won"}, {AnyValue::lost, "lost"}, {AnyValue::unknown, "unknown"}});
    return table;
}

// One required field of the enumeration.
template <class E>
struct OneOf {
    // Starts as the enumerator with value 0, which is open in all three enumerations. No row of
    // the test that uses readingOf expects open, so a default left in place would show up as a
    // mismatch.
    E value{};

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.value, "value");
    }
};
} // namespace sample

// This line is what separates AnyValue from Known, whose table has the same texts. With it a
// number, a boolean, null, a list or an object reads as unknown; without it Known refuses them and
// takes only unlisted texts as unknown.
TALVO_ENUM_READS_ANY_VALUE(sample::AnyValue)

namespace {

// The reading of one value by one enumeration, alone and as a record's field:
// its case, or nothing when it fails. Both readings must agree.
template <class E>
std::optional<E> readingOf(const char* raw)
{
    std::optional<E> alone;
    std::optional<E> inRecord;
    // Each reading has its own try block, so a failure of the first does not skip the second. A
    // thrown DecodeError leaves the optional empty, and that emptiness is compared as an outcome
    // like any case.
    try {
        alone = decodeJson<E>(parseJson(std::string_view(raw)));
    } catch (const DecodeError&) {
    }
    try {
        json::object o;
        o["value"] = parseJson(std::string_view(raw));
        inRecord = decodeJson<sample::OneOf<E>>(json::value(o)).value;
    } catch (const DecodeError&) {
    }
    EXPECT_EQ(alone, inRecord) << raw;
    return alone;
}

} // namespace

TEST(RecordCoding, AnEnumerationReadsExactlyWithUnknownOrAnyValue)
{
    using sample::AnyValue;
    using sample::Exact;
    using sample::Known;
    struct Case {
        const char* raw;
        std::optional<Exact> exact; // nothing: the value fails
        std::optional<Known> known;
        std::optional<AnyValue> anyValue;
    } cases[] = {
        {R"("won")", Exact::won, Known::won, AnyValue::won},
        {R"("negotiation")", std::nullopt, Known::unknown, AnyValue::unknown},
        {R"("Won")", std::nullopt, Known::unknown, AnyValue::unknown}, // texts are exact in every reading
        {R"(" won")", std::nullopt, Known::unknown, AnyValue::unknown},
        {R"("")", std::nullopt, Known::unknown, AnyValue::unknown},
        {R"("unknown")", std::nullopt, Known::unknown, AnyValue::unknown},
        {"3", std::nullopt, std::nullopt, AnyValue::unknown},
        {"true", std::nullopt, std::nullopt, AnyValue::unknown},
        {"[\"won\"]", std::nullopt, std::nullopt, AnyValue::unknown},
        {R"({"won": 1})", std::nullopt, std::nullopt, AnyValue::unknown},
        {"null", std::nullopt, std::nullopt, AnyValue::unknown}, // a value, not a missing one
    };
    for (const Case& c : cases) {
        EXPECT_EQ(readingOf<Exact>(c.raw), c.exact) << c.raw;
        EXPECT_EQ(readingOf<Known>(c.raw), c.known) << c.raw;
        EXPECT_EQ(readingOf<AnyValue>(c.raw), c.anyValue) << c.raw;
    }
    // The key itself must be there, whatever the reading.
    EXPECT_THROW(decodeJson<sample::OneOf<AnyValue>>(QByteArray("{}")), DecodeError);

    // A list element is read the same way: null and a number are cases, not dropped elements.
    EXPECT_EQ(decodeJson<QList<AnyValue>>(QByteArray(R"(["lost", null, 3, "LOST"])")),
              (QList<AnyValue>{AnyValue::lost, AnyValue::unknown, AnyValue::unknown, AnyValue::unknown}));
    // For Known a null is a failure, and with no list policy given the one bad element fails the
    // whole list.
    EXPECT_THROW(decodeJson<QList<Known>>(QByteArray(R"(["lost", null])")), DecodeError);

    // Whatever it reads, every case writes its own text.
    for (const AnyValue value : {AnyValue::open, AnyValue::won, AnyValue::lost, AnyValue::unknown})
        EXPECT_EQ(decodeJson<AnyValue>(encodeJson(value)), value) << wireText(value);
    EXPECT_EQ(encodeJson(AnyValue::unknown), QByteArray(R"("unknown")"));
}

TEST(EnumTable, IconsSitBesideTheCases)
{
    enum class Light { on, off, blinking };
    // The icon is the fourth entry of a row. The row for blinking ends after its text, so its icon
    // is null.
    static const auto table = EnumTable<Light>::strict({{Light::on, "on", nullptr, "lightbulb.fill"},
                                                        {Light::off, "off", nullptr, "lightbulb"},
                                                        {Light::blinking, "blink"}});
    EXPECT_STREQ(table.icon(Light::on), "lightbulb.fill");
    EXPECT_STREQ(table.icon(Light::off), "lightbulb");
    EXPECT_EQ(table.icon(Light::blinking), nullptr) << "a case without an icon";
    // The enumerators have the values 0 to 2. The cast itself is well defined, because an enum
    // class has int underneath, so this checks a lookup that finds no row.
    EXPECT_EQ(table.icon(static_cast<Light>(7)), nullptr) << "a value outside the table";
}

TEST(RecordCoding, AliasKeys)
{
    json::object o = parseJson(dealWith("contactId", R"("main")")).as_object();
    o["contact_id"] = "alias";
    EXPECT_EQ(decodeJson<Deal>(json::value(o)).contactId, "main") << "the main key wins";
    o["contactId"] = nullptr;
    EXPECT_EQ(decodeJson<Deal>(json::value(o)).contactId, "alias") << "a null main key falls back to the alias";
    const json::object written = parseJson(encodeJson(decodeJson<Deal>(json::value(o)))).as_object();
    EXPECT_TRUE(written.contains("contactId"));
    EXPECT_FALSE(written.contains("contact_id"));
}

TEST(RecordCoding, PatchThreeStates)
{
    const DealPatch p = decodeJson<DealPatch>(QByteArray(R"({"title": null, "amount": 3})"));
    EXPECT_TRUE(p.title.isNull());
    EXPECT_TRUE(p.amount.hasValue());
    EXPECT_DOUBLE_EQ(p.amount.value(), 3.0);
    EXPECT_TRUE(p.stage.isAbsent());
    EXPECT_EQ(encodeJson(p), R"({"title":null,"amount":3})");

    // In a new patch the members are absent, so setting one of them writes an object with just
    // that key.
    DealPatch q;
    q.stage = Stage::won;
    EXPECT_EQ(encodeJson(q), R"({"stage":"won"})");
}

TEST(RecordCoding, DatesInBothForms)
{
    struct Case {
        const char* raw;
        double seconds;
    };
    // 12:00 at +02:00 and 05:30 at -0430 are both 10:00 UTC. The last row has no zone and reads as
    // the same instant, so such a text is taken as UTC.
    const Case cases[] = {
        {"1714557600000", 1714557600.0},
        {"1714557600123.5", 1714557600.1235},
        {R"("2024-05-01T10:00:00Z")", 1714557600.0},
        {R"("2024-05-01T10:00:00.5Z")", 1714557600.5},
        {R"("2024-05-01T12:00:00+02:00")", 1714557600.0},
        {R"("2024-05-01T05:30:00-0430")", 1714557600.0},
        {R"("2024-05-01T10:00:00")", 1714557600.0},
    };
    for (const Case& c : cases) {
        const Deal d = decodeJson<Deal>(dealWith("createdAt", c.raw));
        // A double near 1.7e9 has steps of about 2.4e-7, so a time such as 1714557600.1235 cannot
        // be held exactly and needs this tolerance.
        EXPECT_NEAR(d.createdAt.secondsSince1970, c.seconds, 1e-6) << c.raw;
    }
}

TEST(RecordCoding, ServiceDatesNeedAZoneInTheirText)
{
    const Options service(DateCoding::millisOrZonedIso);
    struct Case {
        const char* raw;
        std::optional<double> seconds; // nothing: refused with the service's text
    };
    // Stricter on text than millisOrIso, which Deal uses for createdAt: the zone must be there and
    // its offset needs the colon, so "-0430" is refused here though it is accepted there. Numbers
    // are read the same way.
    const Case cases[] = {
        {"1714557600000", 1714557600.0},
        {"1714557600123.5", 1714557600.1235},
        {R"("2024-05-01T10:00:00Z")", 1714557600.0},
        {R"("2024-05-01T10:00:00.250Z")", 1714557600.25},
        {R"("2024-05-01T12:00:00+02:00")", 1714557600.0},
        {R"("2024-05-01T05:30:00.5-04:30")", 1714557600.5},
        {R"("2024-05-01T10:00:00")", std::nullopt},
        {R"("2024-05-01T10:00:00.123")", std::nullopt},
        {R"("2024-05-01T05:30:00-0430")", std::nullopt},
        {R"("2024-05-01")", std::nullopt},
        {R"("2024-02-30T10:00:00Z")", std::nullopt},
        {R"("ieri")", std::nullopt},
        {"true", std::nullopt},
        {"{}", std::nullopt},
    };
    for (const Case& c : cases) {
        const json::value v = parseJson(std::string_view(c.raw));
        Date date;
        DecodeContext ctx;
        if (c.seconds) {
            ASSERT_TRUE(decodeValue(v, date, service, ctx)) << c.raw;
            EXPECT_NEAR(date.secondsSince1970, *c.seconds, 1e-6) << c.raw;
            continue;
        }
        // Only the refused rows get this far. They share one message, whether the value is a text
        // in the wrong form, a day that does not exist, a boolean or an object.
        try {
            decodeValue(v, date, service, ctx);
            ADD_FAILURE() << "accepted " << c.raw;
        } catch (const DecodeError& e) {
            EXPECT_EQ(e.message(), "Date non riconoscibile (atteso ms o ISO8601)") << c.raw;
        }
    }
    EXPECT_EQ(encodeJsonValue(Date::fromMilliseconds(1714557600123.0), service), json::value(1714557600123LL));
}

TEST(RecordCoding, EncoderRefusesNonFiniteNumbersWithPath)
{
    Deal d = decodeDeal(kDeal);
    d.amount = std::numeric_limits<double>::quiet_NaN();
    try {
        encodeJson(d);
        ADD_FAILURE() << "NaN encoded";
    } catch (const EncodeError& e) {
        EXPECT_EQ(e.path(), "amount");
    }
    // The amount has to be finite again, or it would be refused before the date and the next check
    // would prove nothing about createdAt.
    d.amount = 1;
    d.createdAt = Date{std::numeric_limits<double>::infinity()};
    EXPECT_THROW(encodeJson(d), EncodeError);
    EXPECT_THROW(writeJson(json::value(std::numeric_limits<double>::infinity())), EncodeError);

    // Inside a bare list the path is the index, so the NaN in second place is reported as "[1]".
    QList<double> values{1.0, std::nan("")};
    try {
        encodeJson(values);
        ADD_FAILURE() << "NaN in a list encoded";
    } catch (const EncodeError& e) {
        EXPECT_EQ(e.path(), "[1]");
    }
}

TEST(RecordCoding, LenientRulesAreFieldOptions)
{
    struct Case {
        const char* key;
        const char* raw;
        const char* encoded; // the record as it writes back, or nullptr when decoding must fail
    };
    // count and ids are plain members and are written even at 0 or empty, so they stand in each
    // expected text. score, flag and stamp are optionals and show up only in the rows that set
    // them.
    const Case cases[] = {
        {"count", "2.9", R"({"count":2,"ids":[]})"},
        {"count", "-0.5", R"({"count":0,"ids":[]})"},
        {"count", "-3", R"({"count":0,"ids":[]})"},
        {"count", "1e30", R"({"count":0,"ids":[]})"},
        {"count", R"("7")", R"({"count":0,"ids":[]})"},
        {"score", "72.5", R"({"count":0,"score":73,"ids":[]})"},
        {"score", "-0.5", R"({"count":0,"score":-1,"ids":[]})"},
        {"score", "72.4", R"({"count":0,"score":72,"ids":[]})"},
        {"score", "1e30", nullptr},
        {"score", R"("7")", nullptr},
        {"flag", "2", R"({"count":0,"flag":true,"ids":[]})"},
        {"flag", "0", R"({"count":0,"flag":false,"ids":[]})"},
        {"flag", "-1.0", R"({"count":0,"flag":true,"ids":[]})"},
        {"flag", "0.5", nullptr},
        {"flag", R"("yes")", nullptr},
        {"stamp", "12.9", R"({"count":0,"stamp":"12","ids":[]})"},
        {"stamp", "-12.9", R"({"count":0,"stamp":"-12","ids":[]})"},
        {"stamp", "1714642200000", R"({"count":0,"stamp":"1714642200000","ids":[]})"},
        {"stamp", R"("")", R"({"count":0,"stamp":"","ids":[]})"},
        {"stamp", "1e300", nullptr},
        {"stamp", "true", nullptr},
        {"ids", R"(["a", "", " ", 3, null, "b"])", R"({"count":0,"ids":["a"," ","b"]})"},
        {"ids", R"("a")", nullptr},
    };
    for (const Case& c : cases) {
        json::object o;
        o[c.key] = parseJson(std::string_view(c.raw));
        if (c.encoded)
            EXPECT_EQ(encodeJson(decodeJson<Loose>(json::value(o))), QByteArray(c.encoded)) << c.key << ": " << c.raw;
        else
            EXPECT_THROW(decodeJson<Loose>(json::value(o)), DecodeError) << c.key << ": " << c.raw;
    }

    // The first four values are not objects. The last one is, and there it is the lenient option
    // on note that drops the 3.
    for (const char* raw : {"5", "[]", R"("x")", "true", R"({"note": 3})"})
        EXPECT_EQ(decodeJson<Tolerant>(parseJson(std::string_view(raw))), Tolerant{}) << raw;
    EXPECT_EQ(decodeJson<Tolerant>(QByteArray(R"({"note":"n"})")).note, QStringLiteral("n"));
    EXPECT_THROW(decodeJson<Tolerant>(QByteArray("null")), DecodeError) << "null is missing, as for any record";
}

// The service's counts: a number or an integer text, anything else absent.
struct Tally {
    std::optional<qint64> exact;
    std::optional<qint64> truncated;
    template <class V>
    static void fields(V& v, auto& r)
    {
        // Text may have one sign and then digits, so "+7" and "007" both give 7. Truncation
        // concerns JSON numbers only: 7.9 gives 7 under truncated and nothing under exact, while
        // the text "7.0" or "1e3" is refused by both.
        v(r.exact, "exact", Field::lenient | Field::integerText);
        v(r.truncated, "truncated", Field::lenient | Field::integerText | IntegerCoding::truncated);
    }
};

TEST(RecordCoding, IntegerTextIsReadAsAWholeNumber)
{
    struct Case {
        const char* raw;
        std::optional<qint64> exact;
        std::optional<qint64> truncated;
    };
    // 9223372036854775807 is the largest qint64. One more, sent as text, and 18446744073709551615,
    // which fits only an unsigned 64-bit integer, end as missing instead of wrapping round to a
    // negative count.
    const Case cases[] = {
        {"7", 7, 7},
        {"7.0", 7, 7},
        {"7.9", std::nullopt, 7},
        {"-7.9", std::nullopt, -7},
        {R"("7")", 7, 7},
        {R"("+7")", 7, 7},
        {R"("-12")", -12, -12},
        {R"("007")", 7, 7},
        {R"("9223372036854775807")", std::numeric_limits<qint64>::max(), std::numeric_limits<qint64>::max()},
        {R"("9223372036854775808")", std::nullopt, std::nullopt},
        {"18446744073709551615", std::nullopt, std::nullopt},
        {"1e30", std::nullopt, std::nullopt},
        {R"("7.0")", std::nullopt, std::nullopt},
        {R"(" 7")", std::nullopt, std::nullopt},
        {R"("1e3")", std::nullopt, std::nullopt},
        {R"("+-7")", std::nullopt, std::nullopt},
        {R"("-")", std::nullopt, std::nullopt},
        {R"("")", std::nullopt, std::nullopt},
        {"true", std::nullopt, std::nullopt},
        {"[7]", std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        json::object o;
        o["exact"] = parseJson(std::string_view(c.raw));
        o["truncated"] = parseJson(std::string_view(c.raw));
        const Tally t = decodeJson<Tally>(json::value(o));
        EXPECT_EQ(t.exact, c.exact) << c.raw;
        EXPECT_EQ(t.truncated, c.truncated) << c.raw;
    }
    // Written as a number, whatever form it came in.
    EXPECT_EQ(encodeJson(decodeJson<Tally>(QByteArray(R"({"exact":"-3","truncated":"4"})"))),
              QByteArray(R"({"exact":-3,"truncated":4})"));
}

// Members a peer expects only when they say something.
struct Sparse {
    QString id;
    bool flag = false;
    qint64 count = 0;
    QString note;
    QStringList tags;
    std::optional<QString> label;
    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.id, "id");
        // optional belongs with omitEmpty: a false flag leaves no key in the text, and reading
        // that text back must then keep the default instead of failing on a missing key.
        v(r.flag, "flag", Field::optional | Field::omitEmpty);
        v(r.count, "count", Field::optional | Field::omitEmpty);
        v(r.note, "note", Field::optional | Field::omitEmpty);
        v(r.tags, "tags", Field::optional | Field::omitEmpty);
        // No value is written as null, but a present empty text is left out. An empty label
        // therefore does not survive a round trip: its key is gone, and it reads back as no value.
        v(r.label, "label", Field::omitEmpty | Field::writeNull);
    }
};

TEST(RecordCoding, OmitEmptyLeavesOutOnlyEmptyValuesWhenWriting)
{
    // An absent optional keeps its own rule (here null); a present empty one is left out.
    EXPECT_EQ(encodeJson(Sparse{}), QByteArray(R"({"id":"","label":null})"));
    // Each of these values comes close to empty without being so: a negative count, a note of one
    // space, a list with one empty text. They must all be written.
    const QByteArray full = R"({"id":"s","flag":true,"count":-1,"note":" ","tags":[""],"label":"l"})";
    EXPECT_EQ(encodeJson(decodeJson<Sparse>(full)), full);
    // Reading is the field's own: an empty value sent is read as sent.
    const Sparse empties =
        decodeJson<Sparse>(QByteArray(R"({"id":"","flag":false,"count":0,"note":"","tags":[],"label":""})"));
    // An optional without a value is not equal to a QString, so this shows that the empty label
    // was read as present.
    EXPECT_EQ(empties.label, QString());
    EXPECT_EQ(encodeJson(empties), QByteArray(R"({"id":""})"));
    // optional excuses a missing key, not a wrong type, so a number sent for a boolean still
    // fails.
    EXPECT_THROW(decodeJson<Sparse>(QByteArray(R"({"id":"s","flag":0})")), DecodeError);
}

// Loosely written cases, counts and dates that only say something above zero.
struct Loosened {
    std::optional<sample::Role> trimmed;
    std::optional<sample::Role> anyCase;
    std::optional<qint64> count;
    std::optional<double> share;
    std::optional<Date> since;
    QString id;
    template <class V>
    static void fields(V& v, auto& r)
    {
        // Spaces are cut from the ends only, so " viewer\n" matches and "own er" does not. Role
        // has a strict table, so without lenient a text that matches no case would fail the record
        // instead of leaving the member empty.
        v(r.trimmed, "trimmed", Field::lenient | Field::trimmedWire);
        v(r.anyCase, "anyCase", Field::lenient | Field::trimmedWire | Field::anyCase);
        v(r.count, "count", Field::lenient | Field::positive);
        v(r.share, "share", Field::lenient | Field::positive);
        // The bound applies to a date sent as a number: 0 and -1000 read as missing. An ISO text
        // is not held to it, so 1969-12-31 is kept although it lies before 1970.
        v(r.since, "since", Field::lenient | Field::positive);
        v(r.id, "id", Field::lenient);
    }
    void afterDecode()
    {
        // Both refusals name the key "id". The third argument sets the kind of the error; the
        // second throw leaves it out and arrives as custom.
        if (id == QLatin1String("bad"))
            throw DecodeFailure(QStringLiteral("id rifiutato"), "id", DecodeError::Kind::invalidValue);
        if (id == QLatin1String("odd"))
            throw DecodeFailure(QStringLiteral("id strano"), "id");
    }
};

TEST(RecordCoding, EnumTextsMayBeTrimmedOrOfAnyCase)
{
    struct Case {
        const char* raw;
        std::optional<sample::Role> trimmed;
        std::optional<sample::Role> anyCase;
    };
    const Case cases[] = {
        {R"("owner")", sample::Role::owner, sample::Role::owner},
        {R"(" viewer\n")", sample::Role::viewer, sample::Role::viewer},
        {R"("Owner")", std::nullopt, sample::Role::owner},
        {R"(" VIEWER ")", std::nullopt, sample::Role::viewer},
        {R"("own er")", std::nullopt, std::nullopt},
        {"3", std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        json::object o;
        o["trimmed"] = parseJson(std::string_view(c.raw));
        o["anyCase"] = parseJson(std::string_view(c.raw));
        const Loosened l = decodeJson<Loosened>(json::value(o));
        EXPECT_EQ(l.trimmed, c.trimmed) << c.raw;
        EXPECT_EQ(l.anyCase, c.anyCase) << c.raw;
    }
    // The case is written as its table says.
    EXPECT_EQ(encodeJson(decodeJson<Loosened>(QByteArray(R"({"anyCase":"OWNER"})"))),
              QByteArray(R"({"anyCase":"owner","id":""})"));
}

TEST(RecordCoding, PositiveNumbersAndDatesOnly)
{
    struct Case {
        const char* key;
        const char* raw;
        bool present;
    };
    const Case cases[] = {
        {"count", "1", true},      {"count", "0", false},
        {"count", "-4", false},    {"share", "0.5", true},
        {"share", "0", false},     {"share", "-0.5", false},
        {"since", "1", true},      {"since", "0", false},
        {"since", "-1000", false}, {"since", R"("1969-12-31T00:00:00Z")", true},
    };
    for (const Case& c : cases) {
        json::object o;
        o[c.key] = parseJson(std::string_view(c.raw));
        const Loosened l = decodeJson<Loosened>(json::value(o));
        // A row sets a single key, so whichever optional is filled answers for it. The test is for
        // presence: a value of 0 would count as present here if it had been kept.
        const bool present = l.count || l.share || l.since;
        EXPECT_EQ(present, c.present) << c.key << ": " << c.raw;
    }
}

struct Expiry {
    std::optional<Date> at;
    template <class V>
    static void fields(V& v, auto& r)
    {
        // Without an option for it, a fraction of a millisecond is lost on writing. Here
        // 1700000000000.5 keeps its half, and a whole value is still written without a decimal
        // point.
        v(r.at, "at", DateCoding::millisOrZonedIso | Field::keepsFraction);
    }
};

TEST(RecordCoding, DatesMayKeepTheirFractionOfAMillisecond)
{
    for (const char* raw : {R"({"at":1700000000000.5})", R"({"at":1700000000000})", R"({"at":-0.25})"})
        EXPECT_EQ(encodeJson(decodeJson<Expiry>(QByteArray(raw))), QByteArray(raw));
    // Half a second is 500 whole milliseconds, so nothing is left after the point. The option
    // reads ISO text and numbers but writes a number for both.
    EXPECT_EQ(encodeJson(decodeJson<Expiry>(QByteArray(R"({"at":"2023-11-14T22:13:20.5Z"})"))),
              QByteArray(R"({"at":1700000000500})"));
}

TEST(RecordCoding, AHookMayNameTheKindOfItsFailure)
{
    const auto kindOf = [](const char* id) {
        try {
            json::object o;
            o["id"] = id;
            decodeJson<Loosened>(json::value(o));
        } catch (const DecodeError& e) {
            EXPECT_EQ(e.path(), QStringLiteral("id"));
            return e.kind();
        }
        ADD_FAILURE() << id << " decoded";
        // The lambda has to return a kind here too. Neither id expects syntax, so an unexpected
        // success fails the comparison as well as being recorded.
        return DecodeError::Kind::syntax;
    };
    EXPECT_EQ(kindOf("bad"), DecodeError::Kind::invalidValue);
    EXPECT_EQ(kindOf("odd"), DecodeError::Kind::custom);
}

TEST(RecordCoding, RefusesNumbersTheEncoderCannotWrite)
{
    struct Case {
        const char* key;
        const char* raw;
        bool refused; // else it reads as absent
    };
    // 1e400 lies beyond the largest double, about 1.8e308, so a record that kept it could not be
    // written again. 1e300 is an ordinary double but far outside the range of the dates, so it
    // stands only in date rows.
    const Case cases[] = {
        {"ratio", "1e400", true},         {"ratio", "-1e400", true},    {"whole", "1e400", true},
        {"lenientRatio", "1e400", false}, {"millis", "1e300", true},    {"millis", "-1e300", true},
        {"millis", "9.3e18", true},       {"since1970", "1e300", true}, {"since1970", "9.3e15", true},
        {"since2001", "1e400", true},     {"since2001", "1e300", true},
    };
    for (const Case& c : cases) {
        json::object o;
        o[c.key] = parseJson(std::string_view(c.raw));
        if (c.refused) {
            try {
                decodeJson<Moments>(json::value(o));
                ADD_FAILURE() << c.key << ": " << c.raw << " decoded";
            } catch (const DecodeError& e) {
                EXPECT_EQ(e.kind(), DecodeError::Kind::invalidValue) << c.key << ": " << c.raw;
                EXPECT_EQ(e.path(), c.key) << c.raw;
            }
        } else {
            // lenientRatio is the one key in the table that is not refused, so the check can name
            // it directly.
            const Moments m = decodeJson<Moments>(json::value(o));
            EXPECT_FALSE(m.lenientRatio) << c.raw;
        }
    }

    // Within the range: the widest dates read and write back unchanged.
    const QByteArray edge = R"({"millis":9000000000000000000,"since1970":-9e+15,"ratio":1.7976931348623157e+308})";
    // 9e18 milliseconds is just under the qint64 limit, and -9e+15 seconds is the same distance
    // before 1970. The comparison is byte for byte, so the text above is spelled the way the
    // writer spells these numbers.
    const Moments m = decodeJson<Moments>(edge);
    EXPECT_EQ(encodeJson(m), edge);
}

TEST(RecordCoding, IntegersAreCheckedOnDecode)
{
    struct Case {
        const char* raw;
        std::optional<int> expected;
    };
    // 7.0 passes because its fraction is zero; 7.5 is neither cut nor rounded when no option asks
    // for it. 2147483647 is the largest int, and one more fails instead of wrapping.
    const Case cases[] = {
        {"7", 7},
        {"7.0", 7},
        {"-3", -3},
        {"2147483647", 2147483647},
        {"2147483648", std::nullopt},
        {"7.5", std::nullopt},
        {"1e300", std::nullopt},
        {"18446744073709551615", std::nullopt},
        {"\"7\"", std::nullopt},
    };
    for (const Case& c : cases) {
        DecodeContext ctx;
        int out = 0;
        const json::value v = parseJson(std::string_view(c.raw));
        if (c.expected) {
            ASSERT_NO_THROW(decodeValue(v, out, Options(), ctx)) << c.raw;
            EXPECT_EQ(out, *c.expected) << c.raw;
        } else {
            EXPECT_THROW(decodeValue(v, out, Options(), ctx), DecodeError) << c.raw;
        }
    }
}

TEST(CheckedInteger, NeverReachesABareCast)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    EXPECT_EQ(checkedInteger<int>(nan), std::nullopt);
    EXPECT_EQ(checkedInteger<int>(inf), std::nullopt);
    EXPECT_EQ(checkedInteger<int>(-inf), std::nullopt);
    // The range applies to the value after the cut, so 2147483647.9 still fits an int and -0.5
    // gives 0 even for an unsigned type.
    EXPECT_EQ(checkedInteger<int>(2147483647.9), 2147483647);
    EXPECT_EQ(checkedInteger<int>(2147483648.0), std::nullopt);
    EXPECT_EQ(checkedInteger<int>(-2147483648.9), -2147483648);
    EXPECT_EQ(checkedInteger<int>(-2147483649.0), std::nullopt);
    // This is 2^63, one above the largest int64. That largest value has no exact double and rounds
    // up to 2^63, so a plain comparison against it would let this through to a cast that is
    // undefined. -2^63 is exact and is the smallest int64, so it fits.
    EXPECT_EQ(checkedInteger<std::int64_t>(9223372036854775808.0), std::nullopt);
    EXPECT_EQ(checkedInteger<std::int64_t>(-9223372036854775808.0), std::numeric_limits<std::int64_t>::min());
    EXPECT_EQ(checkedInteger<std::uint8_t>(-0.5), 0);
    EXPECT_EQ(checkedInteger<std::uint8_t>(-1.0), std::nullopt);
    EXPECT_EQ(checkedInteger<std::uint8_t>(255.99), 255);
    EXPECT_EQ(checkedInteger<std::uint8_t>(256.0), std::nullopt);
    EXPECT_EQ(roundedInteger<int>(2.5), 3);
    EXPECT_EQ(roundedInteger<int>(-2.5), -3);
    // Rounding up gives 2147483648, which no int holds, although checkedInteger accepts
    // 2147483647.9 by cutting it.
    EXPECT_EQ(roundedInteger<int>(2147483647.5), std::nullopt);
    EXPECT_EQ(exactInteger<int>(3.0), 3);
    EXPECT_EQ(exactInteger<int>(3.25), std::nullopt);
}

TEST(JsonWriter, WritesTheShortestTextThatReadsBackAsTheSameDouble)
{
    struct Case {
        double value;
        const char* text;
    };
    const Case cases[] = {
        {3.0, "3"},
        {0.1, "0.1"},
        {-2.5, "-2.5"},
        {1714557600123.0, "1714557600123"},
        {1714557600123.25, "1714557600123.25"},
        {1e21, "1e+21"},
        {1.5e-7, "1.5e-07"},
        {1.8888888888888889e58, "1.888888888888889e+58"},
        {0.30000000000000004, "0.30000000000000004"},
        {std::numeric_limits<double>::max(), "1.7976931348623157e+308"},
        {std::numeric_limits<double>::denorm_min(), "5e-324"},
        // "-0" would read back as the integer 0 and lose the sign.
        {-0.0, "-0.0"},
        {0.0, "0"},
    };
    for (const Case& c : cases) {
        const QByteArray text = writeJson(json::value(c.value));
        EXPECT_EQ(text, QByteArray(c.text)) << c.text;
        // A whole double is written without a point, so "3" is parsed as an integer. to_number
        // converts whichever kind of number was read.
        const double read = parseJson(text).to_number<double>();
        EXPECT_EQ(read, c.value) << c.text;
        // 0.0 and -0.0 compare equal, so the sign needs a check of its own.
        EXPECT_EQ(std::signbit(read), std::signbit(c.value)) << c.text;
    }

    // Any double, not only the chosen ones: the reader used to be one unit in
    // the last place off for about a third of these bit patterns.
    std::mt19937_64 bits(20240501);
    // The generator has a fixed seed, so each run tries the same patterns and a mismatch can be
    // reproduced.
    int mismatches = 0;
    QByteArray firstMismatch;
    for (int i = 0; i < 20000; ++i) {
        const std::uint64_t pattern = bits();
        double value;
        // Copying random bits into a double reaches very small and very large exponents alike,
        // which drawing evenly from a range of values would hardly do. memcpy does this without
        // breaking the aliasing rules.
        std::memcpy(&value, &pattern, sizeof value);
        // NaN and infinity have no JSON form and the writer throws on them. They are the patterns
        // with all eleven exponent bits set, about one in 2048.
        if (!std::isfinite(value))
            continue;
        const QByteArray text = writeJson(json::value(value));
        const double read = parseJson(text).to_number<double>();
        // Compares the bits, so a difference in the last place or in the sign of zero counts. The
        // counter is raised only after a mismatch, and the text is kept for the first one alone.
        if (std::memcmp(&read, &value, sizeof value) != 0 && mismatches++ == 0)
            firstMismatch = text;
    }
    EXPECT_EQ(mismatches, 0) << "first: " << firstMismatch.constData();

    // Fractional milliseconds keep their fraction and read back to the same date.
    const Stamp s{Date::fromMilliseconds(1714557600123.5)};
    EXPECT_EQ(encodeJson(s), R"({"at":1714557600123.5})");
    EXPECT_EQ(decodeJson<Stamp>(encodeJson(s)).at, s.at);

    // A number sent as text stays in fixed notation: the other side reads it as a decimal.
    Deal d = decodeDeal(kDeal);
    d.amount = 1e21;
    EXPECT_EQ(parseJson(encodeJson(d)).at("amount"), json::value("1000000000000000000000"));
}

TEST(JsonWriter, EscapesTextAndKeepsUnicode)
{
    json::object o;
    o["testo"] = "riga\n\"virgolette\" \\ \t\x01 caffè 😀";
    EXPECT_EQ(writeJson(o), QByteArray("{\"testo\":\"riga\\n\\\"virgolette\\\" \\\\ \\t\\u0001 caffè 😀\"}"));
    EXPECT_EQ(parseJson(writeJson(o)), json::value(o));
}

TEST(JsonWriter, EscapesACharacterWhereverItStandsInTheText)
{
    // The escapes read plainly, one byte at a time.
    const auto escaped = [](std::string_view text, bool slashes) {
        QByteArray out = "\"";
        for (const char c : text) {
            // The bytes of accented letters are negative where char is signed and would then count
            // as below 0x20, so the comparison is made on the unsigned value.
            const auto u = static_cast<unsigned char>(c);
            if (c == '"' || c == '\\' || (slashes && c == '/'))
                out += QByteArray("\\") + c;
            else if (u == '\n')
                out += "\\n";
            else if (u == '\t')
                out += "\\t";
            else if (u == '\r')
                out += "\\r";
            else if (u == '\b')
                out += "\\b";
            else if (u == '\f')
                out += "\\f";
            else if (u < 0x20)
                out += QByteArray("\\u00") + QByteArray::number(u, 16).rightJustified(2, '0');
            else
                out += c;
        }
        return out + '"';
    };
    // Neighbours of every kind: plain letters, the bytes of accented letters
    // and of an emoji, and characters just above and below the escaped ones.
    const std::string filler = "ab\xC3\xA8"
                               "c!#[]0\xF0\x9F\x98\x80 .~\x7F";
    const char specials[] = {'"', '\\', '/', '\n', '\t', '\x01', '\x1F', '\0'};
    for (const bool slashes : {false, true})
        for (const char special : specials)
            for (std::size_t length = 1; length <= 24; ++length)
                for (std::size_t at = 0; at < length; ++at) {
                    // Putting the special character at each position of texts from 1 to 24 bytes
                    // would also catch a writer that handles several bytes at a time. Steps of 7
                    // through the 18 filler bytes reach all of them before repeating, and length
                    // shifts the start. This can tear a multi-byte character apart, so the result
                    // is compared as plain bytes.
                    std::string text;
                    for (std::size_t i = 0; i < length; ++i)
                        text += i == at ? special : filler[(i * 7 + length) % filler.size()];
                    // A second one further on, when the text has room, for a run between two escapes.
                    if (length > 12)
                        text[length - 1 - (at % 3)] = special;
                    // The size is passed along because '\0' is among the special characters and
                    // would end a C string early.
                    const json::value value(json::string_view(text.data(), text.size()));
                    EXPECT_EQ(writeJson(value, {.escapedSlashes = slashes}), escaped(text, slashes))
                        << int(special) << " at " << at << " of " << length;
                }
}

TEST(JsonWriter, OptionsSortKeysAndEscapeSlashes)
{
    const json::value tree =
        parseJson(std::string_view(R"({"z":"a/b","a":{"y":[1,{"d":null,"b":2.5}],"x":true},"é":0,"B":"/"})"));
    struct Case {
        JsonWriteOptions options;
        QByteArray expected;
    };
    // Keys are sorted by their bytes at each level of the tree: "B" comes before "a", and "é"
    // comes last because its first byte lies above the ASCII letters. Elements of a list keep
    // their places.
    const Case cases[] = {
        {{}, R"({"z":"a/b","a":{"y":[1,{"d":null,"b":2.5}],"x":true},"é":0,"B":"/"})"},
        {{.sortedKeys = true}, R"({"B":"/","a":{"x":true,"y":[1,{"b":2.5,"d":null}]},"z":"a/b","é":0})"},
        {{.escapedSlashes = true}, R"({"z":"a\/b","a":{"y":[1,{"d":null,"b":2.5}],"x":true},"é":0,"B":"\/"})"},
        {{.sortedKeys = true, .escapedSlashes = true},
         R"({"B":"\/","a":{"x":true,"y":[1,{"b":2.5,"d":null}]},"z":"a\/b","é":0})"},
    };
    for (const Case& c : cases) {
        const QByteArray text = writeJson(tree, c.options);
        EXPECT_EQ(text, c.expected);
        // Whatever the options, the text reads back as the same tree.
        EXPECT_EQ(parseJson(text), tree);
    }
    // A key with a slash is escaped like any text; bare scalars stand alone.
    EXPECT_EQ(writeJson(parseJson(std::string_view(R"({"a/b":1})")), {.escapedSlashes = true}), R"({"a\/b":1})");
    EXPECT_EQ(writeJson(json::value("x/y"), {.escapedSlashes = true}), R"("x\/y")");
    EXPECT_EQ(writeJson(json::value(7.0), {.sortedKeys = true}), "7");
    EXPECT_THROW(writeJson(json::value(std::nan("")), {.sortedKeys = true}), EncodeError);
}

TEST(RecordCoding, ScalarsOfTheVocabulary)
{
    const QByteArray text =
        R"({"link":"https://example.com/a%20b","uuid":"E621E1F8-C36C-495A-93FC-0C247A3E6E5F","data":"AAEC",)"
        R"("flag":true,"ratio":0.25,"labels":["b","a"]})";
    const Bag b = decodeJson<Bag>(text);
    EXPECT_EQ(b.link, QUrl(QStringLiteral("https://example.com/a%20b")));
    // Two QUuid are compared by value, so the lower-case literal equals the upper-case wire text.
    EXPECT_EQ(b.uuid, QUuid(QStringLiteral("e621e1f8-c36c-495a-93fc-0c247a3e6e5f")));
    // The length is given because the first byte is zero, and without it the array would come out
    // empty.
    EXPECT_EQ(b.data, QByteArray("\x00\x01\x02", 3));
    EXPECT_EQ(encodeJson(b),
              R"({"link":"https://example.com/a%20b","uuid":"E621E1F8-C36C-495A-93FC-0C247A3E6E5F","data":"AAEC",)"
              R"("flag":true,"ratio":0.25,"labels":["a","b"]})");

    // Each row spoils one key of the good text. A uuid in braces is refused although QUuid itself
    // can parse one, "A" is too short to encode a byte in base64, and flag takes no number because
    // it lacks the boolOrInteger option that Loose uses.
    const struct {
        const char* key;
        const char* raw;
    } bad[] = {
        {"uuid", R"("{E621E1F8-C36C-495A-93FC-0C247A3E6E5F}")"}, {"data", R"("A")"}, {"flag", "1"}, {"link", R"("")"}};
    for (const auto& c : bad) {
        json::object o = parseJson(text).as_object();
        o[c.key] = parseJson(std::string_view(c.raw));
        try {
            decodeJson<Bag>(json::value(o));
            ADD_FAILURE() << c.key << " accepted " << c.raw;
        } catch (const DecodeError& e) {
            EXPECT_EQ(e.path(), c.key);
        }
    }
}

#include "OutOfLineRecord.h"

TEST(RecordCoding, OutOfLineCodecIsUsedForNestedValues)
{
    // The second element has no "at" and is dropped under the lossy policy. The first comes back
    // with its text trimmed.
    const auto notes = decodeJson<QList<sample::Note>>(
        QByteArray(R"([{"text":" a ","at":"2024-05-01T10:00:00Z"},{"text":"b"}])"), Options(ListCoding::lossy));
    ASSERT_EQ(notes.size(), 1);
    EXPECT_EQ(notes[0].text, "a");
    EXPECT_EQ(encodeJson(notes), R"([{"text":"a","at":"2024-05-01T10:00:00Z"}])");
}

namespace sample {
// A value whose wire form is JSON text inside a string: decoding it decodes a
// second document while the first is still being read.
struct Embedded {
    QStringList items;
};
// payload keeps whatever JSON was sent as a tree instead of reading it into typed members. The
// tree has to stay valid after decodeJson returns, since the record outlives the decode.
struct Holder {
    json::value payload;
    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.payload, "payload");
    }
};
} // namespace sample

// A specialisation has to be declared before the first use that would otherwise instantiate the
// general template, so this stands ahead of the tests that decode a list of Embedded.
template <>
struct talvo::JsonCodec<sample::Embedded> {
    static bool decode(const json::value& v, sample::Embedded& out, const Options&, DecodeContext& ctx)
    {
        // get_string does not check the kind of the value, so anything but a string must not get
        // past this point.
        if (!v.is_string())
            ctx.wrongType("un testo", v);
        out.items = decodeJson<QStringList>(QByteArray(v.get_string().c_str()));
        return true;
    }
    static json::value encode(const sample::Embedded& value, const Options&, EncodeContext&)
    {
        // The list becomes a JSON text of its own and is then stored as a string, so its quotes
        // are escaped when the outer document is written. The value copies the characters, so
        // inner may go away on return.
        const QByteArray inner = encodeJson(value.items);
        return json::value(json::string_view(inner.constData(), static_cast<std::size_t>(inner.size())));
    }
};

TEST(RecordCoding, NestedDocumentsDecodeWhileTheOuterOneIsRead)
{
    const auto list = decodeJson<QList<sample::Embedded>>(QByteArray(R"(["[\"a\",\"b\"]", "[\"c\"]"])"));
    ASSERT_EQ(list.size(), 2);
    EXPECT_EQ(list[0].items, (QStringList{"a", "b"}));
    EXPECT_EQ(list[1].items, (QStringList{"c"}));
    EXPECT_EQ(encodeJson(list), R"(["[\"a\",\"b\"]","[\"c\"]"])");
    // The arena is free again afterwards: a second decode reads correctly.
    EXPECT_EQ(decodeJson<QList<sample::Embedded>>(QByteArray(R"(["[\"z\"]"])"))[0].items, QStringList{"z"});
}

TEST(RecordCoding, RawValuesOutliveTheDecode)
{
    sample::Holder h = decodeJson<sample::Holder>(QByteArray(R"({"payload":{"k":[1,"due",null]}})"));
    // The result is dropped; this decode is here to use the parsing memory again. If payload still
    // pointed into that memory, the text written next could no longer be relied on to match.
    decodeJson<sample::Holder>(QByteArray(R"({"payload":"overwrites the arena"})"));
    EXPECT_EQ(writeJson(h.payload), R"({"k":[1,"due",null]})");
}

TEST(RecordCoding, RawValueWithANumberNoDoubleHoldsIsRefused)
{
    try {
        decodeJson<sample::Holder>(QByteArray(R"({"payload":{"k":[1,-1e400]}})"));
        ADD_FAILURE() << "an infinite number inside a raw value decoded";
    } catch (const DecodeError& e) {
        EXPECT_EQ(e.kind(), DecodeError::Kind::invalidValue);
        // The path carries on inside the raw value, through the key k to the index of the second
        // element.
        EXPECT_EQ(e.path(), "payload.k[1]");
    }
}

namespace {

// `levels` arrays inside one another, or objects under the key "a", around a 1.
QByteArray nested(std::size_t levels, bool objects)
{
    // nested(2, false) gives [[1]] and nested(2, true) gives {"a":{"a":1}}.
    QByteArray text;
    for (std::size_t i = 0; i < levels; ++i)
        text += objects ? R"({"a":)" : "[";
    text += '1';
    for (std::size_t i = 0; i < levels; ++i)
        text += objects ? '}' : ']';
    return text;
}

// Runs `work` on a thread whose stack is far smaller than the default 8 MiB
// of a Linux thread, so a walk that recursed without bound would overflow it.
template <class Work>
void onSmallStack(Work work)
{
    // An exception that left the thread's function would end the program, so it is turned into a
    // test failure here. work is captured by reference and lives in this call, which is why the
    // function waits for the thread before returning.
    std::unique_ptr<QThread> thread(QThread::create([&work] {
        try {
            work();
        } catch (const std::exception& e) {
            ADD_FAILURE() << e.what();
        }
    }));
    // The size, 1 MiB, takes effect only if it is set before the thread starts.
    thread->setStackSize(1u << 20);
    thread->start();
    ASSERT_TRUE(thread->wait(QDeadlineTimer(60000)));
}

} // namespace

TEST(JsonReader, NestsUpToTheBoundAndNoDeeper)
{
    for (const bool objects : {false, true}) {
        SCOPED_TRACE(objects ? "objects" : "arrays");
        // The record around it is the outermost level.
        const QByteArray deepest = nested(maximumJsonDepth - 1, objects);
        // The payload has one level less than the bound and the record adds the last one, so this
        // document sits exactly on the limit and has to pass. Capturing by reference works because
        // onSmallStack waits for the thread.
        onSmallStack([&] {
            // Parsed, copied out of the arena, written and freed: every walk over the tree.
            const QByteArray holder = "{\"payload\":" + deepest + "}";
            const sample::Holder h = decodeJson<sample::Holder>(holder);
            EXPECT_EQ(writeJson(h.payload), deepest);
            EXPECT_EQ(encodeJson(h), holder);
        });
        // No record surrounds this text, so its own levels alone go one past the bound. The
        // refusal arrives as a syntax error, the same kind as for malformed JSON.
        try {
            parseJson(nested(maximumJsonDepth + 1, objects));
            ADD_FAILURE() << "one level too deep parsed";
        } catch (const DecodeError& e) {
            EXPECT_EQ(e.kind(), DecodeError::Kind::syntax);
        }
    }
    // The old limit of 32 levels is long gone.
    EXPECT_NO_THROW(parseJson(nested(33, false)));
}
