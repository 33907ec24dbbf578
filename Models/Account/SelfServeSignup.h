#pragma once

// Creating a workspace by oneself: the sign-up body with the references of
// how the user arrived, and the service's answer.

#include "Models/Account/SignupProvenance.h"
#include "Models/Common/RecordHash.h"
#include "Support/Coding/Record.h"

#include <QString>

#include <optional>

namespace talvo::models {

struct SelfServeSignupBody {
    QString workspaceName;
    std::optional<QString> locale;
    std::optional<QString> currency;
    std::optional<SignupEventRef> eventRef;
    std::optional<QString> inviteRef;
    std::optional<SignupCardRef> cardRef;
    std::optional<QString> listRef;
    std::optional<QString> shareRef;

    // The references come from the provenance; the card falls back on the
    // event page's handle. The inviter's name and the arrival time stay here.
    static SelfServeSignupBody make(const QString& workspaceName, const std::optional<QString>& locale,
                                    const std::optional<QString>& currency,
                                    const std::optional<SignupProvenance>& provenance);

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.workspaceName, "workspaceName");
        v(r.locale, "locale");
        v(r.currency, "currency");
        v(r.eventRef, "eventRef");
        v(r.inviteRef, "inviteRef");
        v(r.cardRef, "cardRef");
        v(r.listRef, "listRef");
        v(r.shareRef, "shareRef");
    }
    friend bool operator==(const SelfServeSignupBody&, const SelfServeSignupBody&) = default;
};

struct SelfServeSignupResponse {
    QString workspaceId;
    std::optional<QString> name;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.workspaceId, "workspaceId");
        v(r.name, "name");
    }
    friend bool operator==(const SelfServeSignupResponse&, const SelfServeSignupResponse&) = default;
};

} // namespace talvo::models

TALVO_DECLARE_JSON_CODEC(talvo::models::SelfServeSignupBody)
TALVO_DECLARE_JSON_CODEC(talvo::models::SelfServeSignupResponse)
