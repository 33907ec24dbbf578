/*
 * Pins how a bulk owner assignment travels as JSON and how its plan and result are worked out. The
 * request and answer tests fix the exact text sent and how much malformed input an answer
 * tolerates. The planner tests then follow the flow of an assignment: who may do it, how ids are
 * split into batches, and how previous owners plus the skipped entries become an outcome with undo
 * groups. The last test reduces an outcome's skips to one reason.
 */
#include "Models/ContactHygiene/BulkAssign.h"

#include "Models/tests/ModelTesting.h"

using namespace talvo;
using namespace talvo::models;
using namespace talvo::models::testing;

TEST(ContactBulkAssignCoding, RequestAlwaysNamesTheOwnerAndAnswerIsLenient)
{
    // A missing owner is written as an explicit null, and the key is never dropped. The comparison
    // is on raw text, so key order counts too.
    EXPECT_EQ(encodeJson(ContactBulkAssignRequest{{}, std::nullopt}), R"({"contactIds":[],"ownerId":null})");
    EXPECT_EQ(encodeJson(ContactBulkAssignRequest{{"a", "b"}, QStringLiteral("m1")}),
              R"({"contactIds":["a","b"],"ownerId":"m1"})");

    struct Case {
        const char* json;
        qint64 assigned;
        QList<ContactBulkAssignSkip> skipped;
    };
    using R = ContactBulkAssignSkipReason;
    // A count of the wrong type falls back to 0, and an unfamiliar reason word keeps its entry as
    // unknown. A broken entry costs the whole list: in the sixth row "a" is valid, yet "b" lacks a
    // reason and nothing is kept.
    const Case cases[] = {
        {"{}", 0, {}},
        {R"({"assigned":"3"})", 0, {}},
        {R"({"assigned":3,"skipped":[{"id":"a","reason":"gone"}]})", 3, {{QStringLiteral("a"), R::unknown}}},
        {R"({"assigned":1,"skipped":[{"id":"a","reason":"not_found"},{"id":"b","reason":"out_of_scope"}]})",
         1,
         {{QStringLiteral("a"), R::notFound}, {QStringLiteral("b"), R::outOfScope}}},
        {R"({"skipped":[{"reason":"forbidden"}]})", 0, {}},
        {R"({"skipped":[{"id":"a","reason":"forbidden"},{"id":"b"}]})", 0, {}},
        {R"({"skipped":{"id":"a"}})", 0, {}},
    };
    for (const auto& c : cases) {
        const auto answer = decode<ContactBulkAssignResponse>(c.json);
        EXPECT_EQ(answer.assigned, c.assigned) << c.json;
        EXPECT_EQ(answer.skipped, c.skipped) << c.json;
    }
    // Leniency ends at the outer value, which must be an object. A skip decoded by itself is
    // strict as well: a numeric reason fails instead of turning into unknown.
    decodeFailure<ContactBulkAssignResponse>("[]");
    decodeFailure<ContactBulkAssignSkip>(R"({"id":"a","reason":4})");
    // Index 3 is the row with two known reasons, so rows added above it would shift this check.
    EXPECT_EQ(encodeJson(decode<ContactBulkAssignResponse>(cases[3].json)),
              R"({"assigned":1,"skipped":[{"id":"a","reason":"not_found"},{"id":"b","reason":"out_of_scope"}]})");
}

