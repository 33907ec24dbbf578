#pragma once

// A record whose coding is compiled once, in its own source file.

#include "Support/Coding/Record.h"

#include <QString>

namespace sample {
struct Note {
    QString text;
    talvo::Date at;
    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.text, "text", talvo::Field::trim);
        v(r.at, "at", talvo::DateCoding::iso8601);
    }
};
} // namespace sample

TALVO_DECLARE_JSON_CODEC(sample::Note)
