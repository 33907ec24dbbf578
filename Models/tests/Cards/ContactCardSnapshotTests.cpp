/*
 * Checks how card snapshots, their links and the event image messages are read from JSON, cleaned
 * and written back. Several tests walk a table of rows, decode a raw text and compare the result
 * with a cleaned value or a fallback. Two levels of strictness recur: a bad field or list entry
 * inside a larger object falls back or drops out, while the same link, kind or exchange decoded on
 * its own fails. Snapshots are also encoded and decoded again, which holds only if cleaning a
 * clean value changes nothing.
 */
#include "Models/Cards/CardContactRules.h"
#include "Models/Cards/CardEventImages.h"
#include "Models/Cards/ContactCardSnapshot.h"
#include "Models/Contacts/Contact.h"
#include "Support/Coding/WireText.h"

#include "Models/tests/Contacts/ContactTesting.h"
#include "Models/tests/ModelTesting.h"

#include <functional>

using namespace talvo;
using namespace talvo::models;
using namespace talvo::models::testing;

namespace {

// The outer blanks, the missing link kind and the extra key are there to be cleaned. The round
// trip test and the contact test both depend on these values.
const QByteArray kSnapshotJson = R"({
  "kind": "full", "name": " Giulia Neri ", "role": "Responsabile acquisti", "company": "Ferretti Srl",
  "headline": "Yacht su misura", "accentColorHex": "#0F766E", "style": "minimal", "backgroundPreset": "aurora",
  "imageUrl": "https://cdn.example.com/e.png", "eventLabel": "Salone Nautico", "capturedAt": 1760000000000,
  "sourceHandle": "giulia", "refreshedAt": 1761000000000,
  "contacts": {"email": " giulia@ferretti.it ", "phone": "+39 02 1234567", "whatsapp": "+39 333 1234567",
               "links": [{"kind": "website", "label": "Sito", "url": "ferretti.it"},
                         {"kind": "LinkedIn ", "url": "giulianeri"},
                         {"url": "https://calendly.com/giulia", "label": "  Prenota  "}]},
  "unknownKey": true
})";

// Builds a snapshot with numbered links, so that a test can tell from the addresses which ones
// were kept. The default of -1 matches no index and leaves all links acceptable.
QByteArray linksJson(int count, int unsafeAt = -1)
{
    QByteArray links;
    for (int i = 0; i < count; ++i) {
        if (i)
            links += ',';
        // The j delimiter is needed because the address ends in a bracket followed by a quote,
        // which would close a plain raw string early.
        if (i == unsafeAt)
            links += R"j({"kind":"website","url":"javascript:alert(1)"})j";
        else
            links += R"({"kind":"website","url":"https://example.com/)" + QByteArray::number(i) + R"("})";
    }
    return R"({"name":"A","contacts":{"links":[)" + links + "]}}";
}

} // namespace

TEST(ContactCardSnapshot, RealisticSnapshotIsCleanedAndRoundTrips)
{
    const auto snapshot = decode<ContactCardSnapshot>(kSnapshotJson);
    EXPECT_EQ(snapshot.name, "Giulia Neri");
    EXPECT_EQ(snapshot.backgroundPresetValue(), CardEventImagePreset::aurora);
    // refreshedAt wins over capturedAt, which is 1760000000000 here.
    EXPECT_EQ(snapshot.lastUpdatedAt(), 1761000000000);
    EXPECT_EQ(snapshot.roleAndCompany(), QString("Responsabile acquisti · Ferretti Srl"));
    ASSERT_TRUE(snapshot.contacts);
    EXPECT_EQ(snapshot.contacts->email, QString("giulia@ferretti.it"));
    ASSERT_EQ(snapshot.contacts->links.size(), 3);
    EXPECT_EQ(snapshot.contacts->links[0].url, "https://ferretti.it/");
    // A link kind is matched after trimming and without regard to case, unlike the snapshot's own
    // kind, where "MINI" is not recognised.
    EXPECT_EQ(snapshot.contacts->links[1].kind, ContactCardLinkKind::linkedin);
    EXPECT_EQ(snapshot.contacts->links[1].url,
              QStringLiteral("https://www.") + CardServiceDomains::linkedin + "/in/giulianeri");
    EXPECT_EQ(snapshot.contacts->links[2].kind, ContactCardLinkKind::other);
    EXPECT_EQ(snapshot.contacts->links[2].label, QString("Prenota"));
    EXPECT_EQ(snapshot.contacts->links[2].resolvedURL(), QUrl("https://calendly.com/giulia"));

    EXPECT_EQ(decode<ContactCardSnapshot>(encodeJson(snapshot)), snapshot);
    EXPECT_FALSE(encodeJson(snapshot).contains("unknownKey"));
}

