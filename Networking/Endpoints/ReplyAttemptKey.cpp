/*
 * Keeps one random UUID together with the content text it was last handed out for, and replaces
 * the UUID when a different text is asked for or on reset.
 */
#include "Networking/Endpoints/ReplyAttemptKey.h"

namespace talvo::net {

ReplyAttemptKey::ReplyAttemptKey() : key_(QUuid::createUuid()) {}

QUuid ReplyAttemptKey::key(const QString& fingerprint)
{
    // With no fingerprint kept, as after construction or reset, even the first text draws a new
    // key, so a key read earlier through key() is not the one returned here.
    if (fingerprint_ && *fingerprint_ == fingerprint)
        return key_;
    fingerprint_ = fingerprint;
    key_ = QUuid::createUuid();
    return key_;
}

void ReplyAttemptKey::reset()
{
    fingerprint_.reset();
    key_ = QUuid::createUuid();
}

QString ReplyAttemptKey::fingerprint(const QString& conversationId, const std::optional<QString>& body,
                                     const std::optional<QString>& messageId, const QStringList& attachmentKeys,
                                     const std::optional<QStringList>& cc, const std::optional<QStringList>& expectedTo)
{
    const QLatin1Char comma(',');
    const QStringList parts{
        conversationId,
        messageId.value_or(QString()),
        body.value_or(QString()),
        attachmentKeys.join(comma),
        cc ? cc->join(comma) : QStringLiteral("<default>"),
        expectedTo ? expectedTo->join(comma) : QString(),
    };
    return parts.join(QChar(0x1F));
}

} // namespace talvo::net
