/*
 * Turns a stored value into the type a setting wants, or into nothing when the rule refuses it,
 * which the key then treats as missing. The rules are plain functions so that a key constant can
 * point to one. Most pass on the value's own exact accessor; the others add a conversion or refuse
 * blank text.
 */
#include "Support/SettingKey.h"

namespace talvo::settingRule {

std::optional<bool> exactBool(const SettingValue& value) { return value.asBool(); }

std::optional<bool> bridgedBool(const SettingValue& value)
{
    if (const auto b = value.asBool())
        return *b;
    // An integer 1 reads as true and 0 as false, while 2 gives nothing instead of counting as
    // true.
    if (const auto i = value.asInteger(); i && (*i == 0 || *i == 1))
        return *i == 1;
    if (const auto d = value.asDouble(); d && (*d == 0.0 || *d == 1.0))
        return *d == 1.0;
    return std::nullopt;
}

std::optional<bool> anyAsBool(const SettingValue& value) { return value.boolReading(); }

std::optional<double> number(const SettingValue& value)
{
    if (const auto real = value.asDouble())
        return *real;
    // Whole numbers above 2^53 may be rounded by this conversion.
    if (const auto whole = value.asInteger())
        return static_cast<double>(*whole);
    return std::nullopt;
}

std::optional<QString> text(const SettingValue& value) { return value.asString(); }

std::optional<QString> nonEmptyText(const SettingValue& value)
{
    auto stored = value.asString();
    if (stored && stored->isEmpty())
        return std::nullopt;
    return stored;
}

// The test trims a copy: " a " comes back with its blanks, "  " gives nothing.
std::optional<QString> nonBlankText(const SettingValue& value)
{
    auto stored = value.asString();
    if (stored && stored->trimmed().isEmpty())
        return std::nullopt;
    return stored;
}

std::optional<QString> trimmedText(const SettingValue& value)
{
    const auto stored = value.asString();
    if (!stored)
        return std::nullopt;
    QString trimmed = stored->trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    return trimmed;
}

std::optional<QStringList> textList(const SettingValue& value) { return value.asStringArray(); }

std::optional<QByteArray> bytes(const SettingValue& value) { return value.asData(); }

std::optional<Date> date(const SettingValue& value) { return value.asDate(); }

} // namespace talvo::settingRule
