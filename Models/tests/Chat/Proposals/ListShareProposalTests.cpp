/*
 * Covers sharing a list from proposal to answer: the proposal is read from JSON, the request body
 * is encoded, and the status and creation results are decoded. Optional details fall back when
 * malformed, while the identifiers must be usable: a bad list id yields no proposal, and a share
 * without a text id fails to decode.
 */
#include "Models/Chat/Proposals/ListShareProposal.h"
#include "Models/tests/ModelTesting.h"

#include <gtest/gtest.h>

using namespace talvo::models;
using talvo::encodeJson;
using talvo::models::testing::decode;
using talvo::models::testing::decodeFailure;

namespace {

// Passes the object value on as an optional, so a JSON root of another type reaches fromJson as an
// absent object.
std::optional<ListShareProposal> listShareProposalOf(const QString& json)
{
    return ListShareProposal::fromJson(CodableJSON::parse(json)->objectValue());
}

} // namespace

TEST(ListShareProposalBuilder, Rows)
{
    // Contact details are included unless the value reads as false. The number 0 does, but 2 and
    // the text "false" don't count as booleans and leave the default of true. The list id is
    // trimmed first, then refused if it holds a character such as a slash.
    const struct {
        QString json;
        std::optional<ListShareProposal> expected;
    } rows[] = {
        {QStringLiteral(R"({"listId":" l-1 "})"), ListShareProposal{QStringLiteral("l-1"), true, std::nullopt}},
        {QStringLiteral(R"({"listId":"l-1","includeContactDetails":0,"message":"  "})"),
         ListShareProposal{QStringLiteral("l-1"), false, std::nullopt}},
        {QStringLiteral(R"({"listId":"l-1","includeContactDetails":2})"),
         ListShareProposal{QStringLiteral("l-1"), true, std::nullopt}},
        {QStringLiteral(R"({"listId":"l-1","includeContactDetails":"false","message":" Ciao "})"),
         ListShareProposal{QStringLiteral("l-1"), true, QStringLiteral("Ciao")}},
        {QStringLiteral(R"({"listId":"l/1"})"), std::nullopt},
        {QStringLiteral(R"({})"), std::nullopt},
    };
    for (const auto& row : rows)
        EXPECT_EQ(listShareProposalOf(row.json), row.expected) << row.json.toStdString();
    const auto long_ = listShareProposalOf(QStringLiteral(R"({"listId":"l","message":")") + QString(600, 'm')
                                           + QStringLiteral(R"("})"));
    // 600 characters are cut to the limit of 500.
    EXPECT_EQ(long_->message->size(), 500);
    // The cut counts user-perceived characters: an accent written as a combining mark stays whole.
    const auto accented = listShareProposalOf(QStringLiteral(R"({"listId":"l","message":")") + QString(499, 'm')
                                              + QStringLiteral("e\u0301zzz\"}"));
    // The result has 501 UTF-16 units but 500 visible characters: 499 letters plus an e with its
    // accent. Cutting at 500 units would strip the accent.
    EXPECT_EQ(*accented->message, QString(499, 'm') + QStringLiteral("e\u0301"));
    EXPECT_EQ(ListShareProposal::fromJson(std::nullopt), std::nullopt);
}

TEST(ListShareProposalBody, MessageIsTrimmedOrNull)
{
    EXPECT_EQ(encodeJson(CreateListShareBody(true, false, std::nullopt)),
              QByteArray(R"({"confirmRightToShare":true,"includeContactDetails":false,"message":null})"));
    // A message that is blank after trimming is encoded as an explicit null, the same as no
    // message; the key is never left out.
    EXPECT_EQ(encodeJson(CreateListShareBody(true, true, QStringLiteral(" \n "))),
              QByteArray(R"({"confirmRightToShare":true,"includeContactDetails":true,"message":null})"));
    EXPECT_EQ(encodeJson(CreateListShareBody(false, true, QStringLiteral(" Ecco \n"))),
              QByteArray(R"({"confirmRightToShare":false,"includeContactDetails":true,"message":"Ecco"})"));
}

TEST(ListShareProposalAnswers, StatusAndResult)
{
    // The link count is the length of the shares array, whatever its elements are, so {}, "x" and
    // null count as 3. A people count given as text or a fraction is treated as absent, not
    // converted.
    const struct {
        QByteArray json;
        std::optional<qint64> people;
        qint64 links;
    } statusRows[] = {
        {R"({"shareablePeople":12,"shares":[{},"x",null]})", 12, 3},
        {R"({"shareablePeople":"12"})", std::nullopt, 0},
        {R"({"shareablePeople":2.5,"shares":{}})", std::nullopt, 0},
        {R"({})", std::nullopt, 0},
    };
    for (const auto& row : statusRows) {
        const auto status = decode<ListShareStatus>(row.json);
        EXPECT_EQ(status.shareablePeople, row.people) << row.json.constData();
        EXPECT_EQ(status.activeLinks, row.links) << row.json.constData();
    }
    decodeFailure<ListShareStatus>("[]");

    const auto full = decode<CreateListShareResult>(
        R"({"url":"https://top","shareText":"Guarda","share":{"id":"s1","url":"https://inner","people":4,
            "includesContactDetails":true,"expiresAt":1767225600000.5}})");
    EXPECT_EQ(full.shareId, QStringLiteral("s1"));
    // The top-level url takes precedence over the one inside share.
    EXPECT_EQ(full.url, QStringLiteral("https://top"));
    EXPECT_EQ(full.people, 4);
    EXPECT_TRUE(full.includesContactDetails);
    // The expiry keeps its fraction, so it must stay a floating-point value.
    EXPECT_EQ(full.expiresAt, 1767225600000.5);
    EXPECT_EQ(full.shareText, QStringLiteral("Guarda"));

    const auto inner = decode<CreateListShareResult>(
        R"({"url":3,"share":{"id":"s1","url":"https://inner","includesContactDetails":"yes","people":"4"}})");
    // A top-level url of the wrong type falls through to the inner one. With neither present the
    // url is empty, and decoding still succeeds.
    EXPECT_EQ(inner.url, QStringLiteral("https://inner"));
    // Here a malformed flag reads as false, the opposite of the default used when reading a
    // proposal.
    EXPECT_FALSE(inner.includesContactDetails);
    EXPECT_EQ(inner.people, std::nullopt);
    EXPECT_EQ(decode<CreateListShareResult>(R"({"share":{"id":"s1"}})").url, QString());

    // A share object with a text id is required, even when a url is present.
    decodeFailure<CreateListShareResult>(R"({"url":"u"})");
    decodeFailure<CreateListShareResult>(R"({"share":{"id":7}})");
    decodeFailure<CreateListShareResult>(R"({"share":"s1"})");
}
