/*
 * Checks how model and tier options fill in what their JSON leaves out, and how a response picks
 * its defaults. A model option completes provider, model and label from its id; a tier option
 * builds its labels from the id or from each other. The id is the one key neither can do without,
 * and wrong-typed extras fall back as if absent. The later tests cover the lists that hold these
 * options, the choice of default, and the shortened label.
 */
#include "Models/Chat/ChatModelOptions.h"
#include "Support/Coding/Json.h"

#include <gtest/gtest.h>

using namespace talvo;
using namespace talvo::models;

namespace {

// T cannot be deduced from the argument, so callers name it. The QByteArray parameter lets them
// pass a string literal directly.
template <class T>
T modelJson(const QByteArray& text)
{
    return decodeJson<T>(text);
}

// One row of the table below; name is there for failure messages, since the generated test names
// are bare indexes.
struct ModelOptionCase {
    const char* name;
    QByteArray json;
    ChatModelOption expected;
};

class ChatModelOptionDecoding : public ::testing::TestWithParam<ModelOptionCase> {};

ChatModelOption modelOption(const char* id, const char* provider, const char* model, const char* label,
                            bool isDefault = false)
{
    return {QString::fromUtf8(id), QString::fromUtf8(provider), QString::fromUtf8(model), QString::fromUtf8(label),
            isDefault};
}

// The model is fixed to "m", so a result of "m" shows that the label was passed over.
ChatModelOption modelWithLabel(const QString& label) { return {"p:m", "p", "m", label, false}; }

} // namespace

TEST_P(ChatModelOptionDecoding, CompletesFromTheId)
{
    const auto& row = GetParam();
    EXPECT_EQ(modelJson<ChatModelOption>(row.json), row.expected) << row.name;
}

// The id is split at its first colon: "a:b:c" gives provider "a" and model "b:c", and "solo" gives
// no provider and model "solo". A missing label then takes the final model, so a given model
// "grande" also becomes the label. An empty provider or label counts as missing, yet spaces in
// given values are kept.
INSTANTIATE_TEST_SUITE_P(
    Rows, ChatModelOptionDecoding,
    ::testing::Values(
        ModelOptionCase{"only an id", R"({"id":"kinde:swift"})", modelOption("kinde:swift", "kinde", "swift", "swift")},
        ModelOptionCase{"no colon, empty label", R"({"id":"solo","label":""})",
                        modelOption("solo", "", "solo", "solo")},
        ModelOptionCase{"empty provider key keeps the id's", R"({"id":"a:b","provider":"","model":"grande"})",
                        modelOption("a:b", "a", "grande", "grande")},
        ModelOptionCase{"two colons", R"({"id":"a:b:c"})", modelOption("a:b:c", "a", "b:c", "b:c")},
        ModelOptionCase{"trailing colon", R"({"id":"a:"})", modelOption("a:", "a", "", "")},
        ModelOptionCase{"leading colon", R"({"id":":m"})", modelOption(":m", "", "m", "m")},
        ModelOptionCase{"every key given, untrimmed",
                        R"({"id":"a:b","provider":" X ","model":"Y","label":" Z ","isDefault":true})",
                        modelOption("a:b", " X ", "Y", " Z ", true)},
        ModelOptionCase{"wrong-typed extras fall back",
                        R"({"id":"a:b","provider":3,"model":null,"label":[],"isDefault":"true","x":1})",
                        modelOption("a:b", "a", "b", "b")}),
    [](const ::testing::TestParamInfo<ModelOptionCase>& info) { return std::to_string(info.index); });

// The parameterized tests register under "Rows/ChatModelOptionDecoding", so this plain TEST may
// share the name without breaking GoogleTest's rule of one fixture class per suite.
TEST(ChatModelOptionDecoding, IdIsRequiredText)
{
    for (const char* json : {R"({})", R"({"id":null})", R"({"id":7})", R"("a:b")"})
        EXPECT_THROW(modelJson<ChatTierOption>(QByteArray(json)), DecodeError) << json;
    for (const char* json : {R"({"label":"x"})", R"({"id":true})", R"([])"})
        EXPECT_THROW(modelJson<ChatModelOption>(QByteArray(json)), DecodeError) << json;
}

