/*
 * Checks what a chat list request sends, when an account change matters, and which capability
 * flags go out with a turn. The query tests change one ChatListQuery step by step and look at the
 * resulting parameter map, so the fields set earlier still apply in later checks.
 */
#include "Models/Chat/ChatListQuery.h"
#include "Support/Coding/Json.h"

#include <gtest/gtest.h>

using namespace talvo;
using namespace talvo::models;

TEST(ChatListQueryParameters, OnlyWhatIsSetAndValid)
{
    ChatListQuery query;
    query.limit = 30;
    EXPECT_EQ(query.queryParameters(), (QMap<QString, QString>{{QStringLiteral("limit"), QStringLiteral("30")}}));

    // One second is sent as 1000, since the parameter is in milliseconds.
    query.before = Date::fromSecondsSince1970(1);
    query.q = QStringLiteral("  \n ");
    query.entityType = QStringLiteral("deal");
    // Set but empty, which drops the entity pair as a whole: "deal" is not sent without an id.
    query.entityId = QString();
    EXPECT_EQ(query.queryParameters(),
              (QMap<QString, QString>{{QStringLiteral("limit"), QStringLiteral("30")},
                                      {QStringLiteral("before"), QStringLiteral("1000")}}));

    // The fraction is cut off, not rounded, so .9 still gives 1700000000123.
    query.before = Date::fromMilliseconds(1700000000123.9);
    query.q = QStringLiteral(" rinnovo ");
    // An empty type is still sent, as long as it is set, and the id keeps its leading blank. The
    // search text, by contrast, is trimmed.
    query.entityType = QString();
    query.entityId = QStringLiteral(" d1");
    const auto withEntity = query.queryParameters();
    EXPECT_EQ(withEntity.value(QStringLiteral("before")), "1700000000123");
    EXPECT_EQ(withEntity.value(QStringLiteral("q")), "rinnovo");
    EXPECT_EQ(withEntity.value(QStringLiteral("entityType")), "");
    EXPECT_EQ(withEntity.value(QStringLiteral("entityId")), " d1");
    // With the type unset, the id is withheld too.
    query.entityType.reset();
    EXPECT_FALSE(query.queryParameters().contains(QStringLiteral("entityId")));
}

TEST(ChatListQueryParameters, IdsKeepTheFirstTwentyWholeValidOnes)
{
    ChatListQuery query;
    query.limit = 20;
    // Three invalid ids come first to show that they take no place in the quota: t1 to t20 must
    // all get through.
    query.ids = {QStringLiteral("bad id"), QStringLiteral("_x"), QStringLiteral("t0\n")};
    QStringList expected;
    // Runs past the limit so that t21 to t25 have to be cut, in list order.
    for (int i = 1; i <= 25; ++i) {
        query.ids.append(QStringLiteral("t%1").arg(i));
        if (i <= ChatListQuery::maxIds)
            expected.append(QStringLiteral("t%1").arg(i));
    }
    EXPECT_EQ(query.queryParameters().value(QStringLiteral("ids")), expected.join(QLatin1Char(',')));
    // A trailing newline spoils an id although "t1" itself is fine. With no valid id left, the
    // parameter is absent rather than empty.
    query.ids = {QStringLiteral("t1\n"), QStringLiteral("a/b")};
    EXPECT_FALSE(query.queryParameters().contains(QStringLiteral("ids")));
}

TEST(ChatAccountScopeRules, ChangesAndOwnership)
{
    const ChatAccountKey u1w1{QStringLiteral("u1"), QStringLiteral("w1")};
    const ChatAccountKey u1{QStringLiteral("u1"), std::nullopt};
    const ChatAccountKey u1w2{QStringLiteral("u1"), QStringLiteral("w2")};
    const ChatAccountKey u2{QStringLiteral("u2"), QStringLiteral("w1")};
    // A second id that is missing on either side is not a change; two different ones are. Going
    // from a key to none is a change, going from none to a key is not.
    EXPECT_FALSE(ChatAccountScope::hasChanged(u1w1, u1));
    EXPECT_FALSE(ChatAccountScope::hasChanged(u1, u1w1));
    EXPECT_TRUE(ChatAccountScope::hasChanged(u1w1, u1w2));
    EXPECT_TRUE(ChatAccountScope::hasChanged(u1w1, u2));
    EXPECT_TRUE(ChatAccountScope::hasChanged(u1w1, std::nullopt));
    EXPECT_FALSE(ChatAccountScope::hasChanged(std::nullopt, u1w1));

    // A missing or empty owner id is not held against the key, and a key without a second id
    // accepts "w9". One known mismatch is enough to refuse, and without a key nothing matches,
    // even if there is nothing to compare.
    EXPECT_TRUE(ChatAccountScope::matches(u1w1, QStringLiteral("u1"), std::nullopt));
    EXPECT_FALSE(ChatAccountScope::matches(u1w1, QStringLiteral("u2"), std::nullopt));
    EXPECT_FALSE(ChatAccountScope::matches(u1w1, std::nullopt, QStringLiteral("w2")));
    EXPECT_TRUE(ChatAccountScope::matches(u1w1, QString(), QString()));
    EXPECT_TRUE(ChatAccountScope::matches(u1, QStringLiteral("u1"), QStringLiteral("w9")));
    EXPECT_FALSE(ChatAccountScope::matches(std::nullopt, std::nullopt, std::nullopt));
}

TEST(ChatTurnFlagsBody, SourceAndWidgets)
{
    // The flag changes the source: "oggi" when true, "ios" when false.
    EXPECT_EQ(encodeJson(ChatClientCapabilities::turnFlags(true)), R"({"source":"oggi","widgets":["email_draft"]})");
    EXPECT_EQ(ChatClientCapabilities::turnFlags(false).source, "ios");
}
