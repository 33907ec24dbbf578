// The bodies that endpoint calls write themselves, one table per family
// (runner in MethodLocalBodyTable.h). The family's own table test proves that
// the call sends the body; these tables pin each body's every form.

#include "Networking/Answer.h"
#include "Networking/Endpoints/Companies.h"
#include "Networking/Endpoints/CompanyProspecting.h"
#include "Networking/Endpoints/Contacts.h"
#include "Networking/Endpoints/Conversations.h"
#include "Networking/Endpoints/Deals.h"
#include "Networking/Endpoints/Notifications.h"
#include "Networking/Endpoints/Prospects.h"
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

TEST(MethodLocalBodies, Contacts)
{
    ScanCardImagesBody threeImages;
    for (const char* image : {"MQ==", "Mg==", "Mw=="})
        threeImages.images.append({QString::fromLatin1(image), QStringLiteral("image/jpeg")});
    expectMethodLocalBodies({
        {"owner removed from a contact", encodeJson(AssignOwnerBody{}), R"({"ownerId":null})"},
        {"card scan of no image", encodeJson(ScanCardImagesBody{}), R"({"images":[]})"},
        {"card scan of three images, in order, one media type", encodeJson(threeImages),
         R"({"images":[{"imageBase64":"MQ==","mediaType":"image/jpeg"},{"imageBase64":"Mg==","mediaType":"image/jpeg"},
                       {"imageBase64":"Mw==","mediaType":"image/jpeg"}]})"},
        {"card scan of text", encodeJson(ScanCardTextBody{QStringLiteral("Giulia Neri")}), R"({"text":"Giulia Neri"})"},
        {"card scan of empty text", encodeJson(ScanCardTextBody{}), R"({"text":""})"},
        {"chat screenshot", encodeJson(ScanImage{QStringLiteral("QUJD"), QStringLiteral("image/png")}),
         R"({"imageBase64":"QUJD","mediaType":"image/png"})"},
        {"contact merge", encodeJson(ContactMergeBody{QStringLiteral("c-1"), QStringLiteral("c-2")}),
         R"({"sourceId":"c-1","targetId":"c-2"})"},
        {"identity reorganisation, all off", encodeJson(IdentityReorganizeBody{}),
         R"({"dryRun":false,"includeContacts":false,"includeCompanies":false})"},
        {"identity reorganisation, dry run over both", encodeJson(IdentityReorganizeBody{true, true, true}),
         R"({"dryRun":true,"includeContacts":true,"includeCompanies":true})"},
    });
    const auto draftOf = [](const QByteArray& answer) { decodeAnswer<models::ContactCardDraft>(answer, "draft"); };
    expectMethodLocalWrappers({
        {"card scan answer with its draft", draftOf, R"({"draft":{"company":"Ferretti Srl"}})", true},
        {"an extra key beside the draft is ignored", draftOf, R"({"draft":{"company":"A"},"confidence":0.9})", true},
        {"card scan answer without its draft", draftOf, "{}", false},
        {"card scan answer with a null draft", draftOf, R"({"draft":null})", false},
        {"card scan answer with a draft of the wrong shape", draftOf, R"({"draft":[]})", false},
    });
}

TEST(MethodLocalBodies, Companies)
{
    expectMethodLocalBodies({
        {"company merge", encodeJson(CompanyMergeBody{QStringLiteral("co-9")}), R"({"sourceId":"co-9"})"},
    });
}

TEST(MethodLocalBodies, CompanyProspecting)
{
    expectMethodLocalBodies({
        {"link with only the company", encodeJson(CompanyLinkBody{QStringLiteral("co-3"), std::nullopt, std::nullopt}),
         R"({"companyId":"co-3"})"},
        {"link, not primary, with a role",
         encodeJson(CompanyLinkBody{QStringLiteral("co-3"), false, QStringLiteral("CFO")}),
         R"({"companyId":"co-3","isPrimary":false,"roleAtCompany":"CFO"})"},
        {"enrichment with only the mode", encodeJson(CompanyEnrichBody{QStringLiteral("tessor"), {}, {}, {}}),
         R"({"mode":"tessor"})"},
        {"enrichment with every value",
         encodeJson(CompanyEnrichBody{QStringLiteral("web"), QStringLiteral("IT1"), QStringLiteral("Mario"),
                                      QStringLiteral("apollo")}),
         R"({"mode":"web","vatNumber":"IT1","ceoName":"Mario","provider":"apollo"})"},
        {"enrichment accepted for no field", encodeJson(CompanyEnrichmentAcceptanceBody{}), R"({"accepted":{}})"},
        {"enrichment accepted per field",
         encodeJson(CompanyEnrichmentAcceptanceBody{{{QStringLiteral("city"), false}, {QStringLiteral("pec"), true}}}),
         R"({"accepted":{"city":false,"pec":true}})"},
        {"enrichment dismissed", encodeJson(CompanyEnrichmentDismissalBody{}), R"({"dismiss":true})"},
    });
}

TEST(MethodLocalBodies, Prospects)
{
    expectMethodLocalBodies({
        {"enrolment", encodeJson(ProspectEnrollBody{QStringLiteral("c-1"), QStringLiteral("seq-1")}),
         R"({"contactId":"c-1","sequenceId":"seq-1"})"},
        {"pause or resume without a reason", encodeJson(ProspectOutreachBody{QStringLiteral("c-1"), std::nullopt}),
         R"({"contactId":"c-1"})"},
        {"pause or unenrolment with a reason",
         encodeJson(ProspectOutreachBody{QStringLiteral("c-1"), QStringLiteral("in ferie")}),
         R"({"contactId":"c-1","reason":"in ferie"})"},
        {"an empty reason is still a reason", encodeJson(ProspectOutreachBody{QStringLiteral("c-1"), QString()}),
         R"({"contactId":"c-1","reason":""})"},
    });
}

TEST(MethodLocalBodies, ConversationsAndUploads)
{
    expectMethodLocalBodies({
        {"conversation shared", encodeJson(ConversationShareBody{QStringLiteral("m-4")}), R"({"memberId":"m-4"})"},
        {"interaction or inbox attachment upload address",
         encodeJson(TranscriptUploadUrlBody{QStringLiteral("offerta.pdf"), QStringLiteral("application/pdf")}),
         R"({"filename":"offerta.pdf","contentType":"application/pdf"})"},
    });
}

} // namespace
} // namespace talvo::net::testing
