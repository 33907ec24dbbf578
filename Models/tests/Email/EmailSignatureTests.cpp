/*
 * Feeds JSON to the e-mail signature models and checks what they decode to, which plain text they
 * give and what they write back. Records are lenient about bad members, which fall back to
 * defaults, but strict about their own shape and about a mailbox's id. Most cases start from wire
 * text and go through decode; the plain text and update body cases build their values directly.
 * Tables of rows cover the variants, each row traced so that a failure names its input.
 */
#include "Models/Email/EmailSignature.h"
#include "Support/Coding/Json.h"
#include "Support/Coding/WireText.h"

#include "Models/tests/ModelTesting.h"

using namespace talvo;
using namespace talvo::models;
using namespace talvo::models::testing;

namespace {

const QByteArray kSignatureSettingsJson = R"({
  "chosenSource": "gmail",
  "resolved": {"html": "<p>Marco Rossi</p><p>Vendite</p>", "text": "  ", "source": "gmail",
               "chosenSource": "gmail", "mailboxOverride": true,
               "footer": {"html": "", "text": "Talvo Srl \u2014 https://talvo.it"}},
  "options": {"card": {"source": "card", "available": true, "text": "Marco Rossi\nTalvo"},
              "gmail": "non un oggetto",
              "custom": {"source": "gmail", "available": "true", "html": " \n "}},
  "mailboxes": [{"emailAddress": "senza@id.it"},
                {"id": "mb-1", "emailAddress": "marco@talvo.it", "provider": "google", "overrideHtml": "<b>M</b>"},
                {"id": "mb-2", "emailAddress": "vendite@talvo.it", "provider": 7, "overrideHtml": "  "}],
  "footer": {"html": "", "text": "   "},
  "extra": true
})";

} // namespace

TEST(EmailSignature, RealisticSettingsDecodeLenientlyAndRoundTrip)
{
    const auto settings = decode<EmailSignatureSettings>(kSignatureSettingsJson);
    EXPECT_EQ(settings.chosenSource, EmailSignatureChoice::gmail);
    // Two spaces count as no text, so the plain text below has to come from the html, where each
    // paragraph becomes a line of its own.
    EXPECT_EQ(settings.resolved.text, std::nullopt);
    EXPECT_EQ(settings.resolved.plainText(), "Marco Rossi\nVendite");
    EXPECT_TRUE(settings.resolved.mailboxOverride);
    EXPECT_TRUE(settings.options.card.available);
    // The wire gives a string where an object belongs. The option then equals a default one that
    // carries the name of its own slot.
    EXPECT_EQ(settings.options.gmail, (EmailSignatureOption{EmailSignatureChoice::gmail}));
    // A present option is kept as decoded, even under another name.
    EXPECT_EQ(settings.options.custom.source, EmailSignatureChoice::gmail);
    // The string "true" is not a boolean and reads as false.
    EXPECT_FALSE(settings.options.custom.available);
    EXPECT_EQ(settings.options.custom.html, std::nullopt);
    // Three entries go in and two come out: the one without an id is dropped and the rest of the
    // list survives. ASSERT stops the test here, since the indexing below needs both entries.
    ASSERT_EQ(settings.mailboxes.size(), 2);
    EXPECT_EQ(settings.mailboxes[0].id, "mb-1");
    // A provider of 7 is not a string, which empties that field but does not cost the mailbox its
    // place.
    EXPECT_EQ(settings.mailboxes[1].provider, "");
    EXPECT_EQ(settings.mailboxes[1].overrideHtml, std::nullopt);
    // The blank override of mb-2 was read as absent, so only mb-1 counts as overridden.
    ASSERT_EQ(settings.overriddenMailboxes().size(), 1);
    EXPECT_EQ(settings.overriddenMailboxes()[0].id, "mb-1");
    // A footer without text of its own takes the resolved one, cut before its address.
    EXPECT_EQ(settings.footer, settings.resolved.footer);
    EXPECT_EQ(settings.footer.plainText(), "Talvo Srl");

    // Decoding has already replaced the bad members, so a second pass must change nothing.
    EXPECT_EQ(decode<EmailSignatureSettings>(encodeJson(settings)), settings);
    // The unknown key "extra" is not carried through to the output.
    EXPECT_EQ(encodedKeys(settings), (QStringList{"chosenSource", "resolved", "options", "mailboxes", "footer"}));
}

