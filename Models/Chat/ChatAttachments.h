#pragma once

// Files attached to an assistant chat message: which are accepted for upload
// and why one is refused, their kind, MIME type, icon and shown name, whether a
// local file lies inside the allowed folders, and the storage key of an
// attachment address. Kinds and MIME types follow a fixed table of extensions,
// never the machine's MIME database, so that every machine gives one answer.

#include "Support/Coding/Enum.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QUrl>

#include <optional>

namespace talvo::models {

enum class ChatAttachmentKind { image, pdf, word, spreadsheet, csv, text };
const EnumTable<ChatAttachmentKind>& enumTable(ChatAttachmentKind);

namespace ChatAttachmentRules {

inline constexpr qint64 maxBytes = 10 * 1024 * 1024;
inline constexpr int maxCount = 5;
QSet<QString> allowedExtensions();

struct Rejection {
    enum class Kind { tooBig, tooMany, unsupportedType };
    Kind kind = Kind::unsupportedType;
    // The byte limit exceeded for tooBig, the most attachments per message for tooMany.
    qint64 limit = 0;

    static Rejection tooBig(qint64 maxBytes) { return {Kind::tooBig, maxBytes}; }
    static Rejection tooMany(int max) { return {Kind::tooMany, max}; }
    static Rejection unsupportedType() { return {Kind::unsupportedType, 0}; }
    // The service's refusal codes, compared exactly.
    static std::optional<Rejection> fromServerCode(const std::optional<QString>& code);
    friend bool operator==(const Rejection&, const Rejection&) = default;
};

// Only the extensions accepted for upload have a kind here.
std::optional<ChatAttachmentKind> uploadKind(const QString& fileName);
// The broader detection for display: more extensions, then the MIME type when one is given.
std::optional<ChatAttachmentKind> kind(const QString& fileName, const std::optional<QString>& mimeType);
QString mimeType(const QString& fileName);
// Type first, then the count, then the size; absent means accepted.
std::optional<Rejection> validate(const QString& fileName, qint64 byteCount, int existingCount, qint64 maxBytes);
QString iconName(ChatAttachmentKind kind);
// The last path component without control, format or slash characters, at most
// 120 user-perceived characters; "documento" when nothing is left.
QString displayName(const QString& path);
// Whether a local file may be read: it must exist and, with links resolved as
// opening it would, be one of the roots or lie below one.
bool isInside(const QUrl& file, const QList<QUrl>& roots, bool acceptAnyFile);
// The "chats/" key of an attachment address, as it stands (not percent-decoded).
std::optional<QString> storageKey(const QString& url);

} // namespace ChatAttachmentRules

} // namespace talvo::models
