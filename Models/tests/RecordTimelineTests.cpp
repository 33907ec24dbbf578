/*
 * Checks the JSON coding of timeline items, where one flat object is either an interaction or a
 * transcript and "kind" decides which. Decoding reads "kind" first, then the fields of that case
 * into the item's payload; encoding writes them back flat with "kind" in front. Two complete
 * samples are the base of nearly all cases, altered one key at a time with withKey. The tests
 * cover reading, the path reported on failure, lossy lists, round trips, building a row from a
 * full interaction, and equality with hashing.
 */
#include "Models/Timeline/RecordTimeline.h"

#include "ModelTesting.h"

using namespace talvo;
using namespace talvo::models;
using namespace talvo::models::testing;

namespace talvo::models {
// Lets GoogleTest print an item as JSON when a check fails. It has to sit in the namespace of
// TimelineItem, because GoogleTest finds PrintTo by argument-dependent lookup.
inline void PrintTo(const TimelineItem& item, std::ostream* os) { *os << encodeJson(item).toStdString(); }
} // namespace talvo::models

namespace {

// Mixes millisecond and ISO dates on purpose, and nests free-form metadata with a null inside. The
// id "42" is shared with the transcript sample to show that ids stay distinct across kinds.
const QByteArray kInteractionItem = R"({
  "kind": "interaction", "id": "42", "type": "email", "occurredAt": 1714642200000, "notes": "",
  "summary": "Offerta inviata", "direction": "outbound", "contactId": "c-1", "externalUrl": "https://mail/1",
  "metadata": {"thread": "t-9", "labels": ["crm", null], "score": 0.5},
  "emailTracking": {"openCount": 2, "openedAt": "2024-05-02T10:00:00Z", "lastOpenedAt": 1714650000000}
})";

// Carries "type" and "notes", which belong to interactions, to show that a transcript ignores
// them. processedAt is null, which reads the same as missing.
const QByteArray kTranscriptItem = R"({
  "kind": "transcript", "id": "42", "occurredAt": "2024-05-02T09:00:00Z", "title": "Demo", "source": "desktop",
  "language": "it", "durationSeconds": 1800, "audioUrl": "https://cdn/a.m4a", "hasAudio": true,
  "processedAt": null, "pendingProposalCount": 3, "dealId": "d-1", "type": "call", "notes": "ignored"
})";

} // namespace

TEST(RecordTimelineCoding, DecodesBothKindsFromFlatObjects)
{
    const auto item = decode<TimelineItem>(kInteractionItem);
    // Must be an ASSERT: the accessor is empty for the other kind and is dereferenced next.
    ASSERT_TRUE(item.interaction());
    const TimelineInteraction& row = *item.interaction();
    EXPECT_EQ(row.type, InteractionType::email);
    // Empty notes are valid; only a missing key is an error.
    EXPECT_EQ(row.notes, QString());
    EXPECT_EQ(row.direction, InteractionDirection::outbound);
    ASSERT_TRUE(row.metadata);
    EXPECT_EQ(row.metadata->mapValue()->value(QStringLiteral("score")), AnyCodable(0.5));
    ASSERT_TRUE(row.emailTracking);
    EXPECT_EQ(row.emailTracking->openCount, 2);
    EXPECT_EQ(row.emailTracking->openedAt, Date::fromIso8601(QStringLiteral("2024-05-02T10:00:00Z")));
    EXPECT_EQ(row.emailTracking->lastOpenedAt, Date::fromMilliseconds(1714650000000.0));
    // The prefix comes from the kind, "i_" or "t_", so an interaction and a transcript that both
    // have id 42 get different item ids.
    EXPECT_EQ(item.id(), "i_42");
    EXPECT_EQ(item.contactId(), QStringLiteral("c-1"));
    EXPECT_FALSE(item.dealId());

    const auto transcriptItem = decode<TimelineItem>(kTranscriptItem);
    ASSERT_TRUE(transcriptItem.transcript());
    const TimelineTranscript& t = *transcriptItem.transcript();
    EXPECT_EQ(t.source, "desktop");
    EXPECT_EQ(t.durationSeconds, 1800);
    EXPECT_TRUE(t.hasAudio);
    EXPECT_FALSE(t.processedAt);
    EXPECT_EQ(t.pendingProposalCount, 3);
    EXPECT_EQ(transcriptItem.id(), "t_42");
    EXPECT_EQ(transcriptItem.occurredAt(), Date::fromIso8601(QStringLiteral("2024-05-02T09:00:00Z")));
    EXPECT_EQ(transcriptItem.dealId(), QStringLiteral("d-1"));
}