TEST(EmailSignature, EmptyObjectsDecodeAsTheirDefaults)
{
    const auto settings = decode<EmailSignatureSettings>("{}");
    EXPECT_EQ(settings.chosenSource, EmailSignatureChoice::auto_);
    // Without a "resolved" object the settings supply a signature whose source is none; compare
    // the lone signature below.
    EXPECT_EQ(settings.resolved.source, EmailSignatureSource::none);
    EXPECT_EQ(settings.resolved.plainText(), std::nullopt);
    // The default of an option depends on its slot: each one names itself as the source.
    EXPECT_EQ(settings.options.card.source, EmailSignatureChoice::card);
    EXPECT_EQ(settings.options.gmail.source, EmailSignatureChoice::gmail);
    EXPECT_EQ(settings.options.custom.source, EmailSignatureChoice::custom);
    EXPECT_FALSE(settings.options.card.available || settings.options.gmail.available
                 || settings.options.custom.available);
    EXPECT_TRUE(settings.mailboxes.isEmpty());
    EXPECT_EQ(settings.footer, EmailSignatureFooter{});

    // Alone, a signature read from nothing has an unknown source, not none.
    const auto signature = decode<EmailSignature>("{}");
    EXPECT_EQ(signature.source, EmailSignatureSource::unknown);
    EXPECT_EQ(signature.chosenSource, EmailSignatureChoice::auto_);
    // Absent html and text leave no key behind, while the flag and the footer are written even at
    // their defaults.
    EXPECT_EQ(encodedKeys(signature), (QStringList{"source", "chosenSource", "mailboxOverride", "footer"}));

    // A number, an array, an object in place of a list, and null: each wrong shape must give the
    // same result as a missing key.
    const auto wrongShapes =
        decode<EmailSignatureSettings>(R"({"resolved": 3, "options": [], "mailboxes": {"id": "x"}, "footer": null})");
    EXPECT_EQ(wrongShapes, settings);
}

TEST(EmailSignature, SignatureFieldsReadAsTheWireGivesThem)
{
    // The override flag has no column because it is false for all rows, including the one that
    // sends it as the string "true".
    struct Row {
        const char* json;
        std::optional<QString> html;
        EmailSignatureSource source;
        EmailSignatureChoice chosen;
    };
    // Html is kept with its outer spaces unless it is entirely blank. An unrecognised source
    // becomes unknown, whereas an unrecognised choice becomes auto_; "Gmail" with a capital is
    // unrecognised.
    const Row rows[] = {
        {R"({"html": "  \n", "source": "gmail"})", std::nullopt, EmailSignatureSource::gmail,
         EmailSignatureChoice::auto_},
        {R"({"html": "  <b>Marco</b>  ", "chosenSource": "custom"})", QStringLiteral("  <b>Marco</b>  "),
         EmailSignatureSource::unknown, EmailSignatureChoice::custom},
        {R"({"html": 4, "source": "outlook", "chosenSource": "Gmail"})", std::nullopt, EmailSignatureSource::unknown,
         EmailSignatureChoice::auto_},
        {R"({"html": null, "source": 1, "chosenSource": true})", std::nullopt, EmailSignatureSource::unknown,
         EmailSignatureChoice::auto_},
        {R"({"source": "none", "chosenSource": "card", "mailboxOverride": "true"})", std::nullopt,
         EmailSignatureSource::none, EmailSignatureChoice::card},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.json);
        const auto signature = decode<EmailSignature>(row.json);
        EXPECT_EQ(signature.html, row.html);
        EXPECT_EQ(signature.source, row.source);
        EXPECT_EQ(signature.chosenSource, row.chosen);
        EXPECT_FALSE(signature.mailboxOverride);
    }
}

TEST(EmailSignature, OnlyObjectsAndMailboxesWithAnIdDecode)
{
    // Leniency stops at the outer shape: an array, a string or a number in place of the object is
    // an error, not a default.
    decodeFailure<EmailSignatureSettings>("[]");
    decodeFailure<EmailSignature>("\"firma\"");
    decodeFailure<EmailSignatureOption>("3");
    // A mailbox needs a string id, so both a missing id and a numeric one fail. The settings list
    // turns this failure into a dropped entry.
    decodeFailure<EmailSignatureMailbox>(R"({"emailAddress": "a@b.it"})");
    decodeFailure<EmailSignatureMailbox>(R"({"id": 5})");
    EXPECT_EQ(decode<EmailSignatureMailbox>(R"({"id": "mb"})"), (EmailSignatureMailbox{"mb", "", "", std::nullopt}));
}

