#include "Networking/Endpoints/Transcripts.h"

#include "EndpointTable.h"

#include <QUuid>

namespace talvo::net::testing {
namespace {

using talvo::testing::FakeReply;
using TranscriptsRow = EndpointRow<TranscriptEndpoints>;

const QUuid transcriptsKey = QUuid::fromString(QStringLiteral("{0a1b2c3d-4e5f-4a6b-8c7d-9e0f1a2b3c4d}"));
const QByteArray transcriptsKeyText = "0A1B2C3D-4E5F-4A6B-8C7D-9E0F1A2B3C4D";

const QByteArray transcriptsOneTranscript =
    R"({"id":"t1","workspaceId":"w1","source":"manual","rawText":"","segments":[],"language":"it",)"
    R"("visibility":"workspace","createdAt":0,"updatedAt":0})";

class TranscriptEndpointsTable : public EndpointTableTest<TranscriptEndpoints> {
protected:
    TranscriptEndpoints transcripts{client};
};

TEST_F(TranscriptEndpointsTable, ReviewCallsSendWhatTheServiceExpects)
{
    const QList<TranscriptsRow> rows{
        {"list: limit only",
         [](TranscriptEndpoints& e) -> QCoro::Task<QString> {
             const auto list = co_await e.listTranscripts(20);
             co_return QString::number(list.size()) + list.value(0).id;
         },
         FakeReply::json(200, "[" + transcriptsOneTranscript + "]"),
         "GET",
         "/api/transcripts",
         {{"limit", "20"}},
         {},
         {},
         std::nullopt,
         QStringLiteral("1t1")},
        {"list: one malformed transcript fails the whole list",
         [](TranscriptEndpoints& e) -> QCoro::Task<QString> {
             co_return QString::number((co_await e.listTranscripts(5)).size());
         },
         FakeReply::json(200, "[" + transcriptsOneTranscript + R"(,{"id":7}])"),
         "GET",
         "/api/transcripts",
         {{"limit", "5"}},
         {},
         {},
         std::nullopt,
         std::nullopt,
         APIError::Kind::decoding},
        {"one transcript, identifier with / space é % ?",
         [](TranscriptEndpoints& e) -> QCoro::Task<QString> {
             co_return (co_await e.transcript(QStringLiteral("a/b c\u00e9%?"))).id;
         },
         FakeReply::json(200, transcriptsOneTranscript),
         "GET",
         "/api/transcripts/a%2Fb%20c%C3%A9%25%3F",
         {},
         {},
         {},
         std::nullopt,
         QStringLiteral("t1")},
        {"extract sends {}",
         [](TranscriptEndpoints& e) -> QCoro::Task<QString> {
             co_return (co_await e.extractTranscript(QStringLiteral("t1"))).id;
         },
         FakeReply::json(200, transcriptsOneTranscript),
         "POST",
         "/api/transcripts/t1/extract",
         {},
         {},
         {"Idempotency-Key"},
         QByteArray("{}"),
         QStringLiteral("t1")},
        {"sources sync sends {}",
         [](TranscriptEndpoints& e) -> QCoro::Task<QString> {
             co_await e.syncTranscriptSources();
             co_return QStringLiteral("ok");
         },
         FakeReply::json(200, R"({"synced":[],"failed":[]})"),
         "POST",
         "/api/transcript-sources/sync",
         {},
         {},
         {},
         QByteArray("{}"),
         QStringLiteral("ok")},
        {"internal items without a list: {}",
         [](TranscriptEndpoints& e) -> QCoro::Task<QString> {
             co_return QString::number((co_await e.sendInternalItems(QStringLiteral("t1"), std::nullopt)).sent);
         },
         FakeReply::json(200, R"({"sent":0,"failed":0,"results":[]})"),
         "POST",
         "/api/transcripts/t1/send-internal-items",
         {},
         {},
         {},
         QByteArray("{}"),
         QStringLiteral("0")},
        {"internal items with an empty list: []",
         [](TranscriptEndpoints& e) -> QCoro::Task<QString> {
             co_return QString::number((co_await e.sendInternalItems(QStringLiteral("t1"), QList<qint64>{})).sent);
         },
         FakeReply::json(200, R"({"sent":0,"failed":0,"results":[]})"),
         "POST",
         "/api/transcripts/t1/send-internal-items",
         {},
         {},
         {},
         QByteArray(R"({"itemIndexes":[]})"),
         QStringLiteral("0")},
        {"visibility unknown, with the key",
         [](TranscriptEndpoints& e) -> QCoro::Task<QString> {
             co_return (co_await e.setTranscriptVisibility(QStringLiteral("t1"), models::TranscriptVisibility::unknown,
                                                           transcriptsKey))
                 .id;
         },
         FakeReply::json(200, transcriptsOneTranscript),
         "PATCH",
         "/api/transcripts/t1",
         {},
         {"Idempotency-Key"},
         {},
         QByteArray(R"({"visibility":"unknown"})"),
         QStringLiteral("t1")},
        {"deal unlinked: {\"dealId\":null}",
         [](TranscriptEndpoints& e) -> QCoro::Task<QString> {
             co_return (co_await e.setTranscriptDeal(QStringLiteral("t1"), std::nullopt, transcriptsKey)).id;
         },
         FakeReply::json(200, transcriptsOneTranscript),
         "PATCH",
         "/api/transcripts/t1",
         {},
         {"Idempotency-Key"},
         {},
         QByteArray(R"({"dealId":null})"),
         QStringLiteral("t1")},
        {"highlight update: two holes, note null",
         [](TranscriptEndpoints& e) -> QCoro::Task<QString> {
             co_await e.updateTranscriptHighlight(QStringLiteral("t/1"), QStringLiteral("h 2"), std::nullopt);
             co_return QStringLiteral("ok");
         },
         FakeReply::json(200, R"({})"),
         "PATCH",
         "/api/transcripts/t%2F1/highlights/h%202",
         {},
         {},
         {},
         QByteArray(R"({"note":null})"),
         std::nullopt,
         APIError::Kind::decoding},
        {"highlight delete: no body",
         [](TranscriptEndpoints& e) -> QCoro::Task<QString> {
             co_await e.deleteTranscriptHighlight(QStringLiteral("t1"), QStringLiteral("h2"));
             co_return QStringLiteral("ok");
         },
         FakeReply::json(200, R"({"deleted":true})"),
         "DELETE",
         "/api/transcripts/t1/highlights/h2",
         {},
         {},
         {},
         std::nullopt,
         QStringLiteral("ok")},
        {"404 is notFound",
         [](TranscriptEndpoints& e) -> QCoro::Task<QString> {
             co_return (co_await e.transcript(QStringLiteral("t9"))).id;
         },
         FakeReply::json(404, R"({"error":"missing"})"),
         "GET",
         "/api/transcripts/t9",
         {},
         {},
         {},
         std::nullopt,
         std::nullopt,
         APIError::Kind::notFound},
        {"500 with a body is http",
         [](TranscriptEndpoints& e) -> QCoro::Task<QString> {
             co_return (co_await e.extractTranscript(QStringLiteral("t1"))).id;
         },
         FakeReply::json(500, R"({"error":"boom"})"),
         "POST",
         "/api/transcripts/t1/extract",
         {},
         {},
         {},
         QByteArray("{}"),
         std::nullopt,
         APIError::Kind::http},
        {"400 is http, not a broken transfer",
         [](TranscriptEndpoints& e) -> QCoro::Task<QString> {
             co_return (co_await e.transcript(QStringLiteral("t1"))).id;
         },
         FakeReply::json(400, R"({"error":"bad"})"),
         "GET",
         "/api/transcripts/t1",
         {},
         {},
         {},
         std::nullopt,
         std::nullopt,
         APIError::Kind::http},
        {"an HTML 200 is unexpectedResponse",
         [](TranscriptEndpoints& e) -> QCoro::Task<QString> {
             co_return (co_await e.transcript(QStringLiteral("t1"))).id;
         },
         FakeReply::bytes(200, "<!DOCTYPE html><html></html>", "text/html"),
         "GET",
         "/api/transcripts/t1",
         {},
         {},
         {},
         std::nullopt,
         std::nullopt,
         APIError::Kind::unexpectedResponse},
        {"malformed JSON is decoding",
         [](TranscriptEndpoints& e) -> QCoro::Task<QString> {
             co_return (co_await e.transcript(QStringLiteral("t1"))).id;
         },
         FakeReply::json(200, R"({"id":)"),
         "GET",
         "/api/transcripts/t1",
         {},
         {},
         {},
         std::nullopt,
         std::nullopt,
         APIError::Kind::decoding},
        {"upload address: filename and contentType, no key",
         [](TranscriptEndpoints& e) -> QCoro::Task<QString> {
             co_return (co_await e.transcriptUploadURL(QStringLiteral("call.m4a"), QStringLiteral("audio/mp4"))).r2Key;
         },
         FakeReply::json(200, R"({"uploadUrl":"https://store.example/u","r2Key":"k1"})"),
         "POST",
         "/api/transcripts/upload-url",
         {},
         {},
         {"Idempotency-Key"},
         QByteArray(R"({"filename":"call.m4a","contentType":"audio/mp4"})"),
         QStringLiteral("k1")},
        {"import without a key sends no Idempotency-Key",
         [](TranscriptEndpoints& e) -> QCoro::Task<QString> {
             models::TranscriptImportBody body;
             body.source = QStringLiteral("manual");
             body.rawText = QStringLiteral("ciao");
             co_return (co_await e.importTranscript(body, std::nullopt)).transcript.id;
         },
         FakeReply::json(200, R"({"transcript":{"id":"t5"},"deduped":false,"extracted":true})"),
         "POST",
         "/api/transcripts/import",
         {},
         {},
         {"Idempotency-Key"},
         QByteArray(R"({"source":"manual","rawText":"ciao"})"),
         QStringLiteral("t5")},
        {"note translation, forced, identifier with / kept one segment",
         [](TranscriptEndpoints& e) -> QCoro::Task<QString> {
             const auto translated =
                 co_await e.translateTranscript(QStringLiteral("a/b?c#d"), QStringLiteral("en"), true);
             co_return translated.lang + QLatin1Char('|') + translated.actionItems.join(QLatin1Char(','))
                 + QLatin1Char('|') + QString::number(translated.generatedAt->milliseconds(), 'f', 0);
         },
         FakeReply::json(200,
                         R"({"lang":"en","title":"Review","actionItems":["Call back"],"cached":true,)"
                         R"("generatedAt":"2025-03-04T10:00:00Z","sourceHash":"h1"})"),
         "POST",
         "/api/transcripts/a%2Fb%3Fc%23d/translate",
         {},
         {},
         {"Idempotency-Key"},
         QByteArray(R"({"lang":"en","scope":"note","force":true})"),
         QStringLiteral("en|Call back|1741082400000")},
        {"note translation: absent and null members read as absent, dates as milliseconds",
         [](TranscriptEndpoints& e) -> QCoro::Task<QString> {
             const auto translated = co_await e.translateTranscript(QStringLiteral("t1"), QStringLiteral("de"), false);
             const QString presence =
                 QStringLiteral("%1 items, title %2, summary %3, at ")
                     .arg(translated.actionItems.size())
                     .arg(translated.title ? QStringLiteral("present") : QStringLiteral("absent"))
                     .arg(translated.summary ? QStringLiteral("present") : QStringLiteral("absent"));
             co_return presence + QString::number(translated.generatedAt->milliseconds(), 'f', 0);
         },
         FakeReply::json(200, R"({"lang":"de","title":null,"actionItems":null,"generatedAt":1741082400000})"),
         "POST",
         "/api/transcripts/t1/translate",
         {},
         {},
         {},
         QByteArray(R"({"lang":"de","scope":"note","force":false})"),
         QStringLiteral("0 items, title absent, summary absent, at 1741082400000")},
        {"note translation without lang is a decoding failure",
         [](TranscriptEndpoints& e) -> QCoro::Task<QString> {
             co_return (co_await e.translateTranscript(QStringLiteral("t1"), QStringLiteral("it"), false)).lang;
         },
         FakeReply::json(200, R"({"title":"Revisione","summary":"Sintesi"})"),
         "POST",
         "/api/transcripts/t1/translate",
         {},
         {},
         {},
         QByteArray(R"({"lang":"it","scope":"note","force":false})"),
         std::nullopt,
         APIError::Kind::decoding},
        {"bare ingest: every argument, roundtable fields",
         [](TranscriptEndpoints& e) -> QCoro::Task<QString> {
             TranscriptEndpoints::IngestArguments a;
             a.r2Key = QStringLiteral("k1");
             a.filename = QStringLiteral("a.m4a");
             a.source = QStringLiteral("app");
             a.transcriptionProvider = QStringLiteral("whisper");
             a.idempotencyKey = QStringLiteral("key-1");
             a.roundtable = models::TranscriptRoundtableFields{models::TranscriptEventKind::session,
                                                               QStringLiteral("Fiera"), QStringLiteral("l1"), 42};
             co_return co_await e.ingestTranscript(a);
         },
         FakeReply::json(201, R"({"transcript":{"id":"t7"}})"),
         "POST",
         "/api/transcripts/ingest",
         {},
         {"Idempotency-Key"},
         {},
         QByteArray(R"({"r2Key":"k1","filename":"a.m4a","source":"app","language":"it",)"
                    R"("transcriptionProvider":"whisper","kind":"event_session","listId":"l1",)"
                    R"("metContext":{"event":"Fiera","at":42}})"),
         QStringLiteral("t7")},
    };
    for (const TranscriptsRow& row : rows)
        runRow(transcripts, row);
}

TEST_F(TranscriptEndpointsTable, KeysAreTheCallersUuidInUpperCase)
{
    crm.route("PATCH", "/api/transcripts/t1").reply(FakeReply::json(200, transcriptsOneTranscript));
    const QUuid other = QUuid::createUuid();
    run(transcripts.setTranscriptVisibility(QStringLiteral("t1"), models::TranscriptVisibility::restricted,
                                            transcriptsKey));
    run(transcripts.setTranscriptVisibility(QStringLiteral("t1"), models::TranscriptVisibility::restricted,
                                            transcriptsKey));
    run(transcripts.setTranscriptDeal(QStringLiteral("t1"), QStringLiteral("d1"), other));
    const auto requests = crm.requests();
    ASSERT_EQ(requests.size(), 3);
    EXPECT_EQ(requests[0].header("Idempotency-Key"), transcriptsKeyText);
    EXPECT_EQ(requests[1].header("Idempotency-Key"), transcriptsKeyText);
    EXPECT_EQ(requests[2].header("Idempotency-Key"), idempotencyText(other).toUpper().toUtf8());
    EXPECT_EQ(requests[2].header("Idempotency-Key").size(), 36);
}

TEST_F(TranscriptEndpointsTable, RefusedIdentifiersSendNothing)
{
    const QList<RefusedRow<TranscriptEndpoints>> rows{
        {"empty id",
         [](TranscriptEndpoints& e) -> QCoro::Task<QString> { co_return (co_await e.transcript(QString())).id; }},
        {"dot",
         [](TranscriptEndpoints& e) -> QCoro::Task<QString> {
             co_return (co_await e.transcript(QStringLiteral("."))).id;
         }},
        {"dot dot as the translated transcript",
         [](TranscriptEndpoints& e) -> QCoro::Task<QString> {
             co_return (co_await e.translateTranscript(QStringLiteral(".."), QStringLiteral("en"), false)).lang;
         }},
        {"dot dot in the second hole",
         [](TranscriptEndpoints& e) -> QCoro::Task<QString> {
             co_await e.deleteTranscriptHighlight(QStringLiteral("t1"), QStringLiteral(".."));
             co_return QString();
         }},
    };
    for (const auto& row : rows)
        runRefused(transcripts, row);
}

} // namespace
} // namespace talvo::net::testing
