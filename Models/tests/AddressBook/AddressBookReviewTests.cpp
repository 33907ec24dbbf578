/*
 * Checks how review data is read from JSON, how requests are written back, and the small rules
 * that work on the decoded records. Reading is lenient: a bad optional value falls back to a
 * default, and a bad list entry is dropped, while an item without a usable id fails as a whole.
 * The later tests build records directly and check the starting list, the group, the sum of counts
 * and the contact status without any JSON. The decoding helpers come from the shared test header.
 */
#include "Models/AddressBook/AddressBookReview.h"
#include "Models/Contacts/Contact.h"

#include "Models/tests/ModelTesting.h"

#include <limits>

using namespace talvo;
using namespace talvo::models;
using namespace talvo::models::testing;

TEST(AddressBookReviewPage, DecodesLenientlyAndDropsOnlyItemsWithoutId)
{
    // An empty object is a valid page: zero counts, no items and no further cursor.
    const auto empty = decode<AddressBookReviewPage>("{}");
    EXPECT_EQ(empty.counts, AddressBookReviewCounts{});
    EXPECT_TRUE(empty.items.isEmpty());
    EXPECT_EQ(empty.nextCursor, std::nullopt);

    // Mixes good and bad values in one document, to show that a bad one costs only its own field
    // or item and not the page.
    const auto page = decode<AddressBookReviewPage>(R"({
        "counts": {"total": 3, "work": "1", "personal": 1, "unsure": 1, "kept": 2},
        "items": [{"id": "a", "name": "Ada", "suggestion": "work", "status": "kept", "proposal": "keep",
                   "reasons": ["businessSignal"], "historyCount": 4, "removable": true},
                  {"name": "Senza id"},
                  {"id": "c", "name": 7, "company": 5}],
        "nextCursor": 12
    })");
    // The total is taken as sent and not recomputed from the items, of which only two survive. A
    // number given as text is not converted, so work falls back to 0. The absent pending count
    // stays empty instead of 0, which keeps "not told" apart from "none".
    EXPECT_EQ(page.counts.total, 3);
    EXPECT_EQ(page.counts.work, 0);
    EXPECT_EQ(page.counts.pending, std::nullopt);
    EXPECT_EQ(page.counts.kept, 2);
    ASSERT_EQ(page.items.size(), 2);
    EXPECT_EQ(page.items[0].proposal, AddressBookReviewProposal::keep);
    EXPECT_TRUE(page.items[0].isKept());
    EXPECT_TRUE(page.items[0].removable);
    // The entry without an id is gone and c moves up to index 1. Its wrongly typed name becomes an
    // empty string, its company no value.
    EXPECT_EQ(page.items[1].id, QStringLiteral("c"));
    EXPECT_EQ(page.items[1].name, QString());
    EXPECT_EQ(page.items[1].company, std::nullopt);
    EXPECT_EQ(page.nextCursor, std::nullopt);
}

