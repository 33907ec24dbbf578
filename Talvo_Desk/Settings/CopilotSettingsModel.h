#pragma once

// The coach tab of the settings window, over the copilot coordinator: the
// effective choice (the account's own, else the service's default, else
// off), how often it suggests, the silence at the start of a call, the deal
// proposal from the calendar, the tray icon's signal, and why the coach is
// paused or cannot run. The coach needs live transcription in the meeting's
// language: without it the switch is off and cannot be used. Main thread only.

#include <QObject>
#include <QVariantList>
#include <QtQmlIntegration>

Q_MOC_INCLUDE("Talvo_Desk/Common/AppSettings.h")

#include <functional>

namespace talvo::desk {

class AppSettings;
class CopilotCoordinator;
class SpeechModelOfferModel;

class CopilotSettingsModel final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the settings window")
    Q_PROPERTY(bool coachAvailableHere READ coachAvailableHere NOTIFY changed)
    // "Live transcription works", or what stops it: no speech model, or the one in place damaged.
    Q_PROPERTY(QString liveCapsuleText READ liveCapsuleText NOTIFY changed)
    // The speech model's offer where live transcription is missing; null: none.
    Q_PROPERTY(talvo::desk::SpeechModelOfferModel* speechModel READ speechModel CONSTANT)
    Q_MOC_INCLUDE("Talvo_Desk/Common/SpeechModelOfferModel.h")
    Q_PROPERTY(bool enabled READ switchOn NOTIFY changed)
    Q_PROPERTY(bool effectiveChoice READ effectiveChoice NOTIFY changed)
    Q_PROPERTY(QString defaultText READ defaultText NOTIFY changed)
    Q_PROPERTY(QString statusLine READ statusLine NOTIFY changed)
    Q_PROPERTY(QString statusHelp READ statusHelp NOTIFY changed)
    Q_PROPERTY(bool showsGateOff READ showsGateOff NOTIFY changed)
    Q_PROPERTY(QVariantList frequencyChoices READ frequencyChoices CONSTANT)
    Q_PROPERTY(QString frequency READ frequency NOTIFY changed)
    Q_PROPERTY(bool startupSilence READ startupSilence WRITE setStartupSilence NOTIFY changed)
    // The switches of the coach's plain settings (the deal proposal, the tray's signal) bind to the settings.
    Q_PROPERTY(talvo::desk::AppSettings* settings READ settings CONSTANT)

public:
    // `coachAvailableHere`: live transcription works in the meeting's
    // language. The coordinator and the settings must outlive the model.
    CopilotSettingsModel(CopilotCoordinator& coordinator, AppSettings& settings,
                         std::function<bool()> coachAvailableHere, SpeechModelOfferModel* speechModel = nullptr,
                         QObject* parent = nullptr);
    SpeechModelOfferModel* speechModel() const { return speechModel_; }

    bool coachAvailableHere() const { return coachAvailableHere_ && coachAvailableHere_(); }
    QString liveCapsuleText() const;
    bool effectiveChoice() const;
    // The switch: the effective choice where the coach can run, else off.
    bool switchOn() const { return coachAvailableHere() && effectiveChoice(); }
    Q_INVOKABLE void setEnabled(bool on);
    QString defaultText() const;
    // The reason the coach cannot run (not the missing speech model, which
    // the tab says apart), or a rate limit, or "".
    QString statusLine() const;
    QString statusHelp() const;
    bool showsGateOff() const;

    // [{value, title, detail}]: every two minutes, every pause, on request only.
    static QVariantList frequencyChoices();
    QString frequency() const;
    Q_INVOKABLE void chooseFrequency(const QString& caseName);
    bool startupSilence() const;
    void setStartupSilence(bool on);
    AppSettings* settings() const { return &settings_; }

    // Asks the service for a fresh status (when the tab shows).
    Q_INVOKABLE void refresh();

Q_SIGNALS:
    void changed();

private:
    CopilotCoordinator& coordinator_;
    AppSettings& settings_;
    std::function<bool()> coachAvailableHere_;
    SpeechModelOfferModel* speechModel_;
};

} // namespace talvo::desk
