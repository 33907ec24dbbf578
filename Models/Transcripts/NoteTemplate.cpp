/*
 * Defines the note template codecs and fills in a missing name.
 */
#include "Models/Transcripts/NoteTemplate.h"

#include "Support/Coding/Json.h"

namespace talvo::models {

void NoteTemplateOption::afterDecode(const DecodedKeys& keys)
{
    // Tests whether the field was read, not whether the name is empty.
    if (!keys.wasRead("name"))
        name = key;
}

} // namespace talvo::models

TALVO_DEFINE_JSON_CODEC(talvo::models::NoteTemplateOption)
TALVO_DEFINE_JSON_CODEC(talvo::models::NoteTemplateListResponse)
