/*
 * Checks when the app may ask for push permission, how the state behind that decision is stored as
 * JSON, and which APNs environment a build belongs to. The policy cases pass a fixed present time
 * together with a state of dates and a card count, so no case depends on the clock. The
 * environment is read from the property list embedded in a provisioning profile, here assembled
 * from text between binary bytes. That environment is then what decides whether a push token has
 * to be registered again.
 */
#include "SharedKit/PushPrompt.h"

#include "Support/Coding/Json.h"

#include <gtest/gtest.h>

namespace talvo::sharedkit {
namespace {

constexpr double day = 86400;
// One fixed instant serves as the present in the policy cases. With whole seconds the arithmetic
// on doubles is exact, so a case can lie precisely on the three-day limit.
const Date now = Date::fromSecondsSince1970(1714557600);

Date daysAgo(double days) { return now.addingSeconds(-days * day); }

// The arguments follow the field order of the state: pre-prompt shown, "later" chosen, last card
// shown, number of cards shown. Cases name only the leading ones they need.
PushPromptState state(std::optional<Date> prePrompt, std::optional<Date> later = std::nullopt,
                      std::optional<Date> lastCard = std::nullopt, qint64 exposures = 0)
{
    return PushPromptState{prePrompt, later, lastCard, exposures};
}

TEST(PushPromptPolicyTest, PrePromptAndReminderDecisions)
{
    using A = PushAuthorization;
    const struct {
        const char* name;
        A authorization;
        // The pre-prompt is due only while authorization is undetermined and no pre-prompt date is
        // stored; a "later" date alone does not hold it back. The reminder waits three days from
        // the "later" date or, without one, from the pre-prompt. The limit is inclusive: exactly 3
        // days is enough, 2 days 23 hours is not. With a pre-prompt 10 days ago and "later" 1 day
        // ago, the wait is still running.
        PushPromptState state;
        bool prePrompt;
        // Besides the wait, fewer than three cards may have been shown, and the last one must be
        // at least three days old. Two cards with the last 2 days ago gives false, exactly 3 days
        // ago gives true. A count without a date does not block.
        bool reminder;
        // Ignoring the limits lifts only the card count and the spacing between cards.
        // Authorization and the three-day wait still apply, so "later 1 day ago" stays false in
        // this column as well.
        bool reminderIgnoringLimits;
    } cases[] = {
        {"fresh", A::notDetermined, {}, true, false, false},
        {"denied", A::denied, {}, false, false, false},
        {"authorized long after", A::authorized, state(daysAgo(30)), false, false, false},
        {"provisional long after", A::provisional, state(daysAgo(30), daysAgo(20)), false, false, false},
        {"pre-prompt 3 days ago to the second", A::notDetermined, state(daysAgo(3)), false, true, true},
        {"pre-prompt 2 days 23 hours ago", A::notDetermined, state(now.addingSeconds(-3 * day + 3600)), false, false,
         false},
        {"later 1 day ago wins over pre-prompt 10 days ago", A::notDetermined, state(daysAgo(10), daysAgo(1)), false,
         false, false},
        {"later exactly 3 days ago", A::notDetermined, state(daysAgo(10), daysAgo(3)), false, true, true},
        {"later without a pre-prompt", A::notDetermined, state(std::nullopt, daysAgo(4)), true, true, true},
        {"later in the future", A::notDetermined, state(daysAgo(10), now.addingSeconds(60)), false, false, false},
        {"three cards shown", A::notDetermined, state(daysAgo(60), std::nullopt, daysAgo(20), 3), false, false, true},
        {"five cards shown", A::notDetermined, state(daysAgo(60), std::nullopt, daysAgo(20), 5), false, false, true},
        {"two cards, last 2 days ago", A::notDetermined, state(daysAgo(60), std::nullopt, daysAgo(2), 2), false, false,
         true},
        {"two cards, last 4 days ago", A::notDetermined, state(daysAgo(60), std::nullopt, daysAgo(4), 2), false, true,
         true},
        {"two cards, last exactly 3 days ago", A::notDetermined, state(daysAgo(60), std::nullopt, daysAgo(3), 2), false,
         true, true},
        {"counted cards without a date", A::notDetermined, state(daysAgo(60), std::nullopt, std::nullopt, 2), false,
         true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PushPromptPolicy::shouldShowPrePrompt(c.authorization, c.state), c.prePrompt);
        EXPECT_EQ(PushPromptPolicy::shouldShowReminder(c.authorization, c.state, now), c.reminder);
        EXPECT_EQ(PushPromptPolicy::shouldShowReminder(c.authorization, c.state, now, true), c.reminderIgnoringLimits);
    }
}

TEST(PushAuthorizationTest, RawValuesAndGrant)
{
    // The raw texts are matched exactly, so "Authorized" with a capital gives nothing. Provisional
    // permission counts as granted. In rows without a value the last column is not looked at.
    const struct {
        const char* raw;
        std::optional<PushAuthorization> value;
        bool granted;
    } cases[] = {
        {"notDetermined", PushAuthorization::notDetermined, false},
        {"denied", PushAuthorization::denied, false},
        {"authorized", PushAuthorization::authorized, true},
        {"provisional", PushAuthorization::provisional, true},
        {"Authorized", std::nullopt, false},
        {"ephemeral", std::nullopt, false},
        {"", std::nullopt, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.raw);
        const auto value = fromRawValue<PushAuthorization>(QString::fromUtf8(c.raw));
        EXPECT_EQ(value, c.value);
        if (value) {
            EXPECT_EQ(isGranted(*value), c.granted);
            EXPECT_EQ(rawValue(*value), QString::fromUtf8(c.raw));
        }
    }
    EXPECT_EQ(fromRawValue<ApnsEnvironment>(QStringLiteral("development")), ApnsEnvironment::development);
    EXPECT_EQ(fromRawValue<ApnsEnvironment>(QStringLiteral("Production")), std::nullopt);
}

TEST(PushPromptStateCodingTest, OnlyAbsenceIsTolerated)
{
    // A missing key and an explicit null both leave the default, but a value of the wrong kind
    // fails the whole decoding instead of being skipped: a date as text, a count of "2" or 2.5, a
    // Boolean date. Dates are milliseconds since 1970, so 1714557600000 equals 1714557600 seconds,
    // and a fraction of a millisecond is kept.
    const struct {
        const char* json;
        std::optional<PushPromptState> expected; // nothing: the decoding fails
    } cases[] = {
        {"{}", PushPromptState{}},
        {R"({"cardExposures": null, "laterAt": null})", PushPromptState{}},
        {R"({"prePromptShownAt": 1714557600000, "cardExposures": 2})",
         state(Date::fromSecondsSince1970(1714557600), std::nullopt, std::nullopt, 2)},
        {R"({"laterAt": 1714557600000.5, "lastCardExposureAt": 1714000000000})",
         state(std::nullopt, Date::fromMilliseconds(1714557600000.5), Date::fromMilliseconds(1714000000000.0))},
        {R"({"laterAt": "2024-05-01T10:00:00Z"})", std::nullopt},
        {R"({"cardExposures": "2"})", std::nullopt},
        {R"({"cardExposures": 2.5})", std::nullopt},
        {R"({"prePromptShownAt": true})", std::nullopt},
        {"[]", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        if (c.expected)
            EXPECT_EQ(decodeJson<PushPromptState>(QByteArray(c.json)), *c.expected);
        else
            EXPECT_THROW(decodeJson<PushPromptState>(QByteArray(c.json)), DecodeError);
    }
}

TEST(PushPromptStateCodingTest, AbsentDatesAreLeftOut)
{
    // The count is written even when it is 0, whereas a date that is not set has no key at all,
    // not a null.
    EXPECT_EQ(encodeJson(PushPromptState{}), QByteArray(R"({"cardExposures":0})"));
    // A quarter of a millisecond is a binary fraction that a double of this size holds exactly, so
    // the round trip can be compared for equality.
    const PushPromptState full = state(daysAgo(10), daysAgo(4), Date::fromMilliseconds(1714000000000.25), 3);
    EXPECT_EQ(decodeJson<PushPromptState>(encodeJson(full)), full);
    // The comparison is by bytes, so it also fixes the key order, the absence of spaces and the
    // whole number written as 5.
    EXPECT_EQ(encodeJson(state(std::nullopt, Date::fromMilliseconds(5))),
              QByteArray(R"({"laterAt":5,"cardExposures":0})"));
}

// A provisioning profile: a signed container with the property list inside.
QByteArray profile(const QByteArray& plist)
{
    // The lengths are given because the closing bytes include zeros, at which a QByteArray built
    // from a plain C string would end. The reader has to find the property list among bytes that
    // are not text.
    return QByteArray("\x30\x82\x0b\x4a\x06\x09\x2a\x86\x48\x86\xf7\x0d\x01\x07\x02\xa0", 16) + plist
        + QByteArray("\xa0\x82\x07\x00\x31\x82\x02\x00\x00\x01", 10);
}

QByteArray entitlementsPlist(const QByteArray& entitlements)
{
    // The argument goes in unescaped as the first content of the Entitlements dictionary, so a
    // case can also insert broken XML. The surrounding entries include a date, data, a comment, an
    // array, a Boolean, an integer and a real, and the reader has to get through all of them to
    // reach a result.
    return R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0">
<dict>
  <key>AppIDName</key><string>Quenta</string>
  <key>CreationDate</key><date>2024-05-01T10:00:00Z</date>
  <key>DeveloperCertificates</key><array><data>
    TUlJQ2NEQ0NB
  </data></array>
  <!-- the entitlements the build is signed with -->
  <key>Entitlements</key>
  <dict>)"
        + entitlements + R"(
    <key>get-task-allow</key><false/>
    <key>keychain-access-groups</key><array><string>ABCDE12345.*</string></array>
  </dict>
  <key>TimeToLive</key><integer>365</integer>
  <key>Version</key><real>1.5</real>
</dict>
</plist>)";
}

TEST(ApnsEnvironmentTest, ReadFromTheProvisioningProfile)
{
    // This is well-formed XML, 2000 arrays deep. The case passes only if reading it comes back
    // with nothing instead of exhausting the stack.
    const QByteArray nested = QByteArray("<array>").repeated(2000) + QByteArray("</array>").repeated(2000);
    // The list may start at "<?xml" or directly at "<plist", and needs a "</plist>" after that
    // start. The reading is strict: a bad integer under an unrelated key or stray text between
    // elements gives nothing, even if the environment itself is readable. The character reference
    // &#112; is the letter p and is resolved, while a named entity is refused even when the
    // DOCTYPE declares it.
    const struct {
        const char* name;
        QByteArray bytes;
        std::optional<ApnsEnvironment> expected;
    } cases[] = {
        {"development", profile(entitlementsPlist("<key>aps-environment</key><string>development</string>")),
         ApnsEnvironment::development},
        {"production", profile(entitlementsPlist("<key>aps-environment</key><string>production</string>")),
         ApnsEnvironment::production},
        {"character reference",
         profile(entitlementsPlist("<key>aps-environment</key><string>&#112;roduction</string>")),
         ApnsEnvironment::production},
        {"<plist without <?xml",
         profile(R"(<plist version="1.0"><dict><key>Entitlements</key><dict><key>aps-environment</key>)"
                 R"(<string>production</string></dict></dict></plist>)"),
         ApnsEnvironment::production},
        {"<?xml without </plist>",
         profile(entitlementsPlist("<key>aps-environment</key><string>production</string>").replace("</plist>", "")),
         std::nullopt},
        {"no aps-environment", profile(entitlementsPlist("")), std::nullopt},
        {"unknown environment", profile(entitlementsPlist("<key>aps-environment</key><string>staging</string>")),
         std::nullopt},
        {"environment not text", profile(entitlementsPlist("<key>aps-environment</key><integer>1</integer>")),
         std::nullopt},
        {"entitlements not a dictionary",
         profile(R"(<plist><dict><key>Entitlements</key><string>aps-environment</string></dict></plist>)"),
         std::nullopt},
        {"root not a dictionary", profile("<plist><array><string>production</string></array></plist>"), std::nullopt},
        {"entity declared in the DOCTYPE",
         profile(R"(<?xml version="1.0"?><!DOCTYPE plist [<!ENTITY env "production">]><plist version="1.0"><dict>)"
                 R"(<key>Entitlements</key><dict><key>aps-environment</key><string>&env;</string></dict></dict>)"
                 R"(</plist>)"),
         std::nullopt},
        {"undeclared entity", profile(entitlementsPlist("<key>aps-environment</key><string>&env;</string>")),
         std::nullopt},
        {"malformed XML", profile(entitlementsPlist("<key>aps-environment</key><string>production</strin>")),
         std::nullopt},
        {"key without a value", profile(entitlementsPlist("<key>aps-environment</key>")), std::nullopt},
        {"text between elements",
         profile(entitlementsPlist("stray <key>aps-environment</key><string>production</string>")), std::nullopt},
        {"bad integer elsewhere", profile(entitlementsPlist("<key>n</key><integer>12x</integer>")), std::nullopt},
        {"deep nesting", profile("<plist>" + nested + "</plist>"), std::nullopt},
        {"closing tag only before the start", profile("</plist><?xml version=\"1.0\"?><plist><dict/>"), std::nullopt},
        {"no property list", profile("just signed bytes"), std::nullopt},
        {"empty", QByteArray(), std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(apnsEnvironmentFromProvisioningProfile(c.bytes), c.expected);
        // A profile that is present but unreadable, even an empty one, gives nothing here too. It
        // does not fall back to production.
        EXPECT_EQ(currentApnsEnvironment(c.bytes), c.expected);
    }
    // Only the complete absence of a profile means production, which is why the argument is an
    // optional and not just empty bytes.
    EXPECT_EQ(currentApnsEnvironment(std::nullopt), ApnsEnvironment::production) << "no profile: production";
}

TEST(FcmTokenRotationTest, RegisterAgainWhenTheEnvironmentChanged)
{
    using E = ApnsEnvironment;
    // With a known last registration only a difference between the two environments counts, so
    // equal ones give false although whenUnknown is true. Without one, whenUnknown is itself the
    // answer.
    const struct {
        E current;
        std::optional<E> lastRegistered;
        bool whenUnknown;
        bool expected;
    } cases[] = {
        {E::production, E::development, false, true}, {E::development, E::production, false, true},
        {E::production, E::production, true, false},  {E::development, E::development, true, false},
        {E::production, std::nullopt, false, false},  {E::production, std::nullopt, true, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FcmTokenRotation::needsRotation(c.current, c.lastRegistered, c.whenUnknown), c.expected);
}

} // namespace
} // namespace talvo::sharedkit
