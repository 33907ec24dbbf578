#include "Talvo_Desk/MeetingDetail/MeetingDetailViewModel.h"

#include "MeetingCapture/Transcript/SpeechTallies.h"
#include "MeetingLibrary/MeetingStore.h"
#include "Support/Settings.h"
#include "Support/Texts.h"
#include "Talvo_Desk/Common/ClockText.h"
#include "Talvo_Desk/Common/LibraryNavigation.h"
#include "Talvo_Desk/Common/MeetingLabels.h"
#include "Talvo_Desk/DealSheet/EntityPickerViewModel.h"
#include "Talvo_Desk/MeetingDetail/LocalTranscriptionOffer.h"
#include "Talvo_Desk/MeetingDetail/MeetingShareMenuModel.h"
#include "Talvo_Desk/MeetingDetail/RecoveryViewModels.h"
#include "Talvo_Desk/MeetingDetail/SpeakingShareModels.h"

#include <QKeySequence>
#include <QLocale>
#include <QLoggingCategory>
#include <QRegularExpression>
#include <QVariantMap>

namespace talvo::desk {

Q_LOGGING_CATEGORY(lcMeetingDetail, "talvo.desk.meetingdetail")

namespace {

using designkit::AppPalette;
using designkit::CalloutTone;
using library::CaptureState;
using library::DeliveryState;

bool detailHasText(const std::optional<QString>& value) { return value && !value->isEmpty(); }

QVariantMap detailNotice(const QString& kind, const QString& text, CalloutTone tone)
{
    return {{QStringLiteral("kind"), kind},
            {QStringLiteral("text"), text},
            {QStringLiteral("tone"), static_cast<int>(tone)}};
}

QString detailHostOf(const QString& origin) { return QUrl(origin).host(); }

// The locale's long date without its year and with the short month: the
// weekday, the day and the month in the order and with the words and signs
// the locale writes them ("giovedì 6 mar", "Thursday, Mar 6", "Donnerstag,
// 6. März", "3月6日木曜日"). The year goes with what joins it to the rest.
QString dayFormat(const QLocale& locale)
{
    static const QRegularExpression trailingYear(QStringLiteral(R"((?:[\s,./-]|'[^']*')*y+(?:[\s,.]|'[^']*')*$)"));
    static const QRegularExpression leadingYear(QStringLiteral(R"(^y+(?:[^A-Za-z']|'[^']*')*)"));
    QString format = locale.dateFormat(QLocale::LongFormat);
    format.remove(trailingYear);
    format.remove(leadingYear);
    format.replace(QStringLiteral("MMMM"), QStringLiteral("MMM"));
    return format;
}

} // namespace

MeetingDetailViewModel::MeetingDetailViewModel(Dependencies dependencies, QObject* parent)
    : QObject(parent)
    , deps_(std::move(dependencies))
    , environment_(*deps_.environment)
    , translation_(std::make_unique<MeetingTranslationModel>(
          nullptr, MeetingTranslationModel::Dependencies{deps_.store, deps_.delivery, deps_.clock, deps_.locale}))
    , speakingShare_(std::make_unique<SpeakingShareModel>(false))
{
    connect(&environment_, &MeetingDetailEnvironment::backendChanged, this, &MeetingDetailViewModel::refresh);
    connect(&environment_, &MeetingDetailEnvironment::localTranscriptionChanged, this,
            &MeetingDetailViewModel::refresh);
    connect(&environment_, &MeetingDetailEnvironment::templatesChanged, this, &MeetingDetailViewModel::refresh);
    connect(translation_.get(), &MeetingTranslationModel::changed, this, [this] {
        // The translation's messages take the first place among the notices
        // like every other action's; its busy time is the view's.
        const auto& message = translation_->feedback();
        if (message != lastTranslationFeedback_) {
            lastTranslationFeedback_ = message;
            if (message)
                feedback_ = message;
        }
        if (shareMenu_)
            shareMenu_->setTranslation(translation_->activeTranslation());
        refresh();
    });
    if (deps_.navigation) {
        connect(deps_.navigation, &LibraryNavigation::selectedMeetingIDChanged, this,
                &MeetingDetailViewModel::followNavigation);
        followNavigation();
    }
}

MeetingDetailViewModel::~MeetingDetailViewModel() = default;

void MeetingDetailViewModel::setRecoveredCallout(std::unique_ptr<RecoveredMeetingCalloutModel> callout)
{
    std::unique_ptr<RecoveredMeetingCalloutModel> replaced = std::exchange(recoveredCallout_, std::move(callout));
    emit recoveredCalloutChanged();
    // The views drop the old callout on the signal; deleted at once, a view
    // still holding it would read a deleted object.
    if (replaced)
        replaced.release()->deleteLater();
}

void MeetingDetailViewModel::followNavigation()
{
    const std::optional<QString>& id = deps_.navigation->selectedMeetingID();
    if (!id || !deps_.store) {
        setMeeting(nullptr);
        return;
    }
    try {
        setMeeting(deps_.store->mainContext().fetch(*id));
    } catch (const std::exception& error) {
        qCWarning(lcMeetingDetail).noquote()
            << QStringLiteral("Riunione %1 non letta: %2").arg(*id, QString::fromUtf8(error.what()));
        setMeeting(nullptr);
    }
}

void MeetingDetailViewModel::setMeeting(library::StoredMeetingPtr meeting)
{
    if (meeting == meeting_)
        return;
    disconnect(meetingConnection_);
    meeting_ = std::move(meeting);
    // The view may still be bound to the old menu until it hears of the new one.
    if (shareMenu_)
        shareMenu_.release()->deleteLater();
    isDealSheetOpen_ = false;
    translation_->setMeeting(meeting_);
    lastTranslationFeedback_ = translation_->feedback();
    if (meeting_) {
        meetingConnection_ =
            connect(meeting_.get(), &library::StoredMeeting::propertyChanged, this, &MeetingDetailViewModel::refresh);
        MeetingShareMenuModel::Dependencies share;
        share.savePanel = deps_.savePanel;
        share.clipboard = deps_.clipboard;
        share.settings = deps_.settings;
        share.openUrl = [this](const QUrl& url) { return environment_.openUrl(url); };
        share.backendPair = environment_.backendPair();
        share.onFeedback = [this](const MeetingFeedback& message) { showFeedback(message.text, message.tone); };
        shareMenu_ = std::make_unique<MeetingShareMenuModel>(
            meeting_, MeetingShareMenuModel::PrimaryAction::repeatExport, false, std::move(share));
    }
    emit meetingChanged();
    emit viewStateChanged();
    refresh();
}

void MeetingDetailViewModel::refresh()
{
    if (meeting_) {
        speakingShare_->setCounterpartSingular(meeting::SpeakerRoster(meeting_->attendees()).counterpartIsSingular());
        speakingShare_->setShare(capture::SpeakingShare::from(meeting_->segments(), meeting_->ownSpeakerName(),
                                                              meeting_->systemAudioMissing()));
    } else
        speakingShare_->setShare(std::nullopt);
    emit changed();
}

QString MeetingDetailViewModel::meetingID() const { return meeting_ ? meeting_->id() : QString(); }

bool MeetingDetailViewModel::showsCaptureInProgress() const { return meeting_ && meeting_->isInCapture(); }

// ---- header

QString MeetingDetailViewModel::templateTitle() const
{
    if (!meeting_)
        return {};
    const std::optional<QString> key = meeting_->templateKey();
    if (!key)
        return text("mac.finished.title");
    return environment_.templateName(*key).value_or(*key);
}

// The back key as the desktop writes it, as the command palette names it.
QString MeetingDetailViewModel::homeShortcutHelp()
{
    return text("mac.nav.home")
        + QStringLiteral(" (%1)").arg(QKeySequence(Qt::ALT | Qt::Key_Left).toString(QKeySequence::NativeText));
}

QString MeetingDetailViewModel::title() const { return meeting_ ? meeting_->title() : QString(); }

QString MeetingDetailViewModel::dateText() const
{
    if (!meeting_)
        return {};
    const QDateTime local = meeting_->startedAt().toQDateTime().toLocalTime();
    const QLocale locale;
    return locale.toString(local.date(), dayFormat(locale)) + u' '
        + locale.toString(local.time(), QLocale::ShortFormat);
}

QString MeetingDetailViewModel::durationText() const
{
    return meeting_ ? formatClock(meeting_->durationSeconds()) : QString();
}

QString MeetingDetailViewModel::attendeesText() const
{
    if (!meeting_)
        return {};
    QStringList names;
    for (const meeting::MeetingAttendee& attendee : meeting_->attendees())
        names.append(attendee.name);
    return names.join(QStringLiteral(", "));
}

// The window's title writes the date as the detail's header does: one date
// style for the one place.
QString MeetingDetailViewModel::windowSubtitle() const { return dateText(); }

QString MeetingDetailViewModel::deliveryLabel() const
{
    return meeting_ ? deliveryStateLabel(meeting_->deliveryState()) : QString();
}

QString MeetingDetailViewModel::deliveryIcon() const
{
    switch (meeting_ ? meeting_->deliveryState() : DeliveryState::pending) {
    case DeliveryState::pending:
        return QStringLiteral("clock");
    case DeliveryState::sending:
        return QStringLiteral("arrow.up.circle");
    case DeliveryState::delivered:
        return QStringLiteral("checkmark.circle.fill");
    case DeliveryState::failed:
        return QStringLiteral("exclamationmark.triangle.fill");
    }
    return QStringLiteral("clock");
}

designkit::PaletteColor MeetingDetailViewModel::deliveryTint() const
{
    switch (meeting_ ? meeting_->deliveryState() : DeliveryState::pending) {
    case DeliveryState::pending:
        return AppPalette::secondary();
    case DeliveryState::sending:
        return AppPalette::accent();
    case DeliveryState::delivered:
        return AppPalette::systemGreen();
    case DeliveryState::failed:
        return AppPalette::systemRed();
    }
    return AppPalette::secondary();
}

bool MeetingDetailViewModel::showsRecoveredBadge() const
{
    return meeting_ && meeting_->captureState() == CaptureState::recovered;
}

routing::MeetingBackend MeetingDetailViewModel::meetingBackend() const
{
    if (!meeting_)
        return routing::MeetingBackend::unknown();
    return routing::MeetingBackend::resolve(meeting_->remoteOrigin(), meeting_->isLinkedToCrm(),
                                            environment_.backendPair());
}

std::optional<QUrl> MeetingDetailViewModel::crmLink() const
{
    if (!meeting_)
        return std::nullopt;
    // The identifier goes in as one encoded path segment.
    return routing::BackendLinks::transcriptURL(meetingBackend(), meeting_->remoteTranscriptID(),
                                                environment_.backendPair());
}

// ---- action row

bool MeetingDetailViewModel::isWorking() const { return sending_ || translation_->isWorking(); }

bool MeetingDetailViewModel::showsSendButton() const
{
    return meeting_ && meeting_->deliveryState() != DeliveryState::delivered && meeting_->ownerSubject().has_value();
}

QString MeetingDetailViewModel::sendButtonTitle() const
{
    if (!meeting_)
        return {};
    if (meeting_->deliveryState() == DeliveryState::failed)
        return text("mac.finished.retrySend");
    return meeting_->segments().isEmpty() ? text("mac.common.sendToCrm") : text("mac.common.sendTextToCrm");
}

QString MeetingDetailViewModel::sendHelp() const { return sendButtonTitle() + QStringLiteral(" (Ctrl+↩)"); }

bool MeetingDetailViewModel::sendProminent() const
{
    return !(meeting_ && meeting_->deliveryState() == DeliveryState::failed && canTranscribeLocally());
}

bool MeetingDetailViewModel::sendEnabled() const
{
    return meeting_ && !isWorking() && meeting_->deliveryState() != DeliveryState::sending;
}

bool MeetingDetailViewModel::canTranscribeLocally() const
{
    return meeting_ && offersLocalTranscription(*meeting_, environment_.canTranscribeLocally());
}

bool MeetingDetailViewModel::isTranscribing() const
{
    return meeting_ && environment_.locallyTranscribingMeetingID() == meeting_->id();
}

bool MeetingDetailViewModel::transcribeEnabled() const { return meeting_ && !isTranscribing() && !isWorking(); }

bool MeetingDetailViewModel::transcribeProminent() const
{
    return meeting_ && meeting_->deliveryState() == DeliveryState::failed;
}

QString MeetingDetailViewModel::linkButtonTitle() const
{
    if (meeting_ && meeting_->linkedDealID())
        return text("mac.detail.linkedDeal");
    if (meeting_ && meeting_->linkedContactID())
        return text("mac.detail.linkedContact");
    return text("mac.detail.link");
}

bool MeetingDetailViewModel::linkEnabled() const
{
    if (!meeting_)
        return false;
    // A delivered meeting of the other backend cannot be re-linked from here.
    return !(meeting_->remoteTranscriptID() && !environment_.isOnSelectedBackend(*meeting_));
}

// ---- notices

std::optional<QString> MeetingDetailViewModel::otherBackendNotice() const
{
    if (!meeting_ || !meeting_->isLinkedToCrm() || environment_.isOnSelectedBackend(*meeting_))
        return std::nullopt;
    const routing::MeetingBackend backend = meetingBackend();
    QString host;
    if (const auto bound = backend.boundBackend())
        host = environment_.backendPair().url(*bound).host();
    else if (backend.kind() == routing::MeetingBackend::Kind::unknown)
        host = detailHostOf(meeting_->remoteOrigin().value_or(QString()));
    QString notice = text("mac.detail.otherBackend %@", host);
    // The built-in text when the table has none.
    if (notice.startsWith(QLatin1String("mac.detail.otherBackend")))
        notice = QStringLiteral("Questa riunione è su %1, non sul CRM che l'app usa adesso: la scheda del deal e lo "
                                "spostamento del deal si aprono da lì.")
                     .arg(host);
    return notice;
}

std::optional<MeetingFeedback> MeetingDetailViewModel::deliveryFailureHint() const
{
    return meeting_ ? failedDeliveryHint(*meeting_, environment_.canTranscribeLocally()) : std::nullopt;
}

QVariantList MeetingDetailViewModel::notices() const
{
    QVariantList list;
    if (!meeting_)
        return list;
    if (feedback_)
        list.append(detailNotice(QStringLiteral("feedback"), feedback_->text, feedback_->tone));
    if (meeting_->captureState() == CaptureState::recovered && meeting_->deliveryState() != DeliveryState::delivered)
        list.append(detailNotice(QStringLiteral("recovered"), QString(), CalloutTone::info));
    if (meeting_->systemAudioMissing())
        list.append(detailNotice(QStringLiteral("onlyMic"), text("mac.detail.onlyMic"), CalloutTone::warning));
    if (const auto disclosure = meeting_->speakerDisclosure())
        list.append(detailNotice(QStringLiteral("speakerDisclosure"), *disclosure, CalloutTone::info));
    if (const auto error = meeting_->deliveryError())
        list.append(detailNotice(QStringLiteral("deliveryError"), *error, CalloutTone::error));
    if (const auto notice = otherBackendNotice())
        list.append(detailNotice(QStringLiteral("otherBackend"), *notice, CalloutTone::info));
    if (const auto failure = environment_.localTranscriptionFailureMessage(*meeting_))
        list.append(detailNotice(QStringLiteral("localTranscription"), *failure, CalloutTone::error));
    if (const auto hint = deliveryFailureHint())
        list.append(detailNotice(QStringLiteral("failureHint"), hint->text, hint->tone));
    return list;
}

bool MeetingDetailViewModel::hasNotices() const
{
    // The failure hint alone never opens the block.
    const QVariantList list = notices();
    for (const QVariant& entry : list)
        if (entry.toMap().value(QStringLiteral("kind")).toString() != QLatin1String("failureHint"))
            return true;
    return false;
}

// ---- sections

bool MeetingDetailViewModel::dealSectionHasCallStage() const
{
    if (!meeting_)
        return false;
    const auto stage = meeting_->callStage();
    return stage && (stage->callStageLabel || !stage->objectives.isEmpty() || stage->suggestedStageKey);
}

bool MeetingDetailViewModel::showsDealAndStage() const
{
    return dealSectionHasCallStage() || (meeting_ && meeting_->linkedDealID());
}

bool MeetingDetailViewModel::showsAiNotes() const
{
    return meeting_ && meeting_->deliveryState() == DeliveryState::delivered;
}

QString MeetingDetailViewModel::chatTranscriptID() const
{
    // A meeting on no backend has no client to chat with about it.
    if (!meeting_ || meetingBackend().kind() == routing::MeetingBackend::Kind::unknown)
        return {};
    return meeting_->remoteTranscriptID().value_or(QString());
}

bool MeetingDetailViewModel::showsNotes() const { return meeting_ && !meeting_->notes().isEmpty(); }

bool MeetingDetailViewModel::showsTranscript() const { return meeting_ && !meeting_->segments().isEmpty(); }

bool MeetingDetailViewModel::showsTranscriptOnWeb() const
{
    return meeting_ && meeting_->segments().isEmpty() && meeting_->deliveryState() == DeliveryState::delivered;
}

// ---- view state

void MeetingDetailViewModel::setDealSheetOpen(bool open)
{
    if (open == isDealSheetOpen_)
        return;
    isDealSheetOpen_ = open;
    emit viewStateChanged();
}

void MeetingDetailViewModel::setComposerFocused(bool focused)
{
    if (focused == composerFocused_)
        return;
    composerFocused_ = focused;
    emit viewStateChanged();
}

void MeetingDetailViewModel::setWorking(bool working)
{
    sending_ = working;
    refresh();
}

void MeetingDetailViewModel::showFeedback(const QString& message, designkit::CalloutTone tone)
{
    feedback_ = MeetingFeedback{message, tone};
    refresh();
}

// ---- actions

void MeetingDetailViewModel::goBackToMeetings()
{
    if (deps_.navigation)
        deps_.navigation->clearSelection();
}

bool MeetingDetailViewModel::handleEscape(bool editingText)
{
    if (composerFocused_ || editingText || !meeting_)
        return false;
    goBackToMeetings();
    return true;
}

bool MeetingDetailViewModel::sendShortcut()
{
    if (composerFocused_ || showsCaptureInProgress() || !showsSendButton() || !sendEnabled())
        return false;
    sendToCrm();
    return true;
}

QCoro::Task<> MeetingDetailViewModel::runSendToCrm()
{
    if (!meeting_ || !sendEnabled())
        co_return;
    const library::StoredMeetingPtr meeting = meeting_;
    QPointer<MeetingDetailViewModel> self(this);
    setWorking(true);
    environment_.cancelAutoDelivery(meeting);
    // Taken out of the claimed list before the delivery, whatever its outcome.
    QSet<QString> claimed = environment_.claimedMeetingsAwaitingExplicitSend();
    if (claimed.remove(meeting->id()))
        environment_.saveClaimedMeetingsAwaitingExplicitSend(claimed);
    bool delivered = false;
    try {
        delivered = co_await environment_.deliver(meeting);
    } catch (const std::exception& error) {
        qCWarning(lcMeetingDetail).noquote() << QStringLiteral("Invio della riunione %1 interrotto: %2")
                                                    .arg(meeting->id(), QString::fromUtf8(error.what()));
    }
    if (!self)
        co_return;
    if (delivered)
        feedback_ = MeetingFeedback{text("mac.detail.sent"), CalloutTone::info};
    else if (const auto error = meeting->deliveryError(); detailHasText(error))
        feedback_ = MeetingFeedback{*error, CalloutTone::error};
    else
        feedback_ = MeetingFeedback{text("mac.detail.sendFailed"), CalloutTone::error};
    setWorking(false);
}

QCoro::Task<> MeetingDetailViewModel::runLocalTranscription()
{
    if (!meeting_ || !transcribeEnabled())
        co_return;
    const library::StoredMeetingPtr meeting = meeting_;
    QPointer<MeetingDetailViewModel> self(this);
    feedback_.reset();
    refresh();
    const LocalTranscriptionOutcome outcome = co_await environment_.transcribeLocally(meeting);
    if (!self)
        co_return;
    // Only a transcription that ran says so; a failure has its own notice,
    // and one that never started says nothing.
    if (outcome.kind == LocalTranscriptionOutcome::Kind::transcribed)
        feedback_ = MeetingFeedback{text("mac.detail.transcribedLocally"), CalloutTone::info};
    refresh();
}

void MeetingDetailViewModel::openEntityPicker()
{
    if (!meeting_ || !linkEnabled() || isLinking_)
        return;
    linksBeforePicker_ =
        LinksSnapshot{meeting_->id(), {meeting_->linkedDealID(), meeting_->linkedContactID()}, meetingBackend()};
    picker_ = environment_.makeEntityPicker(meeting_, nullptr);
    if (picker_)
        connect(picker_.get(), &EntityPickerViewModel::dismissRequested, this,
                &MeetingDetailViewModel::closeEntityPicker);
    isLinking_ = true;
    emit linkingChanged();
}

void MeetingDetailViewModel::closeEntityPicker()
{
    if (!isLinking_)
        return;
    isLinking_ = false;
    // The view may still hold the picker until it hears that it went.
    if (picker_)
        picker_.release()->deleteLater();
    emit linkingChanged();
    relinkAfterPicker();
}

void MeetingDetailViewModel::relinkAfterPicker()
{
    if (!linksBeforePicker_ || !meeting_ || linksBeforePicker_->meetingID != meeting_->id())
        return;
    const LinksSnapshot before = *linksBeforePicker_;
    linksBeforePicker_.reset();
    const routing::MeetingRelink::Links now{meeting_->linkedDealID(), meeting_->linkedContactID()};
    const auto result = routing::MeetingRelink::resolve(before.links, now, meeting_->remoteOrigin(), before.backend,
                                                        meeting_->remoteTranscriptID().has_value(),
                                                        environment_.selectedBackend(), environment_.backendPair());
    if (result.origin == meeting_->remoteOrigin() && result.links == now)
        return;
    meeting_->setRemoteOrigin(result.origin);
    meeting_->setLinkedDealID(result.links.dealID);
    meeting_->setLinkedContactID(result.links.contactID);
    if (!deps_.store)
        return;
    try {
        deps_.store->save(QStringLiteral("link-backend"));
    } catch (const std::exception&) {
        // The store recorded the failure and reports it; the values stay in memory.
    }
}

void MeetingDetailViewModel::openInCrm()
{
    if (const auto link = crmLink())
        environment_.openUrl(*link);
}

} // namespace talvo::desk

#include "moc_MeetingDetailViewModel.cpp"
