/*
 * Checks how onboarding data from the service is read: the signup mode in an error body, the
 * enumerations, and the welcome, rebrand, invite and first step records. Three degrees of
 * strictness meet here. The error body reader never fails, strict records refuse a field of the
 * wrong type, and the first step replaces bad fields with defaults but still demands an object. A
 * change that moves a type from one degree to another shows up in these tables.
 */
#include "Models/Account/OnboardingEntry.h"
#include "Support/Coding/WireText.h"

#include "../KeyEdits.h"

using namespace talvo;
using namespace talvo::models;
using namespace talvo::models::testing;

TEST(OnboardingEntryRules, SignupModeFromErrorBodyNeverFails)
{
    struct Row {
        const char* name;
        // No body at all and an empty body are separate inputs that must both end in unknown.
        std::optional<QByteArray> body;
        SignupMode expected;
    };
    // The signup text inside data is tried first, then the one at the top level. With 3 inside
    // data and open outside, the inner value is no text, so the result is open; with invite inside
    // and open outside, it is invite. Texts match exactly, so a capital or a leading space gives
    // unknown. The truncated row holds a complete open value, yet a body that does not parse as a
    // whole yields nothing.
    const Row rows[] = {
        {"nested", QByteArray(R"({"code":"NO_MEMBERSHIP","data":{"signup":"approval"}})"), SignupMode::approval},
        {"top level", QByteArray(R"({"signup":"invite"})"), SignupMode::invite},
        {"nested not text falls through", QByteArray(R"({"data":{"signup":3},"signup":"open"})"), SignupMode::open},
        {"data not an object", QByteArray(R"({"data":"x","signup":"approval"})"), SignupMode::approval},
        {"nested wins", QByteArray(R"({"data":{"signup":"invite"},"signup":"open"})"), SignupMode::invite},
        {"case-sensitive", QByteArray(R"({"signup":"Open"})"), SignupMode::unknown},
        {"not trimmed", QByteArray(R"({"signup":" open"})"), SignupMode::unknown},
        {"explicit unknown", QByteArray(R"({"signup":"unknown"})"), SignupMode::unknown},
        {"wrong type", QByteArray(R"({"signup":true})"), SignupMode::unknown},
        {"array", QByteArray(R"([{"signup":"open"}])"), SignupMode::unknown},
        {"empty object", QByteArray("{}"), SignupMode::unknown},
        {"empty body", QByteArray(""), SignupMode::unknown},
        {"no body", std::nullopt, SignupMode::unknown},
        {"not JSON", QByteArray("<html>403</html>"), SignupMode::unknown},
        {"truncated", QByteArray(R"({"signup":"open")"), SignupMode::unknown},
    };
    for (const Row& row : rows)
        EXPECT_EQ(SignupModeRules::fromErrorBody(row.body), row.expected) << row.name;
}

TEST(OnboardingEntryRules, EnumerationsReadTheirWireTexts)
{
    EXPECT_EQ(SignupModeRules::lenient(QStringLiteral("approval")), SignupMode::approval);
    // SignupMode has two readings: lenient turns a text it does not know into unknown, while
    // decoding the same enumeration below throws on one.
    EXPECT_EQ(SignupModeRules::lenient(QStringLiteral("APPROVAL")), SignupMode::unknown);
    EXPECT_EQ(SignupModeRules::lenient(std::nullopt), SignupMode::unknown);

    // Strict enumerations refuse an unknown text; the lenient ones read it as unknown but refuse a non-text.
    EXPECT_EQ(decode<SignupMode>(R"("invite")"), SignupMode::invite);
    EXPECT_THROW(decode<SignupMode>(R"("closed")"), DecodeError);
    EXPECT_EQ(decode<OnboardingBusinessModel>(R"("physical_product")"), OnboardingBusinessModel::physicalProduct);
    EXPECT_THROW(decode<OnboardingBusinessModel>(R"("services")"), DecodeError);
    EXPECT_EQ(decode<OnboardingFlow>(R"("tour")"), OnboardingFlow::unknown);
    // Lenient covers unrecognized texts alone: a number or a null still throws, as the audience
    // check below shows too.
    EXPECT_THROW(decode<OnboardingFlow>("1"), DecodeError);
    EXPECT_EQ(decode<OnboardingAudience>(R"("colleague")"), OnboardingAudience::colleague);
    EXPECT_EQ(decode<OnboardingAudience>(R"("admin")"), OnboardingAudience::unknown);
    EXPECT_THROW(decode<OnboardingAudience>("null"), DecodeError);

    EXPECT_EQ(caseFromWire<OnboardingEntry>(QStringLiteral("workspace_invite")), OnboardingEntry::workspaceInvite);
    EXPECT_EQ(caseFromWire<OnboardingEntry>(QStringLiteral("Direct")), std::nullopt);
    // The count together with the first and last case guards the enumeration against an entry
    // added, dropped or moved at either end.
    EXPECT_EQ(allCases<OnboardingEntry>().size(), 8);
    EXPECT_EQ(allCases<OnboardingEntry>().first(), OnboardingEntry::existingUser);
    EXPECT_EQ(allCases<OnboardingEntry>().last(), OnboardingEntry::direct);
    EXPECT_EQ(tourKey(TourScreen::home), "tour.home");
    EXPECT_EQ(tourKey(TourScreen::deal), "tour.deal");
}

