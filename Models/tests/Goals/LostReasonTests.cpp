/*
 * Checks the reasons offered for a lost deal: reading the catalog, turning an entry or typed text
 * into the value to send, ranking suggestions, and the bulk request with its answer. Recognised
 * built-in keys travel as they are, while free text and other entries carry the prefix "altro: ",
 * so the entry tests and the typed-text tests hold one shared format. A bad entry throws when
 * decoded alone but is dropped when it sits in a list.
 */
#include "Models/Goals/LostReason.h"

#include "Models/tests/ModelTesting.h"

using namespace talvo;
using namespace talvo::models;
using namespace talvo::models::testing;

namespace {

QStringList catalogKeys(const QList<LostReasonCatalogEntry>& entries)
{
    QStringList keys;
    for (const LostReasonCatalogEntry& e : entries)
        keys.append(e.key);
    return keys;
}

// The time is optional so that an entry never used stays distinct from one last used at second 0.
LostReasonCatalogEntry usedEntry(QString key, qint64 count, std::optional<double> lastUsedSeconds)
{
    std::optional<Date> lastUsed;
    if (lastUsedSeconds)
        lastUsed = Date::fromSecondsSince1970(*lastUsedSeconds);
    return LostReasonCatalogEntry(std::move(key), std::nullopt, false, count, lastUsed);
}

} // namespace

TEST(LostReasonChoice, RawValuesAreExact)
{
    // Raw values match exactly, with no trimming and no change of letter case.
    EXPECT_EQ(lostReasonChoiceFromRaw("no_response"), LostReasonChoice::noResponse);
    for (const char* raw : {"No_Response", "no_response ", "", "other"})
        EXPECT_FALSE(lostReasonChoiceFromRaw(raw)) << raw;
    EXPECT_EQ(decodeJson<LostReasonChoice>(QByteArray(R"("no_fit")")), LostReasonChoice::noFit);
    // An unlisted value throws and isn't mapped to unknown, because unknown is a real reason here
    // with a key of its own.
    EXPECT_THROW(decodeJson<LostReasonChoice>(QByteArray(R"("other")")), DecodeError);
    EXPECT_THROW(decodeJson<LostReasonChoice>(QByteArray("3")), DecodeError);
}

TEST(LostReasonCatalog, EntriesDecodeWithTheirDefaults)
{
    const LostReasonCatalogEntry bare = decode<LostReasonCatalogEntry>(R"({"key": "  prezzo "})");
    EXPECT_EQ(bare, LostReasonCatalogEntry("prezzo", QString("prezzo")));
    // A blank label falls back to the key, -4 is raised to 0, and the text "true" isn't a boolean,
    // so builtin stays false.
    const LostReasonCatalogEntry odd = decode<LostReasonCatalogEntry>(
        R"({"key": "k", "label": "   ", "count": -4, "builtin": "true", "lastUsedAt": "2026-12-01T10:00:00Z"})");
    EXPECT_EQ(odd.label, "k");
    EXPECT_EQ(odd.count, 0);
    EXPECT_FALSE(odd.builtin);
    EXPECT_TRUE(odd.lastUsedAt);
    EXPECT_EQ(decode<LostReasonCatalogEntry>(R"({"key": "k", "label": " Budget "})").label, "Budget");

    // The key is the one field that must be present, be text and be more than blanks. For a blank
    // key, the error's path names the field.
    EXPECT_THROW(decode<LostReasonCatalogEntry>(R"({"label": "x"})"), DecodeError);
    EXPECT_THROW(decode<LostReasonCatalogEntry>(R"({"key": 4})"), DecodeError);
    const DecodeError blank = decodeFailure<LostReasonCatalogEntry>(R"({"key": "   "})");
    EXPECT_EQ(blank.message(), "empty key");
    EXPECT_EQ(blank.path(), "key");

    // Two of the four primary entries have no usable key and are dropped, while the others keep
    // their order. Suggestions given as an object become an empty list.
    const LostReasonCatalogView view = decode<LostReasonCatalogView>(R"({"primary": [{"key": "prezzo"}, {"key": " "},
        {"label": "x"}, {"key": "timing"}], "suggestions": {"key": "x"}})");
    EXPECT_EQ(catalogKeys(view.primary), (QStringList{"prezzo", "timing"}));
    EXPECT_TRUE(view.suggestions.isEmpty());
}

