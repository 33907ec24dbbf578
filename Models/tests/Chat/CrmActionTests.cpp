/*
 * Checks how a CRM tool call is rated as read, write or critical, how a proposal is read from a
 * loose payload, how refusal texts are sorted into failure kinds, and how an idempotency key is
 * derived from text. The rating of a tool name is the floor for a proposal: the payload can raise
 * it but not lower it. The failure texts are matched by their wording, so the samples here spell
 * out the forms that are recognised and near misses that are not.
 */
#include "Models/Chat/CrmAction.h"

#include <gtest/gtest.h>

#include <limits>

using namespace talvo::models;

TEST(CrmActionClassification, ByNameAndPrefix)
{
    // Write is the default for a name that is not recognised. Matching is exact in case and
    // spacing, so "GET_deal" and " get_deal" are rated as writes rather than passing as reads.
    const struct {
        const char* tool;
        CrmActionKind kind;
    } rows[] = {
        {"get_deal", CrmActionKind::read},
        {"list_contacts", CrmActionKind::read},
        {"preview_merge", CrmActionKind::read},
        {"lint_sequence", CrmActionKind::read},
        {"update_deal", CrmActionKind::write},
        {"delete_deal", CrmActionKind::critical},
        {"GET_deal", CrmActionKind::write},
        {" get_deal", CrmActionKind::write},
        {"create_meta_lookalike", CrmActionKind::critical},
    };
    for (const auto& row : rows)
        EXPECT_EQ(CrmActionKinds::forTool(QString::fromUtf8(row.tool)), row.kind) << row.tool;
    // The number of critical tools is fixed, so a change to that list must be made here as well.
    EXPECT_EQ(CrmActionCritical::tools().size(), 43);
    EXPECT_EQ(CrmActionKinds::fromRawValue(QStringLiteral("critical")), CrmActionKind::critical);
    EXPECT_EQ(CrmActionKinds::fromRawValue(QStringLiteral("Read")), std::nullopt);
    EXPECT_EQ(CrmActionKinds::rawValue(CrmActionKind::write), "write");
}

TEST(CrmActionProposals, FromLoosePayloads)
{
    // Padded on both sides so that the trimming of the name can be observed further down.
    const QString tool = QStringLiteral("  update_deal \n");
    // Asking for "critical" raises update_deal, but "read" or a false flag leaves it a write, and
    // delete_deal stays critical despite a false flag. The flag must be a real boolean: the
    // integer 1 does not raise anything. Without a usable tool name there is no proposal.
    const struct {
        QVariantMap payload;
        std::optional<CrmActionKind> kind;
    } rows[] = {
        {{{QStringLiteral("tool"), tool}}, CrmActionKind::write},
        {{{QStringLiteral("tool"), tool}, {QStringLiteral("kind"), QStringLiteral("critical")}},
         CrmActionKind::critical},
        {{{QStringLiteral("tool"), tool}, {QStringLiteral("kind"), QStringLiteral("read")}}, CrmActionKind::write},
        {{{QStringLiteral("tool"), tool}, {QStringLiteral("critical"), false}}, CrmActionKind::write},
        {{{QStringLiteral("tool"), tool}, {QStringLiteral("critical"), true}}, CrmActionKind::critical},
        {{{QStringLiteral("tool"), QStringLiteral("delete_deal")}, {QStringLiteral("critical"), false}},
         CrmActionKind::critical},
        {{{QStringLiteral("tool"), tool}, {QStringLiteral("critical"), 1}}, CrmActionKind::write},
        {{{QStringLiteral("tool"), QStringLiteral("   ")}}, std::nullopt},
        {{{QStringLiteral("tool"), 5}}, std::nullopt},
        {{{QStringLiteral("args"), QVariantMap()}}, std::nullopt},
    };
    for (const auto& row : rows) {
        const auto proposal = CrmActionProposal::fromPayload(row.payload);
        // Stops the test on a mismatch, since the expected kind is dereferenced below whenever a
        // proposal exists.
        ASSERT_EQ(proposal.has_value(), row.kind.has_value());
        if (proposal) {
            EXPECT_EQ(proposal->kind, *row.kind);
            EXPECT_EQ(proposal->isCritical(), *row.kind == CrmActionKind::critical);
            EXPECT_NE(proposal->tool, tool);
            EXPECT_FALSE(proposal->tool.contains(QLatin1Char(' ')));
        }
    }
    EXPECT_EQ(CrmActionProposal::fromPayload(std::nullopt), std::nullopt);

    // Unusable extras do not cost the proposal: arguments given as a list become an empty map, and
    // a blank summary becomes none.
    const auto listArgs =
        CrmActionProposal::fromPayload(QVariantMap{{QStringLiteral("tool"), QStringLiteral("t")},
                                                   {QStringLiteral("args"), QVariantList{1}},
                                                   {QStringLiteral("summary"), QStringLiteral("   ")}});
    ASSERT_TRUE(listArgs);
    EXPECT_TRUE(listArgs->args.isEmpty());
    EXPECT_EQ(listArgs->summary, std::nullopt);

    const auto withArgs = CrmActionProposal::fromPayload(
        QVariantMap{{QStringLiteral("tool"), QStringLiteral("t")},
                    {QStringLiteral("summary"), QStringLiteral(" Sposta la trattativa ")},
                    {QStringLiteral("args"),
                     QVariantMap{{QStringLiteral("id"), QStringLiteral("d1")},
                                 {QStringLiteral("amount"), 3},
                                 {QStringLiteral("bad"), std::numeric_limits<double>::infinity()}}}});
    ASSERT_TRUE(withArgs);
    EXPECT_EQ(withArgs->summary, "Sposta la trattativa");
    // The infinite "bad" argument has no JSON form and is left out, while the other two are
    // converted.
    EXPECT_EQ(withArgs->jsonArgs(),
              (CodableJSON::Object{{QStringLiteral("id"), CodableJSON::string(QStringLiteral("d1"))},
                                   {QStringLiteral("amount"), CodableJSON::number(3)}}));
}