TEST(ChatTierOptionDecoding, LabelsAndDefaults)
{
    // The label is the id with its first letter in upper case, and the English label copies it.
    // The text "yes" is not a boolean, so isDefault stays false.
    EXPECT_EQ(modelJson<ChatTierOption>(R"({"id":"rapido","isDefault":"yes"})"),
              (ChatTierOption{"rapido", "Rapido", "Rapido", false}));
    // Upper-casing can lengthen the text: "ß" becomes "SS", so the first letter cannot be replaced
    // one for one.
    EXPECT_EQ(modelJson<ChatTierOption>(R"({"id":"ßtier"})").label, "SStier");
    EXPECT_EQ(modelJson<ChatTierOption>(R"({"id":""})"), (ChatTierOption{"", "", "", false}));
    const auto italianOnly = modelJson<ChatTierOption>(R"({"id":"pro","label":"Approfondito","isDefault":true})");
    EXPECT_EQ(italianOnly, (ChatTierOption{"pro", "Approfondito", "Approfondito", true}));
    EXPECT_EQ(italianOnly.labelFor(QLocale(QLocale::English, QLocale::UnitedKingdom)), "Approfondito");

    const auto both = modelJson<ChatTierOption>(R"({"id":"pro","label":"Approfondito","labelEn":"Thorough"})");
    EXPECT_EQ(both.labelFor(QLocale(QLocale::English, QLocale::UnitedStates)), "Thorough");
    EXPECT_EQ(both.labelFor(QLocale(QLocale::Italian, QLocale::Italy)), "Approfondito");
    // The C locale's language is not English, so it gets the main label.
    EXPECT_EQ(both.labelFor(QLocale::c()), "Approfondito");
    EXPECT_EQ(modelJson<ChatTierOption>(R"({"id":"x","label":"","labelEn":""})"),
              (ChatTierOption{"x", "X", "X", false}));
}

TEST(ChatModelsResponseDecoding, OneBadElementEmptiesOnlyItsList)
{
    // The second model has no id, and that empties the whole models list, including the good
    // "a:b". The tiers are decoded apart from it and survive.
    const auto response = modelJson<ChatModelsResponse>(
        R"({"models":[{"id":"a:b"},{"label":"senza id"}],"tiers":[{"id":"base"},{"id":"pro","isDefault":true}]})");
    EXPECT_TRUE(response.models.isEmpty());
    ASSERT_EQ(response.tiers.size(), 2);
    EXPECT_EQ(response.defaultTier()->id, "pro");

    const auto missing = modelJson<ChatModelsResponse>(R"({"models":null,"tiers":"no"})");
    EXPECT_TRUE(missing.models.isEmpty());
    EXPECT_TRUE(missing.tiers.isEmpty());
    EXPECT_THROW(modelJson<ChatModelsResponse>("[]"), DecodeError);

    const ChatModelsResponse full{{modelOption("a:b", "a", "b", "B"), modelOption("c", "", "c", "C", true)},
                                  {{"base", "Base", "Basic", false}}};
    EXPECT_EQ(modelJson<ChatModelsResponse>(encodeJson(full)), full);
    EXPECT_EQ(encodeJson(full.models.first()),
              R"({"id":"a:b","provider":"a","model":"b","label":"B","isDefault":false})");
}

TEST(ChatModelsResponseDefaults, FirstMarkedElseFirst)
{
    EXPECT_FALSE(ChatModelsResponse{}.defaultModel().has_value());
    EXPECT_FALSE(ChatModelsResponse{}.defaultTier().has_value());
    ChatModelsResponse response;
    // Two options are marked, so this shows that the first marked one wins, not the last.
    response.models = {modelOption("a", "", "a", "a"), modelOption("b", "", "b", "b", true),
                       modelOption("c", "", "c", "c", true)};
    EXPECT_EQ(response.defaultModel()->id, "b");
    response.models = {modelOption("a", "", "a", "a"), modelOption("b", "", "b", "b")};
    EXPECT_EQ(response.defaultModel()->id, "a");
}

TEST(ChatModelOptionShortLabel, CutsSuffixAndLength)
{
    // The limit is 18 visible characters. A label of 19 is cut to 17 plus the ellipsis, and a
    // space left at the cut is dropped, hence 16 digits in the sixth row. "e" with a combining
    // accent counts as one character though it is two code units. "(solo)" stays whole, as
    // removing the bracketed suffix would leave nothing.
    const QString ellipsis(QChar(0x2026));
    const struct {
        QString label;
        QString expected;
    } rows[] = {
        {"Swift (veloce)", "Swift"},
        {"  Swift  \n", "Swift"},
        {"(solo)", "(solo)"},
        {"123456789012345678", "123456789012345678"},
        {"1234567890123456789", "12345678901234567" + ellipsis},
        {"1234567890123456 89", "1234567890123456" + ellipsis},
        {QString("e\u0301").repeated(18), QString("e\u0301").repeated(18)},
        {QString("e\u0301").repeated(19), QString("e\u0301").repeated(17) + ellipsis},
    };
    for (const auto& row : rows)
        EXPECT_EQ(modelWithLabel(row.label).shortLabel(), row.expected) << row.label.toStdString();
    // A blank label falls back to the model; for "a:" the model is empty as well, so the result is
    // empty.
    EXPECT_EQ(modelWithLabel("   ").shortLabel(), "m");
    EXPECT_EQ(modelJson<ChatModelOption>(R"({"id":"a:"})").shortLabel(), "");
}