TEST(LostReasonCatalog, ChoicesAndWireValues)
{
    struct Case {
        LostReasonCatalogEntry entry;
        std::optional<LostReasonChoice> choice;
        std::optional<QString> wire;
    };
    // The key alone isn't enough: timing maps to a choice only with the builtin flag and is
    // otherwise sent as free text. Free text uses the label, so key x sends "altro: Budget
    // tagliato". The built-in altro entry has no value to send by itself.
    const Case cases[] = {
        {LostReasonCatalogEntry("timing", std::nullopt, true), LostReasonChoice::timing, QString("timing")},
        {LostReasonCatalogEntry("timing", std::nullopt, false), std::nullopt, QString("altro: timing")},
        {LostReasonCatalogEntry("altro", std::nullopt, true), std::nullopt, std::nullopt},
        {LostReasonCatalogEntry("x", QString("Budget tagliato"), false), std::nullopt,
         QString("altro: Budget tagliato")},
        {LostReasonCatalogEntry("budget", QString("Budget"), true), std::nullopt, QString("altro: Budget")},
        {LostReasonCatalogEntry("unknown", std::nullopt, true), LostReasonChoice::unknown, QString("unknown")},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.entry.choice(), c.choice) << c.entry.key.toStdString();
        EXPECT_EQ(c.entry.wireValue(), c.wire) << c.entry.key.toStdString();
    }
}

TEST(LostReasonCatalog, CustomReasonValue)
{
    struct Case {
        QString text;
        std::optional<QString> value;
    };
    // Runs of whitespace shrink to one space. A typed prefix is recognised in any letter case and
    // with spaces around the colon, then replaced by the standard one. Without a colon it is
    // ordinary text, as in Altrove. If nothing is left, or just the word altro again, there is no
    // value.
    const Case cases[] = {
        {"Budget\n   tagliato", QString("altro: Budget tagliato")},
        {"ok", std::nullopt},
        {QString(180, u'a'), "altro: " + QString(180, u'a')},
        {QString(181, u'a'), std::nullopt},
        {"Altro", std::nullopt},
        {"Altro:", std::nullopt},
        {"altro: altro", std::nullopt},
        {"ALTRO: Prezzo basso", QString("altro: Prezzo basso")},
        {"Altro  :  Prezzo", QString("altro: Prezzo")},
        {"Altrove", QString("altro: Altrove")},
        {"Altro - prezzo", QString("altro: Altro - prezzo")},
        {QString::fromUtf8("e\u0301e\u0301e\u0301"), QString::fromUtf8("altro: e\u0301e\u0301e\u0301")},
        {QString::fromUtf8("\U0001F44D\U0001F44D"), std::nullopt},
    };
    // Length is counted in visible characters and without the prefix. Three accented letters made
    // of six code points pass, while two emoji are too short although they take four UTF-16 units.
    // 180 letters pass and 181 don't.
    for (const Case& c : cases)
        EXPECT_EQ(LostReasonCatalogEntry::customReasonValue(c.text), c.value) << c.text.toStdString();
}

