/*
 * Checks how review queue items and responses are decoded, and the texts and subsets derived from
 * them. One valid item serves as the baseline, and most tests replace a single key in it, so a
 * changed outcome can be traced to that key. Some fields are strict and fail the whole item, while
 * others fall back or are filtered; the tests fix which is which. The label tests also switch the
 * interface language between English and Italian.
 */
#include "Models/Discovery/ReviewQueue.h"
#include "Support/Coding/WireText.h"

#include "Models/tests/Deals/DealTesting.h"
#include "Models/tests/ModelTesting.h"

using namespace talvo;
using namespace talvo::models;
using namespace talvo::models::testing;

namespace {

// The baseline carries small irregularities on purpose: a padded participant and owner name, an
// effect with empty text and a verb with surrounding whitespace. It has no reason or confidence,
// so their defaults can be checked. In the raw string the \n in primaryVerb reaches the decoder as
// a JSON escape.
const QByteArray kReviewItemJson = R"({
  "id": "rq-1", "kind": "link_deal", "group": "calendar", "title": "Collega la call a Ferretti",
  "createdAt": "2026-03-02T09:00:00Z", "options": [{"id": "d1", "label": "Ferretti 2026", "score": 80}],
  "source": {"type": "calendar", "label": "Call Ferretti", "participants": ["Anna", " Marco "],
             "durationSeconds": 1800},
  "proposed": {"kind": "deal", "id": "d1", "label": "Ferretti 2026", "ownerName": " Giulia "},
  "reasons": [{"code": "attendee", "detail": "Anna è nel deal"}],
  "confidenceLabel": "verify",
  "effects": [{"kind": "link", "text": "Collega"}, {"kind": "task", "text": "Richiamare"},
              {"kind": "update", "text": ""}],
  "primaryVerb": "  Collega\n"
})";

// Builds on the constant baseline, so changes do not add up between calls. To change two keys,
// wrap the result in another withKey.
QByteArray reviewItemWith(const char* key, const char* raw) { return withKey(kReviewItemJson, key, raw); }

// GoogleTest names the suite after the fixture class, so the empty subclass gives these tests
// their own suite name while keeping the inherited setup.
class ReviewQueueLabels : public DealLocaleTest {};

} // namespace

TEST(ReviewQueueItem, DecodesWithDefaultsAndFilters)
{
    const auto item = decode<ReviewQueueItem>(kReviewItemJson);
    EXPECT_EQ(item.reason, QString());
    EXPECT_EQ(item.confidence, 0);
    // The third effect has empty text and is dropped, which leaves two. Secondary effects skip the
    // first of those, so one remains.
    EXPECT_EQ(item.effects.size(), 2);
    EXPECT_EQ(item.primaryVerb, QStringLiteral("Collega"));
    // The owner name keeps its spaces on decoding, unlike primaryVerb. Participants also stay as
    // sent, and cleanParticipants() trims them on request.
    EXPECT_EQ(item.proposed->ownerName, QStringLiteral(" Giulia "));
    EXPECT_EQ(item.source->cleanParticipants(), (QStringList{"Anna", "Marco"}));
    EXPECT_TRUE(item.hasContext());
    EXPECT_EQ(item.secondaryEffects().size(), 1);
    EXPECT_EQ(decode<ReviewQueueItem>(encodeJson(item)), item);

    // An unfamiliar kind is tolerated as unknown, so a new kind of item does not break decoding. A
    // kind that is not a string still fails, as the rows below show.
    EXPECT_EQ(decode<ReviewQueueItem>(reviewItemWith("kind", R"("archive")")).kind, ReviewItemKind::unknown);
    // Each row spoils one strict field. An error in a nested option, reason, source or proposal
    // fails the whole item instead of dropping just that part.
    for (const auto& [key, raw] :
         std::initializer_list<std::pair<const char*, const char*>>{{"kind", nullptr},
                                                                    {"kind", "3"},
                                                                    {"title", nullptr},
                                                                    {"createdAt", "\"ieri\""},
                                                                    {"options", R"([{"id": "d1"}])"},
                                                                    {"reasons", R"([{"code": 4}])"},
                                                                    {"source", R"({"type": 5})"},
                                                                    {"proposed", R"({"id": 3})"}})
        decodeFailure<ReviewQueueItem>(reviewItemWith(key, raw));

    // An explicit "unknown" ends up the same as a value of the wrong type: no label at all, so
    // callers have a single empty state to handle.
    EXPECT_EQ(decode<ReviewQueueItem>(reviewItemWith("confidenceLabel", R"("unknown")")).confidenceLabel, std::nullopt);
    EXPECT_EQ(decode<ReviewQueueItem>(reviewItemWith("confidenceLabel", "2")).confidenceLabel, std::nullopt);
    // Evidence needs at least one usable text. A numeric date and a blank quote leave nothing to
    // show, so the object is dropped, while a single "why" is enough to keep it.
    EXPECT_EQ(decode<ReviewQueueItem>(reviewItemWith("evidence", R"({"occurredAt": 1, "quote": "  "})")).evidence,
              std::nullopt);
    EXPECT_TRUE(decode<ReviewQueueItem>(reviewItemWith("evidence", R"({"why": "x"})")).evidence);
    EXPECT_EQ(decode<ReviewQueueItem>(reviewItemWith("primaryVerb", R"("   ")")).primaryVerb, std::nullopt);
    // A null type becomes unknown, although the number 5 above fails. One non-text participant
    // discards the whole list, so "a" is lost as well.
    const auto source =
        decode<ReviewQueueItem>(reviewItemWith("source", R"({"type": null, "participants": ["a", 1]})"));
    EXPECT_EQ(source.source->type, ReviewSourceType::unknown);
    EXPECT_TRUE(source.source->participants.isEmpty());
    EXPECT_EQ(decode<ReviewQueueItem>(reviewItemWith("proposed", R"({"ownerName": "  "})")).proposed->ownerName,
              std::nullopt);
}

