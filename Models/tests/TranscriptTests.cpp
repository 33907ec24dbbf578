/*
 * Checks how a transcript is read from and written to JSON, field by field. The tests start from a
 * full record or from one with just the required keys, let withKey replace or remove a single key,
 * and look either at the decoded value or at the path held in the DecodeError. Some fields are
 * strict and fail the whole record, while others turn a bad value into an absent one or a
 * fallback. The later tests make sure that the normalised values are what gets encoded, and that
 * equality and hashing agree.
 */
#include "Models/Transcripts/Transcript.h"
#include "Support/Coding/WireText.h"

#include "ModelTesting.h"

using namespace talvo;
using namespace talvo::models;
using namespace talvo::models::testing;

namespace {

// Several values are deliberately not in their final form: a confidence of 72.5, a flag given as
// 0, and times given both as ISO texts and as millisecond numbers. The decoding and encoding tests
// rely on these being normalised.
const QByteArray kTranscript = R"({
  "id": "tr-1",
  "workspaceId": "ws-1",
  "source": "desktop",
  "title": "Call con Rossi",
  "rawText": "Buongiorno. Parliamo del rinnovo.",
  "segments": [
    {"start": 0, "end": 2.5, "speaker": "Io", "text": "Buongiorno."},
    {"start": 2.5, "end": 6, "text": "Parliamo del rinnovo.", "speakerContactId": "c-1", "confidence": 0.9}
  ],
  "summary": "Rinnovo in discussione",
  "aiExtraction": {"summary": "Rinnovo", "action_items": ["Mandare offerta"]},
  "audioUrl": "https://cdn.example.com/a.m4a",
  "durationSeconds": 6.5,
  "language": "it",
  "contactId": "c-1",
  "dealId": "d-1",
  "dealLinkSource": "ai",
  "dealLinkConfidence": 72.5,
  "visibility": "restricted",
  "uploadedByMemberId": "m-1",
  "participantsInternal": 0,
  "meetingAt": "2024-05-02T09:30:00.250+02:00",
  "processedAt": 1714642300000,
  "createdAt": 1714642200000,
  "updatedAt": "2024-05-02T09:31:00Z"
})";

// The required keys only.
const QByteArray kMinimal = R"({"id": "tr-2", "workspaceId": "ws-1", "source": "manual", "rawText": "",
  "segments": [], "language": "en", "createdAt": 0, "updatedAt": 0})";

} // namespace

TEST(TranscriptCoding, DecodesAFullTranscript)
{
    const auto t = decode<Transcript>(kTranscript);
    EXPECT_EQ(t.source, TranscriptSource::desktop);
    ASSERT_EQ(t.segments.size(), 2);
    EXPECT_EQ(t.segments[0].speaker, QStringLiteral("Io"));
    EXPECT_FALSE(t.segments[0].speakerContactId);
    EXPECT_EQ(t.segments[1].speakerContactId, QStringLiteral("c-1"));
    EXPECT_EQ(t.segments[1].end, 6.0);
    ASSERT_TRUE(t.aiExtraction);
    EXPECT_EQ(t.aiExtraction->actionItems, QStringList{QStringLiteral("Mandare offerta")});
    EXPECT_EQ(t.durationSeconds, 6.5);
    EXPECT_EQ(t.dealLinkSource, TranscriptDealLinkSource::ai);
    // The fraction is rounded to a whole number with halves going away from zero, so 72.5 becomes
    // 73.
    EXPECT_EQ(t.dealLinkConfidence, 73);
    EXPECT_TRUE(t.isRestricted());
    // The number 0 is read as false. The comparison is with an optional, so an absent flag would
    // not pass as false here.
    EXPECT_EQ(t.participantsInternal, false);
    // The offset is applied: 09:30:00.250 at +02:00 is 07:30:00.250 UTC, and the quarter second is
    // kept.
    EXPECT_EQ(t.meetingAt, Date::fromSecondsSince1970(1714635000.25));
    EXPECT_EQ(t.processedAt, Date::fromMilliseconds(1714642300000.0));
    EXPECT_EQ(t.updatedAt, Date::fromIso8601(QStringLiteral("2024-05-02T09:31:00Z")));
}