TEST(BulkAssignPlanner, WhoMayAssignAndReassign)
{
    using Text = std::optional<QString>;
    const Text none;
    const auto t = [](const char* s) { return Text(QString::fromUtf8(s)); };
    EXPECT_FALSE(BulkAssignPlanner::canBulkAssign(none));
    EXPECT_TRUE(BulkAssignPlanner::canBulkAssign(t("member")));
    EXPECT_TRUE(BulkAssignPlanner::canBulkAssign(t("admin")));
    // Roles are compared case-sensitively.
    EXPECT_FALSE(BulkAssignPlanner::canBulkAssign(t("Owner")));
    EXPECT_FALSE(BulkAssignPlanner::canBulkAssign(t("ai")));

    struct Case {
        Text role, currentUser, owner;
        bool allowed;
    };
    // Owners and admins may take a contact from anybody, even with no current user id. A member
    // may only take an unowned contact or one already theirs, so with no user id the unowned case
    // still passes but "u1" is refused. Other roles fail even on unowned contacts.
    const Case cases[] = {
        {none, t("u1"), none, false},           {t("owner"), none, t("u2"), true},
        {t("admin"), t("u1"), t("u2"), true},   {t("Owner"), t("u1"), none, false},
        {t("viewer"), t("u1"), none, false},    {t("member"), none, none, true},
        {t("member"), none, t("u1"), false},    {t("member"), t("u1"), t("u1"), true},
        {t("member"), t("u1"), t("u2"), false}, {t("member"), t("u1"), none, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(BulkAssignPlanner::canReassign(c.role, c.currentUser, c.owner), c.allowed)
            << c.role.value_or("-").toStdString() << ' ' << c.currentUser.value_or("-").toStdString() << ' '
            << c.owner.value_or("-").toStdString();

    EXPECT_FALSE(BulkAssignPlanner::isLargeSelection(4));
    EXPECT_TRUE(BulkAssignPlanner::isLargeSelection(5));
}

TEST(BulkAssignPlanner, BatchesRemoveDuplicatesFirst)
{
    const QStringList ids{"a", "b", "a", "c"};
    // Cutting before removing the repeat would give {a,b},{a,c}.
    EXPECT_EQ(BulkAssignPlanner::batches(ids, 2), (QList<QStringList>{{"a", "b"}, {"c"}}));
    // A size of zero or less means no splitting.
    EXPECT_EQ(BulkAssignPlanner::batches(ids, 0), (QList<QStringList>{{"a", "b", "c"}}));
    EXPECT_EQ(BulkAssignPlanner::batches(ids, -3), (QList<QStringList>{{"a", "b", "c"}}));
    EXPECT_EQ(BulkAssignPlanner::batches(ids), (QList<QStringList>{{"a", "b", "c"}}));
    EXPECT_TRUE(BulkAssignPlanner::batches({}).isEmpty());
    // With a non-positive size, empty input yields one empty batch, whereas the default size
    // yields none.
    EXPECT_EQ(BulkAssignPlanner::batches({}, 0), (QList<QStringList>{{}}));
}

TEST(BulkAssignPlanner, OutcomeGroupsUndoByPreviousOwner)
{
    using R = ContactBulkAssignSkipReason;
    const QList<BulkAssignItem> items{
        {"x", QStringLiteral("m1")}, {"y", std::nullopt}, {"z", QStringLiteral("m1")}, {"w", QStringLiteral("m2")}};
    const QList<ContactBulkAssignSkip> skipped{{QStringLiteral("y"), R::forbidden},
                                               {QStringLiteral("ghost"), R::notFound}};
    // "y" is skipped, leaving x, z and w assigned. "ghost" was not requested, so it changes no
    // count but stays in the skipped list. "w" already belonged to m2: it counts as assigned yet
    // has nothing to undo.
    const auto outcome = BulkAssignPlanner::outcome(items, QStringLiteral("m2"), skipped);
    EXPECT_EQ(outcome.requested, 4);
    EXPECT_EQ(outcome.assignedIds, (QStringList{"x", "z", "w"}));
    EXPECT_EQ(outcome.assignedCount(), 3);
    EXPECT_EQ(outcome.skipped, skipped);
    EXPECT_TRUE(outcome.hasSkips());
    EXPECT_EQ(outcome.undoGroups, (QList<BulkAssignUndoGroup>{{QStringLiteral("m1"), {"x", "z"}}}));

    // Clearing the owner changes nothing for contacts that had none, so only "b" needs undoing.
    const auto unowned = BulkAssignPlanner::outcome(
        {{"a", std::nullopt}, {"b", QStringLiteral("m1")}, {"c", std::nullopt}, {"a", std::nullopt}}, std::nullopt, {});
    EXPECT_EQ(unowned.undoGroups, (QList<BulkAssignUndoGroup>{{QStringLiteral("m1"), {"b"}}}));
    // Unlike batches, the outcome keeps repeated ids: "a" counts twice in requested and appears
    // twice in its undo group.
    const auto toOwner = BulkAssignPlanner::outcome(
        {{"a", std::nullopt}, {"b", QStringLiteral("m1")}, {"a", std::nullopt}}, QStringLiteral("m9"), {});
    EXPECT_EQ(toOwner.undoGroups,
              (QList<BulkAssignUndoGroup>{{std::nullopt, {"a", "a"}}, {QStringLiteral("m1"), {"b"}}}));
    EXPECT_EQ(toOwner.requested, 3);
    EXPECT_FALSE(toOwner.hasSkips());
    // The ids are equal, so the difference must come from telling "no owner" apart from an owner
    // whose id is blank.
    EXPECT_NE(qHash(toOwner.undoGroups[0]), qHash(BulkAssignUndoGroup{QString(), {"a", "a"}}));
}

TEST(BulkAssignOutcome, DominantSkipReasonBreaksTiesByWireText)
{
    using R = ContactBulkAssignSkipReason;
    // Reasons alone are counted, so sharing one id among the skips is harmless.
    const auto dominant = [](QList<R> reasons) {
        BulkAssignOutcome outcome;
        for (const R reason : reasons)
            outcome.skipped.append({QStringLiteral("id"), reason});
        return outcome.dominantSkipReason();
    };
    // Frequency comes before text order: two not_found beat one forbidden, although "forbidden"
    // sorts first.
    EXPECT_EQ(dominant({R::forbidden, R::notFound, R::notFound}), R::notFound);
    // At one each, "forbidden" sorts before "out_of_scope" and wins despite being listed second.
    EXPECT_EQ(dominant({R::outOfScope, R::forbidden}), R::forbidden);
    EXPECT_EQ(dominant({R::unknown, R::outOfScope}), R::outOfScope);
    EXPECT_EQ(dominant({R::unknown}), R::unknown);
    // No skips gives no reason at all, which stays distinct from the unknown reason above.
    EXPECT_EQ(dominant({}), std::nullopt);
}
