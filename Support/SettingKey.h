#pragma once

// One stored setting described once: the key it is stored under, the type it
// reads as, its default and the rule that turns a stored value into that type
// (and the type back into a stored value). Whoever keeps a setting declares
// one such constant, usually `constexpr`, and reads and writes through it, so
// nothing else names the key or repeats its default. A stored value the rule
// does not accept reads as missing. Threads: as the store's.

#include "Support/Settings.h"

#include <QByteArray>
#include <QLatin1StringView>
#include <QString>
#include <QStringList>

#include <concepts>
#include <optional>
#include <utility>

namespace talvo {

// The default of a key whose absence is its own answer: read with find().
struct NoSettingDefault {};

template <class T>
using SettingReading = std::optional<T> (*)(const SettingValue&);
template <class T>
using SettingWriting = SettingValue (*)(const T&);

// The reading rules more than one key shares.
namespace settingRule {

// Stored as the value itself: a Bool, a number, a text, a list of texts, bytes.
template <class T>
SettingValue asIs(const T& value)
{
    return SettingValue(value);
}

// Only a stored Bool.
std::optional<bool> exactBool(const SettingValue& value);
// A stored Bool, or a number that stands for one (0 or 1).
std::optional<bool> bridgedBool(const SettingValue& value);
// Whatever is stored, by the platform's Bool reading (SettingValue::boolReading).
std::optional<bool> anyAsBool(const SettingValue& value);
// A stored number, whole or not.
std::optional<double> number(const SettingValue& value);
std::optional<QString> text(const SettingValue& value);
std::optional<QString> nonEmptyText(const SettingValue& value);
// A text with more than blanks in it, as stored.
std::optional<QString> nonBlankText(const SettingValue& value);
// A text with more than blanks in it, trimmed.
std::optional<QString> trimmedText(const SettingValue& value);
// An array whose every element is a text.
std::optional<QStringList> textList(const SettingValue& value);
std::optional<QByteArray> bytes(const SettingValue& value);

// A stored date.
std::optional<Date> date(const SettingValue& value);

} // namespace settingRule

// Keeps `now` as the reading last seen; true when it differs from the one
// before. The settings classes the build makes from their tables signal a
// change with it.
template <class T>
bool followReading(T& seen, T now)
{
    if (seen == now)
        return false;
    seen = std::move(now);
    return true;
}

template <class T, class Default = T>
struct SettingKey {
    const char* name;
    Default fallback;
    SettingReading<T> reading;
    SettingWriting<T> writing = &settingRule::asIs<T>;

    QString key() const { return QString::fromLatin1(name); }

    // The stored value by the key's rule; none when nothing it accepts is stored.
    std::optional<T> find(const SettingsStore& store) const
    {
        const auto stored = store.value(key());
        return stored ? reading(*stored) : std::nullopt;
    }

    // The stored value, else the default.
    T read(const SettingsStore& store) const requires(!std::same_as<Default, NoSettingDefault>)
    {
        if (auto found = find(store))
            return *std::move(found);
        return T(fallback);
    }

    void write(SettingsStore& store, const T& value) const { store.set(key(), writing(value)); }
    void remove(SettingsStore& store) const { store.remove(key()); }
};

template <class T>
using OptionalSettingKey = SettingKey<T, NoSettingDefault>;

// Keys made of a fixed beginning and a name from the user's data (an account,
// a locale): "copilotEnabled.kp_1". A member with an empty name has no key.
template <class T>
struct SettingKeyFamily {
    const char* prefix;
    SettingReading<T> reading;
    SettingWriting<T> writing = &settingRule::asIs<T>;

    QString key(const QString& member) const { return QLatin1StringView(prefix) + member; }

    // The member a stored key names; none for a key of another family.
    std::optional<QString> memberOf(const QString& storedKey) const
    {
        const QLatin1StringView start(prefix);
        if (!storedKey.startsWith(start))
            return std::nullopt;
        return storedKey.mid(start.size());
    }

    std::optional<T> find(const SettingsStore& store, const QString& member) const
    {
        if (member.isEmpty())
            return std::nullopt;
        const auto stored = store.value(key(member));
        return stored ? reading(*stored) : std::nullopt;
    }

    void write(SettingsStore& store, const QString& member, const T& value) const
    {
        if (!member.isEmpty())
            store.set(key(member), writing(value));
    }

    void remove(SettingsStore& store, const QString& member) const
    {
        if (!member.isEmpty())
            store.remove(key(member));
    }
};

} // namespace talvo
