#pragma once

// The assistant's streamed answer, one "data:" line at a time. Pure: one line
// in, at most one event out; nothing is buffered or joined between lines, so
// a line that is not whole carries no event.

#include "Models/Chat/ChatActivity.h"

#include <QString>

#include <optional>

namespace talvo::models::ChatStreamParser {

struct Event {
    enum class Kind {
        textDelta,
        textStart,
        textEnd,
        toolInputStart,
        toolInputDelta,
        toolInputAvailable,
        toolOutputAvailable,
        activity,
        other,
        finish,
    };
    Kind kind = Kind::finish;
    // The text run of textDelta, textStart and textEnd.
    std::optional<QString> id;
    QString toolCallId;
    // The tool's name (toolInputStart, toolInputAvailable).
    QString name;
    // The delta (textDelta, toolInputDelta), argsJson (toolInputAvailable),
    // outputJson (toolOutputAvailable) or the type (other).
    QString text;
    std::optional<ChatActivityStep> step;

    friend bool operator==(const Event&, const Event&) = default;
};

// Nothing for a line that carries no event: blank, a comment, an event name,
// partial JSON, an object without a textual "type". A line break left at the
// end is part of the line.
std::optional<Event> parse(const QString& line);
// The delta when the line is a text delta.
std::optional<QString> textDelta(const QString& line);
// "data: [DONE]" or a bare "[DONE]", spaces and tabs around aside.
bool isDone(const QString& line);

} // namespace talvo::models::ChatStreamParser
