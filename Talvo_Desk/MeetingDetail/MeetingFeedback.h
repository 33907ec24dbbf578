#pragma once

// The outcome message of an action of the meeting views: a text and the
// tone of the notice that shows it. A new message replaces the previous
// one; nothing clears it on a timer.

#include "DesignKit/Components.h"

#include <QString>

namespace talvo::desk {

struct MeetingFeedback {
    QString text;
    designkit::CalloutTone tone = designkit::CalloutTone::info;

    // The tone as QML's DS.Info, DS.Warning and DS.Error number it.
    int qmlTone() const { return static_cast<int>(tone); }

    friend bool operator==(const MeetingFeedback&, const MeetingFeedback&) = default;
};

} // namespace talvo::desk
