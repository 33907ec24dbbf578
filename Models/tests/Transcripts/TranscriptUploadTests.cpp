/*
 * Pins the JSON that uploading, importing and quick transcription exchange with the server. Sample
 * answers at the top are decoded once as they stand and then with single keys changed, to separate
 * required keys from optional ones. The import body is tested in both directions: written with
 * only the keys it holds, read back strictly, and merged into an object that already has content.
 * The staged upload is checked for equality and for surviving a round trip.
 */
#include "Models/Transcripts/TranscriptUpload.h"

#include "../KeyEdits.h"

using namespace talvo;
using namespace talvo::models;
using namespace talvo::models::testing;

namespace {

// The fixtures below hold every required key, so that a refusal in expectEdits comes from the one
// key that was changed.
const QByteArray kImportAnswer = R"({"transcript":{"id":"tr-9"},"deduped":false,"extracted":true})";
const QByteArray kUploadUrl = R"({"uploadUrl":"https://r2.example/put?sig=1","r2Key":"rec/abc.m4a"})";
// One row succeeded and one failed, so the optional error text is seen both present and absent.
const QByteArray kInternalItems = R"({"sent":1,"failed":1,"results":[
  {"index":0,"kind":"task","title":"Richiamare","tool":"linear","ok":true},
  {"index":1,"kind":"note","title":"Prezzi","tool":"notion","ok":false,"error":"quota"}]})";
const QByteArray kQuick = R"({"text":"buongiorno","durationSeconds":12,"language":"it"})";

} // namespace

TEST(TranscriptUploadCoding, AnswersDecodeByTheirRequiredAndOptionalKeys)
{
    // An unknown key is ignored, so an answer may gain keys without breaking the decoder.
    EXPECT_EQ(decode<TranscriptUploadResponse>(R"({"transcript":{"id":"t-1"},"extra":1})").transcript.id, "t-1");
    // The transcript is required, and so is its id as text; an empty object in its place is
    // refused like a null one.
    expectEdits<TranscriptUploadResponse>(R"({"transcript":{"id":"t-1"}})",
                                          {{"transcript", nullptr, false},
                                           {"transcript", "null", false},
                                           {"transcript", "{}", false},
                                           {"transcript", R"({"id":5})", false},
                                           {"transcript", R"("t-1")", false}});

    const auto url = decode<TranscriptUploadUrlResponse>(kUploadUrl);
    EXPECT_EQ(url.uploadUrl, "https://r2.example/put?sig=1");
    EXPECT_EQ(url.r2Key, "rec/abc.m4a");
    expectEdits<TranscriptUploadUrlResponse>(
        kUploadUrl,
        {{"r2Key", nullptr, false}, {"uploadUrl", "null", false}, {"r2Key", "7", false}, {"note", R"("extra")", true}});

    const auto imported = decode<TranscriptImportResponse>(kImportAnswer);
    EXPECT_EQ(imported.transcript.id, "tr-9");
    EXPECT_FALSE(imported.deduped);
    EXPECT_TRUE(imported.extracted);
    // "false" in quotes is not a boolean and must not be read as one. The unknown linkedDealId is
    // accepted, as unknown keys are elsewhere.
    expectEdits<TranscriptImportResponse>(kImportAnswer,
                                          {{"extracted", nullptr, false},
                                           {"deduped", "null", false},
                                           {"deduped", R"("false")", false},
                                           {"transcript", R"({"id":null})", false},
                                           {"linkedDealId", R"("d-1")", true}});

    const auto items = decode<SendInternalItemsResponse>(kInternalItems);
    ASSERT_EQ(items.results.size(), 2);
    // The error belongs to the row, not the answer: a failed row still decodes, and a row that
    // went well has no error instead of an empty text.
    EXPECT_EQ(items.results[1].error, QStringLiteral("quota"));
    EXPECT_EQ(items.results[0].error, std::nullopt);
    // An empty result list passes although sent and failed still say 1, so the decoder does not
    // compare the counts with the rows. A row without its tool, or a 7 in place of a row, refuses
    // the whole list, and 1.5 is not accepted as a count.
    expectEdits<SendInternalItemsResponse>(
        kInternalItems,
        {{"results", "[]", true},
         {"results", R"([{"index":0,"kind":"task","title":"t","ok":true}])", false},
         {"results", R"([{"index":0,"kind":"task","title":"t","tool":"x","ok":true},7])", false},
         {"sent", "1.5", false},
         {"failed", nullptr, false}});

    const auto quick = decode<QuickTranscription>(kQuick);
    // The duration is written as the integer 12 and compared as 12.0. In the import body further
    // down the same key name takes whole numbers only, so the two must not share a field type
    // without thought.
    EXPECT_EQ(quick.durationSeconds, 12.0);
    EXPECT_EQ(decode<QuickTranscription>(encodeJson(quick)), quick);
    expectEdits<QuickTranscription>(kQuick,
                                    {{"text", nullptr, false},
                                     {"durationSeconds", "null", true},
                                     {"durationSeconds", R"("12")", false},
                                     {"language", "1", false}});
}

