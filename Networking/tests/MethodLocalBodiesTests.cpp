// The bodies that endpoint calls write themselves, one table per family
// (runner in MethodLocalBodyTable.h). The family's own table test proves that
// the call sends the body; these tables pin each body's every form.

#include "Networking/Answer.h"
#include "Networking/Endpoints/Companies.h"
#include "Networking/Endpoints/CompanyProspecting.h"
#include "Networking/Endpoints/Contacts.h"
#include "Networking/Endpoints/Conversations.h"
#include "Networking/Endpoints/Deals.h"
#include "Networking/Endpoints/Lists.h"
#include "Networking/Endpoints/Notifications.h"
#include "Networking/Endpoints/Prospects.h"
#include "Networking/Endpoints/QuoteDesign.h"
#include "Networking/Endpoints/Quotes.h"
#include "Networking/Endpoints/Route.h"
#include "Networking/Endpoints/Sequences.h"
#include "Networking/Endpoints/Transcripts.h"

#include "MethodLocalBodyTable.h"

#include "Support/Coding/Json.h"

namespace talvo::net::testing {
namespace {

// A row holds a name, the encoded body and the JSON it has to match. The bodies are built directly
// and no request is made.
TEST(MethodLocalBodies, QuotesAndQuoteDesign)
{
    // The other design fields stay unset, so the expected override holds accentColor alone.
    models::QuoteDesign accentOnly;
    accentOnly.accentColor = QStringLiteral("4F6EF7");
    // The logo row shows that the body does the base64 step itself: it takes the raw bytes abc and
    // writes YWJj. The last three rows belong together. A missing design and a design with no
    // field set both become null, and the key designOverride stays in the body, so clearing an
    // override is said outright and not by leaving the key out. An override with one field set
    // carries that field and no nulls for the rest.
    expectMethodLocalBodies({
        {"transition", encodeJson(MazzoQuoteTransitionBody{QStringLiteral("accepted")}), R"({"status":"accepted"})"},
        {"share, marked sent", encodeJson(MazzoQuoteShareBody{true}), R"({"markSent":true})"},
        {"share, not marked", encodeJson(MazzoQuoteShareBody{false}), R"({"markSent":false})"},
        {"natural-language edit", encodeJson(MazzoQuoteNlEditBody{QStringLiteral("togli la riga 2")}),
         R"({"instruction":"togli la riga 2"})"},
        {"logo", encodeJson(QuoteTemplateLogoBody(QStringLiteral("image/png"), "abc")),
         R"({"mediaType":"image/png","imageBase64":"YWJj"})"},
        {"design override absent", encodeJson(QuoteDesignOverrideBody(std::nullopt)), R"({"designOverride":null})"},
        {"design override empty", encodeJson(QuoteDesignOverrideBody(models::QuoteDesign{})),
         R"({"designOverride":null})"},
        {"design override with an accent", encodeJson(QuoteDesignOverrideBody(accentOnly)),
         R"({"designOverride":{"accentColor":"4F6EF7"}})"},
    });
}

// Defaults are covered as well: a translation built from a language alone gets the scope note and
// force false, and both are written out. An unknown visibility is encoded as the text unknown and
// not dropped. The row for read and read-all has no body type of its own and just pins that
// emptyJsonObject gives {}.
TEST(MethodLocalBodies, TranscriptsNotificationsAndDeals)
{
    // An unset value is written in two ways here, and the difference matters. For internal items a
    // missing choice drops the key and gives {}, while a chosen empty list stays as []. For the
    // deal link, the company and the owner, null has to be written out, because {} would not say
    // that the link is to be removed.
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
        {"note translation asked for", encodeJson(TranscriptTranslateBody{QStringLiteral("es")}),
         R"({"lang":"es","scope":"note","force":false})"},
        {"note translation forced",
         encodeJson(TranscriptTranslateBody{QStringLiteral("pt"), QStringLiteral("note"), true}),
         R"({"lang":"pt","scope":"note","force":true})"},
        {"notification read and read-all", emptyJsonObject(), "{}"},
        {"company removed from a deal", encodeJson(ClearCompanyBody{}), R"({"companyId":null})"},
        {"owner removed", encodeJson(AssignOwnerBody{}), R"({"ownerId":null})"},
        {"owner set", encodeJson(AssignOwnerBody{QStringLiteral("u-7")}), R"({"ownerId":"u-7"})"},
        {"suggested action snoozed", encodeJson(SnoozeDealActionBody{3}), R"({"days":3})"},
    });
}

