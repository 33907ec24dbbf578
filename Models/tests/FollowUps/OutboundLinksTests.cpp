/*
 * Checks the links built from loosely typed contact data for LinkedIn, WhatsApp, phone calls and
 * mail. The PulseOutboundURL functions return an optional link, empty when the input can't give
 * one, so callers must test it before use. Message texts are checked by parsing the finished link
 * again, which shows that reserved characters travel as data and don't split into further
 * parameters or a fragment.
 */
#include "Models/FollowUps/OutboundLinks.h"

#include <gtest/gtest.h>

#include <QUrlQuery>

using namespace talvo::models;

TEST(OutboundLinks, LinkedInForms)
{
    struct Case {
        const char* reference;
        std::optional<QString> expected; // the encoded text of the link
    };
    // A bare handle goes under /in/, while a path that already starts with in or company, in
    // either letter case, is kept as typed. A full web link keeps its own scheme if its host is
    // LinkedIn and is refused otherwise. Without a scheme, example.com/giulia is taken as a
    // handle.
    const std::vector<Case> cases = {
        {"giulianeri", "https://www.linkedin.com/in/giulianeri"},
        {"/company/ferretti", "https://www.linkedin.com/company/ferretti"},
        {"Company/Ferretti", "https://www.linkedin.com/Company/Ferretti"},
        {"linkedin://in/giulia", "https://www.linkedin.com/in/giulia"},
        {"www.linkedin.com/in/giulia", "https://www.linkedin.com/in/giulia"},
        {"http://linkedin.com/in/giulia", "http://linkedin.com/in/giulia"},
        {"https://example.com/giulia", std::nullopt},
        {"example.com/giulia", "https://www.linkedin.com/in/example.com/giulia"},
        {"   ", std::nullopt},
        {"in/andrè", "https://www.linkedin.com/in/andr%C3%A8"},
        {"in/o\u2019neil", "https://www.linkedin.com/in/o%E2%80%99neil"},
        {"in/giulia\U0001F600", "https://www.linkedin.com/in/giulia%F0%9F%98%80"},
    };
    for (const Case& c : cases) {
        const auto url = PulseOutboundURL::linkedIn(QString::fromUtf8(c.reference));
        // A mismatch ends the test here, so the expected text below is read only when it exists.
        ASSERT_EQ(url.has_value(), c.expected.has_value()) << c.reference;
        if (url) {
            EXPECT_EQ(QString::fromLatin1(url->toEncoded()), *c.expected) << c.reference;
        }
    }
    // The accented letter is kept as a letter, not as its escaped bytes.
    EXPECT_EQ(PulseOutboundURL::linkedIn(QStringLiteral("in/andrè"))->path(), QStringLiteral("/in/andrè"));
}

TEST(OutboundLinks, WhatsAppAndTel)
{
    // Only the digits of the number are kept, and an empty text adds no query to the link.
    const auto chat = PulseOutboundURL::whatsApp(QStringLiteral("+39 (333) 123-4567"), QString());
    ASSERT_TRUE(chat);
    EXPECT_EQ(chat->toString(), QStringLiteral("https://wa.me/393331234567"));
    EXPECT_FALSE(PulseOutboundURL::whatsApp(QStringLiteral("chiamami"), QStringLiteral("x")));
    // Left raw, & would start a new parameter, # would start a fragment, % would start an escape
    // and + could be read as a space.
    const QString text = QStringLiteral("Ciao & grazie = 100% #top +1\nA presto");
    const auto withText = PulseOutboundURL::whatsApp(QStringLiteral("3331234567"), text);
    ASSERT_TRUE(withText);
    const QUrlQuery query(*withText);
    EXPECT_EQ(query.queryItems(QUrl::FullyDecoded).size(), 1);
    EXPECT_EQ(query.queryItemValue(QStringLiteral("text"), QUrl::FullyDecoded), text);
    EXPECT_FALSE(withText->hasFragment());

    // Separators don't count towards the length: 1-2-3 has three digits and is refused, while +39
    // 12 has four and passes with its plus sign.
    EXPECT_FALSE(PulseOutboundURL::tel(QStringLiteral("1-2-3")));
    EXPECT_EQ(PulseOutboundURL::tel(QStringLiteral("+39 12")), QUrl(QStringLiteral("tel:+3912")));
    EXPECT_EQ(PulseOutboundURL::tel(QStringLiteral("12 34")), QUrl(QStringLiteral("tel:1234")));
    EXPECT_FALSE(PulseOutboundURL::tel(QStringLiteral("  ")));
}

TEST(OutboundLinks, MailtoCannotGainHeaders)
{
    // Text is needed on both sides of the @, and a line break inside the address refuses it, since
    // what follows could be read as another mail header.
    for (const char* address :
         {"@", "giulia@", "@ferretti.it", "giulia", "   ", "giulia@ferretti.it\r\nbcc:x@y.z", "giulia\n@ferretti.it"})
        EXPECT_FALSE(PulseOutboundURL::mailto(QString::fromUtf8(address), QStringLiteral("s"), QStringLiteral("b")))
            << address;

    const QString subject = QStringLiteral("Offerta #2 & sconto");
    // The body imitates extra cc and bcc fields and must come back whole as the one body value.
    const QString body = QStringLiteral("Totale 1+1=2&cc=x@y.z\r\nbcc=spia@z.it\nGrazie");
    // Spaces around the address are trimmed, not refused.
    const auto link = PulseOutboundURL::mailto(QStringLiteral("  giulia@ferretti.it "), subject, body);
    ASSERT_TRUE(link);
    EXPECT_EQ(link->scheme(), QStringLiteral("mailto"));
    EXPECT_EQ(link->path(), QStringLiteral("giulia@ferretti.it"));
    EXPECT_FALSE(link->hasFragment());
    const QUrlQuery query(*link);
    const auto items = query.queryItems(QUrl::FullyDecoded);
    ASSERT_EQ(items.size(), 2);
    EXPECT_EQ(items[0].first, QStringLiteral("subject"));
    EXPECT_EQ(items[0].second, subject);
    EXPECT_EQ(items[1].first, QStringLiteral("body"));
    EXPECT_EQ(items[1].second, body);
    // The decoded items can't show how the link was written, so the raw bytes are checked as well.
    const QByteArray encoded = link->toEncoded();
    EXPECT_FALSE(encoded.contains("\n"));
    EXPECT_FALSE(encoded.contains("&cc="));
    EXPECT_FALSE(encoded.contains("#"));

    // A null subject gets no parameter. With both texts absent the link has no query at all, not
    // even an empty one.
    const auto noSubject = PulseOutboundURL::mailto(QStringLiteral("a@b.it"), QString(), QStringLiteral("ciao"));
    ASSERT_TRUE(noSubject);
    EXPECT_EQ(QUrlQuery(*noSubject).queryItems().size(), 1);
    EXPECT_FALSE(PulseOutboundURL::mailto(QStringLiteral("a@b.it"), std::nullopt, std::nullopt)->hasQuery());
}