TEST(ContactCardSnapshot, FieldsFallBackInsteadOfFailing)
{
    struct Row {
        const char* key;
        const char* raw; // nullptr removes the key
        std::function<void(const ContactCardSnapshot&)> check;
    };
    const QByteArray base = R"({"name":"Anna","sourceHandle":"anna","capturedAt":5})";
    // Numbers are cut towards zero, so -12.7 gives -12, while text and values beyond a signed
    // 64-bit integer, such as 1e19, give 0. The two dates differ: capturedAt keeps a negative
    // value, but refreshedAt becomes empty at zero or below. A kind is trimmed, yet its case must
    // match or it becomes full. Contacts vanish when nothing usable is left in them, whereas one
    // phone number keeps them even if links has the wrong type.
    const std::vector<Row> rows{
        {"name", nullptr, [](const auto& s) { EXPECT_EQ(s.name, ""); }},
        {"name", "42", [](const auto& s) { EXPECT_FALSE(s.hasName()); }},
        {"kind", R"(" mini ")", [](const auto& s) { EXPECT_EQ(s.kind, ContactCardSnapshotKind::mini); }},
        {"kind", R"("MINI")", [](const auto& s) { EXPECT_EQ(s.kind, ContactCardSnapshotKind::full); }},
        {"kind", R"("badge")", [](const auto& s) { EXPECT_EQ(s.kind, ContactCardSnapshotKind::full); }},
        {"kind", "null", [](const auto& s) { EXPECT_EQ(s.kind, ContactCardSnapshotKind::full); }},
        {"accentColorHex", R"("  ")", [](const auto& s) { EXPECT_EQ(s.accentColorHex, "#2563EB"); }},
        {"capturedAt", "1760000000000.9", [](const auto& s) { EXPECT_EQ(s.capturedAt, 1760000000000); }},
        {"capturedAt", "-12.7", [](const auto& s) { EXPECT_EQ(s.capturedAt, -12); }},
        {"capturedAt", R"("1760000000000")", [](const auto& s) { EXPECT_EQ(s.capturedAt, 0); }},
        {"capturedAt", "1e19", [](const auto& s) { EXPECT_EQ(s.capturedAt, 0); }},
        {"capturedAt", "18446744073709551615", [](const auto& s) { EXPECT_EQ(s.capturedAt, 0); }},
        {"capturedAt", nullptr, [](const auto& s) { EXPECT_EQ(s.capturedAtDate(), std::nullopt); }},
        {"refreshedAt", "0", [](const auto& s) { EXPECT_EQ(s.refreshedAt, std::nullopt); }},
        {"refreshedAt", "-5", [](const auto& s) { EXPECT_EQ(s.refreshedAt, std::nullopt); }},
        {"refreshedAt", "7.5", [](const auto& s) { EXPECT_EQ(s.refreshedAt, 7); }},
        {"role", R"("  ")", [](const auto& s) { EXPECT_EQ(s.role, std::nullopt); }},
        {"backgroundPreset", R"("Aurora")", [](const auto& s) { EXPECT_EQ(s.backgroundPresetValue(), std::nullopt); }},
        {"contacts", R"("card")", [](const auto& s) { EXPECT_EQ(s.contacts, std::nullopt); }},
        {"contacts", R"({"email":" ","phone":"","whatsapp":null,"links":[{"url":"javascript:x"}]})",
         [](const auto& s) { EXPECT_EQ(s.contacts, std::nullopt); }},
        {"contacts", R"({"phone":"+39 02 1234567","links":"none"})",
         [](const auto& s) {
             // A failed ASSERT returns from this lambda only, which is enough to avoid reading
             // empty contacts below; the remaining rows still run.
             ASSERT_TRUE(s.contacts);
             EXPECT_TRUE(s.contacts->links.isEmpty());
         }},
        {"unknown", "[1,2]", [](const auto& s) { EXPECT_EQ(s.name, "Anna"); }},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(row.key) + " = " + (row.raw ? row.raw : "(missing)"));
        row.check(decode<ContactCardSnapshot>(withKey(base, row.key, row.raw)));
    }
    EXPECT_EQ(decodeFailure<ContactCardSnapshot>("[]").kind(), DecodeError::Kind::wrongType);
    // Decoded alone, an unknown spelling of the kind is an error, where a snapshot would turn it
    // into full.
    EXPECT_EQ(decodeFailure<ContactCardSnapshotKind>(R"("Mini")").kind(), DecodeError::Kind::unknownCase);

    const auto minimal = decode<ContactCardSnapshot>(R"({"name":"Anna"})");
    EXPECT_EQ(minimal.kind, ContactCardSnapshotKind::full);
    EXPECT_EQ(minimal.accentColorHex, "#2563EB");
    EXPECT_EQ(minimal.capturedAt, 0);
    // Zero stands for no date: capturedAt is stored and written as 0, but lastUpdatedAt treats it
    // as absent.
    EXPECT_EQ(minimal.lastUpdatedAt(), std::nullopt);
    // Defaults are written out, while empty optionals leave no key. The extra brackets keep the
    // commas of the braced list from splitting the macro's arguments.
    EXPECT_EQ(encodedKeys(minimal), (QStringList{"kind", "name", "accentColorHex", "capturedAt"}));
}