// The bodies check what is sent; the wrappers after them check which card scan answers can be read
// back.
TEST(MethodLocalBodies, Contacts)
{
    // The images go in as base64 text already, unlike the logo body, which encodes raw bytes. They
    // must be passed on unchanged and in order.
    ScanCardImagesBody threeImages;
    for (const char* image : {"MQ==", "Mg==", "Mw=="})
        threeImages.images.append({QString::fromLatin1(image), QStringLiteral("image/jpeg")});
    // Empty input is sent and not dropped: no images give [], no text gives an empty text, and
    // unset switches of the reorganisation are written as false. In the merge the source id comes
    // first and the target second; swapping them would merge the wrong way round. The expected
    // JSON of the three images runs over two lines, so the comparison must not depend on white
    // space between values.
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
    // The lambda throws the decoded draft away, so a row shows only whether the read succeeds. The
    // second argument of decodeAnswer names the key that holds the object.
    const auto draftOf = [](const QByteArray& answer) { decodeAnswer<models::ContactCardDraft>(answer, "draft"); };
    // The last value of a row says whether the read has to succeed. A missing key, null and a list
    // in place of the object all fail, while an unknown key beside the draft is passed over, so
    // the service can add keys there without breaking the read.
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
    // This merge body carries only the source, unlike the contact merge with its two ids, so the
    // target has to be named outside the body.
    expectMethodLocalBodies({
        {"company merge", encodeJson(CompanyMergeBody{QStringLiteral("co-9")}), R"({"sourceId":"co-9"})"},
    });
}

TEST(MethodLocalBodies, CompanyProspecting)
{
    // Unset optional values drop their keys, yet a set value that happens to be false stays:
    // isPrimary false is written, isPrimary unset is not, so a plain bool could not hold all three
    // states. In accepted, false is likewise written as an answer for its field, and with no field
    // at all the object is still sent as {}. The dismissal takes no input and writes true.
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
    // One outreach body serves pausing, resuming and unenrolling. Whether the reason is sent
    // depends on the optional and not on the text: std::nullopt drops the key, while an empty
    // QString inside the optional is sent as empty text. An encoder that tested for an empty
    // string would lose that second case.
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
    // The upload row uses the same body type as the transcripts table, so a change to its keys
    // reaches interactions, the inbox and transcripts alike.
    expectMethodLocalBodies({
        {"conversation shared", encodeJson(ConversationShareBody{QStringLiteral("m-4")}), R"({"memberId":"m-4"})"},
        {"interaction or inbox attachment upload address",
         encodeJson(TranscriptUploadUrlBody{QStringLiteral("offerta.pdf"), QStringLiteral("application/pdf")}),
         R"({"filename":"offerta.pdf","contentType":"application/pdf"})"},
    });
}

