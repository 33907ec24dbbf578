/*
 * Checks how mailbox accounts, their provider presets and the answers to removing, syncing and
 * connecting a mailbox are decoded, and what the connect request reveals. Nearly everything is
 * strict, and an error in one nested record fails the whole answer; a mailbox's aliases are the
 * exception. The last test sends one request body through the encoder and through the debug, test
 * and masked printers, since only the encoder may show the passwords.
 */
#include "Models/Integrations/Mailboxes.h"

#include "../KeyEdits.h"
#include "Support/Log.h"

#include <QDebug>

using namespace talvo;
using namespace talvo::models;
using namespace talvo::models::testing;

namespace {

const QByteArray kMailbox = R"({"id":"mb-1","provider":"imap","emailAddress":"anna@ostrel.it",
  "displayName":"Anna","isPrimary":true,"enabled":true,"lastSyncAt":1714642200000,"hasOwnCredentials":false,
  "aliases":["vendite@ostrel.it"]})";

// Both arguments are pasted in as raw JSON without any check, which lets the tests pass in a
// broken mailbox or preset.
QByteArray mailboxesAnswer(const QByteArray& mailbox, const char* presets)
{
    return R"({"mailboxes":[)" + mailbox + R"(],"presets":)" + presets + "}";
}

} // namespace

TEST(MailboxesCoding, MailboxDecodesStrictlyButItsAliasesLeniently)
{
    const auto mailbox = decode<MailboxAccount>(kMailbox);
    EXPECT_EQ(mailbox.aliases, QStringList{"vendite@ostrel.it"});
    EXPECT_EQ(mailbox.lastSyncAt, Date::fromMilliseconds(1714642200000));
    EXPECT_EQ(decode<MailboxAccount>(encodeJson(mailbox)), mailbox);

    // The cast gives the null entry the same type as the literals; a bare nullptr would stop the
    // list's element type from being deduced. Null stands for a removed key.
    for (const char* aliases : {static_cast<const char*>(nullptr), "null", R"("a@b.it")", R"(["a",1])", "{}"}) {
        const auto decoded = decode<MailboxAccount>(withKey(kMailbox, "aliases", aliases));
        // One bad element empties the whole list: ["a",1] does not keep "a", unlike the account
        // lists of the integrations, which skip single elements.
        EXPECT_EQ(decoded.aliases, QStringList()) << (aliases ? aliases : "missing");
        // The key is still written, as an empty array, even when the input had none.
        EXPECT_TRUE(parseJson(encodeJson(decoded)).as_object().at("aliases").as_array().empty());
    }
    // Optional texts accept null but not a number, and lastSyncAt accepts ISO text as well as
    // milliseconds, but not a boolean.
    expectEdits<MailboxAccount>(kMailbox,
                                {{"hasOwnCredentials", nullptr, false},
                                 {"displayName", "3", false},
                                 {"displayName", "null", true},
                                 {"lastSyncAt", R"("2024-05-02T09:30:00Z")", true},
                                 {"lastSyncAt", "true", false},
                                 {"lastError", R"("auth")", true},
                                 {"isPrimary", nullptr, false},
                                 {"id", "1", false}});
}

TEST(MailboxesCoding, ListAndPresetsDecodeAllOrNothing)
{
    const char* preset = R"({"gmail":{"label":"Gmail","imapHost":"imap.gmail.com","imapPort":993,"smtpPort":465}})";
    const auto answer = decode<MailboxesResponse>(mailboxesAnswer(kMailbox, preset));
    // The size is asserted first so that the lookups below cannot run on an answer without the
    // preset.
    ASSERT_EQ(answer.presets.size(), 1);
    EXPECT_EQ(answer.presets["gmail"].imapPort, 993);
    EXPECT_EQ(answer.presets["gmail"].note, std::nullopt);
    EXPECT_EQ(decode<MailboxesResponse>(encodeJson(answer)), answer);

    // Presets may be empty, but the key itself is required.
    EXPECT_TRUE(decode<MailboxesResponse>(mailboxesAnswer(kMailbox, "{}")).presets.isEmpty());
    EXPECT_THROW(decode<MailboxesResponse>(R"({"mailboxes":[]})"), DecodeError);
    EXPECT_THROW(decode<MailboxesResponse>(mailboxesAnswer(withKey(kMailbox, "hasOwnCredentials", nullptr), "{}")),
                 DecodeError);
    // This preset lacks imapHost and smtpPort, and that alone rejects an answer whose mailbox is
    // valid.
    EXPECT_THROW(decode<MailboxesResponse>(mailboxesAnswer(kMailbox, R"({"x":{"label":"X","imapPort":993}})")),
                 DecodeError);
}

