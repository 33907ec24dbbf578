/*
 * Binds each app setting to its place in the store and tells the rest of the app when what it
 * reads has changed. A getter reads through a key constant from `stored` and keeps no copy; a
 * setter writes through the same constant and emits nothing itself. The signal comes back by way
 * of the store: its `changed` reaches storeChanged, which reads the value again and compares it
 * with the last reading in readings_. Fixed keys find their signal in appSettingRows, while the
 * per-account and per-locale keys are recognised by their prefix. A new fixed key therefore needs
 * both a constant and a row.
 */
#include "Talvo_Desk/Common/AppSettings.h"

#include "Support/SettingKey.h"

#include <QStringList>

#include <algorithm>
#include <iterator>
#include <type_traits>

namespace talvo::desk {

namespace {

using coach::CopilotFrequency;

// Plain code-unit order, whatever the locale.
QStringList sortedIds(QStringList ids)
{
    // Works on its own copy of the list, so the caller's stays as it was. "Z" (0x5A) comes before
    // "a" (0x61) in this order.
    std::sort(ids.begin(), ids.end());
    return ids;
}

// The writing rule of claimedMeetings. A QSet has no fixed iteration order, so without the sort
// the same set could be stored as differently ordered arrays.
SettingValue sortedIdsValue(const QStringList& ids) { return SettingValue(sortedIds(ids)); }

// Every key the app keeps here: where it is stored, what it reads as, its
// default when nothing usable is stored, and the rule that reads it.
namespace stored {
constexpr SettingKey<bool> autoDeliverAfterMeeting{"autoDeliverAfterMeeting", true, settingRule::bridgedBool};
// Per account: followed by the account's subject.
constexpr SettingKeyFamily<bool> copilotEnabled{"copilotEnabled.", settingRule::bridgedBool};
// Per locale; a folder is checked when chosen, not when read.
constexpr SettingKeyFamily<QString> speechModelFolder{"speechModelFolder.", settingRule::nonBlankText};
// Its default is the build configuration's, given at construction.
constexpr OptionalSettingKey<bool> globalHotKeysEnabled{"globalHotKeysEnabled", {}, settingRule::bridgedBool};
// Stored as typed, read trimmed.
constexpr OptionalSettingKey<QString> selfDisplayName{"selfDisplayName", {}, settingRule::trimmedText};
// Unlike the other switches, any stored value counts by the platform's Bool reading.
constexpr SettingKey<bool> liveSummaryEnabled{"liveSummaryEnabled", true, settingRule::anyAsBool};
// None stored: the empty set.
constexpr OptionalSettingKey<QStringList> claimedMeetings{
    "claimedMeetingsAwaitingExplicitSend", {}, settingRule::textList, sortedIdsValue};
// Stored by case name, so the names are part of the file format: a renamed case would no longer
// match its old stored text, and the reading would fall back to everyTwoMinutes.
constexpr SettingKey<CopilotFrequency> copilotFrequency{
    "copilotFrequency", CopilotFrequency::everyTwoMinutes,
    [](const SettingValue& value) -> std::optional<CopilotFrequency> {
        // A stored value that is no text gives none here, and the key's default takes its place.
        const auto name = value.asString();
        return name ? coach::copilotFrequencyFromCaseName(*name) : std::nullopt;
    },
    [](const CopilotFrequency& frequency) { return SettingValue(coach::caseName(frequency)); }};
constexpr SettingKey<bool> copilotStartupSilence{"copilotStartupSilence", true, settingRule::bridgedBool};
constexpr SettingKey<bool> copilotProposeDeal{"copilotProposeDealFromCalendar", true, settingRule::bridgedBool};
// Only a stored Bool counts, as the settings window has always read it.
constexpr SettingKey<bool> copilotMenuBarSignal{"copilotMenuBarSignal", true, settingRule::exactBool};
// None stores "".
constexpr OptionalSettingKey<QString> defaultNoteTemplate{"defaultNoteTemplate", {}, settingRule::nonEmptyText};
constexpr SettingKey<bool> autoStopAtMeetingEnd{"autoStopAtMeetingEnd", true, settingRule::bridgedBool};
constexpr SettingKey<bool> storeReplacedByUserChoice{"storeReplacedByUserChoice", false, settingRule::anyAsBool};
// The default is kept as a Latin-1 view because QString is not a literal type and could not be
// held by a constexpr key.
constexpr SettingKey<QString, QLatin1StringView> meetingLanguage{"meetingLanguage", QLatin1StringView("it-IT"),
                                                                 settingRule::text};
// One of the four raw values as stored.
constexpr SettingKey<TranscriptionModel> transcriptionModel{
    "transcriptionModel", TranscriptionModel::scribe,
    [](const SettingValue& value) -> std::optional<TranscriptionModel> {
        // Text of another type or outside the known raw values ends as none, which reads as
        // scribe.
        const auto raw = value.asString();
        return raw ? TranscriptionModels::fromRawValue(*raw) : std::nullopt;
    },
    [](const TranscriptionModel& model) { return SettingValue(TranscriptionModels::rawValue(model)); }};
} // namespace stored

// What a change is judged by: the value as the app reads it.
QVariant readingOf(bool value) { return value; }
QVariant readingOf(const QString& value) { return value; }
// None becomes an invalid QVariant, which differs from a stored false. It is also what readings_
// gives for a key it does not hold, so "not stored" and "not seen yet" compare as equal.
QVariant readingOf(const std::optional<bool>& value) { return value ? QVariant(*value) : QVariant(); }
QVariant readingOf(const std::optional<QString>& value) { return value ? QVariant(*value) : QVariant(); }
// Sorted so that two equal sets make equal lists; without it a mere difference in iteration order
// would count as a change.
QVariant readingOf(const QSet<QString>& ids) { return sortedIds(QStringList(ids.begin(), ids.end())); }
// Enumerations are compared by their number, so one overload serves them all. The constraint keeps
// other types from landing here.
template <class E>
requires std::is_enum_v<E> QVariant readingOf(E value) { return static_cast<int>(value); }

// Makes one plain function for each getter, so that a table row can hold its address. The getter's
// return type picks the readingOf overload.
template <auto read>
QVariant readingThrough(const AppSettings& settings)
{
    return readingOf((settings.*read)());
}

// The signal each key's reading changes with.
struct AppSettingRow {
    // The name in the store, which is also the key of the last reading in readings_.
    const char* key;
    // Takes no argument, which is why the signals that carry a subject or a locale are emitted by
    // storeChanged itself and have no row.
    void (AppSettings::*changed)();
    // Calls the getter, so defaults and reading rules are already applied to what is compared.
    QVariant (*reading)(const AppSettings&);
};

// One row for each fixed key. A key left out could still be read and written, but its signal would
// not be emitted. The order of the rows has no effect, as they are looked up by name.
const AppSettingRow appSettingRows[] = {
    {stored::autoDeliverAfterMeeting.name, &AppSettings::autoDeliverAfterMeetingChanged,
     readingThrough<&AppSettings::autoDeliverAfterMeeting>},
    {stored::globalHotKeysEnabled.name, &AppSettings::globalHotKeysEnabledChanged,
     readingThrough<&AppSettings::globalHotKeysEnabled>},
    {stored::selfDisplayName.name, &AppSettings::selfDisplayNameChanged, readingThrough<&AppSettings::selfDisplayName>},
    {stored::liveSummaryEnabled.name, &AppSettings::liveSummaryEnabledChanged,
     readingThrough<&AppSettings::liveSummaryEnabled>},
    {stored::claimedMeetings.name, &AppSettings::claimedMeetingsAwaitingExplicitSendChanged,
     readingThrough<&AppSettings::claimedMeetingsAwaitingExplicitSend>},
    {stored::copilotFrequency.name, &AppSettings::copilotFrequencyChanged,
     readingThrough<&AppSettings::copilotFrequency>},
    {stored::copilotStartupSilence.name, &AppSettings::copilotStartupSilenceChanged,
     readingThrough<&AppSettings::copilotStartupSilence>},
    {stored::copilotProposeDeal.name, &AppSettings::copilotProposeDealFromCalendarChanged,
     readingThrough<&AppSettings::copilotProposeDealFromCalendar>},
    {stored::copilotMenuBarSignal.name, &AppSettings::copilotMenuBarSignalChanged,
     readingThrough<&AppSettings::copilotMenuBarSignal>},
    {stored::defaultNoteTemplate.name, &AppSettings::defaultNoteTemplateChanged,
     readingThrough<&AppSettings::defaultNoteTemplate>},
    {stored::autoStopAtMeetingEnd.name, &AppSettings::autoStopAtMeetingEndChanged,
     readingThrough<&AppSettings::autoStopAtMeetingEnd>},
    {stored::storeReplacedByUserChoice.name, &AppSettings::storeReplacedByUserChoiceChanged,
     readingThrough<&AppSettings::storeReplacedByUserChoice>},
    {stored::meetingLanguage.name, &AppSettings::meetingLanguageChanged, readingThrough<&AppSettings::meetingLanguage>},
    {stored::transcriptionModel.name, &AppSettings::transcriptionModelChanged,
     readingThrough<&AppSettings::transcriptionModel>},
};

} // namespace

// Records what every setting reads as at the start, then listens. Without these first readings,
// the first change notice could not be told from a rewrite of the same value.
AppSettings::AppSettings(SettingsStore& store, bool globalHotKeysDefault, QObject* parent)
    : QObject(parent), store_(store), globalHotKeysDefault_(globalHotKeysDefault)
{
    // Recorded even when nothing is stored, so the default is the starting point: storing true for
    // liveSummaryEnabled, which already reads as true by default, emits nothing.
    for (const AppSettingRow& row : appSettingRows)
        readings_.insert(QString::fromLatin1(row.key), row.reading(*this));
    // The names of these keys are not known beforehand, so they are gathered from the store.
    // memberOf gives the part after the prefix: "copilotEnabled.abc" gives "abc".
    for (const QString& key : store_.keys()) {
        if (const auto subject = stored::copilotEnabled.memberOf(key))
            readings_.insert(key, readingOf(copilotEnabled(*subject)));
        if (const auto locale = stored::speechModelFolder.memberOf(key))
            readings_.insert(key, readingOf(speechModelFolder(*locale)));
    }
    connect(&store_, &SettingsStore::changed, this, &AppSettings::storeChanged);
}

AppSettings::~AppSettings() = default;

// Finds which setting the key belongs to and emits its signal if the reading moved. A key that
// matches nothing is passed over, since other layers keep theirs in the same store.
void AppSettings::storeChanged(const QString& changedKey)
{
    if (const auto subject = stored::copilotEnabled.memberOf(changedKey)) {
        // The new reading is kept before the signal goes out, so a slot that writes the same
        // setting again is compared with the current value and not the old one.
        if (remember(changedKey, readingOf(copilotEnabled(*subject))))
            Q_EMIT copilotEnabledChanged(*subject);
        // Returns whether or not the reading changed: a per-account key has no row to look for
        // below.
        return;
    }
    if (const auto locale = stored::speechModelFolder.memberOf(changedKey)) {
        if (remember(changedKey, readingOf(speechModelFolder(*locale))))
            Q_EMIT speechModelFolderChanged(*locale);
        return;
    }
    const auto row = std::find_if(std::begin(appSettingRows), std::end(appSettingRows),
                                  [&](const AppSettingRow& r) { return changedKey == QLatin1StringView(r.key); });
    // The end check comes first, as there is no row to read otherwise. It also keeps keys of other
    // layers out of readings_.
    if (row != std::end(appSettingRows) && remember(changedKey, row->reading(*this)))
        Q_EMIT(this->*row->changed)();
}

// Compares readings, not stored values: a stored value that changes form but reads the same is no
// change.
bool AppSettings::remember(const QString& changedKey, const QVariant& reading)
{
    // A key never seen before read as none (a per-account key) until now.
    if (readings_.value(changedKey) == reading)
        return false;
    // A per-account or per-locale key removed from the store stays here with an invalid reading,
    // so storing it again counts as a change.
    readings_.insert(changedKey, reading);
    return true;
}

bool AppSettings::autoDeliverAfterMeeting() const { return stored::autoDeliverAfterMeeting.read(store_); }

void AppSettings::setAutoDeliverAfterMeeting(bool on) { stored::autoDeliverAfterMeeting.write(store_, on); }

std::optional<bool> AppSettings::copilotEnabled(const std::optional<QString>& subject) const
{
    // The result has three states: true, false, and none for an account with no usable choice
    // stored. Callers must not take none for false.
    return subject ? stored::copilotEnabled.find(store_, *subject) : std::nullopt;
}

void AppSettings::setCopilotEnabled(bool enabled, const std::optional<QString>& subject)
{
    if (subject)
        stored::copilotEnabled.write(store_, *subject, enabled);
}

std::optional<QString> AppSettings::speechModelFolder(const QString& locale) const
{
    return stored::speechModelFolder.find(store_, locale);
}

void AppSettings::setSpeechModelFolder(const QString& locale, const std::optional<QString>& folder)
{
    // Clearing the choice removes the key, unlike setDefaultNoteTemplate, which keeps the key and
    // stores an empty text.
    if (folder)
        stored::speechModelFolder.write(store_, locale, *folder);
    else
        stored::speechModelFolder.remove(store_, locale);
}

bool AppSettings::globalHotKeysEnabled() const
{
    // value_or looks at whether a value is there, not at what it is: a stored false stands even
    // when the default is true.
    return stored::globalHotKeysEnabled.find(store_).value_or(globalHotKeysDefault_);
}

void AppSettings::setGlobalHotKeysEnabled(bool on) { stored::globalHotKeysEnabled.write(store_, on); }

std::optional<QString> AppSettings::selfDisplayName() const { return stored::selfDisplayName.find(store_); }

void AppSettings::setSelfDisplayName(const QString& name) { stored::selfDisplayName.write(store_, name); }

bool AppSettings::liveSummaryEnabled() const { return stored::liveSummaryEnabled.read(store_); }

void AppSettings::setLiveSummaryEnabled(bool on) { stored::liveSummaryEnabled.write(store_, on); }

QSet<QString> AppSettings::claimedMeetingsAwaitingExplicitSend() const
{
    // Held in a local because both iterators below must come from the same list. Repeated ids
    // collapse in the set, and a missing key and an empty array both read as the empty set.
    const QStringList ids = stored::claimedMeetings.find(store_).value_or(QStringList());
    return QSet<QString>(ids.begin(), ids.end());
}

void AppSettings::saveClaimedMeetingsAwaitingExplicitSend(const QSet<QString>& ids)
{
    // The list may come in any order here; sortedIdsValue, given with the key, orders it for
    // storage.
    stored::claimedMeetings.write(store_, QStringList(ids.begin(), ids.end()));
}

CopilotFrequency AppSettings::copilotFrequency() const { return stored::copilotFrequency.read(store_); }

void AppSettings::setCopilotFrequency(CopilotFrequency frequency) { stored::copilotFrequency.write(store_, frequency); }

bool AppSettings::copilotStartupSilence() const { return stored::copilotStartupSilence.read(store_); }

void AppSettings::setCopilotStartupSilence(bool on) { stored::copilotStartupSilence.write(store_, on); }

bool AppSettings::copilotProposeDealFromCalendar() const { return stored::copilotProposeDeal.read(store_); }

void AppSettings::setCopilotProposeDealFromCalendar(bool on) { stored::copilotProposeDeal.write(store_, on); }

bool AppSettings::copilotMenuBarSignal() const { return stored::copilotMenuBarSignal.read(store_); }

void AppSettings::setCopilotMenuBarSignal(bool on) { stored::copilotMenuBarSignal.write(store_, on); }

std::optional<QString> AppSettings::defaultNoteTemplate() const { return stored::defaultNoteTemplate.find(store_); }

void AppSettings::setDefaultNoteTemplate(const std::optional<QString>& templateKey)
{
    // None and an empty key are stored alike, and nonEmptyText reads both back as none.
    stored::defaultNoteTemplate.write(store_, templateKey.value_or(QString()));
}

bool AppSettings::autoStopAtMeetingEnd() const { return stored::autoStopAtMeetingEnd.read(store_); }

void AppSettings::setAutoStopAtMeetingEnd(bool on) { stored::autoStopAtMeetingEnd.write(store_, on); }

bool AppSettings::storeReplacedByUserChoice() const { return stored::storeReplacedByUserChoice.read(store_); }

void AppSettings::setStoreReplacedByUserChoice(bool replaced)
{
    stored::storeReplacedByUserChoice.write(store_, replaced);
}

QString AppSettings::meetingLanguage() const { return stored::meetingLanguage.read(store_); }

void AppSettings::setMeetingLanguage(const QString& language) { stored::meetingLanguage.write(store_, language); }

TranscriptionModel AppSettings::transcriptionModel() const { return stored::transcriptionModel.read(store_); }

void AppSettings::setTranscriptionModel(TranscriptionModel model) { stored::transcriptionModel.write(store_, model); }

} // namespace talvo::desk

#include "moc_AppSettings.cpp"
