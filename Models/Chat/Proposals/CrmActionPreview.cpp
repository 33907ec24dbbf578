/*
 * Completes a decoded preview by resolving its kind, and looks up names among its refs by a linear
 * search.
 */
#include "Models/Chat/Proposals/CrmActionPreview.h"

#include "Support/Coding/Json.h"

TALVO_DEFINE_JSON_CODEC(talvo::models::CrmActionPreviewResponse::ListInfo)
TALVO_DEFINE_JSON_CODEC(talvo::models::CrmActionPreviewResponse::Record)
TALVO_DEFINE_JSON_CODEC(talvo::models::CrmActionPreviewResponse::Members)
TALVO_DEFINE_JSON_CODEC(talvo::models::CrmActionPreviewResponse::Ref)
TALVO_DEFINE_JSON_CODEC(talvo::models::CrmActionPreviewResponse::Warning)
TALVO_DEFINE_JSON_CODEC(talvo::models::CrmActionPreviewResponse)

namespace talvo::models {

// Assigns kind in either case, so an absent text also clears an earlier value.
void CrmActionPreviewResponse::afterDecode()
{
    kind = kindText_ ? CrmActionKinds::fromRawValue(*kindText_) : std::nullopt;
}

std::optional<std::optional<QString>> CrmActionPreviewResponse::refName(const QString& type, const QString& id) const
{
    // Type and id must both match, and the first match wins even if it has no name.
    for (const Ref& ref : refs)
        if (ref.type == type && ref.id == id)
            return ref.name;
    return std::nullopt;
}

} // namespace talvo::models