TEST(AddressBookReviewItem, SuggestionAndReasonsFallBackWithoutFailingTheItem)
{
    struct Case {
        const char* key;
        const char* raw;
        AddressBookSuggestion suggestion;
        QList<AddressBookReason> reasons;
    };
    const QByteArray base = R"({"id":"a","suggestion":"personal","reasons":["kinship"]})";
    // A null raw pointer stands for a missing key. An unrecognised reason keeps its place as
    // unknown, but an entry that is not text, such as the 7, empties the whole list, including the
    // valid kinship before it.
    const Case cases[] = {
        {"suggestion", R"("maybe")", AddressBookSuggestion::unknown, {AddressBookReason::kinship}},
        {"suggestion", "3", AddressBookSuggestion::unknown, {AddressBookReason::kinship}},
        {"suggestion", nullptr, AddressBookSuggestion::unknown, {AddressBookReason::kinship}},
        {"reasons",
         R"(["kinship","future"])",
         AddressBookSuggestion::personal,
         {AddressBookReason::kinship, AddressBookReason::unknown}},
        {"reasons", R"(["kinship",7])", AddressBookSuggestion::personal, {}},
        {"reasons", R"("kinship")", AddressBookSuggestion::personal, {}},
    };
    for (const auto& c : cases) {
        // Changes one key of the valid base document, so a difference in the result can come only
        // from that key.
        const auto item = decode<AddressBookReviewItem>(withKey(base, c.key, c.raw));
        EXPECT_EQ(item.suggestion, c.suggestion) << c.key << ' ' << (c.raw ? c.raw : "(missing)");
        EXPECT_EQ(item.reasons, c.reasons) << c.key << ' ' << (c.raw ? c.raw : "(missing)");
    }
    EXPECT_EQ(decode<AddressBookReviewItem>(R"({"id":"a","status":"archived","proposal":"merge"})").status,
              AddressBookReviewStatus::unknown);
    EXPECT_EQ(decode<AddressBookReviewItem>(R"({"id":"a","proposal":"merge"})").proposal,
              AddressBookReviewProposal::unknown);
    // The id has no fallback: a number in its place, or a document that is no object, fails the
    // decoding of a single item.
    decodeFailure<AddressBookReviewItem>(R"({"id":5})");
    decodeFailure<AddressBookReviewItem>("[]");
}

TEST(AddressBookReviewItem, InitialListFollowsProposalThenSuggestionThenStatus)
{
    using P = AddressBookReviewProposal;
    using S = AddressBookSuggestion;
    using St = AddressBookReviewStatus;
    using L = AddressBookReviewList;
    struct Case {
        std::optional<P> proposal;
        S suggestion;
        std::optional<St> status;
        L list;
    };
    // A keep or remove proposal wins over everything, so remove beats a work suggestion with
    // status kept. With no proposal, or an unknown one, a work or personal suggestion decides, and
    // personal sends even a kept contact to removal. Only when the suggestion is unsure or unknown
    // does the status count, and then just kept leads to the keep list.
    const Case cases[] = {
        {P::remove, S::work, St::kept, L::toRemove},         {P::keep, S::personal, std::nullopt, L::toKeep},
        {P::unknown, S::work, std::nullopt, L::toKeep},      {std::nullopt, S::personal, St::kept, L::toRemove},
        {std::nullopt, S::unsure, St::kept, L::toKeep},      {std::nullopt, S::unsure, St::pending, L::toRemove},
        {P::unknown, S::unknown, std::nullopt, L::toRemove}, {std::nullopt, S::unknown, St::kept, L::toKeep},
    };
    for (const auto& c : cases) {
        AddressBookReviewItem item;
        item.id = QStringLiteral("x");
        item.proposal = c.proposal;
        item.suggestion = c.suggestion;
        item.status = c.status;
        EXPECT_EQ(item.initialList(), c.list)
            << wireText(c.suggestion) << ' ' << (c.proposal ? wireText(*c.proposal) : "-") << ' '
            << (c.status ? wireText(*c.status) : "-");
    }
    EXPECT_TRUE(isRemoval(L::toRemove));
    EXPECT_FALSE(isRemoval(L::toKeep));
    // An unknown suggestion is shown with the unsure ones, so such an item still has a group.
    EXPECT_EQ(reviewGroup(S::unknown), AddressBookReviewGroup::unsure);
    EXPECT_EQ(reviewGroup(S::work), AddressBookReviewGroup::work);
    EXPECT_EQ(reviewGroup(S::personal), AddressBookReviewGroup::personal);
}

TEST(AddressBookReviewApplyRequest, ConfirmsOnlyWhenItRemoves)
{
    // Empty lists are still written, but confirm is left out while nothing is removed. The
    // comparison is on exact text, so the order of the members matters too.
    AddressBookReviewApplyRequest request{{"a"}, {"b"}, {}};
    EXPECT_EQ(encodeJson(request), R"({"keep":["a"],"personal":["b"],"remove":[]})");
    // One id to remove is enough to add the confirm member; it follows from the list and is not
    // set by the caller.
    request.remove = QStringList{"c"};
    EXPECT_EQ(encodeJson(request), R"({"keep":["a"],"personal":["b"],"remove":["c"],"confirm":true})");
    EXPECT_EQ(encodeJson(AddressBookRestoreRequest{QStringLiteral("au-1")}), R"({"auditId":"au-1"})");
}

