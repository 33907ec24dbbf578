#include "QuitPolicy/QuitPolicy.h"

#include <gtest/gtest.h>

#include <ios>

namespace talvo::quit {
namespace {

TEST(QuitReason, fourCharacterCodesAreBigEndian)
{
    EXPECT_EQ(fourCharCode("rlgo"), 0x726C676Fu);
    EXPECT_EQ(fourCharCode("quia"), 0x71756961u);
    // Bytes above 0x7F must not sign-extend into the upper bits.
    EXPECT_EQ(fourCharCode("\xFF\x01\x02\x03"), 0xFF010203u);
}

TEST(QuitReason, sessionEndReasons)
{
    const QSet<std::uint32_t> expected{0x6C6F676Fu /* logo */,
                                       0x726C676Fu /* rlgo */,
                                       0x72727374u /* rrst */,
                                       0x7273646Eu /* rsdn */,
                                       0x72657374u /* rest */,
                                       0x73687574u /* shut */,
                                       0x71756961u /* quia */};
    EXPECT_EQ(QuitPolicy::systemSessionReasons(), expected);
    for (const std::uint32_t code : expected)
        EXPECT_TRUE(QuitPolicy::isSystemSessionReason(code)) << std::hex << code;
}

TEST(QuitReason, ordinaryQuitsAreNotSessionEnds)
{
    EXPECT_FALSE(QuitPolicy::isSystemSessionReason(std::nullopt));
    EXPECT_FALSE(QuitPolicy::isSystemSessionReason(fourCharCode("quit")));
    EXPECT_FALSE(QuitPolicy::isSystemSessionReason(0u));
    // The same letters in the wrong byte order are another code.
    EXPECT_FALSE(QuitPolicy::isSystemSessionReason(fourCharCode("oglr")));
}

} // namespace
} // namespace talvo::quit
