/*
 * Covers the JSON text that records how a proposal ended, both writing and reading it. The
 * confirmed text is built from flags, an entity, values and extra keys, and is compared byte for
 * byte. The reading side takes a parsed map and gives back a Resolution or nothing, so written
 * text passes through the parsing helper first. A last table covers the separate question of
 * whether submitted values differ from the proposed ones.
 */
#include "Models/Quotes/ProposalOutputs.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QJsonDocument>
#include <QUrl>

#include <limits>

using namespace talvo::models;
using ProposalOutputs::Resolution;

namespace {

// Text that is not valid JSON, or whose root is not an object, ends as an empty map, so to the
// resolution it looks just like {}.
QVariantMap proposalOutputsParsed(const QString& text)
{
    return QJsonDocument::fromJson(text.toUtf8()).toVariant().toMap();
}

} // namespace

TEST(ProposalOutputsConfirmed, WorkedExampleByteForByte)
{
    // The two flags are autoApplied and then userEdited; the last two arguments are the values and
    // the extra keys. Keys come out sorted, and an empty entity id or an empty value map is still
    // written, as "" and {}.
    const QString text = ProposalOutputs::confirmedJSON(
        false, false, QStringLiteral("follow_up"), QString(), {},
        {{QStringLiteral("ok"), true}, {QStringLiteral("action"), QStringLiteral("sent")}});
    EXPECT_EQ(text,
              QStringLiteral(R"({"action":"sent","autoApplied":false,"confirmed":true,"entityId":"",)"
                             R"("entityType":"follow_up","ok":true,"userEdited":false,"values":{}})"));
}

TEST(ProposalOutputsConfirmed, FixedKeysOverwriteExtrasAndSlashesAreEscaped)
{
    // The extras try to replace confirmed, values and entityId, and the fixed keys win each time;
    // only Zeta gets through. It comes first because keys sort by character code, where capitals
    // precede small letters. Slashes are written as \/, which QJsonDocument does not do by itself,
    // so its plain output would not match these bytes.
    const QString text =
        ProposalOutputs::confirmedJSON(true, false, QStringLiteral("conversation_reply"), QStringLiteral("c/1"),
                                       {{QStringLiteral("url"), QStringLiteral("https://x.it/a")}},
                                       {{QStringLiteral("confirmed"), false},
                                        {QStringLiteral("values"), QStringLiteral("mine")},
                                        {QStringLiteral("entityId"), QStringLiteral("other")},
                                        {QStringLiteral("Zeta"), 1}});
    EXPECT_EQ(text,
              QStringLiteral(R"({"Zeta":1,"autoApplied":true,"confirmed":true,"entityId":"c\/1",)"
                             R"("entityType":"conversation_reply","userEdited":false,)"
                             R"("values":{"url":"https:\/\/x.it\/a"}})"));
}

TEST(ProposalOutputsConfirmed, UnsafeValuesAreConverted)
{
    // Dates become milliseconds since 1970, so one second is 1000 and a moment before the epoch
    // stays negative, as -1500. Doubles that are NaN or infinite become 0, as JSON has no form for
    // them.
    const QDateTime oneSecond = QDateTime::fromMSecsSinceEpoch(1000, Qt::UTC);
    // Placed inside a list further down, this map shows that conversion goes into nested lists and
    // maps: its infinity becomes 0, while the null stays null.
    const QVariantMap nested{{QStringLiteral("b"), std::numeric_limits<double>::infinity()},
                             {QStringLiteral("a"), QVariant::fromValue(nullptr)}};
    const QString text = ProposalOutputs::confirmedJSON(
        false, true, QStringLiteral("follow_up"), QString(),
        {{QStringLiteral("nan"), std::numeric_limits<double>::quiet_NaN()},
         {QStringLiteral("neg"), -std::numeric_limits<double>::infinity()},
         {QStringLiteral("half"), 0.5},
         {QStringLiteral("when"), oneSecond}},
        {{QStringLiteral("list"), QVariantList{oneSecond, QStringLiteral("t"), nested}},
         {QStringLiteral("link"), QUrl(QStringLiteral("https://a.it"))},
         {QStringLiteral("before1970"), QDateTime::fromMSecsSinceEpoch(-1500, Qt::UTC)}});
    EXPECT_EQ(text,
              QStringLiteral(R"({"autoApplied":false,"before1970":-1500,"confirmed":true,"entityId":"",)"
                             R"("entityType":"follow_up","link":"https:\/\/a.it",)"
                             R"("list":[1000,"t",{"a":null,"b":0}],"userEdited":true,)"
                             R"("values":{"half":0.5,"nan":0,"neg":0,"when":1000}})"));
}

