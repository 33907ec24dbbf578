/*
 * Runs the coach's text helpers over tables of input, limit and expected result, covering
 * whitespace folding, cutting to a length and folding for phrase matching. Two measures are kept
 * apart: the collapsing helpers count characters as a reader sees them, while endWithinUtf16Units
 * counts UTF-16 units. Neither may split a character, which the emoji and combining-accent cases
 * check.
 */
#include "CallCoach/Text/CoachText.h"
#include "CoachTesting.h"

#include <gtest/gtest.h>

using namespace talvo::coach;
using namespace talvo::coach::testing;

namespace {
// Three emoji of two units each plus two joiners of one unit make the 8. A cut by unit or by code
// point would break the sequence apart and show up in the result.
const QString family = QStringLiteral("\U0001F468\u200D\U0001F469\u200D\U0001F467"); // one character, 8 units
} // namespace

// The limit includes the ellipsis: at 5, abcdefgh keeps four characters and the mark is the fifth,
// while abcde fits and stays whole. The kept prefix is trimmed again, so "ab cdef" at 4 goes
// through "ab " to "ab" plus the mark. Limits of 1 and 0 leave the text uncut.
TEST(CoachText, CollapsedWhitespace)
{
    struct Case {
        QString text;
        int limit;
        QString expected;
    };
    const Case cases[] = {
        {QStringLiteral("  a\n\tb  "), 5, QStringLiteral("a b")},
        {QStringLiteral("abcdefgh"), 5, QStringLiteral("abcd") + ellipsis},
        {QStringLiteral("abcde"), 5, QStringLiteral("abcde")},
        {QStringLiteral("ab   cd efgh"), 5, QStringLiteral("ab c") + ellipsis},
        {QStringLiteral("ab cdef"), 4, QStringLiteral("ab") + ellipsis},
        {QStringLiteral("abcdefgh"), 1, QStringLiteral("abcdefgh")},
        {QStringLiteral("abcdefgh"), 0, QStringLiteral("abcdefgh")},
        {QStringLiteral(" \t\n\u2029 "), 5, QString()},
        {QStringLiteral("a\u00A0\u2003b"), 5, QStringLiteral("a b")},
        // Characters, not UTF-16 units, are counted and never split.
        {QStringLiteral("ab") + family + QStringLiteral("cd"), 4, QStringLiteral("ab") + family + ellipsis},
        {family + family, 3, family + family},
        {QStringLiteral("e\u0301e\u0301e\u0301"), 2, QStringLiteral("e\u0301") + ellipsis},
        {QStringLiteral("cafe\u0301 bar"), 5, QStringLiteral("cafe\u0301") + ellipsis},
        {QStringLiteral("cafe\u0301"), 4, QStringLiteral("cafe\u0301")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(collapsedWhitespace(c.text, c.limit), c.expected) << c.text.toStdString() << " / " << c.limit;
}

// Spaces and tabs shrink within a line, but line breaks between text survive, blank lines
// included. CR LF is one break, while two CRs in a row are two.
TEST(CoachText, CollapsedLinesKeepsParagraphs)
{
    struct Case {
        QString text;
        int limit;
        QString expected;
    };
    // 598 letters, a space and two letters make 601, one over the limit. The 599 characters kept
    // before the mark end in the space, so after trimming the result is 599 long, not 600.
    const QString long601 = QString(598, u'a') + QStringLiteral(" bc");
    const Case cases[] = {
        {QStringLiteral("  Primo   paragrafo \n\n\n\nSecondo\tparagrafo  "), 600,
         QStringLiteral("Primo paragrafo\n\n\n\nSecondo paragrafo")},
        {QStringLiteral("a\r\nb"), 600, QStringLiteral("a\nb")},
        {QStringLiteral("a\r\rb"), 600, QStringLiteral("a\n\nb")},
        {QStringLiteral("a\u2028b\u0085c"), 600, QStringLiteral("a\nb\nc")},
        {QStringLiteral("\n\n   x   \n \n"), 600, QStringLiteral("x")},
        {QString(600, u'a'), 600, QString(600, u'a')},
        // The prefix is trimmed again before the ellipsis.
        {long601, 600, QString(598, u'a') + ellipsis},
        {QStringLiteral("ab\ncdef"), 4, QStringLiteral("ab") + ellipsis},
        {QStringLiteral("ab\ncdef"), 1, QStringLiteral("ab\ncdef")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(collapsedLines(c.text, c.limit), c.expected) << c.text.toStdString();
}

TEST(CoachText, EndWithinUtf16UnitsKeepsWholeCharacters)
{
    // Two units long. The last 3 units of a, emoji, bc would begin inside the emoji, so it is
    // dropped whole and only bc comes back; with 4 it fits.
    const QString smile = QStringLiteral("\U0001F600");
    EXPECT_EQ(endWithinUtf16Units(QStringLiteral("abc"), 2), QStringLiteral("bc"));
    EXPECT_EQ(endWithinUtf16Units(QStringLiteral("abc"), 3), QStringLiteral("abc"));
    EXPECT_EQ(endWithinUtf16Units(QStringLiteral("a") + smile + QStringLiteral("bc"), 3), QStringLiteral("bc"));
    EXPECT_EQ(endWithinUtf16Units(QStringLiteral("a") + smile + QStringLiteral("bc"), 4), smile + QStringLiteral("bc"));
    EXPECT_EQ(endWithinUtf16Units(family + QStringLiteral("x"), 8), QStringLiteral("x"));
    EXPECT_EQ(endWithinUtf16Units(QStringLiteral("abc"), 0), QString());
}

// Accents go whether precomposed or combining, and each run of punctuation, space or emoji becomes
// one space, with none at the ends. Letters beyond Latin stay letters: omega is lowercased, and
// U+1D400, a surrogate pair, is not taken for a separator.
TEST(CoachText, FoldedForMatching)
{
    const std::pair<QString, QString> cases[] = {
        {QStringLiteral("Non c'è budget!"), QStringLiteral("non c e budget")},
        {QStringLiteral("È TROPPO caro..."), QStringLiteral("e troppo caro")},
        {QStringLiteral("l'anno prossimo"), QStringLiteral("l anno prossimo")},
        {QStringLiteral("  ...Perché?  "), QStringLiteral("perche")},
        {QStringLiteral("Ça\nva, 3 volte"), QStringLiteral("ca va 3 volte")},
        {QStringLiteral("non e\u0301 caro"), QStringLiteral("non e caro")},
        {QStringLiteral("?!  --"), QString()},
        {QString(), QString()},
        {QStringLiteral("prezzo\U0001F600alto"), QStringLiteral("prezzo alto")},
        {QStringLiteral("ÀNCHE Così, PERCHÉ NO"), QStringLiteral("anche cosi perche no")},
        {QStringLiteral("Ωmega \U0001D400x"), QStringLiteral("ωmega \U0001D400x")},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(foldedForMatching(text), expected) << text.toStdString();
    // Words come from the folded text, so the comma and the dots leave no empty entries in the
    // list.
    EXPECT_EQ(
        matchingWords(QStringLiteral(" Si, ma... costa troppo! ")),
        (QStringList{QStringLiteral("si"), QStringLiteral("ma"), QStringLiteral("costa"), QStringLiteral("troppo")}));
}