// A type or kind the client does not know is sent as the text unknown. The kind static_ is written
// static; it has the underscore because static is a C++ keyword. A bulk action writes its type and
// just the fields that go with it: tag for add_tag, sequenceId for enroll, and a reason for
// pausing or unenrolling if one is given.
TEST(MethodLocalBodies, Lists)
{
    using models::CrmListEntityType;
    using models::CrmListKind;
    // Encoded once and pasted into the expected texts, so these rows fix where the definition
    // stands and not what a default one looks like. A new field in ListDefinition does not break
    // them.
    const QByteArray definition = encodeJson(models::ListDefinition{});
    // Despite its name this is a choice that is present but empty. It fills the optional with an
    // empty list, a different input from std::nullopt, and for enrolment both have to give the
    // same body.
    const QStringList none;
    // The make functions hold rules that plain fields do not. An empty or missing choice of
    // members leaves memberIds out, and the body is then the one for the whole list. Member
    // removal and the bulk run differ: they write their empty lists as []. Auto-enrolment switched
    // off drops the sequence even if one is given, so make(false, s1) leaves just enabled false.
    // Enrolling the current members adds skipEnrolled to the action, which plain enrolment does
    // not have.
    expectMethodLocalBodies({
        {"list created without definition and source",
         encodeJson(ListCreateBody{QStringLiteral("Clienti"), CrmListEntityType::contact, CrmListKind::static_,
                                   std::nullopt, std::nullopt}),
         R"({"name":"Clienti","entityType":"contact","kind":"static"})"},
        {"list created with both: the source under __source",
         encodeJson(ListCreateBody{QStringLiteral("Aziende"), CrmListEntityType::company, CrmListKind::dynamic,
                                   models::ListDefinition{}, QStringLiteral("chat")}),
         R"({"name":"Aziende","entityType":"company","kind":"dynamic","definition":)" + definition
             + R"(,"__source":"chat"})"},
        {"unknown type and kind travel as unknown",
         encodeJson(ListCreateBody{QStringLiteral("X"), CrmListEntityType::unknown, CrmListKind::unknown, std::nullopt,
                                   std::nullopt}),
         R"({"name":"X","entityType":"unknown","kind":"unknown"})"},
        {"definition change", encodeJson(ListDefinitionBody{}), R"({"definition":)" + definition + "}"},
        {"preview without a source",
         encodeJson(ListPreviewBody{CrmListEntityType::contact, models::ListDefinition{}, std::nullopt}),
         R"({"entityType":"contact","definition":)" + definition + "}"},
        {"preview with a source",
         encodeJson(ListPreviewBody{CrmListEntityType::contact, models::ListDefinition{}, QStringLiteral("ai")}),
         R"({"entityType":"contact","definition":)" + definition + R"(,"__source":"ai"})"},
        {"member removal of none", encodeJson(ListMemberRemovalBody{}), R"({"memberIds":[]})"},
        {"member removal", encodeJson(ListMemberRemovalBody{{QStringLiteral("c1"), QStringLiteral("c2")}}),
         R"({"memberIds":["c1","c2"]})"},
        {"enrolment with an empty choice: only the action",
         encodeJson(ListEnrollBody::make(QStringLiteral("s1"), none)),
         R"({"action":{"type":"enroll","sequenceId":"s1"}})"},
        {"enrolment of the whole list", encodeJson(ListEnrollBody::make(QStringLiteral("s1"), std::nullopt)),
         R"({"action":{"type":"enroll","sequenceId":"s1"}})"},
        {"enrolment of chosen members",
         encodeJson(ListEnrollBody::make(QStringLiteral("s1"), QStringList{QStringLiteral("c1")})),
         R"({"action":{"type":"enroll","sequenceId":"s1"},"memberIds":["c1"]})"},
        {"bulk resume: type alone", encodeJson(ListBulkActionBody::resumeOutreach), R"({"type":"resume_outreach"})"},
        {"bulk pause without a reason", encodeJson(ListBulkActionBody::pauseOutreach()),
         R"({"type":"pause_outreach"})"},
        {"bulk pause with a reason", encodeJson(ListBulkActionBody::pauseOutreach(QStringLiteral("ferie"))),
         R"({"type":"pause_outreach","reason":"ferie"})"},
        {"bulk tag", encodeJson(ListBulkActionBody::addTag(QStringLiteral("vip"))),
         R"({"type":"add_tag","tag":"vip"})"},
        {"bulk enrol", encodeJson(ListBulkActionBody::enroll(QStringLiteral("s1"))),
         R"({"type":"enroll","sequenceId":"s1"})"},
        {"bulk unenrol with a reason", encodeJson(ListBulkActionBody::unenroll(QStringLiteral("risposto"))),
         R"({"type":"unenroll","reason":"risposto"})"},
        {"bulk run over no ids",
         encodeJson(ListBulkRequestBody{QStringLiteral("contact"), {}, ListBulkActionBody::unenroll()}),
         R"({"entityType":"contact","ids":[],"action":{"type":"unenroll"}})"},
        {"auto-enrolment off drops the sequence", encodeJson(ListAutoEnrollBody::make(false, QStringLiteral("s1"))),
         R"({"enabled":false})"},
        {"auto-enrolment on without a sequence", encodeJson(ListAutoEnrollBody::make(true, std::nullopt)),
         R"({"enabled":true})"},
        {"auto-enrolment on with a sequence", encodeJson(ListAutoEnrollBody::make(true, QStringLiteral("s1"))),
         R"({"enabled":true,"sequenceId":"s1"})"},
        {"current members with an empty choice", encodeJson(ListAutoEnrollBulkBody::make(QStringLiteral("s1"), none)),
         R"({"action":{"type":"enroll","sequenceId":"s1","skipEnrolled":true}})"},
        {"current members chosen",
         encodeJson(ListAutoEnrollBulkBody::make(QStringLiteral("s1"), QStringList{QStringLiteral("c1")})),
         R"({"action":{"type":"enroll","sequenceId":"s1","skipEnrolled":true},"memberIds":["c1"]})"},
    });
    // An id, a name and two dates are enough for a list to decode. A date of 0 is a value like any
    // other and does not count as missing.
    const QByteArray list = R"({"id":"l1","name":"N","createdAt":0,"updatedAt":0})";
    const auto readList = [](const QByteArray& answer) { decodeAnswer<models::CrmList>(answer, "list"); };
    // The third row sends a good list without its wrapper and must fail: the reader does not fall
    // back to the bare object. A text under the key, such as the id l1, fails as well.
    expectMethodLocalWrappers({
        {"list wrapper", readList, R"({"list":)" + list + "}", true},
        {"list wrapper with an extra key", readList, R"({"list":)" + list + R"(,"auditId":"a"})", true},
        {"list wrapper without its key", readList, list, false},
        {"list wrapper with null", readList, R"({"list":null})", false},
        {"list wrapper with a text", readList, R"({"list":"l1"})", false},
    });
}

