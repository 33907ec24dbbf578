/*
 * Pins the JSON of the review features: speaker renames, segment edits, highlights, applied
 * extractions and the transcript chat. Requests are compared as exact text, so key order and the
 * choice between leaving a key out and writing null are part of the contract. Answers are decoded
 * from a good body, then expectEdits varies one key at a time to show which changes the decoder
 * accepts. The fixtures are independent, and no state passes between tests.
 */
#include "Models/Transcripts/TranscriptReview.h"
#include "Support/Coding/WireText.h"

#include "../KeyEdits.h"

using namespace talvo;
using namespace talvo::models;
using namespace talvo::models::testing;

// The contact has three meanings that an optional could not hold: a string sets it, null clears
// it, and no key leaves it as it was. Writing null for the unchanged case would turn a plain
// rename into a request to clear the contact.
TEST(TranscriptReviewCoding, SpeakerRenameWritesTheContactInThreeStates)
{
    struct Case {
        const char* name;
        TranscriptSpeakerRename::ContactMapping contact;
        const char* json;
    };
    const Case cases[] = {
        {"set", QStringLiteral("c-1"), R"({"from":"Speaker 1","to":"Anna","contactId":"c-1"})"},
        {"cleared", TranscriptSpeakerRename::ContactMapping::null(),
         R"({"from":"Speaker 1","to":"Anna","contactId":null})"},
        {"unchanged", TranscriptSpeakerRename::ContactMapping::absent(), R"({"from":"Speaker 1","to":"Anna"})"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(encodeJson(TranscriptSpeakerRename{"Speaker 1", "Anna", c.contact}), QByteArray(c.json)) << c.name;

    // Both parts of a revision are optional and leave no key when unset, unlike the highlight note
    // below, which is written as null.
    EXPECT_EQ(encodeJson(TranscriptReviseBody{}), "{}");
    const TranscriptReviseBody revise{QList<TranscriptSegmentEdit>{{3, "prezzo finale"}},
                                      TranscriptSpeakerRename{"A", "B", QStringLiteral("c-2")}};
    // The two raw strings are joined by the compiler into one text with no space between them, so
    // the comparison is still byte for byte.
    EXPECT_EQ(encodeJson(revise),
              R"({"edits":[{"index":3,"text":"prezzo finale"}],)"
              R"("renameSpeaker":{"from":"A","to":"B","contactId":"c-2"}})");
}

TEST(TranscriptReviewCoding, HighlightBodies)
{
    // An unset note is sent as null and a null QString as an empty text. Only the optional decides
    // between the two; QString's own null state must not leak into the JSON.
    EXPECT_EQ(encodeJson(UpdateTranscriptHighlightBody{}), R"({"note":null})");
    EXPECT_EQ(encodeJson(UpdateTranscriptHighlightBody{QStringLiteral("Scadenza")}), R"({"note":"Scadenza"})");
    EXPECT_EQ(encodeJson(UpdateTranscriptHighlightBody{QString()}), R"({"note":""})");
    // Only the quoted text is needed. The optional keys stay out until set and then follow in the
    // fixed order seen in the second comparison, whatever order they were assigned in.
    CreateTranscriptHighlightBody create{"ci serve entro giugno"};
    EXPECT_EQ(encodeJson(create), R"({"quotedText":"ci serve entro giugno"})");
    create.segmentIndex = 4;
    create.createTask = true;
    create.taskDueDate = "2024-06-01";
    EXPECT_EQ(encodeJson(create),
              R"({"quotedText":"ci serve entro giugno","segmentIndex":4,"createTask":true,)"
              R"("taskDueDate":"2024-06-01"})");
}

TEST(TranscriptReviewCoding, AnswersDecodeStrictly)
{
    // Every key of this answer is optional, so an empty object decodes to the default value and
    // the count of an absent list is 0.
    const auto none = decode<ApplyExtractionResponse>("{}");
    EXPECT_EQ(none, ApplyExtractionResponse{});
    EXPECT_EQ(none.appliedCount(), 0);
    // The first and third rows name the same deal under different audit ids, which is what
    // separates id() from equality below.
    const QByteArray applied = R"({"applied":[{"type":"deal","entityId":"d-1","auditId":"a1"},
        {"type":"contact","entityId":"c-1","auditId":"a2"},{"type":"deal","entityId":"d-1","auditId":"a3"}],
        "auditId":"a0","skipped":false})";
    const auto three = decode<ApplyExtractionResponse>(applied);
    EXPECT_EQ(three.appliedCount(), 3);
    // id() takes no account of the audit id, so the two d-1 rows share one, while operator==
    // compares the audit ids too. Code that keys rows by id() must expect such repeats.
    EXPECT_EQ(three.applied->at(0).id(), three.applied->at(2).id());
    EXPECT_NE(three.applied->at(0), three.applied->at(2));
    EXPECT_EQ(decode<ApplyExtractionResponse>(encodeJson(three)), three);
    // An optional key may be null, but a present value of the wrong shape is refused: one applied
    // row without its auditId rejects the whole answer instead of being dropped.
    expectEdits<ApplyExtractionResponse>(applied,
                                         {{"applied", R"([{"type":"deal","entityId":"d-1"}])", false},
                                          {"skipped", R"("no")", false},
                                          {"auditId", "null", true}});
    // Here auditId is required, unlike the top-level auditId of the answer above.
    expectEdits<ApplyItemResponse>(R"({"type":"deal","entityId":"d-1","auditId":"a"})",
                                   {{"auditId", nullptr, false}, {"entityId", "1", false}});
    EXPECT_EQ(encodeJson(ApplyItemBody{ApplyItemType::interaction, 2}), R"({"type":"interaction","index":2})");
    // "task" is a name used elsewhere in the app's data but is no kind of item that can be
    // applied, so it must give nullopt.
    EXPECT_EQ(caseFromWire<ApplyItemType>(QStringLiteral("task")), std::nullopt);
    EXPECT_EQ(caseFromWire<ApplyItemType>(QStringLiteral("deal")), ApplyItemType::deal);

    EXPECT_EQ(decode<TranscriptHighlightDeleteResponse>("{}"), TranscriptHighlightDeleteResponse{});
    // The number 1 is not taken for true: booleans are read without conversion.
    expectEdits<TranscriptHighlightDeleteResponse>(R"({"deleted":true})", {{"deleted", "1", false}});
    const QByteArray highlight = R"({"highlight":{"id":"h-1","quotedText":"va bene"},"actionItemId":"t-1"})";
    EXPECT_EQ(decode<TranscriptHighlightResponse>(highlight).highlight.id, "h-1");
    expectEdits<TranscriptHighlightResponse>(
        highlight,
        {{"highlight", R"({"id":"h-1"})", false}, {"actionItemId", "7", false}, {"auditId", R"("a")", true}});
    // A single bad row fails the list, even when the row before it is good.
    expectEdits<TranscriptHighlightsResponse>(
        R"({"highlights":[{"id":"h-1","quotedText":"a"}]})",
        {{"highlights", nullptr, false}, {"highlights", R"([{"id":"h-1","quotedText":"a"},{"id":"h-2"}])", false}});
    // The counts must be numbers, so "2" in quotes is refused. The transcript may be null, but
    // once present it must decode, and a numeric id does not.
    expectEdits<TranscriptReviseResponse>(
        R"({"auditId":"a","editedSegments":2,"renamedSegments":0})",
        {{"editedSegments", R"("2")", false}, {"transcript", "null", true}, {"transcript", R"({"id":5})", false}});
}

