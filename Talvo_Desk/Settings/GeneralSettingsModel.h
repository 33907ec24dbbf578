#pragma once

// The general tab of the settings window: the recordings (retention, disk
// use, the recordings folder and the pruning), auto stop, auto delivery,
// launch at login, the global shortcuts, the default note template, the
// user's own speaker name, the recording limits and what the app talks to.
// Every control writes its stored setting at once; the switches of plain
// settings are the settings' own (AppSettings), which follow a change by
// anyone, and whoever acts on one (the hot keys' registration) follows the
// setting itself. The few that need an action here (the login item, the
// default template) run it only on the user's change. Main thread only.

#include "MeetingLibrary/RecordingArchive.h"
#include "Talvo_Desk/Settings/SettingsEnvironment.h"

#include <QObject>
#include <QVariantList>
#include <QtQmlIntegration>

Q_MOC_INCLUDE("Talvo_Desk/Common/AppSettings.h")

#include <functional>

#include <optional>

namespace talvo::desk {

class AppSettings;
class NoteTemplateList;

class GeneralSettingsModel final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the settings window")
    // The switches of the tab bind to the settings themselves.
    Q_PROPERTY(talvo::desk::AppSettings* settings READ settings CONSTANT)
    Q_PROPERTY(bool offersDelivery READ offersDelivery CONSTANT)
    Q_PROPERTY(QString autoDeliverDetail READ autoDeliverDetail CONSTANT)
    Q_PROPERTY(bool launchAtLogin READ launchAtLogin NOTIFY loginItemChanged)
    Q_PROPERTY(bool loginItemBlocked READ loginItemBlocked NOTIFY loginItemChanged)
    Q_PROPERTY(QVariantList shortcuts READ shortcuts CONSTANT)
    Q_PROPERTY(bool showsHotKeysDevNote READ showsHotKeysDevNote CONSTANT)
    Q_PROPERTY(QVariantList templateChoices READ templateChoices NOTIFY templatesChanged)
    Q_PROPERTY(QString defaultTemplate READ defaultTemplateText NOTIFY templatesChanged)
    Q_PROPERTY(QString templateHint READ templateHint NOTIFY templatesChanged)
    Q_PROPERTY(QString selfName READ selfName WRITE setSelfName NOTIFY selfNameChanged)
    Q_PROPERTY(QString selfNamePlaceholder READ selfNamePlaceholder NOTIFY accountChanged)
    Q_PROPERTY(QString maximumDurationText READ maximumDurationText CONSTANT)
    Q_PROPERTY(QString reservedSpaceText READ reservedSpaceText CONSTANT)
    Q_PROPERTY(QString environmentHost READ environmentHost CONSTANT)
    Q_PROPERTY(QString engineName READ engineName NOTIFY engineChanged)
    Q_PROPERTY(QString systemAudioSourceName READ systemAudioSourceName CONSTANT)
    // ---- the recordings
    Q_PROPERTY(QVariantList retentionChoices READ retentionChoices CONSTANT)
    Q_PROPERTY(int retention READ retentionDays NOTIFY retentionChanged)
    Q_PROPERTY(bool canPrune READ canPrune NOTIFY retentionChanged)
    Q_PROPERTY(QString usageText READ usageText NOTIFY usageChanged)
    Q_PROPERTY(QString onlyLocalText READ onlyLocalText NOTIFY usageChanged)
    Q_PROPERTY(QString freedText READ freedText NOTIFY usageChanged)
    Q_PROPERTY(QString pruneFailureText READ pruneFailureText NOTIFY usageChanged)
    Q_PROPERTY(bool pruneNothingShown READ pruneNothingShown NOTIFY pruneChanged)
    Q_PROPERTY(QString pruneNothingMessage READ pruneNothingMessage NOTIFY pruneChanged)
    Q_PROPERTY(bool pruneConfirmationShown READ pruneConfirmationShown NOTIFY pruneChanged)
    Q_PROPERTY(QString pruneConfirmationTitle READ pruneConfirmationTitle NOTIFY pruneChanged)
    Q_PROPERTY(QString pruneConfirmationMessage READ pruneConfirmationMessageText NOTIFY pruneChanged)

public:
    // `engine` gives the transcription engine's name as the settings show it
    // now. The environment and the settings must outlive the model.
    GeneralSettingsModel(SettingsEnvironment& environment, AppSettings& settings, std::function<QString()> engine,
                         QObject* parent = nullptr);

