/*
 * Checks how a typed phone number is split into country and local part, how the two are joined
 * again, and who may assign an owner. Splitting and joining both treat a leading + or 00 as an
 * international prefix. The country table is pinned at a few positions, so reordering it fails
 * here. The owner rule is independent of the phone code.
 */
#include "Models/Account/PhoneDialCodes.h"

#include <gtest/gtest.h>

using namespace talvo::models;

TEST(PhoneDialCodeRules, SplitsTypedNumbers)
{
    // Without + or 00, leading digits count as a country code only in a long enough number: 39 333
    // 1234567 has 12 digits and is split, while 39 1234 5678 has 10 and stays local. An unknown
    // code, or a code with nothing after it, keeps the text whole, falls back to IT and reports no
    // explicit prefix.
    const struct {
        const char* typed;
        const char* iso;
        const char* local;
        bool explicitPrefix;
    } rows[] = {
        {"   ", "IT", "", false},
        {"+39 333 1234567", "IT", "333 1234567", true},
        {"0039 06 1234 5678", "IT", "06 1234 5678", true},
        {"+1 555 0100", "US", "555 0100", true},
        {"+378 0549 123456", "SM", "0549 123456", true},
        {"+39", "IT", "+39", false},
        {"+999 12345", "IT", "+999 12345", false},
        {"39 333 1234567", "IT", "333 1234567", true},
        {"39 1234 5678", "IT", "39 1234 5678", false},
        {"333 1234567", "IT", "333 1234567", false},
        {"+44 (0)20-7946 0000", "GB", "(0)20-7946 0000", true},
        {"+(44) 20", "GB", ") 20", true}, // what precedes the code digits goes, what follows stays
        {"  +49 30 123456 \n", "DE", "30 123456", true},
    };
    for (const auto& row : rows) {
        const PhoneDialCode::Parts parts = PhoneDialCode::split(QString::fromUtf8(row.typed));
        EXPECT_EQ(parts.dialCode.iso, row.iso) << row.typed;
        EXPECT_EQ(parts.local, row.local) << row.typed;
        EXPECT_EQ(parts.hadExplicitPrefix, row.explicitPrefix) << row.typed;
    }
}

TEST(PhoneDialCodeRules, TableFallbackFlagAndFullNumbers)
{
    const auto& all = PhoneDialCode::all();
    ASSERT_EQ(all.size(), 56);
    EXPECT_EQ(all.first(), (PhoneDialCode{"IT", "Italia", "+39"}));
    EXPECT_EQ(PhoneDialCode::fallback().iso, PhoneDialCode::defaultISO());
    EXPECT_EQ(all.at(44), (PhoneDialCode{"SA", "Arabia Saudita", "+966"}));
    EXPECT_EQ(all.last(), (PhoneDialCode{"HU", "Ungheria", "+36"}));
    EXPECT_EQ(PhoneDialCode::fallback().flag(), QString::fromUtf8("\U0001F1EE\U0001F1F9"));

    const PhoneDialCode germany{"DE", "Germania", "+49"};
    const struct {
        const PhoneDialCode country;
        const char* local;
        const char* full;
    } rows[] = {
        {germany, "030 123456", "+49 030 123456"},
        {germany, " +44 20 7946 0000 ", "+44 20 7946 0000"},
        {germany, "0044 20", "0044 20"},
        {PhoneDialCode::fallback(), "333 1234567", "+39 333 1234567"},
        {germany, "  ", ""},
    };
    for (const auto& row : rows)
        EXPECT_EQ(row.country.fullNumber(QString::fromUtf8(row.local)), row.full) << row.local;
}

TEST(OwnerAssignPolicyRules, RoleAndOwnershipDecide)
{
    const std::optional<QString> none;
    const auto text = [](const char* value) { return std::optional<QString>(QString::fromUtf8(value)); };
    const struct {
        std::optional<QString> role;
        std::optional<QString> userId;
        std::optional<QString> ownerId;
        bool allowed;
    } rows[] = {
        {none, text("u1"), none, false},
        {text("owner"), none, text("u2"), true},
        {text("admin"), text("u1"), text("u2"), true},
        {text("Admin"), text("u1"), none, false},
        {text("viewer"), text("u1"), none, false},
        {text("member"), none, none, true},
        {text("member"), none, text("u1"), false},
        {text("member"), text("u1"), text("u1"), true},
        {text("member"), text("u1"), text("u2"), false},
    };
    for (const auto& row : rows)
        EXPECT_EQ(OwnerAssignPolicy::canAssign(row.role, row.userId, row.ownerId), row.allowed)
            << row.role.value_or("(none)").toStdString() << ' ' << row.userId.value_or("(none)").toStdString() << ' '
            << row.ownerId.value_or("(none)").toStdString();
}
