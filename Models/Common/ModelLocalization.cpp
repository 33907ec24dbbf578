#include "Models/Common/ModelLocalization.h"

#include "Support/Settings.h"
#include "Support/Texts.h"

#include <QLocale>

namespace talvo::models::ModelLocalization {

namespace {
const QString englishLocale = QStringLiteral("en-US");
const QString italianLocale = QStringLiteral("it-IT");

bool beginsWithEnglish(const QString& locale) { return locale.toLower().startsWith(QLatin1String("en")); }
} // namespace

QString defaultLocale(const QStringList& preferredLanguages)
{
    // The app has texts in Italian and English: the first preferred language
    // of either kind decides; with none of them, the first language at all.
    QString candidate;
    for (const QString& language : preferredLanguages) {
        const QString lower = language.toLower();
        if (lower.startsWith(QLatin1String("en")) || lower.startsWith(QLatin1String("it"))) {
            candidate = language;
            break;
        }
    }
    if (candidate.isNull())
        candidate = preferredLanguages.isEmpty() ? QStringLiteral("it") : preferredLanguages.first();
    return beginsWithEnglish(candidate) ? englishLocale : italianLocale;
}

QString defaultLocale() { return defaultLocale(QLocale::system().uiLanguages()); }

QString currentLocale()
{
    if (auto stored = SettingsStore::standard().stringValue(QLatin1String(settingKey)))
        return *stored;
    return defaultLocale();
}

bool isEnglish() { return beginsWithEnglish(currentLocale()); }

QString text(const QString& italian, const QString& english) { return isEnglish() ? english : italian; }

QString text(const char* key) { return textIn(isEnglish() ? QLocale::English : QLocale::Italian, key); }

void setLocale(const std::optional<QString>& locale)
{
    if (!locale || (*locale != englishLocale && *locale != italianLocale))
        return;
    SettingsStore::standard().set(QLatin1String(settingKey), SettingValue(*locale));
}

} // namespace talvo::models::ModelLocalization
