#include "Talvo_Desk/MenuBar/MenuBarViewModel.h"

#include "MeetingCapture/Recorder/Policies/RecordingGuard.h"
#include "MeetingCapture/Transcript/TranscriptAssembler.h"
#include "MeetingLibrary/MeetingContext.h"
#include "MeetingLibrary/MeetingStore.h"
#include "MeetingLibrary/UnsavedMeetings.h"
#include "Networking/ServerAddress.h"
#include "Support/Texts.h"
#include "Talvo_Desk/Common/ClockText.h"
#include "Talvo_Desk/Common/Export/MeetingExporter.h"
#include "Talvo_Desk/Common/MeetingLabels.h"
#include "Talvo_Desk/Common/NoteTemplateList.h"
#include "Talvo_Desk/Common/SignInAvailability.h"
#include "Talvo_Desk/Library/LibraryLists.h"
#include "Talvo_Desk/Library/MeetingDeliveryStatusLabel.h"
#include "Talvo_Desk/MenuBar/MenuBarLog.h"
#include "Talvo_Desk/Updates/UpdateChecker.h"

#include <QDateTime>
#include <QLocale>
#include <QPointer>
#include <QVariantMap>

#include <algorithm>
#include <chrono>
#include <cmath>

namespace talvo::desk {

using capture::DetectedMeeting;
using library::ListedMeeting;

namespace {

// The first character of a word, a surrogate pair kept whole.
QString menuBarFirstCharacter(const QString& word)
{
    if (word.isEmpty())
        return {};
    return word.left(word.at(0).isHighSurrogate() && word.size() > 1 ? 2 : 1);
}

std::optional<QString> menuBarNonEmpty(const std::optional<QString>& value)
{
    return value && !value->isEmpty() ? value : std::nullopt;
}

} // namespace

MenuBarViewModel::MenuBarViewModel(MenuBarEnvironment& environment, library::MeetingStore& store, const Clock& clock,
                                   QObject* parent)
    : QObject(parent), environment_(environment), store_(store), clock_(clock), tick_(clock.now())
{
    connect(&environment_, &MenuBarEnvironment::signInChanged, this, [this] {
        emit sectionsChanged();
        emit templatesChanged();
        // Unread, the first question reads them for the account signed in by then.
        if (recentsRead_)
            reloadRecents();
    });
    connect(&environment_, &MenuBarEnvironment::appStateChanged, this, [this] {
        emit sectionsChanged();
        emit templatesChanged();
    });
    connect(&environment_, &MenuBarEnvironment::suggestionChanged, this, &MenuBarViewModel::suggestionChanged);
    connect(&environment_, &MenuBarEnvironment::recordingChanged, this, [this] {
        emit sectionsChanged();
        emit recordingChanged();
        emit templatesChanged();
        emit tickChanged();
    });
    connect(&environment_, &MenuBarEnvironment::transcriptChanged, this, &MenuBarViewModel::transcriptChanged);
    connect(&environment_, &MenuBarEnvironment::levelsChanged, this, &MenuBarViewModel::levelsChanged);
    connect(&environment_, &MenuBarEnvironment::unsavedChanged, this, &MenuBarViewModel::unsavedChanged);
    connect(&environment_.updates(), &UpdateChecker::availableChanged, this, &MenuBarViewModel::updateChanged);
    connect(&store_, &library::MeetingStore::meetingsSaved, this, [this] { scheduleRecentsReload(); });
    connectTemplates();
    showingDone_.markFinished();
}

MenuBarViewModel::~MenuBarViewModel() { tickTimer_.cancel(); }

void MenuBarViewModel::connectTemplates()
{
    NoteTemplateList* list = environment_.templates();
    if (list == connectedTemplates_)
        return;
    if (connectedTemplates_)
        disconnect(connectedTemplates_, nullptr, this, nullptr);
    connectedTemplates_ = list;
    if (list)
        connect(list, &NoteTemplateList::templatesChanged, this, &MenuBarViewModel::templatesChanged);
}

// ---- the window's life

void MenuBarViewModel::shown()
{
    tick_ = clock_.now();
    emit tickChanged();
    emit suggestionChanged();
    connectTemplates();
    if (!isShown_) {
        isShown_ = true;
        scheduleTick();
    }
    showingDone_ = WorkCompletion();
    [](QPointer<MenuBarViewModel> self, WorkCompletion done) -> QCoro::Task<> {
        if (self) {
            auto showing = self->runShowingTask();
            co_await showing;
        }
        done.markFinished();
    }(QPointer<MenuBarViewModel>(this), showingDone_);
}

void MenuBarViewModel::hidden()
{
    isShown_ = false;
    tickTimer_.cancel();
}

QCoro::Task<> MenuBarViewModel::runShowingTask()
{
    QPointer<MenuBarViewModel> self(this);
    if (environment_.signInState() == SignIn::signedIn) {
        if (NoteTemplateList* list = environment_.templates()) {
            auto refreshing = list->refresh();
            co_await refreshing;
            if (!self)
                co_return;
        }
    }
    if (mayCheckDisk()) {
        auto checking = checkDisk();
        co_await checking;
        if (!self)
            co_return;
    }
    auto updating = environment_.updates().checkIfDue(UpdateChecker::dailyInterval);
    co_await updating;
}

bool MenuBarViewModel::mayCheckDisk() const
{
    // While saving before the quit the recorder is about to go: a question to it then could still be waiting for
    // its answer when the app ends.
    return environment_.recordingPhase() != RecordingPhase::recording && !environment_.isSavingBeforeQuit();
}

QCoro::Task<> MenuBarViewModel::checkDisk()
{
    QPointer<MenuBarViewModel> self(this);
    auto checking = environment_.diskPreflight();
    std::optional<capture::DiskPreflight> result = co_await checking;
    if (!self || !result)
        co_return;
    preflight_ = std::make_unique<capture::DiskPreflight>(std::move(*result));
    emit preflightChanged();
    emit sectionsChanged();
}

void MenuBarViewModel::scheduleTick()
{
    tickTimer_.cancel();
    tickTimer_ = clock_.after(std::chrono::seconds(1), this, [this] { onTick(); });
}

void MenuBarViewModel::onTick()
{
    if (!isShown_)
        return;
    tick_ = clock_.now();
    emit tickChanged();
    emit suggestionChanged();
    const auto wholeSeconds = static_cast<qint64>(std::floor(tick_.secondsSince1970));
    if (wholeSeconds % diskCheckPeriod == 0 && mayCheckDisk()) {
        // Not tied to the window: it runs to its end and the last to end wins.
        [](QPointer<MenuBarViewModel> self) -> QCoro::Task<> {
            if (!self)
                co_return;
            auto checking = self->checkDisk();
            co_await checking;
        }(QPointer<MenuBarViewModel>(this));
    }
    scheduleTick();
}

// ---- sections

QString MenuBarViewModel::stateSection() const
{
    switch (environment_.signInState()) {
    case SignIn::unknown:
        return QStringLiteral("waiting");
    case SignIn::signedOut:
        // A sign-in that can never happen leaves what works without an account.
        if (canSignIn())
            return QStringLiteral("signIn");
        break;
    case SignIn::signedIn:
        break;
    }
    const RecordingPhase phase = environment_.recordingPhase();
    return phase == RecordingPhase::recording || phase == RecordingPhase::finishing ? QStringLiteral("recording")
                                                                                    : QStringLiteral("idle");
}

QString MenuBarViewModel::configurationErrorText() const
{
    const auto error = environment_.configurationError();
    return error ? text("mac.menubar.configMissing %@", *error) : QString();
}

QString MenuBarViewModel::signInUnavailableText() const
{
    if (environment_.signInState() != SignIn::signedOut)
        return {};
    return signInUnavailableNote(environment_.signInUnavailableReason(), environment_.configurationError().has_value());
}

// ---- suggestion and start

QString MenuBarViewModel::suggestionTitle() const
{
    const auto meeting = environment_.suggestion();
    return meeting ? meeting->title : QString();
}

QString MenuBarViewModel::suggestionWording() const
{
    const auto meeting = environment_.suggestion();
    return meeting ? suggestionWording(*meeting, tick_) : QString();
}

QString MenuBarViewModel::suggestionWording(const DetectedMeeting& meeting, Date tick)
{
    if (meeting.origin == DetectedMeeting::Origin::runningApp)
        return text("mac.suggestion.callInProgress");
    const double minutes = std::ceil(meeting.startDate.secondsSince(tick) / 60.0);
    if (!(minutes >= 1))
        return text("mac.suggestion.fromCalendar");
    return text("mac.suggestion.startsIn %lld", static_cast<qint64>(std::min(minutes, 1e12)));
}

QString MenuBarViewModel::suggestionSymbol() const
{
    const auto meeting = environment_.suggestion();
    return meeting && meeting->origin == DetectedMeeting::Origin::calendar ? QStringLiteral("calendar")
                                                                           : QStringLiteral("video.fill");
}

QString MenuBarViewModel::suggestionAttendees() const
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

QString MenuBarViewModel::startEyebrow() const
{
    return hasSuggestion() ? text("mac.menubar.notInCalendar") : text("mac.menubar.recordMeeting");
}

void MenuBarViewModel::setManualTitle(const QString& title)
{
    if (title == manualTitle_)
        return;
    manualTitle_ = title;
    emit manualTitleChanged();
}

bool MenuBarViewModel::isStartBlocked() const
{
    if (preflight_ && preflight_->kind == capture::DiskPreflight::Kind::refused)
        return true;
    return environment_.recordingPhase() != RecordingPhase::idle;
}

QString MenuBarViewModel::startHelp() const { return text("mac.menubar.startHelp %@", hotKeyLabel()); }

void MenuBarViewModel::startSuggested()
{
    const auto meeting = environment_.suggestion();
    if (!meeting)
        return;
    [](QPointer<MenuBarViewModel> self, DetectedMeeting suggested) -> QCoro::Task<> {
        if (!self)
            co_return;
        auto starting = self->start(suggested.title, suggested);
        co_await starting;
    }(QPointer<MenuBarViewModel>(this), *meeting);
}

void MenuBarViewModel::startManual()
{
    [](QPointer<MenuBarViewModel> self, QString title) -> QCoro::Task<> {
        if (!self)
            co_return;
        auto starting = self->start(title, std::nullopt);
        co_await starting;
    }(QPointer<MenuBarViewModel>(this), manualTitle_);
}

QCoro::Task<> MenuBarViewModel::start(QString title, std::optional<DetectedMeeting> meeting)
{
    QPointer<MenuBarViewModel> self(this);
    QPointer<MenuBarEnvironment> environment(&environment_);
    const std::optional<DetectedMeeting> resolved = meeting ? meeting : environment_.currentMeeting(clock_.now());
    auto starting = environment_.startRecording(title, resolved);
    co_await starting;
    if (resolved && environment)
        environment->markSuggestionHandled(*resolved);
    if (self)
        self->setManualTitle(QString());
}

// ---- status lines

QString MenuBarViewModel::preflightKind() const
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
    return preflight_->recordable() > 0 ? QStringLiteral("autonomy") : QStringLiteral("none");
}

