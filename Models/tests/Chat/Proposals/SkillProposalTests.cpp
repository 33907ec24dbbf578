/*
 * Checks the path of a skill proposal from a tool call to the request that saves it.
 * SkillProposal::fromToolInput reads the tool name and the JSON input without failing, replacing
 * unusable fields with defaults, and problem() then tells what still keeps the proposal from being
 * sent. The create and update bodies are compared as exact JSON text, so key order and written
 * nulls are part of what is held fixed. The answers are decoded leniently, wrong kinds giving
 * empty or absent fields.
 */
#include "Models/Chat/Proposals/SkillProposal.h"
#include "Models/tests/ModelTesting.h"

#include <gtest/gtest.h>

using namespace talvo::models;
using talvo::encodeJson;
using talvo::models::testing::decode;

namespace {

// Input has to be a valid JSON object, because the parse result is dereferenced straight away.
SkillProposal skillProposalOf(const char* tool, const char* input)
{
    return SkillProposal::fromToolInput(QString::fromUtf8(tool),
                                        CodableJSON::parse(QString::fromUtf8(input))->objectValue());
}

} // namespace

TEST(SkillProposalBuilder, ScopesTriggersAndKind)
{
    // Entries are trimmed and matched with their case; others, and values that are not strings,
    // are dropped, while duplicates and order are kept. ["voice"," mcp ",3,"voice"] thus becomes
    // voice, mcp, voice. When nothing is left, or scope is a bare string instead of a list, the
    // result falls back to "chat".
    const struct {
        const char* input;
        QStringList scope;
    } rows[] = {
        {R"({})", {"chat"}},
        {R"({"scope":["Chat","VOICE","web"]})", {"chat"}},
        {R"({"scope":"voice"})", {"chat"}},
        {R"({"scope":["voice"," mcp ",3,"voice"]})", {"voice", "mcp", "voice"}},
    };
    for (const auto& row : rows)
        EXPECT_EQ(skillProposalOf("propose_skill", row.input).scope, row.scope) << row.input;

    // The tool name is compared exactly: one trailing space is enough to make the proposal a new
    // skill instead of an update.
    EXPECT_FALSE(skillProposalOf("", "{}").isUpdate);
    EXPECT_FALSE(skillProposalOf("propose_update_skill ", "{}").isUpdate);
    EXPECT_TRUE(skillProposalOf("propose_update_skill", "{}").isUpdate);
    // Absent input is handled like an empty object and gets the same default scope.
    EXPECT_EQ(SkillProposal::fromToolInput(QStringLiteral("x"), std::nullopt).scope, QStringList{"chat"});

    // Blank optional fields collapse to nullopt, and so does a trigger list with only blank
    // entries. The body is not optional, so a missing or non-string one reads as an empty string,
    // which problem() can report later.
    const auto proposal =
        skillProposalOf("propose_skill", R"({"name":" a-b ","triggers":[" ","\n"],"body":"  testo \n","reason":" "})");
    EXPECT_EQ(proposal.name, QStringLiteral("a-b"));
    EXPECT_EQ(proposal.triggers, std::nullopt);
    EXPECT_EQ(proposal.body, QStringLiteral("testo"));
    EXPECT_EQ(proposal.reason, std::nullopt);
    EXPECT_EQ(skillProposalOf("propose_skill", R"({"body":12})").body, QString());
}

// The body is read where the input holds it, whatever its length and text.
TEST(SkillProposalBuilder, BodyIsReadAsSent)
{
    // The phrase has 37 characters, so this is 14,800 of them, enough to expose a length cut. It
    // ends in a space, hence the trimmed() in the expected value.
    const QString longBody = QStringLiteral("Quando il cliente chiede uno sconto, ").repeated(400);
    const struct {
        QString body;
        QString read;
    } rows[] = {
        {QStringLiteral("  Rispondi con il listino.\n"), QStringLiteral("Rispondi con il listino.")},
        {QStringLiteral("\t") + longBody + QStringLiteral(" "), longBody.trimmed()},
        {QStringLiteral("Già fatto: «prezzo» ✓"), QStringLiteral("Già fatto: «prezzo» ✓")},
        {QStringLiteral(" \n "), QString()},
    };
    for (const auto& row : rows) {
        CodableJSON::Object input;
        input.insert(QStringLiteral("name"), CodableJSON::string(QStringLiteral("sconti")));
        input.insert(QStringLiteral("body"), CodableJSON::string(row.body));
        const SkillProposal proposal = SkillProposal::fromToolInput(QStringLiteral("propose_skill"), input);
        EXPECT_EQ(proposal.body, row.read) << row.body.left(40).toStdString();
        // Trimming must touch only the proposal; the caller's object still holds the text with its
        // outer whitespace.
        EXPECT_EQ(input.value(QStringLiteral("body")), CodableJSON::string(row.body)) << "the input stays as it was";
    }
}

