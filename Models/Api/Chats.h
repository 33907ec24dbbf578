#pragma once

// Bodies of the assistant chat list calls.

#include "Models/Common/RecordHash.h"
#include "Support/Coding/Record.h"

#include <QString>

namespace talvo::models {

struct RenameChatBody {
    QString title;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.title, "title");
    }
    friend bool operator==(const RenameChatBody&, const RenameChatBody&) = default;
};

} // namespace talvo::models

TALVO_DECLARE_JSON_CODEC(talvo::models::RenameChatBody)