TEST(MailboxesCoding, SmallAnswersDecodeStrictly)
{
    // A false value is an ordinary answer, not a decoding failure.
    EXPECT_FALSE(decode<MailboxRemoveResponse>(R"({"removed":false})").removed);
    EXPECT_THROW(decode<MailboxRemoveResponse>(R"({"ok":true})"), DecodeError);
    const QByteArray sync = R"({"mailboxId":"mb-1","fetched":10,"ingested":7,"deduped":2,"skipped":1,"errors":0})";
    // The counters are matched by position, and their distinct values expose a mix-up between
    // them.
    EXPECT_EQ(decode<ImapMailboxSyncResult>(sync), (ImapMailboxSyncResult{"mb-1", 10, 7, 2, 1, 0}));
    expectEdits<ImapMailboxSyncResult>(sync, {{"deduped", nullptr, false}, {"errors", "null", false}});
    const QByteArray connected = R"({"connected":true,"mailbox":{"id":"mb-2","emailAddress":"a@b.it"}})";
    EXPECT_EQ(decode<ImapConnectResponse>(encodeJson(decode<ImapConnectResponse>(connected))),
              decode<ImapConnectResponse>(connected));
    // The nested mailbox needs its emailAddress; an id alone is not enough.
    expectEdits<ImapConnectResponse>(connected,
                                     {{"mailbox", R"({"id":"mb-2"})", false}, {"connected", nullptr, false}});
}

TEST(MailboxesCoding, ConnectBodyWritesThePasswordsButNeverPrintsThem)
{
    ImapConnectBody minimal;
    minimal.emailAddress = "anna@ostrel.it";
    minimal.imapPassword = "imap-segreta-1";
    // Unset optionals are left out, so the minimal body consists of the two assigned fields.
    EXPECT_EQ(encodeJson(minimal), R"({"emailAddress":"anna@ostrel.it","imapPassword":"imap-segreta-1"})");

    ImapConnectBody full = minimal;
    full.preset = "custom";
    full.imapHost = "imap.ostrel.it";
    full.imapPort = 993;
    full.smtpHost = "smtp.ostrel.it";
    full.smtpPort = 587;
    full.smtpUser = "anna";
    full.smtpPassword = "smtp-segreta-2";

    // Must exist before the encoding and the qDebug call, so that whatever either of them logs is
    // captured.
    LogCapture capture;
    const QByteArray wire = encodeJson(full);
    EXPECT_TRUE(wire.contains("smtp-segreta-2")) << "the service needs the password itself";
    qDebug() << full;
    // PrintToString yields the text GoogleTest puts into failure messages, another way a password
    // could end up in a log.
    const std::string printed = ::testing::PrintToString(full);
    const QString described = maskedDescription(full);
    for (const char* password : {"imap-segreta-1", "smtp-segreta-2"}) {
        EXPECT_EQ(printed.find(password), std::string::npos) << printed;
        EXPECT_FALSE(described.contains(QLatin1String(password))) << described.toStdString();
        EXPECT_FALSE(capture.dump().contains(QLatin1String(password))) << capture.dump().toStdString();
    }
    // Without these checks, a printer that wrote nothing at all would pass the loop above.
    EXPECT_TRUE(capture.dump().contains(QLatin1String("smtp.ostrel.it"))) << "the rest is still shown";
    EXPECT_NE(printed.find("imap.ostrel.it"), std::string::npos);
}
