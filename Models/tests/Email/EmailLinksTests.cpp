/*
 * Checks how message text is cut into plain runs and clickable links, and which addresses may
 * become a mailto link. The segment tests flatten the result into one string, so order, label and
 * target are compared together. The address tests run the validity check and the link builder on
 * the same input and require them to agree.
 */
#include "Models/Email/EmailLinks.h"

#include <gtest/gtest.h>

#include <QUrlQuery>

using namespace talvo::models;
using EmailContent::LinkSegment;

namespace {

// A link shows both its label and its target, because shortening or an added scheme can make the
// two differ.
std::string describeSegments(const QList<LinkSegment>& segments)
{
    std::string out;
    for (const LinkSegment& s : segments) {
        if (s.kind == LinkSegment::Kind::text)
            out += "[text:" + s.text.toStdString() + "]";
        else
            out += "[link:" + s.text.toStdString() + "->" + s.url.toString().toStdString() + "]";
    }
    return out;
}

} // namespace

TEST(EmailLinkSegments, CutsTextIntoRunsAndLinks)
{
    // max is the label length above which a link is shortened; the target stays complete.
    struct Case {
        const char* text;
        int max;
        const char* expected;
    };
    const std::vector<Case> cases = {
        {"", 40, ""},
        {"Nessun link qui", 40, "[text:Nessun link qui]"},
        {"Visit www.example.com.", 40, "[text:Visit ][link:www.example.com->https://www.example.com][text:.]"},
        {"Vedi [https://example.com/a] ora", 40,
         "[text:Vedi ][link:https://example.com/a->https://example.com/a][text: ora]"},
        {"Vedi [https://example.com/a ora", 40,
         "[text:Vedi [][link:https://example.com/a->https://example.com/a][text: ora]"},
        {"Vedi https://example.com/a] ora", 40,
         "[text:Vedi ][link:https://example.com/a->https://example.com/a][text:] ora]"},
        {"Pronto?https://example.com/x?!", 40,
         "[text:Pronto?][link:https://example.com/x->https://example.com/x][text:?!]"},
        {"(https://example.com/y)", 40, "[text:(][link:https://example.com/y->https://example.com/y][text:)]"},
        {"https://a.it https://b.it", 40, "[link:https://a.it->https://a.it][text: ][link:https://b.it->https://b.it]"},
        // Upper-case WWW still gets a scheme: a link without one opens nothing.
        {"Sito WWW.Example.com", 40, "[text:Sito ][link:WWW.Example.com->https://www.example.com]"},
        {"https://www.example.com/docs/start", 10, "[link:example.com/\u2026->https://www.example.com/docs/start]"},
        {"https://www.example.com/", 10, "[link:example.com->https://www.example.com/]"},
        {"https://www.example.com", 10, "[link:example.com->https://www.example.com]"},
        {"http://[broken", 40, "[text:http://[broken]"},
    };
    for (const Case& c : cases) {
        const auto segments = EmailContent::linkSegments(QString::fromUtf8(c.text), c.max);
        std::string got = describeSegments(segments);
        EXPECT_EQ(got, c.expected) << c.text;
    }
}

TEST(MailtoLinks, AddressTestAndLink)
{
    const QString local = QString(64, u'a');
    const QString domain253 = QString(244, u'b') + QStringLiteral(".example"); // 252 characters
    const QString at254 = QStringLiteral("a@") + domain253;
    // Guards the arithmetic the table rests on: 2 characters for "a@" plus 252 for the domain. One
    // more character must cross the limit.
    ASSERT_EQ(at254.size(), 254);
    struct Case {
        QString address;
        bool valid;
    };
    // Surrounding whitespace is ignored, but inner spaces, control characters and line separators
    // are refused. So are commas, semicolons and question marks, which could add recipients or
    // header fields to a mailto link. The domain needs a dot, though not at either end.
    const std::vector<Case> cases = {
        {"giulia@ferretti.it", true},
        {"  giulia@ferretti.it \n", true},
        {"élodie@société.fr", true},
        {"a@b..c", true},
        {"a@b@c.it", false},
        {"@ferretti.it", false},
        {"a@.ferretti.it", false},
        {"a@ferretti.it.", false},
        {"a@ferretti", false},
        {"a,b@c.it", false},
        {"a b@c.it", false},
        {"a;b@c.it", false},
        {"a@c.it?cc=x@y.z", false},
        {"a\nb@c.it", false},
        {"a\u0007b@c.it", false},
        {"a\u2028b@c.it", false},
        {at254, true},
        {at254 + u'x', false},
        // The limit counts user-perceived characters, not UTF-16 units: an
        // emoji (two units) or a letter with a combining accent is one.
        {QStringLiteral("\U0001F600@") + domain253, true},
        {QStringLiteral("\U0001F600a@") + domain253, false},
        {QStringLiteral("e\u0301@") + domain253, true},
        {QStringLiteral("e\u0301\u0301a@") + domain253, false},
        {"", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MailtoLink::isValidAddress(c.address), c.valid) << c.address.toStdString();
        // url gives a link exactly when isValidAddress accepts the same text, so callers can rely
        // on either one.
        EXPECT_EQ(MailtoLink::url(c.address).has_value(), c.valid) << c.address.toStdString();
    }
    // The address is trimmed before the link is built, and the plus sign stays literal.
    EXPECT_EQ(MailtoLink::url(QStringLiteral("  giulia.neri+crm@ferretti.it ")),
              QUrl(QStringLiteral("mailto:giulia.neri+crm@ferretti.it")));
    EXPECT_EQ(MailtoLink::url(QStringLiteral("giulia@ferretti.it"))->toString(),
              QStringLiteral("mailto:giulia@ferretti.it"));
    EXPECT_FALSE(MailtoLink::url(QStringLiteral("giulia@ferretti.it"))->hasQuery());
}
