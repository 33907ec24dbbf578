#pragma once

#include "CallCoach/CopilotFrequency.h"

#include <QSet>
#include <QString>

#include <optional>

namespace talvo::desk {

// The root environment of the app. Its settings accessors read the user's
// settings store at every call, so a change made by the settings window takes
// effect at the next read.
class AppEnvironment {
public:
    static bool autoDeliverAfterMeeting();
    static std::optional<bool> copilotEnabled(const std::optional<QString>& subject);
    static void setCopilotEnabled(bool enabled, const std::optional<QString>& subject);
    static bool globalHotKeysEnabled();
    static std::optional<QString> selfDisplayName();
    static bool liveSummaryEnabled();
    static QSet<QString> claimedMeetingsAwaitingExplicitSend();
    static void saveClaimedMeetingsAwaitingExplicitSend(const QSet<QString>& ids);
    static coach::CopilotFrequency copilotFrequency();
    static void setCopilotFrequency(coach::CopilotFrequency frequency);
    static bool copilotStartupSilence();
    static bool copilotProposeDealFromCalendar();
    // The language of the meeting as a locale identifier, "it-IT" when none is set.
    static QString meetingLanguage();
    static std::optional<QString> defaultNoteTemplate();
    static void setDefaultNoteTemplate(const std::optional<QString>& key);
    static bool autoStopAtMeetingEnd();
    static bool storeReplacedByUserChoice();
    static void setStoreReplacedByUserChoice(bool replaced);
};

} // namespace talvo::desk