TEST(ProposalOutputsConfirmed, FallsBackWhenAValueCannotBeWritten)
{
    // A float is left as it is by the conversion, so a non-finite one reaches the writer.
    const QString text =
        ProposalOutputs::confirmedJSON(true, true, QStringLiteral("follow_up"), QStringLiteral("e1"),
                                       {{QStringLiteral("f"), std::numeric_limits<float>::quiet_NaN()}}, {});
    // The fallback keeps only the fact of the confirmation. Both flags went in as true along with
    // a type and an id, yet they read back as false, false and no entity.
    EXPECT_EQ(text, QString::fromLatin1(ProposalOutputs::confirmedFallbackJSON));
    EXPECT_EQ(ProposalOutputs::resolution(proposalOutputsParsed(text)),
              Resolution::confirmed(false, false, std::nullopt, std::nullopt));
}

TEST(ProposalOutputsResolution, ReadsEachShape)
{
    // Flags count only as real booleans: the string "true" cancels nothing and leaves autoApplied
    // false. Superseded is looked at before confirmed, so a map holding both reads as superseded.
    // The not-shared text reads as cancelled, whereas shared on its own gives no resolution. An
    // entity type of the wrong kind is dropped without losing the confirmation.
    const struct {
        QString outputs;
        std::optional<Resolution> expected;
    } rows[] = {
        {QString::fromLatin1(ProposalOutputs::cancelledJSON), Resolution::cancelled()},
        {QString::fromLatin1(ProposalOutputs::supersededJSON), Resolution::superseded()},
        {QString::fromLatin1(ProposalOutputs::undoneJSON), Resolution::undone()},
        {QString::fromLatin1(ProposalOutputs::notSharedJSON), Resolution::cancelled()},
        {QStringLiteral(R"({"superseded":true,"confirmed":true})"), Resolution::superseded()},
        {QStringLiteral(R"({"shared":true})"), std::nullopt},
        {QStringLiteral(R"({"cancelled":"true"})"), std::nullopt},
        {QStringLiteral(R"({"confirmed":true,"autoApplied":"true","userEdited":true,"entityType":3})"),
         Resolution::confirmed(false, true, std::nullopt, std::nullopt)},
        {QStringLiteral(R"({"confirmed":false})"), std::nullopt},
        {QStringLiteral(R"({})"), std::nullopt},
    };
    for (const auto& row : rows)
        EXPECT_EQ(ProposalOutputs::resolution(proposalOutputsParsed(row.outputs)), row.expected)
            << row.outputs.toStdString();
    EXPECT_EQ(ProposalOutputs::resolution(std::nullopt), std::nullopt);

    const QString written = ProposalOutputs::confirmedJSON(true, false, QStringLiteral("follow_up"), QString(), {}, {});
    // The empty id is written as "" and comes back as an empty string, not as a missing one; the
    // inequality below keeps these two apart.
    EXPECT_EQ(ProposalOutputs::resolution(proposalOutputsParsed(written)),
              Resolution::confirmed(true, false, QStringLiteral("follow_up"), QString()));
    EXPECT_NE(Resolution::confirmed(true, false, QStringLiteral("follow_up"), QString()),
              Resolution::confirmed(true, false, QStringLiteral("follow_up"), std::nullopt));
}

TEST(ProposalOutputsEdits, ComparesTrimmedSubmittedValues)
{
    using Texts = QMap<QString, QString>;
    const QString note = QStringLiteral("note");
    // The comparison goes by the submitted keys, trimmed: Hello with a line break equals Hello. A
    // key that was never proposed is an edit only if its text is more than blank, and a proposed
    // key that was not submitted is no edit.
    const struct {
        Texts proposed;
        Texts submitted;
        bool edited;
    } rows[] = {
        {{{note, QStringLiteral("Hello")}}, {{note, QStringLiteral("Hello\n")}}, false},
        {{{note, QStringLiteral("Hello")}}, {{note, QStringLiteral("Hello!")}}, true},
        {{{note, QStringLiteral("Hello")}}, {{QStringLiteral("extra"), QStringLiteral(" \n\t")}}, false},
        {{{note, QStringLiteral("Hello")}}, {{QStringLiteral("extra"), QStringLiteral("x")}}, true},
        {{{note, QStringLiteral("Hello")}}, {}, false},
        {{}, {}, false},
    };
    for (const auto& row : rows)
        EXPECT_EQ(ProposalOutputs::hasUserEdits(row.proposed, row.submitted), row.edited);
}
