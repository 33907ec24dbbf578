#pragma once

// Asks the CRM service to translate a delivered meeting's AI note (title,
// summary, next steps) and turns the answer into the translation the meeting
// stores. The translation is always the service's; nothing is translated on
// this machine. Stateless; main thread, like the client.

#include "Models/Meeting/StoredMeetingValues.h"
#include "Models/Transcripts/TranscriptReview.h"
#include "Networking/Endpoints/Transcripts.h"
#include "Support/Clock.h"
#include "Support/Date.h"
#include "Talvo_Desk/Common/TranslationLanguage.h"

#include <QCoro/QCoroTask>
#include <QString>

namespace talvo::net {
class APIClient;
}

namespace talvo::desk {

struct TranscriptTranslationService {
    using Request = net::TranscriptTranslateBody;
    using Response = models::TranscriptNoteTranslation;

    // POST /api/transcripts/<id>/translate with {"lang","scope":"note","force"};
    // the identifier travels as one path segment. An answer without a
    // date is dated by `clock` when it arrives. Throws the client's
    // APIError (an answer without "lang" is a decoding failure).
    static QCoro::Task<meeting::StoredTranslation> translate(net::APIClient& client, QString transcriptID,
                                                             TranslationLanguage language, bool force,
                                                             const Clock& clock);

    // The stored form of an answer: no next steps when it had none, `now`
    // when it carried no date; "cached" is not kept.
    static meeting::StoredTranslation storedTranslation(const Response& answer, Date now);
};

} // namespace talvo::desk
