/*
 * Pins how vCard text becomes a contact draft: recognition, line handling, names, channels, and
 * agreement with the writer used for sharing. Most tests join a list of lines into a card, parse
 * it and compare the draft's fields. The parser gives no draft for text that is no card or holds
 * too little to identify a contact. The last test feeds it cards made by
 * `ContactShareVCard::build`, so escaping in the writer and unescaping in the parser have to
 * match.
 */
#include "Models/Cards/ContactShareVCard.h"
#include "Models/Contacts/VCardReading.h"

#include <gtest/gtest.h>

#include <QStringList>

using namespace talvo::models;

namespace {

// Breaks go between the lines, not after the last one, so these cards also show that END:VCARD
// needs no line break behind it.
QString vcardText(const QStringList& lines, const char* breakText = "\r\n")
{
    return lines.join(QString::fromLatin1(breakText));
}

// Gives an empty list for a missing list as well as for an empty one, so a check through it does
// not tell the two apart.
QStringList channelValues(const std::optional<QList<ContactChannel>>& channels)
{
    QStringList values;
    if (channels) {
        for (const ContactChannel& channel : *channels)
            values.append(channel.value);
    }
    return values;
}

} // namespace

TEST(VCardParser, Recognition)
{
    // Leading white space and letter case do not matter. A byte order mark is accepted directly
    // before BEGIN, but not with spaces between them.
    EXPECT_TRUE(VCardParser::isVCard(QStringLiteral(" \r\n\tbegin:vcard\nEND:VCARD")));
    EXPECT_TRUE(VCardParser::isVCard(QStringLiteral("\ufeffBEGIN:VCARD")));
    EXPECT_FALSE(VCardParser::isVCard(QStringLiteral("BEGIN:VCALENDAR")));
    EXPECT_FALSE(VCardParser::isVCard(QStringLiteral("\ufeff  BEGIN:VCARD")));
    EXPECT_FALSE(VCardParser::parse(QStringLiteral("FN:Mario Rossi")));
}

TEST(VCardParser, LineBreaksFoldsAndNames)
{
    // Covers several rules at once. FN wins although N comes first. The line starting with a space
    // continues NOTE, giving "abcdef" without the space. The blank line is skipped. In ORG the
    // escaped comma belongs to the name, and the part after the semicolon is left out.
    const QStringList lines{"BEGIN:VCARD",
                            "VERSION:3.0",
                            "N:Rossi;Mario;Luigi;Dr.;",
                            "FN:Mario Rossi",
                            "NOTE:abc",
                            " def",
                            "",
                            "ORG:Alpha\\, Beta;Sales \t",
                            "END:VCARD"};
    for (const char* lineBreak : {"\r\n", "\r", "\n"}) {
        const auto draft = VCardParser::parse(vcardText(lines, lineBreak));
        ASSERT_TRUE(draft) << lineBreak;
        EXPECT_EQ(draft->contactName, QStringLiteral("Mario Rossi"));
        EXPECT_EQ(draft->notes, QStringLiteral("abcdef"));
        EXPECT_EQ(draft->company, "Alpha, Beta");
    }

    // Without FN the name is put together as given, middle, family, and the prefix "Dr." is left
    // out. A card without ORG gives an empty company, not a missing one.
    const auto structured = VCardParser::parse(vcardText({"BEGIN:VCARD", "N:Family;Given;Middle;Dr.;", "END:VCARD"}));
    ASSERT_TRUE(structured);
    EXPECT_EQ(structured->contactName, QStringLiteral("Given Middle Family"));
    EXPECT_EQ(structured->company, "");

    // An empty structured name leaves room for a later one; a first FN that unescapes to nothing still wins.
    const auto later =
        VCardParser::parse(vcardText({"BEGIN:VCARD", "FN:\\", "N:;;;;", "N:Verdi;Anna;;;", "END:VCARD"}));
    ASSERT_TRUE(later);
    EXPECT_EQ(later->contactName, QStringLiteral("Anna Verdi"));

    // White space at the end of a line goes before the continuation is joined, so "a " and " b"
    // give "ab" and not "a b".
    const auto trailing = VCardParser::parse(vcardText({"BEGIN:VCARD", "NOTE:a ", " b", "ORG:X", "END:VCARD"}));
    EXPECT_EQ(trailing->notes, QStringLiteral("ab"));

    // After the C++ escapes the card holds `\n`, `\;` and `\\`, which are read as a line break, a
    // semicolon and one backslash.
    const auto escaped =
        VCardParser::parse(vcardText({"BEGIN:VCARD", "ORG:X", "NOTE:prima\\nseconda\\;\\\\", "END:VCARD"}));
    EXPECT_EQ(escaped->notes, QStringLiteral("prima\nseconda;\\"));
}