QString MenuBarViewModel::preflightText() const
{
    const QString kind = preflightKind();
    if (kind == QLatin1String("autonomy"))
        return text("mac.menubar.autonomy %@", capture::RecordingGuardStatus::durationText(preflight_->recordable()));
    if (kind == QLatin1String("none"))
        return {};
    return preflight_->message;
}

bool MenuBarViewModel::showsUnsaved() const { return environment_.unsaved().lastError().has_value(); }

QString MenuBarViewModel::unsavedErrorText() const
{
    const auto error = environment_.unsaved().lastError();
    return error ? text("mac.session.saveFailed %@", *error) : QString();
}

QString MenuBarViewModel::unsavedCountText() const
{
    const int count = environment_.unsaved().count();
    return count >= 2 ? text("mac.session.unsavedCount %lld", qint64(count)) : QString();
}

QString MenuBarViewModel::rescueKind() const
{
    const library::UnsavedMeetings& unsaved = environment_.unsaved();
    if (!unsaved.missingRescueIDs().isEmpty())
        return QStringLiteral("failed");
    if (!unsaved.reducedRescueIDs().isEmpty())
        return QStringLiteral("reduced");
    return QStringLiteral("none");
}

// ---- templates

bool MenuBarViewModel::showsTemplatePicker() const
{
    const NoteTemplateList* list = environment_.templates();
    return list && !list->templates().isEmpty();
}

