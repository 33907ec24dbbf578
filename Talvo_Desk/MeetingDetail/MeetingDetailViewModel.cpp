/*
 * Keeps one selected meeting and the models that present it in step. A change of selection leads
 * to setMeeting(), which rebinds the record's signal, replaces the share menu and resets what
 * belonged to the previous meeting. Changes in the record, the environment, the translation or the
 * view flags end in refresh(), which updates the speaking share, then the header, actions, notices
 * and sections, and last the values this model publishes itself. Those parts read back through a
 * reference to this object, so the order in which its members are declared matters.
 */
#include "Talvo_Desk/MeetingDetail/MeetingDetailViewModel.h"

#include "MeetingCapture/Transcript/SpeechTallies.h"
#include "MeetingLibrary/MeetingStore.h"
#include "Talvo_Desk/Common/LibraryNavigation.h"
#include "Talvo_Desk/MeetingDetail/MeetingDetailActionsModel.h"
#include "Talvo_Desk/MeetingDetail/MeetingDetailHeaderModel.h"
#include "Talvo_Desk/MeetingDetail/MeetingDetailLog.h"
#include "Talvo_Desk/MeetingDetail/MeetingDetailNoticesModel.h"
#include "Talvo_Desk/MeetingDetail/MeetingDetailSectionsModel.h"
#include "Talvo_Desk/MeetingDetail/MeetingShareMenuModel.h"
#include "Talvo_Desk/MeetingDetail/SpeakingShareModels.h"

