/*
 * Checks two things that belong to spoken commands: the decoding of the server's proposal and the
 * storing of a dictation for later. The "kind" key selects one of three shapes, and only the keys
 * of that shape are then read. A PendingDictation travels through a settings dictionary and back;
 * the tests change one entry at a time to find what the reader refuses, then repeat the trip
 * through a real settings file.
 */
#include "Models/Chat/Proposals/VoiceCommandProposal.h"
#include "Models/tests/ModelTesting.h"
#include "TestSupport/TempFolder.h"

#include <gtest/gtest.h>

using namespace talvo::models;
using talvo::SettingValue;
using talvo::models::testing::decode;
using talvo::models::testing::decodeFailure;

TEST(VoiceCommandProposalDecoding, KindRows)
{
    using P = VoiceCommandProposal;
    // Keys of another shape are ignored even when their type is wrong, such as a numeric "summary"
    // in a proposal or "calls":12 in an answer. Null "detail" and "calls" equal missing ones,
    // giving nullopt and an empty list.
    const struct {
        QByteArray json;
        VoiceCommandProposal expected;
    } rows[] = {
        {R"({"kind":"proposal","title":"Crea task","plan":"p1"})", {P::Proposal{"Crea task", std::nullopt, {}, "p1"}}},
        {R"({"kind":"proposal","title":"T","detail":null,"calls":null,"plan":"p","summary":7})",
         {P::Proposal{"T", std::nullopt, {}, "p"}}},
        {R"({"kind":"proposal","title":"T","detail":"D","plan":"p","calls":[
              {"label":"Aggiorna deal","target":"Ferretti","fields":[{"name":"Stato","value":"Vinto"}]},
              {"label":"Nota"}]})",
         {P::Proposal{"T",
                      QStringLiteral("D"),
                      {VoiceProposalCall{"Aggiorna deal", QStringLiteral("Ferretti"), {{"Stato", "Vinto"}}},
                       VoiceProposalCall{"Nota", std::nullopt, {}}},
                      "p"}}},
        {R"({"kind":"answer","summary":"Hai 3 task","calls":12})", {P::Answer{"Hai 3 task"}}},
        {R"({"kind":"none","summary":"Niente da fare","title":5})", {P::None{"Niente da fare"}}},
    };
    for (const auto& row : rows)
        EXPECT_EQ(decode<VoiceCommandProposal>(row.json), row.expected) << row.json.constData();

    // Decoding is strict within the chosen shape: one call without a label, or one field without a
    // value, fails the whole proposal instead of being skipped.
    const QByteArray failing[] = {
        R"({"kind":"answer"})",
        R"({"kind":"none","summary":null})",
        R"({"title":"T","plan":"p"})",
        R"({"kind":"proposal","title":"T"})",
        R"({"kind":"proposal","title":"T","plan":"p","calls":[{"label":"a"},{"target":"x"}]})",
        R"({"kind":"proposal","title":"T","plan":"p","calls":[{"label":"a","fields":[{"name":"n"}]}]})",
        R"({"kind":"proposal","title":"T","plan":"p","calls":[{"label":"a","target":3}]})",
        R"({"kind":"proposal","title":"T","plan":"p","detail":4})",
        R"(["proposal"])",
    };
    for (const auto& json : failing)
        decodeFailure<VoiceCommandProposal>(json);

    // The kind is matched with its case, so "Proposal" fails although its other keys are complete.
    // The error must name the endpoint and carry a path that leads to "kind".
    for (const QByteArray& json : {QByteArray(R"({"kind":"Proposal","title":"T","plan":"p"})"),
                                   QByteArray(R"({"kind":"other","summary":"s"})")}) {
        const auto error = decodeFailure<VoiceCommandProposal>(json);
        EXPECT_EQ(error.message(), QStringLiteral("kind sconosciuto in /api/voice-command (propose)"));
        EXPECT_TRUE(error.path().contains(QStringLiteral("kind"))) << error.path().toStdString();
    }
}

