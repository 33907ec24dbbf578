/*
 * Decodes search hits, transcript sync answers and WhatsApp template records from small JSON
 * texts, and checks which damaged variants are refused. A valid base text is edited one key at a
 * time through withKey and expectEdits, so a refusal can be put down to that one key. The sync
 * totals are also checked on responses built directly in C++, including a sum too large for 64
 * bits. The last test compares the exact text of a request body.
 */
#include "Models/Interactions/Whatsapp.h"
#include "Models/Search/Search.h"

#include "../KeyEdits.h"

using namespace talvo;
using namespace talvo::models;
using namespace talvo::models::testing;

namespace {

const QByteArray kSearchHit = R"({"type":"contact","id":"c-1","label":"Anna Neri","snippet":"Ostrel","score":0.82})";
const QByteArray kWhatsappTemplate = R"({"id":"w-1","name":"promemoria","language":"it","status":"APPROVED",
  "category":"UTILITY","bodyText":"Ciao {{1}}","variableCount":1})";

// The fetched count is the sum of the three arguments, so they must not overflow together; the
// overflow test passes zeros beside its huge value. The 0 before errors is the auto-linked count.
TranscriptSourceSyncResult syncedSource(qint64 imported, qint64 skipped, qint64 errors)
{
    return {"fireflies", imported + skipped + errors, imported, skipped, 0, errors};
}

} // namespace

TEST(SearchCoding, SearchHitsDecodeStrictly)
{
    const auto hit = decode<SearchHit>(kSearchHit);
    EXPECT_EQ(hit.score, 0.82);
    EXPECT_EQ(decode<SearchHit>(encodeJson(hit)), hit);
    EXPECT_EQ(decode<SearchHit>(withKey(kSearchHit, "score", "null")).score, std::nullopt);
    // In an edit row the middle value replaces the key's raw JSON, nullptr removes the key, and
    // the flag says whether the record must still decode.
    expectEdits<SearchHit>(kSearchHit,
                           {{"score", R"("0.82")", false},
                            {"score", "1", true},
                            {"snippet", nullptr, true},
                            {"label", nullptr, false},
                            {"type", "null", false}});
    // One hit without its label fails the whole list; the good hit before it is not returned
    // alone.
    EXPECT_THROW(decode<QList<SearchHit>>("[" + kSearchHit + R"(,{"type":"deal","id":"d-1"}])"), DecodeError);
}

TEST(SearchCoding, TranscriptSourceTotals)
{
    TranscriptSourcesSyncResponse empty;
    EXPECT_EQ(empty.importedCount(), 0);
    EXPECT_EQ(empty.skippedCount(), 0);
    EXPECT_EQ(empty.errorCount(), 0);

    const TranscriptSourcesSyncResponse mixed{{syncedSource(3, 1, 1), syncedSource(2, 0, 2)},
                                              {{"otter", "token scaduto"}}};
    EXPECT_EQ(mixed.importedCount(), 5);
    EXPECT_EQ(mixed.skippedCount(), 1);
    // Sources that failed outright count as errors too: 1 + 2 from the synced ones and 1 for the
    // failed one make 4.
    EXPECT_EQ(mixed.errorCount(), 4);

    const qint64 huge = std::numeric_limits<qint64>::max();
    // Two maximal counts would wrap around in a plain signed addition, so the total has to be
    // clamped.
    const TranscriptSourcesSyncResponse overflowing{{syncedSource(huge, 0, 0), syncedSource(huge, 0, 0)}, {}};
    EXPECT_EQ(overflowing.importedCount(), huge) << "a sum the service's counts overflow stops at the largest";

    const QByteArray answer = R"({"synced":[{"provider":"fireflies","fetched":4,"imported":3,"skipped":1,
        "autoLinked":2,"errors":0}],"failed":[{"provider":"otter","error":"token scaduto"}]})";
    EXPECT_EQ(decode<TranscriptSourcesSyncResponse>(answer).errorCount(), 1);
    // Both lists must be present and their entries whole: the second row lacks only autoLinked and
    // is refused. An empty list is accepted.
    expectEdits<TranscriptSourcesSyncResponse>(
        answer,
        {{"failed", R"([{"provider":"otter"}])", false},
         {"synced", R"([{"provider":"x","fetched":1,"imported":1,"skipped":0,"errors":0}])", false},
         {"failed", nullptr, false},
         {"synced", "[]", true}});
}

TEST(SearchCoding, WhatsappTemplatesAndSending)
{
    const auto templates =
        decode<WhatsappTemplatesResponse>(R"({"configured":true,"templates":[)" + kWhatsappTemplate + "]}");
    ASSERT_EQ(templates.templates.size(), 1);
    EXPECT_EQ(templates.templates[0].variableCount, 1);
    expectEdits<WhatsappTemplate>(kWhatsappTemplate,
                                  {{"variableCount", nullptr, false},
                                   {"variableCount", R"("1")", false},
                                   {"status", "null", false},
                                   {"namespace", R"("x")", true}});
    // Turning configured off does not loosen the templates, which are still read strictly.
    EXPECT_THROW(decode<WhatsappTemplatesResponse>(R"({"configured":false,"templates":[{"id":"w"}]})"), DecodeError);
    EXPECT_EQ(decode<WhatsappTemplateSyncResponse>(R"({"synced":3,"removed":1})"),
              (WhatsappTemplateSyncResponse{3, 1}));
    expectEdits<SendWhatsappTemplateResponse>(R"({"ok":true,"conversationId":"cv-1"})",
                                              {{"conversationId", nullptr, false}, {"ok", R"("true")", false}});

    SendWhatsappTemplateBody body;
    body.contactId = "c-1";
    body.templateName = "promemoria";
    EXPECT_EQ(encodeJson(body), R"({"contactId":"c-1","templateName":"promemoria"})");
    // An unset list is left out of the body, while a set but empty one is written as []. The two
    // must stay distinct.
    body.variables = QStringList{};
    EXPECT_EQ(encodeJson(body), R"({"contactId":"c-1","templateName":"promemoria","variables":[]})");
}
