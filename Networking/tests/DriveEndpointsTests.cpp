/*
 * Drives the Drive, deal document, attachment upload and chat calls of DriveEndpoints against a
 * fake service and checks both directions: the request that goes out and the value read from the
 * canned answer. Most cases are table rows. A row's lambda makes one call and flattens the typed
 * answer into a string, while its other fields give the answer to serve and the request and
 * result, or error kind, to expect. The fixture shares one endpoints object among the rows of a
 * test, and the requests recorded along the way are inspected again after the loop, so row order
 * matters there. Separate tests cover the import time limit, refused identifiers and the decoding
 * of single records without a network.
 */
#include "Networking/Endpoints/Drive.h"

#include "EndpointTable.h"
#include "HeldAnswerTimeout.h"

#include "Support/Coding/Json.h"

#include <QUuid>

namespace talvo::net::testing {
namespace {

using talvo::testing::FakeReply;
using DriveRow = EndpointRow<DriveEndpoints>;
using DriveRefused = RefusedRow<DriveEndpoints>;

// One key per call: the fake service answers a repeated key with its first answer.
QUuid driveFreshKey() { return QUuid::createUuid(); }

// Fixed, unlike the fresh keys, so that the header sent can be compared with a known text. It
// contains the letters a to f, which makes the upper-casing of the header visible.
const QUuid driveKey = QUuid::fromString(QStringLiteral("{11223344-5566-4778-899a-abbccddeeff0}"));

// Flattens a page into one line so that a row can compare it as a single string. The first four
// slots are always there, with "-" for a missing value, so an empty disconnected page reads
// "off|-|-|-".
QString driveDescribe(const DriveFilesResponse& page)
{
    QStringList parts{page.connected ? QStringLiteral("connected") : QStringLiteral("off"),
                      page.needsReconsent ? QStringLiteral("reconsent") : QStringLiteral("-"),
                      page.account.value_or(QStringLiteral("-")), page.nextPageToken.value_or(QStringLiteral("-"))};
    // File ids come last because their number varies: two files give "...|p2|f1|f2", and a page
    // whose files were dropped simply ends after the token.
    for (const DriveFile& file : page.files)
        parts.append(file.id);
    return parts.join(QLatin1Char('|'));
}

// Binds the shared table fixture to DriveEndpoints. GoogleTest builds a new fixture object for
// each TEST_F, so the endpoints object is not carried from one test to the next.
class DriveEndpointsTable : public EndpointTableTest<DriveEndpoints> {
protected:
    // Built from the inherited client, which is ready because base classes are constructed before
    // the members of a derived class.
    DriveEndpoints drive{client};
};

TEST_F(DriveEndpointsTable, CallsSendWhatTheServiceExpects)
{
    // The position of some rows counts. The checks after the loop take the request at index 4 as
    // the import with the fixed key, and the third and second from the end as the two stops. A row
    // inserted before the import, or added after the stops, shifts these and needs the indexes
    // changed too.
    const QList<DriveRow> rows{
        {.name = "listing without text nor token: no query",
         .call = [](DriveEndpoints& e) -> QCoro::Task<QString> {
             // The text here is a null string rather than nullopt, and it still must not produce a
             // "q" item.
             co_return driveDescribe(co_await e.listDriveFiles(QString(), std::nullopt));
         },
         .reply = FakeReply::json(200, "{}"),
         .method = "GET",
         .path = "/api/google/drive/files",
         .result = QStringLiteral("off|-|-|-")},
        {.name = "listing with an empty token still sends it",
         .call = [](DriveEndpoints& e) -> QCoro::Task<QString> {
             // Text and token follow different rules. The empty token is sent as "pageToken="
             // because it is present, whereas nullopt would leave it out. The leading space of the
             // text must also arrive untrimmed, unlike the search text of the chat list below.
             co_return driveDescribe(co_await e.listDriveFiles(QStringLiteral(" offerta"), QString()));
         },
         .reply = FakeReply::json(200,
                                  R"({"connected":true,"account":"a@b.it","files":[{"id":"f1"},{"id":"f2"}],)"
                                  R"("nextPageToken":"p2"})"),
         .method = "GET",
         .path = "/api/google/drive/files",
         .query = {{"q", " offerta"}, {"pageToken", ""}},
         .result = QStringLiteral("connected|-|a@b.it|p2|f1|f2")},
        {.name = "one file without id empties the page's files only",
         .call = [](DriveEndpoints& e) -> QCoro::Task<QString> {
             // The second file has no id, so the good "f1" is lost with it, yet the page does not
             // fail: the connected and reconsent flags and the token "p3" survive.
             co_return driveDescribe(co_await e.listDriveFiles(std::nullopt, QStringLiteral("p2")));
         },
         .reply = FakeReply::json(200,
                                  R"({"connected":true,"needsReconsent":true,"files":[{"id":"f1"},{"name":"x"}],)"
                                  R"("nextPageToken":"p3"})"),
         .method = "GET",
         .path = "/api/google/drive/files",
         .query = {{"pageToken", "p2"}},
         .result = QStringLiteral("connected|reconsent|-|p3")},
        {.name = "listing that is not an object fails",
         .call = [](DriveEndpoints& e) -> QCoro::Task<QString> {
             // The tolerance shown above stops at the top level: an array in place of the page
             // object is a decoding error, not an empty page.
             co_return driveDescribe(co_await e.listDriveFiles(std::nullopt, std::nullopt));
         },
         .reply = FakeReply::json(200, "[]"),
         .method = "GET",
         .path = "/api/google/drive/files",
         .error = APIError::Kind::decoding},
        {.name = "import, identifier with / space é % ?",
         .call = [](DriveEndpoints& e) -> QCoro::Task<QString> {
             // The identifier must stay one path segment, so its slash becomes %2F, the space %20,
             // the percent sign %25 and the question mark %3F. The accented letter is encoded as
             // its two UTF-8 bytes, %C3%A9.
             const EmailDraftAttachmentRef ref = co_await e.importDriveFile(QStringLiteral("a/b c\u00e9%?"), driveKey);
             co_return ref.r2Key + QLatin1Char(':') + QString::number(ref.size);
         },
         .reply = FakeReply::json(200,
                                  R"({"attachment":{"r2Key":"k/1","fileName":"a.pdf","contentType":"application/pdf",)"
                                  R"("size":2048}})"),
         .method = "POST",
         .path = "/api/google/drive/files/a%2Fb%20c%C3%A9%25%3F/import",
         .present = {"Idempotency-Key"},
         .body = QByteArray("{}"),
         .result = QStringLiteral("k/1:2048")},
        {.name = "import answer missing a key fails",
         .call = [](DriveEndpoints& e) -> QCoro::Task<QString> {
             // The attachment lacks only "size". Unlike the listed files and documents, an
             // imported attachment gets no default for it, so the whole call fails.
             co_return (co_await e.importDriveFile(QStringLiteral("f1"), driveFreshKey())).r2Key;
         },
         .reply =
             FakeReply::json(200, R"({"attachment":{"r2Key":"k","fileName":"a.pdf","contentType":"application/pdf"}})"),
         .method = "POST",
         .path = "/api/google/drive/files/f1/import",
         .body = QByteArray("{}"),
         .error = APIError::Kind::decoding},
        {.name = "import refused: Drive not connected",
         .call = [](DriveEndpoints& e) -> QCoro::Task<QString> {
             // The answer has a readable JSON body with a code, but the 409 status decides: the
             // error kind is http, not decoding.
             co_return (co_await e.importDriveFile(QStringLiteral("f1"), driveFreshKey())).r2Key;
         },
         .reply = FakeReply::json(409, R"({"data":{"code":"drive_not_connected"}})"),
         .method = "POST",
         .path = "/api/google/drive/files/f1/import",
         .body = QByteArray("{}"),
         .error = APIError::Kind::http},
        {.name = "access: the address unchanged, flags default false",
         .call = [](DriveEndpoints& e) -> QCoro::Task<QString> {
             // The text "yes" is not a JSON boolean, so it reads as false just like the absent
             // anyoneWithLink, and the result is "0 0 -".
             const DriveAccessResponse access =
                 co_await e.driveFileAccess(QStringLiteral("f 1"), QStringLiteral("m+r@b.it"));
             // The flags are cast to int so that they print as 0 or 1.
             co_return QStringLiteral("%1 %2 %3")
                 .arg(int(access.recipientHasAccess))
                 .arg(int(access.anyoneWithLink))
                 .arg(access.webViewLink.value_or(QStringLiteral("-")));
         },
         .reply = FakeReply::json(200, R"({"recipientHasAccess":"yes"})"),
         .method = "GET",
         .path = "/api/google/drive/files/f%201/access",
         .query = {{"email", "m+r@b.it"}},
         .result = QStringLiteral("0 0 -")},
        {.name = "share with a user; an answer without ok counts as ok",
         .call = [](DriveEndpoints& e) -> QCoro::Task<QString> {
             // A dot inside an identifier is allowed and stays as it is; only identifiers such as
             // "." and ".." are refused, as tested further down. The draft is not given, so the
             // body has no draftId key.
             const DriveShareResponse shared = co_await e.shareDriveFile(
                 QStringLiteral("f.1"), DriveShareBody(DriveShareBody::Mode::user, QStringLiteral("x@y.it"), {}),
                 driveFreshKey());
             co_return QStringLiteral("%1 %2")
                 .arg(int(shared.ok))
                 .arg(shared.webViewLink.value_or(QStringLiteral("-")));
         },
         .reply = FakeReply::json(200, R"({"webViewLink":"https://d/1"})"),
         .method = "POST",
         .path = "/api/google/drive/files/f.1/share",
         .present = {"Idempotency-Key"},
         .body = QByteArray(R"({"mode":"user","email":"x@y.it"})"),
         .result = QStringLiteral("1 https://d/1")},
        {.name = "share with anyone for a draft; ok false kept",
         .call = [](DriveEndpoints& e) -> QCoro::Task<QString> {
             // The mirror of the row above: no email key in the body this time. An explicit false
             // must win over the default of true that applies when ok is absent.
             const DriveShareResponse shared = co_await e.shareDriveFile(
                 QStringLiteral("f1"), DriveShareBody(DriveShareBody::Mode::anyone, {}, QStringLiteral("d-1")),
                 driveFreshKey());
             co_return QString::number(shared.ok);
         },
         .reply = FakeReply::json(200, R"({"ok":false})"),
         .method = "POST",
         .path = "/api/google/drive/files/f1/share",
         .body = QByteArray(R"({"mode":"anyone","draftId":"d-1"})"),
         .result = QStringLiteral("0")},
        {.name = "deal documents: the bad one skipped, defaults filled",
         .call = [](DriveEndpoints& e) -> QCoro::Task<QString> {
             QStringList parts;
             // Of three documents, "b" is skipped because it has no r2Key, while the others
             // remain. "a" gets the default source and content type, and its size 10.7 is cut to
             // 10. "c" has its size as text, which counts as 0 rather than as 9.
             for (const DealDocument& document : co_await e.dealDocuments(QStringLiteral("deal/1")))
                 parts.append(QStringLiteral("%1:%2:%3:%4")
                                  .arg(document.id, document.source, document.contentType)
                                  .arg(document.size));
             co_return parts.join(QLatin1Char(' '));
         },
         .reply =
             FakeReply::json(200,
                             R"({"documents":[{"id":"a","r2Key":"k1","size":10.7},{"id":"b"},)"
                             R"({"id":"c","r2Key":"k3","source":"upload","contentType":"text/plain","size":"9"}]})"),
         .method = "GET",
         .path = "/api/deals/deal%2F1/documents",
         .result = QStringLiteral("a:interaction:application/octet-stream:10 c:upload:text/plain:0")},
        {.name = "deal documents: not a list gives none",
         .call = [](DriveEndpoints& e) -> QCoro::Task<QString> {
             // Here documents is an object instead of an array. That counts as an empty list, so a
             // count of 0 is expected and no error.
             co_return QString::number((co_await e.dealDocuments(QStringLiteral("d1"))).size());
         },
         .reply = FakeReply::json(200, R"({"documents":{"id":"a"}})"),
         .method = "GET",
         .path = "/api/deals/d1/documents",
         .result = QStringLiteral("0")},
        {.name = "conversation upload address",
         .call = [](DriveEndpoints& e) -> QCoro::Task<QString> {
             // This call takes no idempotency key, and the row checks that the header is absent.
             co_return (
                 co_await e.conversationAttachmentUploadURL(QStringLiteral("a.pdf"), QStringLiteral("application/pdf")))
                 .r2Key;
         },
         .reply = FakeReply::json(200, R"({"uploadUrl":"https://up/1","r2Key":"k9"})"),
         .method = "POST",
         .path = "/api/conversations/attachments/upload-url",
         .absent = {"Idempotency-Key"},
         .body = QByteArray(R"({"filename":"a.pdf","contentType":"application/pdf"})"),
         .result = QStringLiteral("k9")},
        {.name = "chat upload address, max bytes truncated",
         .call = [](DriveEndpoints& e) -> QCoro::Task<QString> {
             // No content type is given, so the body leaves the key out, and the answer has none
             // either, so the result shows the default. The limit 1048576.9 loses its fraction and
             // becomes 1048576.
             const ChatDocumentUploadURL url = co_await e.chatAttachmentUploadURL(
                 QStringLiteral("c1"), QStringLiteral("a.pdf"), std::nullopt, 300, QStringLiteral("files"));
             co_return url.contentType + QLatin1Char(':') + QString::number(url.maxBytes.value_or(-1));
         },
         .reply = FakeReply::json(200, R"({"uploadUrl":"u","r2Key":"k","url":"v","maxBytes":1048576.9})"),
         .method = "POST",
         .path = "/api/chats/attachments/upload-url",
         .body = QByteArray(R"({"chatId":"c1","filename":"a.pdf","size":300,"source":"files"})"),
         .result = QStringLiteral("application/octet-stream:1048576")},
        {.name = "chat upload address: max bytes beyond 64 bits is none",
         .call = [](DriveEndpoints& e) -> QCoro::Task<QString> {
             // 1e30 does not fit a 64-bit integer, so the limit is treated as absent instead of
             // being clamped or wrapped. The -1 in the result is only this row's mark for "no
             // value".
             const ChatDocumentUploadURL url = co_await e.chatAttachmentUploadURL(
                 QStringLiteral("c1"), QStringLiteral("a"), QStringLiteral("text/plain"), 1, std::nullopt);
             co_return QString::number(url.maxBytes.value_or(-1));
         },
         .reply = FakeReply::json(200, R"({"uploadUrl":"u","r2Key":"k","url":"v","maxBytes":1e30})"),
         .method = "POST",
         .path = "/api/chats/attachments/upload-url",
         .body = QByteArray(R"({"chatId":"c1","filename":"a","contentType":"text/plain","size":1})"),
         .result = QStringLiteral("-1")},
        {.name = "chat upload address without url fails",
         .call = [](DriveEndpoints& e) -> QCoro::Task<QString> {
             // Of the three addresses and keys in the answer only "url" is missing, which is
             // enough to fail the call.
             co_return (co_await e.chatAttachmentUploadURL(QStringLiteral("c1"), QStringLiteral("a"), std::nullopt, 1,
                                                           std::nullopt))
                 .url;
         },
         .reply = FakeReply::json(200, R"({"uploadUrl":"u","r2Key":"k"})"),
         .method = "POST",
         .path = "/api/chats/attachments/upload-url",
         .body = QByteArray(R"({"chatId":"c1","filename":"a","size":1})"),
         .error = APIError::Kind::decoding},
        {.name = "stop: an answer without stopped is false",
         .call = [](DriveEndpoints& e) -> QCoro::Task<QString> {
             // stopChat takes no key from the caller, yet the header must be present, so the key
             // is made inside the call. The colon in the identifier is escaped as %3A.
             co_return QString::number(co_await e.stopChat(QStringLiteral("chat:1")));
         },
         .reply = FakeReply::json(200, "{}"),
         .method = "POST",
         .path = "/api/chats/chat%3A1/stop",
         .present = {"Idempotency-Key"},
         .body = QByteArray("{}"),
         .result = QStringLiteral("0")},
        {.name = "stop: stopped",
         .call = [](DriveEndpoints& e) -> QCoro::Task<QString> {
             // Same chat as the row before on purpose: the check after the loop needs two stops of
             // one chat to show that their keys differ.
             co_return QString::number(co_await e.stopChat(QStringLiteral("chat:1")));
         },
         .reply = FakeReply::json(200, R"({"stopped":true})"),
         .method = "POST",
         .path = "/api/chats/chat%3A1/stop",
         .present = {"Idempotency-Key"},
         .body = QByteArray("{}"),
         .result = QStringLiteral("1")},
        {.name = "chat list with the query's items",
         .call = [](DriveEndpoints& e) -> QCoro::Task<QString> {
             // The search text is trimmed here, "  rinnovo " being sent as "rinnovo". The items
             // are expected as limit, q, entityType and entityId.
             models::ChatListQuery query;
             query.limit = 20;
             query.q = QStringLiteral("  rinnovo ");
             query.entityType = QStringLiteral("deal");
             query.entityId = QStringLiteral("d1");
             co_return QString::number((co_await e.listChats(query)).chats.size());
         },
         .reply = FakeReply::json(200, R"({"chats":[]})"),
         .method = "GET",
         .path = "/api/chats",
         .query = {{"limit", "20"}, {"q", "rinnovo"}, {"entityType", "deal"}, {"entityId", "d1"}},
         .result = QStringLiteral("0")},
    };
    for (const DriveRow& row : rows)
        runRow(drive, row);
    // Two stops never share a key.
    const QList<talvo::testing::RecordedRequest> requests = crm.requests();
    // The chat list is the last request, so the stops sit at size - 3 and size - 2.
    const QByteArray firstStop = requests.at(requests.size() - 3).header("Idempotency-Key");
    const QByteArray secondStop = requests.at(requests.size() - 2).header("Idempotency-Key");
    // The key given to the import row arrives in upper case and without braces.
    EXPECT_EQ(requests.at(4).header("Idempotency-Key"), "11223344-5566-4778-899A-ABBCCDDEEFF0");
    // A UUID without braces has 36 characters: 32 hex digits and 4 hyphens. This also rules out
    // two empty headers.
    EXPECT_EQ(firstStop.size(), 36);
    EXPECT_NE(firstStop, secondStop);
}

TEST_F(DriveEndpointsTable, ImportWaitsTwoMinutes)
{
    // The import is allowed 120 seconds. The call is passed as a lambda so that the helper starts
    // it itself, and each start gets its own key.
    expectAllowedSeconds(
        crm, network, clock, [&] { return drive.importDriveFile(QStringLiteral("f1"), driveFreshKey()); }, 120);
    // Confirms that the request timed above really was the import.
    EXPECT_EQ(crm.requests().last().method, "POST");
    EXPECT_EQ(crm.requests().last().path, "/api/google/drive/files/f1/import");
}

TEST_F(DriveEndpointsTable, IdentifiersThatWouldLeaveTheirSegmentAreRefused)
{
    // An empty identifier would leave a hole in the path, and "." or ".." is removed when a URL
    // path is normalised, so the request could reach another endpoint. Percent-encoding does not
    // help, as a dot is not an escaped character. The rows spread this rule over file, deal and
    // chat identifiers.
    const QList<DriveRefused> rows{
        {.name = "empty file",
         .call = [](DriveEndpoints& e) -> QCoro::Task<QString> {
             co_return (co_await e.importDriveFile(QString(), driveFreshKey())).r2Key;
         }},
        {.name = "dot file",
         .call = [](DriveEndpoints& e) -> QCoro::Task<QString> {
             co_return (co_await e.driveFileAccess(QStringLiteral("."), QStringLiteral("a@b.it")))
                 .webViewLink.value_or(QString());
         }},
        {.name = "dot dot deal",
         .call = [](DriveEndpoints& e) -> QCoro::Task<QString> {
             co_return QString::number((co_await e.dealDocuments(QStringLiteral(".."))).size());
         }},
        {.name = "empty chat",
         .call = [](DriveEndpoints& e) -> QCoro::Task<QString> {
             co_return QString::number(co_await e.stopChat(QString()));
         }},
    };
    for (const DriveRefused& row : rows)
        runRefused(drive, row);
}

TEST(DriveRecords, FilesReadLeniently)
{
    // One record to decode and the fields expected from it. For the modified time only its
    // presence is compared, not its value.
    struct Case {
        const char* name;
        QByteArray json;
        std::optional<qint64> size;
        QString mimeType;
        bool hasModified;
    };
    // Wrong or missing optional fields never fail the record. A size of 12.9 becomes 12, while the
    // text "12" and 1e20, which is above the 64-bit maximum of about 9.2e18, both give no size. A
    // modified time is read from a number but not from an ISO text.
    const QList<Case> cases{
        {"fraction dropped", R"({"id":"f","size":12.9,"mimeType":"application/pdf","modifiedTime":1700000000000})", 12,
         QStringLiteral("application/pdf"), true},
        {"size as text, no mime type", R"({"id":"f","size":"12"})", std::nullopt,
         QStringLiteral("application/octet-stream"), false},
        {"size beyond 64 bits", R"({"id":"f","size":1e20})", std::nullopt, QStringLiteral("application/octet-stream"),
         false},
        {"modified time as text", R"({"id":"f","modifiedTime":"2026-01-01T00:00:00Z"})", std::nullopt,
         QStringLiteral("application/octet-stream"), false},
    };
    for (const Case& c : cases) {
        // Adds the case name to a failure message, since all cases share the same expectation
        // lines.
        SCOPED_TRACE(c.name);
        const DriveFile file = decodeJson<DriveFile>(c.json);
        EXPECT_EQ(file.size, c.size);
        EXPECT_EQ(file.mimeType, c.mimeType);
        EXPECT_EQ(file.modifiedTime.has_value(), c.hasModified);
    }
    // The id is the one field shown here that cannot be missing: without it decoding throws. It is
    // this kind of record that empties the files of a page in the listing test.
    EXPECT_THROW(decodeJson<DriveFile>(QByteArray(R"({"name":"x"})")), DecodeError);
    EXPECT_EQ(DriveShareBody::modeFromText(QStringLiteral("anyone")), DriveShareBody::Mode::anyone);
    // Mode names are matched by exact case, so "User" is unknown and gives no value instead of
    // falling back to a mode.
    EXPECT_EQ(DriveShareBody::modeFromText(QStringLiteral("User")), std::nullopt);
}

} // namespace
} // namespace talvo::net::testing
