#include "Models/Common/ModelLocalization.h"

#include "Support/SettingKey.h"
#include "Support/Texts.h"

#include <QLocale>

#include <atomic>

namespace talvo::models::ModelLocalization {

namespace {
const QString englishLocale = QStringLiteral("en-US");
const QString italianLocale = QStringLiteral("it-IT");

constexpr OptionalSettingKey<QString> workspaceLocale{"quenta.workspace.locale", {}, settingRule::text};

// Read by labels on any thread.
std::atomic<SettingsStore*> workspaceSettings = nullptr;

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

SettingsStore* useSettings(SettingsStore* settings) { return workspaceSettings.exchange(settings); }

QString currentLocale()
{
    if (const SettingsStore* settings = workspaceSettings)
        if (auto stored = workspaceLocale.find(*settings))
            return *std::move(stored);
    return defaultLocale();
}

bool isEnglish() { return beginsWithEnglish(currentLocale()); }

QString text(const QString& italian, const QString& english) { return isEnglish() ? english : italian; }

QString text(const char* key) { return textIn(isEnglish() ? QLocale::English : QLocale::Italian, key); }

void setLocale(const std::optional<QString>& locale)
{
    SettingsStore* settings = workspaceSettings;
    if (!settings || !locale || (*locale != englishLocale && *locale != italianLocale))
        return;
    workspaceLocale.write(*settings, *locale);
}

} // namespace talvo::models::ModelLocalization
