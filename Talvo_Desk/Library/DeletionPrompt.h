#pragma once

// The dialogue around moving meetings to the trash and deleting them for
// good: the confirmation to ask first (DeletionPrompt), and the notice after
// an operation that a busy meeting blocked or that failed (TrashNotice).
// A prompt is built by one pure function from the meetings' deletion
// candidates: it decides whether to ask at all, whether a busy meeting blocks
// the action, and how strongly to warn (a meeting never delivered to the CRM,
// or whose audio exists only on this computer, gets the strong warning). Texts
// are looked up in the interface's language when the value is built. Main
// thread (the text tables).

#include "MeetingLibrary/DeletionPolicy.h"

#include <QString>
#include <QStringList>
#include <QUuid>

#include <optional>

namespace talvo::desk {

// What the environment's trash, restore, purge and take-over operations
// report: done, refused because a meeting is busy, or failed with a text to
// show.
struct TrashActionResult {
    enum class Kind { done, blocked, failed };
    Kind kind = Kind::done;
    std::optional<library::MeetingBusyReason> reason; // blocked
    QString message;                                  // failed

    static TrashActionResult done() { return {}; }
    static TrashActionResult blocked(library::MeetingBusyReason reason) { return {Kind::blocked, reason, {}}; }
    static TrashActionResult failed(QString message) { return {Kind::failed, std::nullopt, std::move(message)}; }

    friend bool operator==(const TrashActionResult&, const TrashActionResult&) = default;
};

// The reason's sentence in the trash's alerts ("mac.trash.busy.*").
QString trashBusyText(library::MeetingBusyReason reason);

struct DeletionPrompt {
    enum class Kind {
        trash,      // move to the trash
        purge,      // delete for good, first confirmation
        purgeFinal, // second confirmation of a purge with a strong warning
    };

    // Either a prompt to show, a reason the action cannot run now, or nothing to do.
    struct Outcome;

    QUuid id;
    Kind kind = Kind::trash;
    QStringList meetingIDs; // in the order of the candidates
    QString title;
    QString message; // may hold line breaks
    QString confirmTitle;
    bool isStrong = false; // shown as a critical alert

    static Outcome make(Kind kind, const QList<library::DeletionCandidate>& candidates);

    friend bool operator==(const DeletionPrompt& a, const DeletionPrompt& b) { return a.id == b.id; }
};

struct DeletionPrompt::Outcome {
    enum class Kind { ask, blocked, nothing };
    Kind kind = Kind::nothing;
    std::optional<DeletionPrompt> prompt; // ask
    QString blockedText;                  // blocked

    // Prompts compare by id.
    friend bool operator==(const Outcome&, const Outcome&) = default;
};

struct TrashNotice {
    QUuid id;
    QString title;
    QString message;

    // Nothing for a result that is done.
    static std::optional<TrashNotice> of(const TrashActionResult& result);
    static TrashNotice failure(const QString& message);
    // The notice of an action a busy meeting blocked, with the reason's text.
    static TrashNotice blocked(const QString& reasonText);

    friend bool operator==(const TrashNotice&, const TrashNotice&) = default;
};

} // namespace talvo::desk
