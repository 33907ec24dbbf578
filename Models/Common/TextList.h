#pragma once

// A list of texts that the service sends in several shapes: a JSON list of
// texts, a JSON list written inside a text, or one text of items separated by
// commas, semicolons or line breaks. Reading never fails: anything else is
// the empty list. Written as a plain JSON list.

#include "Support/Coding/Record.h"

#include <QStringList>

namespace talvo::models {

struct TextList : QStringList {
    using QStringList::QStringList;
    TextList() = default;
    TextList(const QStringList& list) : QStringList(list) {}

    // The items of one text, by the rule above (the text already read).
    static TextList fromText(const QString& text);
};

inline size_t qHash(const TextList& list, size_t seed = 0) noexcept
{
    return qHash(static_cast<const QStringList&>(list), seed);
}

} // namespace talvo::models

TALVO_DECLARE_JSON_CODEC(talvo::models::TextList)
