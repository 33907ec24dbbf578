#pragma once

// Where the tray window begins a recording: the meeting the watcher
// suggests (its title, its countdown at the window's last tick, up to three
// attendees) with its own start, the start controls with their optional
// title, and the lines that bear on the next start: the disk's verdict,
// which can refuse it, the session's last error and the coach's readiness.
// Signals `changed` only when a value reads differently (the countdown once
// a minute, not every tick) and the title on its own. Main thread only.

#include "MeetingCapture/Detection/DetectedMeeting.h"
#include "Support/Clock.h"
#include "Support/Date.h"
#include "Talvo_Desk/MenuBar/MenuBarPartModel.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QString>
#include <QtQmlIntegration>

#include <memory>
#include <optional>

namespace talvo::capture {
struct DiskPreflight;
}

namespace talvo::desk {

class MenuBarEnvironment;

class MenuBarStartModel final : public talvo::desk::MenuBarPartModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the tray window's model")
    Q_PROPERTY(bool hasSuggestion READ hasSuggestion NOTIFY changed)
    Q_PROPERTY(QString suggestionTitle READ suggestionTitle NOTIFY changed)
    Q_PROPERTY(QString suggestionWording READ suggestionWording NOTIFY changed)
    Q_PROPERTY(QString suggestionSymbol READ suggestionSymbol NOTIFY changed)
    Q_PROPERTY(QString suggestionAttendees READ suggestionAttendees NOTIFY changed)
    Q_PROPERTY(QString startEyebrow READ startEyebrow NOTIFY changed)
    Q_PROPERTY(QString manualTitle READ manualTitle WRITE setManualTitle NOTIFY manualTitleChanged)
    Q_PROPERTY(bool canStart READ canStart NOTIFY changed)
    Q_PROPERTY(QString hotKeyLabel READ hotKeyLabel CONSTANT)
    Q_PROPERTY(QString startHelp READ startHelp CONSTANT)
    // "none", "autonomy", "warning" or "error".
    Q_PROPERTY(QString preflightKind READ preflightKind NOTIFY changed)
    Q_PROPERTY(QString preflightText READ preflightText NOTIFY changed)
    Q_PROPERTY(QString sessionErrorText READ sessionErrorText NOTIFY changed)
    Q_PROPERTY(bool isCopilotReady READ isCopilotReady NOTIFY changed)

public:
    static constexpr int shownAttendees = 3;

    // Both must outlive the model.
    MenuBarStartModel(MenuBarEnvironment& environment, const Clock& clock, QObject* parent = nullptr);
    ~MenuBarStartModel() override;

    // The moment the suggestion's countdown is told at.
    void setTick(Date tick);
    // The disk's last verdict.
    void setPreflight(capture::DiskPreflight preflight);
    // None before the first disk check.
    const capture::DiskPreflight* preflight() const { return preflight_.get(); }

    bool hasSuggestion() const;
    QString suggestionTitle() const;
    // What the suggestion's eyebrow says at the last tick.
    QString suggestionWording() const;
    static QString suggestionWording(const capture::DetectedMeeting& meeting, Date tick);
    QString suggestionSymbol() const;
    QString suggestionAttendees() const;
    QString startEyebrow() const;
    const QString& manualTitle() const { return manualTitle_; }
    void setManualTitle(const QString& title);
    bool isStartBlocked() const;
    bool canStart() const { return !isStartBlocked(); }
    QString hotKeyLabel() const;
    QString startHelp() const;

    QString preflightKind() const;
    QString preflightText() const;
    QString sessionErrorText() const;
    bool isCopilotReady() const;

    // The suggestion card's start: its title and its meeting.
    Q_INVOKABLE void startSuggested();
    // The start controls and the title field: the typed title, no meeting.
    Q_INVOKABLE void startManual();
    // Resolves the meeting (the one given, or the calendar's now), starts,
    // marks it handled and empties the title field.
    QCoro::Task<> start(QString title, std::optional<capture::DetectedMeeting> meeting);

signals:
    void manualTitleChanged();

private:
    const Clock& clock_;
    Date tick_;
    std::unique_ptr<capture::DiskPreflight> preflight_;
    QString manualTitle_;
};

} // namespace talvo::desk
