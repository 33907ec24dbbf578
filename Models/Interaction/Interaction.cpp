/*
 * Maps each interaction type to a symbol name and defines the JSON codecs of the interaction
 * records.
 */
#include "Models/Interaction/Interaction.h"

#include "Support/Coding/Json.h"

namespace talvo::models {

QString systemImage(InteractionType type)
{
    // There is no default label, so a compiler that warns about unhandled enumerators can point
    // out a type added without a symbol.
    switch (type) {
    case InteractionType::call:
        return QStringLiteral("phone.fill");
    case InteractionType::meeting:
        return QStringLiteral("calendar");
    case InteractionType::email:
        return QStringLiteral("envelope.fill");
    case InteractionType::note:
        return QStringLiteral("note.text");
    case InteractionType::whatsapp:
        return QStringLiteral("message.fill");
    case InteractionType::linkedin:
        return QStringLiteral("link");
    }
    // Reached only by a value outside the listed cases, such as one cast from an integer; the
    // caller gets a null string.
    return QString();
}

} // namespace talvo::models

TALVO_DEFINE_JSON_CODEC(talvo::models::InteractionAttachment)
TALVO_DEFINE_JSON_CODEC(talvo::models::Interaction)
TALVO_DEFINE_JSON_CODEC(talvo::models::InteractionInsert)
TALVO_DEFINE_JSON_CODEC(talvo::models::InteractionPatch)
