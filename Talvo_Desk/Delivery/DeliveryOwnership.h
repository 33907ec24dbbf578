#pragma once

// Whose a stored meeting is, whether it may still leave the machine, and why
// the app is busy with one. Pure rules over the stored record.

#include "MeetingLibrary/StoredMeeting.h"

#include <QList>
#include <QSet>
#include <QString>

#include <optional>

namespace talvo::desk {

// Why a meeting may not be touched right now (trashed, re-delivered, ...).
enum class MeetingBusyReason { recording, delivering, aiExtraction, localTranscription, finishedPanelOpen };

struct OwnershipPolicy {
    // A non-empty owner equal to the subject, and not in the trash.
    static bool isMine(const library::StoredMeeting& meeting, const std::optional<QString>& currentSubject);
    // The meeting may go on leaving the machine: it is still live in its
    // context (`live`), both subjects are present, non-empty and equal, it is
    // not in the trash and its owner is that subject.
    static bool canDeliver(const library::StoredMeeting& meeting, bool live, const std::optional<QString>& subject,
                           const std::optional<QString>& current);
    // The meetings the app sends by itself, in order: owned by the non-empty
    // subject and not in the trash, not excluded, failed (or pending and
    // unrecognised states when `autoDeliver`), with raw text or an audio path.
    static QList<library::StoredMeetingPtr> dueForDelivery(const QList<library::StoredMeetingPtr>& meetings,
                                                           const std::optional<QString>& subject,
                                                           const QSet<QString>& excluding, bool autoDeliver);
};

} // namespace talvo::desk
