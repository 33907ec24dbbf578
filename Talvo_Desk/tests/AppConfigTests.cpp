/*
 * Checks how configuration values become the app's names, switches, folders and addresses, and
 * which values fall back to a default. Most tests build a one-key list from raw JSON, pass it to a
 * getter and compare the result, then repeat the check with an empty list. The getters differ in
 * trimming and in what they make of an empty string, so a rule that holds for one key cannot be
 * assumed for the next. The last tests load lists from files: the one in the build folder, and
 * broken or absent ones.
 */
#include "Talvo_Desk/Common/AppConfig.h"

#include "TestSupport/TempFolder.h"

#include "BuildPaths.h"

#include <gtest/gtest.h>

using talvo::desk::AppConfig;
using talvo::desk::InfoList;

namespace {
// The value is inserted as it stands, so a string must bring its own quotes: 42 gives {"key":42},
// a number, while "42" in quotes gives a string. Escapes such as \t in the raw literals are
// therefore decoded by the JSON parser, not by C++.
InfoList listWith(const char* key, const char* rawJsonValue)
{
    return InfoList::fromJson(QByteArray("{\"") + key + "\":" + rawJsonValue + "}");
}
} // namespace

TEST(AppConfig, DataFolderName)
{
    struct Case {
        const char* raw;
        QString expected;
    };
    const QString fallback = QStringLiteral("Quenta Notes");
    // The name is trimmed first and judged afterwards, so " .. " is refused just like "..".
    // Slashes, dot names, line breaks and a leading colon (Qt reads ":/" as a resource path) give
    // the fallback, but a colon further in is kept. An unexpanded $(...) and values that are not
    // strings count as not set.
    const Case cases[] = {
        {R"(" \tTalvo Lab\t ")", QStringLiteral("Talvo Lab")},
        {R"("a/b")", fallback},
        {R"("   ")", fallback},
        {R"("")", fallback},
        {"\"$(APP_DATA_FOLDER_NAME)\"", fallback},
        {R"(".")", fallback},
        {R"(" .. ")", fallback},
        {R"(":Quenta")", fallback},
        {R"(" :/risorse ")", fallback},
        {R"("Quenta:Notes")", QStringLiteral("Quenta:Notes")},
        {R"("Riga\nspezzata")", fallback},
        {"42", fallback},
        {"true", fallback},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AppConfig::appDataFolderName(listWith("APP_DATA_FOLDER_NAME", c.raw)), c.expected) << c.raw;
    EXPECT_EQ(AppConfig::appDataFolderName(InfoList()), fallback);
}

// The two names follow different rules. The service name is trimmed and falls back when blank; the
// configuration name keeps its spaces and may even be empty. Both fall back on an unexpanded
// $(...).
TEST(AppConfig, KeychainServiceAndSignInConfigurationName)
{
    EXPECT_EQ(AppConfig::keychainService(listWith("KEYCHAIN_SERVICE", R"(" a/b ")")), "a/b")
        << "a slash is fine in a service name";
    EXPECT_EQ(AppConfig::keychainService(listWith("KEYCHAIN_SERVICE", "\"$(KEYCHAIN)\"")), "it.ostrelsrl.quenta.notes");
    EXPECT_EQ(AppConfig::keychainService(listWith("KEYCHAIN_SERVICE", R"(" ")")), "it.ostrelsrl.quenta.notes");
    EXPECT_EQ(AppConfig::keychainService(InfoList()), "it.ostrelsrl.quenta.notes");

    EXPECT_EQ(AppConfig::kindeConfigName(listWith("KINDE_CONFIG_NAME", R"("")")), "") << "the empty name is passed on";
    EXPECT_EQ(AppConfig::kindeConfigName(listWith("KINDE_CONFIG_NAME", R"(" kinde ")")), " kinde ") << "no trimming";
    EXPECT_EQ(AppConfig::kindeConfigName(listWith("KINDE_CONFIG_NAME", "1")), "kinde-auth");
    EXPECT_EQ(AppConfig::kindeConfigName(listWith("KINDE_CONFIG_NAME", "\"$(KINDE)\"")), "kinde-auth");
}

