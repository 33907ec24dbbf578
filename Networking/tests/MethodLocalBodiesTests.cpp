// The bodies that endpoint calls write themselves, one table per family
// (runner in MethodLocalBodyTable.h). The family's own table test proves that
// the call sends the body; these tables pin each body's every form.

#include "Networking/Endpoints/Deals.h"
#include "Networking/Endpoints/Notifications.h"
#include "Networking/Endpoints/Route.h"
#include "Networking/Endpoints/Transcripts.h"

#include "MethodLocalBodyTable.h"

#include "Support/Coding/Json.h"

namespace talvo::net::testing {
namespace {

TEST(MethodLocalBodies, TranscriptsNotificationsAndDeals)
{
    expectMethodLocalBodies({
        {"upload address request", encodeJson(TranscriptUploadUrlBody{"call.m4a", "audio/mp4"}),
         R"({"filename":"call.m4a","contentType":"audio/mp4"})"},
        {"internal items without a choice", encodeJson(SendInternalItemsBody{}), "{}"},
        {"internal items, an empty choice kept", encodeJson(SendInternalItemsBody{QList<qint64>{}}),
         R"({"itemIndexes":[]})"},
        {"internal items chosen", encodeJson(SendInternalItemsBody{QList<qint64>{0, 2}}), R"({"itemIndexes":[0,2]})"},
        {"visibility restricted", encodeJson(TranscriptVisibilityBody{models::TranscriptVisibility::restricted}),
         R"({"visibility":"restricted"})"},
        {"visibility the client does not know",
         encodeJson(TranscriptVisibilityBody{models::TranscriptVisibility::unknown}), R"({"visibility":"unknown"})"},
        {"deal link removed", encodeJson(TranscriptDealBody{}), R"({"dealId":null})"},
        {"deal link set", encodeJson(TranscriptDealBody{QStringLiteral("d-1")}), R"({"dealId":"d-1"})"},
        {"notification read and read-all", emptyJsonObject(), "{}"},
        {"company removed from a deal", encodeJson(ClearCompanyBody{}), R"({"companyId":null})"},
        {"owner removed", encodeJson(AssignOwnerBody{}), R"({"ownerId":null})"},
        {"owner set", encodeJson(AssignOwnerBody{QStringLiteral("u-7")}), R"({"ownerId":"u-7"})"},
        {"suggested action snoozed", encodeJson(SnoozeDealActionBody{3}), R"({"days":3})"},
    });
}

} // namespace
} // namespace talvo::net::testing
