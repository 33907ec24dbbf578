/*
 * Tests how a receipt sums up a batch of applied suggestions. The helpers build bare entries, each
 * test fills in the suggestion, overrides or resulting entity, and the DiscoveryReceipt
 * constructor sorts the whole list into groups. A group keeps a count, the records it can point to
 * and a first label, and the count may exceed the records. Effects normally choose the groups,
 * with the suggestion type as the substitute when no effect is usable.
 */
#include "Models/Discovery/DiscoveryReceipt.h"

#include "Models/tests/ModelTesting.h"

using namespace talvo;
using namespace talvo::models;
using namespace talvo::models::testing;

namespace {

// Entries share the id "sg", so nothing in the receipts may depend on distinct suggestion ids. The
// source type defaults to email because linksAllEmail depends on it.
DiscoveryReceiptEntry receiptEntry(DiscoverySuggestionType type, const char* sourceType = "email")
{
    DiscoveryReceiptEntry entry;
    entry.suggestion.id = QStringLiteral("sg");
    entry.suggestion.type = type;
    entry.suggestion.sourceType = QString::fromUtf8(sourceType);
    return entry;
}

DiscoverySubject receiptDealSubject(const char* id, const char* label)
{
    DiscoverySubject subject;
    subject.kind = DiscoverySubjectKind::deal;
    subject.id = QString::fromUtf8(id);
    subject.label = QString::fromUtf8(label);
    return subject;
}

// Leaves before and after unset, since these tests vary only the kind and the text.
DiscoveryEffect receiptEffect(DiscoveryEffectKind kind, const char* text)
{
    return DiscoveryEffect{kind, QString::fromUtf8(text), std::nullopt, std::nullopt};
}

} // namespace

TEST(DiscoveryReceipt, NoEntriesGiveTheEmptyReceipt)
{
    const DiscoveryReceipt receipt(QList<DiscoveryReceiptEntry>{});
    EXPECT_TRUE(receipt.isEmpty());
    // Holds vacuously: without links there is none from another source.
    EXPECT_TRUE(receipt.linksAllEmail);
    EXPECT_EQ(receipt, DiscoveryReceipt{});
    EXPECT_EQ(receipt.weightedAppliedCount(), 0);
}

TEST(DiscoveryReceipt, LinksCountEveryEntryAndListEachDealOnce)
{
    auto first = receiptEntry(DiscoverySuggestionType::linkDeal);
    first.suggestion.subject = receiptDealSubject("d1", "Ferretti 2026");
    auto second = receiptEntry(DiscoverySuggestionType::linkDeal, "transcript");
    second.suggestion.subject = receiptDealSubject("d1", "Altro nome");
    auto unknownTarget = receiptEntry(DiscoverySuggestionType::relinkDeal);
    // The entry without a subject comes first and raises the count without giving a target or a
    // label. The other three share d1, so the count is 4 with one target, and the first label
    // seen, "Ferretti 2026", wins over "Altro nome".
    const DiscoveryReceipt receipt({unknownTarget, first, second, first});
    EXPECT_EQ(receipt.links.count, 4);
    ASSERT_EQ(receipt.links.targets.size(), 1);
    EXPECT_EQ(receipt.links.targets[0].label, QStringLiteral("Ferretti 2026"));
    EXPECT_EQ(receipt.links.firstLabel, QStringLiteral("Ferretti 2026"));
    // The single transcript entry is enough to turn this off.
    EXPECT_FALSE(receipt.linksAllEmail);
    EXPECT_EQ(receipt.appliedCount, 4);
    EXPECT_EQ(receipt.weightedAppliedCount(), 72);
}

