/*
 * Checks the strict decoding of a voice command's outcome: a summary, the actions taken, the
 * warnings and an optional failure flag. One wrong element anywhere in the lists rejects the whole
 * result. A second test pins down how an action's identity is computed from its own fields.
 */
#include "Models/Today/VoiceCommandResult.h"

#include "Models/tests/ModelTesting.h"

using namespace talvo;
using namespace talvo::models;
using namespace talvo::models::testing;

namespace {

const QByteArray kVoiceCommandResult = R"({
    "summary": "Ho creato il task e spostato il meeting",
    "actions": [{"toolName": "create_task", "label": "Task creato", "icon": "checkmark"},
                {"toolName": "move_event", "label": "Meeting spostato"}],
    "warnings": ["Il contatto non ha e-mail"], "failed": false
})";

} // namespace

TEST(VoiceCommandResult, DecodesStrictly)
{
    const auto result = decode<VoiceCommandResult>(kVoiceCommandResult);
    ASSERT_EQ(result.actions.size(), 2);
    EXPECT_EQ(result.actions[0].icon, QStringLiteral("checkmark"));
    EXPECT_FALSE(result.actions[1].icon);
    EXPECT_EQ(result.failed, false);
    EXPECT_EQ(decode<VoiceCommandResult>(encodeJson(result)), result);

    // Empty text and empty lists are valid as long as their keys are present. A missing failed key
    // stays out of the encoded output instead of being written as false.
    const auto empty = decode<VoiceCommandResult>(R"({"summary": "", "actions": [], "warnings": []})");
    EXPECT_FALSE(empty.failed);
    EXPECT_EQ(encodedKeys(empty), (QStringList{"summary", "actions", "warnings"}));

    // Each row spoils one key of the valid sample. A single non-string warning or an action
    // without a label is enough to fail, and the flag accepts neither the text "true" nor the
    // number 1.
    const std::pair<const char*, const char*> failures[] = {
        {"warnings", nullptr},
        {"warnings", R"(["ok", 3])"},
        {"actions", nullptr},
        {"actions", R"([{"toolName": "create_task"}])"},
        {"actions", R"([{"toolName": "create_task", "label": "x", "icon": 4}])"},
        {"summary", "null"},
        {"failed", "\"true\""},
        {"failed", "1"},
    };
    for (const auto& [key, raw] : failures)
        EXPECT_THROW(decode<VoiceCommandResult>(withKey(kVoiceCommandResult, key, raw)), DecodeError)
            << key << " = " << (raw ? raw : "missing");
    // Null is accepted for failed and reads as if the key were missing, although null for summary
    // is an error.
    EXPECT_FALSE(decode<VoiceCommandResult>(withKey(kVoiceCommandResult, "failed", "null")).failed);
}

TEST(VoiceCommandResult, ActionIdentity)
{
    const VoiceCommandResult::Action a{QStringLiteral("create_task"), QStringLiteral("Task creato"), std::nullopt};
    // Differs from the first action in its icon alone, so equal ids show that the icon plays no
    // part in the identity.
    const VoiceCommandResult::Action sameLabel{a.toolName, a.label, QStringLiteral("other-icon")};
    const VoiceCommandResult::Action otherLabel{a.toolName, QStringLiteral("Task aggiornato"), std::nullopt};
    EXPECT_EQ(a.id(), sameLabel.id());
    EXPECT_NE(a.id(), otherLabel.id());
    EXPECT_TRUE(a.id().startsWith(QStringLiteral("create_task-")));
    bool numeric = false;
    // Skips the 12 characters of "create_task-" and parses what is left. toLongLong also accepts a
    // leading minus sign, so a negative suffix passes.
    a.id().mid(QStringLiteral("create_task-").size()).toLongLong(&numeric);
    EXPECT_TRUE(numeric) << a.id().toStdString();
    // The id is computed from the other fields, so it must not appear as a key in the JSON.
    EXPECT_FALSE(encodeJson(a).contains("\"id\""));
}
