/*
 * Checks the text of the vCard built from a contact's shared fields, and the file name proposed
 * for it. Each row of the first table gives the seven arguments of build and the complete list of
 * lines expected, so a line that is missing, added or out of order fails the comparison. The rows
 * cover the splitting of names, escaping, blank fields and line breaks inside values. The second
 * table covers characters that fileName removes and the name it falls back to when nothing is
 * left.
 */
#include "Models/Cards/ContactShareVCard.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <optional>
#include <vector>

using namespace talvo::models;

namespace {

// The fields follow the argument order of build. Six of them are optional texts of the same type,
// so a swapped pair would still compile.
struct VCardRow {
    const char* what;
    QString name;
    std::optional<QString> role;
    std::optional<QString> company;
    std::optional<QString> email;
    std::optional<QString> phone;
    std::optional<QString> linkedin;
    std::optional<QString> website;
    QStringList lines; // joined with CR LF
};

} // namespace

TEST(ContactShareVCard, WritesTheCardLineByLine)
{
    const auto none = std::nullopt;
    // The last word of a name becomes the family part of N, and a single word fills that part
    // alone. FN keeps inner blanks, and a line break does not separate words. Backslash, comma and
    // semicolon gain a backslash, so the value \, is written as \\\, and a CR, LF or CR LF becomes
    // one \n. Blank values give no line. A website without a scheme gains https, while an existing
    // scheme stays. Long values are not folded. ORG comes before TITLE although role is passed
    // before company.
    const std::vector<VCardRow> rows{
        {"name only",
         "Mario Rossi",
         none,
         none,
         none,
         none,
         none,
         none,
         {"BEGIN:VCARD", "VERSION:3.0", "N:Rossi;Mario;;;", "FN:Mario Rossi", "END:VCARD"}},
        {"inner blanks",
         " Anna Maria  Rossi ",
         none,
         none,
         none,
         none,
         none,
         none,
         {"BEGIN:VCARD", "VERSION:3.0", "N:Rossi;Anna Maria;;;", "FN:Anna Maria  Rossi", "END:VCARD"}},
        {"one word",
         "Mario",
         none,
         none,
         none,
         none,
         none,
         none,
         {"BEGIN:VCARD", "VERSION:3.0", "N:Mario;;;;", "FN:Mario", "END:VCARD"}},
        {"semicolon",
         "Rossi;Mario",
         none,
         none,
         none,
         none,
         none,
         none,
         {"BEGIN:VCARD", "VERSION:3.0", "N:Rossi\\;Mario;;;;", "FN:Rossi\\;Mario", "END:VCARD"}},
        {"blank name with company",
         " \n ",
         none,
         QString("Ferretti"),
         none,
         none,
         none,
         none,
         {"BEGIN:VCARD", "VERSION:3.0", "ORG:Ferretti", "END:VCARD"}},
        {"nothing", "", none, none, none, none, none, none, {"BEGIN:VCARD", "VERSION:3.0", "END:VCARD"}},
        {"company with comma",
         "",
         none,
         QString("Rossi, Bianchi & C."),
         none,
         none,
         none,
         none,
         {"BEGIN:VCARD", "VERSION:3.0", "ORG:Rossi\\, Bianchi & C.", "END:VCARD"}},
        {"role on two lines",
         "",
         QString("Direttore\nvendite"),
         none,
         none,
         none,
         none,
         none,
         {"BEGIN:VCARD", "VERSION:3.0", "TITLE:Direttore\\nvendite", "END:VCARD"}},
        {"backslash and comma",
         "",
         QString("\\,"),
         none,
         none,
         none,
         none,
         none,
         {"BEGIN:VCARD", "VERSION:3.0", "TITLE:\\\\\\,", "END:VCARD"}},
        {"blank role and company",
         "",
         QString("  "),
         QString("\t"),
         none,
         none,
         none,
         none,
         {"BEGIN:VCARD", "VERSION:3.0", "END:VCARD"}},
        {"bare website",
         "",
         none,
         none,
         none,
         none,
         none,
         QString("ferretti.it"),
         {"BEGIN:VCARD", "VERSION:3.0", "URL:https://ferretti.it", "END:VCARD"}},
        {"website with a scheme",
         "",
         none,
         none,
         none,
         none,
         none,
         QString("ftp://ferretti.it"),
         {"BEGIN:VCARD", "VERSION:3.0", "URL:ftp://ferretti.it", "END:VCARD"}},
        {"blank website",
         "",
         none,
         none,
         none,
         none,
         none,
         QString("   "),
         {"BEGIN:VCARD", "VERSION:3.0", "END:VCARD"}},
        {"every line",
         "Giulia Neri",
         QString("CFO"),
         QString("Ferretti"),
         QString(" g@f.it "),
         QString("+39 02 1"),
         QString("https://www.linkedin.com/in/g"),
         QString("ferretti.it/a,b;c"),
         {"BEGIN:VCARD", "VERSION:3.0", "N:Neri;Giulia;;;", "FN:Giulia Neri", "ORG:Ferretti", "TITLE:CFO",
          "EMAIL;TYPE=INTERNET:g@f.it", "TEL;TYPE=CELL:+39 02 1", "URL:https://ferretti.it/a\\,b\\;c",
          "URL;TYPE=LinkedIn:https://www.linkedin.com/in/g", "END:VCARD"}},
        {"long value",
         "",
         QString(400, u'x'),
         none,
         none,
         none,
         none,
         none,
         {"BEGIN:VCARD", "VERSION:3.0", "TITLE:" + QString(400, u'x'), "END:VCARD"}},
        // A CR inside a value would end the line for a reader and start an injected property.
        {"role with a CR",
         "",
         QString("CFO\rEMAIL:evil@x.it"),
         none,
         none,
         none,
         none,
         none,
         {"BEGIN:VCARD", "VERSION:3.0", "TITLE:CFO\\nEMAIL:evil@x.it", "END:VCARD"}},
        {"role with a CR LF",
         "",
         QString("CFO\r\nURL:https://evil.example"),
         none,
         none,
         none,
         none,
         none,
         {"BEGIN:VCARD", "VERSION:3.0", "TITLE:CFO\\nURL:https://evil.example", "END:VCARD"}},
        {"name with a CR",
         "Anna\rRossi",
         none,
         none,
         none,
         none,
         none,
         none,
         {"BEGIN:VCARD", "VERSION:3.0", "N:Anna\\nRossi;;;;", "FN:Anna\\nRossi", "END:VCARD"}},
    };
    for (const auto& row : rows) {
        const QString card =
            ContactShareVCard::build(row.name, row.role, row.company, row.email, row.phone, row.linkedin, row.website);
        // The joined text has no line break after END:VCARD, so the card must not end with one
        // either.
        EXPECT_EQ(card, row.lines.join("\r\n")) << row.what;
        // Every line break of the text is a CR LF between two lines of the table.
        EXPECT_EQ(card.count(u'\r'), row.lines.size() - 1) << row.what;
        // The full card has 11 lines and therefore 10 breaks. A bare CR or LF left in a value
        // would raise one of the two counts.
        EXPECT_EQ(card.count(u'\n'), row.lines.size() - 1) << row.what;
    }
}