QVariantList MenuBarViewModel::templateOptions() const
{
    QVariantList options;
    if (const NoteTemplateList* list = environment_.templates()) {
        for (const NoteTemplateOption& option : list->templates())
            options.append(QVariantMap{{QStringLiteral("key"), option.key},
                                       {QStringLiteral("name"), option.name},
                                       {QStringLiteral("description"), option.description}});
    }
    return options;
}

std::optional<QString> MenuBarViewModel::selectedTemplate() const
{
    return stateSection() == QLatin1String("recording") ? environment_.sessionTemplateKey()
                                                        : environment_.pendingTemplateKey();
}

QString MenuBarViewModel::selectedTemplateKey() const { return selectedTemplate().value_or(QString()); }

QString MenuBarViewModel::selectedTemplateName() const
{
    const auto key = selectedTemplate();
    const NoteTemplateList* list = environment_.templates();
    if (key && list) {
        if (const auto option = list->templateForKey(*key))
            return option->name;
    }
    return text("mac.template.none");
}

QString MenuBarViewModel::templateHelp() const
{
    const auto key = selectedTemplate();
    const NoteTemplateList* list = environment_.templates();
    if (key && list) {
        if (const auto option = list->templateForKey(*key))
            return option->description;
    }
    return text("mac.template.pickerHelp");
}

