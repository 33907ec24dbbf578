/*
 * Builds the sign-up body from the workspace details and, when known, from how the user arrived.
 */
#include "Models/Account/SelfServeSignup.h"

#include "Support/Coding/Json.h"

TALVO_DEFINE_JSON_CODEC(talvo::models::SelfServeSignupBody)
TALVO_DEFINE_JSON_CODEC(talvo::models::SelfServeSignupResponse)

namespace talvo::models {

SelfServeSignupBody SelfServeSignupBody::make(const QString& workspaceName, const std::optional<QString>& locale,
                                              const std::optional<QString>& currency,
                                              const std::optional<SignupProvenance>& provenance)
{
    // The references not named here start out absent, and stay so without a provenance.
    SelfServeSignupBody body{workspaceName, locale, currency};
    if (!provenance)
        return body;
    body.eventRef = provenance->eventRef;
    body.inviteRef = provenance->inviteRef;
    // The card's own handle wins; the event's handle is used only when there is none.
    if (provenance->cardHandle)
        body.cardRef = SignupCardRef{*provenance->cardHandle};
    else if (provenance->eventRef)
        body.cardRef = SignupCardRef{provenance->eventRef->handle};
    body.listRef = provenance->listRef;
    body.shareRef = provenance->shareRef;
    return body;
}

} // namespace talvo::models
