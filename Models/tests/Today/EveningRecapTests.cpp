/*
 * Pins how an evening recap is read in two forms: OggiRecap, which fails without a day, and
 * OggiRecapDetail, which keeps whatever parts it can read. Many cases take a working body, spoil
 * or remove one member through withKey, and check that the damage stays local. The other tests
 * cover values derived from the decoded ones: whether a lesson is discarded or still pending, the
 * sentences made from the facts, and which members are written back.
 */
#include "Models/Today/EveningRecap.h"

#include "Models/tests/ModelTesting.h"

using namespace talvo;
using namespace talvo::models;
using namespace talvo::models::testing;

namespace {

// A body that is irregular on purpose: padded texts, a number among the facts, a text where a list
// belongs, two competing ids and a date without a time. The detail test asserts on these exact
// values and swaps single members, so a change here moves several expectations.
const QByteArray kEveningRecapDetail = R"({
    "day": " 2025-03-10 ", "id": "r-old", "recapId": " r1 ",
    "facts": {"today": [" Chiamato Anna. ", 3, "  ", "Inviato il preventivo"], "open": "non una lista",
              "tomorrow": " Demo alle 10 "},
    "question": {"text": " Com'è andata con Ostrel? ", "detail": "  ", "eventId": " ev1 "},
    "bilancio": {"highlight": " La demo ", "lesson": " Ascoltare di più ", "tomorrowTodoId": "t1"},
    "answeredAt": 1741600000000, "lessonSavedAt": "2025-03-10T20:00:00.125Z", "correctedAt": "2025-03-10",
    "seenAt": "2025-03-10T19:00:00+01:00",
    "widget": {"type": "evening_recap", "data": {"day": "2025-03-10"}}
})";

} // namespace

TEST(EveningRecap, ShortRecapReadersRows)
{
    const OggiRecap bare = decode<OggiRecap>(R"({"day": "  2025-03-10  "})");
    EXPECT_EQ(bare.day, "2025-03-10");
    EXPECT_FALSE(bare.recapId);
    EXPECT_TRUE(bare.facts.isEmpty());
    EXPECT_FALSE(bare.question);
    EXPECT_FALSE(bare.hasBilancio);
    EXPECT_FALSE(bare.answered);
    // Absent optional members are left out when writing, but the two fact lists are written even
    // when empty, and so is a false hasBilancio. A false answered is omitted; it appears among the
    // keys further down, where it is true.
    EXPECT_TRUE(sameJson(encodeJson(bare), R"({"day": "2025-03-10", "facts": {"today": [], "open": []},
                                              "hasBilancio": false})"));

    for (const char* day : {R"("   ")", "12", "null"}) {
        // A blank text, a number and null are treated alike: the short recap fails with the path
        // of the member, while the same body still decodes as a detail with an empty day.
        const QByteArray body = withKey(R"({"day": "x", "hasBilancio": true})", "day", day);
        const DecodeError error = decodeFailure<OggiRecap>(body);
        EXPECT_EQ(error.message(), "recap senza day") << day;
        EXPECT_EQ(error.path(), "day");
        EXPECT_EQ(decode<OggiRecapDetail>(body).day, "") << "the detail stands without a day";
    }

    struct IdCase {
        const char* body;
        std::optional<QString> recapId;
    };
    // A blank recapId still counts as given, so it hides "id" and leaves no id at all. Null or a
    // number counts as absent, and then "id" is used. Where both are usable, recapId wins.
    const IdCase ids[] = {
        {R"({"day": "d", "recapId": "   ", "id": "r2"})", std::nullopt},
        {R"({"day": "d", "recapId": null, "id": " r2 "})", QStringLiteral("r2")},
        {R"({"day": "d", "recapId": 7, "id": " r2 "})", QStringLiteral("r2")},
        {R"({"day": "d", "id": "r3"})", QStringLiteral("r3")},
        {R"({"day": "d", "recapId": " r4 ", "id": "r3"})", QStringLiteral("r4")},
    };
    for (const IdCase& c : ids)
        EXPECT_EQ(decode<OggiRecap>(c.body).recapId, c.recapId) << c.body;

    const OggiRecap full = decode<OggiRecap>(
        R"({"day": "d", "id": "r9", "question": {"text": "  "}, "hasBilancio": true, "answered": true,
            "facts": {"today": ["a"]}})");
    EXPECT_FALSE(full.question) << "a blank question costs only the question";
    EXPECT_TRUE(full.hasBilancio);
    // The value read from "id" is written back under recapId, and the dropped question leaves no
    // key behind. Reading the result again still gives an equal recap.
    EXPECT_EQ(encodedKeys(full), (QStringList{"day", "recapId", "facts", "hasBilancio", "answered"}));
    EXPECT_EQ(decode<OggiRecap>(encodeJson(full)), full);
    // Both flags accept JSON booleans only. The number 1 and the text "yes" leave them false, so
    // the recap equals one that has just a day.
    EXPECT_EQ(decode<OggiRecap>(R"({"day": "d", "hasBilancio": 1, "answered": "yes"})"), (OggiRecap{"d"}));

    // Decoded by itself, a blank question throws. Inside a recap the same failure is absorbed and
    // the question is simply absent.
    const DecodeError question = decodeFailure<OggiRecapQuestion>(R"({"text": " \n "})");
    EXPECT_EQ(question.message(), "domanda senza testo");
    EXPECT_EQ(question.path(), "text");
}

