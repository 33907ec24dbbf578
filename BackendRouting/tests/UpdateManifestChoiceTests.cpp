/*
 * Checks how version texts become lists of numbers, how two such lists compare, and how the newest
 * release above the running version is picked from several manifests. The tests go from the
 * smallest step to the whole choice, each step resting on the one before.
 */
#include "BackendRouting/UpdateManifestChoice.h"

#include <gtest/gtest.h>

using namespace talvo::routing;

namespace {

TEST(UpdateManifestChoiceTest, VersionsReadAsNumbers)
{
    // Empty pieces are skipped, so "1..2" gives {1, 2}. A piece that is not wholly a signed 64-bit
    // number in ASCII digits becomes 0 instead of being dropped, which keeps later pieces in
    // place.
    const std::pair<const char*, QList<qint64>> cases[] = {
        {"1.10", {1, 10}},
        {"1..2", {1, 2}},
        {".5", {5}},
        {"", {}},
        {"1.2.1-beta", {1, 2, 0}},
        {"1.3b", {1, 0}},
        {"+4.-1", {4, -1}},
        {"+-4.--1.1 ", {0, 0, 0}},
        {"v2", {0}},
        {"9223372036854775807.9223372036854775808", {9223372036854775807LL, 0}},
        {"-9223372036854775808", {std::numeric_limits<qint64>::min()}},
        {"١.2", {0, 2}},
    };
    for (const auto& [text, numbers] : cases)
        EXPECT_EQ(UpdateManifestChoice::versionNumbers(QString::fromUtf8(text)), numbers) << text;
}

TEST(UpdateManifestChoiceTest, NewerComparesPieceByPiece)
{
    struct Case {
        const char* candidate;
        const char* reference;
        bool newer;
    };
    // Missing pieces count as zero, so "1.2" equals "1.2.0". "1.3b" reads as {1, 0}, which makes
    // "1.2" newer.
    const Case cases[] = {
        {"1.10", "1.9", true}, {"1.9", "1.10", false},       {"1.2", "1.2.0", false}, {"1.2.0", "1.2", false},
        {"2", "1.9.9", true},  {"1.2.1-beta", "1.2", false}, {"1.2", "1.3b", true},   {"", "0.0.0", false},
        {"0.0.1", "", true},   {"1.2.3", "1.2.3", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(UpdateManifestChoice::isNewer(QString::fromUtf8(c.candidate), QString::fromUtf8(c.reference)),
                  c.newer)
            << c.candidate << " vs " << c.reference;
}

TEST(UpdateManifestChoiceTest, NewestReleaseAboveTheRunningVersion)
{
    using Candidates = QList<UpdateCandidate<QString>>;
    struct Case {
        const char* name;
        Candidates candidates;
        std::optional<QString> chosen;
    };
    // Only a strictly newer candidate replaces the one held, so "1.5" does not displace "1.5.0".
    const Case cases[] = {
        {"tie goes to the first manifest", {{"1.5.0", "first"}, {"1.5", "second"}}, QStringLiteral("first")},
        {"the newer one", {{"1.5.0", "a"}, {"1.6.0", "b"}}, QStringLiteral("b")},
        {"order of the list, not of the numbers", {{"1.6.0", "b"}, {"1.5.0", "a"}, {"1.10", "c"}}, QStringLiteral("c")},
        {"none newer", {{"1.4.0", "same"}, {"1.3.9", "older"}, {"1.4", "same-short"}}, std::nullopt},
        {"empty list", {}, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(UpdateManifestChoice::newest(c.candidates, u"1.4.0"), c.chosen) << c.name;
}

} // namespace
