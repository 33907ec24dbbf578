/*
 * Backs the general tab: most getters compute their text from the settings or the environment when
 * asked, while the login item's state, the default template, the own name, the disk use and the
 * prune plan are held here. Setters store first and then signal only a real change of the held
 * value. Pruning takes two steps: preparePrune holds a plan for the user to see, and confirmPrune
 * takes it out and runs it, after which the disk use is read again.
 */
#include "Talvo_Desk/Settings/GeneralSettingsModel.h"

#include "MeetingCapture/Recorder/Policies/RecordingGuard.h"
#include "MeetingCapture/Sources/CaptureInterfaces.h"
#include "MeetingCapture/Sources/SystemAudioSources.h"
#include "MeetingLibrary/Store/StoreError.h"
#include "Models/Meeting/SpeakerRoster.h"
#include "Models/Meeting/TranscriptRecords.h"
#include "Platform/HotKeys/GlobalHotKey.h"
#include "Platform/LoginItem/LoginItem.h"
#include "Support/Texts.h"
#include "Talvo_Desk/Common/AppConfig.h"
#include "Talvo_Desk/Common/AppHotKeys.h"
#include "Talvo_Desk/Common/AppSettings.h"
#include "Talvo_Desk/Common/MeetingLabels.h"
#include "Talvo_Desk/Common/NoteTemplateList.h"
#include "Talvo_Desk/LiveTranscript/PanelShortcuts.h"

#include <QLocale>
#include <QStringList>
#include <QVariantMap>

#include <algorithm>
#include <utility>