TEST(LostReasonCatalog, RankedSuggestionsAndFallback)
{
    LostReasonCatalogView view;
    // The higher count wins, then the later use, so fiveNew at 200 precedes fiveOld at 100.
    // Entries never used come after dated ones, even one dated 0, and keep their list order among
    // themselves.
    view.suggestions = {usedEntry("one", 1, 900),
                        usedEntry("fiveOld", 5, 100),
                        usedEntry("fiveNew", 5, 200),
                        usedEntry("neverA", 1, std::nullopt),
                        usedEntry("neverB", 1, std::nullopt),
                        usedEntry("ancient", 1, 0)};
    EXPECT_EQ(catalogKeys(view.rankedSuggestions()),
              (QStringList{"fiveNew", "fiveOld", "one", "ancient", "neverA", "neverB"}));
    // Six more entries bring the list to twelve, enough to show that the result is cut at the
    // limit.
    for (int i = 0; i < 6; ++i)
        view.suggestions.append(usedEntry(QString::number(i), 0, std::nullopt));
    EXPECT_EQ(view.rankedSuggestions().size(), LostReasonCatalogView::suggestionLimit);

    const LostReasonCatalogView& fallback = LostReasonCatalogView::fallback();
    EXPECT_EQ(catalogKeys(fallback.primary), (QStringList{"prezzo", "timing", "competitor"}));
    EXPECT_EQ(catalogKeys(fallback.suggestions), (QStringList{"no_response", "unknown", "no_fit"}));
    EXPECT_TRUE(fallback.primary[0].builtin);
    // Both calls must return the same object, so a reference to the fallback stays valid between
    // calls.
    EXPECT_EQ(&fallback, &LostReasonCatalogView::fallback());
}

TEST(BulkLoss, BodyAndAnswer)
{
    // A repeated id is dropped and the first position kept. The reason text is sent as given,
    // including its outer spaces.
    const BulkLostBody body({"a", "b", "a", "c"}, QString(" prezzo "));
    EXPECT_EQ(body.ids, (QStringList{"a", "b", "c"}));
    EXPECT_TRUE(sameJson(encodeJson(body), R"({"ids": ["a", "b", "c"], "lostReason": " prezzo "})"));
    EXPECT_EQ(encodedKeys(body), (QStringList{"ids", "lostReason"}));
    EXPECT_EQ(BulkLostBody({"x"}, LostReasonChoice::noResponse).lostReason, "no_response");

    // Without counts in the answer they are taken from the results: two succeeded, one failed, and
    // the bare 7 is skipped. An id inside data wins over the outer one, which is used when data is
    // null.
    const BulkLostResponse counted = decode<BulkLostResponse>(R"({"results": [
        {"index": 0, "ok": true, "data": {"id": "from-data"}, "id": "top"},
        {"index": 1, "ok": true, "data": null, "id": "top-b"},
        {"index": 2, "ok": false, "error": "Deal chiuso"}, 7]})");
    EXPECT_EQ(counted.updated, 2);
    EXPECT_EQ(counted.failed, 1);
    ASSERT_EQ(counted.results.size(), 3);
    EXPECT_EQ(counted.results[0].id, "from-data");
    EXPECT_EQ(counted.results[1].id, "top-b");
    EXPECT_FALSE(counted.results[2].id);
    EXPECT_EQ(counted.results[2].error, "Deal chiuso");

    // Counts that were sent are kept unchanged, even a negative one or ones that the results don't
    // bear out.
    const BulkLostResponse sent = decode<BulkLostResponse>(R"({"updated": -1, "failed": 9, "results": "none"})");
    EXPECT_EQ(sent.updated, -1);
    EXPECT_EQ(sent.failed, 9);
    EXPECT_TRUE(sent.results.isEmpty());
    const BulkLostResponse empty = decode<BulkLostResponse>(R"({"results": "none"})");
    EXPECT_EQ(empty.updated, 0);
    EXPECT_EQ(empty.failed, 0);

    // An entry without an id is looked up by its index in the list passed in, so that list must be
    // in the order sent. Index 1 gives b, while 2 and -1 are out of range and ignored. Index 0
    // failed, and the last entry brings its own id.
    const BulkLostResponse byIndex = decode<BulkLostResponse>(R"({"results": [{"index": 1, "ok": true},
        {"index": 2, "ok": true}, {"index": -1, "ok": true}, {"index": 0, "ok": false}, {"ok": true, "id": "z"}]})");
    EXPECT_EQ(byIndex.updatedIds({"a", "b"}), (QSet<QString>{"b", "z"}));
}
