/*
 * Keeps the shown tab in step with the meeting and derives the texts, flags and tab entries from
 * the meeting and the environment each time they are read. setMeeting and meetingPropertyChanged
 * only change state; refresh then reloads the three list models and emits changed if the snapshot
 * differs, so both have to be followed by it. pickTab compares and signals by itself. The static
 * functions decide for a given meeting, and the getters built on them add the answer for no
 * meeting.
 */
#include "Talvo_Desk/NotesPanel/FinishedMeetingTabsModel.h"

#include "MeetingCapture/Transcript/TranscriptAssembler.h"
#include "Support/Texts.h"
#include "Talvo_Desk/MeetingDetail/TranscriptViewModels.h"
#include "Talvo_Desk/NotesPanel/FinishedMeetingEnvironment.h"

#include <QVariantMap>

namespace talvo::desk {

namespace {

using library::DeliveryState;

} // namespace

FinishedMeetingTabsModel::FinishedMeetingTabsModel(FinishedMeetingEnvironment& environment, QObject* parent)
    : QObject(parent)
    , environment_(environment)
    , turns_(std::make_unique<TranscriptTurnsModel>())
    , rawTranscript_(std::make_unique<RawTranscriptModel>())
    , noteLines_(std::make_unique<MeetingNoteLinesModel>())
{
}

FinishedMeetingTabsModel::~FinishedMeetingTabsModel() = default;

void FinishedMeetingTabsModel::setMeeting(library::StoredMeetingPtr meeting, bool another)
{
    meeting_ = std::move(meeting);
    // resetTab reads meeting_, so the new meeting has to be in place first. With another false,
    // the tab and the user's pick survive.
    if (another)
        resetTab();
}

void FinishedMeetingTabsModel::resetTab()
{
    tab_ = meeting_ ? defaultTab(*meeting_) : Tab::transcript;
    tabPickedByHand_ = false;
}

// Emits nothing itself. An AI note that is cleared, or is only blank, leaves the tab where it is.
void FinishedMeetingTabsModel::meetingPropertyChanged(library::StoredMeeting::Property property)
{
    // The AI note that arrives after the delivery comes to the front, unless the user chose a tab.
    if (property == library::StoredMeeting::Property::aiSummary && !tabPickedByHand_ && meeting_
        && !isBlankOrAbsent(meeting_->aiSummary()))
        tab_ = Tab::aiNote;
}

void FinishedMeetingTabsModel::refresh()
{
    if (meeting_) {
        turns_->setTurns(meeting_->segments(), meeting_->ownSpeakerName());
        rawTranscript_->setRawText(meeting_->rawText());
        noteLines_->setNotes(meeting_->notes());
    } else {
        // Without a meeting the lists are emptied, or the rows of the previous one would stay.
        turns_->setTurns({}, {});
        rawTranscript_->setRawText({});
        noteLines_->setNotes({});
    }
    if (shown_.update(*this))
        Q_EMIT changed();
}

bool FinishedMeetingTabsModel::hasTranscript(const library::StoredMeeting& meeting)
{
    // Segments alone are enough. Otherwise the raw text counts only if something other than
    // whitespace is left once its notes section is removed.
    return !meeting.segments().isEmpty()
        || !capture::TranscriptAssembler::textWithoutNotes(meeting.rawText()).trimmed().isEmpty();
}

FinishedMeetingTabsModel::Tab FinishedMeetingTabsModel::defaultTab(const library::StoredMeeting& meeting)
{
    // The first tab with content wins: a meeting with a blank AI note, no transcript and two notes
    // opens on myNotes. With nothing at all it falls back to the transcript tab, which can still
    // say that a transcript is pending.
    if (!isBlankOrAbsent(meeting.aiSummary()))
        return Tab::aiNote;
    if (hasTranscript(meeting))
        return Tab::transcript;
    if (!meeting.notes().isEmpty())
        return Tab::myNotes;
    return Tab::transcript;
}

QString FinishedMeetingTabsModel::tabTitle(Tab tab)
{
    switch (tab) {
    case Tab::aiNote:
        return text("mac.finished.tab.note");
    case Tab::transcript:
        return text("mac.finished.tab.transcript");
    case Tab::myNotes:
        return text("mac.finished.tab.notes");
    }
    // Reached only by a value outside the enum; the switch has no default, so compilers can warn
    // about an enumerator added later.
    return {};
}

QString FinishedMeetingTabsModel::shownAiSummary(const library::StoredMeeting& meeting)
{
    // The optional is dereferenced only after isBlankOrAbsent has ruled out an absent note. The
    // text is returned untrimmed.
    return isBlankOrAbsent(meeting.aiSummary()) ? QString() : *meeting.aiSummary();
}

bool FinishedMeetingTabsModel::isWritingNote(const library::StoredMeeting& meeting,
                                             const FinishedMeetingEnvironment& environment)
{
    // Differs from isNoteMissing only in whether the delivery is still working, so the two never
    // hold together for the same state; before delivery, or once the note has text, both are
    // false.
    return shownAiSummary(meeting).isEmpty() && meeting.deliveryState() == DeliveryState::delivered
        && environment.isDeliveryWorking(meeting);
}

bool FinishedMeetingTabsModel::isNoteMissing(const library::StoredMeeting& meeting,
                                             const FinishedMeetingEnvironment& environment)
{
    return shownAiSummary(meeting).isEmpty() && meeting.deliveryState() == DeliveryState::delivered
        && !environment.isDeliveryWorking(meeting);
}

QVariantList FinishedMeetingTabsModel::tabs() const
{
    QVariantList list;
    // The value is the enum's number (0, 1, 2), the same one that tabValue returns and pickTab
    // accepts.
    for (Tab tab : {Tab::aiNote, Tab::transcript, Tab::myNotes})
        list.append(QVariantMap{{QStringLiteral("text"), tabTitle(tab)}, {QStringLiteral("value"), int(tab)}});
    return list;
}

QString FinishedMeetingTabsModel::aiSummary() const { return meeting_ ? shownAiSummary(*meeting_) : QString(); }

QStringList FinishedMeetingTabsModel::actionItems() const
{
    // Stored action items stay hidden as long as the AI note itself is blank.
    return meeting_ && !aiSummary().isEmpty() ? meeting_->aiActionItems() : QStringList();
}

bool FinishedMeetingTabsModel::showsWritingNote() const { return meeting_ && isWritingNote(*meeting_, environment_); }

bool FinishedMeetingTabsModel::noteMissing() const { return meeting_ && isNoteMissing(*meeting_, environment_); }

FinishedMeetingTabsModel::TranscriptContent FinishedMeetingTabsModel::transcriptContent() const
{
    if (!meeting_)
        return TranscriptContent::nothing;
    if (!meeting_->segments().isEmpty())
        return TranscriptContent::turns;
    // Segments were ruled out above, so a transcript found here can only be raw text. Example: no
    // segments, a blank raw text and one audio file pass this test and give pending.
    if (hasTranscript(*meeting_))
        return TranscriptContent::rawText;
    if (!meeting_->audioFilePaths().isEmpty())
        return TranscriptContent::pending;
    return TranscriptContent::nothing;
}

QString FinishedMeetingTabsModel::noteToComeText() const
{
    // A build that can never sign in sends nothing: no note comes from the CRM.
    if (environment_.signInUnavailableReason())
        return text("mac.finished.noteLocalOnly");
    return text("mac.finished.noteAfterSend");
}

QString FinishedMeetingTabsModel::transcriptToComeText() const
{
    // Sign-in is looked at first; whether this computer can transcribe matters only where signing
    // in is unavailable.
    if (!environment_.signInUnavailableReason())
        return text("mac.finished.transcriptPending");
    return environment_.canTranscribeLocally() ? text("mac.finished.transcriptLocalOnly")
                                               : text("mac.finished.transcriptNowhere");
}

void FinishedMeetingTabsModel::pickTab(int tab)
{
    // The number comes from QML unchecked. The bounds rely on aiNote being declared first and
    // myNotes last; -1 or 3 is ignored and does not count as a pick.
    if (tab < int(Tab::aiNote) || tab > int(Tab::myNotes))
        return;
    // Set before the early return: clicking the tab already shown is a pick too, and keeps a later
    // AI note from taking the front.
    tabPickedByHand_ = true;
    if (tab_ == Tab(tab))
        return;
    tab_ = Tab(tab);
    if (shown_.update(*this))
        Q_EMIT changed();
}

} // namespace talvo::desk

#include "moc_FinishedMeetingTabsModel.cpp"