TEST(CrmActionFailures, ReadFromRefusalTexts)
{
    using K = CrmActionFailure::Kind;
    // For invalid arguments the detail is the part after the colon, without the closing full stop
    // and the schema. With no colon, the whole trimmed message is kept. The other forms need their
    // full wording: "sospesa" instead of "non disponibile", or "usa" run together with the tool
    // name, falls through to other, which carries the trimmed text.
    const struct {
        const char* message;
        CrmActionFailure failure;
    } rows[] = {
        {"Argomenti non validi per update_deal: amount deve essere un numero. Schema: {\"amount\":\"number\"}",
         {K::invalidArguments, QStringLiteral("amount deve essere un numero")}},
        {" Argomenti non validi per update_deal senza due punti ",
         {K::invalidArguments, QStringLiteral("Argomenti non validi per update_deal senza due punti")}},
        {"Azione \"merge_deals\" non disponibile", {K::unavailable, {}}},
        {"Azione \"merge_deals\" sospesa", {K::other, QStringLiteral("Azione \"merge_deals\" sospesa")}},
        {"Per \"inviare\" usa send_email", {K::useDedicatedTool, {}}},
        {"Per \"inviare\" usasend_email", {K::other, QStringLiteral("Per \"inviare\" usasend_email")}},
        {"\n errore interno \n", {K::other, QStringLiteral("errore interno")}},
    };
    for (const auto& row : rows)
        EXPECT_EQ(CrmActionFailure::fromMessage(QString::fromUtf8(row.message)), row.failure) << row.message;
}

TEST(CrmActionIdempotency, FixedTextGivesAFixedVersionFiveKey)
{
    const QUuid key = ProposalIdempotency::key(QStringLiteral("deal-42|update_deal"));
    // A version 5 UUID is a hash of a namespace and a name, so this literal pins both the
    // namespace and the way the text is turned into bytes. Changing either would give the same
    // proposal a different key.
    EXPECT_EQ(key, QUuid(QStringLiteral("b3379b60-0187-5516-a6f2-732c8511d7a1")));
    EXPECT_EQ(key, ProposalIdempotency::key(QStringLiteral("deal-42|update_deal")));
    // The text is not trimmed before hashing, so a single trailing space yields another key.
    EXPECT_NE(key, ProposalIdempotency::key(QStringLiteral("deal-42|update_deal ")));
    for (const QString& text : {QString(), QStringLiteral("x"), QStringLiteral("è")}) {
        // In RFC 4122 byte order the version is the high half of byte 6 and the variant the top
        // two bits of byte 8. In the key above these bytes are 0x55 and 0xa6, giving 5 and binary
        // 10.
        const QByteArray bytes = ProposalIdempotency::key(text).toRfc4122();
        // The cast matters because char may be signed, and shifting a negative byte would carry
        // the sign down into the result.
        EXPECT_EQ(static_cast<quint8>(bytes[6]) >> 4, 5);
        EXPECT_EQ(static_cast<quint8>(bytes[8]) >> 6, 0b10);
    }
}