TEST(AppConfig, Switches)
{
    struct Case {
        const char* raw;
        bool migrates;
        bool hotKeys;
    };
    // Only the word "no", in any case, switches off; a JSON false is not a string and leaves both
    // on. The switches differ in trimming: " no " turns the hot keys off but leaves the migration
    // on.
    const Case cases[] = {
        {R"("NO")", false, false}, {R"("no")", false, false},  {R"("No")", false, false},
        {R"(" no")", true, false}, {R"(" no ")", true, false}, {R"("YES")", true, true},
        {R"("")", true, true},     {"false", true, true},      {R"("nope")", true, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(AppConfig::migratesLegacyStore(listWith("LIBRARY_MIGRATE_LEGACY_STORE", c.raw)), c.migrates) << c.raw;
        EXPECT_EQ(AppConfig::globalHotKeysDefault(listWith("GLOBAL_HOTKEYS_DEFAULT", c.raw)), c.hotKeys) << c.raw;
    }
    EXPECT_TRUE(AppConfig::migratesLegacyStore(InfoList()));
    EXPECT_TRUE(AppConfig::globalHotKeysDefault(InfoList()));
}

TEST(AppConfig, DerivedLocations)
{
    const InfoList on = InfoList::fromJson(R"({"APP_DATA_FOLDER_NAME":"Talvo"})");
    // The old store lies directly in the base folder, while the new one goes into the named folder
    // below it.
    const auto location = AppConfig::meetingStoreLocation(on, QStringLiteral("/home/anna/.local/share"));
    EXPECT_EQ(location.directory, "/home/anna/.local/share/Talvo");
    EXPECT_EQ(location.legacyStoreURL, QStringLiteral("/home/anna/.local/share/default.store"));
    EXPECT_EQ(location.storeURL(), "/home/anna/.local/share/Talvo/Library.store");
    EXPECT_EQ(AppConfig::recordingsDirectory(on, QStringLiteral("/d")), "/d/Talvo/Recordings");

    // With the migration off there is no old store to report, and the absent folder name gives the
    // default folder.
    const InfoList off = InfoList::fromJson(R"({"LIBRARY_MIGRATE_LEGACY_STORE":"no"})");
    EXPECT_FALSE(AppConfig::meetingStoreLocation(off, QStringLiteral("/d")).legacyStoreURL);
    EXPECT_EQ(AppConfig::meetingStoreLocation(off, QStringLiteral("/d")).directory, "/d/Quenta Notes");
}

TEST(AppConfig, SpeechModelFolders)
{
    const QString support = QStringLiteral("/home/anna/.local/share");
    const QString data = support + QStringLiteral("/Quenta Notes");
    using Folders = talvo::platform::SpeechModelFolders;
    struct Case {
        const char* raw;
        Folders expected;
    };
    // What an unset key yields: one system folder given as an absolute path and one below the
    // app's data folder.
    const Folders defaults{{QStringLiteral("en-US"), QStringLiteral("/usr/share/pocketsphinx/model/en-us")},
                           {QStringLiteral("it-IT"), data + QStringLiteral("/speech-models/it-IT")}};
    // Entries are separated by ";" and trimmed around "=". A relative folder is placed below the
    // data folder, an absolute one stays and loses its closing slash. Paths are normalised before
    // the check, so a/../../b counts as ../b and is dropped, while models/./pt becomes models/pt.
    // An empty string means no folders at all, unlike an unset key, which gives the defaults.
    const Case cases[] = {
        {R"(" it-IT = speech-models/it ; en-GB=/opt/en/ ")",
         {{QStringLiteral("it-IT"), data + QStringLiteral("/speech-models/it")},
          {QStringLiteral("en-GB"), QStringLiteral("/opt/en")}}},
        // Entries that name no locale or folder, or climb out of the data folder, are left out.
        {R"("=x;it-IT=;de-DE;fr-FR=../../etc;es-ES=a/../../b;pt-PT=models/./pt")",
         {{QStringLiteral("pt-PT"), data + QStringLiteral("/models/pt")}}},
        {R"("")", {}},
        {"\"$(SPEECH_MODEL_FOLDERS)\"", defaults},
        {"7", defaults},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AppConfig::speechModelFolders(listWith("SPEECH_MODEL_FOLDERS", c.raw), support), c.expected) << c.raw;
    EXPECT_EQ(AppConfig::speechModelFolders(InfoList(), support), defaults);
}

// What the catalogue lists is unpacked and loaded: an address that is not
// https names no catalogue at all.
TEST(AppConfig, SpeechModelCatalogueIsAnHttpsAddressOrNone)
{
    // Built from the app's own constant, so that a new default address needs no change here.
    const QUrl shipped(QString::fromLatin1(AppConfig::defaultSpeechModelCatalogue));
    struct Case {
        const char* raw;
        QUrl expected;
    };
    // A refused address gives an empty URL and not the default: a mistyped setting switches the
    // catalogue off instead of quietly using another one. Only an unset or non-string value brings
    // the default.
    const Case cases[] = {
        {R"(" https://models.example.it/list.json ")", QUrl(QStringLiteral("https://models.example.it/list.json"))},
        {R"("http://models.example.it/list.json")", QUrl()},
        {R"("file:///etc/passwd")", QUrl()},
        {R"("https:///no-host")", QUrl()},
        {"\"$(SPEECH_MODEL_CATALOGUE_URL)\"", shipped},
        {"7", shipped},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AppConfig::speechModelCatalogue(listWith("SPEECH_MODEL_CATALOGUE_URL", c.raw)), c.expected) << c.raw;
    EXPECT_EQ(AppConfig::speechModelCatalogue(InfoList()), shipped);
    EXPECT_EQ(AppConfig::speechModelsDirectory(InfoList(), QStringLiteral("/d")), "/d/Quenta Notes/speech-models");
}

// Adds nothing to the base; it gives these tests a temporary folder for the files they write.
class InstalledConfiguration : public talvo::testing::TempFolderTest {};

TEST_F(InstalledConfiguration, ShippedFileKeepsLegacyMigrationOffAndNamesKnownOrigins)
{
    // Read from the build folder, so the file must have been put there before this test runs.
    const InfoList shipped = InfoList::load(QString::fromUtf8(talvo::build::binaryDir)
                                            + QStringLiteral("/share/talvo-desk/configuration.json"));
    // An absent key would mean true, so the file has to switch the migration off explicitly.
    EXPECT_FALSE(AppConfig::migratesLegacyStore(shipped));
    EXPECT_EQ(AppConfig::appDataFolderName(shipped), "Quenta Notes");
    const auto pair = talvo::routing::BackendPair::fromConfiguration(shipped.string(QStringLiteral("API_BASE_URL_NEW")),
                                                                     shipped.string(QStringLiteral("API_BASE_URL")));
    EXPECT_EQ(pair, talvo::routing::BackendPair::production());
    // Compared with an empty list, so the file may leave these keys out or repeat the defaults,
    // but not differ from them.
    EXPECT_EQ(AppConfig::speechModelFolders(shipped, QStringLiteral("/d")),
              AppConfig::speechModelFolders(InfoList(), QStringLiteral("/d")));
    EXPECT_EQ(AppConfig::speechModelCatalogue(shipped), AppConfig::speechModelCatalogue(InfoList()));
}

// Three ways for a file to hold no usable values: JSON cut off after the colon, no file at all,
// and valid JSON whose root is an array and not an object. Each must give the default name without
// an exception.
TEST_F(InstalledConfiguration, MalformedOrMissingFileReadsAsEmpty)
{
    writeFile(QStringLiteral("bad.json"), "{\"APP_DATA_FOLDER_NAME\": ");
    EXPECT_EQ(AppConfig::appDataFolderName(InfoList::load(path(QStringLiteral("bad.json")))), "Quenta Notes");
    EXPECT_EQ(AppConfig::appDataFolderName(InfoList::load(path(QStringLiteral("missing.json")))), "Quenta Notes");
    writeFile(QStringLiteral("list.json"), "[\"APP_DATA_FOLDER_NAME\"]");
    EXPECT_EQ(AppConfig::appDataFolderName(InfoList::load(path(QStringLiteral("list.json")))), "Quenta Notes");
}
