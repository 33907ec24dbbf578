/*
 * Writes the text-import body by hand and reads the service's call echo back out of a transcript
 * answer. The import lays the call stage's keys beside those of the shared base record in one
 * object. Reading is tolerant: an answer that does not parse, or holds no usable echo, gives an
 * empty one instead of an error.
 */
#include "Talvo_Desk/Delivery/DeliveryRecords.h"

#include "Support/Coding/Json.h"

TALVO_DEFINE_JSON_CODEC(talvo::desk::TranscriptIngestCallBody::Objective)
TALVO_DEFINE_JSON_CODEC(talvo::desk::TranscriptIngestCallBody)
TALVO_DEFINE_JSON_CODEC(talvo::desk::TranscriptCallEcho)

namespace talvo::desk {

QByteArray TranscriptImportCallBody::toJson() const
{
    json::object object;
    models::encodeInto(base, object);
    if (callStage) {
        if (callStage->callStageKey)
            object["callStageKey"] = coding::encodeString(*callStage->callStageKey);
        if (callStage->suggestedStageKey)
            object["suggestedStageKey"] = coding::encodeString(*callStage->suggestedStageKey);
        if (!callStage->objectives.isEmpty()) {
            json::array objectives;
            for (const meeting::MeetingCallStage::Objective& objective : callStage->objectives) {
                json::object item;
                item["id"] = coding::encodeString(objective.id);
                item["text"] = coding::encodeString(objective.text);
                objectives.push_back(std::move(item));
            }
            object["objectives"] = std::move(objectives);
        }
    }
    return writeJson(json::value(std::move(object)));
}

void TranscriptCallEcho::afterDecode()
{
    // Rebuilding through make gives decoded objectives the same normal form as those the app
    // creates, so the two can be compared.
    QList<coach::CallObjectiveInput> kept;
    for (const coach::CallObjectiveInput& objective : std::as_const(objectives))
        if (objective.id)
            kept.append(coach::CallObjectiveInput::make(objective.id, objective.text));
    objectives = std::move(kept);
}

TranscriptCallEcho TranscriptCallEcho::fromTranscriptAnswer(const QByteArray& answer)
{
    try {
        // The parsed tree lives in the arena's storage, so the arena is declared first and
        // outlives it.
        DecodeArena arena;
        const json::value tree =
            parseJson(std::string_view(answer.constData(), static_cast<std::size_t>(answer.size())), arena.storage());
        if (!tree.is_object())
            return {};
        for (const char* key : {"aiExtraction", "ai_extraction"}) {
            const json::value* member = tree.get_object().if_contains(key);
            if (!member || !member->is_object())
                continue;
            // Each spelling has its own try, so a malformed first object still lets the second be
            // read. The first that decodes wins, even if its echo is empty.
            try {
                return decodeJson<TranscriptCallEcho>(*member);
            } catch (const DecodeError&) {
                continue;
            }
        }
    } catch (const DecodeError&) {
    }
    return {};
}

} // namespace talvo::desk