TEST(TranscriptReviewCoding, TranscriptChat)
{
    const TranscriptChatBody body{{{"user", "Che budget hanno?"}, {"assistant", "50k"}}};
    EXPECT_EQ(encodeJson(body),
              R"({"messages":[{"role":"user","content":"Che budget hanno?"},)"
              R"({"role":"assistant","content":"50k"}]})");
    const QByteArray answer =
        R"({"answer":"Circa 50k","contextMode":"passages","passages":[{"index":4,"excerpt":"budget di 50k"}]})";
    EXPECT_TRUE(decode<TranscriptChatResponse>(answer).answeredFromExcerpts());
    // The values are JSON texts, hence the inner quotes. Only the exact "passages" counts as
    // answered from excerpts: another case, another mode or no mode must give false without
    // failing the decode.
    for (const char* mode : {static_cast<const char*>(nullptr), R"("Passages")", R"("full")"})
        EXPECT_FALSE(decode<TranscriptChatResponse>(withKey(answer, "contextMode", mode)).answeredFromExcerpts());
    expectEdits<TranscriptChatResponse>(answer,
                                        {{"answer", nullptr, false},
                                         {"passages", R"([{"index":4}])", false},
                                         {"passages", "null", true},
                                         {"contextMode", "1", false}});
}