TEST(VCardParser, ChannelsLabelsAndSlots)
{
    // The `item1.` prefix is ignored, and so are PHOTO and the unknown X-CUSTOM line. The two
    // spellings of the address differ in case alone and count as one; the first is kept.
    const auto draft = VCardParser::parse(vcardText({
        "BEGIN:VCARD",
        "item1.EMAIL;type=INTERNET;type=pref:mario@acme.it",
        "EMAIL:MARIO@ACME.IT",
        "TEL;TYPE=CELL:+39 333 1234567",
        "TEL;VALUE=uri:tel:+39021234",
        "TEL;TYPE=\"voice,cell\":02 5555",
        "TEL;TYPE=VOICE:06 1111",
        "TEL;WORK:06 2222",
        "TITLE:CFO",
        "ROLE:Direttore",
        "URL:https://acme.it",
        "URL:https://altro.it",
        "PHOTO;ENCODING=b:AAAA",
        "X-CUSTOM:ignorato",
        "ORG:Acme;Vendite",
        "END:VCARD",
    }));
    ASSERT_TRUE(draft);
    EXPECT_EQ(draft->email, QStringLiteral("mario@acme.it"));
    // The list is left unset when one address remains, since `email` already holds it.
    EXPECT_EQ(draft->emails, std::nullopt);
    EXPECT_EQ(draft->phone, QStringLiteral("+39 333 1234567"));
    ASSERT_TRUE(draft->phones);
    // Order follows the card, and the first number is the primary one. A label comes from `cell`
    // or `work`, also inside a quoted list or as a bare parameter; VOICE alone gives none. The
    // `tel:` prefix stays in the value.
    EXPECT_EQ(*draft->phones,
              (QList<ContactChannel>{{"+39 333 1234567", QStringLiteral("cell"), true},
                                     {"tel:+39021234", std::nullopt, false},
                                     {"02 5555", QStringLiteral("cell"), false},
                                     {"06 1111", std::nullopt, false},
                                     {"06 2222", QStringLiteral("work"), false}}));
    // The first value fills the slot: ROLE does not replace TITLE, and the second URL does not
    // replace the first.
    EXPECT_EQ(draft->role, QStringLiteral("CFO"));
    EXPECT_EQ(draft->website, QStringLiteral("https://acme.it"));
    EXPECT_EQ(draft->company, "Acme");
    EXPECT_EQ(draft->contactName, std::nullopt);

    // Two cards in one text merge into one draft. The first has no name, so the second supplies
    // it, and the addresses of both are collected in order with a single primary.
    const auto two =
        VCardParser::parse(vcardText({"BEGIN:VCARD", "EMAIL;TYPE=INTERNET,WORK:a@acme.it", "EMAIL:b@acme.it",
                                      "END:VCARD", "BEGIN:VCARD", "FN:Secondo", "EMAIL:c@acme.it", "END:VCARD"}));
    ASSERT_TRUE(two);
    EXPECT_EQ(two->contactName, QStringLiteral("Secondo"));
    ASSERT_TRUE(two->emails);
    EXPECT_EQ(*two->emails,
              (QList<ContactChannel>{{"a@acme.it", QStringLiteral("work"), true},
                                     {"b@acme.it", std::nullopt, false},
                                     {"c@acme.it", std::nullopt, false}}));

    // A role and a note are not enough for a draft; adding a URL is, even though company and name
    // stay empty.
    EXPECT_FALSE(VCardParser::parse(vcardText({"BEGIN:VCARD", "TITLE:CFO", "NOTE:nota", "END:VCARD"})));
    const auto withURL =
        VCardParser::parse(vcardText({"BEGIN:VCARD", "TITLE:CFO", "NOTE:nota", "URL:acme.it", "END:VCARD"}));
    ASSERT_TRUE(withURL);
    EXPECT_EQ(withURL->company, "");
    EXPECT_EQ(withURL->role, QStringLiteral("CFO"));

    // Values are not decoded.
    const auto quoted =
        VCardParser::parse(vcardText({"BEGIN:VCARD", "FN;ENCODING=QUOTED-PRINTABLE:Caf=C3=A8", "END:VCARD"}));
    EXPECT_EQ(quoted->contactName, QStringLiteral("Caf=C3=A8"));
}