TEST(TranscriptCoding, EnumerationsAbsorbUnknownTexts)
{
    struct Case {
        const char* raw;
        TranscriptSource source;
    };
    // The match is exact. A capital letter, a leading space or an underscore in place of the
    // hyphen is enough to end up as unknown, and the record still decodes.
    const Case cases[] = {{R"("email")", TranscriptSource::unknown},
                          {R"("Manual")", TranscriptSource::unknown},
                          {R"(" manual")", TranscriptSource::unknown},
                          {R"("plaud_export")", TranscriptSource::unknown},
                          {R"("plaud-export")", TranscriptSource::plaudExport},
                          {R"("readai")", TranscriptSource::readai},
                          {R"("unknown")", TranscriptSource::unknown}};
    for (const Case& c : cases)
        EXPECT_EQ(decode<Transcript>(withKey(kMinimal, "source", c.raw)).source, c.source) << c.raw;
    // The fallback covers unknown texts but not other types: a number fails with the key as its
    // path. A null pointer makes withKey remove the key, and that fails too, because the source is
    // required.
    EXPECT_EQ(decodeFailure<Transcript>(withKey(kMinimal, "source", "3")).path(), "source");
    EXPECT_EQ(decodeFailure<Transcript>(withKey(kMinimal, "source", nullptr)).kind(), DecodeError::Kind::missing);

    const auto unknownSource = decode<Transcript>(withKey(kMinimal, "source", R"("email")"));
    // The text that was not recognised is not kept. A record read with "email" is written back
    // with "unknown", so the original source name is lost once it is saved.
    EXPECT_EQ(encodeJsonValue(unknownSource).at("source"), json::value("unknown"));

    // The lookup alone has no fallback: it returns nothing for "email" but finds the case whose
    // own text is "unknown". Turning a failed lookup into unknown is left to decoding.
    EXPECT_FALSE(caseFromWire<TranscriptSource>(QStringLiteral("email")));
    EXPECT_EQ(caseFromWire<TranscriptSource>(QStringLiteral("unknown")), TranscriptSource::unknown);
    EXPECT_EQ(caseFromWire<TranscriptSource>(QStringLiteral("image-upload")), TranscriptSource::imageUpload);
    // The number is pinned, so adding or removing a source has to be reflected here.
    EXPECT_EQ(allCases<TranscriptSource>().size(), 16);
    // The case carries an underscore because auto is a C++ keyword, while the wire text stays
    // plain.
    EXPECT_EQ(wireString(TranscriptDealLinkSource::auto_), "auto");
}

TEST(TranscriptCoding, VisibilityDefaultsToWorkspace)
{
    struct Case {
        const char* raw;
        TranscriptVisibility visibility;
        bool restricted;
    };
    // A missing key and a null both mean workspace. An unrecognised text becomes unknown instead,
    // and isRestricted is false for it as well, since that is true for the restricted case alone.
    const Case cases[] = {{nullptr, TranscriptVisibility::workspace, false},
                          {"null", TranscriptVisibility::workspace, false},
                          {R"("private")", TranscriptVisibility::unknown, false},
                          {R"("restricted")", TranscriptVisibility::restricted, true},
                          {R"("workspace")", TranscriptVisibility::workspace, false}};
    for (const Case& c : cases) {
        const auto t = decode<Transcript>(withKey(kMinimal, "visibility", c.raw));
        EXPECT_EQ(t.visibility, c.visibility) << (c.raw ? c.raw : "missing");
        EXPECT_EQ(t.isRestricted(), c.restricted);
    }
    EXPECT_EQ(decodeFailure<Transcript>(withKey(kMinimal, "visibility", "1")).path(), "visibility");
}

