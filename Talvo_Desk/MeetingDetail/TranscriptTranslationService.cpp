/*
 * Makes one translate request, waits for its answer and maps that to the stored form in
 * storedTranslation, which needs no client.
 */
#include "Talvo_Desk/MeetingDetail/TranscriptTranslationService.h"

#include "Networking/APIClient.h"

namespace talvo::desk {

QCoro::Task<meeting::StoredTranslation> TranscriptTranslationService::translate(net::APIClient& client,
                                                                                QString transcriptID,
                                                                                TranslationLanguage language,
                                                                                bool force, const Clock& clock)
{
    net::TranscriptEndpoints transcripts(client);
    QCoro::Task<Response> answered = transcripts.translateTranscript(std::move(transcriptID), code(language), force);
    const Response answer = co_await answered;
    // The clock is read after the wait, so the fallback date is that of arrival. Client and clock
    // are held by reference and must outlive the task.
    co_return storedTranslation(answer, clock.now());
}

meeting::StoredTranslation TranscriptTranslationService::storedTranslation(const Response& answer, Date now)
{
    // The values are positional and must keep the order of StoredTranslation.
    return {answer.lang,      answer.title, answer.summary, answer.actionItems, answer.generatedAt.value_or(now),
            answer.sourceHash};
}

} // namespace talvo::desk