TEST(AddressBookReviewAnswers, ApplyRemovedAndRestoreDecodeLeniently)
{
    const auto result =
        decode<AddressBookReviewApplyResult>(R"({"kept":2,"removed":"x","errors":[{"id":"a"},{"code":"gone"},5]})");
    EXPECT_EQ(result.kept, 2);
    EXPECT_EQ(result.removed, 0);
    // Row errors are more forgiving than page items: a missing id becomes an empty string and a
    // missing code becomes "unknown". Only the bare 5, which is no object, is dropped.
    EXPECT_EQ(result.errors,
              (QList<AddressBookReviewRowError>{{QStringLiteral("a"), QStringLiteral("unknown")},
                                                {QString(), QStringLiteral("gone")}}));
    EXPECT_TRUE(decode<AddressBookReviewApplyResult>(R"({"errors":null})").errors.isEmpty());

    const auto removed = decode<AddressBookRemovedList>(
        R"({"items":[{"auditId":"au-1","label":"Ada","removedAt":1700000000000},{"label":"no id"},
                     {"auditId":"au-2","removedAt":"ieri"}],
            "personal":[{"id":"p1"},{"id":null}]})");
    // Here the auditId is the required member, so the entry with only a label is dropped. A date
    // given as text costs the date but not the entry.
    ASSERT_EQ(removed.items.size(), 2);
    // Tests only that a date is present, not which moment it holds.
    EXPECT_TRUE(removed.items[0].removedAt);
    EXPECT_EQ(removed.items[1].removedAt, std::nullopt);
    EXPECT_EQ(removed.items[1].label, QString());
    EXPECT_EQ(removed.personal.size(), 1);

    // A contact id of the wrong type reads as no id, and the answer itself still decodes.
    EXPECT_EQ(decode<AddressBookRestoreResult>(R"({"contactId":3})").contactId, std::nullopt);
    EXPECT_EQ(decode<AddressBookRestoreResult>(R"({"contactId":"c-1"})").contactId, QStringLiteral("c-1"));
}

TEST(AddressBookReviewCounts, NonWorkCountAddsWithinTheIntegerRange)
{
    constexpr qint64 most = std::numeric_limits<qint64>::max();
    constexpr qint64 least = std::numeric_limits<qint64>::min();
    // The sum stops at the limits instead of wrapping: most plus 1 stays most, and least minus 1
    // stays least. Opposite signs cannot overflow, so most plus least is the ordinary sum, -1.
    const std::tuple<qint64, qint64, qint64> cases[] = {
        {2, 3, 5}, {0, 0, 0}, {most, 1, most}, {most, most, most}, {least, -1, least}, {most, least, -1},
    };
    for (const auto& [personal, unsure, expected] : cases) {
        AddressBookReviewCounts counts;
        counts.personal = personal;
        counts.unsure = unsure;
        EXPECT_EQ(counts.nonWorkCount(), expected) << personal << " + " << unsure;
    }
}

TEST(AddressBookReviewStatusOfContact, PendingOrPersonalOnly)
{
    // A contact without a status, or with one that is not recognised, counts as neither pending
    // nor personal.
    const std::pair<std::optional<AddressBookReviewStatus>, bool> cases[] = {
        {std::nullopt, false},
        {AddressBookReviewStatus::pending, true},
        {AddressBookReviewStatus::personal, true},
        {AddressBookReviewStatus::kept, false},
        {AddressBookReviewStatus::unknown, false},
    };
    for (const auto& [status, expected] : cases) {
        Contact contact;
        contact.addressBookStatus = status;
        EXPECT_EQ(isAddressBookPendingOrPersonal(contact), expected);
    }
}
