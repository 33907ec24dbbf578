/*
 * Keeps a copy of the session's live summary beside the reader's open or closed choice; update()
 * replaces the copy, toggleDigest() flips the choice, and both end in refresh().
 */
#include "Talvo_Desk/LiveTranscript/LiveTranscriptDigestModel.h"

namespace talvo::desk {

LiveTranscriptDigestModel::LiveTranscriptDigestModel(LiveSessionView& session, QObject* parent)
    : ViewPartModel(parent), session_(session), digest_(session.liveDigest())
{
    takeFirstLook();
}

void LiveTranscriptDigestModel::toggleDigest()
{
    isOpen_ = !isOpen_;
    refresh();
}

void LiveTranscriptDigestModel::update()
{
    digest_ = session_.liveDigest();
    refresh();
}

} // namespace talvo::desk

#include "moc_LiveTranscriptDigestModel.cpp"
