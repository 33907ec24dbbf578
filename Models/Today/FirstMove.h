#pragma once

// The first concrete move offered at the end of onboarding, chosen from the
// today items by fixed rules; while none fits, whether to keep waiting.

#include "Models/Today/TodayItem.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace talvo::models::TalvoFirstMove {

// The waiting threshold of `outcome`, in the caller's unit of `elapsed`.
inline constexpr double waitLimit = 4.0;
// Declared beside the threshold for the caller; not read here.
inline constexpr double pollInterval = 1.0;

struct Proposal {
    QString id;    // the item's id
    QString title; // the item's title, as received
    std::optional<QString> person;
    QStringList reasons; // the reason trimmed, or nothing
    std::optional<QString> draft;

    friend bool operator==(const Proposal&, const Proposal&) = default;
};

struct Outcome {
    enum class Kind { found, suspended };
    Kind kind = Kind::suspended;
    std::optional<Proposal> proposal; // with `found` only

    static Outcome found(Proposal p) { return {Kind::found, std::move(p)}; }
    static Outcome suspended() { return {Kind::suspended, std::nullopt}; }
    friend bool operator==(const Outcome&, const Outcome&) = default;
};

// A ready draft first, then a deal suggestion, then an action item; the
// first in the list among equals. Snoozed and incomplete items never qualify.
std::optional<Proposal> propose(const QList<TodayItem>& items);
// None means keep waiting; a time that is not a number never gives up.
std::optional<Outcome> outcome(const std::optional<QList<TodayItem>>& items, double elapsed);

} // namespace talvo::models::TalvoFirstMove