void MenuBarViewModel::chooseTemplate(const QString& key)
{
    const std::optional<QString> chosen = key.isEmpty() ? std::nullopt : std::optional<QString>(key);
    if (stateSection() == QLatin1String("recording"))
        environment_.chooseTemplate(chosen);
    else
        environment_.setPendingTemplateKey(chosen);
    emit templatesChanged();
}

// ---- recent meetings

void MenuBarViewModel::scheduleRecentsReload()
{
    if (!recentsRead_ || recentsReloadPending_)
        return;
    recentsReloadPending_ = true;
    // One read for the saves of one turn.
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (recentsReloadPending_)
                reloadRecents();
        },
        Qt::QueuedConnection);
}

const QList<ListedMeeting>& MenuBarViewModel::recentMeetings() const
{
    if (!recentsRead_) {
        // The first read tells nobody: no one has seen the recents before, and a view asking from a binding must not
        // be told of a change in the middle of its read.
        recentsRead_ = true;
        if (std::optional<QList<ListedMeeting>> recents = readRecents())
            recents_ = std::move(*recents);
    }
    return recents_;
}

std::optional<QList<ListedMeeting>> MenuBarViewModel::readRecents() const
{
    QList<ListedMeeting> all;
    try {
        all = store_.mainContext().fetchListing();
    } catch (const std::exception& error) {
        qCWarning(lcMenuBar).noquote()
            << QStringLiteral("Riunioni recenti non lette: %1").arg(QString::fromUtf8(error.what()));
        return std::nullopt;
    }
    return recentMeetings(std::move(all), environment_.currentOwnerSubject());
}

void MenuBarViewModel::reloadRecents()
{
    recentsReloadPending_ = false;
    recentsRead_ = true;
    std::optional<QList<ListedMeeting>> recents = readRecents();
    if (!recents || *recents == recents_)
        return;
    recents_ = std::move(*recents);
    emit recentsChanged();
}

QList<ListedMeeting> MenuBarViewModel::recentMeetings(QList<ListedMeeting> all, const std::optional<QString>& subject)
{
    QList<ListedMeeting> recents;
    if (!subject || subject->isEmpty())
        return recents;
    LibraryLists::sortNewestFirst(all);
    for (ListedMeeting& meeting : all) {
        if (recents.size() == recentCount)
            break;
        if (meeting.ownerSubject != subject || meeting.isInCapture() || meeting.deletedAt)
            continue;
        recents.append(std::move(meeting));
    }
    return recents;
}

QVariantList MenuBarViewModel::recentMeetingRows() const
{
    const Date now = clock_.now();
    const MeetingRowTimes times(QDateTime::fromMSecsSinceEpoch(qint64(now.milliseconds())), QLocale());
    QVariantList rows;
    for (const ListedMeeting& meeting : recentMeetings()) {
        rows.append(QVariantMap{
            {QStringLiteral("id"), meeting.id},
            {QStringLiteral("title"), meeting.title},
            {QStringLiteral("timeText"), times.text(meeting.startedAt)},
            {QStringLiteral("deliverySymbol"), MeetingDeliveryStatusLabel::symbolName(meeting.deliveryState)},
            {QStringLiteral("deliveryText"), MeetingDeliveryStatusLabel::text(meeting.deliveryState)},
            {QStringLiteral("deliveryFailed"), MeetingDeliveryStatusLabel::isFailure(meeting.deliveryState)},
        });
    }
    return rows;
}

// ---- recording

QString MenuBarViewModel::clockText() const
{
    const auto startedAt = environment_.recordingStartedAt();
    return formatClock(startedAt ? tick_.secondsSince(*startedAt) : 0);
}

bool MenuBarViewModel::showsSpeakers() const
{
    const meeting::SpeakerRoster& roster = environment_.roster();
    return roster.me || roster.counterpart || roster.counterpartDisclosure();
}

