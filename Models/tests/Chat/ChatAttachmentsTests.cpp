/*
 * Checks the rules for chat attachments: which files may be uploaded, how they are shown, named
 * and located, and whether a local file lies inside an allowed folder. Most tests run a table of
 * inputs through static functions of ChatAttachmentRules and print the input when a row fails. The
 * folder test differs in that it builds a real directory tree with symbolic links, because its
 * answers depend on what the file system resolves.
 */
#include "Models/Chat/ChatAttachments.h"
#include "Support/Coding/Json.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace talvo;
using namespace talvo::models;
using Rejection = ChatAttachmentRules::Rejection;

TEST(ChatAttachmentKinds, UploadDisplayAndMime)
{
    // Three functions answer from the same name and may disagree. The extension is taken after the
    // last slash and without regard to case, so the dot in the folder "b.c" does not matter and
    // "Report.PDF" is a pdf.
    const struct {
        QString fileName;
        std::optional<QString> mime;
        // Decided from the name alone and narrower than what can be shown: "vecchio.doc" is
        // displayed as word and "foto.JPEG" as an image, yet neither can be uploaded.
        std::optional<ChatAttachmentKind> upload;
        // A recognised extension beats the MIME type, so "dati.csv" sent as image/png stays csv.
        // Without one, the MIME type decides, ignoring case but matched whole: "text/plain;
        // charset=utf-8" gives no kind.
        std::optional<ChatAttachmentKind> shown;
        // Derived from the name, not from the mime column, so "scansione" gives
        // application/octet-stream although its row says IMAGE/PNG.
        QString mimeType;
    } rows[] = {
        {"Report.PDF", std::nullopt, ChatAttachmentKind::pdf, ChatAttachmentKind::pdf, "application/pdf"},
        {"notes.markdown", std::nullopt, std::nullopt, std::nullopt, "text/markdown"},
        {"a/b.c/notes.md", std::nullopt, ChatAttachmentKind::text, ChatAttachmentKind::text, "text/markdown"},
        {"conti.xlsx", std::nullopt, ChatAttachmentKind::spreadsheet, ChatAttachmentKind::spreadsheet,
         "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet"},
        {"lettera.docx", std::nullopt, ChatAttachmentKind::word, ChatAttachmentKind::word,
         "application/vnd.openxmlformats-officedocument.wordprocessingml.document"},
        {"vecchio.doc", std::nullopt, std::nullopt, ChatAttachmentKind::word, "application/msword"},
        {"piano.numbers", std::nullopt, std::nullopt, ChatAttachmentKind::spreadsheet, "application/octet-stream"},
        {"photo.heif", std::nullopt, std::nullopt, ChatAttachmentKind::image, "image/heic"},
        {"foto.JPEG", std::nullopt, std::nullopt, ChatAttachmentKind::image, "image/jpeg"},
        {"scansione", QStringLiteral("IMAGE/PNG"), std::nullopt, ChatAttachmentKind::image, "application/octet-stream"},
        {"archivio", QStringLiteral("application/zip"), std::nullopt, std::nullopt, "application/octet-stream"},
        {"testo", QStringLiteral("text/plain; charset=utf-8"), std::nullopt, std::nullopt, "application/octet-stream"},
        {"testo", QStringLiteral("Text/Markdown"), std::nullopt, ChatAttachmentKind::text, "application/octet-stream"},
        {"senza", std::nullopt, std::nullopt, std::nullopt, "application/octet-stream"},
        {"dati.csv", QStringLiteral("image/png"), ChatAttachmentKind::csv, ChatAttachmentKind::csv, "text/csv"},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(ChatAttachmentRules::uploadKind(row.fileName), row.upload) << row.fileName.toStdString();
        EXPECT_EQ(ChatAttachmentRules::kind(row.fileName, row.mime), row.shown) << row.fileName.toStdString();
        EXPECT_EQ(ChatAttachmentRules::mimeType(row.fileName), row.mimeType) << row.fileName.toStdString();
    }
    EXPECT_EQ(ChatAttachmentRules::iconName(ChatAttachmentKind::csv), "tablecells.badge.ellipsis");
    EXPECT_EQ(ChatAttachmentRules::iconName(ChatAttachmentKind::image), "photo");
}

TEST(ChatAttachmentKinds, WireTextIsStrict)
{
    EXPECT_EQ(decodeJson<ChatAttachmentKind>(QByteArray(R"("spreadsheet")")), ChatAttachmentKind::spreadsheet);
    EXPECT_EQ(encodeJson(ChatAttachmentKind::word), R"("word")");
    // An unknown kind is an error here, with no fallback value, so adding a kind on the sending
    // side breaks readers that lack it.
    EXPECT_THROW(decodeJson<ChatAttachmentKind>(QByteArray(R"("video")")), DecodeError);
}

