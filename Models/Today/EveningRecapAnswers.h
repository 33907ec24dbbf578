#pragma once

// What the user does with the evening recap and what the service answers:
// the answer chips and dismiss reasons the client sends, the result of saving
// the day's lesson and the reply to a correction. The two answers are read
// only and fail only for a value that is not an object.

#include "Models/Chat/ChatWidget.h"
#include "Support/Coding/Record.h"
#include "Support/Coding/WireText.h"

#include <QList>
#include <QString>

#include <optional>

namespace talvo::models {

// Chosen by the client, never read: no fallback case.
enum class OggiRecapAnswerChip { wants, wentWell, postponed, voice };

inline const EnumTable<OggiRecapAnswerChip>& enumTable(OggiRecapAnswerChip)
{
    using C = OggiRecapAnswerChip;
    static const auto table = EnumTable<C>::strict(
        {{C::wants, "wants"}, {C::wentWell, "went_well"}, {C::postponed, "postponed"}, {C::voice, "voice"}});
    return table;
}

enum class OggiRecapDismissReason { tomorrow, enough };

inline const EnumTable<OggiRecapDismissReason>& enumTable(OggiRecapDismissReason)
{
    using R = OggiRecapDismissReason;
    static const auto table = EnumTable<R>::strict({{R::tomorrow, "tomorrow"}, {R::enough, "enough"}});
    return table;
}

struct OggiRecapLessonResult {
    bool reinforced = false; // an existing lesson was strengthened instead of a new one added
    std::optional<ChatWidget> widget;
    std::optional<QString> title; // trimmed, never blank

    friend bool operator==(const OggiRecapLessonResult&, const OggiRecapLessonResult&) = default;
};

struct OggiRecapCorrection {
    std::optional<QString> text; // from "text", "message" or "reply"; trimmed, never blank
    QList<ChatWidget> widgets;   // from "widgets", else from the widgets of "effects"
    bool lessonDiscarded = true;

    friend bool operator==(const OggiRecapCorrection&, const OggiRecapCorrection&) = default;
};

} // namespace talvo::models

// Decoding only: encoding writes an empty object, as these answers are never sent.
TALVO_DECLARE_JSON_CODEC(talvo::models::OggiRecapLessonResult)
TALVO_DECLARE_JSON_CODEC(talvo::models::OggiRecapCorrection)
