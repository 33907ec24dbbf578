#include "Models/Common/ModelLocalization.h"

#include "Support/Texts.h"

#include <QLocale>

#include <mutex>
#include <utility>

namespace talvo::models::ModelLocalization {

namespace {
const QString englishLocale = QStringLiteral("en-US");
const QString italianLocale = QStringLiteral("it-IT");

// Read by labels on any thread, handed over on the main thread.
std::mutex localeLock;
std::optional<QString> workspaceLocale;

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

std::optional<QString> useWorkspaceLocale(const std::optional<QString>& locale)
{
    const std::lock_guard lock(localeLock);
    return std::exchange(workspaceLocale, locale);
}

QString currentLocale()
{
    {
        const std::lock_guard lock(localeLock);
        if (workspaceLocale)
            return *workspaceLocale;
    }
    return defaultLocale();
}

bool isEnglish() { return beginsWithEnglish(currentLocale()); }

QString text(const QString& italian, const QString& english) { return isEnglish() ? english : italian; }

QString text(const char* key) { return textIn(isEnglish() ? QLocale::English : QLocale::Italian, key); }

} // namespace talvo::models::ModelLocalization