TEST(DiscoveryReceipt, OverriddenLinkNamesTheChosenDeal)
{
    auto entry = receiptEntry(DiscoverySuggestionType::linkDeal);
    entry.suggestion.subject = receiptDealSubject("d1", "Ferretti 2026");
    // The optional must hold a value before linkDealId can be set through it.
    entry.overrides = DiscoveryApplyOverrides{};
    entry.overrides->linkDealId = QStringLiteral("d7");
    entry.overrideDealTitle = QStringLiteral("Ferretti bis");
    const DiscoveryReceipt receipt({entry});
    ASSERT_EQ(receipt.links.targets.size(), 1);
    // Both id and label come from the override; the suggested d1 must not appear beside d7.
    EXPECT_EQ(receipt.links.targets[0], (DiscoveryRecordRef{DiscoveryRecordRef::Kind::deal, "d7", "Ferretti bis"}));
}

TEST(DiscoveryReceipt, KindsComeFromEffectsOrTheType)
{
    auto newDeal = receiptEntry(DiscoverySuggestionType::newDeal);
    // An unknown effect says nothing about the group, so the type decides and this entry still
    // counts as a created deal.
    newDeal.suggestion.effects = {receiptEffect(DiscoveryEffectKind::unknown, "x")};
    newDeal.suggestion.payload.dealTitle = QStringLiteral("Nuovo deal Rossi");
    auto unlink = receiptEntry(DiscoverySuggestionType::unlinkDeal);
    // The effect says link, but an unlink must land among the updates and not raise the link
    // count.
    unlink.suggestion.effects = {receiptEffect(DiscoveryEffectKind::link, "Scollega")};
    unlink.suggestion.subject = receiptDealSubject("d2", "Rossi");
    auto other = receiptEntry(DiscoverySuggestionType::unknown);
    auto many = receiptEntry(DiscoverySuggestionType::agentAction);
    // One entry with three known effects feeds three groups, yet counts once among the applied.
    many.suggestion.effects = {receiptEffect(DiscoveryEffectKind::link, "Collega"),
                               receiptEffect(DiscoveryEffectKind::task, "  Richiamare  "),
                               receiptEffect(DiscoveryEffectKind::deal, "Crea")};
    // The capital letter keeps this from matching a record kind, so d9 gives no target although an
    // id is present.
    many.entityType = QStringLiteral("Deal");
    many.entityId = QStringLiteral("d9");

    // By entry: newDeal and many make 2 created deals, unlink makes 1 update, many alone makes the
    // 1 link and the 1 task, and the unknown type goes to otherCount. The applied count remains 4,
    // the number of entries.
    const DiscoveryReceipt receipt({newDeal, unlink, other, many});
    EXPECT_EQ(receipt.appliedCount, 4);
    EXPECT_EQ(receipt.otherCount, 1);
    EXPECT_EQ(receipt.dealsCreated.count, 2);
    EXPECT_EQ(receipt.dealsCreated.firstLabel, QStringLiteral("Nuovo deal Rossi"));
    EXPECT_TRUE(receipt.dealsCreated.targets.isEmpty());
    EXPECT_EQ(receipt.updated.count, 1);
    EXPECT_EQ(receipt.updated.targets[0].id, QStringLiteral("d2"));
    EXPECT_EQ(receipt.links.count, 1);
    ASSERT_EQ(receipt.tasks.size(), 1);
    EXPECT_EQ(receipt.tasks[0].title, QStringLiteral("Richiamare"));
}

TEST(DiscoveryReceipt, DecliningTheTaskDropsItExceptForATaskSuggestion)
{
    DiscoveryApplyOverrides declined;
    declined.createTask = false;
    auto withPreview = receiptEntry(DiscoverySuggestionType::newContact);
    withPreview.suggestion.taskPreview = DiscoveryTaskPreview{QStringLiteral("Chiamare"), std::nullopt, std::nullopt};
    // The preview is given only a title, so the due date expected below has to come from the
    // payload.
    withPreview.suggestion.payload.actionItemDueDate = 1760000000000.0;
    // Copied once the preview and date are set, so the override is the sole difference between the
    // two entries.
    auto declinedPreview = withPreview;
    declinedPreview.overrides = declined;
    auto taskItem = receiptEntry(DiscoverySuggestionType::newActionItem);
    taskItem.suggestion.payload.actionItemTitle = QStringLiteral("Inviare listino");
    // Here the task is the suggestion itself, so createTask false does not remove it.
    taskItem.overrides = declined;
    auto blank = receiptEntry(DiscoverySuggestionType::newActionItem);
    // A title of spaces gives no task, even with a due date.
    blank.suggestion.payload.actionItemTitle = QStringLiteral("   ");
    blank.suggestion.payload.actionItemDueDate = 1760000000000.0;

    const DiscoveryReceipt receipt({withPreview, declinedPreview, taskItem, blank});
    ASSERT_EQ(receipt.tasks.size(), 2);
    EXPECT_EQ(receipt.tasks[0].title, QStringLiteral("Chiamare"));
    EXPECT_EQ(receipt.tasks[0].dueDate, Date::fromMilliseconds(1760000000000.0));
    EXPECT_EQ(receipt.tasks[1].title, QStringLiteral("Inviare listino"));
    // Declining the task does not undo the contact: both newContact entries count.
    EXPECT_EQ(receipt.contactsAdded.count, 2);
}