QString MenuBarViewModel::microphoneSpeaker() const
{
    return speakerName(environment_.roster().speakerLabel(meeting::SpeakerTrack::microphone));
}

QString MenuBarViewModel::systemSpeaker() const
{
    return speakerName(environment_.roster().speakerLabel(meeting::SpeakerTrack::system));
}

QString MenuBarViewModel::counterpartDisclosure() const
{
    return environment_.roster().counterpartDisclosure().value_or(QString());
}

void MenuBarViewModel::copyTranscript()
{
    const auto turns =
        capture::TranscriptAssembler::segments(environment_.segments(), environment_.roster(), transcriptJoinGap);
    if (!MeetingExporter::copyTranscriptToClipboard(turns, MeetingExporter::systemClipboard()))
        return;
    if (!didCopyTranscript_) {
        didCopyTranscript_ = true;
        emit didCopyTranscriptChanged();
    }
    // Each copy counts its own time; the first to end takes the label away.
    clock_.after(std::chrono::milliseconds(qint64(copiedFeedbackSeconds * 1000)), this, [this] {
        if (!didCopyTranscript_)
            return;
        didCopyTranscript_ = false;
        emit didCopyTranscriptChanged();
    });
}

void MenuBarViewModel::finish()
{
    // The library comes up first, where the finished meeting will be listed.
    environment_.showLibrary();
    [](QPointer<MenuBarEnvironment> environment) -> QCoro::Task<> {
        if (!environment)
            co_return;
        auto stopping = environment->stopRecording();
        co_await stopping;
    }(QPointer<MenuBarEnvironment>(&environment_));
}

// ---- update banner

bool MenuBarViewModel::showsUpdate() const { return environment_.updates().available().has_value(); }

QString MenuBarViewModel::updateTitle() const
{
    const auto& release = environment_.updates().available();
    return release ? text("mac.update.available %@", release->version) : QString();
}

QString MenuBarViewModel::updateNotes() const
{
    const auto& release = environment_.updates().available();
    return release ? release->notes.value_or(QString()) : QString();
}

bool MenuBarViewModel::showsUpdateLink() const
{
    const auto& release = environment_.updates().available();
    if (!release || release->url.trimmed().isEmpty())
        return false;
    const QUrl address(release->url, QUrl::StrictMode);
    return address.isValid() && net::isAcceptableServerAddress(address);
}

void MenuBarViewModel::openUpdateLink()
{
    if (!showsUpdateLink())
        return;
    environment_.openAddress(QUrl(environment_.updates().available()->url, QUrl::StrictMode));
}

// ---- footer

QString MenuBarViewModel::initials(const auth::AuthUser& user)
{
    QString source = user.subject;
    if (user.name) {
        source = *user.name;
    } else if (user.email) {
        const QStringList pieces = user.email->split(u'@', Qt::SkipEmptyParts);
        if (!pieces.isEmpty())
            source = pieces.first();
    }
    static const QRegularExpression separators(QStringLiteral("[ ._-]"));
    const QStringList words = source.split(separators, Qt::SkipEmptyParts);
    QString result;
    for (qsizetype i = 0; i < std::min<qsizetype>(2, words.size()); ++i)
        result += menuBarFirstCharacter(words.at(i));
    if (result.isEmpty())
        result = menuBarFirstCharacter(source);
    return result.toUpper();
}

QString MenuBarViewModel::accountInitials() const
{
    const auto user = environment_.signedInUser();
    // A blank name leaves no letter: the avatar then shows the person symbol.
    return user ? initials(*user).trimmed() : QString();
}

QString MenuBarViewModel::accountText() const
{
    const auto user = environment_.signedInUser();
    if (!user)
        return {};
    return menuBarNonEmpty(user->email).value_or(menuBarNonEmpty(user->name).value_or(user->subject));
}

QString MenuBarViewModel::accountHelp() const
{
    const auto user = environment_.signedInUser();
    if (!user)
        return {};
    return menuBarNonEmpty(user->name).value_or(menuBarNonEmpty(user->email).value_or(user->subject));
}

void MenuBarViewModel::quit()
{
    if (environment_.isSavingBeforeQuit())
        return;
    environment_.quit();
}

void MenuBarViewModel::setRecordingCard(RecordingInProgressCardModel* card)
{
    if (recordingCard_ == card)
        return;
    recordingCard_ = card;
    Q_EMIT recordingCardChanged();
}

} // namespace talvo::desk
