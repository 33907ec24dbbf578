/*
 * Defines the mailbox codecs and prints an IMAP connect body with its passwords masked; both print
 * functions go through maskedDescription, so neither reads the raw fields.
 */
#include "Models/Integrations/Mailboxes.h"

#include "Support/Coding/Json.h"

#include <QDebug>

#include <ostream>

TALVO_DEFINE_JSON_CODEC(talvo::models::MailboxAccount)
TALVO_DEFINE_JSON_CODEC(talvo::models::ImapPresetInfo)
TALVO_DEFINE_JSON_CODEC(talvo::models::MailboxesResponse)
TALVO_DEFINE_JSON_CODEC(talvo::models::ImapConnectBody)
TALVO_DEFINE_JSON_CODEC(talvo::models::ImapConnectResponse::Mailbox)
TALVO_DEFINE_JSON_CODEC(talvo::models::ImapConnectResponse)
TALVO_DEFINE_JSON_CODEC(talvo::models::ImapMailboxSyncResult)
TALVO_DEFINE_JSON_CODEC(talvo::models::MailboxRemoveResponse)

namespace talvo::models {

QString maskedDescription(const ImapConnectBody& body)
{
    json::value encoded = encodeJsonValue(body);
    json::object& object = encoded.as_object();
    // These names must match the keys in ImapConnectBody::fields, or the password would be
    // printed. An absent key is not added; a present one becomes eight asterisks whatever the
    // password's length.
    for (const char* secret : {"imapPassword", "smtpPassword"}) {
        if (json::value* password = object.if_contains(secret))
            *password = "********";
    }
    return QString::fromUtf8(writeJson(encoded));
}

QDebug operator<<(QDebug debug, const ImapConnectBody& body)
{
    // Restores the caller's spacing and quoting on return; noquote keeps the JSON's own quotes
    // unescaped.
    QDebugStateSaver saver(debug);
    debug.nospace().noquote() << "ImapConnectBody(" << maskedDescription(body) << ')';
    return debug;
}

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// ImapConnectBody.
void PrintTo(const ImapConnectBody& body, std::ostream* os)
{
    *os << "ImapConnectBody(" << maskedDescription(body).toStdString() << ')';
}

} // namespace talvo::models
