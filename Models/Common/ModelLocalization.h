#pragma once

// The language of the display texts that the domain records carry in Italian
// and English. It follows the workspace locale, a setting of its own kept in
// the settings the composition root hands over (useSettings), not the
// language of the interface: the interface's texts go through the string
// tables instead. Nothing is cached: a new setting changes the very next label.
//
// Labels are asked for on any thread: the settings store reads safely from
// any thread, and setLocale() and useSettings() belong to the main thread.

#include "Support/Coding/Enum.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace talvo {
class SettingsStore;
}

namespace talvo::models::ModelLocalization {

// Where the workspace locale is kept: the app's settings, given once at the
// start; none (as before any is given) reads the default locale and stores
// nothing. The store must outlive every label read while it is in use.
// Gives the settings used before.
SettingsStore* useSettings(SettingsStore* settings);

// "en-US" when the first of the user's languages that the app has texts for
// (else the first of the user's languages, else "it") is English, "it-IT" otherwise.
QString defaultLocale();
QString defaultLocale(const QStringList& preferredLanguages);

// The stored setting unchanged (any text), or the default locale when none is stored.
QString currentLocale();

// Whether the current locale, lower-cased, begins with "en".
bool isEnglish();

// The English text when isEnglish(), else the Italian one.
QString text(const QString& italian, const QString& english);

// The text of a key in the table of the workspace language (the key itself
// when the tables lack it).
QString text(const char* key);

// Stores "it-IT" or "en-US"; any other value (or none) leaves the setting as it is.
void setLocale(const std::optional<QString>& locale);

} // namespace talvo::models::ModelLocalization

namespace talvo::models {

// The display label of a case in the workspace language, from the label key
// in its enumeration's table; empty for a case without one.
template <WireEnum E>
QString label(E value)
{
    const char* key = enumTable(value).label(value);
    return key ? ModelLocalization::text(key) : QString();
}

} // namespace talvo::models