    AppSettings* settings() const { return &settings_; }
    // False where this installation can never sign in: nothing is ever sent
    // to the CRM, so neither the automatic sending nor the retention of the
    // audio (only a delivered meeting's is removed) is offered.
    bool offersDelivery() const;
    static QString autoDeliverDetail();

    bool launchAtLogin() const { return launchAtLogin_; }
    bool loginItemBlocked() const { return loginItemBlocked_; }
    // The user's flip of the switch: registers or removes the login item and
    // falls back to the real status when that failed.
    Q_INVOKABLE void setLaunchAtLogin(bool on);
    // Reads the login item's status again.
    void refreshLoginItem();

    // [{label, shortcut}] of the app's global shortcuts, as the desktop names them.
    static QVariantList shortcuts();
    static bool showsHotKeysDevNote();

    // [{value, text}]: no template ("" as its key) first, then the store's in its order.
    QVariantList templateChoices() const;
    const std::optional<QString>& defaultTemplate() const { return defaultTemplate_; }
    QString defaultTemplateText() const { return defaultTemplate_.value_or(QString()); }
    QString templateHint() const;
    // The user's choice; "" for none. Stores it and makes it the next meeting's.
    Q_INVOKABLE void chooseDefaultTemplate(const QString& key);

    const QString& selfName() const { return selfName_; }
    // Stored as typed, untrimmed; readers trim and take "" as no name.
    void setSelfName(const QString& name);
    QString selfNamePlaceholder() const;

    static QString maximumDurationText();
    static QString reservedSpaceText();
    QString environmentHost() const;
    QString engineName() const { return engine_(); }
    static QString systemAudioSourceName();

    // ---- the recordings
    static QString retentionLabel(library::AudioRetention retention);
    // [{days, text}] in the order of the choices.
    static QVariantList retentionChoices();
    // As stored (AppSettings::audioRetention), whoever stored it.
    library::AudioRetention retention() const;
    int retentionDays() const { return static_cast<int>(retention()); }
    // The user's choice (0, 7, 30 or 90 days): stored, nothing else.
    Q_INVOKABLE void chooseRetention(int days);
    // Only a delivered meeting's audio is ever removed: nothing to prune where nothing is sent.
    bool canPrune() const { return offersDelivery() && retention() != library::AudioRetention::keepForever; }

    const library::RecordingArchive::Footprint& usage() const { return usage_; }
    QString usageText() const;
    QString onlyLocalText() const;
    QString freedText() const;
    QString pruneFailureText() const { return pruneFailure_.value_or(QString()); }
    Q_INVOKABLE void loadUsage();
    Q_INVOKABLE void revealRecordings() { environment_.revealRecordingsFolder(); }

    Q_INVOKABLE void preparePrune();
    bool pruneNothingShown() const { return pruneNothingShown_; }
    QString pruneNothingMessage() const;
    Q_INVOKABLE void dismissPruneNothing();
    const std::optional<library::PrunePlan>& prunePlan() const { return prunePlan_; }
    bool pruneConfirmationShown() const { return prunePlan_.has_value(); }
    QString pruneConfirmationTitle() const;
    QString pruneConfirmationMessageText() const;
    Q_INVOKABLE void confirmPrune();
    Q_INVOKABLE void cancelPrune();

    static QString pruneConfirmationMessage(const library::PrunePlan& plan);
    static QString pruneLine(const library::PrunePlan::Item& item);

Q_SIGNALS:
    void loginItemChanged();
    void templatesChanged();
    void selfNameChanged();
    void accountChanged();
    void engineChanged();
    void retentionChanged();
    void usageChanged();
    void pruneChanged();

private:
    void setLoginItemState(bool launchAtLogin, bool blocked);
    void performPrune(const library::PrunePlan& plan);

    SettingsEnvironment& environment_;
    AppSettings& settings_;
    std::function<QString()> engine_;
    bool launchAtLogin_ = false;
    bool loginItemBlocked_ = false;
    std::optional<QString> defaultTemplate_;
    QString selfName_;
    library::RecordingArchive::Footprint usage_;
    std::optional<QString> freed_;
    std::optional<QString> pruneFailure_;
    std::optional<library::PrunePlan> prunePlan_;
    bool pruneNothingShown_ = false;
};

} // namespace talvo::desk