TEST(EmailSignature, RawValuesAreExactAndChoicesKeepTheirOrder)
{
    EXPECT_EQ(caseFromWire<EmailSignatureChoice>("auto"), EmailSignatureChoice::auto_);
    EXPECT_EQ(caseFromWire<EmailSignatureChoice>("Gmail"), std::nullopt);
    // The two enumerations do not share all their values: "none" is only a source and "auto" only
    // a choice.
    EXPECT_EQ(caseFromWire<EmailSignatureChoice>("none"), std::nullopt);
    EXPECT_EQ(caseFromWire<EmailSignatureSource>("none"), EmailSignatureSource::none);
    EXPECT_EQ(caseFromWire<EmailSignatureSource>("auto"), std::nullopt);
    EXPECT_EQ(allCases<EmailSignatureChoice>(),
              (QList<EmailSignatureChoice>{EmailSignatureChoice::auto_, EmailSignatureChoice::card,
                                           EmailSignatureChoice::gmail, EmailSignatureChoice::custom}));
    const EmailSignatureOptions options;
    // The automatic choice has no option of its own, so callers must handle an empty result.
    EXPECT_EQ(options.option(EmailSignatureChoice::auto_), std::nullopt);
    EXPECT_EQ(options.option(EmailSignatureChoice::gmail), options.gmail);
}

TEST(EmailSignature, PlainTextsFollowTheirOwnPrecedence)
{
    struct Row {
        const char* name;
        EmailSignatureFooter footer;
        std::optional<QString> expected;
    };
    // The footer prefers its html and turns to the text when the html yields nothing visible. The
    // text is trimmed and cut before a spaced em dash followed by a lower-case http address. When
    // nothing precedes the dash the address stays, so the result is not an empty string.
    const Row footers[] = {
        {"html wins", {"<p>Talvo Srl</p>", "Altro"}, QStringLiteral("Talvo Srl")},
        {"address cut", {"", "  Talvo Srl \u2014 https://talvo.it  "}, QStringLiteral("Talvo Srl")},
        {"only an address", {"", "\u2014 https://talvo.it"}, QStringLiteral("\u2014 https://talvo.it")},
        {"empty before the address", {"", " \u2014 https://talvo.it"}, QStringLiteral("\u2014 https://talvo.it")},
        {"hyphen is no em dash", {"", "Talvo - https://talvo.it"}, QStringLiteral("Talvo - https://talvo.it")},
        {"capital HTTP kept", {"", "Talvo \u2014 HTTP://x"}, QStringLiteral("Talvo \u2014 HTTP://x")},
        {"tags only fall back", {"<br><span></span>", "Talvo"}, QStringLiteral("Talvo")},
        {"blank", {"", " \n\t"}, std::nullopt},
    };
    for (const Row& row : footers) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(row.footer.plainText(), row.expected);
    }
    // A space before the dash belongs to the searched text, so only the part before survives.
    EXPECT_EQ((EmailSignatureFooter{"", "x \u2014 https://a \u2014 https://b"}.plainText()), "x");

    // A signature has the opposite order to a footer: its text wins, trimmed, and the html is used
    // only while the text is blank.
    EmailSignature signature;
    signature.html = QStringLiteral("<p>Marco Rossi</p>");
    signature.text = QStringLiteral(" \n ");
    EXPECT_EQ(signature.plainText(), "Marco Rossi");
    signature.text = QStringLiteral("  Marco R.\n ");
    EXPECT_EQ(signature.plainText(), "Marco R.");
    const EmailSignatureOption option{EmailSignatureChoice::card, true, QStringLiteral("<div></div>"), std::nullopt};
    // Markup without any text gives an absent value, not an empty string.
    EXPECT_EQ(option.plainText(), std::nullopt);
}

TEST(EmailSignature, UpdateBodyCarriesTheCustomTextOnlyWhenAsked)
{
    struct Row {
        const char* name;
        EmailSignatureUpdateBody body;
        const char* expected;
    };
    // The constructor with one argument leaves customHtml out of the body, while passing an absent
    // or blank text writes an explicit null. The last row shows that this does not depend on the
    // source being custom.
    const Row rows[] = {
        {"choice only", EmailSignatureUpdateBody(EmailSignatureChoice::custom), R"({"source":"custom"})"},
        {"trimmed custom", EmailSignatureUpdateBody(EmailSignatureChoice::custom, QStringLiteral("  <p>Ciao</p>  ")),
         R"({"source":"custom","customHtml":"<p>Ciao</p>"})"},
        {"absent custom", EmailSignatureUpdateBody(EmailSignatureChoice::custom, std::nullopt),
         R"({"source":"custom","customHtml":null})"},
        {"blank custom", EmailSignatureUpdateBody(EmailSignatureChoice::auto_, QStringLiteral(" \n ")),
         R"({"source":"auto","customHtml":null})"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_TRUE(sameJson(encodeJson(row.body), row.expected)) << encodeJson(row.body).constData();
    }
    // Neither body holds a text, yet they must differ, because one omits the key and the other
    // sends null.
    EXPECT_NE(EmailSignatureUpdateBody(EmailSignatureChoice::custom),
              EmailSignatureUpdateBody(EmailSignatureChoice::custom, std::nullopt));
}
