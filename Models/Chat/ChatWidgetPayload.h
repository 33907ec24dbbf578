#pragma once

// Typed payloads out of a widget's data. Include in .cpp files only: it pulls
// in the JSON coding.

#include "Models/Chat/ChatWidget.h"
#include "Support/Coding/Json.h"

namespace talvo::models {

// The member `key` of the widget's data (the whole data when no key is given
// or the data lacks it) read as T, through the record coding (whose dates
// read milliseconds since 1970); nothing on any failure.
template <class T>
std::optional<T> decodeWidgetPayload(const ChatWidget& widget, const std::optional<QString>& key = std::nullopt)
{
    try {
        return decodeJson<T>(widget.payloadJson(key));
    } catch (const DecodeError&) {
        return std::nullopt;
    } catch (const EncodeError&) {
        return std::nullopt;
    }
}

} // namespace talvo::models