// Optional fields that are unset leave no key at all. The minimal body is compared as exact text,
// which also fixes the order of source and rawText.
TEST(TranscriptUploadCoding, ImportBodyWritesOnlyTheKeysItHolds)
{
    TranscriptImportBody minimal;
    minimal.source = "desktop";
    minimal.rawText = "Cliente: va bene";
    EXPECT_EQ(encodeJson(minimal), R"({"source":"desktop","rawText":"Cliente: va bene"})");

    TranscriptImportBody full = minimal;
    full.title = "Rinnovo Ostrel";
    // The second segment has only its text, so its encoding must be {"text":"ok"}, without nulls
    // for the times and the speaker.
    full.segments = QList<TranscriptImportSegment>{{0.0, 4.5, QStringLiteral("Cliente"), "va bene"},
                                                   {std::nullopt, std::nullopt, std::nullopt, "ok"}};
    full.language = "it";
    full.durationSeconds = 1800;
    full.contactId = "c-1";
    full.dealId = "d-1";
    full.externalId = "m-1";
    full.occurredAt = 1714642200123;
    full.templateKey = "discovery";
    const QByteArray encoded = encodeJson(full);
    // Compared as JSON, not as text, because the expected value is broken over several lines and
    // its whitespace would differ from the encoder's.
    EXPECT_TRUE(sameJson(encoded, R"({"source":"desktop","title":"Rinnovo Ostrel","rawText":"Cliente: va bene",
        "segments":[{"start":0,"end":4.5,"speaker":"Cliente","text":"va bene"},{"text":"ok"}],"language":"it",
        "durationSeconds":1800,"contactId":"c-1","dealId":"d-1","externalId":"m-1","occurredAt":1714642200123,
        "templateKey":"discovery"})"))
        << encoded.constData();
    // 1714642200123 does not fit in 32 bits, and a double could be written in another form, so the
    // stored kind is checked as well as the value.
    EXPECT_TRUE(parseJson(encoded).as_object().at("occurredAt").is_int64()) << "milliseconds, never a date text";
    EXPECT_EQ(decode<TranscriptImportBody>(encoded), full);
}

TEST(TranscriptUploadCoding, ImportBodyAndSegmentsDecodeStrictly)
{
    // One segment has a null start and no end; both must decode to nullopt, since a null time
    // means the same as an absent one.
    const QByteArray body =
        R"({"source":"desktop","rawText":"x","segments":[{"start":null,"text":"a"},{"start":1,"end":2,"text":"b"}]})";
    const auto decoded = decode<TranscriptImportBody>(body);
    ASSERT_TRUE(decoded.segments);
    EXPECT_EQ(decoded.segments->at(0).start, std::nullopt);
    EXPECT_EQ(decoded.segments->at(0).end, std::nullopt);
    // Segments may be null as a whole, but a segment without text refuses the body. 12.5 is
    // refused because this duration is an integer, and an ISO date is refused because occurredAt
    // is in milliseconds.
    expectEdits<TranscriptImportBody>(body,
                                      {{"segments", R"([{"start":1},{"text":"b"}])", false},
                                       {"segments", "null", true},
                                       {"source", nullptr, false},
                                       {"rawText", "null", false},
                                       {"durationSeconds", "12.5", false},
                                       {"occurredAt", R"("2024-05-02T09:31:00Z")", false},
                                       {"title", "3", false}});
}

// encodeInto adds to an object instead of replacing it: callStage, which the body does not know,
// survives, while source, which both hold, takes the body's value. A caller's extra keys therefore
// last only if their names differ from the body's.
TEST(TranscriptUploadCoding, ImportBodyWrittenIntoAnObjectKeepsTheKeysAlreadyThere)
{
    TranscriptImportBody body;
    body.source = "desktop";
    body.rawText = "testo";
    body.occurredAt = 42;

    json::object object;
    object["callStage"] = "discovery";
    object["source"] = "replaced by the body";
    encodeInto(body, object);
    EXPECT_TRUE(sameJson(writeJson(object), R"({"callStage":"discovery","source":"desktop","rawText":"testo",
        "occurredAt":42})"))
        << writeJson(object).constData();
}

// Each unequal pair differs in a single field, so a comparison that forgot either the key or the
// filename would fail here.
TEST(TranscriptUploadCoding, StagedUploadComparesBothFields)
{
    const auto staged = decode<StagedRecordingUpload>(R"({"r2Key":"k","filename":"a.m4a"})");
    EXPECT_EQ(staged, (StagedRecordingUpload{"k", "a.m4a"}));
    EXPECT_NE(staged, (StagedRecordingUpload{"k", "b.m4a"}));
    EXPECT_NE(staged, (StagedRecordingUpload{"j", "a.m4a"}));
    EXPECT_EQ(decode<StagedRecordingUpload>(encodeJson(staged)), staged);
    // Without its filename a staged upload cannot be read back; there is no default for it.
    EXPECT_THROW(decode<StagedRecordingUpload>(R"({"r2Key":"k"})"), DecodeError);
}
