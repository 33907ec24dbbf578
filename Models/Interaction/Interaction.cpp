#include "Models/Interaction/Interaction.h"

#include "Models/Common/ModelLocalization.h"
#include "Support/Coding/Json.h"

namespace talvo::models {

QString label(InteractionType type)
{
    switch (type) {
    case InteractionType::call:
        return QStringLiteral("Call");
    case InteractionType::meeting:
        return QStringLiteral("Meeting");
    case InteractionType::email:
        return QStringLiteral("Email");
    case InteractionType::note:
        return ModelLocalization::text(QStringLiteral("Nota"), QStringLiteral("Note"));
    case InteractionType::whatsapp:
        return QStringLiteral("WhatsApp/SMS");
    case InteractionType::linkedin:
        return QStringLiteral("LinkedIn");
    }
    return QString();
}

QString systemImage(InteractionType type)
{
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
    return QString();
}

QString label(InteractionDirection direction)
{
    switch (direction) {
    case InteractionDirection::inbound:
        return ModelLocalization::text(QStringLiteral("Ricevuto"), QStringLiteral("Received"));
    case InteractionDirection::outbound:
        return ModelLocalization::text(QStringLiteral("Inviato"), QStringLiteral("Sent"));
    }
    return QString();
}

} // namespace talvo::models

TALVO_DEFINE_JSON_CODEC(talvo::models::InteractionAttachment)
TALVO_DEFINE_JSON_CODEC(talvo::models::Interaction)
TALVO_DEFINE_JSON_CODEC(talvo::models::InteractionInsert)
TALVO_DEFINE_JSON_CODEC(talvo::models::InteractionPatch)
