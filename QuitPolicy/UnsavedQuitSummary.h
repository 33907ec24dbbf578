#pragma once

#include <QList>
#include <QString>

#include <array>
#include <cstdint>
#include <optional>

namespace talvo::quit {

// How well a meeting that is not in the meeting store is protected on disk.
// Ordered by raw value: less means worse protected.
enum class UnsavedProtection : int {
    audioOnly = 0,           // only the audio track files are left
    journalOrCheckpoint = 1, // its journal file exists, or the store holds a checkpoint of it
    rescueCopy = 2,          // a rescue file was written
};
inline constexpr std::array<UnsavedProtection, 3> allUnsavedProtections{
    UnsavedProtection::audioOnly, UnsavedProtection::journalOrCheckpoint, UnsavedProtection::rescueCopy};

constexpr int rawValue(UnsavedProtection protection) { return static_cast<int>(protection); }

// Nothing for a value other than 0, 1 or 2. Takes 64 bits so that no caller's
// value is narrowed into a valid one on the way in.
constexpr std::optional<UnsavedProtection> unsavedProtectionFromRawValue(std::int64_t raw)
{
    switch (raw) {
    case 0:
        return UnsavedProtection::audioOnly;
    case 1:
        return UnsavedProtection::journalOrCheckpoint;
    case 2:
        return UnsavedProtection::rescueCopy;
    default:
        return std::nullopt;
    }
}

// The best protection among what is on disk.
constexpr UnsavedProtection unsavedProtection(bool rescueCopy, bool journal, bool checkpoint)
{
    if (rescueCopy)
        return UnsavedProtection::rescueCopy;
    if (journal || checkpoint)
        return UnsavedProtection::journalOrCheckpoint;
    return UnsavedProtection::audioOnly;
}

// What the quit alert says about meetings that failed to save.
struct UnsavedQuitSummary {
    struct Meeting {
        QString title; // may be empty; the alert words it
        UnsavedProtection protection = UnsavedProtection::audioOnly;
        friend bool operator==(const Meeting&, const Meeting&) = default;
    };

    static constexpr qsizetype maximumShownTitles = 3;

    qsizetype count = 0;
    QStringList shownTitles;   // titles of the first meetings, in input order, at most three
    qsizetype othersCount = 0; // meetings beyond the shown ones
    UnsavedProtection worstProtection = UnsavedProtection::audioOnly;
    qsizetype worstCount = 0; // meetings with exactly the worst protection

    // Nothing for an empty list: there is nothing to warn about.
    static std::optional<UnsavedQuitSummary> fromMeetings(const QList<Meeting>& meetings);

    friend bool operator==(const UnsavedQuitSummary&, const UnsavedQuitSummary&) = default;
};

} // namespace talvo::quit
