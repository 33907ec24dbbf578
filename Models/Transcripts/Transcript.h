#pragma once

// The CRM service's record of one transcribed meeting or call. It must read
// whatever the service sends now and later: its enumerations absorb values they
// do not know, three fields are read leniently and a missing visibility has a
// default; everything else is strict, and a failure anywhere fails the record.

#include "Models/Common/RecordHash.h"
#include "Models/Transcripts/TranscriptAiExtraction.h"
#include "Support/Coding/Record.h"

#include <QList>
#include <QString>

#include <optional>

namespace talvo::models {

// Where the transcript came from. The app sends "desktop" for what it imports.
enum class TranscriptSource {
    manual,
    plaudExport,
    granolaExport,
    meet,
    whisper,
    pdfUpload,
    docxUpload,
    pptxUpload,
    imageUpload,
    gdrive,
    desktop,
    fathom,
    readai,
    fireflies,
    apollo,
    unknown,
};

inline const EnumTable<TranscriptSource>& enumTable(TranscriptSource)
{
    static const auto table =
        EnumTable<TranscriptSource>::withUnknown(TranscriptSource::unknown,
                                                 {{TranscriptSource::manual, "manual"},
                                                  {TranscriptSource::plaudExport, "plaud-export"},
                                                  {TranscriptSource::granolaExport, "granola-export"},
                                                  {TranscriptSource::meet, "meet"},
                                                  {TranscriptSource::whisper, "whisper"},
                                                  {TranscriptSource::pdfUpload, "pdf-upload"},
                                                  {TranscriptSource::docxUpload, "docx-upload"},
                                                  {TranscriptSource::pptxUpload, "pptx-upload"},
                                                  {TranscriptSource::imageUpload, "image-upload"},
                                                  {TranscriptSource::gdrive, "gdrive"},
                                                  {TranscriptSource::desktop, "desktop"},
                                                  {TranscriptSource::fathom, "fathom"},
                                                  {TranscriptSource::readai, "readai"},
                                                  {TranscriptSource::fireflies, "fireflies"},
                                                  {TranscriptSource::apollo, "apollo"},
                                                  {TranscriptSource::unknown, "unknown"}});
    return table;
}

// Who may see the transcript.
enum class TranscriptVisibility { workspace, restricted, unknown };

inline const EnumTable<TranscriptVisibility>& enumTable(TranscriptVisibility)
{
    static const auto table =
        EnumTable<TranscriptVisibility>::withUnknown(TranscriptVisibility::unknown,
                                                     {{TranscriptVisibility::workspace, "workspace"},
                                                      {TranscriptVisibility::restricted, "restricted"},
                                                      {TranscriptVisibility::unknown, "unknown"}});
    return table;
}

// How the link between the transcript and its deal was made.
enum class TranscriptDealLinkSource { auto_, ai, suggested, manual, unknown }; // "auto" is a keyword

inline const EnumTable<TranscriptDealLinkSource>& enumTable(TranscriptDealLinkSource)
{
    static const auto table =
        EnumTable<TranscriptDealLinkSource>::withUnknown(TranscriptDealLinkSource::unknown,
                                                         {{TranscriptDealLinkSource::auto_, "auto"},
                                                          {TranscriptDealLinkSource::ai, "ai"},
                                                          {TranscriptDealLinkSource::suggested, "suggested"},
                                                          {TranscriptDealLinkSource::manual, "manual"},
                                                          {TranscriptDealLinkSource::unknown, "unknown"}});
    return table;
}

// One timed piece of a CRM transcript. Not the segment that live transcription
// produces: this one names the CRM contact identified as the speaker.
struct TranscriptSegment {
    double start = 0; // offsets on the transcript's time line, as the service sends them
    double end = 0;
    std::optional<QString> speaker;
    QString text;
    std::optional<QString> speakerContactId;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.start, "start");
        v(r.end, "end");
        v(r.speaker, "speaker");
        v(r.text, "text");
        v(r.speakerContactId, "speakerContactId");
    }
    friend bool operator==(const TranscriptSegment&, const TranscriptSegment&) = default;
};

struct Transcript {
    QString id;
    QString workspaceId;
    TranscriptSource source = TranscriptSource::unknown;
    std::optional<QString> title;
    QString rawText; // the whole transcript as one text
    QList<TranscriptSegment> segments;
    std::optional<QString> summary;
    std::optional<TranscriptAiExtraction> aiExtraction;
    std::optional<QString> audioUrl;
    std::optional<double> durationSeconds;
    QString language;
    std::optional<QString> contactId;
    std::optional<QString> dealId;
    std::optional<TranscriptDealLinkSource> dealLinkSource;
    std::optional<qint64> dealLinkConfidence;
    TranscriptVisibility visibility = TranscriptVisibility::workspace;
    std::optional<QString> uploadedByMemberId;
    std::optional<bool> participantsInternal; // only internal people took part
    std::optional<Date> meetingAt;
    std::optional<Date> processedAt;
    Date createdAt;
    Date updatedAt;

    bool isRestricted() const { return visibility == TranscriptVisibility::restricted; }

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.id, "id");
        v(r.workspaceId, "workspaceId");
        v(r.source, "source");
        v(r.title, "title");
        v(r.rawText, "rawText");
        v(r.segments, "segments");
        v(r.summary, "summary");
        v(r.aiExtraction, "aiExtraction");
        v(r.audioUrl, "audioUrl");
        v(r.durationSeconds, "durationSeconds");
        v(r.language, "language");
        v(r.contactId, "contactId");
        v(r.dealId, "dealId");
        v(r.dealLinkSource, "dealLinkSource", Field::lenient);
        v(r.dealLinkConfidence, "dealLinkConfidence", Field::lenient | IntegerCoding::rounded);
        v(r.visibility, "visibility", Field::optional);
        v(r.uploadedByMemberId, "uploadedByMemberId");
        v(r.participantsInternal, "participantsInternal", Field::lenient | Field::boolOrInteger);
        v(r.meetingAt, "meetingAt");
        v(r.processedAt, "processedAt");
        v(r.createdAt, "createdAt");
        v(r.updatedAt, "updatedAt");
    }
    friend bool operator==(const Transcript&, const Transcript&) = default;
};

} // namespace talvo::models

TALVO_DECLARE_JSON_CODEC(talvo::models::TranscriptSegment)
TALVO_DECLARE_JSON_CODEC(talvo::models::Transcript)