TEST(PendingDictationStore, DictionaryRoundTripAndRefusals)
{
    // The identifier is given in lowercase on purpose, to show below that the stored form is
    // uppercase.
    const QUuid key = QUuid::fromString(QStringLiteral("6f9619ff-8b86-d011-b42d-00c04fc964ff"));
    const PendingDictation pending{QStringLiteral("chiama Giulia"), key, 1767225600.25};
    const auto dictionary = pending.dictionary();
    EXPECT_EQ(dictionary.size(), 3);
    // Stored as uppercase without braces, unlike QUuid::toString(), whose default is lowercase
    // within braces.
    EXPECT_EQ(dictionary.value(QStringLiteral("key"), SettingValue(false)).asString(),
              QStringLiteral("6F9619FF-8B86-D011-B42D-00C04FC964FF"));
    EXPECT_EQ(PendingDictation::fromDictionary(dictionary), pending);
    // Dictations are looked up under this name, so changing it would leave those already saved
    // unfound.
    EXPECT_EQ(QString::fromLatin1(PendingDictation::defaultsKey), QStringLiteral("ves-quo.voice.lastFailedCommand"));

    // Works on a fresh copy each time, so the changes don't add up; passing nullopt removes the
    // entry instead of replacing it.
    const auto with = [&](const char* name, std::optional<SettingValue> value) {
        auto changed = dictionary;
        if (value)
            changed.insert(QString::fromLatin1(name), *value);
        else
            changed.remove(QString::fromLatin1(name));
        return PendingDictation::fromDictionary(changed);
    };
    EXPECT_EQ(with("key", SettingValue(QStringLiteral("non-un-uuid"))), std::nullopt);
    // QUuid::fromString takes braces, so this refusal needs a check of its own in the reader.
    EXPECT_EQ(with("key", SettingValue(QStringLiteral("{6f9619ff-8b86-d011-b42d-00c04fc964ff}"))), std::nullopt);
    EXPECT_EQ(with("timestamp", SettingValue(QStringLiteral("1767225600"))), std::nullopt);
    EXPECT_EQ(with("text", SettingValue(3)), std::nullopt);
    EXPECT_EQ(with("text", std::nullopt), std::nullopt);
    EXPECT_EQ(with("timestamp", std::nullopt), std::nullopt);
    // The timestamp must be stored as a double; an integer of the same value is refused, not
    // converted.
    EXPECT_EQ(with("timestamp", SettingValue(1767225600)), std::nullopt);
    // Unknown entries are ignored, and on the next line a lowercase key reads back equal to the
    // uppercase one.
    EXPECT_EQ(with("extra", SettingValue(true)), pending);
    EXPECT_EQ(with("key", SettingValue(QStringLiteral("6f9619ff-8b86-d011-b42d-00c04fc964ff"))), pending);
    EXPECT_EQ(PendingDictation::fromDictionary(SettingValue::Dictionary{}), std::nullopt);
    EXPECT_EQ(PendingDictation::fromDictionary(std::nullopt), std::nullopt);
}

using PendingDictationFileTest = talvo::testing::TempFolderTest;

TEST_F(PendingDictationFileTest, SurvivesTheSettingsFile)
{
    // A stored command must read back after the settings file is reopened.
    const QString path = this->path(QStringLiteral("settings.json"));
    // A timestamp without a fraction is the hard case: should the file return 1767225600.0 as an
    // integer, fromDictionary would refuse it.
    const PendingDictation pending{QStringLiteral("nota"), QUuid::createUuid(), 1767225600.0};
    {
        // The inner block destroys the first store before the second opens, so the value compared
        // below can come only from the file.
        talvo::SettingsStore store(path);
        store.set(QString::fromLatin1(PendingDictation::defaultsKey), pending.dictionary());
    }
    talvo::SettingsStore reopened(path);
    EXPECT_EQ(
        PendingDictation::fromDictionary(reopened.dictionaryValue(QString::fromLatin1(PendingDictation::defaultsKey))),
        pending);
}
