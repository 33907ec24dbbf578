/*
 * Keeps engine_, the engine the tab shows, in step with the stored choice and with what can run
 * here. uploads() decides whether the services count at all and shownEngine() builds on it; the
 * constructor, availabilityChanged() and a refused pick take engine_ from there, and
 * engineChanged() makes the view read the choices and texts again. The glass switch and the
 * meeting's language keep no copy here: they read and write the shared stores, whose signals are
 * passed on.
 */
#include "Talvo_Desk/Settings/TranscriptionSettingsModel.h"

#include "Support/Texts.h"
#include "Talvo_Desk/Common/AppSettings.h"
#include "Talvo_Desk/Common/LiveTranscriptLook.h"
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
    , engine_(TranscriptionModel::onDevice)
{
    engine_ = shownEngine(environment_.onDeviceTranscriptionAvailable());
    liveSettings_->setSendsMeetings(uploads());
    connect(&settings_, &AppSettings::meetingLanguageChanged, this,
            &TranscriptionSettingsModel::meetingLanguageChanged);
    // The switch is worked out from the preferences at each read, so a change to any of
    // glassSignals has to make the view read it again.
    for (auto signal : LiveTranscriptLook::glassSignals)
        connect(&preferences_, signal, this, &TranscriptionSettingsModel::lightweightCallsChanged);
    connect(&environment_, &SettingsEnvironment::onDeviceTranscriptionChanged, this,
            &TranscriptionSettingsModel::availabilityChanged);
}

void TranscriptionSettingsModel::availabilityChanged()
{
    const bool available = environment_.onDeviceTranscriptionAvailable();
    // The live sections and engine_ are set before the signal, because the view reads the engine
    // and its choices again when it arrives.
    liveSettings_->setLiveTranscriptionAvailable(available);
    engine_ = shownEngine(available);
    // The choices' texts say whether the engine on this computer can run.
    Q_EMIT engineChanged();
}

TranscriptionSettingsModel::~TranscriptionSettingsModel() = default;

bool TranscriptionSettingsModel::uploads() const { return !environment_.signInUnavailableReason().has_value(); }

TranscriptionModel TranscriptionSettingsModel::shownEngine(bool onDeviceAvailable) const
{
    // With no sign-in possible the stored choice is not consulted: a stored "whisper" still shows
    // as onDevice, even while onDeviceAvailable is false.
    return uploads() ? TranscriptionModels::current(settings_, onDeviceAvailable, true) : TranscriptionModel::onDevice;
}

QVariantList TranscriptionSettingsModel::engineChoices() const
{
    const bool onDeviceAvailable = environment_.onDeviceTranscriptionAvailable();
    QVariantList choices;
    for (const TranscriptionModel model : TranscriptionModels::all()) {
        // The services' engines transcribe what is sent to them: nothing is, here.
        if (model != TranscriptionModel::onDevice && !uploads())
            continue;
        QString name = TranscriptionModels::displayName(model);
        // Only the text changes; the value stays "onDevice", so the row keeps its place in the
        // list and chooseEngine() does the refusing.
        if (model == TranscriptionModel::onDevice && !onDeviceAvailable)
            name = text("mac.settings.engineUnavailable %@", name);
        choices.append(QVariantMap{{QStringLiteral("value"), TranscriptionModels::rawValue(model)},
                                   {QStringLiteral("text"), name}});
    }
    return choices;
}

void TranscriptionSettingsModel::chooseEngine(const QString& raw)
{
    // An unknown raw value ends here without a signal, leaving engine_ and the store untouched.
    const auto chosen = TranscriptionModels::fromRawValue(raw);
    if (!chosen)
        return;
    const bool onDeviceAvailable = environment_.onDeviceTranscriptionAvailable();
    // "onDevice" needs the local model, while "xai" needs only that sign-in is possible here, not
    // that someone is signed in now.
    const bool runsHere = *chosen == TranscriptionModel::onDevice ? onDeviceAvailable : uploads();
    if (runsHere) {
        settings_.setTranscriptionModel(*chosen);
        engine_ = *chosen;
    } else {
        // Stores nothing: the picker returns to the engine in force.
        engine_ = shownEngine(onDeviceAvailable);
    }
    // Also after a refusal, so that the picker leaves the refused row.
    Q_EMIT engineChanged();
}

QString TranscriptionSettingsModel::audioDestination() const
{
    return isOnDevice() ? text("mac.settings.audioStaysOnMac") : text("mac.settings.audioGoesToCrm");
}

bool TranscriptionSettingsModel::lightweightCalls() const { return LiveTranscriptLook::lightweightCalls(preferences_); }

void TranscriptionSettingsModel::setLightweightCalls(bool on)
{
    LiveTranscriptLook::setLightweightCalls(preferences_, on);
}

void TranscriptionSettingsModel::setLiveSummaryUnavailableReason(const std::optional<QString>& reason)
{
    // None and an empty string count as different here, though the view's text property gives an
    // empty string for both.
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

// May be a value that languageChoices() does not list, since nothing in this class checks it.
QString TranscriptionSettingsModel::meetingLanguage() const { return settings_.meetingLanguage(); }

void TranscriptionSettingsModel::setMeetingLanguage(const QString& language) { settings_.setMeetingLanguage(language); }

} // namespace talvo::desk

#include "moc_TranscriptionSettingsModel.cpp"