TEST(ContactCardSnapshot, LinksAreCleanedCappedAndKeptInOrder)
{
    // Links 0 to 10 are cut from the end to ten, so the last one kept is number 9.
    const auto eleven = decode<ContactCardSnapshot>(linksJson(11));
    ASSERT_EQ(eleven.contacts->links.size(), 10);
    EXPECT_EQ(eleven.contacts->links.back().url, "https://example.com/9");

    // Only index 2 is refused, and the others close up without changing their order.
    const auto unsafe = decode<ContactCardSnapshot>(linksJson(5, 2));
    QStringList urls;
    for (const auto& link : unsafe.contacts->links)
        urls.append(link.url);
    EXPECT_EQ(urls,
              (QStringList{"https://example.com/0", "https://example.com/1", "https://example.com/3",
                           "https://example.com/4"}));

    // The list above absorbs this kind of failure by dropping the entry; a link decoded alone
    // reports it, with the path naming the key.
    const DecodeError error = decodeFailure<ContactCardSnapshotLink>(R"({"kind":"website","url":"ftp://x.it"})");
    EXPECT_EQ(error.message(), "Link del biglietto assente o non sicuro");
    EXPECT_EQ(error.path(), "url");
    EXPECT_EQ(decodeFailure<ContactCardSnapshotLink>(R"({"kind":"website"})").message(),
              "Link del biglietto assente o non sicuro");

    EXPECT_EQ(ContactCardSnapshotLink::make(ContactCardLinkKind::instagram, QString(" "), "@giulia")->url,
              QStringLiteral("https://") + CardServiceDomains::instagram + "/giulia");
    EXPECT_EQ(ContactCardSnapshotLink::make(ContactCardLinkKind::instagram, std::nullopt, "tbd"), std::nullopt);

    // Contacts decoded on their own may be empty and still write their list; it is the snapshot
    // that drops empty contacts.
    const auto contacts = decode<ContactCardSnapshotContacts>(R"({"links":[]})");
    EXPECT_EQ(encodeJson(contacts), R"({"links":[]})");
}

// A value that breaks a rule is removed whole, because a number cut short would still look like a
// number but reach somebody else.
TEST(ContactCardSnapshot, ContactValuesAreDroppedNotCut)
{
    struct Row {
        std::optional<QString> value;
        int limit;
        std::optional<QString> cleaned;
    };
    const QString local(64, u'a');
    // 64 letters, the at sign, 186 letters and the three characters of ".it" make exactly 254.
    const QString email254 = local + "@" + QString(254 - 65 - 3, u'b') + ".it";
    // The limit is inclusive: 40 digits pass and 41 give nothing. Outer blanks are trimmed, but a
    // zero-width space (U+200B) inside a number rejects it. Blank and absent values both come out
    // empty.
    const std::vector<Row> rows{
        {email254, 254, email254},
        {email254 + "x", 254, std::nullopt},
        {QString(40, u'1'), 40, QString(40, u'1')},
        {QString(41, u'1'), 40, std::nullopt},
        {"  +39 02 " + QString(QChar(0x200B)) + "1234 ", 40, std::nullopt},
        {" \n ", 40, std::nullopt},
        {std::nullopt, 40, std::nullopt},
        {"  +39 02 1234 ", 40, QString("+39 02 1234")},
    };
    for (const auto& row : rows)
        EXPECT_EQ(ContactCardSnapshotContacts::cleanField(row.value, row.limit), row.cleaned);

    ContactCardSnapshot snapshot;
    snapshot.setContacts(ContactCardSnapshotContacts::make(QString(" "), std::nullopt, std::nullopt, {}));
    EXPECT_EQ(snapshot.contacts, std::nullopt);
    EXPECT_EQ(encodedKeys(snapshot), (QStringList{"kind", "name", "accentColorHex", "capturedAt"}));
}

TEST(ContactCardSnapshot, ContactCarriesTheCleanedSnapshotAndWritesItBack)
{
    const QByteArray json = withKey(kContactJson, "cardSnapshot", kSnapshotJson.constData());
    const auto contact = decode<Contact>(json);
    ASSERT_TRUE(contact.cardSnapshot);
    EXPECT_EQ(contact.cardSnapshot->sourceHandle, QString("giulia"));
    EXPECT_EQ(contact.cardSnapshot->contacts->links.size(), 3);
    const auto reread = decode<Contact>(encodeJson(contact));
    EXPECT_EQ(reread, contact);
    EXPECT_EQ(reread.cardSnapshot, decode<ContactCardSnapshot>(kSnapshotJson));

    // A snapshot of the wrong type costs the contact only that field.
    EXPECT_EQ(decode<Contact>(withKey(kContactJson, "cardSnapshot", "[]")).cardSnapshot, std::nullopt);
}

TEST(CardEventImages, RequestBodies)
{
    struct Row {
        std::optional<QString> prompt;
        QByteArray body;
    };
    // One visible character made of three code points, five UTF-16 units in all.
    const QString emoji = QString::fromUtf8("👩‍💻");
    // The prompt is trimmed, left out when blank and cut at 300 visible characters, not code
    // units: 301 emoji become 300, or 1500 UTF-16 units, with none split in the middle.
    const std::vector<Row> rows{
        {std::nullopt, R"({"preset":"bold"})"},
        {QString(" \n\t "), R"({"preset":"bold"})"},
        {QString(" tramonto sul porto "), R"({"preset":"bold","prompt":"tramonto sul porto"})"},
        {QString(301, u'x'), R"({"preset":"bold","prompt":")" + QByteArray(300, 'x') + R"("})"},
        {emoji.repeated(301), R"({"preset":"bold","prompt":")" + emoji.repeated(300).toUtf8() + R"("})"},
    };
    for (const auto& row : rows)
        EXPECT_EQ(encodeJson(CardEventImageRequest::make(CardEventImagePreset::bold, row.prompt)), row.body);

    EXPECT_EQ(caseFromWire<CardEventImagePreset>("skyline"), CardEventImagePreset::skyline);
    EXPECT_EQ(caseFromWire<CardEventImagePreset>("Skyline"), std::nullopt);
    EXPECT_EQ(caseFromWire<CardEventImagePreset>("skyline "), std::nullopt);
    // A preset added or removed must be matched by this count.
    EXPECT_EQ(allCases<CardEventImagePreset>().size(), 5);

    const auto response =
        decode<CardEventImageResponse>(R"({"imageUrl":"https://cdn.example.com/i.png","remaining":4})");
    EXPECT_EQ(response.remaining, 4);
    // Both keys are required, and a number sent as text is not converted.
    decodeFailure<CardEventImageResponse>(R"({"imageUrl":"https://cdn.example.com/i.png"})");
    decodeFailure<CardEventImageResponse>(R"({"imageUrl":"https://cdn.example.com/i.png","remaining":"4"})");
    decodeFailure<CardEventImageResponse>(R"({"remaining":4})");
}

TEST(CardEventImages, ExchangePagesKeepWhatDecodes)
{
    struct Row {
        QByteArray json;
        int items;
        qint64 total;
        std::optional<QString> cursor;
    };
    // Entries that fail to decode are skipped. In the first row one of three has an exchangeId,
    // and the absent total becomes that one, not three. A given total is kept even when the page
    // holds fewer items, as with 12 and 40. An object in place of the list, or a number in place
    // of the cursor, counts as absent.
    const std::vector<Row> rows{
        {R"({"items":[{"exchangeId":"x1"},{"contactName":"Anna"},7],"nextCursor":"c2"})", 1, 1, QString("c2")},
        {R"({"total":12})", 0, 12, std::nullopt},
        {R"({})", 0, 0, std::nullopt},
        {R"({"items":{"exchangeId":"x1"},"total":"3","nextCursor":5})", 0, 0, std::nullopt},
        {R"({"items":[{"exchangeId":"x1"},{"exchangeId":"x2"}],"total":40,"nextCursor":null})", 2, 40, std::nullopt},
    };
    for (const auto& row : rows) {
        const auto page = decode<CardEventExchangesPage>(row.json);
        EXPECT_EQ(page.items.size(), row.items) << row.json.constData();
        EXPECT_EQ(page.total, row.total) << row.json.constData();
        EXPECT_EQ(page.nextCursor, row.cursor) << row.json.constData();
    }
    decodeFailure<CardEventExchangesPage>("[]");

    const auto exchange = decode<CardEventExchange>(
        R"({"exchangeId":"x1","contactId":"c-1","contactName":" Anna ","company":3,"email":"a@b.it",)"
        R"("createdAt":"ieri"})");
    // Unlike a snapshot's name, this one keeps its outer blanks.
    EXPECT_EQ(exchange.contactName, QString(" Anna "));
    EXPECT_EQ(exchange.company, std::nullopt);
    EXPECT_EQ(exchange.createdAt, std::nullopt);
    EXPECT_EQ(decode<CardEventExchange>(R"({"exchangeId":"x1","createdAt":"2026-10-01T09:00:00Z"})").createdAt,
              Date::fromIso8601(QString("2026-10-01T09:00:00Z")));
    // An exchange cannot do without a text exchangeId, which is why the page above skips entries
    // that lack one.
    decodeFailure<CardEventExchange>(R"({"exchangeId":7})");
}
