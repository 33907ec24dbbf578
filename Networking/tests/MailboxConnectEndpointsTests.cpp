/*
 * Pins down how a mailbox is linked, seen from the client. A verifier and its challenge are made
 * as a pair, the intent call sends the challenge and gets a start address, that address is checked
 * against the service base, the return address is parsed into a blob or a failure, and the
 * finalize call sends blob and verifier. The first parts are plain functions tested with tables of
 * inputs, while the two calls run as rows of an endpoint table against canned replies. The RFC
 * pair serves both kinds of test, so the exact bodies can be written out.
 */
#include "Networking/Endpoints/MailboxConnect.h"

#include "EndpointTable.h"

#include "Support/Coding/WireText.h"

#include <QRegularExpression>
#include <QSet>
#include <QUrl>

namespace talvo::net::testing {
namespace {

using talvo::testing::FakeReply;
using MailboxRow = EndpointRow<MailboxConnectEndpoints>;
using MailboxTask = QCoro::Task<QString>;

// RFC 7636, appendix B.
const QString mailboxRfcVerifier = QStringLiteral("dBjftJeZ4CVP-mB92K27uhbUJU1p1r_wW1gFWFOEjXk");
// The SHA-256 hash of the verifier in base64url without padding. The hash has 32 bytes, or 256
// bits, and at 6 bits a character that takes 43 characters, the length the tests below look for.
const QString mailboxRfcChallenge = QStringLiteral("E9Melhoa2OwvFrEMTJguCHaoeK1t8URWbuGJSstw-cM");

TEST(MailboxConnectPKCE, ChallengeOfTheRfcVerifier)
{
    const MailboxConnectPKCE pair(mailboxRfcVerifier);
    EXPECT_EQ(pair.verifier, mailboxRfcVerifier);
    EXPECT_EQ(pair.challenge, mailboxRfcChallenge);
    EXPECT_EQ(MailboxConnectPKCE(mailboxRfcVerifier), pair);
    // Any text is accepted; its challenge is still 43 characters.
    EXPECT_EQ(MailboxConnectPKCE(QString()).challenge.size(), 43);
    EXPECT_EQ(MailboxConnectPKCE(QStringLiteral("è / +")).challenge.size(), 43);
}

TEST(MailboxConnectPKCE, FreshVerifiersAreBase64UrlWithoutPadding)
{
    // Both halves must fit into a URL unescaped: the signs + / and = are ruled out, and 43
    // characters leave no room for padding.
    const QRegularExpression alphabet(QStringLiteral("^[A-Za-z0-9_-]{43}$"));
    QSet<QString> seen;
    for (int i = 0; i < 200; ++i) {
        const MailboxConnectPKCE pair = MailboxConnectPKCE::make();
        EXPECT_TRUE(alphabet.match(pair.verifier).hasMatch()) << pair.verifier.toStdString();
        EXPECT_TRUE(alphabet.match(pair.challenge).hasMatch()) << pair.challenge.toStdString();
        // Rebuilding the challenge from the verifier alone must give the same text, because
        // finalize sends the verifier and not the challenge, and the service has to match the two.
        EXPECT_EQ(MailboxConnectPKCE(pair.verifier).challenge, pair.challenge);
        seen.insert(pair.verifier);
    }
    EXPECT_EQ(seen.size(), 200) << "a verifier came twice";
}

TEST(MailboxConnectProvider, RawValuesMatchExactly)
{
    EXPECT_EQ(mailboxConnectProvider(QStringLiteral("google")), MailboxConnectProvider::google);
    EXPECT_EQ(mailboxConnectProvider(QStringLiteral("microsoft")), MailboxConnectProvider::microsoft);
    EXPECT_EQ(mailboxConnectProvider(QStringLiteral("Google")), std::nullopt);
    EXPECT_EQ(mailboxConnectProvider(QString()), std::nullopt);
    // List equality looks at order too, so adding a provider or moving one breaks this line.
    EXPECT_EQ(allCases<MailboxConnectProvider>(),
              (QList<MailboxConnectProvider>{MailboxConnectProvider::google, MailboxConnectProvider::microsoft}));
}

TEST(MailboxConnectStart, TrustsOnlyTheServiceStartAddress)
{
    // A few rules explain the table. The path must match exactly, down to capitals and a closing
    // slash. The host must be the same whatever its case, and a longer name that merely begins
    // with it fails. https passes against an https or an http base, while http passes only if the
    // base is http too. Port, user information, query and fragment play no part.
    const struct {
        const char* name;
        const char* address;
        const char* base;
        bool trusted;
    } cases[] = {
        {"https on the base host", "https://crm.example.com/api/auth/connect/start?x=1#f", "https://crm.example.com/",
         true},
        {"plain http against a plain http base", "http://crm.example.com/api/auth/connect/start",
         "http://crm.example.com", true},
        {"plain http against an https base", "http://crm.example.com/api/auth/connect/start", "https://crm.example.com",
         false},
        {"https against a plain http base", "https://crm.example.com/api/auth/connect/start", "http://crm.example.com",
         true},
        {"host in capitals", "https://CRM.Example.COM/api/auth/connect/start", "https://crm.example.com", true},
        {"scheme in capitals", "HTTPS://crm.example.com/api/auth/connect/start", "http://crm.example.com", true},
        {"another port", "https://crm.example.com:8443/api/auth/connect/start", "https://crm.example.com", true},
        {"user information", "https://me@crm.example.com/api/auth/connect/start", "https://crm.example.com", true},
        {"another path", "https://crm.example.com/api/auth/connect/start/", "https://crm.example.com", false},
        {"path in capitals", "https://crm.example.com/API/auth/connect/start", "https://crm.example.com", false},
        {"encoded slash", "https://crm.example.com/api/auth/connect%2Fstart", "https://crm.example.com", false},
        {"another host", "https://evil.example.net/api/auth/connect/start", "https://crm.example.com", false},
        {"host with the base as prefix", "https://crm.example.com.evil.net/api/auth/connect/start",
         "https://crm.example.com", false},
        {"javascript", "javascript:alert(1)", "https://crm.example.com", false},
        {"no scheme", "//crm.example.com/api/auth/connect/start", "https://crm.example.com", false},
        {"ftp against an https base", "ftp://crm.example.com/api/auth/connect/start", "https://crm.example.com", false},
        {"base without a host", "https://crm.example.com/api/auth/connect/start", "file:///tmp", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The encoded slash row depends on comparing the path as written: %2F decodes to a slash,
        // so with a decoded path the two would be equal and the result would be true.
        EXPECT_EQ(MailboxConnectStart::isTrusted(QUrl(QString::fromUtf8(c.address)), QUrl(QString::fromUtf8(c.base))),
                  c.trusted);
    }
}

TEST(MailboxConnectReturn, ParsesTheServiceReturnAddresses)
{
    using R = MailboxConnectReturn;
    // Two kinds of empty result must be kept apart. std::nullopt as the whole expectation means
    // that the address is no return address of this flow; R::failed(std::nullopt) is a parsed
    // failure whose reason is missing. An empty reason is kept as empty text, while an empty blob
    // makes the address invalid. Scheme and host ignore case, but names and the status value in
    // the query do not.
    const struct {
        const char* name;
        const char* url;
        std::optional<R> expected;
    } cases[] = {
        {"linked", "quenta://mailbox-linked?blob=abc", R::linked(QStringLiteral("abc"))},
        {"scheme and host in capitals", "QUENTA://MAILBOX-LINKED?blob=abc", R::linked(QStringLiteral("abc"))},
        {"blob percent-decoded", "quenta://mailbox-linked?blob=a%2Bb%3D%3D", R::linked(QStringLiteral("a+b=="))},
        {"two blobs: the first", "quenta://mailbox-linked?blob=one&blob=two", R::linked(QStringLiteral("one"))},
        {"empty blob", "quenta://mailbox-linked?blob=", std::nullopt},
        {"blob without a value", "quenta://mailbox-linked?blob", std::nullopt},
        {"no blob", "quenta://mailbox-linked?status=ok", std::nullopt},
        {"name in capitals", "quenta://mailbox-linked?BLOB=abc", std::nullopt},
        {"error without a reason", "quenta://mailbox?status=error", R::failed(std::nullopt)},
        {"error with a reason", "quenta://mailbox?status=error&reason=access%20denied",
         R::failed(QStringLiteral("access denied"))},
        {"error with an empty reason", "quenta://mailbox?status=error&reason=", R::failed(QString())},
        {"status in capitals", "quenta://mailbox?status=ERROR", std::nullopt},
        {"another status", "quenta://mailbox?status=ok&reason=x", std::nullopt},
        {"no status", "quenta://mailbox?reason=x", std::nullopt},
        {"another host", "quenta://calendar?blob=abc", std::nullopt},
        {"no host", "quenta:mailbox-linked?blob=abc", std::nullopt},
        {"another scheme", "https://mailbox-linked?blob=abc", std::nullopt},
        {"no scheme", "mailbox-linked?blob=abc", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(R::parse(QUrl(QString::fromUtf8(c.url))), c.expected);
    }
    EXPECT_EQ(R::linked(QStringLiteral("abc")).blob(), QStringLiteral("abc"));
    EXPECT_EQ(R::failed(QStringLiteral("x")).reason(), QStringLiteral("x"));
    // The same text under different kinds must not compare equal, or a blob could pass for a
    // failure reason.
    EXPECT_FALSE(R::linked(QStringLiteral("abc")) == R::failed(QStringLiteral("abc")));
}

TEST(MailboxConnectReturn, QueryValueTakesTheFirstItemOfThatName)
{
    const QList<MailboxConnectReturn::QueryItem> items{{QStringLiteral("a"), std::nullopt},
                                                       {QStringLiteral("b"), QStringLiteral("1")},
                                                       {QStringLiteral("a"), QStringLiteral("2")}};
    // The first item named a has no value, and the lookup stops there instead of going on to the 2
    // further down.
    EXPECT_EQ(MailboxConnectReturn::queryValue(QStringLiteral("a"), items), std::nullopt);
    EXPECT_EQ(MailboxConnectReturn::queryValue(QStringLiteral("b"), items), QStringLiteral("1"));
    EXPECT_EQ(MailboxConnectReturn::queryValue(QStringLiteral("B"), items), std::nullopt);
    EXPECT_EQ(MailboxConnectReturn::queryValue(QStringLiteral("c"), items), std::nullopt);
}

class MailboxConnectEndpointsTable : public EndpointTableTest<MailboxConnectEndpoints> {
protected:
    MailboxConnectEndpoints mailbox{client};
};

TEST_F(MailboxConnectEndpointsTable, CallsSendOnlyTheirHalfOfThePair)
{
    // Each row gives a call, a canned reply and the request it must produce, and ends in either a
    // result or an error kind. The lambdas boil their answers down to one text so that all rows
    // share a result type. The expected bodies show the challenge travelling with the intent and
    // the verifier with finalize, never both in one request.
    const QList<MailboxRow> rows{
        {.name = "intent sends the challenge",
         .call = [](MailboxConnectEndpoints& e) -> MailboxTask {
             co_return (co_await e.mailboxConnectIntent(MailboxConnectProvider::microsoft,
                                                        MailboxConnectPKCE(mailboxRfcVerifier)))
                 .url.toString();
         },
         .reply = FakeReply::json(200, R"({"url":"https://crm.example.com/api/auth/connect/start?s=1","x":2})"),
         .method = "POST",
         .path = "/api/auth/connect-intent",
         .absent = {"Idempotency-Key"},
         .body = R"({"provider":"microsoft","code_challenge":"E9Melhoa2OwvFrEMTJguCHaoeK1t8URWbuGJSstw-cM"})",
         .result = QStringLiteral("https://crm.example.com/api/auth/connect/start?s=1")},
        {.name = "intent without a url",
         .call = [](MailboxConnectEndpoints& e) -> MailboxTask {
             // A 200 with a null url counts as an unreadable answer: the error is of the decoding
             // kind, and the lambda gets no url to turn into text.
             co_return (co_await e.mailboxConnectIntent(MailboxConnectProvider::google,
                                                        MailboxConnectPKCE(mailboxRfcVerifier)))
                 .url.toString();
         },
         .reply = FakeReply::json(200, R"({"url":null})"),
         .method = "POST",
         .path = "/api/auth/connect-intent",
         .body = R"({"provider":"google","code_challenge":"E9Melhoa2OwvFrEMTJguCHaoeK1t8URWbuGJSstw-cM"})",
         .error = APIError::Kind::decoding},
        {.name = "intent with an address that is no URL",
         .call = [](MailboxConnectEndpoints& e) -> MailboxTask {
             // The blank in the host and the port x keep this from being a URL, although the JSON
             // around it is well formed. The failure is therefore of the same kind as for a null
             // url.
             co_return (co_await e.mailboxConnectIntent(MailboxConnectProvider::google,
                                                        MailboxConnectPKCE(mailboxRfcVerifier)))
                 .url.toString();
         },
         .reply = FakeReply::json(200, R"({"url":"http://exa mple.com:x/"})"),
         .method = "POST",
         .path = "/api/auth/connect-intent",
         .body = R"({"provider":"google","code_challenge":"E9Melhoa2OwvFrEMTJguCHaoeK1t8URWbuGJSstw-cM"})",
         .error = APIError::Kind::decoding},
        {.name = "finalize sends the blob unchanged and the verifier",
         .call = [](MailboxConnectEndpoints& e) -> MailboxTask {
             // The blob starts and ends with a blank and holds + / and =. The expected body
             // repeats it character for character, so it must be neither trimmed nor
             // percent-encoded on the way.
             const auto answer =
                 co_await e.mailboxConnectFinalize(QStringLiteral(" b+/= "), MailboxConnectPKCE(mailboxRfcVerifier));
             co_return answer.account.value_or(QStringLiteral("none"));
         },
         .reply = FakeReply::json(200, R"({"ok":true,"provider":"google","account":"marta@example.com"})"),
         .method = "POST",
         .path = "/api/auth/connect-finalize",
         .body = R"({"blob":" b+/= ","code_verifier":"dBjftJeZ4CVP-mB92K27uhbUJU1p1r_wW1gFWFOEjXk"})",
         .result = QStringLiteral("marta@example.com")},
        {.name = "finalize not ok is an answer",
         .call = [](MailboxConnectEndpoints& e) -> MailboxTask {
             const auto answer =
                 co_await e.mailboxConnectFinalize(QStringLiteral("b"), MailboxConnectPKCE(mailboxRfcVerifier));
             // With status 200, ok set to false is no error. The lambda then falls through to
             // provider, whose null becomes none, so the result also shows that null is read as a
             // missing value.
             co_return answer.ok ? QStringLiteral("ok") : answer.provider.value_or(QStringLiteral("none"));
         },
         .reply = FakeReply::json(200, R"({"ok":false,"provider":null})"),
         .method = "POST",
         .path = "/api/auth/connect-finalize",
         .body = R"({"blob":"b","code_verifier":"dBjftJeZ4CVP-mB92K27uhbUJU1p1r_wW1gFWFOEjXk"})",
         .result = QStringLiteral("none")},
        {.name = "finalize without ok",
         .call = [](MailboxConnectEndpoints& e) -> MailboxTask {
             const auto answer =
                 co_await e.mailboxConnectFinalize(QStringLiteral("b"), MailboxConnectPKCE(mailboxRfcVerifier));
             // Here ok holds the text yes, which is not converted to a boolean, so a decoding
             // error is expected and neither text is returned.
             co_return answer.ok ? QStringLiteral("ok") : QStringLiteral("no");
         },
         .reply = FakeReply::json(200, R"({"ok":"yes"})"),
         .method = "POST",
         .path = "/api/auth/connect-finalize",
         .body = R"({"blob":"b","code_verifier":"dBjftJeZ4CVP-mB92K27uhbUJU1p1r_wW1gFWFOEjXk"})",
         .error = APIError::Kind::decoding},
        {.name = "finalize refused",
         .call = [](MailboxConnectEndpoints& e) -> MailboxTask {
             const auto answer =
                 co_await e.mailboxConnectFinalize(QStringLiteral("b"), MailboxConnectPKCE(mailboxRfcVerifier));
             // The status 400 decides the kind: http and not decoding, although the body has no ok
             // either.
             co_return answer.ok ? QStringLiteral("ok") : QStringLiteral("no");
         },
         .reply = FakeReply::json(400, R"({"error":"expired"})"),
         .method = "POST",
         .path = "/api/auth/connect-finalize",
         .body = R"({"blob":"b","code_verifier":"dBjftJeZ4CVP-mB92K27uhbUJU1p1r_wW1gFWFOEjXk"})",
         .error = APIError::Kind::http},
    };
    for (const auto& row : rows)
        runRow(mailbox, row);
}

} // namespace
} // namespace talvo::net::testing
