/*
 * Instantiates the JSON codecs of the transcript upload and import records, and merges a text
 * import body into an object the caller already holds. The merge runs the same field list as the
 * codec.
 */
#include "Models/Transcripts/TranscriptUpload.h"

#include "Support/Coding/Json.h"

TALVO_DEFINE_JSON_CODEC(talvo::models::TranscriptUploadResponse::UploadedTranscriptRef)
TALVO_DEFINE_JSON_CODEC(talvo::models::TranscriptUploadResponse)
TALVO_DEFINE_JSON_CODEC(talvo::models::StagedRecordingUpload)
TALVO_DEFINE_JSON_CODEC(talvo::models::TranscriptUploadUrlResponse)
TALVO_DEFINE_JSON_CODEC(talvo::models::TranscriptImportSegment)
TALVO_DEFINE_JSON_CODEC(talvo::models::TranscriptImportBody)
TALVO_DEFINE_JSON_CODEC(talvo::models::TranscriptImportResponse::Ref)
TALVO_DEFINE_JSON_CODEC(talvo::models::TranscriptImportResponse)
TALVO_DEFINE_JSON_CODEC(talvo::models::SendInternalItemsResponse::Result)
TALVO_DEFINE_JSON_CODEC(talvo::models::SendInternalItemsResponse)
TALVO_DEFINE_JSON_CODEC(talvo::models::QuickTranscription)

namespace talvo::models {

void encodeInto(const TranscriptImportBody& body, boost::json::object& object)
{
    EncodeContext ctx;
    // Encoding goes to a separate object first, so an EncodeError thrown midway leaves the
    // caller's object untouched.
    json::object own;
    EncodeVisitor visitor(own, ctx);
    TranscriptImportBody::fields(visitor, body);
    for (auto& member : own)
        object[member.key()] = std::move(member.value());
}

} // namespace talvo::models
