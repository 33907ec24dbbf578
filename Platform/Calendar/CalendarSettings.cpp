/*
 * Maps three stored keys to typed calendar settings and keeps "no value stored" apart from a
 * stored answer. Reads and writes of a setting share one key constant, and which() compares
 * against the same names, so a renamed key stays recognised. Nothing is cached: a getter asks the
 * store each time.
 */
#include "Platform/Calendar/CalendarSettings.h"

#include "Support/SettingKey.h"

namespace talvo::platform {

namespace {

namespace stored {
constexpr OptionalSettingKey<bool> access{"calendarAccess", {}, settingRule::exactBool};
constexpr OptionalSettingKey<QStringList> files{"calendarFiles", {}, settingRule::textList};
constexpr OptionalSettingKey<QStringList> excludedSources{"calendarExcludedSources", {}, settingRule::textList};
} // namespace stored

// Removing the key loses nothing: files() and excludedSources() turn a missing value back into an
// empty list.
void writeList(SettingsStore& store, const OptionalSettingKey<QStringList>& key, const QStringList& list)
{
    if (list.isEmpty())
        key.remove(store);
    else
        key.write(store, list);
}

} // namespace

std::optional<CalendarSettings::Setting> CalendarSettings::which(const QString& key)
{
    if (key == QLatin1StringView(stored::access.name))
        return Setting::access;
    if (key == QLatin1StringView(stored::files.name))
        return Setting::files;
    if (key == QLatin1StringView(stored::excludedSources.name))
        return Setting::excludedSources;
    return std::nullopt;
}

std::optional<bool> CalendarSettings::access() const { return stored::access.find(store_); }

void CalendarSettings::setAccess(std::optional<bool> granted)
{
    if (granted)
        stored::access.write(store_, *granted);
    else
        stored::access.remove(store_);
}

CalendarAuthorization CalendarSettings::authorization() const
{
    // The three-way answer matters: an absent key must not read as a refusal, because only
    // notDetermined leads to a request. The statuses restricted and writeOnly are not produced
    // here.
    const std::optional<bool> granted = access();
    if (!granted)
        return CalendarAuthorization::notDetermined;
    return *granted ? CalendarAuthorization::fullAccess : CalendarAuthorization::denied;
}

QStringList CalendarSettings::files() const { return stored::files.find(store_).value_or(QStringList()); }

void CalendarSettings::setFiles(const QStringList& paths) { writeList(store_, stored::files, paths); }

QStringList CalendarSettings::excludedSources() const
{
    return stored::excludedSources.find(store_).value_or(QStringList());
}

void CalendarSettings::setExcludedSources(const QStringList& identifiers)
{
    writeList(store_, stored::excludedSources, identifiers);
}

} // namespace talvo::platform
