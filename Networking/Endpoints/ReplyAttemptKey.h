#pragma once

// The idempotency key of one reply composer's attempts. While the content of
// the attempt stays the same, every retry carries the same key, so that the
// service recognises a repeated send; changed content gets a new key. Only the
// last fingerprint is remembered.

#include <QString>
#include <QStringList>
#include <QUuid>

#include <optional>

namespace talvo::net {

class ReplyAttemptKey {
public:
    // No fingerprint yet, and a fresh random key.
    ReplyAttemptKey();

    // The key to send for the attempt with this fingerprint: the kept key when
    // the fingerprint is the last one asked for, else a new one that is kept.
    QUuid key(const QString& fingerprint);
    // Forgets the fingerprint and draws a fresh key.
    void reset();

    QUuid key() const { return key_; }
    const std::optional<QString>& fingerprint() const { return fingerprint_; }

    // The content of an attempt as one text: the six parts joined by U+001F,
    // nothing trimmed, sorted or escaped. An absent body, message or expected
    // recipients list is the empty text; an absent copy list is "<default>",
    // which differs from an empty one.
    static QString fingerprint(const QString& conversationId, const std::optional<QString>& body,
                               const std::optional<QString>& messageId, const QStringList& attachmentKeys,
                               const std::optional<QStringList>& cc, const std::optional<QStringList>& expectedTo);

    friend bool operator==(const ReplyAttemptKey&, const ReplyAttemptKey&) = default;

private:
    std::optional<QString> fingerprint_;
    QUuid key_;
};

} // namespace talvo::net
