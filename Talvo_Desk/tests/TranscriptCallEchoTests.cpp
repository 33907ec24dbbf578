/*
 * Checks both directions of the call data around a transcript: what TranscriptImportCallBody adds
 * to the base import body, and what TranscriptCallEcho::fromTranscriptAnswer reads out of an
 * answer's JSON. The decoding tests feed it partly malformed answers and expect the bad piece to
 * be dropped or replaced while the sound ones survive. Each test builds its own input and shares
 * no state with the others.
 */
#include "Support/Coding/Json.h"
#include "Talvo_Desk/Delivery/DeliveryRecords.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace talvo::desk {
namespace {

// Comparing parsed objects keeps key order and whitespace out of the result.
QJsonObject callEchoJson(const QByteArray& text) { return QJsonDocument::fromJson(text).object(); }

TEST(TranscriptCallEchoBodies, AStageWithoutKeysOrObjectivesSendsOnlyTheBaseKeys)
{
    models::TranscriptImportBody base;
    base.source = QStringLiteral("desktop");
    base.rawText = QStringLiteral("Ciao");
    base.dealId = QStringLiteral("d-1");
    // The stage is present but has no key, so presence alone must not add anything to the JSON.
    TranscriptImportCallBody body{base, meeting::MeetingCallStage{}};
    body.callStage->callStageLabel = QStringLiteral("Scoperta"); // labels never travel
    EXPECT_EQ(callEchoJson(body.toJson()), callEchoJson(encodeJson(base)));
}

TEST(TranscriptCallEchoDecoding, ObjectivesNeedAnIdAndATextAndAreCollapsed)
{
    // Once the newline and the space after it collapse into one space, 317 characters remain, well
    // over the limit of 140, so the text must also be cut and end in an ellipsis.
    const QString longText = QStringLiteral("Capire\n il budget ") + QString(300, QLatin1Char('x'));
    // Only the first entry has both id and text; the others lack a text, are not an object, or
    // lack an id.
    const QJsonArray objectives{QJsonObject{{"id", "o-1"}, {"text", longText}}, QJsonObject{{"id", "o-2"}}, 7,
                                QJsonObject{{"text", "senza id"}}};
    const QByteArray answer =
        QJsonDocument(QJsonObject{{"aiExtraction", QJsonObject{{"objectives", objectives}}}}).toJson();
    const TranscriptCallEcho echo = TranscriptCallEcho::fromTranscriptAnswer(answer);
    ASSERT_EQ(echo.objectives.size(), 1);
    EXPECT_EQ(echo.objectives[0].id, QStringLiteral("o-1"));
    EXPECT_LE(echo.objectives[0].text.size(), 140);
    EXPECT_TRUE(echo.objectives[0].text.startsWith(QStringLiteral("Capire il budget x")));
    EXPECT_TRUE(echo.objectives[0].text.endsWith(QChar(0x2026)));
    EXPECT_FALSE(echo.objectives[0].text.contains(QLatin1Char('\n')));
}

TEST(TranscriptCallEchoDecoding, ABadCamelCaseEchoFallsBackToTheSnakeCaseOne)
{
    // The camelCase value is a string instead of an object, so the snake_case one is read. Its
    // stage has no label, and the key stands in for it.
    const TranscriptCallEcho echo = TranscriptCallEcho::fromTranscriptAnswer(
        R"({"aiExtraction":"rotto","ai_extraction":{"suggestedStage":{"key":"demo"}}})");
    ASSERT_TRUE(echo.suggestedStage);
    EXPECT_EQ(echo.suggestedStage->key, "demo");
    EXPECT_EQ(echo.suggestedStage->label, "demo");
}

TEST(TranscriptCallEchoDecoding, ABlankStageKeyLosesOnlyTheStage)
{
    // A key of two spaces counts as blank and drops callStage alone. In the status list the
    // unknown word "forse" becomes unclear, while the entry with a blank id is dropped, leaving
    // one.
    const TranscriptCallEcho echo = TranscriptCallEcho::fromTranscriptAnswer(R"({"aiExtraction":{
        "callStage":{"key":"  ","label":"Vuota"},"suggestedStage":{"key":"demo","label":"Demo"},
        "objectives":[{"id":"o-1","text":"Budget"}],
        "objectivesStatus":[{"id":"o-1","status":"forse"},{"id":" ","status":"met"}]}})");
    EXPECT_FALSE(echo.callStage);
    ASSERT_TRUE(echo.suggestedStage);
    EXPECT_EQ(echo.objectives.size(), 1);
    ASSERT_EQ(echo.objectivesStatus.size(), 1);
    EXPECT_EQ(echo.objectivesStatus[0].status, coach::CallObjectiveStatus::unclear);
}

} // namespace
} // namespace talvo::desk
