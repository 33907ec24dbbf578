#pragma once

// The views through which the user learns of launch recovery and acts on it:
// the notices of recovered meetings and of held-back recordings (shown while
// the environment still has them to announce, gone once a button is
// pressed), the sheet of held recordings that imports one or all of them
// (the last failure stays until the next success), and the callout of a
// recovered meeting: what was recovered, when it was last saved, whether the
// audio is damaged, and the audio files shown in the file manager (the
// recordings folder when none is left). Texts follow the interface's
// language. Main thread only.

#include "MeetingLibrary/HeldRecordings.h"
#include "MeetingLibrary/StoredMeeting.h"
#include "Support/Async/WorkCompletion.h"

#include <QLocale>
#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQmlIntegration>

namespace talvo::desk {

class RecoveryEnvironment;

class RecoveryNoticesModel final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the shell for the library window")
    Q_PROPERTY(bool showsRecovered READ showsRecovered NOTIFY changed)
    Q_PROPERTY(QString recoveredTitle READ recoveredTitle NOTIFY changed)
    Q_PROPERTY(bool showsHeld READ showsHeld NOTIFY changed)
    Q_PROPERTY(QString heldTitle READ heldTitle NOTIFY changed)
    // The held recordings sheet is presented.
    Q_PROPERTY(bool showsHeldSheet READ showsHeldSheet NOTIFY changed)

public:
    // The environment must outlive the model.
    explicit RecoveryNoticesModel(RecoveryEnvironment& environment, QObject* parent = nullptr);

    bool showsRecovered() const;
    QString recoveredTitle() const;
    bool showsHeld() const;
    QString heldTitle() const;
    bool showsHeldSheet() const;

    Q_INVOKABLE void dismissRecovered();
    Q_INVOKABLE void openHeldRecordings();
    Q_INVOKABLE void dismissHeld();

Q_SIGNALS:
    void changed();

private:
    RecoveryEnvironment& environment_;
};

class HeldRecordingsSheetModel final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the shell for the library window")
    // Each row {id, dateText, sizeText, wasArchived}, in the environment's order.
    Q_PROPERTY(QVariantList rows READ rows NOTIFY rowsChanged)
    Q_PROPERTY(bool isEmpty READ isEmpty NOTIFY rowsChanged)
    Q_PROPERTY(bool showsImportAll READ showsImportAll NOTIFY rowsChanged)
    Q_PROPERTY(QString importAllText READ importAllText NOTIFY rowsChanged)
    Q_PROPERTY(QString failure READ failure NOTIFY failureChanged)

public:
    // The environment must outlive the model.
    explicit HeldRecordingsSheetModel(RecoveryEnvironment& environment, QObject* parent = nullptr);

    // Weekday, day, month and year abbreviated, with the hour and minute.
    static QString recordedAtText(Date date, const QLocale& locale = QLocale());

    QVariantList rows() const;
    bool isEmpty() const;
    bool showsImportAll() const;
    QString importAllText() const;
    const QString& failure() const { return failure_; }

    // The sheet came up: no earlier failure, the folder scanned again.
    Q_INVOKABLE void appeared();
    Q_INVOKABLE void recoverAll();
    Q_INVOKABLE void recover(const QString& id);
    Q_INVOKABLE void dismiss();

Q_SIGNALS:
    void rowsChanged();
    void failureChanged();

private:
    void recoverIDs(const QSet<QString>& ids);
    void setFailure(const QString& failure);

    RecoveryEnvironment& environment_;
    QString failure_;
};

class RecoveredMeetingCalloutModel final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the detail view for a recovered meeting")
    Q_PROPERTY(QString recoveredText READ recoveredText CONSTANT)
    Q_PROPERTY(QString lastSaveText READ lastSaveText CONSTANT)
    Q_PROPERTY(bool showsDamaged READ showsDamaged CONSTANT)

public:
    // Both given must outlive the model.
    RecoveredMeetingCalloutModel(RecoveryEnvironment& environment, library::StoredMeetingPtr meeting,
                                 QObject* parent = nullptr);

    // The parts recovered, joined as the locale joins a list.
    static QString recoveredParts(const library::StoredMeeting& meeting, const QLocale& locale = QLocale());
    // The meeting's track files still on disk, microphone first.
    static QStringList revealTargets(const library::StoredMeeting& meeting);

    QString recoveredText() const;
    // Empty without a checkpoint.
    QString lastSaveText() const;
    bool showsDamaged() const;

    // The audio files in the file manager; the recordings folder when none is left.
    Q_INVOKABLE void revealAudioFiles();

    const library::StoredMeetingPtr& meeting() const { return meeting_; }
    // The last reveal's end (finished before any).
    const WorkCompletion& revealDone() const { return revealDone_; }

private:
    RecoveryEnvironment& environment_;
    library::StoredMeetingPtr meeting_;
    WorkCompletion revealDone_;
};

} // namespace talvo::desk