TEST(ChatAttachmentValidation, TypeThenCountThenSize)
{
    // The rows use the real limit to pin its edge: exactly limit bytes pass and one more is
    // refused.
    constexpr qint64 limit = ChatAttachmentRules::maxBytes;
    const struct {
        const char* name;
        qint64 bytes;
        int existing;
        // When several rules fail, the first in the order type, count, size is reported. An
        // oversized pdf with 5 files present gives tooMany, and a zip with 5 present gives
        // unsupportedType. With 4 present, a fifth file is still allowed.
        std::optional<Rejection> expected;
    } rows[] = {
        {"a.pdf", limit, 0, std::nullopt},
        {"a.pdf", limit + 1, 0, Rejection::tooBig(limit)},
        {"a.pdf", limit + 1, 5, Rejection::tooMany(5)},
        {"a.txt", 1, 4, std::nullopt},
        {"a.zip", 1, 5, Rejection::unsupportedType()},
        {"photo.heif", 1, 0, Rejection::unsupportedType()},
        {"notes.markdown", 1, 0, Rejection::unsupportedType()},
    };
    for (const auto& row : rows)
        EXPECT_EQ(ChatAttachmentRules::validate(QString::fromUtf8(row.name), row.bytes, row.existing, limit),
                  row.expected)
            << row.name << " " << row.bytes << " " << row.existing;
    // The rejection carries the limit that was passed in, 100 here, and not the default maximum.
    EXPECT_EQ(ChatAttachmentRules::validate("a.csv", 101, 0, 100), Rejection::tooBig(100));
    // Fixes the number itself, 10 * 1024 * 1024, because the table above would follow a changed
    // constant without failing.
    EXPECT_EQ(ChatAttachmentRules::maxBytes, 10485760);
}

TEST(ChatAttachmentValidation, ServerCodes)
{
    // The codes carry no numbers, so the rejection is filled with the local limits: 10485760 bytes
    // and 5 files. Codes are matched with their case.
    EXPECT_EQ(Rejection::fromServerCode(QStringLiteral("chat_document_too_large")), Rejection::tooBig(10485760));
    EXPECT_EQ(Rejection::fromServerCode(QStringLiteral("too_many_chat_documents")), Rejection::tooMany(5));
    EXPECT_EQ(Rejection::fromServerCode(QStringLiteral("chat_document_unsupported")), Rejection::unsupportedType());
    EXPECT_FALSE(Rejection::fromServerCode(QStringLiteral("CHAT_DOCUMENT_UNSUPPORTED")));
    EXPECT_FALSE(Rejection::fromServerCode(std::nullopt));
    // Equality includes the number, so the comparisons above check the limit as well as the
    // reason.
    EXPECT_NE(Rejection::tooBig(1), Rejection::tooBig(2));
}

TEST(ChatAttachmentNames, DisplayNamesAndStorageKeys)
{
    // Longer than the 120 characters a display name may have.
    const QString twoHundred(200, QLatin1Char('x'));
    // The last path component is taken, then cleaned: the bell character, the backslash and the
    // zero-width space vanish, and outer blanks are trimmed. If nothing is left, the name is
    // "documento". Length counts visible characters, so "e" plus its combining accent is one, and
    // 120 such pairs survive uncut.
    const struct {
        QString path;
        QString expected;
    } names[] = {
        {"/home/anna/Documenti/offerta.pdf", "offerta.pdf"},
        {QStringLiteral("/tmp/of\afer\\ta\u200B.pdf"), "offerta.pdf"},
        {"   ", "documento"},
        {"/", "documento"},
        {"cartella/", "cartella"},
        {"  spazi.txt \n", "spazi.txt"},
        {twoHundred, QString(120, QLatin1Char('x'))},
        {QString("e\u0301").repeated(121), QString("e\u0301").repeated(120)},
    };
    for (const auto& row : names)
        EXPECT_EQ(ChatAttachmentRules::displayName(row.path), row.expected) << row.path.toStdString();

    // The key is what follows the attachments path, accepted when it starts with "chats/". The
    // query is cut off, but escapes such as %20 stay encoded. The path is matched with its case,
    // so "/API/" gives no key.
    const struct {
        QString url;
        std::optional<QString> expected;
    } keys[] = {
        {"https://crm.example/api/chats/attachments/chats/u1/f.pdf?sig=x", QStringLiteral("chats/u1/f.pdf")},
        {"https://crm.example/api/chats/attachments/chats/u1/a%20b.pdf", QStringLiteral("chats/u1/a%20b.pdf")},
        {"https://crm.example/api/chats/attachments/?chats/x", QStringLiteral("chats/x")},
        {"https://crm.example/api/chats/attachments/other/f.pdf", std::nullopt},
        {"https://crm.example/API/chats/attachments/chats/f.pdf", std::nullopt},
        {"https://crm.example/files/chats/f.pdf", std::nullopt},
    };
    for (const auto& row : keys)
        EXPECT_EQ(ChatAttachmentRules::storageKey(row.url), row.expected) << row.url.toStdString();
}

