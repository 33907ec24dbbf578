#include "Talvo_Desk/Settings/TranscriptionModel.h"
#include "Talvo_Desk/Shell/AppConfig.h"
#include "Talvo_Desk/Shell/AppEnvironment.h"

#include "Support/Settings.h"

#include <algorithm>

namespace talvo::desk {

namespace {

SettingsStore& defaults() { return SettingsStore::standard(); }

// A stored Bool, or a number that stands for one (0 or 1); anything else is `fallback`.
std::optional<bool> bridgedBool(const QString& key, std::optional<bool> fallback)
{
    const auto stored = defaults().value(key);
    if (!stored)
        return fallback;
    if (const auto b = stored->asBool())
        return *b;
    if (const auto i = stored->asInteger(); i && (*i == 0 || *i == 1))
        return *i == 1;
    if (const auto d = stored->asDouble(); d && (*d == 0.0 || *d == 1.0))
        return *d == 1.0;
    return fallback;
}

bool boolOr(const char* key, bool fallback) { return *bridgedBool(QString::fromLatin1(key), fallback); }

QString copilotEnabledKey(const QString& subject) { return QStringLiteral("copilotEnabled.") + subject; }

} // namespace

bool AppEnvironment::autoDeliverAfterMeeting() { return boolOr("autoDeliverAfterMeeting", true); }

std::optional<bool> AppEnvironment::copilotEnabled(const std::optional<QString>& subject)
{
    if (!subject || subject->isEmpty())
        return std::nullopt;
    return bridgedBool(copilotEnabledKey(*subject), std::nullopt);
}

void AppEnvironment::setCopilotEnabled(bool enabled, const std::optional<QString>& subject)
{
    if (!subject || subject->isEmpty())
        return;
    defaults().set(copilotEnabledKey(*subject), enabled);
}

bool AppEnvironment::globalHotKeysEnabled()
{
    return boolOr("globalHotKeysEnabled", AppConfig::globalHotKeysDefault());
}

std::optional<QString> AppEnvironment::selfDisplayName()
{
    const auto stored = defaults().stringValue(QStringLiteral("selfDisplayName"));
    if (!stored)
        return std::nullopt;
    const QString trimmed = stored->trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    return trimmed;
}

bool AppEnvironment::liveSummaryEnabled()
{
    const auto stored = defaults().value(QStringLiteral("liveSummaryEnabled"));
    return stored ? stored->boolReading() : true;
}

QSet<QString> AppEnvironment::claimedMeetingsAwaitingExplicitSend()
{
    const auto stored = defaults().stringArrayValue(QStringLiteral("claimedMeetingsAwaitingExplicitSend"));
    if (!stored)
        return {};
    return QSet<QString>(stored->begin(), stored->end());
}

void AppEnvironment::saveClaimedMeetingsAwaitingExplicitSend(const QSet<QString>& ids)
{
    QStringList sorted(ids.begin(), ids.end());
    // Plain code-unit order, whatever the locale.
    std::sort(sorted.begin(), sorted.end());
    defaults().set(QStringLiteral("claimedMeetingsAwaitingExplicitSend"), sorted);
}

coach::CopilotFrequency AppEnvironment::copilotFrequency()
{
    const auto stored = defaults().stringValue(QStringLiteral("copilotFrequency"));
    if (!stored)
        return coach::CopilotFrequency::everyTwoMinutes;
    return coach::copilotFrequencyFromCaseName(*stored).value_or(coach::CopilotFrequency::everyTwoMinutes);
}

void AppEnvironment::setCopilotFrequency(coach::CopilotFrequency frequency)
{
    defaults().set(QStringLiteral("copilotFrequency"), coach::caseName(frequency));
}

bool AppEnvironment::copilotStartupSilence() { return boolOr("copilotStartupSilence", true); }

bool AppEnvironment::copilotProposeDealFromCalendar() { return boolOr("copilotProposeDealFromCalendar", true); }

std::optional<QString> AppEnvironment::defaultNoteTemplate()
{
    const auto stored = defaults().stringValue(QStringLiteral("defaultNoteTemplate"));
    if (!stored || stored->isEmpty())
        return std::nullopt;
    return stored;
}

void AppEnvironment::setDefaultNoteTemplate(const std::optional<QString>& key)
{
    defaults().set(QStringLiteral("defaultNoteTemplate"), key.value_or(QString()));
}

bool AppEnvironment::autoStopAtMeetingEnd() { return boolOr("autoStopAtMeetingEnd", true); }

bool AppEnvironment::storeReplacedByUserChoice()
{
    const auto stored = defaults().value(QStringLiteral("storeReplacedByUserChoice"));
    return stored && stored->boolReading();
}

void AppEnvironment::setStoreReplacedByUserChoice(bool replaced)
{
    defaults().set(QStringLiteral("storeReplacedByUserChoice"), replaced);
}

bool AppEnvironment::transcribesOnDevice() const
{
    return TranscriptionModels::current(liveTranscriptionAvailable()) == TranscriptionModel::onDevice;
}

QString AppEnvironment::meetingLanguage()
{
    return defaults().stringValue(QStringLiteral("meetingLanguage")).value_or(QStringLiteral("it-IT"));
}

} // namespace talvo::desk
