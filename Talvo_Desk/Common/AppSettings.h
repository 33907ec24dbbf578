#pragma once

// The app's own settings over the user's settings file: one property and one
// change signal per key. Each key's name, type, default and reading rule are
// declared once, as one SettingKey in AppSettings.cpp, beside the signal it
// changes with. Reads go to the store at every call, so what another writer
// of the same file stored counts at once; a change, made here or by
// any other writer of the store, emits the key's signal once its reading
// differs from the last one seen. The keys and their stored types are the
// ones earlier versions wrote: a settings file reads the same.
//
// Made once by the composition root and handed to what reads settings; the
// store must outlive it. Main thread only (the store signals there).

#include "CallCoach/CopilotFrequency.h"
#include "Talvo_Desk/Common/TranscriptionModel.h"

#include <QHash>
#include <QObject>
#include <QSet>
#include <QString>
#include <QVariant>

#include <optional>

namespace talvo {
class SettingsStore;
}

namespace talvo::desk {

class AppSettings final : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool autoDeliverAfterMeeting READ autoDeliverAfterMeeting WRITE setAutoDeliverAfterMeeting NOTIFY
                   autoDeliverAfterMeetingChanged)
    Q_PROPERTY(bool globalHotKeysEnabled READ globalHotKeysEnabled WRITE setGlobalHotKeysEnabled NOTIFY
                   globalHotKeysEnabledChanged)
    Q_PROPERTY(std::optional<QString> selfDisplayName READ selfDisplayName NOTIFY selfDisplayNameChanged)
    Q_PROPERTY(
        bool liveSummaryEnabled READ liveSummaryEnabled WRITE setLiveSummaryEnabled NOTIFY liveSummaryEnabledChanged)
    Q_PROPERTY(QSet<QString> claimedMeetingsAwaitingExplicitSend READ claimedMeetingsAwaitingExplicitSend WRITE
                   saveClaimedMeetingsAwaitingExplicitSend NOTIFY claimedMeetingsAwaitingExplicitSendChanged)
    Q_PROPERTY(coach::CopilotFrequency copilotFrequency READ copilotFrequency WRITE setCopilotFrequency NOTIFY
                   copilotFrequencyChanged)
    Q_PROPERTY(bool copilotStartupSilence READ copilotStartupSilence WRITE setCopilotStartupSilence NOTIFY
                   copilotStartupSilenceChanged)
    Q_PROPERTY(bool copilotProposeDealFromCalendar READ copilotProposeDealFromCalendar WRITE
                   setCopilotProposeDealFromCalendar NOTIFY copilotProposeDealFromCalendarChanged)
    Q_PROPERTY(bool copilotMenuBarSignal READ copilotMenuBarSignal WRITE setCopilotMenuBarSignal NOTIFY
                   copilotMenuBarSignalChanged)
    Q_PROPERTY(std::optional<QString> defaultNoteTemplate READ defaultNoteTemplate WRITE setDefaultNoteTemplate NOTIFY
                   defaultNoteTemplateChanged)
    Q_PROPERTY(bool autoStopAtMeetingEnd READ autoStopAtMeetingEnd WRITE setAutoStopAtMeetingEnd NOTIFY
                   autoStopAtMeetingEndChanged)
    Q_PROPERTY(bool storeReplacedByUserChoice READ storeReplacedByUserChoice WRITE setStoreReplacedByUserChoice NOTIFY
                   storeReplacedByUserChoiceChanged)
    Q_PROPERTY(QString meetingLanguage READ meetingLanguage WRITE setMeetingLanguage NOTIFY meetingLanguageChanged)
    Q_PROPERTY(TranscriptionModel transcriptionModel READ transcriptionModel WRITE setTranscriptionModel NOTIFY
                   transcriptionModelChanged)

