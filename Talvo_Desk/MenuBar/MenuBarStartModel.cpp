/*
 * Turns the environment's suggestion, recording phase and errors, plus the last disk verdict held
 * here, into the texts and flags of the start area. Readers ask the environment afresh on each
 * call; only the tick, the verdict and the typed title are stored. Both ways to start, suggested
 * and manual, launch a small coroutine that ends in start(), which picks the meeting, awaits the
 * recording's start and then tidies up. Since the model may be destroyed during an await, those
 * coroutines hold guarded pointers.
 */
#include "Talvo_Desk/MenuBar/MenuBarStartModel.h"

#include "MeetingCapture/Recorder/Policies/RecordingGuard.h"
#include "Support/Texts.h"
#include "Talvo_Desk/MenuBar/MenuBarEnvironment.h"

#include <QPointer>
#include <QStringList>

#include <algorithm>
#include <cmath>

namespace talvo::desk {

using capture::DetectedMeeting;

MenuBarStartModel::MenuBarStartModel(MenuBarEnvironment& environment, const Clock& clock, QObject* parent)
    : MenuBarPartModel(environment, parent), clock_(clock), tick_(clock.now())
{
    takeFirstLook();
}

// Defined here because the header only forward-declares DiskPreflight, and unique_ptr needs the
// complete type to delete it.
MenuBarStartModel::~MenuBarStartModel() = default;

void MenuBarStartModel::setTick(Date tick)
{
    tick_ = tick;
    refresh();
}

void MenuBarStartModel::setPreflight(capture::DiskPreflight preflight)
{
    preflight_ = std::make_unique<capture::DiskPreflight>(std::move(preflight));
    refresh();
}

// ---- the suggestion

bool MenuBarStartModel::hasSuggestion() const { return environment_.suggestion().has_value(); }

QString MenuBarStartModel::suggestionTitle() const
{
    const auto meeting = environment_.suggestion();
    return meeting ? meeting->title : QString();
}

QString MenuBarStartModel::suggestionWording() const
{
    const auto meeting = environment_.suggestion();
    return meeting ? suggestionWording(*meeting, tick_) : QString();
}

// Minutes are rounded up: 61 s ahead reads as 2, 30 s as 1, and a start that is now or past gives
// 0 or less and takes the plain calendar wording. A running app's call has no countdown.
QString MenuBarStartModel::suggestionWording(const DetectedMeeting& meeting, Date tick)
{
    if (meeting.origin == DetectedMeeting::Origin::runningApp)
        return text("mac.suggestion.callInProgress");
    const double minutes = std::ceil(meeting.startDate.secondsSince(tick) / 60.0);
    // Written as a negation so that a NaN also lands here and never reaches the integer cast; the
    // cap below keeps huge values within qint64.
    if (!(minutes >= 1))
        return text("mac.suggestion.fromCalendar");
    return text("mac.suggestion.startsIn %lld", static_cast<qint64>(std::min(minutes, 1e12)));
}

QString MenuBarStartModel::suggestionSymbol() const
{
    const auto meeting = environment_.suggestion();
    return meeting && meeting->origin == DetectedMeeting::Origin::calendar ? QStringLiteral("calendar")
                                                                           : QStringLiteral("video.fill");
}

QString MenuBarStartModel::suggestionAttendees() const
{
    const auto meeting = environment_.suggestion();
    if (!meeting)
        return {};
    QStringList names;
    for (const auto& attendee : meeting->attendees) {
        if (names.size() == shownAttendees)
            break;
        names.append(attendee.name);
    }
    return names.join(QStringLiteral(", "));
}

// ---- the start controls

QString MenuBarStartModel::startEyebrow() const
{
    return hasSuggestion() ? text("mac.menubar.notInCalendar") : text("mac.menubar.recordMeeting");
}

void MenuBarStartModel::setManualTitle(const QString& title)
{
    if (title == manualTitle_)
        return;
    manualTitle_ = title;
    Q_EMIT manualTitleChanged();
}

// No verdict yet does not block. A refused disk does, and so does a recording phase other than
// idle, which includes finishing.
bool MenuBarStartModel::isStartBlocked() const
{
    if (preflight_ && preflight_->kind == capture::DiskPreflight::Kind::refused)
        return true;
    return environment_.recordingPhase() != RecordingPhase::idle;
}

QString MenuBarStartModel::hotKeyLabel() const { return environment_.recordShortcutLabel(); }

QString MenuBarStartModel::startHelp() const { return text("mac.menubar.startHelp %@", hotKeyLabel()); }

void MenuBarStartModel::startSuggested()
{
    const auto meeting = environment_.suggestion();
    if (!meeting)
        return;
    // The lambda takes parameters instead of captures: parameters live in the coroutine's frame,
    // while captures would die with the temporary lambda at the first suspension.
    [](QPointer<MenuBarStartModel> self, DetectedMeeting suggested) -> QCoro::Task<> {
        if (!self)
            co_return;
        auto starting = self->start(suggested.title, suggested);
        co_await starting;
    }(QPointer<MenuBarStartModel>(this), *meeting);
}

void MenuBarStartModel::startManual()
{
    // The title is copied now, so typing during the start does not alter it.
    [](QPointer<MenuBarStartModel> self, QString title) -> QCoro::Task<> {
        if (!self)
            co_return;
        auto starting = self->start(title, std::nullopt);
        co_await starting;
    }(QPointer<MenuBarStartModel>(this), manualTitle_);
}

QCoro::Task<> MenuBarStartModel::start(QString title, std::optional<DetectedMeeting> meeting)
{
    QPointer<MenuBarStartModel> self(this);
    // Guarded separately from the model, so the suggestion can still be marked handled when only
    // the model has gone.
    QPointer<MenuBarEnvironment> environment(&environment_);
    // A manual start passes no meeting and so takes the one current at this moment, if there is
    // one.
    const std::optional<DetectedMeeting> resolved = meeting ? meeting : environment_.currentMeeting(clock_.now());
    auto starting = environment_.startRecording(title, resolved);
    co_await starting;
    if (resolved && environment)
        environment->markSuggestionHandled(*resolved);
    if (self)
        self->setManualTitle(QString());
}

// ---- the lines below

QString MenuBarStartModel::preflightKind() const
{
    if (!preflight_)
        return QStringLiteral("none");
    switch (preflight_->kind) {
    case capture::DiskPreflight::Kind::warning:
        return QStringLiteral("warning");
    case capture::DiskPreflight::Kind::refused:
        return QStringLiteral("error");
    case capture::DiskPreflight::Kind::ok:
        break;
    }
    // An ok verdict is worth a line only when some recordable time is left to tell.
    return preflight_->recordable() > 0 ? QStringLiteral("autonomy") : QStringLiteral("none");
}

QString MenuBarStartModel::preflightText() const
{
    // Going through preflightKind() also covers the null verdict: it yields "none", so both
    // dereferences below have a verdict to read.
    const QString kind = preflightKind();
    if (kind == QLatin1String("autonomy"))
        return text("mac.menubar.autonomy %@", capture::RecordingGuardStatus::durationText(preflight_->recordable()));
    if (kind == QLatin1String("none"))
        return {};
    return preflight_->message;
}

QString MenuBarStartModel::sessionErrorText() const { return environment_.sessionError().value_or(QString()); }

bool MenuBarStartModel::isCopilotReady() const { return environment_.isCopilotReady(); }

} // namespace talvo::desk

#include "moc_MenuBarStartModel.cpp"
