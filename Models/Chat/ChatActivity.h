#pragma once

// The assistant's visible activity during a turn: one step per tool call or
// action, and the pure rules that keep a list of steps up to date, pick the
// step in progress and word durations for display.

#include "Models/Chat/ChatToolInvocation.h"
#include "Support/Coding/Enum.h"
#include "Support/Coding/Record.h"
#include "Support/Date.h"

#include <QList>
#include <QLocale>
#include <QString>

#include <optional>

namespace talvo::models {

struct ChatActivityStep {
    enum class Status { running, done, error };

    // Also the step's identity.
    QString toolCallId;
    QString tool;
    QString label;
    std::optional<QString> detail;
    Status status = Status::running;
    std::optional<Date> startedAt;
    std::optional<Date> endedAt;

    // The step when it has a call id; else a copy with the fallback as its id
    // when that is present and not empty; else nothing.
    std::optional<ChatActivityStep> resolvingToolCallId(const std::optional<QString>& fallback) const;
    // One step read from JSON text, then resolved with the fallback; nothing on any failure.
    static std::optional<ChatActivityStep> decoded(const QByteArray& json, const std::optional<QString>& fallbackId);
    // Seconds between start and end, never below 0; nothing while running or without both dates.
    std::optional<double> duration() const;
    bool isProposal() const { return tool.startsWith(QLatin1String("propose_")); }

    friend bool operator==(const ChatActivityStep&, const ChatActivityStep&) = default;
};
const EnumTable<ChatActivityStep::Status>& enumTable(ChatActivityStep::Status);

namespace ChatActivityTimeline {

// Merges a step into the list: a new call id is appended; a known one is
// updated in place, keeping what the incoming step leaves empty.
void upsert(const ChatActivityStep& step, QList<ChatActivityStep>& steps);
// The last running step.
std::optional<ChatActivityStep> currentStep(const QList<ChatActivityStep>& steps);
// From the earliest start to the latest end, in seconds, never below 0.
std::optional<double> totalDuration(const QList<ChatActivityStep>& steps);
// "3,4 s", "10 s", "1 min 1 s", "60 min"; tenths below ten seconds in the locale's form.
QString durationText(double seconds, const QLocale& locale);
// One step per invocation, status by its state.
QList<ChatActivityStep> steps(const QList<ChatToolInvocation>& invocations);
// The steps when there are any, else those of the invocations.
QList<ChatActivityStep> resolvedSteps(const QList<ChatActivityStep>& steps,
                                      const QList<ChatToolInvocation>& invocations);

} // namespace ChatActivityTimeline

} // namespace talvo::models

// Lenient: no member fails the step. Times travel as milliseconds since 1970,
// in a number or a numeric text, written as whole milliseconds.
TALVO_DECLARE_JSON_CODEC(talvo::models::ChatActivityStep)
