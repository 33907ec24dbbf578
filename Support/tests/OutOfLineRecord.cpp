/*
 * Defines the JSON codec that the record's header only declares.
 */
#include "OutOfLineRecord.h"

#include "Support/Coding/Json.h"

TALVO_DEFINE_JSON_CODEC(sample::Note)
