#pragma once

// The transcription tab of the settings window: the engine (the on-device
// one only while this machine can transcribe live; picking
// it otherwise stores nothing and the choice returns to the engine in
// force; an installation that can never sign in, and so sends nothing
// anywhere, offers the on-device engine alone, which it shows chosen whether
// or not it can run yet), the live transcript's own sections, the lightweight switch over
// the panel's glass, the live summary, where the audio goes and the
// meeting's language. Every control writes at once. Main thread only.

#include "Talvo_Desk/Common/TranscriptionModel.h"
#include "Talvo_Desk/LiveTranscript/LiveTranscriptSettingsModel.h"

#include <QObject>
#include <QVariantList>
#include <QtQmlIntegration>

Q_MOC_INCLUDE("Talvo_Desk/Common/AppSettings.h")

#include <memory>
#include <optional>

namespace talvo::desk {

class AppSettings;
class LiveTranscriptPreferences;
class SettingsEnvironment;

class TranscriptionSettingsModel final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the settings window")
    Q_PROPERTY(QVariantList engineChoices READ engineChoices NOTIFY engineChanged)
    Q_PROPERTY(QString engine READ engineText NOTIFY engineChanged)
    Q_PROPERTY(bool onDevice READ isOnDevice NOTIFY engineChanged)
    Q_PROPERTY(QString engineDetail READ engineDetail NOTIFY engineChanged)
    Q_PROPERTY(QString audioDestination READ audioDestination NOTIFY engineChanged)
    Q_PROPERTY(talvo::desk::LiveTranscriptSettingsModel* liveSettings READ liveSettings CONSTANT)
    Q_PROPERTY(bool lightweightCalls READ lightweightCalls WRITE setLightweightCalls NOTIFY lightweightCallsChanged)
    // The live summary's switch binds to the setting itself.
    Q_PROPERTY(talvo::desk::AppSettings* settings READ settings CONSTANT)
    Q_PROPERTY(QString liveSummaryUnavailableReason READ liveSummaryUnavailableReasonText NOTIFY liveSummaryChanged)
    Q_PROPERTY(QVariantList languageChoices READ languageChoices CONSTANT)
    Q_PROPERTY(QString meetingLanguage READ meetingLanguage WRITE setMeetingLanguage NOTIFY meetingLanguageChanged)

public:
    // All must outlive the model.
    TranscriptionSettingsModel(SettingsEnvironment& environment, AppSettings& settings,
                               LiveTranscriptPreferences& preferences, QObject* parent = nullptr);
    ~TranscriptionSettingsModel() override;

    // [{value, text}]: every engine this installation can use, in order; the
    // on-device one says when it cannot run here.
    QVariantList engineChoices() const;
    TranscriptionModel engine() const { return engine_; }
    QString engineText() const { return TranscriptionModels::rawValue(engine_); }
    bool isOnDevice() const { return engine_ == TranscriptionModel::onDevice; }
    // The user's pick, by raw value.
    Q_INVOKABLE void chooseEngine(const QString& raw);
    QString engineDetail() const { return TranscriptionModels::detail(engine_); }
    QString audioDestination() const;

    LiveTranscriptSettingsModel* liveSettings() const { return liveSettings_.get(); }

    // On while the panel is drawn full; off makes it glass, leaving a clear one as it is.
    bool lightweightCalls() const;
    void setLightweightCalls(bool on);

    AppSettings* settings() const { return &settings_; }
    const std::optional<QString>& liveSummaryUnavailableReason() const { return liveSummaryUnavailableReason_; }
    QString liveSummaryUnavailableReasonText() const { return liveSummaryUnavailableReason_.value_or(QString()); }
    void setLiveSummaryUnavailableReason(const std::optional<QString>& reason);

    // [{value, text}]: Italian, then English.
    static QVariantList languageChoices();
    // As stored, whoever stored it.
    QString meetingLanguage() const;
    void setMeetingLanguage(const QString& language);

Q_SIGNALS:
    void engineChanged();
    void lightweightCallsChanged();
    void liveSummaryChanged();
    void meetingLanguageChanged();

private:
    SettingsEnvironment& environment_;
    AppSettings& settings_;
    LiveTranscriptPreferences& preferences_;
    std::unique_ptr<LiveTranscriptSettingsModel> liveSettings_;
    // The stored choice stays; the engine in force follows whether this machine can transcribe.
    void availabilityChanged();
    // Whether this installation can send a meeting's audio to a service.
    bool uploads() const;
    // The engine in force, or the on-device one alone where nothing is sent.
    TranscriptionModel shownEngine(bool onDeviceAvailable) const;
    TranscriptionModel engine_;
    std::optional<QString> liveSummaryUnavailableReason_;
};

} // namespace talvo::desk
