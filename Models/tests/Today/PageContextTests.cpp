#include "Models/Today/PageContext.h"

#include <gtest/gtest.h>

using namespace talvo::models;
using C = OggiContextCapsule;
namespace ctx = talvo::models::OggiThreadContext;

namespace {
const QString kPageContextDay = QStringLiteral("2025-03-10");
} // namespace

TEST(PageContext, CapsuleSelection)
{
    const auto none = std::optional<QString>();
    const auto text = [](const char* t) { return std::optional<QString>(QString::fromUtf8(t)); };
    EXPECT_EQ(ctx::messageCapsules(kPageContextDay, text("m1"), text("d1"), none, text("r1")),
              (QList<C>{C::day(kPageContextDay), C::topMessage("m1"), C::recap("r1")}));
    EXPECT_EQ(ctx::messageCapsules(kPageContextDay, text("m1"), none, none, text("")),
              (QList<C>{C::day(kPageContextDay), C::topMessage("m1")}));
    EXPECT_EQ(ctx::messageCapsules(kPageContextDay, text(" "), none, none, none),
              (QList<C>{C::day(kPageContextDay), C::topMessage(" ")}))
        << "a space is content";
    EXPECT_EQ(ctx::messageCapsules(kPageContextDay, text(""), text("d1"), text("c1"), text("r1")),
              (QList<C>{C::record("deal", "d1")}));
    EXPECT_EQ(ctx::messageCapsules(kPageContextDay, none, none, text("c1"), none),
              (QList<C>{C::record("contact", "c1")}));
    EXPECT_EQ(ctx::messageCapsules(kPageContextDay, none, none, none, text("r1")), (QList<C>{C::day(kPageContextDay)}));

    EXPECT_EQ(ctx::dayCapsules(kPageContextDay, text("e1")), (QList<C>{C::day(kPageContextDay), C::nextEvent("e1")}));
    EXPECT_EQ(ctx::dayCapsules(kPageContextDay, text("")), (QList<C>{C::day(kPageContextDay)}));
    EXPECT_EQ(ctx::subjectCapsule(text(""), text("c1")), C::record("contact", "c1"));
    EXPECT_FALSE(ctx::subjectCapsule(none, text("")));

    EXPECT_EQ(ctx::recordCapsules(text("company"), text("k1")), (QList<C>{C::record("company", "k1")}));
    EXPECT_TRUE(ctx::recordCapsules(text("Deal"), text("d1")).isEmpty());
    EXPECT_TRUE(ctx::recordCapsules(text("quote"), text("q1")).isEmpty());
    EXPECT_TRUE(ctx::recordCapsules(text("deal"), text("")).isEmpty());
    EXPECT_TRUE(ctx::recordCapsules(none, text("d1")).isEmpty());

    EXPECT_EQ(ctx::carriedCapsules({C::topMessage("m1"), C::nextEvent("e1"), C::recap("r1")}, kPageContextDay),
              (QList<C>{C::day(kPageContextDay), C::nextEvent("e1")}));
    EXPECT_EQ(ctx::carriedCapsules({C::nextEvent("e1"), C::day("altro")}, kPageContextDay),
              (QList<C>{C::nextEvent("e1"), C::day("altro")}));
}

TEST(PageContext, KeptIndicesNeverMixTheDayWithRecords)
{
    const QList<C> mixed = {C::day(kPageContextDay), C::topMessage("m1"), C::record("deal", "d1")};
    const QList<C> noDay = {C::topMessage("m1"), C::record("deal", "d1"), C::recap("r1")};
    struct Case {
        QList<C> capsules;
        QSet<qint64> removed;
        QList<qint64> kept;
    };
    const Case cases[] = {
        {mixed, {0}, {2}},      {mixed, {}, {0, 1}},  {mixed, {1, 99, -1}, {0}},
        {noDay, {}, {0, 1, 2}}, {noDay, {2}, {0, 1}}, {{}, {0}, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ctx::keptIndices(c.capsules, c.removed), c.kept) << c.capsules.size() << ' ' << c.removed.size();
}

TEST(PageContext, FieldsFollowTheKeptCapsules)
{
    const QList<C> capsules = {C::day(kPageContextDay), C::nextEvent("e1"), C::topMessage("m1"), C::recap("r1")};
    const OggiPageContextFields full = ctx::pageContext(capsules, {});
    EXPECT_EQ(full, (OggiPageContextFields{"today", kPageContextDay, kPageContextDay, "m1", "e1", "r1"}));
    EXPECT_FALSE(ctx::pageContext(capsules, {3}).recapId);
    const OggiPageContextFields noDay = ctx::pageContext(capsules, {0});
    EXPECT_TRUE(noDay.isEmpty());
    EXPECT_EQ(noDay, OggiPageContextFields{});

    const QList<C> twoMessages = {C::day(kPageContextDay), C::topMessage("m1"), C::topMessage("m2")};
    EXPECT_EQ(ctx::pageContext(twoMessages, {}).topMessageId, QStringLiteral("m2"));

    const QList<C> withRecords = {C::day(kPageContextDay), C::record("contact", "c1"), C::record("deal", "d1")};
    EXPECT_EQ(ctx::pageContext(withRecords, {0}), (OggiPageContextFields{"contact", "c1"}));
}
