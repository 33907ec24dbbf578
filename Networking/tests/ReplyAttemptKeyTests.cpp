/*
 * Checks the holder that decides whether a reply attempt is a retry or a new request. It remembers
 * one fingerprint and one key: asking with the same fingerprint returns the same key, and asking
 * with another draws a new one. The static fingerprint function builds that text from the parts of
 * a reply, so the later tests fix which differences in content lead to a new key.
 */
#include "Networking/Endpoints/ReplyAttemptKey.h"

#include <gtest/gtest.h>

namespace talvo::net {
namespace {

// A control character that is not expected in typed text, so a comma or space in a part isn't
// taken for a border between parts.
const QChar replyKeySeparator(0x1F);

TEST(ReplyAttemptKey, SameContentKeepsItsKeyAndChangedContentGetsAnother)
{
    ReplyAttemptKey holder;
    EXPECT_FALSE(holder.fingerprint().has_value());
    const QUuid drawnAtStart = holder.key();
    EXPECT_FALSE(drawnAtStart.isNull());

    const QUuid first = holder.key(QStringLiteral("a"));
    EXPECT_NE(first, drawnAtStart) << "the first request draws a new key";
    EXPECT_EQ(holder.key(QStringLiteral("a")), first);
    // Asking without a fingerprint just reads the current key; it neither draws nor forgets.
    EXPECT_EQ(holder.key(), first);
    EXPECT_EQ(holder.fingerprint(), QStringLiteral("a"));

    const QUuid second = holder.key(QStringLiteral("b"));
    EXPECT_NE(second, first);
    EXPECT_EQ(holder.key(QStringLiteral("b")), second);

    const QUuid back = holder.key(QStringLiteral("a"));
    EXPECT_NE(back, first) << "only the last fingerprint is remembered";
    EXPECT_NE(back, second);
}

TEST(ReplyAttemptKey, ResetForgetsTheFingerprint)
{
    ReplyAttemptKey holder;
    const QUuid before = holder.key(QStringLiteral("a"));
    holder.reset();
    EXPECT_FALSE(holder.fingerprint().has_value());
    // Reset draws a key at once, and with no fingerprint remembered the next request draws yet
    // another, even for the same content as before.
    const QUuid drawnByReset = holder.key();
    EXPECT_NE(drawnByReset, before);
    const QUuid after = holder.key(QStringLiteral("a"));
    EXPECT_NE(after, before);
    EXPECT_NE(after, drawnByReset);
}

TEST(ReplyAttemptKey, HoldersCompareByFingerprintAndKey)
{
    ReplyAttemptKey holder;
    holder.key(QStringLiteral("a"));
    // The copy has its own state: moving it on to "b" leaves the original at "a", so the two stop
    // being equal.
    ReplyAttemptKey copy = holder;
    EXPECT_EQ(copy, holder);
    copy.key(QStringLiteral("a"));
    EXPECT_EQ(copy, holder) << "a retry changes nothing";
    copy.key(QStringLiteral("b"));
    EXPECT_NE(copy, holder);
}

TEST(ReplyAttemptKey, FingerprintJoinsSixPartsWithTheUnitSeparator)
{
    const QChar s = replyKeySeparator;
    const QString alone = ReplyAttemptKey::fingerprint(QStringLiteral("conv"), std::nullopt, std::nullopt, {},
                                                       std::nullopt, std::nullopt);
    // Five separators make six parts, and absent ones stay as empty places. Only the absent copy
    // list is spelled out, as <default>.
    EXPECT_EQ(alone, QStringLiteral("conv") + s + s + s + s + QStringLiteral("<default>") + s);
    EXPECT_EQ(alone.split(s).size(), 6);

    const QString full = ReplyAttemptKey::fingerprint(
        QStringLiteral("conv"), QStringLiteral(" Ciao, Anna "), QStringLiteral("msg-1"),
        {QStringLiteral("k2"), QStringLiteral("k1")}, QStringList{QStringLiteral("b@x.it"), QStringLiteral("a@x.it")},
        QStringList{QStringLiteral("anna@x.it")});
    // The message id comes before the body although it is passed after it. The body's outer spaces
    // are kept, and keys and addresses stay in the given order, unsorted.
    EXPECT_EQ(full,
              QStringLiteral("conv") + s + QStringLiteral("msg-1") + s + QStringLiteral(" Ciao, Anna ") + s
                  + QStringLiteral("k2,k1") + s + QStringLiteral("b@x.it,a@x.it") + s + QStringLiteral("anna@x.it"));
}

struct ReplyFingerprintPair {
    const char* name;
    QString left;
    QString right;
    bool same;
};

// Fixes the conversation to c1, so two results can differ only through the remaining parts.
QString replyPrint(std::optional<QString> body, std::optional<QString> messageId, QStringList keys,
                   std::optional<QStringList> cc, std::optional<QStringList> expectedTo)
{
    return ReplyAttemptKey::fingerprint(QStringLiteral("c1"), body, messageId, keys, cc, expectedTo);
}

TEST(ReplyAttemptKey, WhatTellsTwoAttemptsApart)
{
    const QStringList ab{QStringLiteral("a"), QStringLiteral("b")};
    const QStringList ba{QStringLiteral("b"), QStringLiteral("a")};
    // For the optional arguments {} means absent. An absent copy list differs from an empty one,
    // as <default> marks it, while for the body, message and expected recipients absent and empty
    // count as the same. Order matters within lists, so ab and ba give different fingerprints.
    const QList<ReplyFingerprintPair> pairs{
        {"absent against empty copy list", replyPrint({}, {}, {}, std::nullopt, {}),
         replyPrint({}, {}, {}, QStringList{}, {}), false},
        {"absent against empty body", replyPrint(std::nullopt, {}, {}, {}, {}), replyPrint(QString(), {}, {}, {}, {}),
         true},
        {"absent against empty message", replyPrint({}, std::nullopt, {}, {}, {}),
         replyPrint({}, QString(), {}, {}, {}), true},
        {"absent against empty expected recipients", replyPrint({}, {}, {}, {}, std::nullopt),
         replyPrint({}, {}, {}, {}, QStringList{}), true},
        {"body and message swapped", replyPrint(QStringLiteral("x"), QStringLiteral("y"), {}, {}, {}),
         replyPrint(QStringLiteral("y"), QStringLiteral("x"), {}, {}, {}), false},
        {"attachment keys in another order", replyPrint({}, {}, ab, {}, {}), replyPrint({}, {}, ba, {}, {}), false},
        {"copy recipients in another order", replyPrint({}, {}, {}, ab, {}), replyPrint({}, {}, {}, ba, {}), false},
        {"same content", replyPrint(QStringLiteral("x"), {}, ab, ab, ab),
         replyPrint(QStringLiteral("x"), {}, ab, ab, ab), true},
    };
    for (const ReplyFingerprintPair& pair : pairs)
        EXPECT_EQ(pair.left == pair.right, pair.same) << pair.name;
}

} // namespace
} // namespace talvo::net
