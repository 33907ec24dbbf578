/*
 * Covers the contact rows shown for a card: building them in order with their actions, choosing
 * whether they come from the card or from the contact, and comparing a row with the contact's
 * stored data. Entries turn contact data into rows, and a row's refresh field then tells the
 * matching which contact field to compare with. Values that cannot be dialled or opened lose their
 * action, or in the case of a link the row itself. The small builders below fill in just what a
 * test needs.
 */
#include "Models/Contacts/Contact.h"
#include "Models/Contacts/ContactCardEntries.h"

#include "Models/tests/ModelTesting.h"

using namespace talvo;
using namespace talvo::models;
using namespace talvo::models::testing;

namespace {

// Takes the address as plain text, so a test can also pass one without a scheme or with an
// unwanted scheme.
ContactCardSnapshotLink stripLink(ContactCardLinkKind kind, const char* url, std::optional<QString> label = {})
{
    return ContactCardSnapshotLink{kind, std::move(label), QString::fromUtf8(url)};
}

// Reduces rows to their ids, so that one comparison checks count, order and numbering together.
QStringList stripIds(const QList<ContactCardContactEntry>& rows)
{
    QStringList ids;
    for (const auto& row : rows)
        ids.append(row.id);
    return ids;
}

// Has no e-mail, phone or web address, so matching finds nothing to compare with until a test
// fills a field.
Contact stripContact()
{
    Contact contact;
    contact.id = "c-1";
    contact.workspaceId = "ws-1";
    contact.company = "Acme";
    return contact;
}

// Sets just the value and the refresh field, the two inputs that the matching cases vary.
ContactCardContactEntry stripRow(std::optional<CardRefreshField> field, const char* value)
{
    ContactCardContactEntry row;
    row.value = QString::fromUtf8(value);
    row.refreshField = field;
    return row;
}

} // namespace

TEST(ContactCardEntries, RowsInOrderWithActionsAndRefreshFields)
{
    ContactCardSnapshotContacts contacts;
    contacts.phone = QStringLiteral("+39 02 1234 5678");
    contacts.email = QStringLiteral("mario@acme.it");
    contacts.whatsapp = QStringLiteral("+39 333 123 4567");
    // Two website links surround a LinkedIn one, to show that only the first of a kind is tied to
    // the contact's website field. The last has no scheme and still gets a row.
    contacts.links = {stripLink(ContactCardLinkKind::website, "https://acme.it/", QStringLiteral("Sito")),
                      stripLink(ContactCardLinkKind::linkedin, "https://www.linkedin.com/in/mario"),
                      stripLink(ContactCardLinkKind::website, "acme-shop.it")};
    const auto rows = ContactCardEntries::entries(contacts);
    // Phone, e-mail and WhatsApp come first, then the links, each numbered by its place in the
    // input list.
    EXPECT_EQ(stripIds(rows), (QStringList{"phone", "email", "whatsapp", "link-0", "link-1", "link-2"}));
    // Dialling drops the spaces but keeps the plus: "+39 02 1234 5678" becomes +390212345678.
    EXPECT_EQ(rows[0].actionURL, QUrl(QStringLiteral("tel:+390212345678")));
    EXPECT_EQ(rows[0].dialNumber, QStringLiteral("+390212345678"));
    EXPECT_EQ(rows[0].refreshField, CardRefreshField::phone);
    EXPECT_EQ(rows[1].actionURL, QUrl(QStringLiteral("mailto:mario@acme.it")));
    EXPECT_EQ(rows[1].refreshField, CardRefreshField::email);
    // The WhatsApp address takes digits alone, so the plus goes too: "+39 333 123 4567" becomes
    // 393331234567. This row has neither a dial number nor a refresh field.
    EXPECT_EQ(rows[2].actionURL, QUrl(QStringLiteral("https://wa.me/393331234567")));
    EXPECT_EQ(rows[2].refreshField, std::nullopt);
    EXPECT_EQ(rows[2].dialNumber, std::nullopt);
    // The value keeps the address as given; the scheme and the trailing slash are removed for
    // display alone.
    EXPECT_EQ(rows[3].value, "https://acme.it/");
    EXPECT_EQ(rows[3].displayValue, "acme.it");
    EXPECT_EQ(rows[3].label, QStringLiteral("Sito"));
    EXPECT_TRUE(rows[3].kind == ContactCardContactEntry::Kind::link(ContactCardLinkKind::website));
    EXPECT_EQ(rows[3].refreshField, CardRefreshField::websiteUrl);
    EXPECT_EQ(rows[4].refreshField, CardRefreshField::linkedinUrl);
    EXPECT_EQ(rows[5].refreshField, std::nullopt); // only the first website
    // The extra rows leave out phone and e-mail and keep the ids they have in the full list.
    EXPECT_EQ(stripIds(ContactCardEntries::extraEntries(contacts)),
              (QStringList{"whatsapp", "link-0", "link-1", "link-2"}));
    // The rows are built a second time, so the hash must depend on content and not on the
    // particular object.
    EXPECT_EQ(qHash(rows[3]), qHash(ContactCardEntries::entries(contacts)[3]));

    // Input that is present but of little use: a phone that is too short, a WhatsApp text without
    // digits and a link with a script scheme.
    ContactCardSnapshotContacts plain;
    plain.phone = QStringLiteral("12");
    plain.email = QStringLiteral("a@b.it");
    plain.whatsapp = QStringLiteral("abc");
    plain.links = {stripLink(ContactCardLinkKind::calendly, "https://calendly.com/mario"),
                   stripLink(ContactCardLinkKind::other, "javascript:alert(1)"),
                   stripLink(ContactCardLinkKind::other, "https://acme.it/chi-siamo")};
    const auto odd = ContactCardEntries::entries(plain);
    // The script link gets no row, and link-2 keeps its number instead of becoming link-1. Ids
    // therefore give the position in the input, not in the result. Phone and WhatsApp stay visible
    // even though they have no action.
    EXPECT_EQ(stripIds(odd), (QStringList{"phone", "email", "whatsapp", "link-0", "link-2"}));
    EXPECT_EQ(odd[0].actionURL, std::nullopt);
    EXPECT_EQ(odd[0].dialNumber, std::nullopt);
    EXPECT_EQ(odd[2].actionURL, std::nullopt);
    EXPECT_EQ(odd[3].refreshField, std::nullopt);
    EXPECT_EQ(odd[4].refreshField, std::nullopt);

    ContactCardSnapshotContacts mailOnly;
    mailOnly.email = QStringLiteral("a@b.it");
    EXPECT_EQ(stripIds(ContactCardEntries::entries(mailOnly)), (QStringList{"email"}));
    mailOnly.phone = QStringLiteral("+39 333 1234567");
    // With just a phone and an e-mail there is nothing extra to show.
    EXPECT_TRUE(ContactCardEntries::extraEntries(mailOnly).isEmpty());
}

