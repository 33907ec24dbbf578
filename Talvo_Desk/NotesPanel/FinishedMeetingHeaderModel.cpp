/*
 * Turns the stored meeting into the texts and flags of the strip, reading the meeting at each call
 * and keeping no copy. Whichever property of the meeting changes, the same signal goes out for all
 * of them. Without a meeting the texts are empty and the flags false.
 */
#include "Talvo_Desk/NotesPanel/FinishedMeetingHeaderModel.h"

#include "Support/Texts.h"
#include "Talvo_Desk/Common/ClockText.h"

#include <QLocale>
#include <QStringList>

namespace talvo::desk {

FinishedMeetingHeaderModel::FinishedMeetingHeaderModel(QObject* parent) : QObject(parent) {}

void FinishedMeetingHeaderModel::setMeeting(library::StoredMeetingPtr meeting)
{
    if (meeting == meeting_)
        return;
    // Without this the former meeting's changes would go on signalling here. On the first call the
    // connection is still empty and nothing happens.
    disconnect(connection_);
    meeting_ = std::move(meeting);
    if (meeting_)
        connection_ = connect(meeting_.get(), &library::StoredMeeting::propertyChanged, this,
                              &FinishedMeetingHeaderModel::changed);
    // Sent for a null meeting too, so the view clears.
    Q_EMIT changed();
}

QString FinishedMeetingHeaderModel::title() const { return meeting_ ? meeting_->title() : QString(); }

QString FinishedMeetingHeaderModel::startTimeText() const
{
    if (!meeting_)
        return {};
    // Converted to local time before the date is dropped; the stored instant's own hour could
    // differ.
    return QLocale().toString(meeting_->startedAt().toQDateTime().toLocalTime().time(), QLocale::ShortFormat);
}

QString FinishedMeetingHeaderModel::durationText() const
{
    return meeting_ ? formatClock(meeting_->durationSeconds()) : QString();
}

bool FinishedMeetingHeaderModel::showsNotes() const { return meeting_ && !meeting_->notes().isEmpty(); }

QString FinishedMeetingHeaderModel::notesText() const
{
    return showsNotes() ? text("mac.menubar.notesCount %lld", meeting_->notes().size()) : QString();
}

bool FinishedMeetingHeaderModel::showsAttendees() const { return meeting_ && !meeting_->attendees().isEmpty(); }

QString FinishedMeetingHeaderModel::attendeesText() const
{
    return showsAttendees() ? QLocale().toString(meeting_->attendees().size()) : QString();
}

QString FinishedMeetingHeaderModel::attendeeNames() const
{
    QStringList names;
    if (meeting_)
        for (const meeting::MeetingAttendee& attendee : meeting_->attendees())
            names.append(attendee.name);
    return names.join(QStringLiteral(", "));
}

} // namespace talvo::desk

#include "moc_FinishedMeetingHeaderModel.cpp"
