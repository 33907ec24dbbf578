/*
 * Pins the contact record: what it accepts from JSON, what it writes, how its constructor fills a
 * missing channel, and the values it derives. Two JSON texts feed the tests, the full contact from
 * the shared header and a minimal one with just the required keys. Most checks decode one of them
 * after a one-key edit, or encode a contact and decode it again, so reading and writing must
 * agree. Inference of the channel is tested through both the decoder and the constructor, which
 * have to give the same answer for the same source.
 */
#include "Models/Contacts/Contact.h"

#include "Models/tests/Contacts/ContactTesting.h"
#include "Models/tests/ModelTesting.h"

#include <functional>

using namespace talvo;
using namespace talvo::models;
using namespace talvo::models::testing;

namespace {

// The five keys a contact cannot be decoded without; the decoding table below shows each of them
// failing when it is removed or null.
const QByteArray kMinimalContact =
    R"({"id":"c-1","workspaceId":"ws-1","company":"acme","createdAt":1750000000000,"updatedAt":1750000000000})";

// A contact built field by field from another: `source` and the channel as given.
Contact rebuilt(const Contact& c, std::optional<QString> source, std::optional<ContactAcquisitionChannel> channel)
{
    // The arguments are positional and many neighbours share a type, so a swapped pair may still
    // compile. The round trip through `realistic` further down catches a swap wherever the two
    // values differ.
    return Contact(
        c.id, c.workspaceId, c.company, c.contactName, c.email, c.phone, c.emails, c.phones, source, channel,
        c.acquisitionSource, c.acquiredAt, c.lifecycleStage, c.addressBookStatus, c.metAt, c.metEvent, c.metLocation,
        c.entity, c.ownerId, c.createdByMemberId, c.tags, c.notes, c.role, c.linkedinUrl, c.socialProfiles,
        c.websiteUrl, c.city, c.country, c.companySize, c.industry, c.enrichedAt, c.enrichmentSource, c.aiSuggestions,
        c.googleResourceName, c.googleEtag, c.googleSyncedAt, c.microsoftContactId, c.microsoftSyncedAt, c.sync,
        c.outreachState, c.outreachStateReason, c.outreachNextAction, c.outreachCurrentStep, c.outreachSequenceId,
        c.outreachSentCount, c.outreachLastSentAt, c.outreachRepliedAt, c.outreachResponseSentiment,
        c.outreachNextActionAt, c.outreachPausedAt, c.hookPersonalized, c.specializations, c.leadScore, c.leadPriority,
        c.leadPriorityReason, c.customFields, c.cardSnapshot, c.avatarUrl, c.avatarSource, c.createdAt, c.updatedAt);
}

} // namespace

TEST(ContactRecord, RealisticContactRoundTripsInKeyOrderWithoutNulls)
{
    const auto contact = decode<Contact>(kContactJson);
    EXPECT_EQ(contact.acquisitionChannel, ContactAcquisitionChannel::referral);
    EXPECT_EQ(contact.lifecycleStage, ContactLifecycleStage::prospect);
    EXPECT_EQ(contact.addressBookStatus, AddressBookReviewStatus::kept);
    // The microsoft status in the JSON names no provider; the value comes from the key it sits
    // under.
    EXPECT_EQ(contact.sync->microsoft->provider, ContactSyncProvider::microsoft);
    EXPECT_EQ(contact.outreachSentCount, 3);
    EXPECT_EQ(contact.tags, (QStringList{"nautica", "vip"}));
    EXPECT_EQ(contact.channelAsRead, std::nullopt);

    QStringList keyOrder = encodedKeys(contact);
    // Each of the 61 keys sent must be written again, so a field the encoder forgets shows up here
    // as a lower count.
    EXPECT_EQ(keyOrder.size(), 61);
    // Positions 52 to 60, the last nine keys. The written order is not the order received:
    // `microsoftContactId`, `microsoftSyncedAt` and `sync` arrive before the outreach keys but are
    // written after `updatedAt`.
    EXPECT_EQ(keyOrder.mid(52, 9),
              (QStringList{"customFields", "cardSnapshot", "createdAt", "updatedAt", "microsoftContactId",
                           "microsoftSyncedAt", "sync", "avatarUrl", "avatarSource"}));
    // The same rule seen from the other side: with the microsoft keys moved to the end,
    // `googleSyncedAt` is followed directly by `outreachState`.
    EXPECT_EQ(keyOrder.mid(35, 3), (QStringList{"googleSyncedAt", "outreachState", "outreachStateReason"}));
    // Compares values rather than text, because the input mixes times in milliseconds with times
    // in ISO form and need not come back byte for byte.
    EXPECT_EQ(decode<Contact>(encodeJson(contact)), contact);

    const auto minimal = decode<Contact>(kMinimalContact);
    const QByteArray written = encodeJson(minimal);
    EXPECT_FALSE(written.contains("null")) << written.constData();
    // Five keys are written that were not sent: the channel, the stage, the sent count and the two
    // lists have defaults instead of being optional. Decoding the result must not change them,
    // which the round trip below checks.
    EXPECT_EQ(encodedKeys(minimal),
              (QStringList{"id", "workspaceId", "company", "acquisitionChannel", "lifecycleStage", "tags",
                           "outreachSentCount", "specializations", "createdAt", "updatedAt"}));
    EXPECT_TRUE(written.contains(R"("tags":[])"));
    EXPECT_EQ(decode<Contact>(written), minimal);

    // Moving one time by a second must change both equality and hash. Unequal contacts may share a
    // hash in general, so the last check holds for this pair and is no rule for callers.
    Contact later = contact;
    later.updatedAt = later.updatedAt.addingSeconds(1);
    EXPECT_NE(later, contact);
    EXPECT_NE(qHash(later), qHash(contact));
}

