#include "MeetingLibrary/DeletionPolicy.h"

#include <cmath>
#include <limits>

namespace talvo::library {

const QList<MeetingBusyReason>& MeetingBusyReasons::allCases()
{
    static const QList<MeetingBusyReason> cases{MeetingBusyReason::recording, MeetingBusyReason::delivering,
                                                MeetingBusyReason::aiExtraction, MeetingBusyReason::localTranscription,
                                                MeetingBusyReason::finishedPanelOpen};
    return cases;
}

QString MeetingBusyReasons::rawValue(MeetingBusyReason reason)
{
    switch (reason) {
    case MeetingBusyReason::recording:
        return QStringLiteral("recording");
    case MeetingBusyReason::delivering:
        return QStringLiteral("delivering");
    case MeetingBusyReason::aiExtraction:
        return QStringLiteral("aiExtraction");
    case MeetingBusyReason::localTranscription:
        return QStringLiteral("localTranscription");
    case MeetingBusyReason::finishedPanelOpen:
        return QStringLiteral("finishedPanelOpen");
    }
    return {};
}

std::optional<MeetingBusyReason> MeetingBusyReasons::fromRawValue(const QString& text)
{
    for (MeetingBusyReason reason : allCases())
        if (rawValue(reason) == text)
            return reason;
    return std::nullopt;
}

DeletionCandidate DeletionCandidate::of(const StoredMeeting& meeting, std::optional<MeetingBusyReason> busy)
{
    if (!busy && meeting.isInCapture())
        busy = MeetingBusyReason::recording;
    return {meeting.id(),
            meeting.title(),
            meeting.durationSeconds(),
            meeting.deliveryState() == DeliveryState::delivered,
            meeting.hasOnlyLocalAudio(),
            busy};
}

DeletionRisk DeletionCandidate::risk() const
{
    return {(isDelivered ? 0 : DeletionRisk::notDelivered) | (audioIsOnlyLocal ? DeletionRisk::onlyLocal : 0)};
}

DeletionDecision DeletionPolicy::decision(const DeletionCandidate& candidate)
{
    if (candidate.busy)
        return DeletionDecision::blocked(*candidate.busy);
    const DeletionRisk risk = candidate.risk();
    return risk.isEmpty() ? DeletionDecision::confirm() : DeletionDecision::confirmStrong(risk);
}

DeletionSummary DeletionSummary::of(const QList<DeletionCandidate>& candidates)
{
    DeletionSummary summary;
    DeletionRisk risk;
    for (const DeletionCandidate& candidate : candidates) {
        ++summary.count;
        if (!candidate.isDelivered) {
            ++summary.notDeliveredCount;
            risk.rawValue |= DeletionRisk::notDelivered;
        }
        if (candidate.audioIsOnlyLocal) {
            ++summary.onlyLocalCount;
            risk.rawValue |= DeletionRisk::onlyLocal;
        }
        if (candidate.busy && !summary.blocked)
            summary.blocked = Blocked{candidate.id, *candidate.busy};
    }
    if (summary.blocked)
        summary.decision = DeletionDecision::blocked(summary.blocked->reason);
    else
        summary.decision = risk.isEmpty() ? DeletionDecision::confirm() : DeletionDecision::confirmStrong(risk);
    return summary;
}

QString LibrarySelection::durationText(double seconds)
{
    // Not a number or beyond any meeting's length: shown as nothing recorded.
    if (!std::isfinite(seconds) || seconds > double(std::numeric_limits<qint32>::max()))
        seconds = 0;
    const qint64 s = std::max<qint64>(0, qint64(std::round(seconds)));
    if (s < 3600)
        return QString::asprintf("%lld:%02lld", s / 60, s % 60);
    return QString::asprintf("%lld:%02lld:%02lld", s / 3600, (s % 3600) / 60, s % 60);
}

QStringList LibrarySelection::selectedIDs(const QSet<QString>& selection, const std::optional<QString>& current,
                                          const QStringList& displayed)
{
    if (!selection.isEmpty()) {
        QStringList ids;
        for (const QString& id : displayed)
            if (selection.contains(id))
                ids.append(id);
        return ids;
    }
    if (current && displayed.contains(*current))
        return {*current};
    return {};
}

} // namespace talvo::library