TEST(TranscriptCoding, LenientFieldsNeverFailTheRecord)
{
    struct SourceCase {
        const char* raw;
        std::optional<TranscriptDealLinkSource> source;
    };
    // A value of the wrong type counts as absent here, while a text that is not recognised becomes
    // unknown. Callers can therefore tell "nothing usable" from "a name not known here".
    const SourceCase sources[] = {{"5", std::nullopt},
                                  {"{}", std::nullopt},
                                  {"null", std::nullopt},
                                  {R"("crm")", TranscriptDealLinkSource::unknown},
                                  {R"("auto")", TranscriptDealLinkSource::auto_}};
    for (const SourceCase& c : sources)
        EXPECT_EQ(decode<Transcript>(withKey(kMinimal, "dealLinkSource", c.raw)).dealLinkSource, c.source) << c.raw;

    struct ConfidenceCase {
        const char* raw;
        std::optional<qint64> confidence;
    };
    // Halves round away from zero on both sides, so 80.5 gives 81 and -72.5 gives -73. Texts and
    // booleans are not converted. 1e30 and 18446744073709551615 do not fit in a qint64 and become
    // absent, while its largest value must come through exactly; a detour through double would
    // round it up and out of range.
    const ConfidenceCase confidences[] = {
        {"80", 80},
        {"80.5", 81},
        {"-0.5", -1},
        {"0.49", 0},
        {"72.4", 72},
        {"-72.5", -73},
        {"80.0", 80},
        {R"("80")", std::nullopt},
        {"true", std::nullopt},
        {"null", std::nullopt},
        {nullptr, std::nullopt},
        {"[80]", std::nullopt},
        {"1e30", std::nullopt},
        {"18446744073709551615", std::nullopt},
        {"9223372036854775807", std::numeric_limits<qint64>::max()},
    };
    for (const ConfidenceCase& c : confidences)
        EXPECT_EQ(decode<Transcript>(withKey(kMinimal, "dealLinkConfidence", c.raw)).dealLinkConfidence, c.confidence)
            << (c.raw ? c.raw : "missing");

    struct FlagCase {
        const char* raw;
        std::optional<bool> flag;
    };
    // Whole numbers count as flags, zero being false and any other true, even -1. A fraction such
    // as 0.5 is not taken as true but leaves the flag absent.
    const FlagCase flags[] = {{"true", true},        {"false", false},       {"0", false},
                              {"2", true},           {"-1", true},           {R"("yes")", std::nullopt},
                              {"0.5", std::nullopt}, {"null", std::nullopt}, {nullptr, std::nullopt},
                              {"{}", std::nullopt}};
    for (const FlagCase& c : flags)
        EXPECT_EQ(decode<Transcript>(withKey(kMinimal, "participantsInternal", c.raw)).participantsInternal, c.flag)
            << (c.raw ? c.raw : "missing");
}

