#pragma once

// The lenient readers from which every proposal of the assistant is built out
// of a tool call's input. They never fail: a value of the wrong kind, a blank
// text or a missing key read as absent, and each proposal applies its own
// default or rejects itself. A boolean is never a number and a number never a
// text. Pure; any thread.

#include "Models/Chat/CodableJSON.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace talvo::models::ProposalField {

using Value = std::optional<CodableJSON>;

// A string trimmed of white space and line breaks; nothing when empty.
std::optional<QString> text(const Value& value);
// A number, or a string that is wholly one C-locale number once every "," is
// read as "." (no blanks around it). A result that is not finite ("inf",
// "nan", "1e400") is nothing: it could never be sent back as JSON.
std::optional<double> number(const Value& value);
// As number(), but a string is first trimmed of white space (not of line breaks).
std::optional<double> trimmedNumber(const Value& value);
// A boolean, or the number 0 or 1.
std::optional<bool> flag(const Value& value);
// The non-blank string elements of an array, trimmed; empty for anything else.
QStringList textList(const Value& value);
// The string elements of an array unchanged, or the pieces of a string split
// at every line break (empty pieces included); empty for anything else.
QStringList lines(const Value& value);
// Each text trimmed of white space and line breaks, the empty ones dropped.
QStringList cleanedLines(const QStringList& texts);
// text() that is also a valid CRM entity identifier.
std::optional<QString> entityId(const Value& value);

// The same readers on an object's member.
inline std::optional<QString> text(const CodableJSON::Object& object, const QString& key)
{
    return text(object.value(key));
}
inline std::optional<double> number(const CodableJSON::Object& object, const QString& key)
{
    return number(object.value(key));
}
inline std::optional<double> trimmedNumber(const CodableJSON::Object& object, const QString& key)
{
    return trimmedNumber(object.value(key));
}
inline std::optional<bool> flag(const CodableJSON::Object& object, const QString& key)
{
    return flag(object.value(key));
}
inline QStringList textList(const CodableJSON::Object& object, const QString& key)
{
    return textList(object.value(key));
}
inline QStringList lines(const CodableJSON::Object& object, const QString& key) { return lines(object.value(key)); }
inline std::optional<QString> entityId(const CodableJSON::Object& object, const QString& key)
{
    return entityId(object.value(key));
}

// A text trimmed of white space and line breaks; nothing when absent or empty.
std::optional<QString> filled(const std::optional<QString>& text);

} // namespace talvo::models::ProposalField