TEST(SkillProposalBuilder, NamesAndProblems)
{
    // A valid name has 1 to 64 characters: lowercase letters, digits and hyphens, with no hyphen
    // at either end and no two in a row.
    const struct {
        QString name;
        bool valid;
    } nameRows[] = {
        {QString(64, QLatin1Char('a')), true},
        {QString(65, QLatin1Char('a')), false},
        {QStringLiteral("ab-12-c"), true},
        {QStringLiteral("Ab"), false},
        {QStringLiteral("a_b"), false},
        {QStringLiteral("-ab"), false},
        {QStringLiteral("ab-"), false},
        {QStringLiteral("a--b"), false},
        {QString(), false},
    };
    for (const auto& row : nameRows)
        EXPECT_EQ(SkillProposal::isValidName(row.name), row.valid) << row.name.toStdString();

    using P = SkillProposal::Problem;
    // Only the first problem is reported: {"name":"ok"} lacks both description and body and yields
    // missingDescription. Updates need no description and accept looser names, since they must be
    // able to address a skill such as "Sales_Coach"; a space inside is still refused.
    const struct {
        const char* tool;
        const char* input;
        std::optional<P> problem;
    } rows[] = {
        {"propose_skill", R"({"name":"ok"})", P::missingDescription},
        {"propose_skill", R"({"name":"Bad_Name","description":"d","body":"b"})", P::invalidName},
        {"propose_skill", R"({"name":"ok","description":"d"})", P::missingBody},
        {"propose_skill", R"({"name":"ok","description":"d","body":"b"})", std::nullopt},
        {"propose_update_skill", R"({"name":"Sales_Coach","body":"b"})", std::nullopt},
        {"propose_update_skill", R"({"name":"a b","body":"b"})", P::invalidName},
        {"propose_update_skill", R"({"name":"x"})", P::missingBody},
    };
    for (const auto& row : rows)
        EXPECT_EQ(skillProposalOf(row.tool, row.input).problem(), row.problem) << row.input;
}

TEST(SkillProposalBodies, WriteNullForAbsentAndTheSource)
{
    // Absent triggers are written as null, not left out, and the source key closes the body.
    EXPECT_EQ(
        encodeJson(CreateSkillBody(QStringLiteral("n"), QStringLiteral("d"), {QStringLiteral("chat")}, std::nullopt,
                                   QStringLiteral("b"))),
        QByteArray(R"({"name":"n","description":"d","scope":["chat"],"triggers":null,"body":"b","__source":"chat"})"));
    // With a voice scope the source is still "chat", so it does not follow the scope.
    EXPECT_EQ(
        encodeJson(CreateSkillBody(QStringLiteral("n"), QStringLiteral("d"), {QStringLiteral("voice")},
                                   QStringList{QStringLiteral("ciao")}, QStringLiteral("b"))),
        QByteArray(
            R"({"name":"n","description":"d","scope":["voice"],"triggers":["ciao"],"body":"b","__source":"chat"})"));
    EXPECT_EQ(encodeJson(UpdateSkillBody(QStringLiteral("b"), std::nullopt)),
              QByteArray(R"({"body":"b","reason":null,"__source":"chat"})"));
    EXPECT_EQ(encodeJson(UpdateSkillBody(QStringLiteral("b"), QStringLiteral("r"))),
              QByteArray(R"({"body":"b","reason":"r","__source":"chat"})"));
}

TEST(SkillProposalAnswers, DecodeForgivingly)
{
    // A null body or a numeric name falls back to an empty string. SkillWriteResponse keeps its
    // name optional, so there a wrong kind reads the same as a missing key.
    EXPECT_EQ(decode<SkillDetail>(R"({"name":"n","body":null})"), (SkillDetail{QStringLiteral("n"), QString()}));
    EXPECT_EQ(decode<SkillDetail>(R"({"name":3})"), SkillDetail{});
    EXPECT_EQ(decode<SkillWriteResponse>(R"({"name":"n"})").name, QStringLiteral("n"));
    EXPECT_EQ(decode<SkillWriteResponse>(R"({"name":[1]})").name, std::nullopt);
    EXPECT_EQ(decode<SkillWriteResponse>(R"({})").name, std::nullopt);
}