TEST(RecordTimelineCoding, ElementsThatFailToDecode)
{
    struct Case {
        QByteArray json;
        // Dotted path of the key that failed, as reported by the error.
        const char* path;
    };
    // The kind must match exactly, including case. An optional part that is present must be
    // complete, so an empty emailTracking fails on its openCount and the path names the nested
    // key. A duration of 90.5 fails because the field holds whole seconds.
    const Case cases[] = {
        {withKey(kInteractionItem, "kind", R"("unknown")"), "kind"},
        {withKey(kInteractionItem, "kind", R"("task")"), "kind"},
        {withKey(kInteractionItem, "kind", R"("Interaction")"), "kind"},
        {withKey(kInteractionItem, "kind", nullptr), "kind"},
        {withKey(kInteractionItem, "kind", "null"), "kind"},
        {withKey(kInteractionItem, "kind", "1"), "kind"},
        {withKey(kInteractionItem, "notes", nullptr), "notes"},
        {withKey(kInteractionItem, "emailTracking", "{}"), "emailTracking.openCount"},
        {withKey(kInteractionItem, "type", "2"), "type"},
        {withKey(kTranscriptItem, "hasAudio", nullptr), "hasAudio"},
        {withKey(kTranscriptItem, "pendingProposalCount", nullptr), "pendingProposalCount"},
        {withKey(kTranscriptItem, "durationSeconds", "90.5"), "durationSeconds"},
        {withKey(kTranscriptItem, "source", R"(["desktop"])"), "source"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(decodeFailure<TimelineItem>(c.json).path(), c.path) << c.json.constData();

    // An unknown kind has its own message besides the path, and its text is fixed here.
    const DecodeError unknownKind = decodeFailure<TimelineItem>(withKey(kInteractionItem, "kind", R"("unknown")"));
    EXPECT_EQ(unknownKind.message(), "TimelineItem kind sconosciuto: item ignorato");
}

TEST(RecordTimelineCoding, OptionalPartsMayBeMissingOrNull)
{
    // For optional parts an explicit null and a removed key lead to the same empty result.
    EXPECT_FALSE(decode<TimelineItem>(withKey(kInteractionItem, "emailTracking", "null")).interaction()->emailTracking);
    EXPECT_FALSE(
        decode<TimelineItem>(withKey(kInteractionItem, "emailTracking", nullptr)).interaction()->emailTracking);
    EXPECT_FALSE(decode<TimelineItem>(withKey(kInteractionItem, "metadata", "null")).interaction()->metadata);
    // Metadata may be any JSON value, not just an object, and a null inside it is kept as an empty
    // AnyCodable.
    EXPECT_EQ(decode<TimelineItem>(withKey(kInteractionItem, "metadata", "[1, null]")).interaction()->metadata,
              AnyCodable(AnyCodable::List{AnyCodable(1), AnyCodable()}));
    EXPECT_FALSE(
        decode<TimelineItem>(withKey(kTranscriptItem, "durationSeconds", "null")).transcript()->durationSeconds);
    // A whole number written with a decimal point is accepted: 90.0 reads as 90.
    EXPECT_EQ(decode<TimelineItem>(withKey(kTranscriptItem, "durationSeconds", "90.0")).transcript()->durationSeconds,
              90);
}

TEST(RecordTimelineCoding, ALenientListDropsOnlyTheBadElements)
{
    // Five elements go in. The task has an unknown kind, the second transcript lacks required
    // fields and 7 is no object, so the two samples remain, in their original order.
    const QByteArray list = "[" + kInteractionItem + R"(, {"kind": "task", "id": "1"}, )" + kTranscriptItem
        + R"(, {"kind": "transcript", "id": "2"}, 7])";
    const auto items = decodeJson<QList<TimelineItem>>(list, ListCoding::lossy);
    // Stops here on a wrong size, since the next lines index into the list.
    ASSERT_EQ(items.size(), 2);
    EXPECT_EQ(items[0].id(), "i_42");
    EXPECT_EQ(items[1].id(), "t_42");
}

TEST(RecordTimelineCoding, RoundTripsAsFlatObjects)
{
    for (const QByteArray& json : {kInteractionItem, kTranscriptItem}) {
        const auto item = decode<TimelineItem>(json);
        const QByteArray encoded = encodeJson(item);
        EXPECT_EQ(decode<TimelineItem>(encoded), item) << encoded.constData();
        // Equal items must hash equally, or a QSet could hold both.
        EXPECT_EQ(qHash(decode<TimelineItem>(encoded)), qHash(item));
        EXPECT_EQ(encodedKeys(item).first(), "kind");
    }
    // The foreign "type" and "notes" are gone, and the null processedAt is omitted instead of
    // being written as null.
    EXPECT_EQ(encodedKeys(decode<TimelineItem>(kTranscriptItem)),
              (QStringList{"kind", "id", "occurredAt", "title", "source", "language", "durationSeconds", "audioUrl",
                           "hasAudio", "pendingProposalCount", "dealId"}));
    // openedAt went in as ISO text and comes out as milliseconds: 10:00 UTC becomes 1714644000000,
    // half an hour after occurredAt.
    EXPECT_TRUE(sameJson(encodeJson(decode<TimelineItem>(kInteractionItem)), R"({
      "kind": "interaction", "id": "42", "type": "email", "occurredAt": 1714642200000, "notes": "",
      "summary": "Offerta inviata", "direction": "outbound", "contactId": "c-1", "externalUrl": "https://mail/1",
      "metadata": {"labels": ["crm", null], "score": 0.5, "thread": "t-9"},
      "emailTracking": {"openCount": 2, "openedAt": 1714644000000, "lastOpenedAt": 1714650000000}})"));
}

TEST(RecordTimelineCoding, RowFromAFullInteraction)
{
    Interaction interaction;
    interaction.id = QStringLiteral("42");
    interaction.workspaceId = QStringLiteral("ws-1");
    interaction.companyId = QStringLiteral("co-1");
    interaction.type = InteractionType::call;
    interaction.notes = QStringLiteral("Richiamare");
    interaction.occurredAt = Date::fromMilliseconds(1714642200000.0);
    interaction.dealId = QStringLiteral("d-1");
    // Set, though empty, to show that attachments do not reach the row.
    interaction.attachments = QList<InteractionAttachment>{};

    // The row takes over the fields a timeline entry has; workspace, company and attachments do
    // not appear in its encoded keys. Metadata and tracking were unset in the source and stay
    // unset.
    const TimelineInteraction row = TimelineInteraction::fromInteraction(interaction);
    EXPECT_EQ(row.id, "42");
    EXPECT_EQ(row.dealId, QStringLiteral("d-1"));
    EXPECT_FALSE(row.metadata);
    EXPECT_FALSE(row.emailTracking);
    EXPECT_EQ(encodedKeys(TimelineItem{row}), (QStringList{"kind", "id", "type", "occurredAt", "notes", "dealId"}));
}

TEST(RecordTimelineCoding, EqualityAndHashingIncludeTheCase)
{
    const auto interaction = decode<TimelineItem>(kInteractionItem);
    const auto transcript = decode<TimelineItem>(kTranscriptItem);
    EXPECT_NE(interaction, transcript);
    TimelineItem changed = interaction;
    // std::get throws if the payload holds the other case, so this relies on the copy being an
    // interaction. Changing one nested count from 2 to 3 must already make the items unequal.
    std::get<TimelineInteraction>(changed.payload).emailTracking->openCount = 3;
    EXPECT_NE(changed, interaction);
    // The repeated interaction collapses into one entry, while the transcript with the same raw id
    // stays separate.
    const QSet<TimelineItem> set{interaction, transcript, interaction};
    EXPECT_EQ(set.size(), 2);
}
