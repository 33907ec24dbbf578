/*
 * Runs the TranscriptEndpoints calls against a fake service and compares method, path, query,
 * headers, body and the decoded answer or error with a table of expected values. A row's call is a
 * coroutine that awaits the endpoint and condenses its answer to a text, so that all rows share
 * one type. The JSON constants at the top are reused as replies, and the fixed key serves both the
 * table and the test on header text. Two shorter tests follow: one for the exact form of the
 * idempotency key, one for identifiers that are refused before a request is sent.
 */
#include "Networking/Endpoints/Transcripts.h"

#include "EndpointTable.h"

#include <QUuid>

namespace talvo::net::testing {
namespace {

using talvo::testing::FakeReply;
using TranscriptsRow = EndpointRow<TranscriptEndpoints>;

// Written in lower case with braces on purpose: the header is expected in upper case without them,
// so the comparison shows that the text is converted and not merely passed on.
const QUuid transcriptsKey = QUuid::fromString(QStringLiteral("{0a1b2c3d-4e5f-4a6b-8c7d-9e0f1a2b3c4d}"));
const QByteArray transcriptsKeyText = "0A1B2C3D-4E5F-4A6B-8C7D-9E0F1A2B3C4D";

// A complete transcript with empty text and no segments, used wherever the content does not
// matter. The constant below cuts off its last character and appends a member, so this text must
// end with the closing brace and must stay defined first.
const QByteArray transcriptsOneTranscript =
    R"({"id":"t1","workspaceId":"w1","source":"manual","rawText":"","segments":[],"language":"it",)"
    R"("visibility":"workspace","createdAt":0,"updatedAt":0})";

// A key the record does not read, kept in the answer as it came.
const QByteArray transcriptsWithUnreadKey = transcriptsOneTranscript.chopped(1) + R"(,"notARecordKey":{"kept":true}})";

// The base class supplies the client and is constructed before this member, so the endpoint can be
// built from it directly.
class TranscriptEndpointsTable : public EndpointTableTest<TranscriptEndpoints> {
protected:
    TranscriptEndpoints transcripts{client};
};

TEST_F(TranscriptEndpointsTable, ReviewCallsSendWhatTheServiceExpects)
{
    // Rows name either a result or an error kind, not both. Fields left out keep the defaults of
    // the row type, so a header is checked where a row lists it as present or absent.
    const QList<TranscriptsRow> rows{
        {.name = "list: limit only",
         .call = [](TranscriptEndpoints& e) -> QCoro::Task<QString> {
             const auto list = co_await e.listTranscripts(20);
             // Joins the count and the first id, so one transcript t1 gives "1t1". Reading with
             // value(0) yields a default transcript for an empty list, which makes a wrong count
             // show up as a different text and not as an access out of range.
             co_return QString::number(list.size()) + list.value(0).id;
         },
         .reply = FakeReply::json(200, "[" + transcriptsOneTranscript + "]"),
         .method = "GET",
         .path = "/api/transcripts",
         .query = {{"limit", "20"}},
         .result = QStringLiteral("1t1")},
        {.name = "list: one malformed transcript fails the whole list",
         .call = [](TranscriptEndpoints& e) -> QCoro::Task<QString> {
             // The first element is valid and the second has a number as its id. The call must
             // fail as a whole: a list shortened to the good element would hide that something was
             // lost.
             co_return QString::number((co_await e.listTranscripts(5)).size());
         },
         .reply = FakeReply::json(200, "[" + transcriptsOneTranscript + R"(,{"id":7}])"),
         .method = "GET",
         .path = "/api/transcripts",
         .query = {{"limit", "5"}},
         .error = APIError::Kind::decoding},
        {.name = "one transcript, identifier with / space é % ?",
         .call = [](TranscriptEndpoints& e) -> QCoro::Task<QString> {
             // The slash, space, percent sign and question mark are escaped so the id stays a
             // single segment. The accented letter becomes %C3%A9, its two UTF-8 bytes. The
             // returned id comes from the reply, hence t1.
             co_return (co_await e.transcript(QStringLiteral("a/b c\u00e9%?"))).id;
         },
         .reply = FakeReply::json(200, transcriptsOneTranscript),
         .method = "GET",
         .path = "/api/transcripts/a%2Fb%20c%C3%A9%25%3F",
         .result = QStringLiteral("t1")},
        {.name = "extract sends {}",
         .call = [](TranscriptEndpoints& e) -> QCoro::Task<QString> {
             // There is nothing to send, yet the body must be an empty object and not empty bytes.
             // This call takes no key, and the row checks that no such header appears.
             co_return (co_await e.extractTranscript(QStringLiteral("t1"))).id;
         },
         .reply = FakeReply::json(200, transcriptsOneTranscript),
         .method = "POST",
         .path = "/api/transcripts/t1/extract",
         .absent = {"Idempotency-Key"},
         .body = QByteArray("{}"),
         .result = QStringLiteral("t1")},
        {.name = "note templates: the list in its order, defaults filled",
         .call = [](TranscriptEndpoints& e) -> QCoro::Task<QString> {
             const auto answer = co_await e.noteTemplates();
             QStringList read;
             // Prints four fields per template so that the defaults become visible. The first
             // entry lacks a suggested visibility and gets "workspace"; the second lacks a name
             // and takes its key "demo", and lacks appliesTo and gets "any". The order of the
             // reply is kept.
             for (const auto& option : answer.templates)
                 read << option.key + u'/' + option.name + u'/' + option.appliesTo + u'/' + option.suggestedVisibility;
             co_return read.join(u',');
         },
         .reply = FakeReply::json(200,
                                  R"({"templates":[{"key":"bant","name":"BANT","appliesTo":"partner"},)"
                                  R"({"key":"demo","suggestedVisibility":"restricted"}]})"),
         .method = "GET",
         .path = "/api/transcripts/templates",
         .result = QStringLiteral("bant/BANT/partner/workspace,demo/demo/any/restricted")},
        {.name = "note templates: one element without a key fails the whole list",
         .call = [](TranscriptEndpoints& e) -> QCoro::Task<QString> {
             // The key is the one member without a default: a name alone does not identify a
             // template. One such entry fails the whole answer, as with the transcript list.
             co_return QString::number((co_await e.noteTemplates()).templates.size());
         },
         .reply = FakeReply::json(200, R"({"templates":[{"key":"bant"},{"name":"Senza chiave"}]})"),
         .method = "GET",
         .path = "/api/transcripts/templates",
         .error = APIError::Kind::decoding},
        {.name = "sources sync sends {}",
         .call = [](TranscriptEndpoints& e) -> QCoro::Task<QString> {
             // The answer is decoded and dropped; the row is about the path and the empty object
             // as body.
             co_await e.syncTranscriptSources();
             co_return QStringLiteral("ok");
         },
         .reply = FakeReply::json(200, R"({"synced":[],"failed":[]})"),
         .method = "POST",
         .path = "/api/transcript-sources/sync",
         .body = QByteArray("{}"),
         .result = QStringLiteral("ok")},
        {.name = "internal items without a list: {}",
         .call = [](TranscriptEndpoints& e) -> QCoro::Task<QString> {
             // No list and an empty list are different requests. With nullopt the key is left out
             // and the body is {}.
             co_return QString::number((co_await e.sendInternalItems(QStringLiteral("t1"), std::nullopt)).sent);
         },
         .reply = FakeReply::json(200, R"({"sent":0,"failed":0,"results":[]})"),
         .method = "POST",
         .path = "/api/transcripts/t1/send-internal-items",
         .body = QByteArray("{}"),
         .result = QStringLiteral("0")},
        {.name = "internal items with an empty list: []",
         .call = [](TranscriptEndpoints& e) -> QCoro::Task<QString> {
             // The counterpart of the row above: a list that exists but has no entries must be
             // sent as "itemIndexes":[], not be treated as if none had been given.
             co_return QString::number((co_await e.sendInternalItems(QStringLiteral("t1"), QList<qint64>{})).sent);
         },
         .reply = FakeReply::json(200, R"({"sent":0,"failed":0,"results":[]})"),
         .method = "POST",
         .path = "/api/transcripts/t1/send-internal-items",
         .body = QByteArray(R"({"itemIndexes":[]})"),
         .result = QStringLiteral("0")},
        {.name = "visibility unknown, with the key",
         .call = [](TranscriptEndpoints& e) -> QCoro::Task<QString> {
             // The unknown value is sent under its own name and neither replaced by a default nor
             // refused.
             co_return (co_await e.setTranscriptVisibility(QStringLiteral("t1"), models::TranscriptVisibility::unknown,
                                                           transcriptsKey))
                 .id;
         },
         .reply = FakeReply::json(200, transcriptsOneTranscript),
         .method = "PATCH",
         .path = "/api/transcripts/t1",
         .present = {"Idempotency-Key"},
         .body = QByteArray(R"({"visibility":"unknown"})"),
         .result = QStringLiteral("t1")},
        {.name = "deal unlinked: {\"dealId\":null}",
         .call = [](TranscriptEndpoints& e) -> QCoro::Task<QString> {
             // Passing nullopt unlinks the deal, so the body must carry an explicit null. A body
             // without the key would not express any change.
             co_return (co_await e.setTranscriptDeal(QStringLiteral("t1"), std::nullopt, transcriptsKey)).id;
         },
         .reply = FakeReply::json(200, transcriptsOneTranscript),
         .method = "PATCH",
         .path = "/api/transcripts/t1",
         .present = {"Idempotency-Key"},
         .body = QByteArray(R"({"dealId":null})"),
         .result = QStringLiteral("t1")},
        {.name = "highlight update: two holes, note null",
         .call = [](TranscriptEndpoints& e) -> QCoro::Task<QString> {
             // Two ids go into one path and are escaped separately: "t/1" becomes t%2F1 and "h 2"
             // becomes h%202. A missing note is sent as null. The reply {} does not decode as this
             // call's answer, so the row expects a decoding error although the status is 200.
             co_await e.updateTranscriptHighlight(QStringLiteral("t/1"), QStringLiteral("h 2"), std::nullopt);
             co_return QStringLiteral("ok");
         },
         .reply = FakeReply::json(200, R"({})"),
         .method = "PATCH",
         .path = "/api/transcripts/t%2F1/highlights/h%202",
         .body = QByteArray(R"({"note":null})"),
         .error = APIError::Kind::decoding},
        {.name = "highlight delete: no body",
         .call = [](TranscriptEndpoints& e) -> QCoro::Task<QString> {
             // The id of the highlight is in the path, so the request needs no body; the reply's
             // {"deleted":true} is accepted as success.
             co_await e.deleteTranscriptHighlight(QStringLiteral("t1"), QStringLiteral("h2"));
             co_return QStringLiteral("ok");
         },
         .reply = FakeReply::json(200, R"({"deleted":true})"),
         .method = "DELETE",
         .path = "/api/transcripts/t1/highlights/h2",
         .result = QStringLiteral("ok")},
        {.name = "404 is notFound",
         .call = [](TranscriptEndpoints& e) -> QCoro::Task<QString> {
             // This status has a kind of its own, so a caller can tell a transcript that does not
             // exist from other refusals. The rows below show 500 and 400 falling under the
             // general http kind.
             co_return (co_await e.transcript(QStringLiteral("t9"))).id;
         },
         .reply = FakeReply::json(404, R"({"error":"missing"})"),
         .method = "GET",
         .path = "/api/transcripts/t9",
         .error = APIError::Kind::notFound},
        {.name = "500 with a body is http",
         .call = [](TranscriptEndpoints& e) -> QCoro::Task<QString> {
             co_return (co_await e.extractTranscript(QStringLiteral("t1"))).id;
         },
         .reply = FakeReply::json(500, R"({"error":"boom"})"),
         .method = "POST",
         .path = "/api/transcripts/t1/extract",
         .body = QByteArray("{}"),
         .error = APIError::Kind::http},
        {.name = "400 is http, not a broken transfer",
         .call = [](TranscriptEndpoints& e) -> QCoro::Task<QString> {
             // Some network layers report a 4xx answer as a transfer error as well. The answer did
             // arrive here, so its status has to decide the kind.
             co_return (co_await e.transcript(QStringLiteral("t1"))).id;
         },
         .reply = FakeReply::json(400, R"({"error":"bad"})"),
         .method = "GET",
         .path = "/api/transcripts/t1",
         .error = APIError::Kind::http},
        {.name = "an HTML 200 is unexpectedResponse",
         .call = [](TranscriptEndpoints& e) -> QCoro::Task<QString> {
             // The status says success but the content is a web page. That gets a kind separate
             // from decoding, which is kept for JSON that is cut off or does not fit, as in the
             // next row.
             co_return (co_await e.transcript(QStringLiteral("t1"))).id;
         },
         .reply = FakeReply::bytes(200, "<!DOCTYPE html><html></html>", "text/html"),
         .method = "GET",
         .path = "/api/transcripts/t1",
         .error = APIError::Kind::unexpectedResponse},
        {.name = "malformed JSON is decoding",
         .call = [](TranscriptEndpoints& e) -> QCoro::Task<QString> {
             // The text breaks off after the colon, so parsing itself fails before any member can
             // be looked at.
             co_return (co_await e.transcript(QStringLiteral("t1"))).id;
         },
         .reply = FakeReply::json(200, R"({"id":)"),
         .method = "GET",
         .path = "/api/transcripts/t1",
         .error = APIError::Kind::decoding},
        {.name = "upload address: filename and contentType, no key",
         .call = [](TranscriptEndpoints& e) -> QCoro::Task<QString> {
             co_return (co_await e.transcriptUploadURL(QStringLiteral("call.m4a"), QStringLiteral("audio/mp4"))).r2Key;
         },
         .reply = FakeReply::json(200, R"({"uploadUrl":"https://store.example/u","r2Key":"k1"})"),
         .method = "POST",
         .path = "/api/transcripts/upload-url",
         .absent = {"Idempotency-Key"},
         .body = QByteArray(R"({"filename":"call.m4a","contentType":"audio/mp4"})"),
         .result = QStringLiteral("k1")},
        {.name = "import without a key sends no Idempotency-Key",
         .call = [](TranscriptEndpoints& e) -> QCoro::Task<QString> {
             // Just two members of the body are set, and the expected JSON has just those two:
             // unset ones are left out, not sent as null. The reply's transcript holds nothing but
             // an id and still decodes.
             models::TranscriptImportBody body;
             body.source = QStringLiteral("manual");
             body.rawText = QStringLiteral("ciao");
             co_return (co_await e.importTranscript(body, std::nullopt)).transcript.id;
         },
         .reply = FakeReply::json(200, R"({"transcript":{"id":"t5"},"deduped":false,"extracted":true})"),
         .method = "POST",
         .path = "/api/transcripts/import",
         .absent = {"Idempotency-Key"},
         .body = QByteArray(R"({"source":"manual","rawText":"ciao"})"),
         .result = QStringLiteral("t5")},
        {.name = "note translation, forced, identifier with / kept one segment",
         .call = [](TranscriptEndpoints& e) -> QCoro::Task<QString> {
             // The id contains a question mark and a hash, which unescaped would start the query
             // and the fragment and cut the path short. They become %3F and %23. The scope "note"
             // is not an argument; the call adds it to the body.
             const auto translated =
                 co_await e.translateTranscript(QStringLiteral("a/b?c#d"), QStringLiteral("en"), true);
             // The format 'f' with no decimals is needed because the default for a double has six
             // significant digits and would print 1.74108e+12. The reply's 2025-03-04T10:00:00Z
             // has to come out as 1741082400000. The date is an optional and is read without a
             // check, so the reply must contain one.
             co_return translated.lang + QLatin1Char('|') + translated.actionItems.join(QLatin1Char(','))
                 + QLatin1Char('|') + QString::number(translated.generatedAt->milliseconds(), 'f', 0);
         },
         .reply = FakeReply::json(200,
                                  R"({"lang":"en","title":"Review","actionItems":["Call back"],"cached":true,)"
                                  R"("generatedAt":"2025-03-04T10:00:00Z","sourceHash":"h1"})"),
         .method = "POST",
         .path = "/api/transcripts/a%2Fb%3Fc%23d/translate",
         .absent = {"Idempotency-Key"},
         .body = QByteArray(R"({"lang":"en","scope":"note","force":true})"),
         .result = QStringLiteral("en|Call back|1741082400000")},
        {.name = "note translation: absent and null members read as absent, dates as milliseconds",
         .call = [](TranscriptEndpoints& e) -> QCoro::Task<QString> {
             // Null and missing must read the same: the title is null, the summary is not there,
             // and both count as absent, while null action items give an empty list. The false
             // flag is still written to the body.
             const auto translated = co_await e.translateTranscript(QStringLiteral("t1"), QStringLiteral("de"), false);
             const QString presence =
                 QStringLiteral("%1 items, title %2, summary %3, at ")
                     .arg(translated.actionItems.size())
                     .arg(translated.title ? QStringLiteral("present") : QStringLiteral("absent"))
                     .arg(translated.summary ? QStringLiteral("present") : QStringLiteral("absent"));
             // The date arrives as a number here and as ISO text in the row above; both forms must
             // give the same instant, 1741082400000.
             co_return presence + QString::number(translated.generatedAt->milliseconds(), 'f', 0);
         },
         .reply = FakeReply::json(200, R"({"lang":"de","title":null,"actionItems":null,"generatedAt":1741082400000})"),
         .method = "POST",
         .path = "/api/transcripts/t1/translate",
         .body = QByteArray(R"({"lang":"de","scope":"note","force":false})"),
         .result = QStringLiteral("0 items, title absent, summary absent, at 1741082400000")},
        {.name = "note translation without lang is a decoding failure",
         .call = [](TranscriptEndpoints& e) -> QCoro::Task<QString> {
             // The language asked for is known, but it must not be filled in for an answer that
             // does not name its own.
             co_return (co_await e.translateTranscript(QStringLiteral("t1"), QStringLiteral("it"), false)).lang;
         },
         .reply = FakeReply::json(200, R"({"title":"Revisione","summary":"Sintesi"})"),
         .method = "POST",
         .path = "/api/transcripts/t1/translate",
         .body = QByteArray(R"({"lang":"it","scope":"note","force":false})"),
         .error = APIError::Kind::decoding},
        {.name = "bare ingest: every argument, roundtable fields",
         .call = [](TranscriptEndpoints& e) -> QCoro::Task<QString> {
             // The language is not set here and yet appears in the body as "it", so the arguments
             // carry it as a default.
             TranscriptEndpoints::IngestArguments a;
             a.r2Key = QStringLiteral("k1");
             a.filename = QStringLiteral("a.m4a");
             a.source = QStringLiteral("app");
             a.transcriptionProvider = QStringLiteral("whisper");
             a.idempotencyKey = QStringLiteral("key-1");
             // These four values are spread over the body: the session kind is written as
             // "event_session", the list id stays at the top level, and the event name and the
             // time move into the nested metContext.
             a.roundtable = models::TranscriptRoundtableFields{models::TranscriptEventKind::session,
                                                               QStringLiteral("Fiera"), QStringLiteral("l1"), 42};
             // Returns the id of the new transcript directly, taken from the nested reply. The
             // status is 201, which must count as success like 200.
             co_return co_await e.ingestTranscript(a);
         },
         .reply = FakeReply::json(201, R"({"transcript":{"id":"t7"}})"),
         .method = "POST",
         .path = "/api/transcripts/ingest",
         .present = {"Idempotency-Key"},
         .body = QByteArray(R"({"r2Key":"k1","filename":"a.m4a","source":"app","language":"it",)"
                            R"("transcriptionProvider":"whisper","kind":"event_session","listId":"l1",)"
                            R"("metContext":{"event":"Fiera","at":42}})"),
         .result = QStringLiteral("t7")},
        {.name = "import of a body the caller encoded, with its own key",
         .call = [](TranscriptEndpoints& e) -> QCoro::Task<QString> {
             // The body is already JSON and must go out exactly as given. Decoding it and encoding
             // it again could lose or reorder members. The key is a text chosen by the caller, not
             // a QUuid.
             co_return (co_await e.importEncodedTranscript(R"({"source":"desktop","callStageKey":"demo"})",
                                                           QStringLiteral("meeting-1")))
                 .transcript.id;
         },
         .reply = FakeReply::json(200, R"({"transcript":{"id":"t5"},"deduped":false,"extracted":true})"),
         .method = "POST",
         .path = "/api/transcripts/import",
         .present = {"Idempotency-Key"},
         .body = QByteArray(R"({"source":"desktop","callStageKey":"demo"})"),
         .result = QStringLiteral("t5")},
        {.name = "ingest of a body the caller encoded: the new transcript's id",
         .call = [](TranscriptEndpoints& e) -> QCoro::Task<QString> {
             // The empty objectives list belongs to the caller's body and must still be there in
             // the request; the call reads just the new id from the answer.
             co_return co_await e.ingestEncodedTranscript(R"({"r2Key":"k1","objectives":[]})",
                                                          QStringLiteral("meeting-1"));
         },
         .reply = FakeReply::json(201, R"({"transcript":{"id":"t7"}})"),
         .method = "POST",
         .path = "/api/transcripts/ingest",
         .present = {"Idempotency-Key"},
         .body = QByteArray(R"({"r2Key":"k1","objectives":[]})"),
         .result = QStringLiteral("t7")},
        {.name = "a transcript with its answer as it came, keys the record does not read included",
         .call = [](TranscriptEndpoints& e) -> QCoro::Task<QString> {
             // Gives the decoded record together with the bytes it came from. The reply has a
             // member the record does not read, so the second half of the result shows that the
             // bytes were kept as received and not rebuilt from the record.
             const TranscriptEndpoints::TranscriptWithAnswer read =
                 co_await e.transcriptWithAnswer(QStringLiteral("t/1"));
             co_return read.transcript.id + QLatin1Char('|') + QString::fromUtf8(read.answer);
         },
         .reply = FakeReply::json(200, transcriptsWithUnreadKey),
         .method = "GET",
         .path = "/api/transcripts/t%2F1",
         .result = "t1|" + QString::fromUtf8(transcriptsWithUnreadKey)},
        {.name = "a transcript with its answer: one that does not decode fails",
         .call = [](TranscriptEndpoints& e) -> QCoro::Task<QString> {
             // The bytes could be handed over even when decoding fails, but the call must not do
             // so: an id of the wrong type makes it fail like the plain read.
             co_return (co_await e.transcriptWithAnswer(QStringLiteral("t1"))).transcript.id;
         },
         .reply = FakeReply::json(200, R"({"id":7})"),
         .method = "GET",
         .path = "/api/transcripts/t1",
         .error = APIError::Kind::decoding},
    };
    // One endpoint object serves all rows, which run in order within this test.
    for (const TranscriptsRow& row : rows)
        runRow(transcripts, row);
}

TEST_F(TranscriptEndpointsTable, KeysAreTheCallersUuidInUpperCase)
{
    crm.route("PATCH", "/api/transcripts/t1").reply(FakeReply::json(200, transcriptsOneTranscript));
    // A second, random key makes the last request differ from the first two, so a header that is
    // fixed or remembered from an earlier call would be noticed.
    const QUuid other = QUuid::createUuid();
    run(transcripts.setTranscriptVisibility(QStringLiteral("t1"), models::TranscriptVisibility::restricted,
                                            transcriptsKey));
    // Repeats the call above with the same key on purpose: both requests must carry the same
    // header, since a repeat can be recognised only if the key is not renewed on the way.
    run(transcripts.setTranscriptVisibility(QStringLiteral("t1"), models::TranscriptVisibility::restricted,
                                            transcriptsKey));
    run(transcripts.setTranscriptDeal(QStringLiteral("t1"), QStringLiteral("d1"), other));
    const auto requests = crm.requests();
    // Ends the test on a wrong count, because the checks below index all three requests.
    ASSERT_EQ(requests.size(), 3);
    EXPECT_EQ(requests[0].header("Idempotency-Key"), transcriptsKeyText);
    EXPECT_EQ(requests[1].header("Idempotency-Key"), transcriptsKeyText);
    // The key is random, so its expected text is computed and then raised to upper case; a header
    // in lower case would not match.
    EXPECT_EQ(requests[2].header("Idempotency-Key"), idempotencyText(other).toUpper().toUtf8());
    // 32 hex digits and 4 hyphens make 36; with the braces that QUuid writes by default it would
    // be 38.
    EXPECT_EQ(requests[2].header("Idempotency-Key").size(), 36);
}

TEST_F(TranscriptEndpointsTable, RefusedIdentifiersSendNothing)
{
    const QList<RefusedRow<TranscriptEndpoints>> rows{
        {.name = "empty id",
         .call = [](TranscriptEndpoints& e) -> QCoro::Task<QString> {
             // With an empty id the path would end in a slash and point at the collection instead
             // of one transcript.
             co_return (co_await e.transcript(QString())).id;
         }},
        {.name = "dot",
         .call = [](TranscriptEndpoints& e) -> QCoro::Task<QString> {
             co_return (co_await e.transcript(QStringLiteral("."))).id;
         }},
        {.name = "dot dot as the translated transcript",
         .call = [](TranscriptEndpoints& e) -> QCoro::Task<QString> {
             // Dots are not changed by percent-encoding, so /api/transcripts/../translate would
             // resolve to /api/translate, a route without a transcript.
             co_return (co_await e.translateTranscript(QStringLiteral(".."), QStringLiteral("en"), false)).lang;
         }},
        {.name = "dot dot in the second hole",
         .call = [](TranscriptEndpoints& e) -> QCoro::Task<QString> {
             // The first id is valid, so this shows that the second one is checked too. Resolved,
             // /api/transcripts/t1/highlights/.. would be /api/transcripts/t1/, and the DELETE
             // would address the transcript and not a highlight.
             co_await e.deleteTranscriptHighlight(QStringLiteral("t1"), QStringLiteral(".."));
             co_return QString();
         }},
    };
    for (const auto& row : rows)
        runRefused(transcripts, row);
}

} // namespace
} // namespace talvo::net::testing
