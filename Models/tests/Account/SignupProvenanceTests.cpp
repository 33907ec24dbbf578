/*
 * Follows the record of where a sign-up came from, from link to stored form. A link or a pasted
 * text is parsed into a SignupProvenance whose references pass the normalizing rules; a newer
 * record is merged over the stored one, expires after maxAge, yields an onboarding entry and is
 * judged by SignupProvenanceIntake. Decoding from JSON checks types but skips the reference rules.
 * The tests share one fixed time and one valid token, and build their links on the hosts named in
 * the build information.
 */
#include "Models/Account/SignupProvenance.h"

#include "../ModelTesting.h"
#include "BuildInfo.h"

using namespace talvo;
using namespace talvo::models;
using namespace talvo::models::testing;

namespace {

// Passed to parse and set on the expected values alike, so whole records can be compared, time
// included.
const Date kRecorded = Date::fromSecondsSince1970(1'750'000'000);
// Mixes capitals, small letters, digits, underscores and hyphens, so the accepted rows also show
// which characters a token may hold and that its case matters.
const QString kToken = QStringLiteral("Ab3_xY9-Ab3_xY9-Ab3_xY9-Ab3_xY9-"); // 32 characters

// Reading the hosts from the build's origins keeps the link rows valid when an origin changes.
QString provenanceHost() { return QUrl(QString::fromUtf8(build::originProductionNew)).host(); }
QString provenanceBetaHost() { return QUrl(QString::fromUtf8(build::originBetaNew)).host(); }

// The shared time is set before the edit runs, so an edit could still replace it. The parameter is
// a plain function pointer, which a lambda converts to only when it captures nothing. kToken can
// be used in such lambdas because it has namespace scope; a local such as host cannot.
SignupProvenance provenanceWith(void (*edit)(SignupProvenance&))
{
    SignupProvenance p;
    p.at = kRecorded;
    edit(p);
    return p;
}

} // namespace

TEST(SignupProvenanceRules, ReferenceRulesCleanOrRefuse)
{
    // The three rules share one signature, so a row can carry the rule it tests as a pointer.
    struct Row {
        const char* name;
        std::optional<QString> (*rule)(const QString&);
        QString input;
        std::optional<QString> expected;
    };
    // Lengths are tested on both sides of their limits: exactly 32 for a token, 2 to 40 for a
    // handle, 1 to 80 for a slug. The rows with a full stop and an inner space are still 32
    // characters long, so the character fails them and not the length. Outer whitespace is trimmed
    // before the length is checked, and a handle is lower-cased while a token keeps its case.
    const Row rows[] = {
        {"token 32", SignupProvenance::normalizedToken, kToken, kToken},
        {"token 31", SignupProvenance::normalizedToken, kToken.left(31), std::nullopt},
        {"token 33", SignupProvenance::normalizedToken, kToken + "a", std::nullopt},
        {"token full stop", SignupProvenance::normalizedToken, kToken.left(31) + ".", std::nullopt},
        {"token inner space", SignupProvenance::normalizedToken, kToken.left(15) + " " + kToken.mid(16), std::nullopt},
        {"token trimmed, case kept", SignupProvenance::normalizedToken, "  " + kToken + "\n", kToken},
        {"handle 1", SignupProvenance::normalizedHandle, "a", std::nullopt},
        {"handle 2", SignupProvenance::normalizedHandle, "a1", QStringLiteral("a1")},
        {"handle 40", SignupProvenance::normalizedHandle, QString(40, 'h'), QString(40, 'h')},
        {"handle 41", SignupProvenance::normalizedHandle, QString(41, 'h'), std::nullopt},
        {"handle capitals", SignupProvenance::normalizedHandle, " Ada-Rossi ", QStringLiteral("ada-rossi")},
        {"handle hyphen first", SignupProvenance::normalizedHandle, "-ada", std::nullopt},
        {"handle underscore", SignupProvenance::normalizedHandle, "ada_rossi", std::nullopt},
        {"handle accented", SignupProvenance::normalizedHandle, QStringLiteral("adà"), std::nullopt},
        {"slug 1", SignupProvenance::normalizedSlug, "x", QStringLiteral("x")},
        {"slug 80", SignupProvenance::normalizedSlug, QString(80, 's'), QString(80, 's')},
        {"slug 81", SignupProvenance::normalizedSlug, QString(81, 's'), std::nullopt},
        {"slug empty", SignupProvenance::normalizedSlug, "", std::nullopt},
        {"slug blank", SignupProvenance::normalizedSlug, "  ", std::nullopt},
    };
    for (const Row& row : rows)
        EXPECT_EQ(row.rule(row.input), row.expected) << row.name;
}

TEST(SignupProvenanceRules, LinksNameTheirReference)
{
    const QString host = provenanceHost();
    const QString handle = QStringLiteral("ada-rossi");
    struct Row {
        QString link;
        std::optional<SignupProvenance> expected;
    };
    const auto with = [](auto edit) { return std::optional<SignupProvenance>(provenanceWith(edit)); };
    const Row rows[] = {
        {"https://" + host + "/invito/" + kToken, with([](SignupProvenance& p) { p.inviteRef = kToken; })},
        {"https://" + provenanceBetaHost() + "/invite/" + kToken,
         with([](SignupProvenance& p) { p.inviteRef = kToken; })},
        {"https://" + host.toUpper() + "/INVITO/" + kToken, with([](SignupProvenance& p) { p.inviteRef = kToken; })},
        {"https://" + host + "/Card/Ada-Rossi", with([](SignupProvenance& p) { p.cardHandle = "ada-rossi"; })},
        {"https://" + host + "/card/ada-rossi?x=1&e=Fiera-2026&e=other", with([](SignupProvenance& p) {
             // The first e parameter counts and the second is ignored. Its slug is lower-cased,
             // and the event takes its handle from the card in the path.
             p.cardHandle = "ada-rossi";
             p.eventRef = SignupEventRef{"ada-rossi", "fiera-2026"};
         })},
        {"https://" + host + "/card/ada-rossi?e=bad_slug",
         with([](SignupProvenance& p) { p.cardHandle = "ada-rossi"; })},
        {"https://" + host + "/card/ada-rossi?e=", with([](SignupProvenance& p) { p.cardHandle = "ada-rossi"; })},
        {"https://" + host + "/card/-bad", std::nullopt},
        {"https://" + host + "/l/clienti-2026/extra", with([](SignupProvenance& p) { p.listRef = "clienti-2026"; })},
        {"https://" + host + "/c/" + kToken, with([](SignupProvenance& p) { p.shareRef = kToken; })},
        {"quenta://card/" + handle, with([](SignupProvenance& p) { p.cardHandle = "ada-rossi"; })},
        {"QUENTA://invito/" + kToken, with([](SignupProvenance& p) { p.inviteRef = kToken; })},
        {"https://" + host + "/invito/short", std::nullopt},
        {"https://" + host + "/invito", std::nullopt},
        {"quenta://card", std::nullopt},
        {"https://" + host + "/deals/42", std::nullopt},
        {"http://" + host + "/invito/" + kToken, std::nullopt},
        {"https://evil.example/invito/" + kToken, std::nullopt},
        {"https://" + host + ".evil.example/invito/" + kToken, std::nullopt},
        {"ftp://" + host + "/invito/" + kToken, std::nullopt},
    };
    for (const Row& row : rows)
        EXPECT_EQ(SignupProvenance::parse(QUrl(row.link), kRecorded), row.expected) << row.link.toStdString();
}

TEST(SignupProvenanceRules, TextReadsLinksThenCodes)
{
    const QString host = provenanceHost();
    const auto invite = provenanceWith([](SignupProvenance& p) { p.inviteRef = kToken; });
    struct Row {
        QString text;
        std::optional<SignupProvenance> expected;
    };
    // Text is read more loosely than a QUrl: http and a missing scheme are accepted, and the full
    // stop that ends a sentence is not taken into the token. A bare token counts as an invite, but
    // a bare handle gives nothing, since an ordinary word could look the same. A link to a foreign
    // host gives nothing either; the valid token inside it is not picked up as a code.
    const Row rows[] = {
        {"http://" + host + "/invito/" + kToken, invite},
        {"Ciao! Iscriviti qui: https://" + host + "/invito/" + kToken + ". A presto", invite},
        {host + "/invito/" + kToken, invite},
        {"  " + kToken + "\n", invite},
        {"ada-rossi", std::nullopt},
        {"   ", std::nullopt},
        {"https://evil.example/invito/" + kToken, std::nullopt},
    };
    for (const Row& row : rows)
        EXPECT_EQ(SignupProvenance::parse(row.text, kRecorded), row.expected) << row.text.toStdString();
}

TEST(SignupProvenanceRules, MergeExpiryEntryAndIntake)
{
    SignupProvenance stored = provenanceWith([](SignupProvenance& p) {
        p.inviteRef = kToken;
        p.inviterName = "Giulia";
    });
    SignupProvenance newer = provenanceWith([](SignupProvenance& p) { p.cardHandle = "ada-rossi"; });
    newer.at = kRecorded.addingSeconds(60);
    // The newer record wins field by field and the stored one fills the gaps: the card handle
    // comes from newer, the invite and the inviter's name from stored.
    const SignupProvenance merged = stored.merging(newer);
    EXPECT_EQ(merged.inviteRef, kToken);
    EXPECT_EQ(merged.cardHandle, QStringLiteral("ada-rossi"));
    EXPECT_EQ(merged.inviterName, QStringLiteral("Giulia"));
    // Both an invite and a card are set here, and the invite decides the entry.
    EXPECT_EQ(merged.entry(), OnboardingEntry::invite);
    EXPECT_EQ(merged.at, newer.at);
    EXPECT_EQ(newer.merging(stored).at, newer.at); // the later time, whichever is newer

    // A malformed newer reference replaces the stored one and is then dropped by the cleaning.
    const auto malformed = provenanceWith([](SignupProvenance& p) { p.inviteRef = "not-a-token"; });
    EXPECT_EQ(stored.merging(malformed).inviteRef, std::nullopt);

    // The limit itself still counts as fresh: at exactly maxAge seconds the record is valid, one
    // second later it is expired.
    EXPECT_FALSE(stored.isExpired(kRecorded.addingSeconds(SignupProvenance::maxAge)));
    EXPECT_TRUE(stored.isExpired(kRecorded.addingSeconds(SignupProvenance::maxAge + 1)));

    // An event goes before the card handle set beside it, and an inviter's name alone is no
    // reference, so it gives direct. The last row is used again below as entries[4], so a row
    // inserted before it would change what that later check tests.
    const std::pair<SignupProvenance, OnboardingEntry> entries[] = {
        {provenanceWith([](SignupProvenance& p) {
             p.cardHandle = "ada";
             p.eventRef = SignupEventRef{"ada", "fiera"};
         }),
         OnboardingEntry::event},
        {provenanceWith([](SignupProvenance& p) { p.cardHandle = "ada"; }), OnboardingEntry::card},
        {provenanceWith([](SignupProvenance& p) { p.listRef = "l1"; }), OnboardingEntry::list},
        {provenanceWith([](SignupProvenance& p) { p.shareRef = kToken; }), OnboardingEntry::share},
        {provenanceWith([](SignupProvenance& p) { p.inviterName = "Giulia"; }), OnboardingEntry::direct},
    };
    for (const auto& [provenance, entry] : entries)
        EXPECT_EQ(provenance.entry(), entry) << encodeJson(provenance).constData();

    // An event carries a handle of its own, which stands in when no card handle is set; merged has
    // a card handle and uses that.
    const auto eventOnly = provenanceWith([](SignupProvenance& p) { p.eventRef = SignupEventRef{"ada", "fiera"}; });
    EXPECT_EQ(eventOnly.signupCardHandle(), QStringLiteral("ada"));
    EXPECT_EQ(merged.signupCardHandle(), QStringLiteral("ada-rossi"));

    const auto nameOnly = entries[4].first;
    // A record with a name but no reference is ignored even when the flag is true. For one with a
    // reference the flag chooses between recording it at once and asking for confirmation first,
    // and both answers carry the record along.
    EXPECT_EQ(SignupProvenanceIntake::decide(nameOnly, true), SignupProvenanceIntake{SignupProvenanceIntake::Ignore{}});
    EXPECT_EQ(SignupProvenanceIntake::decide(stored, true),
              SignupProvenanceIntake{SignupProvenanceIntake::Record{stored}});
    EXPECT_EQ(SignupProvenanceIntake::decide(stored, false),
              SignupProvenanceIntake{SignupProvenanceIntake::Confirm{stored}});
}

TEST(SignupProvenanceRules, NormalizedConstructionCleansEveryField)
{
    // Each argument is cleaned on its own, so a bad one leaves its neighbours standing. The event
    // counts only as a pair: Ada would pass as a handle, but the slug with a space drops both
    // halves.
    const auto p = SignupProvenance::normalized(" " + kToken, QStringLiteral("ADA"), SignupEventRef{"Ada", "bad slug"},
                                                QStringLiteral("Lista-1"), QStringLiteral("short"),
                                                QStringLiteral("  \n"), kRecorded);
    EXPECT_EQ(p.inviteRef, kToken);
    EXPECT_EQ(p.cardHandle, QStringLiteral("ada"));
    EXPECT_EQ(p.eventRef, std::nullopt);
    EXPECT_EQ(p.listRef, QStringLiteral("lista-1"));
    EXPECT_EQ(p.shareRef, std::nullopt);
    EXPECT_EQ(p.inviterName, std::nullopt);
    EXPECT_EQ(SignupProvenance::normalized({}, {}, {}, {}, {}, QStringLiteral(" Giulia "), kRecorded).inviterName,
              QStringLiteral("Giulia"));
}

TEST(SignupProvenanceCoding, StoredFormKeepsWhatWasWritten)
{
    const auto p = provenanceWith([](SignupProvenance& p) {
        p.cardHandle = "ada";
        p.eventRef = SignupEventRef{"ada", "fiera"};
    });
    EXPECT_EQ(decode<SignupProvenance>(encodeJson(p)), p);
    // References that are not set leave no key behind, and the time is written last.
    EXPECT_EQ(encodedKeys(p), (QStringList{"cardHandle", "eventRef", "at"}));
    // Decoding applies no rule: a malformed stored reference stays until a merge cleans it.
    EXPECT_EQ(decode<SignupProvenance>(withKey(encodeJson(p), "inviteRef", R"("short")")).inviteRef,
              QStringLiteral("short"));
    // The time is mandatory. The references are optional, but one that is present must have the
    // right type and shape: a number for listRef or an event without its slug throws instead of
    // reading as absent.
    EXPECT_THROW(decode<SignupProvenance>(withKey(encodeJson(p), "at", nullptr)), DecodeError);
    EXPECT_THROW(decode<SignupProvenance>(withKey(encodeJson(p), "listRef", "3")), DecodeError);
    EXPECT_THROW(decode<SignupProvenance>(withKey(encodeJson(p), "eventRef", R"({"handle":"ada"})")), DecodeError);
    EXPECT_EQ(encodeJson(SignupCardRef{"ada"}), R"({"handle":"ada"})");
    EXPECT_THROW(decode<SignupCardRef>("{}"), DecodeError);
}