TEST(OnboardingEntryRules, WelcomeNamesItsEntryByTheServiceWords)
{
    // The service's words are not the entry's names. signup_invite gives invite, while the word
    // invite itself falls to direct, and so does existing_user although the enumeration has an
    // existingUser. Any other text in the table, a capitalized Card or an empty one, also ends in
    // direct.
    const std::pair<const char*, OnboardingEntry> rows[] = {
        {"signup_invite", OnboardingEntry::invite},
        {"card", OnboardingEntry::card},
        {"event", OnboardingEntry::event},
        {"list", OnboardingEntry::list},
        {"share", OnboardingEntry::share},
        {"workspace_invite", OnboardingEntry::workspaceInvite},
        {"invite", OnboardingEntry::direct},
        {"direct", OnboardingEntry::direct},
        {"existing_user", OnboardingEntry::direct},
        {"Card", OnboardingEntry::direct},
        {"", OnboardingEntry::direct},
    };
    for (const auto& [via, entry] : rows)
        EXPECT_EQ((OnboardingWelcome{QString::fromUtf8(via), std::nullopt}.entry()), entry) << via;
}

TEST(OnboardingEntryCoding, StrictRecordsFailOnBadFields)
{
    const QByteArray welcome = R"({"via":"card","inviterName":"Giulia"})";
    EXPECT_EQ(decode<OnboardingWelcome>(welcome), (OnboardingWelcome{"card", QStringLiteral("Giulia")}));
    // inviterName may be absent or null, but a number there fails the whole record instead of
    // being dropped. An extra key is ignored, so new fields from the service do not break
    // decoding.
    expectEdits<OnboardingWelcome>(welcome,
                                   {{"via", nullptr, false},
                                    {"via", "2", false},
                                    {"inviterName", nullptr, true},
                                    {"inviterName", "null", true},
                                    {"inviterName", "7", false},
                                    {"extra", "1", true}});
    EXPECT_EQ(encodeJson(OnboardingWelcome{"list", std::nullopt}), R"({"via":"list"})");

    const QByteArray rebrand = R"({"tipId":"talvo-rebrand-intro","newsId":"n1","show":true})";
    // The sample's tipId has to equal the constant, so changing the constant alone makes this
    // comparison fail.
    EXPECT_EQ(decode<OnboardingRebrandIntro>(rebrand),
              (OnboardingRebrandIntro{TalvoOnboarding::rebrandTipId, QStringLiteral("n1"), true}));
    // The text true is not taken for a boolean, and show has no default to fall back on.
    expectEdits<OnboardingRebrandIntro>(rebrand,
                                        {{"tipId", nullptr, false},
                                         {"show", nullptr, false},
                                         {"show", R"("true")", false},
                                         {"newsId", nullptr, true},
                                         {"newsId", "false", false}});
    // A false show is written out because the reader requires the key; an absent newsId is left
    // out.
    EXPECT_EQ(encodeJson(OnboardingRebrandIntro{"t", std::nullopt, false}), R"({"tipId":"t","show":false})");

    const QByteArray invite = R"({"inviterName":"Marco","workspaceName":"Ostrel"})";
    // An empty object is a valid preview with nothing known, unlike the two records above, which
    // have required keys.
    EXPECT_EQ(decode<InvitePreview>("{}"), InvitePreview{});
    expectEdits<InvitePreview>(invite, {{"workspaceName", "null", true}, {"workspaceName", "[]", false}});
    EXPECT_EQ(encodeJson(InvitePreview{std::nullopt, QStringLiteral("Ostrel")}), R"({"workspaceName":"Ostrel"})");
}

TEST(OnboardingEntryCoding, FirstStepReadsBadFieldsAsDefaults)
{
    struct Row {
        const char* json;
        OnboardingFirstStep expected;
    };
    // Bad fields fall back one by one, so a row with nothing but wrong types equals the default
    // step. Minutes of 0 stay a real 0.0 and must not be confused with no minutes; 2.5 shows that
    // fractions are kept.
    const Row rows[] = {
        {R"({"key":"connect","label":"Collega","to":"/settings","minutes":2.5,"done":true})",
         {"connect", "Collega", QStringLiteral("/settings"), 2.5, true}},
        {"{}", {}},
        {R"({"key":4,"label":null,"to":false,"minutes":"3","done":"yes","other":1})", {}},
        {R"({"key":"invite","minutes":0})", {"invite", "", std::nullopt, 0.0, false}},
    };
    for (const Row& row : rows)
        EXPECT_EQ(decode<OnboardingFirstStep>(row.json), row.expected) << row.json;
    // Leniency ends at the top level: a list or a bare text is no step and throws.
    EXPECT_THROW(decode<OnboardingFirstStep>("[]"), DecodeError);
    EXPECT_THROW(decode<OnboardingFirstStep>(R"("business")"), DecodeError);

    // The empty label and the false done are written, while the two absent optionals leave no key.
    EXPECT_EQ(encodeJson(OnboardingFirstStep{"business", "", std::nullopt, std::nullopt, false}),
              R"({"key":"business","label":"","done":false})");
    EXPECT_EQ(OnboardingFirstStep::knownKeys(),
              (QStringList{"business", "pipeline", "firstPerson", "connect", "invite"}));
}
