/*
 * Exercises the e-mail draft client from three sides: how identifiers and patches become URL text
 * and JSON, what the calls send and read, and how a refusal becomes a record that callers can
 * query. The table tests run a coroutine per row against a fake service and reduce its answer to
 * short text, so that one row type serves calls with different return types. Rows run in list
 * order, and one check after the loop picks a recorded request by its position. The refusal tests
 * need no service: they parse bodies and errors directly.
 */
#include "Networking/Endpoints/EmailDrafts.h"

#include "EndpointTable.h"

#include "Support/Coding/Json.h"

#include <QUrl>
#include <QUuid>

namespace talvo::net::testing {
namespace {

using talvo::testing::FakeReply;
using EmailDraftsRow = EndpointRow<EmailDraftEndpoints>;
using EmailDraftsRefused = RefusedRow<EmailDraftEndpoints>;

// One key per call: the fake service answers a repeated key with its first answer.
QUuid emailDraftsFreshKey() { return QUuid::createUuid(); }

// Fixed rather than fresh, so that the header it produces can be compared letter by letter. It is
// written in lower case here while the header is expected in upper case without braces, which
// makes the conversion visible.
const QUuid emailDraftsKey = QUuid::fromString(QStringLiteral("{0a1b2c3d-4e5f-4a6b-8c7d-9e0f1a2b3c4d}"));
// The id and version here are what the successful rows expect back as "d-1@3"; changing either
// means changing those results too.
const QByteArray emailDraftsDraft = R"({"draftId":"d-1","version":3,"subject":"Offerta"})";

// The raw literal stops after the colon, so the pieces join into
// {"emailDraft":{"draftId":"d-1",...}}, with the last brace closing the envelope.
QByteArray emailDraftsEnvelope() { return R"({"emailDraft":)" + emailDraftsDraft + "}"; }

// Reduces a draft to id@version, for example "d-1@3". The subject is left out, so a row that
// passes says nothing about how the subject was decoded.
QString emailDraftsDescribe(const models::EmailDraftWidgetData& draft)
{
    return draft.draftId + QLatin1Char('@') + QString::number(draft.version);
}

// Chosen by overload resolution when a call may answer without a draft, as unscheduleEmailDraft
// does. "none" keeps a successful answer with no draft apart from a call that failed.
QString emailDraftsDescribe(const std::optional<models::EmailDraftWidgetData>& draft)
{
    return draft ? emailDraftsDescribe(*draft) : QStringLiteral("none");
}

// The base class is constructed before this member, so its client already exists when the
// endpoints are bound to it. GoogleTest builds a new fixture for each test, so recorded requests
// do not carry over.
class EmailDraftEndpointsTable : public EndpointTableTest<EmailDraftEndpoints> {
protected:
    EmailDraftEndpoints drafts{client};
};

TEST(EmailDraftRoutes, IdentifiersKeepLettersMarksDigitsDashAndUnderscore)
{
    struct Case {
        const char* name;
        QString id;
        // The text the route builder produces, before QUrl has parsed it.
        QString pathText;
        // The bytes of the encoded path. They differ from the route text where QUrl undoes an
        // escape that was not needed, or escapes a letter that was left as it is.
        QByteArray wire;
    };
    // Two steps shape an identifier. The route text escapes what is not a letter, mark, digit,
    // dash or underscore, so "1.2" becomes "1%2E2". QUrl then decodes unreserved characters,
    // giving "1.2" again, and encodes non-ASCII letters as UTF-8, so U+00E8 goes out as %C3%A8.
    // The euro sign is a symbol, not a letter, and is therefore already escaped in the text.
    const QList<Case> cases{
        {"slash and space", QStringLiteral("a/b c"), QStringLiteral("a%2Fb%20c"), "a%2Fb%20c"},
        {"full stop between digits", QStringLiteral("1.2"), QStringLiteral("1%2E2"), "1.2"},
        {"dash, underscore, tilde, colon", QStringLiteral("a-b_c~d:e"), QStringLiteral("a-b_c%7Ed%3Ae"), "a-b_c~d%3Ae"},
        {"accented letter kept in the text, escaped on the wire", QStringLiteral("caff\u00e8"),
         QStringLiteral("caff\u00e8"), "caff%C3%A8"},
        {"combining mark kept", QStringLiteral("e\u0301"), QStringLiteral("e\u0301"), "e%CC%81"},
        {"symbol outside ASCII escaped in both", QStringLiteral("5\u20ac"), QStringLiteral("5%E2%82%AC"), "5%E2%82%AC"},
        {"percent and query", QStringLiteral("%?#"), QStringLiteral("%25%3F%23"), "%25%3F%23"},
        {"empty", QString(), QString(), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(EmailDraftRoutes::segment(c.id), c.pathText);
        // The path text and the client's segment rule are one URL: what goes on the wire.
        const QUrl url(QStringLiteral("https://crm.example/") + c.pathText);
        // The path starts with the slash that follows the host; mid(1) drops it and leaves the
        // segment alone.
        EXPECT_EQ(url.path(QUrl::FullyEncoded).mid(1).toUtf8(), c.wire);
        // The second encoder works from the raw identifier and has to reach the same bytes as the
        // route text does through QUrl; otherwise one draft would have two addresses.
        EXPECT_EQ(percentEncoded(c.id), c.wire);
        // Decoding must give the identifier back, so two different identifiers cannot end up as
        // the same path text.
        EXPECT_EQ(QUrl::fromPercentEncoding(c.pathText.toUtf8()), c.id);
    }
    // The slash inside the identifier becomes %2F, so it cannot add a path segment ahead of
    // "revert".
    EXPECT_EQ(EmailDraftRoutes::revert(QStringLiteral("a/b")), QStringLiteral("/api/email-drafts/a%2Fb/revert"));
    // The route builder accepts an empty identifier and yields a path ending in a slash. Refusing
    // it is left to the endpoint call, which a later test covers.
    EXPECT_EQ(EmailDraftRoutes::draft(QString()), QStringLiteral("/api/email-drafts/"));
    EXPECT_EQ(EmailDraftRoutes::driveFileShare(QStringLiteral("f 1")),
              QStringLiteral("/api/google/drive/files/f%201/share"));
    EXPECT_EQ(EmailDraftRoutes::chatStop(QStringLiteral("c.1")), QStringLiteral("/api/chats/c%2E1/stop"));
}

// A patch field has three states: untouched leaves the key out, null writes a JSON null, and a
// value writes that value. Mixing up the first two would either clear a field nobody edited or
// fail to clear one that was.
TEST(EmailDraftPatchBody, ThreeStatesAndVersionCopies)
{
    EmailDraftPatchBody patch;
    patch.version = 4;
    // Only the version was set, so no other key may appear, not even as null.
    EXPECT_EQ(endpointJson(encodeJson(patch)), endpointJson(R"({"version":4})"));

    patch.to = Patch<QString>::null();
    patch.mailboxId = Patch<QString>(QStringLiteral("mb-1"));
    patch.subject = QStringLiteral("Nuova offerta");
    // The entry's second member is empty and must be omitted from the JSON rather than written as
    // null.
    patch.cc = QList<models::EmailDraftCc>{{QStringLiteral("a@b.it"), std::nullopt}};
    EXPECT_EQ(endpointJson(encodeJson(patch)),
              endpointJson(R"({"version":4,"subject":"Nuova offerta","to":null,"cc":[{"email":"a@b.it"}],)"
                           R"("mailboxId":"mb-1"})"));

    // The two fields swap states, null to value and value to null, so each is encoded both ways
    // within the test.
    patch.to = Patch<QString>(QStringLiteral("x@y.it"));
    patch.mailboxId = Patch<QString>::null();
    // withVersion returns a changed copy: version 4 becomes 9 and saveEmailOnContact is added,
    // while the other edits, including the null mailbox, are carried over.
    const EmailDraftPatchBody moved = patch.withVersion(9, true);
    EXPECT_EQ(endpointJson(encodeJson(moved)),
              endpointJson(R"({"version":9,"subject":"Nuova offerta","to":"x@y.it","saveEmailOnContact":true,)"
                           R"("cc":[{"email":"a@b.it"}],"mailboxId":null})"));
    // Going back to version 4 with no flag has to equal the source patch. This shows that nullopt
    // removes the true set before, and that making the copy left the source at version 4.
    EXPECT_EQ(moved.withVersion(4, std::nullopt), patch);
}

TEST_F(EmailDraftEndpointsTable, CallsSendWhatTheServiceExpects)
{
    // Designated initializers must follow the declaration order of the row's members, and members
    // left out keep their defaults. The lambdas capture nothing, so a resumed coroutine never
    // reads from its lambda object; the endpoints they take by reference belong to the fixture,
    // which outlives the loop.
    const QList<EmailDraftsRow> rows{
        {.name = "draft, identifier with / space é % ?",
         .call = [](EmailDraftEndpoints& e) -> QCoro::Task<QString> {
             // Covers both sorts of escape in one identifier: the slash, space, percent and
             // question mark become %2F, %20, %25 and %3F, and the accented letter becomes its two
             // UTF-8 bytes, %C3%A9.
             co_return emailDraftsDescribe(co_await e.emailDraft(QStringLiteral("a/b c\u00e9%?")));
         },
         .reply = FakeReply::json(200, emailDraftsEnvelope()),
         .method = "GET",
         .path = "/api/email-drafts/a%2Fb%20c%C3%A9%25%3F",
         .absent = {"Idempotency-Key"},
         .result = QStringLiteral("d-1@3")},
        {.name = "draft: an escaped full stop goes out as the URL's own \".\"",
         .call = [](EmailDraftEndpoints& e) -> QCoro::Task<QString> {
             // The route text is "v1%2E2", but QUrl decodes %2E because a full stop is unreserved,
             // so the service sees "v1.2".
             co_return emailDraftsDescribe(co_await e.emailDraft(QStringLiteral("v1.2")));
         },
         .reply = FakeReply::json(200, emailDraftsEnvelope()),
         .method = "GET",
         .path = "/api/email-drafts/v1.2",
         .result = QStringLiteral("d-1@3")},
        {.name = "draft without draft id fails",
         .call = [](EmailDraftEndpoints& e) -> QCoro::Task<QString> {
             // Status 200 is not enough: without a draftId the draft cannot be decoded, and the
             // call fails instead of returning a draft with an empty id.
             co_return emailDraftsDescribe(co_await e.emailDraft(QStringLiteral("d-1")));
         },
         .reply = FakeReply::json(200, R"({"emailDraft":{"version":3}})"),
         .method = "GET",
         .path = "/api/email-drafts/d-1",
         .error = APIError::Kind::decoding},
        {.name = "draft: null envelope fails",
         .call = [](EmailDraftEndpoints& e) -> QCoro::Task<QString> {
             // A read must yield a draft, so null is a decoding error here. The cancel call
             // accepts the same body and reports no draft.
             co_return emailDraftsDescribe(co_await e.emailDraft(QStringLiteral("d-1")));
         },
         .reply = FakeReply::json(200, R"({"emailDraft":null})"),
         .method = "GET",
         .path = "/api/email-drafts/d-1",
         .error = APIError::Kind::decoding},
        {.name = "edit: cleared recipient, key, version",
         .call = [](EmailDraftEndpoints& e) -> QCoro::Task<QString> {
             EmailDraftPatchBody patch;
             patch.version = 3;
             patch.to = Patch<QString>::null();
             // Uses the fixed key because the check after the loop reads this row's header.
             // Inserting or removing a row above this one shifts the index used there.
             co_return emailDraftsDescribe(co_await e.updateEmailDraft(QStringLiteral("d-1"), patch, emailDraftsKey));
         },
         .reply = FakeReply::json(200, emailDraftsEnvelope()),
         .method = "PATCH",
         .path = "/api/email-drafts/d-1",
         .present = {"Idempotency-Key"},
         .body = QByteArray(R"({"version":3,"to":null})"),
         .result = QStringLiteral("d-1@3")},
        {.name = "edit refused with a conflict",
         .call = [](EmailDraftEndpoints& e) -> QCoro::Task<QString> {
             // Version 2 is behind the service's 3 in this scenario. The 409 surfaces as an http
             // error, the kind from which EmailDraftFailureInfo::fromError builds its record.
             EmailDraftPatchBody patch;
             patch.version = 2;
             co_return emailDraftsDescribe(
                 co_await e.updateEmailDraft(QStringLiteral("d-1"), patch, emailDraftsFreshKey()));
         },
         .reply = FakeReply::json(409, R"({"data":{"code":"draft_version_conflict","currentVersion":3}})"),
         .method = "PATCH",
         .path = "/api/email-drafts/d-1",
         .body = QByteArray(R"({"version":2})"),
         .error = APIError::Kind::http},
        {.name = "warnings: body and list",
         .call = [](EmailDraftEndpoints& e) -> QCoro::Task<QString> {
             // Filled by position: subject, body and contactId, then three optional members left
             // empty, which the expected JSON omits.
             EmailDraftWarningsBody body{QStringLiteral("Ciao"), QStringLiteral("Testo"),
                                         QStringLiteral("c-1"),  std::nullopt,
                                         std::nullopt,           std::nullopt};
             const QList<models::EmailDraftWarning> warnings = co_await e.emailDraftWarnings(body);
             // value(0) returns a default warning when the list is empty, so a lost warning shows
             // up as a text mismatch instead of an out-of-range access.
             co_return QString::number(warnings.size()) + QLatin1Char(':') + warnings.value(0).rawCode;
         },
         .reply = FakeReply::json(
             200, R"({"warnings":[{"code":"price_missing","text":"Manca il prezzo","blocking":false}]})"),
         .method = "POST",
         .path = "/api/email-drafts/warnings",
         .absent = {"Idempotency-Key"},
         .body = QByteArray(R"({"subject":"Ciao","body":"Testo","contactId":"c-1"})"),
         .result = QStringLiteral("1:price_missing")},
        {.name = "warnings: one that does not decode fails them all",
         .call = [](EmailDraftEndpoints& e) -> QCoro::Task<QString> {
             // Members not listed are value-initialized, so the JSON holds just the two texts.
             EmailDraftWarningsBody body{QStringLiteral("a"), QStringLiteral("b")};
             // The second element, 7, is not a warning. The call must fail as a whole, not return
             // a list of size 1 from which the reader could not tell that something was dropped.
             co_return QString::number((co_await e.emailDraftWarnings(body)).size());
         },
         .reply = FakeReply::json(200, R"({"warnings":[{"code":"price_missing","text":"x","blocking":false},7]})"),
         .method = "POST",
         .path = "/api/email-drafts/warnings",
         .body = QByteArray(R"({"subject":"a","body":"b"})"),
         .error = APIError::Kind::decoding},
        {.name = "revert",
         .call = [](EmailDraftEndpoints& e) -> QCoro::Task<QString> {
             // The argument 2 travels as toVersion, while the result shows version 3: the version
             // reported is the one in the answer, not the one asked for.
             co_return emailDraftsDescribe(
                 co_await e.revertEmailDraft(QStringLiteral("d-1"), 2, emailDraftsFreshKey()));
         },
         .reply = FakeReply::json(200, emailDraftsEnvelope()),
         .method = "POST",
         .path = "/api/email-drafts/d-1/revert",
         .present = {"Idempotency-Key"},
         .body = QByteArray(R"({"toVersion":2})"),
         .result = QStringLiteral("d-1@3")},
        {.name = "cancel carries {} and reads the draft",
         .call = [](EmailDraftEndpoints& e) -> QCoro::Task<QString> {
             // This DELETE carries a body, and it must be an empty JSON object rather than no
             // bytes at all.
             co_return emailDraftsDescribe(
                 co_await e.unscheduleEmailDraft(QStringLiteral("d-1"), emailDraftsFreshKey()));
         },
         .reply = FakeReply::json(200, emailDraftsEnvelope()),
         .method = "DELETE",
         .path = "/api/email-drafts/d-1/schedule",
         .present = {"Idempotency-Key"},
         .body = QByteArray("{}"),
         .result = QStringLiteral("d-1@3")},
        {.name = "cancel answer without a draft",
         .call = [](EmailDraftEndpoints& e) -> QCoro::Task<QString> {
             // An object without the emailDraft key still counts as a completed cancel; the result
             // is simply empty.
             co_return emailDraftsDescribe(
                 co_await e.unscheduleEmailDraft(QStringLiteral("d-1"), emailDraftsFreshKey()));
         },
         .reply = FakeReply::json(200, R"({"ok":true})"),
         .method = "DELETE",
         .path = "/api/email-drafts/d-1/schedule",
         .body = QByteArray("{}"),
         .result = QStringLiteral("none")},
        {.name = "cancel answer with a null draft",
         .call = [](EmailDraftEndpoints& e) -> QCoro::Task<QString> {
             co_return emailDraftsDescribe(
                 co_await e.unscheduleEmailDraft(QStringLiteral("d-1"), emailDraftsFreshKey()));
         },
         .reply = FakeReply::json(200, R"({"emailDraft":null})"),
         .method = "DELETE",
         .path = "/api/email-drafts/d-1/schedule",
         .body = QByteArray("{}"),
         .result = QStringLiteral("none")},
        {.name = "cancel answer with a broken draft",
         .call = [](EmailDraftEndpoints& e) -> QCoro::Task<QString> {
             // The draft lacks its draftId, which is a decoding error when reading a draft. Here
             // it is treated like a missing one, so an unreadable draft does not turn a completed
             // cancel into a failure.
             co_return emailDraftsDescribe(
                 co_await e.unscheduleEmailDraft(QStringLiteral("d-1"), emailDraftsFreshKey()));
         },
         .reply = FakeReply::json(200, R"({"emailDraft":{"subject":"x"}})"),
         .method = "DELETE",
         .path = "/api/email-drafts/d-1/schedule",
         .body = QByteArray("{}"),
         .result = QStringLiteral("none")},
        {.name = "cancel answer that is not an object fails",
         .call = [](EmailDraftEndpoints& e) -> QCoro::Task<QString> {
             // The tolerance covers the draft, not the envelope: an answer whose root is a list is
             // rejected.
             co_return emailDraftsDescribe(
                 co_await e.unscheduleEmailDraft(QStringLiteral("d-1"), emailDraftsFreshKey()));
         },
         .reply = FakeReply::json(200, R"([1])"),
         .method = "DELETE",
         .path = "/api/email-drafts/d-1/schedule",
         .body = QByteArray("{}"),
         .error = APIError::Kind::decoding},
    };
    for (const EmailDraftsRow& row : rows)
        runRow(drafts, row);
    // Index 4 is the fifth row, the edit with the fixed key. This holds as long as each earlier
    // row sends exactly one request.
    EXPECT_EQ(crm.requests().at(4).header("Idempotency-Key"), "0A1B2C3D-4E5F-4A6B-8C7D-9E0F1A2B3C4D");
}

// Escaping cannot protect these identifiers. An empty one leaves no segment, and "." or ".." are
// path steps: an escaped dot is decoded again by QUrl, and /api/email-drafts/../schedule would
// resolve to /api/schedule. They are therefore turned down by the call itself.
TEST_F(EmailDraftEndpointsTable, IdentifiersThatWouldLeaveTheirSegmentAreRefused)
{
    const QList<EmailDraftsRefused> rows{
        {.name = "empty",
         .call = [](EmailDraftEndpoints& e) -> QCoro::Task<QString> {
             co_return emailDraftsDescribe(co_await e.emailDraft(QString()));
         }},
        {.name = "dot",
         .call = [](EmailDraftEndpoints& e) -> QCoro::Task<QString> {
             co_return emailDraftsDescribe(co_await e.revertEmailDraft(QStringLiteral("."), 1, emailDraftsFreshKey()));
         }},
        {.name = "dot dot",
         .call = [](EmailDraftEndpoints& e) -> QCoro::Task<QString> {
             co_return emailDraftsDescribe(
                 co_await e.unscheduleEmailDraft(QStringLiteral(".."), emailDraftsFreshKey()));
         }},
    };
    for (const EmailDraftsRefused& row : rows)
        runRefused(drafts, row);
}

TEST(EmailDraftFailureInfo, ParsesRefusalBodies)
{
    struct Case {
        const char* name;
        int status;
        QByteArray body;
        std::optional<QString> code;
        std::optional<QString> message;
        std::optional<qint64> version;
        // Tells whether a draft was decoded from the body; its contents are checked once, after
        // the loop.
        bool hasDraft;
    };
    const QByteArray validDraft = R"({"draftId":"d-9","version":7})";
    // The code and message are looked for inside "data" first, then at the root, where the message
    // is called statusMessage. The version and draft are read only inside "data". A numeric
    // version is cut to a whole number, 4.9 to 4, and true reads as 1, but text and numbers beyond
    // 64 bits give no version. A part that cannot be read leaves the others in place.
    const QList<Case> cases{
        {"inner code, message, version and draft", 409,
         R"({"data":{"code":"draft_version_conflict","message":"Cambiata","currentVersion":7,"emailDraft":)"
             + validDraft + "}}",
         QStringLiteral("draft_version_conflict"), QStringLiteral("Cambiata"), 7, true},
        {"top-level code and statusMessage", 409, R"({"code":"send_uncertain","statusMessage":"Forse inviata"})",
         QStringLiteral("send_uncertain"), QStringLiteral("Forse inviata"), std::nullopt, false},
        {"inner message not a string: statusMessage", 409,
         R"({"data":{"message":5},"code":"draft_sending","statusMessage":"In invio"})", QStringLiteral("draft_sending"),
         QStringLiteral("In invio"), std::nullopt, false},
        {"root message is never read", 400, R"({"message":"Nascosto"})", std::nullopt, std::nullopt, std::nullopt,
         false},
        {"version with a fraction", 409, R"({"data":{"currentVersion":4.9}})", std::nullopt, std::nullopt, 4, false},
        {"version as a boolean reads as 1", 409, R"({"data":{"currentVersion":true}})", std::nullopt, std::nullopt, 1,
         false},
        {"version as text", 409, R"({"data":{"currentVersion":"4"}})", std::nullopt, std::nullopt, std::nullopt, false},
        {"version beyond 64 bits", 409, R"({"data":{"currentVersion":1e300}})", std::nullopt, std::nullopt,
         std::nullopt, false},
        {"version outside data ignored", 409, R"({"currentVersion":3,"emailDraft":)" + validDraft + "}", std::nullopt,
         std::nullopt, std::nullopt, false},
        {"broken inner draft leaves the rest", 409,
         R"({"data":{"code":"draft_version_conflict","currentVersion":2,"emailDraft":{"version":2}}})",
         QStringLiteral("draft_version_conflict"), std::nullopt, 2, false},
        {"not JSON", 500, "Internal error", std::nullopt, std::nullopt, std::nullopt, false},
        {"a list", 409, "[1,2]", std::nullopt, std::nullopt, std::nullopt, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Parsing does not fail on a body that is not JSON or not an object: the record then holds
        // just the status.
        const EmailDraftFailureInfo info = EmailDraftFailureInfo::parse(c.status, QString::fromUtf8(c.body));
        EXPECT_EQ(info.status, c.status);
        EXPECT_EQ(info.code, c.code);
        EXPECT_EQ(info.message, c.message);
        EXPECT_EQ(info.currentVersion, c.version);
        EXPECT_EQ(info.emailDraft.has_value(), c.hasDraft);
    }
    // Depends on the full refusal staying first in the list, since that case carries both the
    // conflict code and the draft "d-9".
    const EmailDraftFailureInfo conflict = EmailDraftFailureInfo::parse(409, QString::fromUtf8(cases.first().body));
    EXPECT_TRUE(conflict.isVersionConflict());
    EXPECT_EQ(conflict.emailDraft->draftId, "d-9");
}

// A record exists only if the service answered with a refusal. Errors that arise without one, such
// as a broken transport or an unreadable answer, must give an empty optional so that they are not
// taken for a decision about the draft.
TEST(EmailDraftFailureInfo, OnlyRefusalsGiveARecord)
{
    const auto fromHttp = EmailDraftFailureInfo::fromError(
        APIError::http(409, QStringLiteral(R"({"data":{"code":"idempotency_key_conflict"}})")));
    // ASSERT rather than EXPECT: the following checks dereference the optional, so the test has to
    // stop here if it is empty.
    ASSERT_TRUE(fromHttp);
    EXPECT_EQ(fromHttp->status, 409);
    EXPECT_TRUE(fromHttp->isIdempotencyConflict());

    const auto notFound = EmailDraftFailureInfo::fromError(APIError::notFound(QStringLiteral("Not Found")));
    ASSERT_TRUE(notFound);
    // Equal to a record with only the status set, so the error's "Not Found" text is not passed on
    // as a message.
    EXPECT_EQ(*notFound, EmailDraftFailureInfo{404});

    // This error carries its code and message directly rather than in a JSON body; both must reach
    // the record, along with status 403.
    const auto forbidden = EmailDraftFailureInfo::fromError(
        APIError::forbiddenCode(QStringLiteral("drive_share_not_allowed"), QStringLiteral("No")));
    ASSERT_TRUE(forbidden);
    EXPECT_EQ(forbidden->status, 403);
    EXPECT_TRUE(forbidden->isDriveShareNotAllowed());
    EXPECT_EQ(forbidden->message, QStringLiteral("No"));
    EXPECT_EQ(EmailDraftFailureInfo::fromError(APIError::forbidden()), EmailDraftFailureInfo{403});

    EXPECT_FALSE(EmailDraftFailureInfo::fromError(APIError::transport(TransportError::outside(QStringLiteral("x")))));
    EXPECT_FALSE(EmailDraftFailureInfo::fromError(APIError::decoding(QStringLiteral("x"))));
    // An exception of another type gives no record, whether passed directly or through an
    // exception_ptr. The last check shows that the pointer form still recognises an APIError.
    EXPECT_FALSE(EmailDraftFailureInfo::fromError(std::runtime_error("x")));
    EXPECT_FALSE(EmailDraftFailureInfo::fromError(std::make_exception_ptr(std::runtime_error("x"))));
    EXPECT_TRUE(EmailDraftFailureInfo::fromError(std::make_exception_ptr(APIError::forbidden())));
}

TEST(EmailDraftFailureInfo, PredicatesMatchExactCodes)
{
    struct Case {
        const char* code;
        // A pointer to member function lets the table pair a code with the predicate that must
        // accept it.
        bool (EmailDraftFailureInfo::*predicate)() const;
    };
    // Two codes share isAlreadySentOrSending; the remaining predicates have one code each.
    const QList<Case> cases{
        {"draft_version_conflict", &EmailDraftFailureInfo::isVersionConflict},
        {"idempotency_key_conflict", &EmailDraftFailureInfo::isIdempotencyConflict},
        {"draft_already_sent", &EmailDraftFailureInfo::isAlreadySentOrSending},
        {"draft_sending", &EmailDraftFailureInfo::isAlreadySentOrSending},
        {"send_uncertain", &EmailDraftFailureInfo::isSendUncertain},
        {"drive_needs_reconsent", &EmailDraftFailureInfo::needsDriveReconsent},
        {"drive_not_connected", &EmailDraftFailureInfo::isDriveNotConnected},
        {"drive_share_not_allowed", &EmailDraftFailureInfo::isDriveShareNotAllowed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        EmailDraftFailureInfo info{409, QString::fromLatin1(c.code)};
        // The parentheses around info.*c.predicate are required, because a function call binds
        // tighter than the .* operator.
        EXPECT_TRUE((info.*c.predicate)());
        // The comparison is case-sensitive: "DRAFT_SENDING" must not match "draft_sending".
        info.code = QString::fromLatin1(c.code).toUpper();
        EXPECT_FALSE((info.*c.predicate)());
        // With no code there is nothing to match, so the predicate is false even though the status
        // is still 409.
        info.code.reset();
        EXPECT_FALSE((info.*c.predicate)());
    }
}

} // namespace
} // namespace talvo::net::testing