TEST(ChatAttachmentFolders, InsideOnlyWhereTheSystemOpensIt)
{
    // Removes the whole tree when it goes out of scope, links included.
    QTemporaryDir tree;
    ASSERT_TRUE(tree.isValid());
    const QDir base(tree.path());
    ASSERT_TRUE(base.mkpath("a/b/sub"));
    ASSERT_TRUE(base.mkpath("a/bc"));
    ASSERT_TRUE(base.mkpath("outside/deep"));
    // "a/bc" shares its first letters with the root "a/b", so a plain text prefix test would
    // wrongly accept it.
    for (const char* name : {"a/b/c.pdf", "a/b/sub/d.pdf", "a/bc/d.pdf", "outside/file.pdf", "outside/deep/x.pdf"}) {
        // Opening for writing creates the file, empty, and the destructor closes it at the end of
        // each pass. The files must exist because a missing one is not inside any root.
        QFile file(base.filePath(QString::fromUtf8(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    // "link" inside the root points at outside/deep, so "link/../file.pdf" opens outside/file.pdf.
    ASSERT_TRUE(QFile::link(base.filePath("outside/deep"), base.filePath("a/b/link")));
    // Its own path is inside the root but its target is not; the target must decide.
    ASSERT_TRUE(QFile::link(base.filePath("outside/file.pdf"), base.filePath("a/b/out.pdf")));
    // Lets a root itself be given through a link, so the root has to be resolved like the file.
    ASSERT_TRUE(QFile::link(base.filePath("a/b"), base.filePath("rootlink")));

    const auto local = [&](const QString& relative) { return QUrl::fromLocalFile(base.filePath(relative)); };
    const QList<QUrl> roots{local("a/b")};
    // Both sides must exist, one matching root is enough, and the root counts as inside itself.
    // For the row through a link, folding ".." as text would give a/b/file.pdf, inside the root,
    // while the system follows the link first and ends up in outside.
    const struct {
        const char* name;
        QUrl file;
        QList<QUrl> roots;
        bool expected;
    } rows[] = {
        {"file in the root", local("a/b/c.pdf"), roots, true},
        {"file below the root", local("a/b/sub/d.pdf"), roots, true},
        {"the root itself", local("a/b"), roots, true},
        {"sibling folder sharing the prefix", local("a/bc/d.pdf"), roots, false},
        {"symlink out of the root", local("a/b/out.pdf"), roots, false},
        {"dot-dot through a link", QUrl::fromLocalFile(base.filePath("a/b/link") + "/../file.pdf"), roots, false},
        {"dot-dot staying inside", QUrl::fromLocalFile(base.filePath("a/b/sub") + "/../c.pdf"), roots, true},
        {"missing file", local("a/b/missing.pdf"), roots, false},
        {"root given through a link", local("a/b/c.pdf"), {local("rootlink")}, true},
        {"second root", local("outside/file.pdf"), {local("a/b"), local("outside")}, true},
        {"missing root", local("a/b/c.pdf"), {local("nowhere")}, false},
        {"no roots", local("a/b/c.pdf"), {}, false},
        {"filesystem root", local("a/b/c.pdf"), {QUrl::fromLocalFile("/")}, true},
        {"not a file address", QUrl("https://crm.example/a/b/c.pdf"), roots, false},
    };
    for (const auto& row : rows)
        EXPECT_EQ(ChatAttachmentRules::isInside(row.file, row.roots, false), row.expected) << row.name;

    // With the last argument true, a local file needs no matching root. An https address is
    // refused even then.
    EXPECT_TRUE(ChatAttachmentRules::isInside(local("outside/file.pdf"), {}, true));
    EXPECT_FALSE(ChatAttachmentRules::isInside(QUrl("https://crm.example/f.pdf"), {}, true));
}