namespace talvo::desk {

// The environment is dereferenced without a check and must be given, while store and navigation
// are tested before use here. The environment is read from deps_, not from the parameter, which
// has already been moved from.
MeetingDetailViewModel::MeetingDetailViewModel(Dependencies dependencies, QObject* parent)
    : QObject(parent)
    , deps_(std::move(dependencies))
    , environment_(*deps_.environment)
    , translation_(std::make_unique<MeetingTranslationModel>(
          nullptr, MeetingTranslationModel::Dependencies{deps_.store, deps_.delivery, deps_.clock, deps_.locale}))
    , speakingShare_(std::make_unique<SpeakingShareModel>(false))
    , header_(std::make_unique<MeetingDetailHeaderModel>(*this))
    , actions_(std::make_unique<MeetingDetailActionsModel>(*this))
    , notices_(std::make_unique<MeetingDetailNoticesModel>(*this))
    , sections_(std::make_unique<MeetingDetailSectionsModel>(*this))
{
    // Records the starting values without a signal, so that a later refresh() has something to
    // compare with.
    shown_.update(*this);
    connect(&environment_, &MeetingDetailEnvironment::backendChanged, this, &MeetingDetailViewModel::refresh);
    connect(&environment_, &MeetingDetailEnvironment::localTranscriptionChanged, this,
            &MeetingDetailViewModel::refresh);
    connect(&environment_, &MeetingDetailEnvironment::templatesChanged, this, &MeetingDetailViewModel::refresh);
    connect(translation_.get(), &MeetingTranslationModel::changed, this, [this] {
        // The translation's messages take the first place among the notices
        // like every other action's; its busy time is the view's.
        notices_->takeTranslationFeedback(translation_->feedback(), true);
        // There is no menu while no meeting is shown, or while setMeeting() is between the old
        // menu and the new one.
        if (shareMenu_)
            shareMenu_->setTranslation(translation_->activeTranslation());
        refresh();
    });
    // The signal reports later changes only, so a selection made before this model existed is
    // picked up by the direct call. It comes last because setMeeting() uses the parts and the
    // connections made above.
    if (deps_.navigation) {
        connect(deps_.navigation, &LibraryNavigation::selectedMeetingIDChanged, this,
                &MeetingDetailViewModel::followNavigation);
        followNavigation();
    }
}

// Defined here because the unique_ptr members need the complete part types to delete them, and the
// header only forward-declares most of them.
MeetingDetailViewModel::~MeetingDetailViewModel() = default;

// No selection, no store or a failed fetch each empty the view, so the previous meeting never
// stays on screen under another selection.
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

// The same pointer again is a no-op: the sheet, the messages and the share menu stay as they are.
void MeetingDetailViewModel::setMeeting(library::StoredMeetingPtr meeting)
{
    if (meeting == meeting_)
        return;
    // Keeps edits of the previous record from refreshing this view. On the first call the
    // connection is still empty, and disconnecting it does nothing.
    disconnect(meetingConnection_);
    meeting_ = std::move(meeting);
    // The view may still be bound to the old menu until it hears of the new one.
    if (shareMenu_)
        shareMenu_.release()->deleteLater();
    // Set directly, since setDealSheetOpen() would run refresh() while the parts are only half
    // switched over.
    isDealSheetOpen_ = false;
    // What was said of the last meeting (its export, its send) is not said of this one.
    notices_->forgetFeedback();
    translation_->setMeeting(meeting_);
    notices_->takeTranslationFeedback(translation_->feedback(), false);
    if (meeting_) {
        meetingConnection_ =
            connect(meeting_.get(), &library::StoredMeeting::propertyChanged, this, &MeetingDetailViewModel::refresh);
        MeetingShareMenuModel::Dependencies share;
        share.savePanel = deps_.savePanel;
        share.clipboard = deps_.clipboard;
        share.settings = deps_.settings;
        share.openUrl = [this](const QUrl& url) { return environment_.openUrl(url); };
        share.backendPair = environment_.backendPair();
        // The id is captured by value, so an outcome that arrives late is still filed under the
        // meeting it concerns and not under the one shown by then.
        share.onFeedback = [this, id = meeting_->id()](const MeetingFeedback& message) {
            notices_->showFeedbackAbout(id, message);
        };
        // The new menu starts without a translation and gets one through the translation's changed
        // handler. Its main button repeats the last export.
        shareMenu_ = std::make_unique<MeetingShareMenuModel>(
            meeting_, MeetingShareMenuModel::PrimaryAction::repeatExport, false, std::move(share));
    }
    // The shareMenu property is notified by this signal and not by changed(), so it has to be sent
    // for each switch, also when the menu became null.
    emit meetingChanged();
    refresh();
}

void MeetingDetailViewModel::refresh()
{
    // The speaking share is fed before the parts look again. Without a meeting its share is
    // cleared and its counterpart is left as it was.
    if (meeting_) {
        speakingShare_->setCounterpart(SpeakingShareModel::counterpartIn(
            meeting_->segments(), meeting_->ownSpeakerName(), meeting::SpeakerRoster(meeting_->attendees())));
        speakingShare_->setShare(capture::SpeakingShare::from(meeting_->segments(), meeting_->ownSpeakerName(),
                                                              meeting_->systemAudioMissing()));
    } else
        speakingShare_->setShare(std::nullopt);
    header_->refresh();
    actions_->refresh();
    notices_->refresh();
    sections_->refresh();
    // Covers this model's own properties, such as the meeting's id and the deal sheet's flag, so
    // their setters need no signal of their own.
    if (shown_.update(*this))
        emit changed();
}

QString MeetingDetailViewModel::meetingID() const { return meeting_ ? meeting_->id() : QString(); }

bool MeetingDetailViewModel::showsCaptureInProgress() const { return meeting_ && meeting_->isInCapture(); }

// Worked out on each call, so a changed backend pair in the environment counts from the next read
// on.
routing::MeetingBackend MeetingDetailViewModel::meetingBackend() const
{
    if (!meeting_)
        return routing::MeetingBackend::unknown();
    return routing::MeetingBackend::resolve(meeting_->remoteOrigin(), meeting_->isLinkedToCrm(),
                                            environment_.backendPair());
}

// ---- view state

void MeetingDetailViewModel::setDealSheetOpen(bool open)
{
    if (open == isDealSheetOpen_)
        return;
    isDealSheetOpen_ = open;
    refresh();
}

// The flag also holds back handleEscape() and sendShortcut() while the composer has the focus.
void MeetingDetailViewModel::setComposerFocused(bool focused)
{
    if (focused == composerFocused_)
        return;
    composerFocused_ = focused;
    refresh();
}

// ---- actions

void MeetingDetailViewModel::goBackToMeetings()
{
    if (deps_.navigation)
        deps_.navigation->clearSelection();
}

// False leaves the key to whoever else wants it, such as the text field being edited.
bool MeetingDetailViewModel::handleEscape(bool editingText)
{
    if (composerFocused_ || editingText || !meeting_)
        return false;
    goBackToMeetings();
    return true;
}

// Asks the action row for the same two conditions that govern its button, so the shortcut cannot
// send what the button would refuse.
bool MeetingDetailViewModel::sendShortcut()
{
    if (composerFocused_ || showsCaptureInProgress() || !actions_->showsSendButton() || !actions_->sendEnabled())
        return false;
    actions_->sendToCrm();
    return true;
}

} // namespace talvo::desk

#include "moc_MeetingDetailViewModel.cpp"
