#pragma once

// The meeting the document, export and share tests print: every block of
// the document filled, a transcript that crosses the hour, a link on the
// production backend. Times fall on Tuesday 4 March 2025, 14:05 in Rome;
// DocumentLocale puts the process in that zone and in one language.

#include "BackendRouting/BackendPair.h"
#include "MeetingLibrary/StoredMeeting.h"
#include "Support/Settings.h"
#include "Support/Texts.h"
#include "Talvo_Desk/Common/AppConfig.h"
#include "Talvo_Desk/Common/AppSettings.h"
#include "Talvo_Desk/Common/Export/SavePanel.h"
#include "Talvo_Desk/MeetingDetail/MeetingShareMenuModel.h"
#include "TestSupport/TempFolder.h"

#include <QLocale>
#include <QUuid>

#include <cstdlib>
#include <ctime>
#include <memory>
#include <optional>

namespace talvo::desk::document_tests {

// 2025-03-04T13:05:00Z.
inline constexpr double documentStartSeconds = 1741093500;

inline library::StoredMeetingPtr fullMeeting()
{
    using namespace talvo::meeting;
    auto meeting = library::StoredMeeting::make(
        QStringLiteral("6F1D0C2A-1B2C-4D3E-8F90-A1B2C3D4E5F6"), QStringLiteral("Q3: review/plan"),
        Date::fromSecondsSince1970(documentStartSeconds), QStringLiteral("it-IT"), QStringLiteral("kp_user_1"));
    meeting->setDurationSeconds(3725.8);
    meeting->setAiSummary(QStringLiteral("Il cliente vuole l'offerta entro venerdì."));
    meeting->setTemplateSections({
        {QStringLiteral("needs"),
         QStringLiteral("Bisogni"),
         {QStringLiteral("Licenze per 20 persone"), QStringLiteral("Formazione")},
         QStringLiteral("Budget approvato.\nSecondo trimestre."),
         false},
        {QStringLiteral("risks"), QStringLiteral("Rischi"), {}, QString(), false},
        {QStringLiteral("rivals"), QStringLiteral("Concorrenza"), {QStringLiteral("Ostrel")}, std::nullopt, true},
    });
    meeting->setAiActionItems({QStringLiteral("Inviare l'offerta"), QStringLiteral("Fissare la demo")});
    meeting->setAiInternalItems({
        {0, QStringLiteral("dev_task"), QStringLiteral("Esportazione CSV"), QStringLiteral("solo admin"),
         QStringLiteral("2025-03-10")},
        {1, QStringLiteral("decision"), QStringLiteral("Prezzo bloccato"), std::nullopt, std::nullopt},
        {2, QStringLiteral("Decision"), QStringLiteral("Tema"), std::nullopt, QString()},
    });
    meeting->setNotes({
        {QUuid::fromString(QStringLiteral("{11111111-2222-4333-8444-555555555555}")),
         QStringLiteral("Chiedere del budget"), 5.7},
        {QUuid::fromString(QStringLiteral("{21111111-2222-4333-8444-555555555555}")), QStringLiteral("Ricontattare"),
         3665},
    });
    meeting->setSegments({
        {-2, 3, QStringLiteral("Io"), QStringLiteral("Buongiorno a tutti.")},
        {12, 15, std::nullopt, QStringLiteral("Salve.")},
        {3599.5, 3600, QStringLiteral("Giulia Neri"), QStringLiteral("Passiamo ai numeri.")},
        {3600, 3610, QStringLiteral("Io"), QStringLiteral("Certo.")},
    });
    meeting->setRawText(QStringLiteral("Io: Buongiorno a tutti.\n\n--- Appunti presi durante la riunione ---\n- x"));
    meeting->setRemoteTranscriptID(QStringLiteral("t-42"));
    meeting->setRemoteOrigin(routing::BackendPair::production().originString(routing::BackendKind::newBackend));
    return meeting;
}

inline library::StoredMeetingPtr bareMeeting(const QString& title = QStringLiteral("Solo titolo"))
{
    auto meeting = library::StoredMeeting::make(QStringLiteral("7F1D0C2A-1B2C-4D3E-8F90-A1B2C3D4E5F6"), title,
                                                Date::fromSecondsSince1970(documentStartSeconds),
                                                QStringLiteral("it-IT"), QStringLiteral("kp_user_1"));
    meeting->setRawText(QString());
    return meeting;
}

inline meeting::StoredTranslation englishTranslation()
{
    return {QStringLiteral("en"),
            QStringLiteral("  Q3 review  "),
            QStringLiteral("The client wants the offer by Friday."),
            {QStringLiteral("Send the offer")},
            Date::fromSecondsSince1970(documentStartSeconds),
            QStringLiteral("h1")};
}

// The link the full meeting prints.
inline QString productionLinkText()
{
    return routing::BackendPair::production().originString(routing::BackendKind::newBackend)
        + QStringLiteral("/transcripts/t-42");
}

// A view shown in each language and scheme, and the name of its screenshot
// ("<view>-it-dark").
struct ViewVariant {
    QLocale::Language language;
    bool dark;
    QString name(const char* view) const
    {
        return QStringLiteral("%1-%2-%3")
            .arg(QLatin1String(view), language == QLocale::Italian ? QStringLiteral("it") : QStringLiteral("en"),
                 dark ? QStringLiteral("dark") : QStringLiteral("light"));
    }
};

inline const ViewVariant viewVariants[] = {
    {QLocale::Italian, false},
    {QLocale::Italian, true},
    {QLocale::English, false},
    {QLocale::English, true},
};

// The interface's texts, the default locale and the local time zone of a
// test, given back when it ends.
class DocumentLocale {
public:
    explicit DocumentLocale(QLocale::Language language)
        : previousZone_(qgetenv("TZ")), hadZone_(qEnvironmentVariableIsSet("TZ"))
    {
        qputenv("TZ", "Europe/Rome");
        tzset();
        QLocale::setDefault(language == QLocale::Italian ? QLocale(QLocale::Italian, QLocale::Italy)
                                                         : QLocale(QLocale::English, QLocale::UnitedStates));
        loadInterfaceTexts(QLocale(language));
    }
    ~DocumentLocale()
    {
        if (hadZone_)
            qputenv("TZ", previousZone_);
        else
            qunsetenv("TZ");
        tzset();
        QLocale::setDefault(QLocale::c());
        loadInterfaceTexts(QLocale(QLocale::Italian));
    }
    DocumentLocale(const DocumentLocale&) = delete;
    DocumentLocale& operator=(const DocumentLocale&) = delete;

private:
    QByteArray previousZone_;
    bool hadZone_;
};

// A private folder whose settings file stands in for the user's settings.
class SettingsFolderTest : public ::talvo::testing::TempFolderTest {
protected:
    void SetUp() override
    {
        TempFolderTest::SetUp();
        settings = std::make_unique<SettingsStore>(path(QStringLiteral("settings.json")));
        appSettings = std::make_unique<AppSettings>(*settings, AppConfig::globalHotKeysDefault());
    }
    void TearDown() override
    {
        appSettings.reset();
        settings.reset();
    }

    std::unique_ptr<SettingsStore> settings;
    // The app's settings over the same file.
    std::unique_ptr<AppSettings> appSettings;
};

// The save dialog's stand-in: cancels, or answers with a path, and notes
// what it was asked and the remembered export format at that moment.
class ScriptedSavePanel final : public SavePanel {
public:
    std::optional<QString> answer;
    QList<Request> asked;
    // The settings whose last export format is noted at each question; none: nothing noted.
    const AppSettings* settings = nullptr;
    QStringList formatWhenAsked;

    std::optional<QString> chooseFile(const Request& request) override
    {
        asked.append(request);
        if (settings)
            formatWhenAsked.append(settings->lastExportFormat());
        return answer;
    }
};

} // namespace talvo::desk::document_tests