TEST(EveningRecap, DetailReadsEveryPartOnItsOwn)
{
    const OggiRecapDetail detail = decode<OggiRecapDetail>(kEveningRecapDetail);
    EXPECT_EQ(detail.day, "2025-03-10");
    EXPECT_EQ(detail.recapId, QStringLiteral("r1"));
    EXPECT_EQ(detail.facts.today, (QStringList{"Chiamato Anna.", "Inviato il preventivo"}));
    // The member held a text instead of a list, which empties this list without touching its
    // neighbours.
    EXPECT_TRUE(detail.facts.open.isEmpty());
    EXPECT_EQ(detail.facts.tomorrow, QStringLiteral("Demo alle 10"));
    ASSERT_TRUE(detail.question);
    EXPECT_EQ(detail.question->text, "Com'è andata con Ostrel?");
    EXPECT_FALSE(detail.question->detail);
    EXPECT_EQ(detail.question->eventId, QStringLiteral("ev1"));
    ASSERT_TRUE(detail.bilancio);
    EXPECT_EQ(detail.bilancio->lesson, QStringLiteral("Ascoltare di più"));
    EXPECT_DOUBLE_EQ(detail.answeredAt->milliseconds(), 1741600000000.0);
    EXPECT_DOUBLE_EQ(detail.lessonSavedAt->milliseconds(), 1741636800125.0);
    EXPECT_FALSE(detail.correctedAt) << "a date without time is no date";
    // The offset is applied: 19:00 at +01:00 is 18:00 UTC, two hours before the lesson was saved,
    // hence 1741636800000 - 7200000 = 1741629600000.
    EXPECT_DOUBLE_EQ(detail.seenAt->milliseconds(), 1741629600000.0);
    ASSERT_TRUE(detail.widget);
    // A readable correctedAt would have discarded the lesson. The one in this body has no time and
    // is dropped, so it has no such effect.
    EXPECT_FALSE(detail.lessonDiscarded);
    EXPECT_FALSE(detail.lessonPending()) << "the lesson is saved";

    EXPECT_FALSE(decode<OggiRecapDetail>(withKey(kEveningRecapDetail, "widget", R"({"type": "deal_card"})")).widget);
    EXPECT_FALSE(decode<OggiRecapDetail>(withKey(kEveningRecapDetail, "widget", R"({"data": {}})")).widget);
    EXPECT_FALSE(
        decode<OggiRecapDetail>(withKey(kEveningRecapDetail, "bilancio", R"({"tomorrowTodoId": "t"})")).bilancio)
        << "a to-do alone is no bilancio";
    // The double negative amounts to an exact comparison: the half millisecond must survive
    // decoding without rounding to a whole one.
    EXPECT_FALSE(decode<OggiRecapDetail>(withKey(kEveningRecapDetail, "answeredAt", "1741600000000.5"))
                     .answeredAt->milliseconds()
                 != 1741600000000.5);
    EXPECT_THROW(decode<OggiRecapDetail>("[]"), DecodeError);
}

