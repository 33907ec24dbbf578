/*
 * Applies a link or its removal to a stored meeting or to the session of the current call. The
 * meeting's fields are changed first and then saved through the store, while the session is handed
 * the deal's id and label directly.
 */
#include "Talvo_Desk/DealSheet/EntityLinkTarget.h"

#include "MeetingLibrary/MeetingStore.h"
#include "Talvo_Desk/Session/MeetingSession.h"

namespace talvo::desk {

StoredMeetingLinkTarget::StoredMeetingLinkTarget(library::MeetingStore& store, library::StoredMeetingPtr meeting)
    : store_(store), meeting_(std::move(meeting))
{
}

bool StoredMeetingLinkTarget::hasLink() const
{
    return meeting_ && (meeting_->linkedDealID() || meeting_->linkedContactID());
}

EntityLinkTarget::Outcome StoredMeetingLinkTarget::link(const QString& type, const QString& id, const QString&)
{
    if (type == QLatin1String("deal"))
        meeting_->setLinkedDealID(id);
    else
        meeting_->setLinkedContactID(id);
    save("link-entity");
    return Outcome::linked;
}

void StoredMeetingLinkTarget::unlink()
{
    // Both links are cleared before the one save, so a single operation covers them.
    meeting_->setLinkedDealID(std::nullopt);
    meeting_->setLinkedContactID(std::nullopt);
    save("unlink-entity");
}

void StoredMeetingLinkTarget::save(const char* operation)
{
    // The exception stops here, so link() reports linked even when the save fails.
    try {
        store_.save(QString::fromLatin1(operation));
    } catch (const std::exception&) {
        // Logged and kept among the store's persist failures; the changed fields stay in the context.
    }
}

bool SessionDealLinkTarget::hasLink() const { return session_.linkedDealID().has_value(); }

EntityLinkTarget::Outcome SessionDealLinkTarget::link(const QString&, const QString& id, const QString& label)
{
    // The state is read at the moment of linking, since recording may have ended after the picker
    // was opened.
    if (session_.state() != MeetingSession::State::recording)
        return Outcome::notRecording;
    session_.linkDeal(id, label);
    return Outcome::linked;
}

void SessionDealLinkTarget::unlink() { session_.linkDeal(std::nullopt, std::nullopt); }

} // namespace talvo::desk
