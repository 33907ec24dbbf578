#pragma once

// Conversions between the free-form value and the coding layer's tree, for
// the chat records' own .cpp files only: it pulls in Boost.JSON.

#include "Models/Chat/CodableJSON.h"
#include "Support/Coding/Json.h"

#include <optional>

namespace talvo::models::chatjson {

// Nothing for a number that no double holds (anywhere in the tree).
std::optional<CodableJSON> fromTree(const json::value& value);
json::value toTree(const CodableJSON& value);
json::value toTree(const CodableJSON::Object& object);

// The text's UTF-8 bytes parsed as JSON; nothing on a syntax error.
std::optional<json::value> parseTree(const QString& text);

} // namespace talvo::models::chatjson