TEST(ContactShareVCard, FileNames)
{
    // Slashes, colons, question marks, angle brackets, control characters, the line separator
    // U+2028 and the direction mark U+202E are removed without putting a blank in their place,
    // while accented letters stay. The joiner inside the emoji goes too, which leaves two separate
    // pictures. Outer blanks are trimmed, and an empty result becomes Contatto. The NUL is added
    // as a QChar because a string literal would end there.
    const std::vector<std::pair<QString, QString>> rows{
        {"Mario Rossi", "Mario Rossi.vcf"},
        {"Mario/Rossi: CEO?", "MarioRossi CEO.vcf"},
        {" ", "Contatto.vcf"},
        {"???", "Contatto.vcf"},
        {"<>", "Contatto.vcf"},
        {"  Anna  ", "Anna.vcf"},
        {"Mario\nRossi", "MarioRossi.vcf"},
        {"Mario\r\nRossi", "MarioRossi.vcf"},
        {QString("Anna") + QChar(0) + "Rossi", "AnnaRossi.vcf"},
        {QString("Anna") + QChar(0x2028) + QChar(0x202E) + "Rossi", "AnnaRossi.vcf"},
        {QString(QChar(0)) + "\n", "Contatto.vcf"},
        {QString::fromUtf8("Élodie 👩‍💻"), QString::fromUtf8("Élodie 👩💻.vcf")},
    };
    for (const auto& [name, file] : rows)
        EXPECT_EQ(ContactShareVCard::fileName(name), file) << name.toStdString();
}
