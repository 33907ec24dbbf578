// Settings described once: each shared reading rule over a table of stored
// values, a key's default and its write through a real settings file, and a
// family of keys named after the user's data.

#include "Support/SettingKey.h"

#include "TestSupport/TempFolder.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace talvo {
namespace {

class SettingKeyTest : public testing::TempFolderTest {
protected:
    // Tests open several stores on this one path in turn, which is how they tell what reached the
    // file from what was merely in memory.
    QString settingsPath() const { return path(QStringLiteral("settings.json")); }
};

// What a rule makes of a stored value, printed so that a failing row shows it.
template <class T>
QString shown(const std::optional<T>& reading)
{
    // The bare word none stands for a refused value. Texts are printed in quotes, so an empty text
    // appears as "" and a stored text "none" could not be mistaken for a refusal.
    if (!reading)
        return QStringLiteral("none");
    // The branches are chosen at compile time because each handles a type the others could not
    // print. Doubles lose a needless fraction, so a stored integer 3 read as a double prints as 3;
    // bytes print as hex, so 1 and 2 give 0102.
    if constexpr (std::is_same_v<T, bool>)
        return *reading ? QStringLiteral("true") : QStringLiteral("false");
    else if constexpr (std::is_same_v<T, double>)
        return QString::number(*reading);
    else if constexpr (std::is_same_v<T, QStringList>)
        return QLatin1Char('[') + reading->join(QLatin1Char(',')) + QLatin1Char(']');
    else if constexpr (std::is_same_v<T, QByteArray>)
        return QString::fromLatin1(reading->toHex());
    else
        return QLatin1Char('"') + *reading + QLatin1Char('"');
}

// One row of the rule table. The reader returns printed text rather than a typed result, which
// lets rules for different types share one vector.
struct RuleCase {
    const char* rule;
    SettingValue stored;
    QString expected;
    std::function<QString(const SettingValue&)> read;
};

// Hides the result type T of a rule behind a common signature. The rule is captured by value, so
// the returned function does not depend on the argument's lifetime.
template <class T>
std::function<QString(const SettingValue&)> through(SettingReading<T> rule)
{
    return [rule](const SettingValue& value) { return shown(rule(value)); };
}

TEST(SettingRules, EachRuleTakesWhatItNamesAndNothingElse)
{
    using namespace settingRule;
    const auto none = QStringLiteral("none");
    // Neighbouring rows show where similar rules part. The number 1 is refused by exactBool and
    // true for bridgedBool; 2 is refused by bridgedBool, while anyAsBool takes 7 as true. Two
    // spaces pass nonEmptyText unchanged but are refused by trimmedText. One number among texts
    // makes textList refuse the whole list.
    const std::vector<RuleCase> cases = {
        {"exact Bool", true, QStringLiteral("true"), through(exactBool)},
        {"exact Bool", 1, none, through(exactBool)},
        {"exact Bool", QStringLiteral("true"), none, through(exactBool)},
        {"bridged Bool", false, QStringLiteral("false"), through(bridgedBool)},
        {"bridged Bool", 1, QStringLiteral("true"), through(bridgedBool)},
        {"bridged Bool", 0, QStringLiteral("false"), through(bridgedBool)},
        {"bridged Bool", 1.0, QStringLiteral("true"), through(bridgedBool)},
        {"bridged Bool", 2, none, through(bridgedBool)},
        {"bridged Bool", 0.5, none, through(bridgedBool)},
        {"bridged Bool", QStringLiteral("yes"), none, through(bridgedBool)},
        {"any as Bool", QStringLiteral("yes"), QStringLiteral("true"), through(anyAsBool)},
        {"any as Bool", QStringLiteral("no"), QStringLiteral("false"), through(anyAsBool)},
        {"any as Bool", 7, QStringLiteral("true"), through(anyAsBool)},
        {"any as Bool", QStringList{QStringLiteral("x")}, QStringLiteral("false"), through(anyAsBool)},
        {"number", 3, QStringLiteral("3"), through(number)},
        {"number", 2.5, QStringLiteral("2.5"), through(number)},
        {"number", QStringLiteral("3"), none, through(number)},
        {"number", true, none, through(number)},
        {"text", QString(), QStringLiteral("\"\""), through(text)},
        {"text", 3, none, through(text)},
        {"non-empty text", QString(), none, through(nonEmptyText)},
        {"non-empty text", QStringLiteral("  "), QStringLiteral("\"  \""), through(nonEmptyText)},
        {"non-blank text", QStringLiteral(" \t"), none, through(nonBlankText)},
        {"non-blank text", QStringLiteral(" a "), QStringLiteral("\" a \""), through(nonBlankText)},
        {"trimmed text", QStringLiteral(" Anna "), QStringLiteral("\"Anna\""), through(trimmedText)},
        {"trimmed text", QStringLiteral("   "), none, through(trimmedText)},
        {"text list", QStringList{QStringLiteral("b"), QStringLiteral("a")}, QStringLiteral("[b,a]"),
         through(textList)},
        {"text list", SettingValue::Array{QStringLiteral("a"), 1}, none, through(textList)},
        {"text list", QStringLiteral("a"), none, through(textList)},
        {"bytes", QByteArray("\x01\x02"), QStringLiteral("0102"), through(bytes)},
        {"bytes", QStringLiteral("AQI="), none, through(bytes)},
    };
    // Several rows share a rule name, so the message adds the row index, found by subtracting the
    // start of the vector from the row's address. That needs the loop variable to be a reference;
    // a copy would have an unrelated address.
    for (const RuleCase& c : cases)
        EXPECT_EQ(c.read(c.stored), c.expected) << c.rule << " of row " << (&c - cases.data());
}

// Defaults to true, the opposite of what an empty Bool holds, so a lost default would show in the
// tests.
constexpr SettingKey<bool> autoStop{"autoStop", true, settingRule::bridgedBool};
// The default is held as a Latin-1 view, which suits a constexpr object, while reads are compared
// as QString.
constexpr SettingKey<QString, QLatin1StringView> language{"language", QLatin1StringView("it-IT"), settingRule::text};
// An optional key has no default to fall back on: find gives nullopt when nothing is stored or the
// rule refuses the value.
constexpr OptionalSettingKey<QString> nickname{"nickname", {}, settingRule::trimmedText};
// The last argument replaces the ordinary writing and doubles the number. The reading rule does
// not halve it again, so the two directions are deliberately unequal and the test can tell that
// the custom writing ran.
constexpr SettingKey<double> size{"size", 15, settingRule::number,
                                  [](const double& value) { return SettingValue(value * 2); }};
// The prefix includes its dot, and a member's name is appended to it: "kp_1" is stored under
// "enabled.kp_1".
constexpr SettingKeyFamily<bool> perAccount{"enabled.", settingRule::bridgedBool};

TEST_F(SettingKeyTest, AKeyReadsItsDefaultUntilSomethingItsRuleTakesIsStored)
{
    SettingsStore store(settingsPath());
    EXPECT_TRUE(autoStop.read(store));
    EXPECT_EQ(language.read(store), QStringLiteral("it-IT"));
    EXPECT_EQ(nickname.find(store), std::nullopt);

    // Each value is present but refused by its key's rule: a text for a bridged Bool, a number for
    // a text, and blanks that trim to nothing. A refused value must read just like an absent one.
    store.set(QStringLiteral("autoStop"), QStringLiteral("no"));
    store.set(QStringLiteral("language"), 4);
    store.set(QStringLiteral("nickname"), QStringLiteral("  "));
    EXPECT_TRUE(autoStop.read(store)) << "a text is no Bool here";
    EXPECT_EQ(language.read(store), QStringLiteral("it-IT"));
    EXPECT_EQ(nickname.find(store), std::nullopt);

    // bridgedBool takes 0 as false, which differs from the default, so this read must come from
    // the stored value. Removing the key brings the default back.
    store.set(QStringLiteral("autoStop"), 0);
    EXPECT_FALSE(autoStop.read(store));
    autoStop.remove(store);
    EXPECT_FALSE(store.contains(QStringLiteral("autoStop")));
    EXPECT_TRUE(autoStop.read(store));
}

TEST_F(SettingKeyTest, WritesGoUnderTheKeyInTheFileByTheKeysOwnWriting)
{
    {
        // This store is gone before the file is opened again below, so the later checks see what
        // was written to disk.
        SettingsStore store(settingsPath());
        autoStop.write(store, false);
        language.write(store, QStringLiteral("en-US"));
        nickname.write(store, QStringLiteral(" Anna "));
        size.write(store, 8.5);
        perAccount.write(store, QStringLiteral("kp_1"), true);
        // A write for an empty member is dropped. Without that it would land under the bare
        // prefix.
        perAccount.write(store, QString(), true);
    }
    SettingsStore file(settingsPath());
    // Six writes leave five keys, because the one for the empty member stored nothing.
    EXPECT_EQ(file.keys().size(), 5);
    // The getter returns an optional, so comparing with false also requires the value to be
    // present; a missing key would fail here.
    EXPECT_EQ(file.boolValue(QStringLiteral("autoStop")), false);
    EXPECT_EQ(file.stringValue(QStringLiteral("language")), QStringLiteral("en-US"));
    EXPECT_EQ(file.stringValue(QStringLiteral("nickname")), QStringLiteral(" Anna ")) << "stored as given";
    EXPECT_EQ(nickname.find(file), QStringLiteral("Anna")) << "read by the rule";
    // 8.5 was written and the key's own writing doubled it to 17.
    EXPECT_EQ(file.doubleValue(QStringLiteral("size")), 17.0);
    EXPECT_EQ(file.boolValue(QStringLiteral("enabled.kp_1")), true);
    EXPECT_FALSE(file.contains(QStringLiteral("enabled."))) << "an empty member has no key";
}

TEST_F(SettingKeyTest, AFamilyNamesItsMembersAndNoOtherKeys)
{
    SettingsStore store(settingsPath());
    store.set(QStringLiteral("enabled.kp_2"), 1);
    store.set(QStringLiteral("enabled.kp_3"), QStringLiteral("yes"));
    // The bare prefix is stored directly, bypassing the family. The lookup with an empty member
    // below therefore finds none because of the member, not because the key is absent.
    store.set(QStringLiteral("enabled."), true);
    EXPECT_EQ(perAccount.find(store, QStringLiteral("kp_2")), true);
    EXPECT_EQ(perAccount.find(store, QStringLiteral("kp_3")), std::nullopt);
    EXPECT_EQ(perAccount.find(store, QString()), std::nullopt) << "an empty member reads as none";

    EXPECT_EQ(perAccount.memberOf(QStringLiteral("enabled.kp_2")), QStringLiteral("kp_2"));
    // The prefix has to match with its dot, so "enabled" alone is no member of the family.
    EXPECT_EQ(perAccount.memberOf(QStringLiteral("enabled")), std::nullopt);
    EXPECT_EQ(perAccount.memberOf(QStringLiteral("disabled.kp_2")), std::nullopt);

    perAccount.remove(store, QStringLiteral("kp_2"));
    EXPECT_FALSE(store.contains(QStringLiteral("enabled.kp_2")));
}

} // namespace
} // namespace talvo
