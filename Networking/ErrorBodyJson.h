#pragma once

// Reading the CRM service's JSON error bodies. Only for the .cpp files of this
// module: it pulls in Boost.JSON.

#include <QByteArrayView>
#include <QString>

#include <boost/json.hpp>

#include <optional>

namespace talvo::net::errorbody {

// The body as a JSON object; nothing for an empty body, text that is not
// JSON, or JSON that is not an object.
inline std::optional<boost::json::object> object(QByteArrayView bytes)
{
    if (bytes.isEmpty())
        return std::nullopt;
    boost::system::error_code ec;
    boost::json::value value =
        boost::json::parse(boost::json::string_view(bytes.data(), static_cast<std::size_t>(bytes.size())), ec);
    if (ec || !value.is_object())
        return std::nullopt;
    return std::move(value.get_object());
}

inline const boost::json::value* member(const boost::json::object& object, const char* key)
{
    return object.if_contains(key);
}

inline const boost::json::object* objectMember(const boost::json::object& object, const char* key)
{
    const boost::json::value* value = object.if_contains(key);
    return value && value->is_object() ? &value->get_object() : nullptr;
}

inline std::optional<QString> textMember(const boost::json::object& object, const char* key)
{
    const boost::json::value* value = object.if_contains(key);
    if (!value || !value->is_string())
        return std::nullopt;
    const boost::json::string& text = value->get_string();
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace talvo::net::errorbody