public:
    // `globalHotKeysDefault`: the build configuration's choice for a fresh install.
    AppSettings(SettingsStore& store, bool globalHotKeysDefault, QObject* parent = nullptr);
    ~AppSettings() override;

    // The store underneath, for the settings kept by other layers (the calendars').
    SettingsStore& store() const { return store_; }

    bool autoDeliverAfterMeeting() const;
    void setAutoDeliverAfterMeeting(bool on);

    // Per account: none without a subject or a stored Bool. Writes nothing without a subject.
    std::optional<bool> copilotEnabled(const std::optional<QString>& subject) const;
    void setCopilotEnabled(bool enabled, const std::optional<QString>& subject);

    bool globalHotKeysEnabled() const;
    void setGlobalHotKeysEnabled(bool on);

    // Trimmed; none when nothing but blanks is stored.
    std::optional<QString> selfDisplayName() const;
    // Stored as typed: the reading trims it.
    void setSelfDisplayName(const QString& name);

    bool liveSummaryEnabled() const;
    void setLiveSummaryEnabled(bool on);

    // Meetings that wait for an explicit send; stored sorted.
    QSet<QString> claimedMeetingsAwaitingExplicitSend() const;
    void saveClaimedMeetingsAwaitingExplicitSend(const QSet<QString>& ids);

    coach::CopilotFrequency copilotFrequency() const;
    void setCopilotFrequency(coach::CopilotFrequency frequency);
    bool copilotStartupSilence() const;
    void setCopilotStartupSilence(bool on);
    bool copilotProposeDealFromCalendar() const;
    void setCopilotProposeDealFromCalendar(bool on);
    // The coach's signal on the tray's recording card.
    bool copilotMenuBarSignal() const;
    void setCopilotMenuBarSignal(bool on);

    // None when nothing or "" is stored; none stores "".
    std::optional<QString> defaultNoteTemplate() const;
    void setDefaultNoteTemplate(const std::optional<QString>& key);

    bool autoStopAtMeetingEnd() const;
    void setAutoStopAtMeetingEnd(bool on);

    // Set just before the relaunch that opens a store the user chose; launch recovery clears it.
    bool storeReplacedByUserChoice() const;
    void setStoreReplacedByUserChoice(bool replaced);

    // The folder the user chose for a locale's speech model ("Use a model from
    // a folder…"); none when no folder was chosen. Checked when chosen, not here.
    std::optional<QString> speechModelFolder(const QString& locale) const;
    void setSpeechModelFolder(const QString& locale, const std::optional<QString>& folder);

    // The language meetings are held in (a BCP 47 tag).
    QString meetingLanguage() const;
    void setMeetingLanguage(const QString& language);

    // The engine the user chose: one of the four raw values as stored, else
    // the default. A stored on-device choice reads as it is, also while it
    // cannot run; TranscriptionModels::current gives the engine in force.
    TranscriptionModel transcriptionModel() const;
    void setTranscriptionModel(TranscriptionModel model);

Q_SIGNALS:
    void autoDeliverAfterMeetingChanged();
    void copilotEnabledChanged(const QString& subject);
    void speechModelFolderChanged(const QString& locale);
    void globalHotKeysEnabledChanged();
    void selfDisplayNameChanged();
    void liveSummaryEnabledChanged();
    void claimedMeetingsAwaitingExplicitSendChanged();
    void copilotFrequencyChanged();
    void copilotStartupSilenceChanged();
    void copilotProposeDealFromCalendarChanged();
    void copilotMenuBarSignalChanged();
    void defaultNoteTemplateChanged();
    void autoStopAtMeetingEndChanged();
    void storeReplacedByUserChoiceChanged();
    void meetingLanguageChanged();
    void transcriptionModelChanged();

private:
    void storeChanged(const QString& key);
    // Keeps `reading` as the key's last one; true when it differs from the one before.
    bool remember(const QString& key, const QVariant& reading);

    SettingsStore& store_;
    bool globalHotKeysDefault_;
    QHash<QString, QVariant> readings_;
};

} // namespace talvo::desk