TEST(ContactRecord, DecodingTableEditsTheRealisticContactKeyByKey)
{
    struct Edit {
        const char* key;
        const char* raw; // nullptr removes the key
        bool decodes;
        // Called for rows that decode, so those must supply one; calling an empty `std::function`
        // throws. Failing rows leave it as `{}`.
        std::function<void(const Contact&)> check;
    };
    using C = ContactAcquisitionChannel;
    // Rows for the same key sit together to show where leniency ends. An unrecognised channel text
    // reads as `unknown`, whereas a number there fails the whole contact. With the channel
    // removed, the source "fiera di Milano" decides and gives `other`. An unrecognised stage falls
    // back to `contact`, not to an unknown value. `outreachLastSentAt` rejects a text that is no
    // date, while `outreachPausedAt` and `microsoftSyncedAt` read it as nullopt.
    const Edit edits[] = {
        {"id", nullptr, false, {}},
        {"workspaceId", nullptr, false, {}},
        {"company", "null", false, {}},
        {"createdAt", nullptr, false, {}},
        {"updatedAt", nullptr, false, {}},
        {"acquisitionChannel", R"("fiera")", true,
         [](const Contact& c) { EXPECT_EQ(c.acquisitionChannel, C::unknown); }},
        {"acquisitionChannel", "3", false, {}},
        {"acquisitionChannel", nullptr, true, [](const Contact& c) { EXPECT_EQ(c.acquisitionChannel, C::other); }},
        {"lifecycleStage", R"("lead")", true,
         [](const Contact& c) { EXPECT_EQ(c.lifecycleStage, ContactLifecycleStage::contact); }},
        {"lifecycleStage", "1", false, {}},
        {"emails", R"([{"value":"a@b.it"},{"label":"casa"}])", true,
         [](const Contact& c) {
             // The second entry has no `value`, so the whole list is dropped, including the usable
             // first address. The contact itself still decodes.
             EXPECT_EQ(c.emails, std::nullopt);
             EXPECT_EQ(c.company, "Ferretti Srl");
         }},
        {"outreachState", "4", false, {}},
        {"outreachState", R"("later")", true,
         [](const Contact& c) { EXPECT_EQ(c.outreachState, OutreachState::unknown); }},
        {"addressBookStatus", "2", true, [](const Contact& c) { EXPECT_EQ(c.addressBookStatus, std::nullopt); }},
        {"addressBookStatus", R"("archived")", true,
         [](const Contact& c) { EXPECT_EQ(c.addressBookStatus, AddressBookReviewStatus::unknown); }},
        {"socialProfiles", R"([{"network":"myspace","url":"x"}])", true,
         [](const Contact& c) {
             // An unrecognised network name keeps the entry under `other`; a network that is not
             // text, as in the next row, drops the whole list.
             EXPECT_EQ(c.socialProfiles, (QList<SocialProfile>{{SocialNetwork::other, "x", std::nullopt}}));
         }},
        {"socialProfiles", R"([{"network":7,"url":"x"}])", true,
         [](const Contact& c) { EXPECT_EQ(c.socialProfiles, std::nullopt); }},
        {"sync", "[]", true, [](const Contact& c) { EXPECT_EQ(c.sync, std::nullopt); }},
        {"cardSnapshot", R"("card")", true, [](const Contact& c) { EXPECT_EQ(c.cardSnapshot, std::nullopt); }},
        {"microsoftSyncedAt", R"("ieri")", true,
         [](const Contact& c) { EXPECT_EQ(c.microsoftSyncedAt, std::nullopt); }},
        {"outreachPausedAt", R"("ieri")", true, [](const Contact& c) { EXPECT_EQ(c.outreachPausedAt, std::nullopt); }},
        {"outreachLastSentAt", R"("ieri")", false, {}},
        {"outreachSentCount", "null", true, [](const Contact& c) { EXPECT_EQ(c.outreachSentCount, 0); }},
        {"outreachSentCount", R"("3")", false, {}},
        {"leadScore", R"("82")", false, {}},
        {"tags", R"(" alfa, beta;gamma\r\ndelta ")", true,
         [](const Contact& c) {
             // A single text is split at commas, semicolons and line breaks, and each part is
             // trimmed. The CR LF pair leaves no empty tag between "gamma" and "delta".
             EXPECT_EQ(c.tags, (QStringList{"alfa", "beta", "gamma", "delta"}));
         }},
        {"tags", R"("[\"uno\", \"due\"]")", true,
         [](const Contact& c) {
             // The text itself holds a JSON array of strings, which is parsed before any
             // splitting; otherwise the quotes and brackets would end up in the tags.
             EXPECT_EQ(c.tags, (QStringList{"uno", "due"}));
         }},
        {"tags", R"("[uno, due")", true,
         [](const Contact& c) {
             // Without the closing bracket this is no JSON array, so it is split at the comma and
             // the bracket stays in the first tag.
             EXPECT_EQ(c.tags, (QStringList{"[uno", "due"}));
         }},
        {"tags", R"("[1, 2]")", true,
         [](const Contact& c) {
             // A valid JSON array, but of numbers: it is not taken as a tag list and falls back to
             // the split, brackets included.
             EXPECT_EQ(c.tags, (QStringList{"[1", "2]"}));
         }},
        {"tags", R"("  \n ")", true, [](const Contact& c) { EXPECT_TRUE(c.tags.isEmpty()); }},
        {"tags", "7", true, [](const Contact& c) { EXPECT_TRUE(c.tags.isEmpty()); }},
        {"tags", R"([" ", ""])", true,
         [](const Contact& c) {
             // A real array is kept as sent. Trimming and dropping of blanks belong to the split
             // text form.
             EXPECT_EQ(c.tags, (QStringList{" ", ""}));
         }},
        {"specializations", "\"refit\\u2028yacht\\u0085vela\"", true,
         [](const Contact& c) {
             // U+2028 and U+0085 count as line breaks too. The literal is not a raw string, so the
             // doubled backslashes leave JSON escapes for the decoder to resolve.
             EXPECT_EQ(c.specializations, (QStringList{"refit", "yacht", "vela"}));
         }},
        {"avatarUrl", R"("   ")", true, [](const Contact& c) { EXPECT_EQ(c.avatarUrl, std::nullopt); }},
        {"avatarUrl", R"(" https://a.it/p.png ")", true,
         [](const Contact& c) { EXPECT_EQ(c.avatarUrl, QStringLiteral(" https://a.it/p.png ")); }},
        {"avatarUrl", "5", true, [](const Contact& c) { EXPECT_EQ(c.avatarUrl, std::nullopt); }},
    };
    for (const auto& e : edits) {
        // Each row starts again from the full contact, so rows are independent and their order
        // does not matter.
        const QByteArray json = withKey(kContactJson, e.key, e.raw);
        // The removed case needs its own text, since adding a null `const char*` to a
        // `std::string` is undefined.
        SCOPED_TRACE(std::string(e.key) + " = " + (e.raw ? e.raw : "<removed>"));
        if (!e.decodes) {
            decodeFailure<Contact>(json);
            continue;
        }
        const auto contact = decode<Contact>(json);
        e.check(contact);
    }
}

TEST(ContactRecord, MissingChannelIsInferredFromTheSourceOnly)
{
    using C = ContactAcquisitionChannel;
    // No source and no channel gives `unknown`; a source that matches nothing gives `other`
    // instead, as the constructor cases below show.
    EXPECT_EQ(decode<Contact>(kMinimalContact).acquisitionChannel, C::unknown);
    EXPECT_EQ(decode<Contact>(withKey(kMinimalContact, "source", R"("Export CSV")")).acquisitionChannel, C::import);
    // A null channel counts as missing, so the source "csv" still decides.
    const QByteArray nullChannel =
        withKey(withKey(kMinimalContact, "source", R"("csv")"), "acquisitionChannel", "null");
    EXPECT_EQ(decode<Contact>(nullChannel).acquisitionChannel, C::import);
    const QByteArray sent =
        withKey(withKey(kMinimalContact, "source", R"("csv")"), "acquisitionChannel", R"("unknown")");
    EXPECT_EQ(decode<Contact>(sent).acquisitionChannel, C::unknown) << "a channel that is sent is never replaced";
    const auto minimal = decode<Contact>(kMinimalContact);
    EXPECT_EQ(minimal.lifecycleStage, ContactLifecycleStage::contact);
    EXPECT_EQ(minimal.outreachSentCount, 0);
    EXPECT_TRUE(minimal.specializations.isEmpty());
}

// Built in code, a contact keeps every value as passed; without a channel it
// takes the one its source tells, exactly as a decoded contact without one.
TEST(ContactRecord, TheConstructorKeepsEveryFieldAndInfersAMissingChannel)
{
    using C = ContactAcquisitionChannel;
    const Contact realistic = decode<Contact>(kContactJson);
    // Every argument comes from the decoded contact, so any value the constructor changes or
    // misplaces breaks the equality.
    EXPECT_EQ(rebuilt(realistic, realistic.source, realistic.acquisitionChannel), realistic);

    struct Case {
        std::optional<QString> source;
        std::optional<C> channel;
        C expected;
    };
    // Capital letters and surrounding spaces do not stop a source from matching. `unknown` passed
    // explicitly is a given channel and stays, even though the source "csv" alone would give
    // `import`.
    const Case cases[] = {
        {QStringLiteral("Export CSV"), std::nullopt, C::import},
        {QStringLiteral("  Biglietto scansionato "), std::nullopt, C::businessCard},
        {std::nullopt, std::nullopt, C::unknown},
        {QStringLiteral("fiera di Milano"), std::nullopt, C::other},
        {QStringLiteral("csv"), C::unknown, C::unknown}, // a channel given is never replaced
        {std::nullopt, C::linkedin, C::linkedin},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source.value_or(QStringLiteral("(no source)")).toStdString());
        const Contact built = rebuilt(realistic, c.source, c.channel);
        EXPECT_EQ(built.acquisitionChannel, c.expected);
        // Matching must not alter the source: the padded "  Biglietto scansionato " is stored with
        // its spaces.
        EXPECT_EQ(built.source, c.source);
        EXPECT_EQ(built.channelAsRead, std::nullopt);
        // Limited to inferred channels. Encoding writes the inferred channel out, so the key has
        // to be removed again; left in, the decoder would take it as sent and never infer
        // anything.
        if (!c.channel) {
            // The same contact sent without its channel reads the same.
            const QByteArray sent = withKey(encodeJson(built), "acquisitionChannel", nullptr);
            EXPECT_EQ(decode<Contact>(sent), built);
        }
    }
}

