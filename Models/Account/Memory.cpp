/*
 * Defines the JSON codecs of the memory request bodies and answers; the key names and leniency
 * flags come from each record's `fields` in the header, so wire changes are made there.
 */
#include "Models/Account/Memory.h"

#include "Support/Coding/Json.h"

TALVO_DEFINE_JSON_CODEC(talvo::models::AppendMemoryBody)
TALVO_DEFINE_JSON_CODEC(talvo::models::SupersedeMemoryBody)
TALVO_DEFINE_JSON_CODEC(talvo::models::ArchiveMemoryBody)
TALVO_DEFINE_JSON_CODEC(talvo::models::MemoryWriteResponse)
TALVO_DEFINE_JSON_CODEC(talvo::models::ReplaceMemoryBody)
TALVO_DEFINE_JSON_CODEC(talvo::models::MemoryReplaceResponse)
TALVO_DEFINE_JSON_CODEC(talvo::models::MemoryPathBody)
TALVO_DEFINE_JSON_CODEC(talvo::models::MemoryCandidateUpdateBody)
TALVO_DEFINE_JSON_CODEC(talvo::models::MemoryCandidateUpdateResponse)
