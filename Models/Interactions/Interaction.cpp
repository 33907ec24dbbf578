/*
 * Takes symbol names from the enumeration table and defines the interaction codecs.
 */
#include "Models/Interactions/Interaction.h"

#include "Support/Coding/Json.h"

namespace talvo::models {

// The argument of enumTable only selects the overload; icon then looks up the entry for the value.
QString systemImage(InteractionType type) { return QString::fromUtf8(enumTable(type).icon(type)); }

} // namespace talvo::models

TALVO_DEFINE_JSON_CODEC(talvo::models::InteractionAttachment)
TALVO_DEFINE_JSON_CODEC(talvo::models::Interaction)
TALVO_DEFINE_JSON_CODEC(talvo::models::InteractionInsert)
TALVO_DEFINE_JSON_CODEC(talvo::models::InteractionPatch)
