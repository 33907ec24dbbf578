#pragma once

// The four-quadrant preparation sheet that the assistant writes for a
// meeting, and its Italian Markdown rendering. Built from the tool input
// through the lenient proposal readers; never decoded by a schema.

#include "Models/Chat/CodableJSON.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace talvo::models {

struct PreMeetingQuadrants {
    // No element is blank or untrimmed; wowMoment is absent or trimmed and not empty.
    QStringList whatIKnow;
    QStringList whatToDiscover;
    QStringList objectives;
    std::optional<QString> wowMoment;

    PreMeetingQuadrants() = default;
    PreMeetingQuadrants(const QStringList& whatIKnow, const QStringList& whatToDiscover, const QStringList& objectives,
                        const std::optional<QString>& wowMoment);

    // Anything but an object reads as an empty object; each list may be an
    // array of strings or one text with an item per line.
    static PreMeetingQuadrants fromJson(const std::optional<CodableJSON>& json);
    // Three texts with one item per line.
    static PreMeetingQuadrants fromTexts(const std::optional<QString>& whatIKnowText,
                                         const std::optional<QString>& whatToDiscoverText,
                                         const std::optional<QString>& objectivesText,
                                         const std::optional<QString>& wowMoment);

    bool isEmpty() const;
    // The keys that fromJson reads; "wowMoment" only when present.
    CodableJSON::Object jsonObject() const;
    QString markdown(const std::optional<QString>& title) const;

    friend bool operator==(const PreMeetingQuadrants&, const PreMeetingQuadrants&) = default;
};

} // namespace talvo::models
