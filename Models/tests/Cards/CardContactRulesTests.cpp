#include "Models/Cards/CardContactRules.h"

#include <gtest/gtest.h>

#include <QString>

#include <optional>
#include <vector>

using namespace talvo::models;
namespace rules = talvo::models::CardContactRules;

namespace {

QString scalars(std::initializer_list<char32_t> list)
{
    return QString::fromUcs4(list.begin(), static_cast<qsizetype>(list.size()));
}

} // namespace

TEST(CardContactRules, EmailValidity)
{
    struct Row {
        QString text;
        bool valid;
    };
    const std::vector<Row> rows{
        {"anna@ferretti.it", true},
        {"anna@localhost", true},
        {"  anna@ferretti.it \n", true},
        {QChar(0xFEFF) + QString("anna@ferretti.it"), true},
        {"anna@@ferretti.it", false},
        {"anna@ferretti@it", false},
        {"@ferretti.it", false},
        {"anna@", false},
        {"an na@ferretti.it", false},
        {"anna@ferretti.it?subject=x", false},
        {"anna&co@ferretti.it", false},
        {"anna%40@ferretti.it", false},
        {"anna:x@ferretti.it", false},
        {"anna/x@ferretti.it", false},
        {"anna#x@ferretti.it", false},
        {"anna\\x@ferretti.it", false},
        {"anna" + QString(QChar(0x200B)) + "@ferretti.it", false},
        {"", false},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(rules::isValidEmail(row.text), row.valid) << row.text.toStdString();
        EXPECT_EQ(rules::mailtoURL(row.text).has_value(), row.valid) << row.text.toStdString();
    }
    EXPECT_FALSE(rules::isValidEmail(std::nullopt));
    EXPECT_EQ(rules::mailtoURL(" anna@ferretti.it ")->toString(), "mailto:anna@ferretti.it");
}

TEST(CardContactRules, PhonesAndDialNumbers)
{
    struct Row {
        QString text;
        std::optional<QString> dial;
    };
    const std::vector<Row> rows{
        {"+39 (02) 123-45.67", QString("+39021234567")},
        {"12345", std::nullopt},
        {"123456", QString("123456")},
        {"123456789012345", QString("123456789012345")},
        {"1234567890123456", std::nullopt},
        {"+39 02 +1234567", std::nullopt},
        {"02 1234567 int 4", std::nullopt},
        {"02/1234567", std::nullopt},
        {"+", std::nullopt},
        {"+39" + QString(QChar(0x00A0)) + "02" + QChar(0x202F) + "123" + QChar(0x2007) + "4567",
         QString("+39021234567")},
        {"  333 1234567  ", QString("3331234567")},
        {QString::fromUtf8("٣٣٣١٢٣٤٥٦٧"), std::nullopt},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(rules::dialNumber(row.text), row.dial) << row.text.toStdString();
        EXPECT_EQ(rules::isValidPhone(row.text), row.dial.has_value()) << row.text.toStdString();
    }
    EXPECT_EQ(rules::digitsOnly(QString("+39 (02) ٣4")), "39024");
    EXPECT_EQ(rules::digitsOnly(std::nullopt), "");
    EXPECT_EQ(rules::cleanedPhone(std::nullopt), "");
}

TEST(CardContactRules, Labels)
{
    const QString sixty(60, u'a');
    const QString joiner(QChar(0x200D));
    const QString familyEmoji = scalars({0x1F468, 0x200D, 0x1F469, 0x200D, 0x1F467});
    struct Row {
        QString text;
        std::optional<QString> label;
    };
    const std::vector<Row> rows{
        {"  Sito  ", QString("Sito")},
        {sixty, sixty},
        {sixty + "b", sixty},
        // The 60th scalar is a joiner between two ordinary scalars: kept by the check, dropped after the cut.
        {QString(59, u'a') + joiner + "b", QString(59, u'a')},
        // Sixty scalars counted, not UTF-16 units: 59 emoji of two units each and one letter.
        {QString(scalars({0x1F600})).repeated(59) + "xy", QString(scalars({0x1F600})).repeated(59) + "x"},
        {"   \n ", std::nullopt},
        {"Sito" + QString(QChar(0x202E)) + "moc", std::nullopt},
        {"Si" + QString(QChar(0x200B)) + "to", std::nullopt},
        {joiner + "Sito", std::nullopt},
        {"Sito" + joiner + joiner + "x", std::nullopt},
        {"Famiglia " + familyEmoji, "Famiglia " + familyEmoji},
    };
    for (const auto& row : rows)
        EXPECT_EQ(rules::cleanLabel(row.text), row.label) << row.text.toStdString();
    EXPECT_EQ(rules::cleanLabel(std::nullopt), std::nullopt);
    EXPECT_FALSE(rules::containsUnsafeInvisibleCharacters(""));
    EXPECT_TRUE(rules::containsControlCharacters(familyEmoji));
}