TEST(ContactCardEntries, StripContactsFromCardOrContact)
{
    ContactCardSnapshot snapshot;
    EXPECT_EQ(ContactCardEntries::stripContacts(snapshot, std::nullopt, std::nullopt), std::nullopt);
    // When neither value is usable the answer is nullopt, not a strip without rows.
    EXPECT_EQ(ContactCardEntries::stripContacts(snapshot, QStringLiteral("non valida"), QStringLiteral("12")),
              std::nullopt);

    // Each value is judged by itself: the e-mail is trimmed and kept, while the phone "12" is
    // dropped without affecting it.
    const auto own =
        ContactCardEntries::stripContacts(snapshot, QStringLiteral("  mario@acme.it "), QStringLiteral("12"));
    ASSERT_TRUE(own);
    EXPECT_TRUE(own->fromContact);
    EXPECT_EQ(own->contacts.email, QStringLiteral("mario@acme.it"));
    EXPECT_EQ(own->contacts.phone, std::nullopt);
    EXPECT_TRUE(own->contacts.links.isEmpty() && !own->contacts.whatsapp);

    // Non-breaking spaces, common in pasted numbers, become ordinary spaces; the grouping of the
    // number is kept.
    const auto phoneOnly =
        ContactCardEntries::contactsFromContact(std::nullopt, QStringLiteral("+39\u00a0333\u00a01234567"));
    ASSERT_TRUE(phoneOnly);
    EXPECT_EQ(phoneOnly->phone, QStringLiteral("+39 333 1234567"));

    // Contacts on the card win as a whole. The contact's e-mail is not merged in, even though the
    // card has none.
    ContactCardSnapshotContacts card;
    card.whatsapp = QStringLiteral("+39 333 1234567");
    snapshot.contacts = card;
    const auto fromCard = ContactCardEntries::stripContacts(snapshot, QStringLiteral("mario@acme.it"), std::nullopt);
    ASSERT_TRUE(fromCard);
    EXPECT_FALSE(fromCard->fromContact);
    EXPECT_EQ(fromCard->contacts, card);
}

