#include "Talvo_Desk/Common/AppSettings.h"

#include "Support/Settings.h"

#include <QStringList>

#include <algorithm>
#include <iterator>

namespace talvo::desk {

namespace {

using coach::CopilotFrequency;

// Every key the app keeps here, its default when nothing usable is stored,
// and the signal its reading changes with.
namespace appKey {
constexpr QLatin1StringView autoDeliverAfterMeeting{"autoDeliverAfterMeeting"};
constexpr QLatin1StringView copilotEnabledPrefix{"copilotEnabled."};       // followed by the account subject
constexpr QLatin1StringView speechModelFolderPrefix{"speechModelFolder."}; // followed by the locale
constexpr QLatin1StringView globalHotKeysEnabled{"globalHotKeysEnabled"};
constexpr QLatin1StringView selfDisplayName{"selfDisplayName"};
constexpr QLatin1StringView liveSummaryEnabled{"liveSummaryEnabled"};
constexpr QLatin1StringView claimedMeetings{"claimedMeetingsAwaitingExplicitSend"};
constexpr QLatin1StringView copilotFrequency{"copilotFrequency"};
constexpr QLatin1StringView copilotStartupSilence{"copilotStartupSilence"};
constexpr QLatin1StringView copilotProposeDeal{"copilotProposeDealFromCalendar"};
constexpr QLatin1StringView copilotMenuBarSignal{"copilotMenuBarSignal"};
constexpr QLatin1StringView defaultNoteTemplate{"defaultNoteTemplate"};
constexpr QLatin1StringView autoStopAtMeetingEnd{"autoStopAtMeetingEnd"};
constexpr QLatin1StringView storeReplacedByUserChoice{"storeReplacedByUserChoice"};
constexpr QLatin1StringView meetingLanguage{"meetingLanguage"};
constexpr QLatin1StringView transcriptionModel{"transcriptionModel"};
} // namespace appKey

namespace appDefault {
constexpr bool autoDeliverAfterMeeting = true;
// globalHotKeysEnabled: the build configuration's, given at construction.
constexpr bool liveSummaryEnabled = true;
constexpr CopilotFrequency copilotFrequency = CopilotFrequency::everyTwoMinutes;
constexpr bool copilotStartupSilence = true;
constexpr bool copilotProposeDeal = true;
constexpr bool copilotMenuBarSignal = true;
constexpr bool autoStopAtMeetingEnd = true;
constexpr bool storeReplacedByUserChoice = false;
constexpr QLatin1StringView meetingLanguage{"it-IT"};
constexpr TranscriptionModel transcriptionModel = TranscriptionModel::scribe;
// selfDisplayName, defaultNoteTemplate, copilotEnabled.*, speechModelFolder.*: none; the claimed set: empty.
} // namespace appDefault

QVariant readingOf(const std::optional<QString>& value) { return value ? QVariant(*value) : QVariant(); }

QStringList sortedIds(const QSet<QString>& ids)
{
    QStringList list(ids.begin(), ids.end());
    // Plain code-unit order, whatever the locale.
    std::sort(list.begin(), list.end());
    return list;
}

struct AppSettingRow {
    QLatin1StringView key;
    void (AppSettings::*changed)();
    QVariant (*reading)(const AppSettings&);
};

const AppSettingRow appSettingRows[] = {
    {appKey::autoDeliverAfterMeeting, &AppSettings::autoDeliverAfterMeetingChanged,
     [](const AppSettings& s) { return QVariant(s.autoDeliverAfterMeeting()); }},
    {appKey::globalHotKeysEnabled, &AppSettings::globalHotKeysEnabledChanged,
     [](const AppSettings& s) { return QVariant(s.globalHotKeysEnabled()); }},
    {appKey::selfDisplayName, &AppSettings::selfDisplayNameChanged,
     [](const AppSettings& s) { return readingOf(s.selfDisplayName()); }},
    {appKey::liveSummaryEnabled, &AppSettings::liveSummaryEnabledChanged,
     [](const AppSettings& s) { return QVariant(s.liveSummaryEnabled()); }},
    {appKey::claimedMeetings, &AppSettings::claimedMeetingsAwaitingExplicitSendChanged,
     [](const AppSettings& s) { return QVariant(sortedIds(s.claimedMeetingsAwaitingExplicitSend())); }},
    {appKey::copilotFrequency, &AppSettings::copilotFrequencyChanged,
     [](const AppSettings& s) { return QVariant(static_cast<int>(s.copilotFrequency())); }},
    {appKey::copilotStartupSilence, &AppSettings::copilotStartupSilenceChanged,
     [](const AppSettings& s) { return QVariant(s.copilotStartupSilence()); }},
    {appKey::copilotProposeDeal, &AppSettings::copilotProposeDealFromCalendarChanged,
     [](const AppSettings& s) { return QVariant(s.copilotProposeDealFromCalendar()); }},
    {appKey::copilotMenuBarSignal, &AppSettings::copilotMenuBarSignalChanged,
     [](const AppSettings& s) { return QVariant(s.copilotMenuBarSignal()); }},
    {appKey::defaultNoteTemplate, &AppSettings::defaultNoteTemplateChanged,
     [](const AppSettings& s) { return readingOf(s.defaultNoteTemplate()); }},
    {appKey::autoStopAtMeetingEnd, &AppSettings::autoStopAtMeetingEndChanged,
     [](const AppSettings& s) { return QVariant(s.autoStopAtMeetingEnd()); }},
    {appKey::storeReplacedByUserChoice, &AppSettings::storeReplacedByUserChoiceChanged,
     [](const AppSettings& s) { return QVariant(s.storeReplacedByUserChoice()); }},
    {appKey::meetingLanguage, &AppSettings::meetingLanguageChanged,
     [](const AppSettings& s) { return QVariant(s.meetingLanguage()); }},
    {appKey::transcriptionModel, &AppSettings::transcriptionModelChanged,
     [](const AppSettings& s) { return QVariant(static_cast<int>(s.transcriptionModel())); }},
};

QVariant readingOf(std::optional<bool> value) { return value ? QVariant(*value) : QVariant(); }

} // namespace

AppSettings::AppSettings(SettingsStore& store, bool globalHotKeysDefault, QObject* parent)
    : QObject(parent), store_(store), globalHotKeysDefault_(globalHotKeysDefault)
{
    for (const AppSettingRow& row : appSettingRows)
        readings_.insert(row.key, row.reading(*this));
    for (const QString& stored : store_.keys()) {
        if (stored.startsWith(appKey::copilotEnabledPrefix))
            readings_.insert(stored, readingOf(copilotEnabled(stored.mid(appKey::copilotEnabledPrefix.size()))));
        if (stored.startsWith(appKey::speechModelFolderPrefix))
            readings_.insert(stored, readingOf(speechModelFolder(stored.mid(appKey::speechModelFolderPrefix.size()))));
    }
    connect(&store_, &SettingsStore::changed, this, &AppSettings::storeChanged);
}

AppSettings::~AppSettings() = default;

void AppSettings::storeChanged(const QString& changedKey)
{
    if (changedKey.startsWith(appKey::copilotEnabledPrefix)) {
        const QString subject = changedKey.mid(appKey::copilotEnabledPrefix.size());
        if (remember(changedKey, readingOf(copilotEnabled(subject))))
            Q_EMIT copilotEnabledChanged(subject);
        return;
    }
    if (changedKey.startsWith(appKey::speechModelFolderPrefix)) {
        const QString locale = changedKey.mid(appKey::speechModelFolderPrefix.size());
        if (remember(changedKey, readingOf(speechModelFolder(locale))))
            Q_EMIT speechModelFolderChanged(locale);
        return;
    }
    const auto row = std::find_if(std::begin(appSettingRows), std::end(appSettingRows),
                                  [&](const AppSettingRow& r) { return r.key == changedKey; });
    if (row != std::end(appSettingRows) && remember(changedKey, row->reading(*this)))
        Q_EMIT(this->*row->changed)();
}

bool AppSettings::remember(const QString& changedKey, const QVariant& reading)
{
    // A key never seen before read as none (a per-account key) until now.
    if (readings_.value(changedKey) == reading)
        return false;
    readings_.insert(changedKey, reading);
    return true;
}

// A stored Bool, or a number that stands for one (0 or 1); anything else is `fallback`.
std::optional<bool> AppSettings::bridgedBool(const QString& stored, std::optional<bool> fallback) const
{
    const auto value = store_.value(stored);
    if (!value)
        return fallback;
    if (const auto b = value->asBool())
        return *b;
    if (const auto i = value->asInteger(); i && (*i == 0 || *i == 1))
        return *i == 1;
    if (const auto d = value->asDouble(); d && (*d == 0.0 || *d == 1.0))
        return *d == 1.0;
    return fallback;
}

bool AppSettings::autoDeliverAfterMeeting() const
{
    return *bridgedBool(appKey::autoDeliverAfterMeeting, appDefault::autoDeliverAfterMeeting);
}

void AppSettings::setAutoDeliverAfterMeeting(bool on) { store_.set(appKey::autoDeliverAfterMeeting, on); }

std::optional<bool> AppSettings::copilotEnabled(const std::optional<QString>& subject) const
{
    if (!subject || subject->isEmpty())
        return std::nullopt;
    return bridgedBool(appKey::copilotEnabledPrefix + *subject, std::nullopt);
}

void AppSettings::setCopilotEnabled(bool enabled, const std::optional<QString>& subject)
{
    if (!subject || subject->isEmpty())
        return;
    store_.set(appKey::copilotEnabledPrefix + *subject, enabled);
}

std::optional<QString> AppSettings::speechModelFolder(const QString& locale) const
{
    if (locale.isEmpty())
        return std::nullopt;
    const auto stored = store_.stringValue(appKey::speechModelFolderPrefix + locale);
    if (!stored || stored->trimmed().isEmpty())
        return std::nullopt;
    return *stored;
}

void AppSettings::setSpeechModelFolder(const QString& locale, const std::optional<QString>& folder)
{
    if (locale.isEmpty())
        return;
    if (folder)
        store_.set(appKey::speechModelFolderPrefix + locale, *folder);
    else
        store_.remove(appKey::speechModelFolderPrefix + locale);
}

bool AppSettings::globalHotKeysEnabled() const
{
    return *bridgedBool(appKey::globalHotKeysEnabled, globalHotKeysDefault_);
}

void AppSettings::setGlobalHotKeysEnabled(bool on) { store_.set(appKey::globalHotKeysEnabled, on); }

std::optional<QString> AppSettings::selfDisplayName() const
{
    const auto stored = store_.stringValue(appKey::selfDisplayName);
    if (!stored)
        return std::nullopt;
    const QString trimmed = stored->trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    return trimmed;
}

void AppSettings::setSelfDisplayName(const QString& name) { store_.set(appKey::selfDisplayName, name); }

bool AppSettings::liveSummaryEnabled() const
{
    // Unlike the other switches, any stored value counts by the platform's Bool reading.
    const auto stored = store_.value(appKey::liveSummaryEnabled);
    return stored ? stored->boolReading() : appDefault::liveSummaryEnabled;
}

void AppSettings::setLiveSummaryEnabled(bool on) { store_.set(appKey::liveSummaryEnabled, on); }

QSet<QString> AppSettings::claimedMeetingsAwaitingExplicitSend() const
{
    const auto stored = store_.stringArrayValue(appKey::claimedMeetings);
    if (!stored)
        return {};
    return QSet<QString>(stored->begin(), stored->end());
}

void AppSettings::saveClaimedMeetingsAwaitingExplicitSend(const QSet<QString>& ids)
{
    store_.set(appKey::claimedMeetings, sortedIds(ids));
}

CopilotFrequency AppSettings::copilotFrequency() const
{
    const auto stored = store_.stringValue(appKey::copilotFrequency);
    if (!stored)
        return appDefault::copilotFrequency;
    return coach::copilotFrequencyFromCaseName(*stored).value_or(appDefault::copilotFrequency);
}

void AppSettings::setCopilotFrequency(CopilotFrequency frequency)
{
    store_.set(appKey::copilotFrequency, coach::caseName(frequency));
}

bool AppSettings::copilotStartupSilence() const
{
    return *bridgedBool(appKey::copilotStartupSilence, appDefault::copilotStartupSilence);
}

void AppSettings::setCopilotStartupSilence(bool on) { store_.set(appKey::copilotStartupSilence, on); }

bool AppSettings::copilotProposeDealFromCalendar() const
{
    return *bridgedBool(appKey::copilotProposeDeal, appDefault::copilotProposeDeal);
}

void AppSettings::setCopilotProposeDealFromCalendar(bool on) { store_.set(appKey::copilotProposeDeal, on); }

bool AppSettings::copilotMenuBarSignal() const
{
    // Only a stored Bool counts, as the settings window has always read it.
    return store_.boolValue(appKey::copilotMenuBarSignal).value_or(appDefault::copilotMenuBarSignal);
}

void AppSettings::setCopilotMenuBarSignal(bool on) { store_.set(appKey::copilotMenuBarSignal, on); }

std::optional<QString> AppSettings::defaultNoteTemplate() const
{
    const auto stored = store_.stringValue(appKey::defaultNoteTemplate);
    if (!stored || stored->isEmpty())
        return std::nullopt;
    return stored;
}

void AppSettings::setDefaultNoteTemplate(const std::optional<QString>& templateKey)
{
    store_.set(appKey::defaultNoteTemplate, templateKey.value_or(QString()));
}

bool AppSettings::autoStopAtMeetingEnd() const
{
    return *bridgedBool(appKey::autoStopAtMeetingEnd, appDefault::autoStopAtMeetingEnd);
}

void AppSettings::setAutoStopAtMeetingEnd(bool on) { store_.set(appKey::autoStopAtMeetingEnd, on); }

bool AppSettings::storeReplacedByUserChoice() const
{
    const auto stored = store_.value(appKey::storeReplacedByUserChoice);
    return stored ? stored->boolReading() : appDefault::storeReplacedByUserChoice;
}

void AppSettings::setStoreReplacedByUserChoice(bool replaced)
{
    store_.set(appKey::storeReplacedByUserChoice, replaced);
}

QString AppSettings::meetingLanguage() const
{
    return store_.stringValue(appKey::meetingLanguage).value_or(QString(appDefault::meetingLanguage));
}

void AppSettings::setMeetingLanguage(const QString& language) { store_.set(appKey::meetingLanguage, language); }

TranscriptionModel AppSettings::transcriptionModel() const
{
    const auto stored = store_.stringValue(appKey::transcriptionModel);
    const auto model = stored ? TranscriptionModels::fromRawValue(*stored) : std::nullopt;
    return model.value_or(appDefault::transcriptionModel);
}

void AppSettings::setTranscriptionModel(TranscriptionModel model)
{
    store_.set(appKey::transcriptionModel, TranscriptionModels::rawValue(model));
}

} // namespace talvo::desk
