#pragma once

// The mailboxes the service reads for the user: the connected ones with the
// ready-made server settings, the IMAP and SMTP connection, a manual sync of
// one mailbox and its removal.

#include "Models/Common/RecordHash.h"
#include "Support/Coding/Record.h"

#include <QMap>
#include <QString>
#include <QStringList>

#include <iosfwd>
#include <optional>

class QDebug;

namespace talvo::models {

struct MailboxAccount {
    QString id;
    QString provider; // the kind of mailbox, as the service names it
    QString emailAddress;
    std::optional<QString> displayName;
    bool isPrimary = false;
    bool enabled = false;
    std::optional<Date> lastSyncAt;
    std::optional<QString> lastError;
    bool hasOwnCredentials = false;
    // Other addresses of the mailbox. Anything but a list of texts reads as
    // none, so one odd alias never costs the user the mailbox.
    QStringList aliases;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.id, "id");
        v(r.provider, "provider");
        v(r.emailAddress, "emailAddress");
        v(r.displayName, "displayName");
        v(r.isPrimary, "isPrimary");
        v(r.enabled, "enabled");
        v(r.lastSyncAt, "lastSyncAt");
        v(r.lastError, "lastError");
        v(r.hasOwnCredentials, "hasOwnCredentials");
        v(r.aliases, "aliases", Field::lenient);
    }
    friend bool operator==(const MailboxAccount&, const MailboxAccount&) = default;
};

// Ready-made server settings of a mail provider.
struct ImapPresetInfo {
    QString label;
    std::optional<QString> imapHost;
    qint64 imapPort = 0;
    std::optional<QString> smtpHost;
    qint64 smtpPort = 0;
    std::optional<QString> note;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.label, "label");
        v(r.imapHost, "imapHost");
        v(r.imapPort, "imapPort");
        v(r.smtpHost, "smtpHost");
        v(r.smtpPort, "smtpPort");
        v(r.note, "note");
    }
    friend bool operator==(const ImapPresetInfo&, const ImapPresetInfo&) = default;
};

struct MailboxesResponse {
    QList<MailboxAccount> mailboxes;
    QMap<QString, ImapPresetInfo> presets; // by preset key

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.mailboxes, "mailboxes");
        v(r.presets, "presets");
    }
    friend bool operator==(const MailboxesResponse&, const MailboxesResponse&) = default;
};

// Connects a mailbox by IMAP and SMTP. It carries the passwords the user
// typed: its printed forms (debug output, test messages) mask them.
struct ImapConnectBody {
    QString emailAddress;
    QString imapPassword;
    std::optional<QString> preset; // a key of MailboxesResponse::presets
    std::optional<QString> displayName;
    std::optional<QString> imapHost;
    std::optional<qint64> imapPort;
    std::optional<QString> imapUser;
    std::optional<QString> smtpHost;
    std::optional<qint64> smtpPort;
    std::optional<QString> smtpUser;
    std::optional<QString> smtpPassword;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.emailAddress, "emailAddress");
        v(r.imapPassword, "imapPassword");
        v(r.preset, "preset");
        v(r.displayName, "displayName");
        v(r.imapHost, "imapHost");
        v(r.imapPort, "imapPort");
        v(r.imapUser, "imapUser");
        v(r.smtpHost, "smtpHost");
        v(r.smtpPort, "smtpPort");
        v(r.smtpUser, "smtpUser");
        v(r.smtpPassword, "smtpPassword");
    }
    friend bool operator==(const ImapConnectBody&, const ImapConnectBody&) = default;
};

// The body as JSON with both passwords replaced by a mask.
QString maskedDescription(const ImapConnectBody& body);
QDebug operator<<(QDebug debug, const ImapConnectBody& body);
void PrintTo(const ImapConnectBody& body, std::ostream* os);

struct ImapConnectResponse {
    struct Mailbox {
        QString id;
        QString emailAddress;

        template <class V>
        static void fields(V& v, auto& r)
        {
            v(r.id, "id");
            v(r.emailAddress, "emailAddress");
        }
        friend bool operator==(const Mailbox&, const Mailbox&) = default;
    };

    bool connected = false;
    Mailbox mailbox;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.connected, "connected");
        v(r.mailbox, "mailbox");
    }
    friend bool operator==(const ImapConnectResponse&, const ImapConnectResponse&) = default;
};

struct ImapMailboxSyncResult {
    QString mailboxId;
    qint64 fetched = 0;  // messages read from the server
    qint64 ingested = 0; // messages taken in
    qint64 deduped = 0;  // dropped as duplicates
    qint64 skipped = 0;
    qint64 errors = 0;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.mailboxId, "mailboxId");
        v(r.fetched, "fetched");
        v(r.ingested, "ingested");
        v(r.deduped, "deduped");
        v(r.skipped, "skipped");
        v(r.errors, "errors");
    }
    friend bool operator==(const ImapMailboxSyncResult&, const ImapMailboxSyncResult&) = default;
};

struct MailboxRemoveResponse {
    bool removed = false;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.removed, "removed");
    }
    friend bool operator==(const MailboxRemoveResponse&, const MailboxRemoveResponse&) = default;
};

} // namespace talvo::models

TALVO_DECLARE_JSON_CODEC(talvo::models::MailboxAccount)
TALVO_DECLARE_JSON_CODEC(talvo::models::ImapPresetInfo)
TALVO_DECLARE_JSON_CODEC(talvo::models::MailboxesResponse)
TALVO_DECLARE_JSON_CODEC(talvo::models::ImapConnectBody)
TALVO_DECLARE_JSON_CODEC(talvo::models::ImapConnectResponse::Mailbox)
TALVO_DECLARE_JSON_CODEC(talvo::models::ImapConnectResponse)
TALVO_DECLARE_JSON_CODEC(talvo::models::ImapMailboxSyncResult)
TALVO_DECLARE_JSON_CODEC(talvo::models::MailboxRemoveResponse)
