#pragma once

// The follow-up composer's pure rules: checks against the scheduling window it shares with the
// e-mail draft schedule, the preset send and reminder times, the count of
// words and characters, template variables and the chat command that sends a
// follow-up. Every time-of-day rule works in the zone the caller passes.

#include "Models/Common/CalendarDays.h"
#include "Models/FollowUps/FollowUpNextStep.h"
#include "Support/Date.h"

#include <QMap>
#include <QString>
#include <QTimeZone>

#include <optional>

namespace talvo::models::FollowUpComposerRules {

using calendardays::schedulingWindow;
using calendardays::Window;

enum class SchedulePreset { tomorrowMorning, mondayMorning, inThreeDays };
enum class ReminderPreset { inOneHour, tonight, tomorrowMorning };

bool isWithinWindow(Date date, Date now, const QTimeZone& zone);
Date clampToWindow(Date date, Date now, const QTimeZone& zone);

// Always inside the window when present.
std::optional<Date> date(SchedulePreset preset, Date now, const QTimeZone& zone);
// No window applies; `tonight` only while 18:00 is more than a minute away.
std::optional<Date> date(ReminderPreset preset, Date now, const QTimeZone& zone);

// Runs of characters that are neither white space nor line breaks.
int wordCount(const QString& text);
// User-perceived characters after trimming both ends.
int characterCount(const QString& text);

struct WordRange {
    int minimum = 0;
    int maximum = 0;
    friend bool operator==(const WordRange&, const WordRange&) = default;
};
// Words a message on the channel should have; none for an unknown channel.
std::optional<WordRange> suggestedWordRange(FollowUpChannel channel);
// "12 caratteri · 3 parole (consigliate 30-45)"; none for e-mail and the unknown channel.
std::optional<QString> lengthHint(FollowUpChannel channel, const QString& text, bool english);
bool isOutsideSuggestedLength(FollowUpChannel channel, const QString& text);
// "Ultimo contatto: WhatsApp · ieri".
QString lastContactLine(const std::optional<FollowUpLastContact>& lastContact, FollowUpChannel channel, Date now,
                        const QTimeZone& zone, bool english);
QString lastContactAge(const FollowUpLastContact& lastContact, Date now, const QTimeZone& zone, bool english);

// {{ name }} replaced by the trimmed value of `name` lower-cased; a missing or
// blank value leaves the variable as written.
QString fillTemplate(const QString& text, const QMap<QString, std::optional<QString>>& variables);
bool containsTemplateVariables(const QList<std::optional<QString>>& texts);
bool isSendFollowUpCommand(const QString& message);

} // namespace talvo::models::FollowUpComposerRules