TEST(ReviewQueueItem, EffectsAndTaskPreview)
{
    // withPreview holds three effects and no taskPreview; the item named preview has the same
    // effects plus a taskPreview.
    const auto withPreview = decode<ReviewQueueItem>(reviewItemWith(
        "effects",
        R"([{"kind": "link", "text": "a"}, {"kind": "task", "text": "b"}, {"kind": "update", "text": "c"}])"));
    const auto preview = decode<ReviewQueueItem>(withKey(
        reviewItemWith(
            "effects",
            R"([{"kind": "link", "text": "a"}, {"kind": "task", "text": "b"}, {"kind": "update", "text": "c"}])"),
        "taskPreview", R"({"title": "Richiamare"})"));
    // Skipping the first effect leaves "b" and "c". Once a task preview exists, the task effect
    // "b" is left out too, so the task is not listed twice.
    EXPECT_EQ(withPreview.secondaryEffects().size(), 2);
    ASSERT_EQ(preview.secondaryEffects().size(), 1);
    EXPECT_EQ(preview.secondaryEffects()[0].text, QStringLiteral("c"));
    EXPECT_EQ(decode<ReviewQueueItem>(reviewItemWith("taskPreview", R"({"title": " "})")).taskPreview, std::nullopt);
    EXPECT_TRUE(decode<ReviewQueueItem>(reviewItemWith("effects", R"([{"kind": "link", "text": "a"}])"))
                    .secondaryEffects()
                    .isEmpty());
}

TEST(ReviewQueueItem, MergeCardsMustBeUsableAndOfAMergeItem)
{
    const char* usable = R"({"target": {"id": "c1"}, "source": {"id": "c2"}})";
    // A card that would merge c1 with itself is discarded during decoding, so a merge that is
    // present has passed the usability check.
    EXPECT_EQ(
        decode<ReviewQueueItem>(reviewItemWith("merge", R"({"target": {"id": "c1"}, "source": {"id": "c1"}})")).merge,
        std::nullopt);
    // The card stays in the merge field whatever the kind, but mergeCard() returns it for a merge
    // kind and not for new_deal. Read it through mergeCard() when the kind matters.
    const auto newDeal = decode<ReviewQueueItem>(withKey(reviewItemWith("merge", usable), "kind", R"("new_deal")"));
    EXPECT_TRUE(newDeal.merge);
    EXPECT_EQ(newDeal.mergeCard(), std::nullopt);
    EXPECT_TRUE(
        decode<ReviewQueueItem>(withKey(reviewItemWith("merge", usable), "kind", R"("merge_contacts")")).mergeCard());
}

TEST(ReviewQueueItem, ReasonDetailsAndPhase)
{
    const auto item = decode<ReviewQueueItem>(reviewItemWith(
        "reasons",
        R"([{"code": "a"}, {"code": "b", "detail": ""}, {"detail": "uno"}, {"detail": "due"}, {"detail": "tre"}])"));
    // Reasons with a missing or empty detail are skipped before the limit of two applies, so "uno"
    // and "due" are found behind two entries without text.
    EXPECT_EQ(item.reasonDetails(), (QStringList{"uno", "due"}));
    EXPECT_EQ(item.reasons[2].code, QString());
    EXPECT_FALSE(item.isDeliveryPhase());
    EXPECT_TRUE(decode<ReviewQueueItem>(reviewItemWith("phase", R"("delivery")")).isDeliveryPhase());
    EXPECT_FALSE(decode<ReviewQueueItem>(reviewItemWith("phase", R"("Delivery")")).isDeliveryPhase());
}

