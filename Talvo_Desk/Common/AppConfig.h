#pragma once

#include "BackendRouting/BackendPair.h"
#include "MeetingLibrary/MeetingStoreLocation.h"
#include "Platform/Speech/SpeechModels.h"
#include "Talvo_Desk/Common/InfoList.h"

#include <QString>
#include <QUrl>

namespace talvo::desk {

// Readers of the build configuration. They never fail: a missing, malformed or
// unexpanded value falls back to a fixed default, silently.
class AppConfig {
public:
    // Resolved once, on first use, from "API_BASE_URL_NEW" and "API_BASE_URL" of the main list.
    static const routing::BackendPair& backendPair();

    static QString kindeConfigName(const InfoList& info = InfoList::main());
    static QString appDataFolderName(const InfoList& info = InfoList::main());
    static QString keychainService(const InfoList& info = InfoList::main());
    static bool globalHotKeysDefault(const InfoList& info = InfoList::main());
    static bool migratesLegacyStore(const InfoList& info = InfoList::main());

    // applicationSupport defaults to the XDG data home.
    static QString appDataDirectory(const InfoList& info = InfoList::main(), const QString& applicationSupport = {});
    static QString recordingsDirectory(const InfoList& info = InfoList::main(), const QString& applicationSupport = {});
    static library::MeetingStoreLocation meetingStoreLocation(const InfoList& info = InfoList::main(),
                                                              const QString& applicationSupport = {});
    // The speech recogniser's models by locale, from "SPEECH_MODEL_FOLDERS":
    // entries "locale=folder" separated by ";". A relative folder lies in the
    // app's data folder and may not climb out of it; a malformed entry is
    // left out. Absent key: `defaultSpeechModelFolders`.
    static platform::SpeechModelFolders speechModelFolders(const InfoList& info = InfoList::main(),
                                                           const QString& applicationSupport = {});

    // Where the app installs speech models, one folder per locale: "speech-models" in the app's data folder.
    static QString speechModelsDirectory(const InfoList& info = InfoList::main(),
                                         const QString& applicationSupport = {});
    // The vendor's catalogue of speech models, from "SPEECH_MODEL_CATALOGUE_URL"; an https address
    // only. Absent key: `defaultSpeechModelCatalogue`; a value that is not https: none.
    static QUrl speechModelCatalogue(const InfoList& info = InfoList::main());

    static constexpr const char* defaultDataFolderName = "Quenta Notes";
    static constexpr const char* defaultSpeechModelCatalogue = "https://talvo.it/downloads/speech-models.json";
    static constexpr const char* defaultKindeConfigName = "kinde-auth";
    // Debian's English model, and the folder where a user installs an Italian one.
    static constexpr const char* defaultSpeechModelFolders =
        "en-US=/usr/share/pocketsphinx/model/en-us;it-IT=speech-models/it-IT";
};

} // namespace talvo::desk