TEST(EveningRecap, LessonDiscardedAndPending)
{
    struct Case {
        const char* discarded;   // "lessonDiscarded", nullptr when missing
        const char* discardedAt; // "lessonDiscardedAt"
        const char* correctedAt;
        bool expected;
    };
    // A boolean flag outranks both dates, as the first row shows with false. Without a usable
    // boolean, a readable discard date or a correction date is enough to discard the lesson. The
    // text "yes" is ignored, and it is the date beside it that makes that row true; "ieri" is no
    // date and discards nothing.
    const Case cases[] = {
        {"false", "1741600000000", "1741600000000", false},
        {"true", nullptr, nullptr, true},
        {nullptr, "1741600000000", nullptr, true},
        {"\"yes\"", "\"2025-03-10T20:00:00Z\"", nullptr, true},
        {nullptr, "\"ieri\"", nullptr, false},
        {nullptr, nullptr, "1741600000000", true},
        {nullptr, nullptr, nullptr, false},
    };
    for (const Case& c : cases) {
        QByteArray body = withKey(R"({"day": "d", "bilancio": {"lesson": "L"}})", "lessonDiscarded", c.discarded);
        body = withKey(body, "lessonDiscardedAt", c.discardedAt);
        body = withKey(body, "correctedAt", c.correctedAt);
        const OggiRecapDetail detail = decode<OggiRecapDetail>(body);
        EXPECT_EQ(detail.lessonDiscarded, c.expected) << body.constData();
        // The body has a lesson and no save time, so pending is exactly the opposite of discarded
        // in each row.
        EXPECT_EQ(detail.lessonPending(), !c.expected) << body.constData();
    }

    const OggiRecapDetail pending = decode<OggiRecapDetail>(R"({"bilancio": {"lesson": " L "}})");
    EXPECT_TRUE(pending.lessonPending());
    OggiRecapDetail saved = pending;
    saved.lessonSavedAt = Date::fromMilliseconds(1);
    EXPECT_FALSE(saved.lessonPending());
    OggiRecapDetail noLesson = pending;
    // The bilancio stays present with a highlight in it. Pending depends on the lesson inside, so
    // a bilancio without one leaves nothing to wait for.
    noLesson.bilancio->lesson.reset();
    noLesson.bilancio->highlight = QStringLiteral("h");
    EXPECT_FALSE(noLesson.lessonPending());

    // The constructor applies the same derivation as the decoder: a date in the eighth place, with
    // no flag given, marks the lesson as discarded. Passing false as the final argument overrides
    // that, as the next object shows.
    const OggiRecapDetail corrected(QStringLiteral("d"), std::nullopt, {}, std::nullopt, std::nullopt, std::nullopt,
                                    std::nullopt, Date::fromMilliseconds(5), std::nullopt, std::nullopt);
    EXPECT_TRUE(corrected.lessonDiscarded);
    const OggiRecapDetail kept(QStringLiteral("d"), std::nullopt, {}, std::nullopt, std::nullopt, std::nullopt,
                               std::nullopt, Date::fromMilliseconds(5), std::nullopt, std::nullopt, false);
    EXPECT_FALSE(kept.lessonDiscarded);
}

TEST(EveningRecap, FactLines)
{
    struct Case {
        QStringList today;
        QStringList open;
        std::optional<QString> tomorrow;
        std::optional<QString> todayLine;
        std::optional<QString> openLine;
        std::optional<QString> tomorrowLine;
    };
    // A trailing full stop, comma or semicolon is removed from each fact before joining, and one
    // full stop closes the line. So "inviato il preventivo;" ends in a point and not in ";.". A
    // fact made only of such marks disappears, and a line with no facts left is absent instead of
    // empty. A question mark is kept and gets no point after it.
    const Case cases[] = {
        {{"chiamato Anna.", "inviato il preventivo;"},
         {"richiamare Luca", "firmare il contratto... ", "ßtraße"},
         QStringLiteral("Demo alle 10!"),
         QStringLiteral("chiamato Anna, inviato il preventivo."),
         QStringLiteral("richiamare Luca. Firmare il contratto. SStraße."),
         QStringLiteral("Demo alle 10!")},
        {{" .;, ", ";"}, {}, std::nullopt, std::nullopt, std::nullopt, std::nullopt},
        {{"parola ."},
         {"Tutto bene?"},
         QStringLiteral("forse…"),
         QStringLiteral("parola ."),
         QStringLiteral("Tutto bene?"),
         QStringLiteral("forse…")},
        {{"fatto, ", "ok"},
         {"uno", "due"},
         QStringLiteral("domani."),
         QStringLiteral("fatto, ok."),
         QStringLiteral("uno. Due."),
         QStringLiteral("domani.")},
    };
    for (const Case& c : cases) {
        const OggiRecapFacts facts{c.today, c.open, c.tomorrow};
        EXPECT_EQ(facts.todayLine(), c.todayLine) << c.today.join('|').toStdString();
        // Open facts become separate sentences, so each one after the first gets a capital while
        // the first keeps its own case. Capitalising can lengthen the text: "ßtraße" becomes
        // "SStraße".
        EXPECT_EQ(facts.openLine(), c.openLine) << c.open.join('|').toStdString();
        // The line for tomorrow is passed through with its own ending, whether that is a point, an
        // exclamation mark or an ellipsis.
        EXPECT_EQ(facts.tomorrowLine(), c.tomorrowLine);
    }
    // A text for tomorrow is enough to make the facts non-empty, even with both lists empty.
    EXPECT_FALSE((OggiRecapFacts{{}, {}, QStringLiteral("x")}).isEmpty());
}

TEST(EveningRecap, BilancioAsJsonObject)
{
    const OggiRecapBilancio lessonOnly = decode<OggiRecapBilancio>(R"({"lesson": " Ascoltare ", "improve": " "})");
    const CodableJSON::Object object = lessonOnly.jsonObject();
    // The blank "improve" is dropped in decoding, so the object holds just the lesson and no null
    // or empty entries for the rest.
    ASSERT_EQ(object.size(), 1);
    EXPECT_EQ(object.value(QStringLiteral("lesson")), CodableJSON::string(QStringLiteral("Ascoltare")));
    EXPECT_EQ(encodeJson(OggiRecapBilancio{}), "{}");
}
