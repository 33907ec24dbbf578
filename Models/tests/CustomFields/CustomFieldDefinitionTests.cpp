/*
 * Pins how a typed label becomes a storage key, and how custom field definitions and their request
 * bodies travel as JSON. Samples are decoded, altered one key at a time with withKey and encoded
 * again, so a change in strictness or key order shows up as a failed comparison. For withKey a
 * null pointer removes the key, while the text null writes a JSON null. The last test covers the
 * enum of field types with its wire texts, icons and labels.
 */
#include "Models/CustomFields/CustomFieldDefinition.h"
#include "Support/Coding/WireText.h"

#include "Models/Common/ModelLocalization.h"
#include "Models/tests/ModelTesting.h"

using namespace talvo;
using namespace talvo::models;
using namespace talvo::models::testing;

TEST(CustomFieldDefinition, MakeKeyFoldsAccentsAndJoinsRunsWithOneUnderscore)
{
    // Accented letters lose their mark, whether it comes composed or as a separate code point, and
    // a mark does not count as a separator. ø and ß have no such decomposition, so they act like
    // punctuation: Søren gives s_ren and ø-ß gives an empty key. Digits outside ASCII are dropped
    // too, and a key that would start with a digit gets f_ in front, as in f_2_referente.
    const std::pair<QString, QString> cases[] = {
        {QStringLiteral("Data di nascita"), QStringLiteral("data_di_nascita")},
        {QStringLiteral("Città (sede)!!"), QStringLiteral("citta_sede")},
        {QStringLiteral("2° referente"), QStringLiteral("f_2_referente")},
        {QStringLiteral("Ünïcödé"), QStringLiteral("unicode")},
        {QStringLiteral("Cit\u0074\u0061\u0300"), QStringLiteral("citta")},
        {QStringLiteral(" @#! ?? "), QString()},
        {QString(), QString()},
        {QStringLiteral("  Partita IVA  "), QStringLiteral("partita_iva")},
        {QStringLiteral("ø-ß"), QString()},
        {QStringLiteral("٣ and ３"), QStringLiteral("and")},
        {QStringLiteral("Søren Kierkegaard"), QStringLiteral("s_ren_kierkegaard")},
        {QStringLiteral("e\u0301\u0323x"), QStringLiteral("ex")},
        {QStringLiteral("a🇮🇹b"), QStringLiteral("a_b")},
    };
    for (const auto& [text, key] : cases)
        EXPECT_EQ(CustomFieldDefinition::makeKey(text), key) << text.toStdString();
}

TEST(CustomFieldDefinition, DecodesStrictlyAndKeepsAnUnknownType)
{
    const QByteArray base = R"({"id":"cf1","workspaceId":"w","entityType":"contact","key":"settore",)"
                            R"("label":"Settore","fieldType":"currency","required":false,"sortOrder":3,)"
                            R"("archived":false,"createdAt":1700000000000,"updatedAt":1700000000000})";
    // The unfamiliar type currency stays stored as text: type() has no case for it, yet encoding
    // gives back the same bytes. That comparison also requires base to list its keys in the
    // encoder's order and without spaces.
    const auto definition = decode<CustomFieldDefinition>(base);
    EXPECT_TRUE(definition.isGlobal());
    EXPECT_EQ(definition.type(), std::nullopt);
    EXPECT_EQ(encodeJson(definition), base);

    const auto scoped =
        decode<CustomFieldDefinition>(withKey(withKey(base, "scopeContactId", R"("c-1")"), "options", R"(["a","b"])"));
    EXPECT_FALSE(scoped.isGlobal());
    EXPECT_NE(scoped, definition);
    EXPECT_NE(qHash(scoped), qHash(definition));
    EXPECT_EQ(decode<CustomFieldDefinition>(encodeJson(scoped)), scoped);

    // A missing sortOrder, a number among the options or a numeric contact id fails the whole
    // record, while a null options list reads as absent.
    decodeFailure<CustomFieldDefinition>(withKey(base, "sortOrder", nullptr));
    decodeFailure<CustomFieldDefinition>(withKey(base, "options", R"(["a",1])"));
    decodeFailure<CustomFieldDefinition>(withKey(base, "scopeContactId", "1"));
    EXPECT_EQ(decode<CustomFieldDefinition>(withKey(base, "options", "null")).options, std::nullopt);
}

TEST(CustomFieldDefinition, BodiesWriteOnlyWhatTheyHold)
{
    CustomFieldDefinitionInsert insert{QStringLiteral("contact"), QStringLiteral("settore"), QStringLiteral("Settore"),
                                       QStringLiteral("select")};
    EXPECT_EQ(encodeJson(insert), R"({"entityType":"contact","key":"settore","label":"Settore","fieldType":"select"})");
    insert.required = true;
    insert.sortOrder = 2;
    EXPECT_EQ(encodedKeys(insert), (QStringList{"entityType", "key", "label", "fieldType", "required", "sortOrder"}));
    decodeFailure<CustomFieldDefinitionInsert>(R"({"entityType":"contact","key":"k","label":"l"})");

    CustomFieldDefinitionPatch patch;
    EXPECT_EQ(encodeJson(patch), "{}");
    patch.archived = true;
    // An empty list is a value to send, unlike an unset one, so the patch writes options as [].
    patch.options = QStringList{};
    EXPECT_EQ(encodeJson(patch), R"({"options":[],"archived":true})");
    decodeFailure<CustomFieldDefinitionPatch>(R"({"sortOrder":"1"})");
}

TEST(CustomFieldType, RawValuesLabelsAndIconsInTableOrder)
{
    const auto cases = allCases<CustomFieldType>();
    ASSERT_EQ(cases.size(), 8);
    QStringList raw;
    QStringList icons;
    for (const auto type : cases) {
        raw.append(wireString(type));
        icons.append(CustomFieldTypeRules::iconName(type));
    }
    EXPECT_EQ(raw, (QStringList{"text", "number", "date", "boolean", "select", "multiselect", "url", "email"}));
    EXPECT_EQ(
        icons,
        (QStringList{"textformat", "number", "calendar", "switch.2", "list.bullet", "checklist", "link", "envelope"}));
    // Wire texts match by exact case, so Text is not the text type.
    EXPECT_EQ(caseFromWire<CustomFieldType>(QStringLiteral("Text")), std::nullopt);
    EXPECT_EQ(caseFromWire<CustomFieldType>(QStringLiteral("multiselect")), CustomFieldType::multiselect);

    // Italian whatever the workspace language.
    for (const char* locale : {"it-IT", "en-US"}) {
        ModelLocalization::useWorkspaceLocale(QString::fromLatin1(locale));
        EXPECT_EQ(label(CustomFieldType::boolean), QStringLiteral("Sì / No")) << locale;
        EXPECT_EQ(label(CustomFieldType::multiselect), QStringLiteral("Scelta multipla")) << locale;
    }
}
