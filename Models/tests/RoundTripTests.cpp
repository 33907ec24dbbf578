// Records read, written and read again: the second reading equals the first,
// and writing it again gives the same text. Equality alone would miss a value
// that changes on the way while comparing equal (negative zero equals zero).

#include "Models/Chat/CodableJSON.h"
#include "Models/Contacts/ContactDuplicates.h"
#include "Models/Quotes/QuoteDesign.h"
#include "Models/Today/InboundLead.h"
#include "Models/tests/ModelTesting.h"

#include <cmath>
#include <functional>

using namespace talvo;
using namespace talvo::models;
using namespace talvo::models::testing;

namespace {

// Carries the outcome of one cycle out of the template, so the loop in the test can treat record
// types alike. The two texts are kept beside the flag because a lost sign of zero shows up only in
// the text.
struct RoundTripOutcome {
    bool readsBackEqual = false;
    QByteArray written;
    QByteArray writtenAgain;
};

// Works for a type T that decodeJson and encodeJson handle and that has operator==. The second
// record is read from the text just written, not from the original, so spelling and blanks in the
// input don't matter to the comparison.
template <class T>
RoundTripOutcome readWriteRead(const QByteArray& json)
{
    const T first = decodeJson<T>(json);
    const QByteArray written = encodeJson(first);
    const T second = decodeJson<T>(written);
    return {first == second, written, encodeJson(second)};
}

// The template's type is erased behind roundTrip, which lets one array hold rows for different
// record types. An empty check means the row tests the cycle alone.
struct RoundTripCase {
    const char* name;
    const char* json;
    std::function<RoundTripOutcome(const QByteArray&)> roundTrip;
    // What the first reading must have kept.
    std::function<void(const QByteArray& json)> check;
};

bool negativeZeroAt(const CodableJSON::Object& object, const QString& key)
{
    // Both zeros compare equal to 0, so the sign bit has to be asked for separately. A missing key
    // gives false.
    const auto value = doubleForKey(object, key);
    return value && *value == 0 && std::signbit(*value);
}

} // namespace

TEST(RecordRoundTrips, ReadingWhatWasWrittenGivesTheSameRecord)
{
    const RoundTripCase cases[] = {
        {"free-form negative zero", R"({"a":-0.0})", readWriteRead<CodableJSON>,
         [](const QByteArray& json) {
             // The object is read out into a value first, and ASSERT_TRUE leaves only this lambda
             // when there is none, so the dereference below is not reached.
             const auto object = decodeJson<CodableJSON>(json).objectValue();
             ASSERT_TRUE(object);
             EXPECT_TRUE(negativeZeroAt(*object, QStringLiteral("a")));
         }},
        {"free-form negative zero deep in a list", R"({"a":[1,{"b":-0.0}],"c":-0.5,"d":0})", readWriteRead<CodableJSON>,
         nullptr},
        {"free-form integer spelling of negative zero reads as zero", R"({"a":-0})", readWriteRead<CodableJSON>,
         nullptr},
        {"free-form object of negative zero", R"({"a":-0.0,"b":-1e-320})", readWriteRead<CodableJSON::Object>,
         [](const QByteArray& json) {
             EXPECT_TRUE(negativeZeroAt(decodeJson<CodableJSON::Object>(json), QStringLiteral("a")));
         }},
        {"accent with a blank after the #", R"({"accentColor":"# 3,bcc8"})", readWriteRead<QuoteDesign>,
         [](const QByteArray& json) { EXPECT_EQ(decodeJson<QuoteDesign>(json).accentColor, "3,BCC8"); }},
        {"accent with blanks around and inside the #s", R"({"accentColor":" # #3b4cc8 # "})",
         readWriteRead<QuoteDesign>,
         [](const QByteArray& json) { EXPECT_EQ(decodeJson<QuoteDesign>(json).accentColor, "3B4CC8"); }},
        {"accent of a # and blanks only", R"({"accentColor":"\n# \t"})", readWriteRead<QuoteDesign>,
         [](const QByteArray& json) { EXPECT_EQ(decodeJson<QuoteDesign>(json).accentColor, ""); }},
        {"duplicate labels standing in for ids with blanks",
         R"({"targetId":" c1 ","sourceId":"\ns2\t","reason":"same_email"})", readWriteRead<ContactDuplicatePair>,
         [](const QByteArray& json) {
             const auto pair = decodeJson<ContactDuplicatePair>(json);
             // The id keeps its blanks while the label made from it is trimmed: " c1 " stays the
             // id and gives the label "c1".
             EXPECT_EQ(pair.targetId, " c1 ") << "an id is kept as sent";
             EXPECT_EQ(pair.targetLabel, "c1");
             EXPECT_EQ(pair.sourceLabel, "s2");
         }},
        {"duplicate label for an id of blanks only", R"({"targetId":"  ","sourceId":"s"})",
         readWriteRead<ContactDuplicatePair>,
         [](const QByteArray& json) { EXPECT_EQ(decodeJson<ContactDuplicatePair>(json).targetLabel, ""); }},
    };
    for (const RoundTripCase& c : cases) {
        // Failures inside the loop share the same source lines, so the trace names the row and its
        // JSON.
        SCOPED_TRACE(std::string(c.name) + ": " + c.json);
        const RoundTripOutcome outcome = c.roundTrip(QByteArray(c.json));
        EXPECT_TRUE(outcome.readsBackEqual) << "written as " << outcome.written.constData();
        EXPECT_EQ(outcome.writtenAgain, outcome.written);
        // Calling an empty std::function throws, hence the test before the call for rows that pass
        // nullptr.
        if (c.check)
            c.check(QByteArray(c.json));
    }
}

// The unanswered inbound leads are an answer the client reads and never sends
// or stores: they have no written form at all, rather than one that fails.
static_assert(ReadOnlyRecord<UnansweredInboundLeadsResponse>);
static_assert(ReadOnlyRecord<UnansweredInboundLead>);
// The counterpart: a record that goes through the cycle above must not count as read-only.
static_assert(!ReadOnlyRecord<ContactDuplicatePair>);