TEST(CardContactRules, SafeLinks)
{
    const QString host = "https://example.com/";
    struct Row {
        QString text;
        std::optional<QString> link;
    };
    const std::vector<Row> rows{
        {"example.com", QString("https://example.com/")},
        {"  https://example.com/a?b=1#c ", QString("https://example.com/a?b=1#c")},
        {"http://example.com", QString("http://example.com/")},
        {"HTTPS://example.com/x", QString("https://example.com/x")},
        {"//example.com/x", std::nullopt},
        {"https://example.com\\x", std::nullopt},
        {"https://user:secret@example.com/", std::nullopt},
        {"https://user@example.com/", std::nullopt},
        {"anna@ferretti.it", std::nullopt},
        {"ftp://example.com/", std::nullopt},
        {"javascript:alert(1)", std::nullopt},
        {"example.com:8080/path", std::nullopt},
        {"https://exa mple.com/", std::nullopt},
        {"https://example.com/a" + QString(QChar(0x200B)), std::nullopt},
        {host + QString(500 - host.size(), u'a'), host + QString(500 - host.size(), u'a')},
        {host + QString(501 - host.size(), u'a'), std::nullopt},
        {"mailto:anna@ferretti.it", QString("mailto:anna@ferretti.it")},
        {"mailto:anna%40ferretti.it", QString("mailto:anna@ferretti.it")},
        {"mailto:anna@ferretti.it?subject=ciao", std::nullopt},
        {"mailto:", std::nullopt},
        {"tel:+39 02 1234567", std::nullopt}, // a raw space is no URL,
        {"tel:+39%2002%201234567", QString("tel:+39021234567")},
        {"tel:12", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& row : rows)
        EXPECT_EQ(rules::safeLinkURL(row.text), row.link) << row.text.toStdString();
    EXPECT_EQ(rules::safeLinkURL(std::nullopt), std::nullopt);
}

TEST(CardContactRules, SocialProfiles)
{
    using K = rules::SocialKind;
    const QString linkedinBase = QStringLiteral("https://www.") + CardServiceDomains::linkedin + "/in/";
    const QString instagramBase = QStringLiteral("https://") + CardServiceDomains::instagram + "/";
    struct Row {
        K kind;
        QString text;
        std::optional<QString> profile;
    };
    const std::vector<Row> rows{
        {K::linkedin, "mario-rossi", linkedinBase + "mario-rossi"},
        {K::linkedin, "@mario-rossi", linkedinBase + "mario-rossi"},
        {K::linkedin, "ab", std::nullopt},
        {K::linkedin, "abc", linkedinBase + "abc"},
        {K::linkedin, QString(100, u'a'), linkedinBase + QString(100, u'a')},
        {K::linkedin, QString(101, u'a'), std::nullopt},
        {K::linkedin, "...", std::nullopt},
        {K::linkedin, "NONE", std::nullopt},
        {K::linkedin, "Undefined", std::nullopt},
        {K::linkedin, "www.linkedin.com/in/mario", QString("https://www.linkedin.com/in/mario")},
        {K::linkedin, "https://it.linkedin.com/in/mario", QString("https://it.linkedin.com/in/mario")},
        {K::linkedin, "https://linkedin.com.evil.example/in/mario", std::nullopt},
        {K::linkedin, "https://evillinkedin.com/in/mario", std::nullopt},
        {K::instagram, "m", instagramBase + "m"},
        {K::instagram, QString(30, u'a'), instagramBase + QString(30, u'a')},
        {K::instagram, QString(31, u'a'), std::nullopt},
        {K::instagram, "__", std::nullopt},
        {K::instagram, "@mario.rossi", instagramBase + "mario.rossi"},
        {K::instagram, "tbd", std::nullopt},
        {K::instagram, "mario-rossi", std::nullopt},
        {K::instagram, "   ", std::nullopt},
    };
    for (const auto& row : rows)
        EXPECT_EQ(rules::socialProfileURL(row.kind, row.text), row.profile) << row.text.toStdString();
}

TEST(CardContactRules, DisplayLinks)
{
    const std::vector<std::pair<QString, QString>> rows{
        {"https://example.com/path/", "example.com/path"},
        {"HTTP://Example.com", "Example.com"},
        {"mailto:anna@ferretti.it", "anna@ferretti.it"},
        {"tel:+3902", "+3902"},
        {"https://", "https://"},
        {"https:///", "https:///"},
        {"example.com//", "example.com"},
    };
    for (const auto& [text, shown] : rows)
        EXPECT_EQ(rules::displayLink(text), shown) << text.toStdString();
}

TEST(CardContactRules, ComparisonKeysOfTheSamePageAreEqual)
{
    const std::vector<std::vector<QString>> samePage{
        {"https://example.com/a", "http://example.com/a", "https://www.example.com/a/", "https://example.com:443/a",
         "http://example.com:80/a#top", "  HTTPS://EXAMPLE.COM/a//  ", "example.com/a", "//example.com/a"},
        {"https://example.com/a%2Fb", "https://example.com/a%2fb"},
        {"https://example.com/%7Euser", "https://example.com/~user"},
        {"https://xn--bcher-kva.example/", "https://bücher.example/"},
        {"example.com:8080/path", "https://example.com:8080/path"},
    };
    for (const auto& group : samePage)
        for (const QString& link : group)
            EXPECT_EQ(rules::comparisonKey(link, false), rules::comparisonKey(group.front(), false))
                << link.toStdString();

    // The escape stays encoded; the key as a whole is lower case.
    EXPECT_EQ(rules::comparisonKey(QString("https://example.com/a%2Fb"), false), "example.com/a%2fb");
    EXPECT_EQ(rules::comparisonKey(QString("https://www.Example.com:8443/a/"), false), "example.com:8443/a");
    EXPECT_NE(rules::comparisonKey(QString("https://example.com:8443/a"), false),
              rules::comparisonKey(QString("https://example.com/a"), false));
    EXPECT_NE(rules::comparisonKey(QString("https://example.com/a?x=1"), false),
              rules::comparisonKey(QString("https://example.com/a?x=2"), false));
    EXPECT_EQ(rules::comparisonKey(QString("https://example.com/a?x=1"), true),
              rules::comparisonKey(QString("https://example.com/a?x=2"), true));
    EXPECT_EQ(rules::comparisonKey(QString("https://Anna:pw@Example.com/A"), false), "https://anna:pw@example.com/a");
    EXPECT_EQ(rules::comparisonKey(QString("mailto:Anna@Ferretti.it"), false), "mailto:anna@ferretti.it");
    EXPECT_EQ(rules::comparisonKey(QString("https://exa mple.com/A#x"), true), "exa mple.com/a");
    EXPECT_EQ(rules::comparisonKey(std::nullopt, false), "");
    EXPECT_EQ(rules::comparisonKey(QString("   "), false), "");
}

TEST(CardContactRules, PunycodeDecoding)
{
    struct Row {
        QString input;
        std::optional<QString> decoded;
    };
    const std::vector<Row> rows{
        // Samples of RFC 3492, section 7.1.
        {"egbpdaj6bu4bxfgehfvwxn",
         scalars({0x0644, 0x064A, 0x0647, 0x0645, 0x0627, 0x0628, 0x062A, 0x0643, 0x0644, 0x0645, 0x0648, 0x0634,
                  0x0639, 0x0631, 0x0628, 0x064A, 0x061F})},
        {"ihqwcrb4cv8a8dqg056pqjye", QString::fromUtf8("他们为什么不说中文")},
        {"3B-ww4c5e180e575a65lsy2b", QString::fromUtf8("3年B組金八先生")},
        {"-> $1.00 <--", QString("-> $1.00 <-")},
        {"bcher-kva", QString::fromUtf8("bücher")},
        {"", QString()},
        {"99999999999", std::nullopt},               // overflows 32 bits
        {"bcher-kv", std::nullopt},                  // ends inside a number
        {"bcher-k!a", std::nullopt},                 // not a digit
        {QString::fromUtf8("bü-kva"), std::nullopt}, // a basic part above U+007F
        {"ib9b", std::nullopt},                      // decodes to U+D800, a surrogate
        {"dn32g", scalars({0x10FFFF})},
    };
    for (const auto& row : rows)
        EXPECT_EQ(rules::decodePunycodeLabel(row.input), row.decoded) << row.input.toStdString();
    EXPECT_EQ(rules::decodePunycodeLabel(QString(60, u'a') + "-"), std::nullopt);
    EXPECT_EQ(rules::decodePunycodeLabel(QString(58, u'a') + "-"), QString(58, u'a'));
}