TEST(ContactRecord, DerivedValues)
{
    Contact c = decode<Contact>(kContactJson);
    // The single `email` repeats the first entry of `emails` and is not counted twice.
    EXPECT_EQ(c.allEmails().size(), 2);
    // The first two words count, not the first and last: "giulia maria neri" gives GM, not GN.
    EXPECT_EQ(c.initials(), "GM");
    EXPECT_TRUE(c.isOutreachEngaged());

    // An empty list falls back to the single address, which becomes primary and has no label.
    c.emails = QList<ContactChannel>{};
    EXPECT_EQ(c.allEmails(), (QList<ContactChannel>{{QStringLiteral("giulia@ferretti.it"), std::nullopt, true}}));
    // An address that is present but empty yields no channel, the same as a missing one.
    c.email = QString();
    EXPECT_TRUE(c.allEmails().isEmpty());
    c.email.reset();
    EXPECT_TRUE(c.allEmails().isEmpty());
    // A missing list falls back just as the empty one did for the emails.
    c.phones.reset();
    EXPECT_EQ(c.allPhones(), (QList<ContactChannel>{{QStringLiteral("+39 02 1234567"), std::nullopt, true}}));

    // Initials are whole visible characters, not code units: the joined emoji stays in one piece,
    // and "e" with a combining accent is uppercased together with its accent. One word gives one
    // initial. An empty name gives nothing, while a missing name falls back to the company,
    // "ferretti", and gives F.
    const std::pair<std::optional<QString>, const char*> names[] = {
        {QStringLiteral("giulia maria neri"), "GM"},
        {QStringLiteral("  élodie   ünal "), "ÉÜ"},
        {QString::fromUtf8("👩‍💻 Sara"), "👩‍💻S"},
        {QString::fromUtf8("e\u0301va"), "E\u0301"},
        {QString(), ""},
        {std::nullopt, "F"},
    };
    for (const auto& [name, expected] : names) {
        c.contactName = name;
        c.company = QStringLiteral("ferretti");
        EXPECT_EQ(c.initials(), QString::fromUtf8(expected)) << name.value_or(QStringLiteral("<none>")).toStdString();
    }

    for (auto [state, engaged] : {std::pair{OutreachState::engaged, true},
                                  {OutreachState::callDone, true},
                                  {OutreachState::ready, false},
                                  {OutreachState::unknown, false}}) {
        c.outreachState = state;
        EXPECT_EQ(c.isOutreachEngaged(), engaged);
    }
    // A contact without any outreach state counts as not engaged.
    c.outreachState.reset();
    EXPECT_FALSE(c.isOutreachEngaged());
}
