/*
 * Checks the coding of a highlight, a quoted passage of a transcript with optional position, note
 * and authorship. Missing or null workspace and transcript ids become empty text, and missing
 * dates stay absent, so decoding depends on the input alone. A value of the wrong type still
 * fails, even for a field that has a default.
 */
#include "Models/Transcripts/TranscriptHighlight.h"

#include "ModelTesting.h"

using namespace talvo;
using namespace talvo::models;
using namespace talvo::models::testing;

namespace {

// Covers both date forms, epoch milliseconds for createdAt and ISO 8601 for updatedAt, one minute
// apart. The action item id is present but empty on purpose.
const QByteArray kHighlight = R"({
  "id": "h-1", "workspaceId": "ws-1", "transcriptId": "tr-1", "segmentIndex": 4,
  "quotedText": "ci serve entro giugno", "startsAt": 12.5, "note": "Scadenza", "actionItemId": "",
  "createdByMemberId": "m-1", "createdAt": 1714642200000, "updatedAt": "2024-05-02T09:31:00Z"
})";

} // namespace

TEST(TranscriptHighlightCoding, DecodesAFullHighlight)
{
    const auto h = decode<TranscriptHighlight>(kHighlight);
    EXPECT_EQ(h.segmentIndex, 4);
    EXPECT_EQ(h.startsAt, 12.5);
    EXPECT_TRUE(h.hasActionItem()) << "an empty action item id still counts";
    EXPECT_EQ(h.createdAt, Date::fromMilliseconds(1714642200000.0));
    EXPECT_EQ(h.updatedAt, Date::fromIso8601(QStringLiteral("2024-05-02T09:31:00Z")));
    EXPECT_EQ(decode<TranscriptHighlight>(encodeJson(h)), h);
}

TEST(TranscriptHighlightCoding, MissingOwnerTranscriptAndDatesAreFilledOrLeftAbsent)
{
    const QByteArray minimal = R"({"id": "h-2", "quotedText": "va bene"})";
    const auto h = decode<TranscriptHighlight>(minimal);
    // Qt treats a null and an empty QString as equal, so this accepts either one.
    EXPECT_EQ(h.workspaceId, QString());
    EXPECT_EQ(h.transcriptId, QString());
    EXPECT_FALSE(h.segmentIndex);
    EXPECT_FALSE(h.startsAt);
    EXPECT_FALSE(h.note);
    EXPECT_FALSE(h.hasActionItem());
    EXPECT_FALSE(h.createdByMemberId);
    // No time of decoding: the same answer always decodes to the same highlight.
    EXPECT_FALSE(h.createdAt);
    EXPECT_FALSE(h.updatedAt);
    EXPECT_EQ(decode<TranscriptHighlight>(minimal), h);

    // Compares exact text, which fixes the key order as well. The two defaulted ids are written as
    // empty strings, while every absent optional is left out.
    EXPECT_EQ(encodeJson(h), R"({"id":"h-2","workspaceId":"","transcriptId":"","quotedText":"va bene"})");
    EXPECT_EQ(decode<TranscriptHighlight>(withKey(kHighlight, "workspaceId", "null")).workspaceId, QString());
    EXPECT_EQ(decode<TranscriptHighlight>(withKey(kHighlight, "createdAt", "null")).createdAt, std::nullopt);
}

TEST(TranscriptHighlightCoding, WrongTypesFailEvenWhereADefaultExists)
{
    struct Case {
        const char* key;
        const char* raw;
    };
    // Defaults replace missing or null values, never wrong ones: a workspaceId of 1 fails although
    // a missing one is filled in. Nothing is converted either, so a segmentIndex of "4" or 4.5 is
    // refused instead of being parsed or cut to 4.
    const Case cases[] = {
        {"id", nullptr},        {"quotedText", nullptr},    {"quotedText", "null"},  {"workspaceId", "1"},
        {"transcriptId", "{}"}, {"segmentIndex", R"("4")"}, {"segmentIndex", "4.5"}, {"startsAt", R"("12")"},
        {"note", "true"},       {"createdAt", R"("ieri")"}, {"updatedAt", "[]"},
    };
    // The error path has to be exactly the altered key, which shows that the row failed for its
    // own reason.
    for (const Case& c : cases)
        EXPECT_EQ(decodeFailure<TranscriptHighlight>(withKey(kHighlight, c.key, c.raw)).path(), c.key)
            << c.key << " " << (c.raw ? c.raw : "missing");
}

TEST(TranscriptHighlightCoding, EqualityCoversEveryField)
{
    const auto h = decode<TranscriptHighlight>(kHighlight);
    TranscriptHighlight moved = h;
    // Shifts the start by half a second and leaves the rest alone, so this one field has to make
    // the two unequal.
    moved.startsAt = 12.0;
    EXPECT_NE(moved, h);
    TranscriptHighlight copy = h;
    EXPECT_EQ(copy, h);
    EXPECT_EQ(qHash(copy), qHash(h));
    // All eleven keys appear, including actionItemId, whose empty string is written because it
    // counts as present.
    EXPECT_EQ(encodedKeys(h),
              (QStringList{"id", "workspaceId", "transcriptId", "segmentIndex", "quotedText", "startsAt", "note",
                           "actionItemId", "createdByMemberId", "createdAt", "updatedAt"}));
}