// For a new sequence, make turns its last argument into draftMode: false gives standard and true
// gives ai. sendMode is task in both rows, and the list of steps is written even when empty. A
// patch puts the version in expectedUpdatedAt beside the list of operations, each of which names
// itself in op.
TEST(MethodLocalBodies, Sequences)
{
    using models::SequencePatchOperation;
    // Empty text is treated differently from field to field. A draft step leaves out an empty
    // title but keeps an empty templateId, while a step added by an edit writes its empty title.
    // An added step also gets the condition no_reply without the caller passing one, and
    // afterStepId appears only if a place is given. In the settings edit std::nullopt means
    // unchanged and drops the key, but false is a change: with nothing set, changes is {}, and
    // with active false it holds that one key. Updating a step writes channel and delayDays in
    // both rows and the texts just when given.
    expectMethodLocalBodies({
        {"template created",
         encodeJson(EmailTemplateCreateBody{QStringLiteral("N"), QStringLiteral("S"), QStringLiteral("B"),
                                            QStringLiteral("cold")}),
         R"({"name":"N","subjectTemplate":"S","bodyTemplate":"B","category":"cold"})"},
        {"template edited without sequence and step",
         encodeJson(EmailTemplateUpdateBody{QStringLiteral("S"), QStringLiteral("B"), std::nullopt, std::nullopt}),
         R"({"subjectTemplate":"S","bodyTemplate":"B"})"},
        {"template edited for a step",
         encodeJson(EmailTemplateUpdateBody{QStringLiteral("S"), QStringLiteral("B"), QStringLiteral("s1"),
                                            QStringLiteral("st1")}),
         R"({"subjectTemplate":"S","bodyTemplate":"B","forSequenceId":"s1","forStepId":"st1"})"},
        {"sequence created, standard drafts",
         encodeJson(SequenceCreateBody::make(QStringLiteral("N"), QStringLiteral("D"), {}, false)),
         R"({"name":"N","description":"D","steps":[],"sendMode":"task","draftMode":"standard"})"},
        {"sequence created, assistant drafts",
         encodeJson(SequenceCreateBody::make(QStringLiteral("N"), QString(), {}, true)),
         R"({"name":"N","description":"","steps":[],"sendMode":"task","draftMode":"ai"})"},
        {"step with an empty title and no template",
         encodeJson(models::SequenceDraftStep{1, QStringLiteral("email"), std::nullopt, QString(), 2,
                                              QStringLiteral("always")}),
         R"({"stepNumber":1,"channel":"email","delayDays":2,"condition":"always"})"},
        {"step with an empty template id kept",
         encodeJson(models::SequenceDraftStep{1, QStringLiteral("email"), QString(), std::nullopt, 0,
                                              QStringLiteral("always")}),
         R"({"stepNumber":1,"channel":"email","templateId":"","delayDays":0,"condition":"always"})"},
        {"step with everything",
         encodeJson(models::SequenceDraftStep{3, QStringLiteral("linkedin"), QStringLiteral("t1"),
                                              QStringLiteral("Collegati"), 5, QStringLiteral("no_reply")}),
         R"({"stepNumber":3,"channel":"linkedin","templateId":"t1","title":"Collegati","delayDays":5,)"
         R"("condition":"no_reply"})"},
        {"patch: version and edits",
         encodeJson(SequencePatchBody{250, {SequencePatchOperation::removeStep(QStringLiteral("st1"))}}),
         R"({"expectedUpdatedAt":250,"operations":[{"op":"remove_step","stepId":"st1"}]})"},
        {"edit: step updated with the required changes only",
         encodeJson(SequencePatchOperation::updateStep(QStringLiteral("st1"), QStringLiteral("email"), 2)),
         R"({"op":"update_step","stepId":"st1","changes":{"channel":"email","delayDays":2}})"},
        {"edit: step updated with every change",
         encodeJson(SequencePatchOperation::updateStep(QStringLiteral("st1"), QStringLiteral("email"), 2,
                                                       QStringLiteral("T"), QStringLiteral("S"), QStringLiteral("B"))),
         R"({"op":"update_step","stepId":"st1","changes":{"channel":"email","delayDays":2,"title":"T",)"
         R"("subjectTemplate":"S","bodyTemplate":"B"}})"},
        {"edit: step added without a place, waiting for no reply",
         encodeJson(SequencePatchOperation::addStep(std::nullopt, QStringLiteral("call"), 1, QStringLiteral("Chiama"))),
         R"({"op":"add_step","step":{"channel":"call","delayDays":1,"title":"Chiama","condition":"no_reply"}})"},
        {"edit: step added after another",
         encodeJson(SequencePatchOperation::addStep(QStringLiteral("st2"), QStringLiteral("email"), 4, QString())),
         R"({"op":"add_step","afterStepId":"st2","step":{"channel":"email","delayDays":4,"title":"",)"
         R"("condition":"no_reply"}})"},
        {"edit: settings with nothing changed",
         encodeJson(SequencePatchOperation::updateSettings(std::nullopt, std::nullopt, std::nullopt)),
         R"({"op":"update_settings","changes":{}})"},
        {"edit: settings switched off",
         encodeJson(SequencePatchOperation::updateSettings(std::nullopt, false, std::nullopt)),
         R"({"op":"update_settings","changes":{"active":false}})"},
        {"edit: every setting",
         encodeJson(SequencePatchOperation::updateSettings(QStringLiteral("N"), true, QStringLiteral("ai"))),
         R"({"op":"update_settings","changes":{"name":"N","active":true,"draftMode":"ai"}})"},
        {"communication pause, resume and proposal decisions", emptyJsonObject(), "{}"},
    });
    // The date is a number here, while one row below gives it as ISO 8601 text; both forms have to
    // decode.
    const QByteArray templateText = R"({"id":"t1","subjectTemplate":"S","bodyTemplate":"B","updatedAt":1000})";
    const QByteArray sequence = R"({"id":"s1","name":"N","updatedAt":0})";
    // New templates and new sequences are read into the same type and only the key differs, so the
    // answer to a creation needs no more than an id under that key.
    const auto readTemplateRef = [](const QByteArray& answer) { decodeAnswer<SequenceCreatedRef>(answer, "template"); };
    const auto readSequenceRef = [](const QByteArray& answer) { decodeAnswer<SequenceCreatedRef>(answer, "sequence"); };
    // An edit reads the template's text back, so this type asks for more than the reference above:
    // updatedAt is required as well.
    const auto readTemplate = [](const QByteArray& answer) {
        decodeAnswer<models::EmailTemplateText>(answer, "template");
    };
    const auto readSequence = [](const QByteArray& answer) {
        decodeAnswer<models::SequenceDefinition>(answer, "sequence");
    };
    const auto readProposal = [](const QByteArray& answer) {
        decodeAnswer<models::CommunicationProposal>(answer, "proposal");
    };
    // A read fails on a missing key, on null in place of the object, on a required field that is
    // absent and on a value of the wrong kind. The number 3 as subjectTemplate is not turned into
    // text, and a template without updatedAt is refused even though its texts are there. A
    // proposal needs just its id.
    expectMethodLocalWrappers({
        {"new template id", readTemplateRef, R"({"template":{"id":"t1"}})", true},
        {"new template without its id", readTemplateRef, R"({"template":{}})", false},
        {"new template without its key", readTemplateRef, R"({"id":"t1"})", false},
        {"new sequence id", readSequenceRef, R"({"sequence":{"id":"s1"},"auditId":"a"})", true},
        {"new sequence null", readSequenceRef, R"({"sequence":null})", false},
        {"edited template", readTemplate, R"({"template":)" + templateText + "}", true},
        {"edited template dated in ISO 8601", readTemplate,
         R"({"template":{"id":"t1","subjectTemplate":"S","bodyTemplate":"B","updatedAt":"2026-01-01T00:00:00Z"}})",
         true},
        {"edited template without updatedAt", readTemplate,
         R"({"template":{"id":"t1","subjectTemplate":"S","bodyTemplate":"B"}})", false},
        {"edited template with a number for a text", readTemplate,
         R"({"template":{"id":"t1","subjectTemplate":3,"bodyTemplate":"B","updatedAt":0}})", false},
        {"patched sequence", readSequence, R"({"sequence":)" + sequence + "}", true},
        {"patched sequence without its key", readSequence, sequence, false},
        {"snoozed or dismissed proposal", readProposal, R"({"proposal":{"id":"p1"},"extra":true})", true},
        {"proposal answer {}", readProposal, "{}", false},
    });
}

} // namespace
} // namespace talvo::net::testing