TEST(TranscriptCoding, StrictPartsFailTheWholeTranscript)
{
    // Each pass removes one required key and expects the error to name that very key.
    for (const char* key : {"id", "workspaceId", "rawText", "segments", "language", "createdAt", "updatedAt"})
        EXPECT_EQ(decodeFailure<Transcript>(withKey(kMinimal, key, nullptr)).path(), key);

    struct Case {
        const char* key;
        const char* raw;
        const char* path;
    };
    // The paths give the zero-based position in the list, so a bad start in the second segment is
    // reported as segments[1].start. The last cases show that being optional does not make a field
    // lenient: a title, duration or meeting time that is present must be valid.
    const Case cases[] = {
        {"segments", R"([{"start": 0, "end": 1}])", "segments[0].text"},
        {"segments", R"([{"start": 0, "end": 1, "text": "a"}, {"start": "0", "end": 1, "text": "b"}])",
         "segments[1].start"},
        {"segments", R"([{"start": 0, "end": 1, "text": "a", "speaker": 3}])", "segments[0].speaker"},
        {"aiExtraction", R"({"attendees": [{"name": "Anna"}, {"role": "CFO"}]})", "aiExtraction.attendees[1].name"},
        {"title", "7", "title"},
        {"durationSeconds", R"("6")", "durationSeconds"},
        {"meetingAt", R"("ieri")", "meetingAt"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(decodeFailure<Transcript>(withKey(kMinimal, c.key, c.raw)).path(), c.path) << c.key << " " << c.raw;

    EXPECT_TRUE(decode<Transcript>(kMinimal).segments.isEmpty());
    // A null extraction is simply absent, whereas one that is present but malformed fails the
    // record, as in the table above.
    EXPECT_FALSE(decode<Transcript>(withKey(kMinimal, "aiExtraction", "null")).aiExtraction);
}

TEST(TranscriptCoding, EncodingNormalisesAndLeavesAbsentFieldsOut)
{
    // Visibility is written although the input lacks it, because decoding has filled in the
    // default. The other optional fields stay out.
    EXPECT_EQ(encodedKeys(decode<Transcript>(kMinimal)),
              (QStringList{"id", "workspaceId", "source", "rawText", "segments", "language", "visibility", "createdAt",
                           "updatedAt"}));

    const auto full = decode<Transcript>(kTranscript);
    EXPECT_EQ(encodedKeys(full),
              (QStringList{"id",
                           "workspaceId",
                           "source",
                           "title",
                           "rawText",
                           "segments",
                           "summary",
                           "aiExtraction",
                           "audioUrl",
                           "durationSeconds",
                           "language",
                           "contactId",
                           "dealId",
                           "dealLinkSource",
                           "dealLinkConfidence",
                           "visibility",
                           "uploadedByMemberId",
                           "participantsInternal",
                           "meetingAt",
                           "processedAt",
                           "createdAt",
                           "updatedAt"}));
    const json::value encoded = encodeJsonValue(full);
    // What is written is the rounded 73 and not the 72.5 that was read; likewise the flag below
    // goes out as false and not as 0.
    EXPECT_EQ(encoded.at("dealLinkConfidence"), json::value(std::int64_t(73)));
    EXPECT_EQ(encoded.at("participantsInternal"), json::value(false));
    EXPECT_EQ(encodedKeys(full.segments[0]), (QStringList{"start", "end", "speaker", "text"}));

    // What was normalised decodes back to an equal transcript.
    EXPECT_EQ(decode<Transcript>(encodeJson(full)), full);
}

TEST(TranscriptCoding, EqualityCoversEveryField)
{
    const auto t = decode<Transcript>(kTranscript);
    Transcript later = t;
    later.updatedAt = later.updatedAt.addingSeconds(1);
    EXPECT_NE(t, later);

    Transcript untitled = decode<Transcript>(kMinimal);
    Transcript emptyTitle = untitled;
    // A null QString inside the optional is still a present value, so this title differs from one
    // that was never set.
    emptyTitle.title = QString();
    EXPECT_NE(untitled, emptyTitle);

    Transcript copy = t;
    EXPECT_EQ(copy, t);
    // Equal values must have equal hashes, or a lookup in a QHash or QSet could miss an entry that
    // is there.
    EXPECT_EQ(qHash(copy), qHash(t));

    TranscriptSegment zero{0.0, 1.0, std::nullopt, QStringLiteral("a"), std::nullopt};
    // 0.0 and -0.0 are equal as numbers but differ in their bits. A hash taken from the raw bytes
    // would tell them apart and break the rule that equal segments hash alike.
    TranscriptSegment negativeZero{-0.0, 1.0, std::nullopt, QStringLiteral("a"), std::nullopt};
    EXPECT_EQ(zero, negativeZero);
    EXPECT_EQ(qHash(zero), qHash(negativeZero));
}