TEST(DiscoveryReceipt, QuotesAndMergesHaveTheirOwnGroups)
{
    // Without a proposal there is no deal to point to, so this entry raises the count but adds no
    // target.
    auto quote = receiptEntry(DiscoverySuggestionType::prepareQuote);
    auto quoteWithDeal = receiptEntry(DiscoverySuggestionType::prepareQuote);
    QuoteProposal proposed;
    proposed.title = QStringLiteral("Offerta 2026");
    // The quote's target opens the deal but shows the quote's title: id d3, label "Offerta 2026".
    proposed.dealId = QStringLiteral("d3");
    quoteWithDeal.suggestion.payload.quoteProposal = proposed;

    auto merge = receiptEntry(DiscoverySuggestionType::mergeCompanies);
    ReviewMergeCard card;
    card.target.id = QStringLiteral("co1");
    card.target.label = QStringLiteral("Ferretti Srl");
    card.source.id = QStringLiteral("co2");
    card.source.name = QStringLiteral("Ferretti S.r.l.");
    merge.suggestion.mergeBlock = card;
    // The resulting id is that of the card's source side, so the expected label is the source's
    // name and not the target's "Ferretti Srl". The company kind follows from the suggestion type.
    merge.entityId = QStringLiteral("co2");

    const DiscoveryReceipt receipt({quote, quoteWithDeal, merge});
    EXPECT_EQ(receipt.quotesPrepared.count, 2);
    ASSERT_EQ(receipt.quotesPrepared.targets.size(), 1);
    EXPECT_EQ(receipt.quotesPrepared.targets[0].id, QStringLiteral("d3"));
    EXPECT_EQ(receipt.quotesPrepared.targets[0].label, QStringLiteral("Offerta 2026"));
    ASSERT_EQ(receipt.merged.targets.size(), 1);
    EXPECT_EQ(receipt.merged.targets[0],
              (DiscoveryRecordRef{DiscoveryRecordRef::Kind::company, "co2", "Ferretti S.r.l."}));
}

TEST(DiscoveryReceipt, AppliedEntityNeedsAnExactKind)
{
    auto entry = receiptEntry(DiscoverySuggestionType::newContact);
    entry.entityType = QStringLiteral("contact");
    entry.entityId = QStringLiteral("c5");
    entry.suggestion.payload.contactName = QStringLiteral("Anna Neri");
    ASSERT_TRUE(discovery::appliedEntityRef(entry, DiscoveryRecordRef::Kind::contact));
    // Without a requested kind, any recognised entity type is accepted and the label comes from
    // the payload.
    EXPECT_EQ(discovery::appliedEntityRef(entry, std::nullopt)->label, QStringLiteral("Anna Neri"));
    EXPECT_EQ(discovery::appliedEntityRef(entry, DiscoveryRecordRef::Kind::deal), std::nullopt);
    // Entity types are case-sensitive; a capital letter makes the reference disappear even when no
    // kind is asked for.
    entry.entityType = QStringLiteral("Contact");
    EXPECT_EQ(discovery::appliedEntityRef(entry, std::nullopt), std::nullopt);
}