TEST(ReviewSourceRef, DurationTexts)
{
    // Seconds are cut to whole minutes: 3599 gives 59 min, and 3900 is one hour plus 300 seconds,
    // so 1 h 05. From an hour on, minutes have two digits. Less than a minute, negative, NaN and
    // oversized values give no text.
    const std::pair<double, std::optional<QString>> rows[] = {
        {59, std::nullopt},
        {60, QStringLiteral("1 min")},
        {3599, QStringLiteral("59 min")},
        {3600, QStringLiteral("1 h 00")},
        {3900, QStringLiteral("1 h 05")},
        {-120, std::nullopt},
        {std::nan(""), std::nullopt},
        {1e300, std::nullopt},
        {7500, QStringLiteral("2 h 05")},
    };
    for (const auto& [seconds, text] : rows) {
        ReviewSourceRef source;
        source.durationSeconds = seconds;
        EXPECT_EQ(source.durationText(), text) << seconds;
    }
    EXPECT_EQ(ReviewSourceRef{}.durationText(), std::nullopt);
}

TEST_F(ReviewQueueLabels, KindsGroupsSourcesAndOrigins)
{
    useEnglish(true);
    EXPECT_EQ(review::actionLabel(ReviewItemKind::unknown), QStringLiteral("Confirm"));
    EXPECT_EQ(review::iconName(ReviewItemKind::unknown), QStringLiteral("questionmark.circle"));
    EXPECT_EQ(review::actionLabel(ReviewItemKind::enrichDeal), QStringLiteral("Update deal"));
    EXPECT_EQ(review::label(ReviewGroup::deals), QStringLiteral("Deals"));
    EXPECT_EQ(review::label(ReviewSourceType::emailThread), QStringLiteral("Email thread"));
    ReviewSourceRef source;
    source.type = ReviewSourceType::transcript;
    // Origins are matched with their exact case. "GDRIVE" is not recognised and falls back to the
    // label of the source type, while "gdrive" below has a label of its own.
    source.origin = QStringLiteral("GDRIVE");
    EXPECT_EQ(source.originLabel(), QStringLiteral("Transcript"));
    source.origin = QStringLiteral("upload");
    EXPECT_EQ(source.originLabel(), QStringLiteral("Recording"));
    source.label = QStringLiteral(" ");
    // A blank label that is present is shown as it is; the type's label replaces it just when the
    // label is unset.
    EXPECT_EQ(source.displayLabel(), QStringLiteral(" "));
    // Labels are looked up at each call, so the same source object gives Italian texts after the
    // switch.
    useEnglish(false);
    EXPECT_EQ(review::actionLabel(ReviewItemKind::unknown), QStringLiteral("Conferma"));
    EXPECT_EQ(review::actionLabel(ReviewItemKind::mergeCompanies), QStringLiteral("Unisci"));
    EXPECT_EQ(review::label(ReviewGroup::email), QStringLiteral("Email"));
    EXPECT_EQ(review::label(ReviewGroup::unknown), QStringLiteral("Altro"));
    source.origin = QStringLiteral("gdrive");
    EXPECT_EQ(source.originLabel(), QStringLiteral("Verbale di Google Meet"));
    source.origin = std::nullopt;
    source.label = std::nullopt;
    EXPECT_EQ(source.displayLabel(), QStringLiteral("Trascrizione"));
    EXPECT_EQ(allCases<ReviewGroup>().size(), 6);
}

TEST(ReviewQueueResponse, StrictItemsAndLenientUndo)
{
    // The total of 9 is independent of the single item sent, so it must not be taken for the
    // length of the list.
    const auto response = decode<ReviewQueueResponse>("{\"items\": [" + kReviewItemJson + "], \"total\": 9}");
    EXPECT_EQ(response.items.size(), 1);
    EXPECT_FALSE(response.vormAvailable);
    decodeFailure<ReviewQueueResponse>(R"({"items": []})");
    // One invalid item fails the whole response; it is not skipped.
    decodeFailure<ReviewQueueResponse>("{\"items\": [" + reviewItemWith("kind", nullptr) + "], \"total\": 1}");
    // Undo is lenient by contrast: "yes" is not a boolean and reads as false, and an undo that is
    // not an object becomes absent.
    const auto undo = decode<ReviewUndoResponse>(R"({"restored": "yes", "undo": {"outcome": "undone"}})");
    EXPECT_FALSE(undo.restored);
    ASSERT_TRUE(undo.undo);
    EXPECT_EQ(undo.undo->outcome, MergeUndoOutcome::undone);
    EXPECT_EQ(decode<ReviewUndoResponse>(R"({"restored": true, "undo": 3})").undo, std::nullopt);
}