TEST(ContactCardEntries, MatchingAgainstTheContact)
{
    Contact contact = stripContact();
    // The main e-mail has odd spaces and capitals, and the channel list repeats it in lower case,
    // so the matching has to treat both as one address.
    contact.email = QStringLiteral(" Mario@Acme.it ");
    contact.emails = QList<ContactChannel>{{QStringLiteral("mario@acme.it"), std::nullopt, true},
                                           {QStringLiteral("m.rossi@gruppo.it"), QStringLiteral("work"), false}};
    contact.phone = QStringLiteral("+39 (02) 1234.5678");
    contact.websiteUrl = QStringLiteral("https://www.acme.it/?lang=it");
    contact.linkedinUrl = QStringLiteral("https://linkedin.com/in/mario?trk=x");

    using F = CardRefreshField;
    using M = ContactCardContactMatch;
    // An empty expected value means that no comparison applies to the row, which differs from a
    // comparison that finds something missing.
    struct Case {
        const char* name;
        ContactCardContactEntry row;
        std::optional<M> expected;
    };
    // E-mails compare trimmed and without case. Phones compare by digits and plus: "+39 (02)
    // 1234.5678" and "+39 02 12345678" both reduce to +390212345678, but "02 12345678" lacks the
    // prefix and is different. Websites ignore scheme, www, host case, trailing slash and
    // fragment, yet the query counts; for LinkedIn it does not. Secondary and different carry the
    // contact's main value in its own spelling, with the outer spaces removed.
    const Case cases[] = {
        {"e-mail with case and spaces", stripRow(F::email, "  MARIO@acme.IT "), M::same()},
        {"secondary e-mail", stripRow(F::email, "M.Rossi@gruppo.it"), M::secondary(QStringLiteral("Mario@Acme.it"))},
        {"other e-mail", stripRow(F::email, "info@acme.it"), M::different(QStringLiteral("Mario@Acme.it"))},
        {"empty card e-mail", stripRow(F::email, "  "), M::missing()},
        {"phone spelled otherwise", stripRow(F::phone, "+39 02 12345678"), M::same()},
        {"phone without country code", stripRow(F::phone, "02 12345678"),
         M::different(QStringLiteral("+39 (02) 1234.5678"))},
        {"digit-less phone", stripRow(F::phone, "n/d"), M::missing()},
        {"website by scheme, www, case, slash, fragment", stripRow(F::websiteUrl, "http://ACME.it/?lang=it#top"),
         M::same()},
        {"website with another query", stripRow(F::websiteUrl, "https://acme.it/?lang=en"),
         M::different(QStringLiteral("https://www.acme.it/?lang=it"))},
        {"linkedin query ignored", stripRow(F::linkedinUrl, "https://www.linkedin.com/in/mario/?utm=1"), M::same()},
        {"role row", stripRow(F::role, "CFO"), std::nullopt},
        {"company row", stripRow(F::company, "Acme"), std::nullopt},
        {"no refresh field", stripRow(std::nullopt, "https://acme.it"), std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ContactCardEntries::match(c.row, contact), c.expected) << c.name;

    // Here the card has a value and the contact has none, which gives missing just like the empty
    // card value above.
    Contact bare = stripContact();
    EXPECT_EQ(ContactCardEntries::match(stripRow(F::email, "a@b.it"), bare), M::missing());
    EXPECT_EQ(ContactCardEntries::match(stripRow(F::websiteUrl, "https://acme.it"), bare), M::missing());
    // A single address, without a channel list, is the only channel.
    bare.phone = QStringLiteral("333 1234567");
    EXPECT_EQ(ContactCardEntries::match(stripRow(F::phone, "3331234567"), bare), M::same());
    // With a list, a hit on a non-primary number is secondary: "02 999 888" equals 02999888 once
    // the spaces are gone, and the result names the primary number.
    bare.phones = QList<ContactChannel>{{QStringLiteral("333 1234567"), std::nullopt, true},
                                        {QStringLiteral("02 999 888"), std::nullopt, false}};
    EXPECT_EQ(ContactCardEntries::match(stripRow(F::phone, "02999888"), bare),
              M::secondary(QStringLiteral("333 1234567")));
}
