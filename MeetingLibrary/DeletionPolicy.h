#pragma once

// What deleting a selection of meetings would risk, and whether it may happen
// now: the library window asks with an ordinary or a strong confirmation, or
// refuses while a meeting is in use. Plain values.

#include "MeetingLibrary/StoredMeeting.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>

namespace talvo::library {

enum class MeetingBusyReason { recording, delivering, aiExtraction, localTranscription, finishedPanelOpen };

namespace MeetingBusyReasons {
const QList<MeetingBusyReason>& allCases();
QString rawValue(MeetingBusyReason reason);
// Exactly one of the raw values, letter case included.
std::optional<MeetingBusyReason> fromRawValue(const QString& text);
} // namespace MeetingBusyReasons

struct DeletionRisk {
    static constexpr qint64 notDelivered = 1;
    static constexpr qint64 onlyLocal = 2;

    qint64 rawValue = 0;

    bool isEmpty() const { return rawValue == 0; }
    friend bool operator==(const DeletionRisk&, const DeletionRisk&) = default;
};

struct DeletionDecision {
    enum class Kind { confirmStrong, blocked, confirm };
    Kind kind = Kind::confirm;
    DeletionRisk risk;                       // confirmStrong
    std::optional<MeetingBusyReason> reason; // blocked

    static DeletionDecision confirm() { return {}; }
    static DeletionDecision confirmStrong(DeletionRisk risk) { return {Kind::confirmStrong, risk, std::nullopt}; }
    static DeletionDecision blocked(MeetingBusyReason reason) { return {Kind::blocked, {}, reason}; }

    friend bool operator==(const DeletionDecision&, const DeletionDecision&) = default;
};

struct DeletionCandidate {
    QString id;
    QString title;
    double durationSeconds = 0;
    bool isDelivered = false;
    bool audioIsOnlyLocal = false;
    std::optional<MeetingBusyReason> busy;

    // A given reason wins; otherwise a meeting still in capture is busy recording.
    static DeletionCandidate of(const StoredMeeting& meeting, std::optional<MeetingBusyReason> busy);

    DeletionRisk risk() const;

    friend bool operator==(const DeletionCandidate&, const DeletionCandidate&) = default;
};

namespace DeletionPolicy {
DeletionDecision decision(const DeletionCandidate& candidate);
}

struct DeletionSummary {
    struct Blocked {
        QString id;
        MeetingBusyReason reason;
        friend bool operator==(const Blocked&, const Blocked&) = default;
    };

    int count = 0;
    int notDeliveredCount = 0;
    int onlyLocalCount = 0;
    std::optional<Blocked> blocked;
    DeletionDecision decision;

    static DeletionSummary of(const QList<DeletionCandidate>& candidates);

    friend bool operator==(const DeletionSummary&, const DeletionSummary&) = default;
};

namespace LibrarySelection {
// "m:ss" below an hour, "h:mm:ss" from an hour on.
QString durationText(double seconds);
QStringList selectedIDs(const QSet<QString>& selection, const std::optional<QString>& current,
                        const QStringList& displayed);
} // namespace LibrarySelection

} // namespace talvo::library
