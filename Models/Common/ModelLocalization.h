#pragma once

// The language of the display texts that the domain records carry in Italian
// and English. It follows the workspace locale, a setting of the app's
// (AppSettings::workspaceLocale) that the composition root hands over as it
// reads (useWorkspaceLocale), at the start and at every change; not the
// language of the interface: the interface's texts go through the string
// tables instead. The very next label follows a locale handed over.
//
// Labels are asked for on any thread; the locale is handed over under a lock.

#include "Support/Coding/Enum.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace talvo::models::ModelLocalization {

// The workspace locale as the app's settings read it, unchanged; none (as
// before any is handed over) reads the default locale. Gives the one handed
// over before.
std::optional<QString> useWorkspaceLocale(const std::optional<QString>& locale);

// "en-US" when the first of the user's languages that the app has texts for
// (else the first of the user's languages, else "it") is English, "it-IT" otherwise.
QString defaultLocale();
QString defaultLocale(const QStringList& preferredLanguages);

// The locale handed over, unchanged (any text), or the default locale when none was.
QString currentLocale();

// Whether the current locale, lower-cased, begins with "en".
bool isEnglish();

// The English text when isEnglish(), else the Italian one.
QString text(const QString& italian, const QString& english);

// The text of a key in the table of the workspace language (the key itself
// when the tables lack it).
QString text(const char* key);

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