namespace talvo::desk {

namespace {

using library::AudioRetention;
using platform::LoginItemStatus;

// How many of the plan's visible meetings the confirmation names.
constexpr qsizetype prunedLinesShown = 6;

} // namespace

// The template and the name are read from the settings once, here. The login item's state and the
// disk use keep their defaults (off, not blocked, an empty footprint) until refreshLoginItem and
// loadUsage are called.
GeneralSettingsModel::GeneralSettingsModel(SettingsEnvironment& environment, AppSettings& settings,
                                           std::function<QString()> engine, QObject* parent)
    : QObject(parent)
    , environment_(environment)
    , settings_(settings)
    , engine_(std::move(engine))
    , defaultTemplate_(settings_.defaultNoteTemplate())
    , selfName_(settings_.selfDisplayName().value_or(QString()))
{
    // The retention is not held here, so passing the signal on is enough: the getters then read
    // the new value from the settings.
    connect(&settings_, &AppSettings::audioRetentionChanged, this, &GeneralSettingsModel::retentionChanged);
    connect(&environment_, &SettingsEnvironment::accountChanged, this, &GeneralSettingsModel::accountChanged);
    if (NoteTemplateList* list = environment_.templates())
        connect(list, &NoteTemplateList::templatesChanged, this, &GeneralSettingsModel::templatesChanged);
}

// ---- switches

bool GeneralSettingsModel::offersDelivery() const { return !environment_.signInUnavailableReason().has_value(); }

QString GeneralSettingsModel::autoDeliverDetail() { return text("mac.settings.autoDeliver.detail %lld", 5); }

// ---- launch at login

void GeneralSettingsModel::setLaunchAtLogin(bool on)
{
    platform::LoginItem& item = environment_.loginItem();
    bool launches = on;
    // A failure is logged by the login item; the switch shows what is true now.
    if (!item.setEnabled(on))
        launches = item.status() == LoginItemStatus::enabled;
    // Example: the user flips the switch on, setEnabled fails and the status is requiresApproval.
    // Then launches is false and blocked is true. When setEnabled succeeds, launches is taken from
    // the request, and the status only decides the blocked flag.
    setLoginItemState(launches, item.status() == LoginItemStatus::requiresApproval);
    // The switch moved by itself: put it back even when nothing changed here.
    if (launches != on)
        Q_EMIT loginItemChanged();
}

void GeneralSettingsModel::refreshLoginItem()
{
    // One read serves both flags, so they cannot describe two different moments. A login item
    // waiting for approval counts as off and blocked.
    const LoginItemStatus status = environment_.loginItem().status();
    setLoginItemState(status == LoginItemStatus::enabled, status == LoginItemStatus::requiresApproval);
}

void GeneralSettingsModel::setLoginItemState(bool launchAtLogin, bool blocked)
{
    if (launchAtLogin == launchAtLogin_ && blocked == loginItemBlocked_)
        return;
    // Both fields are written before the signal, since it notifies both properties and a handler
    // may read either.
    launchAtLogin_ = launchAtLogin;
    loginItemBlocked_ = blocked;
    Q_EMIT loginItemChanged();
}

// ---- global shortcuts

QVariantList GeneralSettingsModel::shortcuts()
{
    const auto row = [](const char* key, const QString& shortcut) {
        return QVariantMap{{QStringLiteral("label"), text(key)}, {QStringLiteral("shortcut"), shortcut}};
    };
    return {row("mac.settings.shortcutRecord", AppHotKeys::record.label()),
            row("mac.settings.shortcutNotes", AppHotKeys::notes.label()),
            row("mac.settings.shortcutTranscript", PanelShortcuts::liveTranscript().label()),
            row("mac.settings.shortcutPanelVisibility", PanelShortcuts::visibility().label()),
            row("mac.settings.shortcutClickThrough", PanelShortcuts::clickThrough().label())};
}

bool GeneralSettingsModel::showsHotKeysDevNote() { return !AppConfig::globalHotKeysDefault(); }

// ---- default note template

QVariantList GeneralSettingsModel::templateChoices() const
{
    // The empty value of this first row equals what defaultTemplateText returns when no template
    // is chosen, so the tab finds a row to select in that case too.
    QVariantList choices{
        QVariantMap{{QStringLiteral("value"), QString()}, {QStringLiteral("text"), text("mac.template.none")}}};
    if (NoteTemplateList* list = environment_.templates())
        for (const NoteTemplateOption& option : list->templates())
            choices.append(QVariantMap{{QStringLiteral("value"), option.key}, {QStringLiteral("text"), option.name}});
    // A stored key the list no longer has stays chosen, under its key.
    if (defaultTemplate_) {
        // With no template list at all, only the "none" row is there to match, so a stored key is
        // then added as well. A stored key "abc" that is not listed becomes a last row with "abc"
        // as both value and text.
        const bool listed = std::any_of(choices.cbegin(), choices.cend(), [this](const QVariant& choice) {
            return choice.toMap().value(QStringLiteral("value")).toString() == *defaultTemplate_;
        });
        if (!listed)
            choices.append(
                QVariantMap{{QStringLiteral("value"), *defaultTemplate_}, {QStringLiteral("text"), *defaultTemplate_}});
    }
    return choices;
}

QString GeneralSettingsModel::templateHint() const
{
    // Three outcomes: the chosen template's own description, the "gone" text when a key is stored
    // but no template is found for it, and the general hint when nothing is chosen.
    NoteTemplateList* list = environment_.templates();
    if (defaultTemplate_ && list)
        if (const auto found = list->templateForKey(*defaultTemplate_))
            return found->description;
    if (defaultTemplate_)
        return text("mac.settings.templateGone");
    return text("mac.settings.templateHint");
}

void GeneralSettingsModel::chooseDefaultTemplate(const QString& key)
{
    const std::optional<QString> chosen = key.isEmpty() ? std::nullopt : std::optional<QString>(key);
    // Both writes come before the comparison on purpose of effect: picking the template already
    // shown still makes it the pending one for the next meeting. Only the signal is skipped then.
    settings_.setDefaultNoteTemplate(chosen);
    environment_.setPendingTemplateKey(chosen);
    if (chosen == defaultTemplate_)
        return;
    defaultTemplate_ = chosen;
    Q_EMIT templatesChanged();
}

// ---- own speaker name

void GeneralSettingsModel::setSelfName(const QString& name)
{
    // Stored before the comparison, so the settings receive the text even when it equals the held
    // one; only the signal depends on a difference.
    settings_.setSelfDisplayName(name);
    if (name == selfName_)
        return;
    selfName_ = name;
    Q_EMIT selfNameChanged();
}

QString GeneralSettingsModel::selfNamePlaceholder() const
{
    // Falls back to the microphone track's default label in two cases: nobody is signed in, or the
    // account's email and name yield no display name.
    if (const auto user = environment_.signedInUser())
        if (const auto name = meeting::SignedInUser(user->email, user->name, std::nullopt, std::nullopt).displayName())
            return *name;
    // What the transcript then names the user, as the interface reads it.
    return speakerName(meeting::defaultSpeakerLabel(meeting::SpeakerTrack::microphone));
}

// ---- limits and system

QString GeneralSettingsModel::maximumDurationText()
{
    // Taken from the recorder's own default budget, as is the reserved space below, so the tab has
    // no second copy of these limits to keep in step.
    return capture::RecordingGuardStatus::durationText(capture::RecordingBudget::defaults().maximumDuration);
}

QString GeneralSettingsModel::reservedSpaceText()
{
    return capture::RecordingGuard::byteCountText(capture::RecordingBudget::defaults().reservedBytes);
}

QString GeneralSettingsModel::environmentHost() const
{
    const QString host = environment_.backendHost();
    return host.isEmpty() ? QStringLiteral("—") : host;
}

QString GeneralSettingsModel::systemAudioSourceName()
{
    return capture::title(capture::SystemAudioCapturerFactory::isSandboxed() ? capture::SystemAudioSource::screenCapture
                                                                             : capture::SystemAudioSource::processTap);
}

// ---- retention

QString GeneralSettingsModel::retentionLabel(AudioRetention retention)
{
    // Without a default case, a compiler that warns about unhandled enumerators can point here
    // when a retention is added. The empty return covers a value outside the enumeration.
    switch (retention) {
    case AudioRetention::keepForever:
        return text("mac.settings.retention.forever");
    case AudioRetention::oneWeek:
        return text("mac.settings.retention.week");
    case AudioRetention::oneMonth:
        return text("mac.settings.retention.month");
    case AudioRetention::threeMonths:
        return text("mac.settings.retention.quarter");
    }
    return {};
}

AudioRetention GeneralSettingsModel::retention() const { return settings_.audioRetention(); }

QVariantList GeneralSettingsModel::retentionChoices()
{
    QVariantList choices;
    // The enumerator's number is the row's value. retentionDays makes the same cast, so the
    // current setting matches its row, and chooseRetention turns the number back.
    for (const AudioRetention retention :
         {AudioRetention::keepForever, AudioRetention::oneWeek, AudioRetention::oneMonth, AudioRetention::threeMonths})
        choices.append(QVariantMap{{QStringLiteral("value"), static_cast<int>(retention)},
                                   {QStringLiteral("text"), retentionLabel(retention)}});
    return choices;
}

void GeneralSettingsModel::chooseRetention(int days)
{
    // A number that is no known retention changes nothing. No signal is sent from here: the
    // settings' own signal, connected in the constructor, brings the change to the tab.
    if (const auto chosen = library::AudioRetentions::fromRawValue(days))
        settings_.setAudioRetention(*chosen);
}

// ---- disk use and pruning

QString GeneralSettingsModel::usageText() const
{
    return text("mac.settings.recordings.usage %@", library::RecordingArchive::byteCountText(usage_.totalBytes));
}

QString GeneralSettingsModel::onlyLocalText() const
{
    // Empty when no recording is only local, so the tab has no "0" line to show.
    return usage_.onlyLocalCount > 0 ? countedText("mac.settings.recordings.onlyLocal %lld", usage_.onlyLocalCount)
                                     : QString();
}

QString GeneralSettingsModel::freedText() const
{
    // Has a value only after a prune that went through; a failed one clears it, and reading the
    // disk use again leaves it alone.
    return freed_ ? text("mac.settings.recordings.freed %@", *freed_) : QString();
}

void GeneralSettingsModel::loadUsage()
{
    // The signal also covers the freed and failure texts, which is why performPrune sets those
    // first and ends with this call.
    usage_ = environment_.recordingsUsage();
    Q_EMIT usageChanged();
}

void GeneralSettingsModel::preparePrune()
{
    // Leaves exactly one of two results, a held plan to confirm or the "nothing to prune" notice,
    // and replaces whatever an earlier call left. Nothing is removed yet.
    library::PrunePlan plan = environment_.prunePlan(retention());
    if (plan.items.isEmpty()) {
        pruneNothingShown_ = true;
        prunePlan_.reset();
    } else {
        pruneNothingShown_ = false;
        prunePlan_ = std::move(plan);
    }
    Q_EMIT pruneChanged();
}

QString GeneralSettingsModel::pruneNothingMessage() const
{
    return text("mac.settings.prune.nothing %@", retentionLabel(retention()));
}

void GeneralSettingsModel::dismissPruneNothing()
{
    if (!pruneNothingShown_)
        return;
    pruneNothingShown_ = false;
    Q_EMIT pruneChanged();
}

QString GeneralSettingsModel::pruneConfirmationTitle() const
{
    if (!prunePlan_)
        return {};
    // Counts and sums the whole plan, while the message below names only its visible items, so the
    // count can be larger than the number of lines listed.
    return countedText("mac.settings.prune.confirm.title %lld %@", prunePlan_->items.size(),
                       library::RecordingArchive::byteCountText(prunePlan_->totalBytes()));
}

QString GeneralSettingsModel::pruneConfirmationMessageText() const
{
    return prunePlan_ ? pruneConfirmationMessage(*prunePlan_) : QString();
}

void GeneralSettingsModel::confirmPrune()
{
    if (!prunePlan_)
        return;
    // The plan is taken out before any work, so a second confirmation finds none and returns. The
    // local copy keeps it alive for performPrune.
    const library::PrunePlan plan = *std::exchange(prunePlan_, std::nullopt);
    // Sent before the pruning, so the confirmation's properties already read as closed while the
    // audio is being removed.
    Q_EMIT pruneChanged();
    performPrune(plan);
}

void GeneralSettingsModel::cancelPrune()
{
    if (!prunePlan_)
        return;
    prunePlan_.reset();
    Q_EMIT pruneChanged();
}

void GeneralSettingsModel::performPrune(const library::PrunePlan& plan)
{
    // A failed save comes after the audio went: say so, and show the disk as it is now.
    try {
        // The plan is the one the user confirmed, not a new one; the retention is read again at
        // this moment.
        const qint64 freed = environment_.prune(plan, retention());
        freed_ = library::RecordingArchive::byteCountText(freed);
        pruneFailure_.reset();
    } catch (const library::StoreError& error) {
        // Success and failure clear each other's text, so the tab never shows a freed amount
        // beside an error. StoreError has its own handler because its text comes from
        // description(), not what().
        freed_.reset();
        pruneFailure_ = text("mac.settings.recordings.pruneFailed %@", error.description());
    } catch (const std::exception& error) {
        freed_.reset();
        pruneFailure_ = text("mac.settings.recordings.pruneFailed %@", QString::fromUtf8(error.what()));
    }
    loadUsage();
}

QString GeneralSettingsModel::pruneConfirmationMessage(const library::PrunePlan& plan)
{
    // The empty second entry becomes a blank line after the opening text. With 8 visible items and
    // 2 hidden ones there follow 6 item lines, "2 more" and a line for the 2 of other accounts.
    // With exactly 6 visible items the "more" line is left out.
    QStringList lines{text("mac.settings.prune.confirm.message"), QString()};
    const QList<library::PrunePlan::Item> visible = plan.visibleItems();
    for (qsizetype i = 0; i < std::min(visible.size(), prunedLinesShown); ++i)
        lines.append(pruneLine(visible.at(i)));
    if (visible.size() > prunedLinesShown)
        lines.append(countedText("mac.settings.prune.andMore %lld", visible.size() - prunedLinesShown));
    if (plan.hiddenCount() > 0)
        lines.append(countedText("mac.settings.prune.otherAccounts %lld", plan.hiddenCount()));
    return lines.join(QLatin1Char('\n'));
}

QString GeneralSettingsModel::pruneLine(const library::PrunePlan::Item& item)
{
    const QString title = item.title.isEmpty() ? text("mac.trash.untitled") : item.title;
    // The day is the user's local one: a start at 23:30 UTC is shown as the next day in a zone two
    // hours ahead.
    const QDate day = item.startedAt.toQDateTime().toLocalTime().date();
    // The three values go into one arg call, which replaces all places at once. Chained calls
    // would also fill a "%2" that happens to stand in a meeting's title.
    return QStringLiteral("• %1 — %2 (%3)")
        .arg(title, QLocale().toString(day, QStringLiteral("d MMM yyyy")),
             library::RecordingArchive::byteCountText(item.bytes));
}

} // namespace talvo::desk

#include "moc_GeneralSettingsModel.cpp"
