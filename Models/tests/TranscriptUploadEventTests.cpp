/*
 * Checks how an event attached to an upload is built, coded as JSON and merged into the ingest
 * request. Fields come either from forUpload, which may refuse and give nothing, or from
 * decodeJson, which throws DecodeError on a bad body. The same fields then go into a
 * TranscriptIngestBody through setEvent, and the tests compare parsed objects so that key order
 * does not matter. The last test covers wire names and the step down from a session to a
 * roundtable.
 */
#include "Models/Transcripts/TranscriptUploadEvent.h"

#include "Support/Coding/Json.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace talvo::models {
namespace {

// Gives an empty object when the bytes are not a JSON object, so a broken encoding shows up as a
// failed comparison.
QJsonObject uploadEventJson(const QByteArray& bytes) { return QJsonDocument::fromJson(bytes).object(); }

TranscriptRoundtableFields uploadEventFields(const QByteArray& json)
{
    return decodeJson<TranscriptRoundtableFields>(json);
}

// The half second matters: as milliseconds it must come out as 1700000000500, so a conversion that
// drops the fraction before scaling fails the table below.
const Date uploadEventNow{1700000000.5};

// A label of spaces and tabs gives no fields, but one of line breaks does, so a trim that also
// strips line breaks would change what is accepted. An accepted label is kept as typed, outer
// spaces included.
TEST(TranscriptUploadEvent, FieldsForAnUpload)
{
    struct Case {
        const char* name;
        std::optional<QString> label;
        std::optional<QString> listId;
        std::optional<TranscriptEventKind> kind;
        // When this is absent, the start falls back to uploadEventNow; a date that is present but
        // cannot be converted gives no fields, without that fallback.
        std::optional<Date> recordedAt;
        std::optional<TranscriptRoundtableFields> expected;
    };
    const auto session = TranscriptEventKind::session;
    // The date rows pin the conversion to milliseconds. -1.0009 s is -1000.9 ms and must give
    // -1000, which is truncation toward zero; flooring or rounding would give -1001. 1e17 s is
    // 1e20 ms, beyond the signed 64-bit limit of about 9.2e18, so it gives no fields, as infinity
    // does.
    const QList<Case> cases{
        {"spaces and tabs only", QStringLiteral(" \t "), std::nullopt, session, std::nullopt, std::nullopt},
        {"no kind", QStringLiteral("Fiera"), std::nullopt, std::nullopt, std::nullopt, std::nullopt},
        {"no label", std::nullopt, std::nullopt, session, std::nullopt, std::nullopt},
        {"line breaks count as a label", QStringLiteral("\n\n"), std::nullopt, session, std::nullopt,
         TranscriptRoundtableFields{session, QStringLiteral("\n\n"), std::nullopt, 1700000000500}},
        {"surrounding spaces are kept, empty list is none", QStringLiteral("  Fiera "), QString(), session,
         std::nullopt, TranscriptRoundtableFields{session, QStringLiteral("  Fiera "), std::nullopt, 1700000000500}},
        {"recording date wins, list kept untrimmed", QStringLiteral("Cena"), QStringLiteral(" l1"),
         TranscriptEventKind::roundtable, Date{-1.0009},
         TranscriptRoundtableFields{TranscriptEventKind::roundtable, QStringLiteral("Cena"), QStringLiteral(" l1"),
                                    -1000}},
        {"a date without milliseconds gives none", QStringLiteral("Cena"), std::nullopt, session,
         Date{std::numeric_limits<double>::infinity()}, std::nullopt},
        {"a date beyond 64 bits gives none", QStringLiteral("Cena"), std::nullopt, session, Date{1e17}, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TranscriptRoundtableFields::forUpload(c.label, c.listId, c.kind, c.recordedAt, uploadEventNow),
                  c.expected)
            << c.name;
}

TEST(TranscriptUploadEvent, FieldsDecodeAndEncode)
{
    // With no eventKind the decoder falls back to roundtable, and an explicit null below does the
    // same.
    const auto minimal = uploadEventFields(QByteArray(R"({"eventLabel":"Fiera","startedAtMs":5})"));
    EXPECT_EQ(minimal, (TranscriptRoundtableFields{TranscriptEventKind::roundtable, "Fiera", std::nullopt, 5}));
    EXPECT_EQ(uploadEventFields(QByteArray(R"({"eventKind":null,"eventLabel":"F","startedAtMs":5})")).eventKind,
              TranscriptEventKind::roundtable);
    EXPECT_EQ(
        uploadEventFields(R"({"eventKind":"event_session","eventLabel":"F","listId":"l","startedAtMs":5})").eventKind,
        TranscriptEventKind::session);
    // The fallback covers an absent or null kind, not an unknown one. The label and the start time
    // have no default, so leaving either out throws.
    for (const QByteArray& bad :
         {QByteArray(R"({"eventKind":"event_party","eventLabel":"F","startedAtMs":5})"),
          QByteArray(R"({"eventKind":"event_session","startedAtMs":5})"), QByteArray(R"({"eventLabel":"F"})")})
        EXPECT_THROW(uploadEventFields(bad), DecodeError) << bad.constData();

    // The kind is written even though the input had none, while the absent list leaves no key
    // behind.
    EXPECT_EQ(uploadEventJson(encodeJson(minimal)),
              QJsonObject({{"eventKind", "event_roundtable"}, {"eventLabel", "Fiera"}, {"startedAtMs", 5}}));
    TranscriptIngestBody body{QStringLiteral("k"), QStringLiteral("a.m4a")};
    body.source = QStringLiteral("manual");
    body.language = QStringLiteral("it");
    EXPECT_EQ(uploadEventJson(encodeJson(body)),
              QJsonObject({{"r2Key", "k"}, {"filename", "a.m4a"}, {"source", "manual"}, {"language", "it"}}));
    // The kind goes to the top level of the body, while label and start time go under metContext
    // as "event" and "at". The exact comparison of metContext means the list id must not appear
    // there.
    body.setEvent(TranscriptRoundtableFields{TranscriptEventKind::session, "Fiera", QStringLiteral("l1"), 42});
    EXPECT_EQ(uploadEventJson(encodeJson(body))["metContext"].toObject(),
              QJsonObject({{"event", "Fiera"}, {"at", 42}}));
    EXPECT_EQ(uploadEventJson(encodeJson(body))["kind"], "event_session");
    // Clearing must take back what setEvent added: the count returns to the four keys r2Key,
    // filename, source and language.
    body.setEvent(std::nullopt);
    EXPECT_EQ(uploadEventJson(encodeJson(body)).size(), 4);
}

TEST(TranscriptUploadEvent, KindsAndTheOldServerDowngrade)
{
    EXPECT_EQ(transcriptEventKindFromWire(QStringLiteral("event_session")), TranscriptEventKind::session);
    // Wire names match by exact case, and an unknown one gives nullopt instead of a default.
    EXPECT_EQ(transcriptEventKindFromWire(QStringLiteral("Event_session")), std::nullopt);
    EXPECT_EQ(eventKindWireText(TranscriptEventKind::roundtable), QStringLiteral("event_roundtable"));
    const TranscriptRoundtableFields session{TranscriptEventKind::session, "F", QStringLiteral("l"), 9};
    // Only the kind changes in the downgrade; label, list and start time stay. A roundtable has no
    // further step down, so the nullopt below tells a caller there is no second form to try.
    EXPECT_EQ(session.downgradedForOldServer(), session.with(TranscriptEventKind::roundtable));
    EXPECT_EQ(session.with(TranscriptEventKind::roundtable).downgradedForOldServer(), std::nullopt);
}

} // namespace
} // namespace talvo::models