TEST(VCardParser, ReadsBackWhatTheShareWriterWrites)
{
    // The values hold characters with a meaning in vCard: a comma in the company, a line break in
    // the role, semicolons and commas in the addresses. Each must come back unchanged.
    const QString vcard = ContactShareVCard::build(
        QStringLiteral("Maria Luisa Anna Bianchi"), QStringLiteral("Direttrice\nvendite"),
        QStringLiteral("Bianchi, Verdi & C."), QStringLiteral("maria@bianchi.it"), QStringLiteral("+39 333 1234567"),
        QStringLiteral("https://linkedin.com/in/maria?a=1;b=2,3"), QStringLiteral("https://bianchi.it/p;x=1,2"));
    const auto draft = VCardParser::parse(vcard);
    ASSERT_TRUE(draft) << vcard.toStdString();
    EXPECT_EQ(draft->contactName, QStringLiteral("Maria Luisa Anna Bianchi"));
    EXPECT_EQ(draft->company, "Bianchi, Verdi & C.");
    EXPECT_EQ(draft->role, QStringLiteral("Direttrice\nvendite"));
    EXPECT_EQ(draft->email, QStringLiteral("maria@bianchi.it"));
    EXPECT_EQ(draft->phone, QStringLiteral("+39 333 1234567"));
    EXPECT_EQ(draft->website, QStringLiteral("https://bianchi.it/p;x=1,2"));

    // The LinkedIn address is the second URL line: read it through a card that carries it alone.
    const QString linkedinOnly =
        ContactShareVCard::build(QStringLiteral("Maria"), std::nullopt, std::nullopt, std::nullopt, std::nullopt,
                                 QStringLiteral("https://linkedin.com/in/maria?a=1;b=2,3"), std::nullopt);
    EXPECT_EQ(VCardParser::parse(linkedinOnly)->website, QStringLiteral("https://linkedin.com/in/maria?a=1;b=2,3"));

    // A CR inside a value is written as an escaped line break and reads back as one value.
    const auto injected = VCardParser::parse(
        ContactShareVCard::build(QStringLiteral("Mario"), QStringLiteral("CFO\rEMAIL:evil@x.it"), std::nullopt,
                                 std::nullopt, std::nullopt, std::nullopt, std::nullopt));
    ASSERT_TRUE(injected);
    EXPECT_EQ(injected->role, QStringLiteral("CFO\nEMAIL:evil@x.it"));
    // A bare CR ends a line for this parser, as the line break test shows. Written unescaped, the
    // rest of the role would be read as an EMAIL line of its own.
    EXPECT_EQ(injected->email, std::nullopt);
    EXPECT_EQ(channelValues(injected->emails), QStringList{});
}
