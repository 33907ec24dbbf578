#pragma once

// The general bodies of the catalogue: the empty JSON object, and a wrapper
// that marks any body as sent from the assistant chat.

#include "Models/Common/RecordHash.h"
#include "Support/Coding/Record.h"

#include <QString>

#include <string_view>

namespace talvo::models {

// A record without fields: written as {}, and read from any JSON object.
struct EmptyBody {
    template <class V>
    static void fields(V&, auto&)
    {
    }
    friend bool operator==(const EmptyBody&, const EmptyBody&) = default;
};

using EmptyDict = EmptyBody;
using EmptyRequestBody = EmptyBody;
using EmptyObjectBody = EmptyBody;

// `base` with "__source": "chat" added to the same object after its keys. A
// base that writes "__source" itself still goes out as sent from the chat.
template <hashing::ListsFields T>
struct ChatSourcedBody {
    T base;
    QString source = QStringLiteral("chat");

    explicit ChatSourcedBody(T wrapped) : base(std::move(wrapped)) {}

    template <class V>
    static void fields(V& v, auto& r)
    {
        WithoutSourceKey<V> baseFields{v};
        T::fields(baseFields, r.base);
        v(r.source, "__source");
    }
    friend bool operator==(const ChatSourcedBody&, const ChatSourcedBody&) = default;

private:
    // Hands the base's fields on, all but its own "__source".
    template <class V>
    struct WithoutSourceKey {
        V& visitor;
        template <class M, class... O>
        void operator()(M& member, const char* key, O... options)
        {
            if (std::string_view(key) != "__source")
                visitor(member, key, options...);
        }
    };
};

} // namespace talvo::models

TALVO_DECLARE_JSON_CODEC(talvo::models::EmptyBody)
