/*
 * Sorts file names into kinds and MIME types, checks uploads against type, count and size, and
 * prepares names and addresses for use. One helper takes the extension, lower-cased and without
 * folders, so "A/Report.PDF" and "report.pdf" are treated alike. uploadKind is the narrow list
 * behind validate, and kind starts from it and widens the answer. Only isInside looks at the file
 * system; the other rules work on their arguments alone.
 */
#include "Models/Chat/ChatAttachments.h"

#include "Models/Common/Graphemes.h"

#include <QFileInfo>

namespace talvo::models {

const EnumTable<ChatAttachmentKind>& enumTable(ChatAttachmentKind)
{
    using K = ChatAttachmentKind;
    // The last text of each row is the icon name that iconName looks up.
    static const auto table = EnumTable<K>::strict({
        {K::image, "image", nullptr, "photo"},
        {K::pdf, "pdf", nullptr, "doc.richtext"},
        {K::word, "word", nullptr, "doc.text"},
        {K::spreadsheet, "spreadsheet", nullptr, "tablecells"},
        {K::csv, "csv", nullptr, "tablecells.badge.ellipsis"},
        {K::text, "text", nullptr, "doc.plaintext"},
    });
    return table;
}

namespace ChatAttachmentRules {

namespace {

constexpr qsizetype displayNameLimit = 120;

QString lastPathComponent(const QString& path)
{
    QString trimmed = path;
    // Trailing slashes are dropped but one character is always left: "a/b//" becomes "a/b" and
    // yields "b", while "/" stays "/".
    while (trimmed.size() > 1 && trimmed.endsWith(QLatin1Char('/')))
        trimmed.chop(1);
    const qsizetype slash = trimmed.lastIndexOf(QLatin1Char('/'));
    return slash < 0 || trimmed.size() == 1 ? trimmed : trimmed.mid(slash + 1);
}

// The text after the last "." of the last path component, lower-cased.
QString attachmentExtension(const QString& fileName)
{
    // Cutting the folders off first keeps a dot in a folder name out of it: "v1.2/readme" has no
    // extension. A name such as ".pdf" counts as having the extension "pdf".
    const QString name = lastPathComponent(fileName);
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? QString() : name.mid(dot + 1).toLower();
}

// A root's or file's path as the system opens it; empty when it does not exist.
QString resolvedLocalPath(const QUrl& url) { return QFileInfo(url.toLocalFile()).canonicalFilePath(); }

} // namespace

QSet<QString> allowedExtensions()
{
    // Keep this set in step with uploadKind, which is what validate asks; an extension added only
    // here would still be refused.
    return {QStringLiteral("pdf"), QStringLiteral("docx"), QStringLiteral("xlsx"),
            QStringLiteral("csv"), QStringLiteral("txt"),  QStringLiteral("md")};
}

std::optional<Rejection> Rejection::fromServerCode(const std::optional<QString>& code)
{
    if (!code)
        return std::nullopt;
    // The limits reported come from the constants of this program, as the code carries no number.
    // An unknown code gives nothing.
    if (*code == QLatin1String("chat_document_too_large"))
        return tooBig(ChatAttachmentRules::maxBytes);
    if (*code == QLatin1String("too_many_chat_documents"))
        return tooMany(maxCount);
    if (*code == QLatin1String("chat_document_unsupported"))
        return unsupportedType();
    return std::nullopt;
}

std::optional<ChatAttachmentKind> uploadKind(const QString& fileName)
{
    const QString extension = attachmentExtension(fileName);
    if (extension == QLatin1String("pdf"))
        return ChatAttachmentKind::pdf;
    if (extension == QLatin1String("docx"))
        return ChatAttachmentKind::word;
    if (extension == QLatin1String("xlsx"))
        return ChatAttachmentKind::spreadsheet;
    if (extension == QLatin1String("csv"))
        return ChatAttachmentKind::csv;
    if (extension == QLatin1String("txt") || extension == QLatin1String("md"))
        return ChatAttachmentKind::text;
    return std::nullopt;
}

std::optional<ChatAttachmentKind> kind(const QString& fileName, const std::optional<QString>& mimeType)
{
    // The extension outranks the MIME type: "a.pdf" sent as "image/png" is still a pdf.
    if (const auto accepted = uploadKind(fileName))
        return accepted;
    const QString extension = attachmentExtension(fileName);
    const auto isOneOf = [&](std::initializer_list<const char*> extensions) {
        for (const char* candidate : extensions) {
            if (extension == QLatin1String(candidate))
                return true;
        }
        return false;
    };
    if (isOneOf({"doc", "rtf", "odt", "pages"}))
        return ChatAttachmentKind::word;
    if (isOneOf({"xls", "ods", "numbers"}))
        return ChatAttachmentKind::spreadsheet;
    if (isOneOf({"jpg", "jpeg", "png", "heic", "heif", "webp", "gif"}))
        return ChatAttachmentKind::image;
    // Reached only when the extension is not recognised, so "scan" with "image/tiff" becomes an
    // image.
    if (!mimeType)
        return std::nullopt;
    // MIME types ignore case, hence the lower-casing before the comparisons.
    const QString type = mimeType->toLower();
    if (type == QLatin1String("application/pdf"))
        return ChatAttachmentKind::pdf;
    if (type == QLatin1String("text/csv"))
        return ChatAttachmentKind::csv;
    if (type == QLatin1String("text/plain") || type == QLatin1String("text/markdown"))
        return ChatAttachmentKind::text;
    if (type.startsWith(QLatin1String("image/")))
        return ChatAttachmentKind::image;
    return std::nullopt;
}

QString mimeType(const QString& fileName)
{
    // Wider than the upload list, for instance with "doc" and "png". Whole extensions are
    // compared, so the order of the rows does not matter.
    static const QList<std::pair<QLatin1String, QLatin1String>> table = {
        {QLatin1String("pdf"), QLatin1String("application/pdf")},
        {QLatin1String("doc"), QLatin1String("application/msword")},
        {QLatin1String("docx"),
         QLatin1String("application/vnd.openxmlformats-officedocument.wordprocessingml.document")},
        {QLatin1String("xls"), QLatin1String("application/vnd.ms-excel")},
        {QLatin1String("xlsx"), QLatin1String("application/vnd.openxmlformats-officedocument.spreadsheetml.sheet")},
        {QLatin1String("csv"), QLatin1String("text/csv")},
        {QLatin1String("md"), QLatin1String("text/markdown")},
        {QLatin1String("markdown"), QLatin1String("text/markdown")},
        {QLatin1String("txt"), QLatin1String("text/plain")},
        {QLatin1String("rtf"), QLatin1String("application/rtf")},
        {QLatin1String("png"), QLatin1String("image/png")},
        {QLatin1String("heic"), QLatin1String("image/heic")},
        {QLatin1String("heif"), QLatin1String("image/heic")},
        {QLatin1String("webp"), QLatin1String("image/webp")},
        {QLatin1String("gif"), QLatin1String("image/gif")},
        {QLatin1String("jpg"), QLatin1String("image/jpeg")},
        {QLatin1String("jpeg"), QLatin1String("image/jpeg")},
    };
    const QString extension = attachmentExtension(fileName);
    for (const auto& [candidate, type] : table) {
        if (extension == candidate)
            return type;
    }
    return QStringLiteral("application/octet-stream");
}

std::optional<Rejection> validate(const QString& fileName, qint64 byteCount, int existingCount, qint64 maxBytes)
{
    // The order decides which reason is reported when several apply: a file of a refused type that
    // is also too large counts as unsupported.
    if (!uploadKind(fileName))
        return Rejection::unsupportedType();
    // existingCount leaves out the file being checked: with 4 present a fifth passes, with 5 the
    // next is refused.
    if (existingCount + 1 > maxCount)
        return Rejection::tooMany(maxCount);
    // A file of exactly maxBytes is accepted. The parameter hides the constant of the same name,
    // so the caller sets the limit.
    if (byteCount > maxBytes)
        return Rejection::tooBig(maxBytes);
    return std::nullopt;
}

QString iconName(ChatAttachmentKind kind)
{
    const char* icon = enumTable(kind).icon(kind);
    return icon ? QString::fromUtf8(icon) : QStringLiteral("doc");
}

QString displayName(const QString& path)
{
    QString cleaned;
    // Walks whole code points, not UTF-16 units, so a character stored as a surrogate pair is
    // judged and kept in one piece. Format characters go because some, such as U+202E, change the
    // direction in which a name is displayed.
    for (const char32_t scalar : lastPathComponent(path).toUcs4()) {
        const auto category = QChar::category(scalar);
        if (category == QChar::Other_Control || category == QChar::Other_Format || scalar == U'/' || scalar == U'\\')
            continue;
        cleaned.append(QString::fromUcs4(&scalar, 1));
    }
    // Trimmed after the removal, which can leave blanks at either end.
    cleaned = cleaned.trimmed();
    return cleaned.isEmpty() ? QStringLiteral("documento") : firstGraphemes(cleaned, displayNameLimit);
}

bool isInside(const QUrl& file, const QList<QUrl>& roots, bool acceptAnyFile)
{
    // Comes before acceptAnyFile, so an address that is not a local file is refused even then.
    if (!file.isLocalFile())
        return false;
    // Skips the existence check as well as the roots.
    if (acceptAnyFile)
        return true;
    // Resolved as the system resolves it when the file is opened: "link/.." leads
    // out of the folder "link" points at, never back to where the text stood.
    const QString filePath = resolvedLocalPath(file);
    if (filePath.isEmpty())
        return false;
    for (const QUrl& root : roots) {
        if (!root.isLocalFile())
            continue;
        const QString rootPath = resolvedLocalPath(root);
        // A root that does not exist must be skipped: its empty path would become the prefix "/"
        // and match every absolute path.
        if (rootPath.isEmpty())
            continue;
        // The closing slash keeps siblings out: root "/data/chat" must not admit
        // "/data/chat-old/a.pdf". The root "/" already ends in one, and a second would match
        // nothing.
        const QString prefix = rootPath.endsWith(QLatin1Char('/')) ? rootPath : rootPath + QLatin1Char('/');
        if (filePath == rootPath || filePath.startsWith(prefix))
            return true;
    }
    return false;
}

std::optional<QString> storageKey(const QString& url)
{
    static const QString marker = QStringLiteral("/api/chats/attachments/");
    const qsizetype at = url.indexOf(marker);
    if (at < 0)
        return std::nullopt;
    // Everything from the first "?" is dropped: "/api/chats/attachments/chats/7/a.pdf?v=1" yields
    // "chats/7/a.pdf". With nothing after the marker the list is empty, so first() may not be
    // called unchecked.
    const QStringList pieces = url.mid(at + marker.size()).split(QLatin1Char('?'), Qt::SkipEmptyParts);
    const QString candidate = pieces.isEmpty() ? QString() : pieces.first();
    if (!candidate.startsWith(QLatin1String("chats/")))
        return std::nullopt;
    return candidate;
}

} // namespace ChatAttachmentRules

} // namespace talvo::models
