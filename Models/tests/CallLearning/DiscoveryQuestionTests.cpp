#include "Models/CallLearning/DiscoveryQuestion.h"
#include "Support/Coding/WireText.h"

#include "Models/tests/ModelTesting.h"

#include <functional>

namespace talvo::models {

// A record that reads one key with each of the call-learning readers.
struct LenientReaderProbe {
    std::optional<QString> text;
    std::optional<qint64> millis;
    qint64 count = 0;
    QStringList texts;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.text, "v", lenient::nonBlankText);
        v(r.millis, "v", lenient::epochMillis);
        v(r.count, "v", lenient::count);
        v(r.texts, "v", lenient::nonEmptyTexts);
    }
};

namespace {

using testing::decode;
using testing::decodeFailure;
using testing::withKey;

LenientReaderProbe probeOf(const char* raw)
{
    return decodeJson<LenientReaderProbe>(raw ? QByteArray(R"({"v":)") + raw + "}" : QByteArray("{}"));
}

TEST(CallLearningReaders, NonBlankTextKeepsWhatItTakesUntrimmed)
{
    for (const char* raw : std::initializer_list<const char*>{R"("")", R"("   ")", R"("\n\t")", "null", "3", nullptr})
        EXPECT_FALSE(probeOf(raw).text) << (raw ? raw : "(missing)");
    EXPECT_EQ(probeOf(R"(" parola ")").text, QStringLiteral(" parola "));
}

TEST(CallLearningReaders, EpochMillisFromNumbersAndZonedText)
{
    struct Case {
        const char* raw;
        std::optional<qint64> millis;
    };
    const Case cases[] = {
        {R"("1970-01-01T00:00:01Z")", 1000},
        {R"("1970-01-01T02:00:01+02:00")", 1000},
        {R"("1970-01-01T00:00:01.250Z")", 1250},
        {"12.9", 12},
        {"1714642200000", 1714642200000},
        {R"("1970-01-01")", std::nullopt},
        {R"("1970-01-01T00:00:01")", std::nullopt},
        {R"("1714642200000")", std::nullopt},
        {"1e30", std::nullopt},
        {"true", std::nullopt},
        {nullptr, std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(probeOf(c.raw).millis, c.millis) << (c.raw ? c.raw : "(missing)");
}

TEST(CallLearningReaders, CountsAndNonEmptyTexts)
{
    struct Case {
        const char* raw;
        qint64 count;
    };
    const Case cases[] = {{"2.9", 2}, {"0.5", 0}, {"-3", 0}, {R"("4")", 0}, {nullptr, 0}, {"1e300", 0}, {"7", 7}};
    for (const auto& c : cases)
        EXPECT_EQ(probeOf(c.raw).count, c.count) << (c.raw ? c.raw : "(missing)");

    EXPECT_EQ(probeOf(R"(["a", "", 3, null, " ", {}, ["b"], true, "a"])").texts,
              (QStringList{QStringLiteral("a"), QStringLiteral(" "), QStringLiteral("a")}));
    EXPECT_TRUE(probeOf(R"("a")").texts.isEmpty());
}

TEST(CallLearningVocabulary, RawValuesAreExact)
{
    EXPECT_EQ(caseFromWire<AskFieldKey>(QStringLiteral("decisionmaker")), std::nullopt);
    EXPECT_EQ(caseFromWire<AskFieldKey>(QStringLiteral("decisionMaker")), AskFieldKey::decisionMaker);
    EXPECT_EQ(caseFromWire<ObjectionType>(QStringLiteral("no_need")), std::nullopt);
    EXPECT_EQ(wireString(ObjectionType::noNeed), QStringLiteral("noNeed"));
    EXPECT_EQ(allCases<ObjectionType>(),
              (QList<ObjectionType>{ObjectionType::price, ObjectionType::timing, ObjectionType::authority,
                                    ObjectionType::competitor, ObjectionType::trust, ObjectionType::noNeed,
                                    ObjectionType::other}));
    // Read on their own, the strict words refuse a text outside their table; the
    // objection type falls back to `other`.
    EXPECT_THROW(decodeJson<DiscoveryQuestionStatus>(QByteArray(R"("RESOLVED")")), DecodeError);
    EXPECT_THROW(decodeJson<LikelyObjectionScope>(QByteArray(R"("Deal")")), DecodeError);
    EXPECT_THROW(decodeJson<AskFieldKey>(QByteArray(R"("budgetx")")), DecodeError);
    EXPECT_EQ(decodeJson<ObjectionType>(QByteArray(R"("Price")")), ObjectionType::other);
    EXPECT_EQ(decodeJson<ObjectionType>(QByteArray(R"("noNeed")")), ObjectionType::noNeed);
}

const QByteArray kQuestion = R"({"id":"q1","dealId":"d1","text":"Chi firma?","status":"open",
  "askField":"decisionMaker","openCallCount":2,"source":"ai","updatedAtMs":1714642200000,"createdAtMs":1714600000000})";

TEST(DiscoveryQuestionDecoding, LenientFields)
{
    const auto question = decode<DiscoveryQuestion>(kQuestion);
    EXPECT_EQ(question,
              (DiscoveryQuestion{"q1", "d1", "Chi firma?", DiscoveryQuestionStatus::open, AskFieldKey::decisionMaker,
                                 std::nullopt, 2, "ai", std::nullopt, 1714642200000, 1714600000000}));
    EXPECT_TRUE(question.isOpen());

    struct Case {
        const char* key;
        const char* raw;
        std::function<bool(const DiscoveryQuestion&)> holds;
    };
    const Case cases[] = {
        {"status", R"("RESOLVED")", [](const auto& q) { return q.status == DiscoveryQuestionStatus::open; }},
        {"status", R"("resolved")", [](const auto& q) { return q.status == DiscoveryQuestionStatus::resolved; }},
        {"status", nullptr, [](const auto& q) { return q.isOpen(); }},
        {"askField", R"("budget")", [](const auto& q) { return q.askField == AskFieldKey::budget; }},
        {"askField", R"("budgetx")", [](const auto& q) { return !q.askField; }},
        {"askField", R"(" ")", [](const auto& q) { return !q.askField; }},
        {"openCallCount", "2.7", [](const auto& q) { return q.openCallCount == 2; }},
        {"openCallCount", "-1", [](const auto& q) { return q.openCallCount == 0; }},
        {"openCallCount", R"("3")", [](const auto& q) { return q.openCallCount == 0; }},
        {"resolvedAt", "1000", [](const auto& q) { return q.resolvedAt == Date::fromSecondsSince1970(1); }},
        {"resolvedAt", R"("1970-01-01T00:00:01Z")",
         [](const auto& q) { return q.resolvedAt == Date::fromSecondsSince1970(1); }},
        {"resolvedAt", R"("ieri")", [](const auto& q) { return !q.resolvedAt; }},
        {"createdAtMs", R"("1970-01-01T00:00:01.250Z")", [](const auto& q) { return q.createdAtMs == 1250; }},
        {"updatedAtMs", "null", [](const auto& q) { return q.updatedAtMs == 0; }},
        {"source", nullptr, [](const auto& q) { return q.source == QStringLiteral("manual"); }},
        {"source", R"("  ")", [](const auto& q) { return q.source == QStringLiteral("manual"); }},
        {"dealId", nullptr, [](const auto& q) { return q.dealId.isEmpty(); }},
        {"answer", R"(" 50k ")", [](const auto& q) { return q.answer == QStringLiteral(" 50k "); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + (c.raw ? c.raw : "(missing)"));
        EXPECT_TRUE(c.holds(decode<DiscoveryQuestion>(withKey(kQuestion, c.key, c.raw))));
    }

    const auto resolved = decode<DiscoveryQuestion>(withKey(kQuestion, "resolvedAt", R"("1970-01-01T00:00:01Z")"));
    EXPECT_EQ(parseJson(encodeJson(resolved)).as_object().at("resolvedAt"), json::value(1000));
    EXPECT_EQ(decode<DiscoveryQuestion>(encodeJson(resolved)), resolved);
}

TEST(DiscoveryQuestionDecoding, RefusedWithoutIdOrText)
{
    for (const auto& [key, raw] : std::initializer_list<std::pair<const char*, const char*>>{
             {"id", nullptr}, {"id", "7"}, {"id", R"(" ")"}, {"text", R"("   ")"}, {"text", nullptr}}) {
        SCOPED_TRACE(key);
        const DecodeError error = decodeFailure<DiscoveryQuestion>(withKey(kQuestion, key, raw));
        EXPECT_EQ(error.path(), QStringLiteral("id"));
        EXPECT_EQ(error.message(), QStringLiteral("domanda senza id o testo"));
    }
}

TEST(DiscoveryQuestionListDecoding, NeverFails)
{
    const QByteArray blankText = withKey(kQuestion, "text", R"("   ")");
    struct Case {
        QByteArray json;
        qsizetype size;
    };
    const Case cases[] = {
        {"{\"items\":[" + kQuestion + "," + blankText + "]}", 1},
        {"[" + kQuestion + "," + withKey(kQuestion, "id", R"("q2")") + "]", 2},
        {R"("domande")", 0},
        {"3", 0},
        {"{}", 0},
        {R"({"items":null})", 0},
        {R"({"items":{"a":1}})", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json.constData());
        EXPECT_EQ(decode<DiscoveryQuestionList>(c.json).items.size(), c.size);
    }
}

TEST(DiscoveryQuestionMutationDecoding, UnreadableQuestionIsAbsent)
{
    const auto created = decode<DiscoveryQuestionMutation>("{\"question\":" + kQuestion + ",\"created\":true}");
    EXPECT_EQ(created.question->id, QStringLiteral("q1"));
    EXPECT_EQ(created.created, true);
    const auto broken = decode<DiscoveryQuestionMutation>(R"({"question":{"id":"q1"},"created":"sì"})");
    EXPECT_FALSE(broken.question);
    EXPECT_FALSE(broken.created);
    decodeFailure<DiscoveryQuestionMutation>("[]");
}

TEST(DiscoveryQuestionPatchCoding, AnswerSetClearedOrUntouched)
{
    using Answer = DiscoveryQuestionPatch::Answer;
    struct Case {
        DiscoveryQuestionPatch patch;
        const char* json;
    };
    const Case cases[] = {
        {{DiscoveryQuestionStatus::resolved, Answer::untouched()}, R"({"status":"resolved"})"},
        {{std::nullopt, Answer::set(std::nullopt)}, R"({"answer":null})"},
        {{std::nullopt, Answer::untouched()}, "{}"},
        {{DiscoveryQuestionStatus::open, Answer::set(QStringLiteral("50k"))}, R"({"status":"open","answer":"50k"})"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(encodeJson(c.patch), QByteArray(c.json));
    EXPECT_EQ(Answer::set(std::nullopt), Answer::set(std::nullopt));
    EXPECT_NE(Answer::set(std::nullopt), Answer::untouched());
    EXPECT_NE(Answer::set(QStringLiteral("a")), Answer::set(QStringLiteral("b")));
    EXPECT_TRUE(Answer::untouched().isUntouched());
}

} // namespace
} // namespace talvo::models
