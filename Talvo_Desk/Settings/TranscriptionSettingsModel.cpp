#include "Talvo_Desk/Settings/TranscriptionSettingsModel.h"

#include "Support/Texts.h"
#include "Talvo_Desk/Common/AppSettings.h"
#include "Talvo_Desk/LiveTranscript/LiveTranscriptPreferences.h"
#include "Talvo_Desk/Settings/SettingsEnvironment.h"

#include <QVariantMap>

namespace talvo::desk {

TranscriptionSettingsModel::TranscriptionSettingsModel(SettingsEnvironment& environment, AppSettings& settings,
                                                       LiveTranscriptPreferences& preferences, QObject* parent)
    : QObject(parent)
    , environment_(environment)
    , settings_(settings)
    , preferences_(preferences)
    , liveSettings_(std::make_unique<LiveTranscriptSettingsModel>(
          preferences, environment.onDeviceTranscriptionAvailable(), environment.speechModel()))
    , engine_(TranscriptionModels::current(settings, environment.onDeviceTranscriptionAvailable()))
{
    connect(&settings_, &AppSettings::meetingLanguageChanged, this,
            &TranscriptionSettingsModel::meetingLanguageChanged);
    connect(&preferences_, &LiveTranscriptPreferences::settingsChanged, this,
            &TranscriptionSettingsModel::lightweightCallsChanged);
    connect(&environment_, &SettingsEnvironment::onDeviceTranscriptionChanged, this,
            &TranscriptionSettingsModel::availabilityChanged);
}

void TranscriptionSettingsModel::availabilityChanged()
{
    const bool available = environment_.onDeviceTranscriptionAvailable();
    liveSettings_->setLiveTranscriptionAvailable(available);
    engine_ = TranscriptionModels::current(settings_, available);
    // The choices' texts say whether the engine on this computer can run.
    Q_EMIT engineChanged();
}

TranscriptionSettingsModel::~TranscriptionSettingsModel() = default;

QVariantList TranscriptionSettingsModel::engineChoices() const
{
    const bool onDeviceAvailable = environment_.onDeviceTranscriptionAvailable();
    QVariantList choices;
    for (const TranscriptionModel model : TranscriptionModels::all()) {
        QString name = TranscriptionModels::displayName(model);
        if (model == TranscriptionModel::onDevice && !onDeviceAvailable)
            name = text("mac.settings.engineUnavailable %@", name);
        choices.append(QVariantMap{{QStringLiteral("value"), TranscriptionModels::rawValue(model)},
                                   {QStringLiteral("text"), name}});
    }
    return choices;
}

void TranscriptionSettingsModel::chooseEngine(const QString& raw)
{
    const auto chosen = TranscriptionModels::fromRawValue(raw);
    if (!chosen)
        return;
    const bool onDeviceAvailable = environment_.onDeviceTranscriptionAvailable();
    if (*chosen != TranscriptionModel::onDevice || onDeviceAvailable) {
        settings_.setTranscriptionModel(*chosen);
        engine_ = *chosen;
    } else {
        // Stores nothing: the picker returns to the engine in force.
        engine_ = TranscriptionModels::current(settings_, onDeviceAvailable);
    }
    // Also after a refusal, so that the picker leaves the refused row.
    Q_EMIT engineChanged();
}

QString TranscriptionSettingsModel::audioDestination() const
{
    return isOnDevice() ? text("mac.settings.audioStaysOnMac") : text("mac.settings.audioGoesToCrm");
}

bool TranscriptionSettingsModel::lightweightCalls() const
{
    return preferences_.glassLevel() == LiveTranscriptPreferences::Full;
}

void TranscriptionSettingsModel::setLightweightCalls(bool on)
{
    if (on)
        preferences_.setGlassLevel(LiveTranscriptPreferences::Full);
    else if (preferences_.glassLevel() == LiveTranscriptPreferences::Full)
        preferences_.setGlassLevel(LiveTranscriptPreferences::Glass);
}

void TranscriptionSettingsModel::setLiveSummaryUnavailableReason(const std::optional<QString>& reason)
{
    if (reason == liveSummaryUnavailableReason_)
        return;
    liveSummaryUnavailableReason_ = reason;
    Q_EMIT liveSummaryChanged();
}

QVariantList TranscriptionSettingsModel::languageChoices()
{
    return {QVariantMap{{QStringLiteral("value"), QStringLiteral("it-IT")},
                        {QStringLiteral("text"), text("mac.language.it")}},
            QVariantMap{{QStringLiteral("value"), QStringLiteral("en-US")},
                        {QStringLiteral("text"), text("mac.language.en")}}};
}

QString TranscriptionSettingsModel::meetingLanguage() const { return settings_.meetingLanguage(); }

void TranscriptionSettingsModel::setMeetingLanguage(const QString& language) { settings_.setMeetingLanguage(language); }

} // namespace talvo::desk

#include "moc_TranscriptionSettingsModel.cpp"
