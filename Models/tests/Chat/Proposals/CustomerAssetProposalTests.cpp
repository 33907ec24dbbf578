/*
 * Follows a proposed asset from JSON to request body: fromJson reads and filters the drafts,
 * wireDrafts fills gaps and clamps values, and CreateAssetsBody is then encoded and compared byte
 * for byte. Parsing and filling are tested apart because a draft may keep a missing or unknown
 * value that the wire form has to replace. A fixed current time is passed in, so default start
 * dates don't depend on the clock. The last test decodes the ids in the answer.
 */
#include "Models/Chat/Proposals/CustomerAssetProposal.h"
#include "Models/tests/ModelTesting.h"

#include <gtest/gtest.h>

using namespace talvo::models;
using talvo::Date;
using talvo::encodeJson;

namespace {

// Dereferences both the parse result and the object value, so fixtures must be well-formed JSON
// with an object at the root.
CodableJSON::Object assetProposalObject(const QString& json) { return *CodableJSON::parse(json)->objectValue(); }

// 2026-03-07 23:30 UTC is already 8 March in Rome.
const Date assetProposalNow = Date::fromMilliseconds(1772926200000.0);
// Midnight UTC of 8 March, 30 minutes after assetProposalNow. A start date defaults to the Rome
// calendar day written as UTC midnight; taking the UTC day instead would give 1772841600000, a day
// earlier.
const qint64 assetProposalMarch8 = 1772928000000;

// Wraps one draft in a minimal proposal and returns its wire form.
AssetDraftWire assetProposalWire(const QString& draftJson, bool omitPrices = false, const QSet<QString>& locations = {})
{
    const auto proposal = CustomerAssetProposal::fromJson(
        assetProposalObject(QStringLiteral(R"({"companyId":"co-1","drafts":[)") + draftJson + QStringLiteral("]}")));
    if (!proposal) {
        // Records the failure and returns an empty wire value, so a table-driven caller goes on to
        // its remaining rows instead of dereferencing a missing proposal.
        ADD_FAILURE() << "no proposal for " << draftJson.toStdString();
        return {};
    }
    return proposal->wireDrafts(omitPrices, locations, assetProposalNow).first();
}

} // namespace

TEST(CustomerAssetProposalBuilder, DraftFields)
{
    const auto draft = ProposedAsset::fromJson(assetProposalObject(QStringLiteral(
        R"({"name":"  Stampante ","kind":"Subscription","ownership":"lease","recurrence":"unknown",
            "renewalMode":"auto","productId":"p 1","locationId":"loc-1","quantity":" 2,5 ",
            "unitNetCents":"-12.5","noticeDays":2.9,"startDate":"2026-01-02"})")));
    ASSERT_TRUE(draft);
    EXPECT_EQ(draft->name, QStringLiteral("Stampante"));
    // Enum text is case-sensitive: "Subscription" isn't recognised and falls back to item. An
    // unrecognised ownership such as "lease" stays empty instead, leaving the choice to the wire
    // step.
    EXPECT_EQ(draft->kind, AssetKind::item);
    EXPECT_EQ(draft->ownership, std::nullopt);
    EXPECT_EQ(draft->recurrence, AssetRecurrence::unknown);
    EXPECT_EQ(draft->renewalMode, AssetRenewalMode::automatic);
    // An identifier with a space inside is discarded, but the draft itself is kept.
    EXPECT_EQ(draft->productId, std::nullopt);
    EXPECT_EQ(draft->locationId, QStringLiteral("loc-1"));
    // Numeric text may have outer spaces and a decimal comma.
    EXPECT_EQ(draft->quantity, 2.5);
    // Cents round half away from zero, so -12.5 gives -13, whereas notice days are truncated, so
    // 2.9 gives 2.
    EXPECT_EQ(draft->unitNetCents, -13);
    EXPECT_EQ(draft->noticeDays, 2);

    // The same rounding holds for JSON numbers: 12.5 cents become 13 and -2.9 days become -2.
    // Values that overflow a double, are infinite or exceed the qint64 range (1e19 against about
    // 9.2e18) give no value instead of a wrapped or clamped one.
    const struct {
        const char* json;
        std::optional<qint64> cents;
        std::optional<qint64> notice;
    } numberRows[] = {
        {R"({"name":"a","unitNetCents":12.5,"noticeDays":-2.9})", 13, -2},
        {R"({"name":"a","unitNetCents":"1e400","noticeDays":"inf"})", std::nullopt, std::nullopt},
        {R"({"name":"a","unitNetCents":1e19,"noticeDays":-1e19})", std::nullopt, std::nullopt},
    };
    for (const auto& row : numberRows) {
        const auto asset = ProposedAsset::fromJson(assetProposalObject(QString::fromUtf8(row.json)));
        EXPECT_EQ(asset->unitNetCents, row.cents) << row.json;
        EXPECT_EQ(asset->noticeDays, row.notice) << row.json;
    }

    // A name that is blank after trimming rejects the draft; an overlong one is cut to 200
    // characters.
    EXPECT_EQ(ProposedAsset::fromJson(assetProposalObject(QStringLiteral(R"({"name":" "})"))), std::nullopt);
    EXPECT_EQ(ProposedAsset::fromJson(
                  assetProposalObject(QStringLiteral(R"({"name":")") + QString(250, 'x') + QStringLiteral(R"("})")))
                  ->name.size(),
              200);
    // The literal "unknown" is a recognised kind and is kept, unlike unrecognised text, which
    // becomes item.
    EXPECT_EQ(ProposedAsset::fromJson(assetProposalObject(QStringLiteral(R"({"name":"a","kind":"unknown"})")))->kind,
              AssetKind::unknown);
}

TEST(CustomerAssetProposalBuilder, DraftListCap)
{
    // Builds a list in a fixed order, named drafts, then nameless ones, then named "late" ones, so
    // the results show whether the cap is applied before or after filtering.
    const auto drafts = [](int valid, int nameless, int after) {
        QStringList items;
        for (int i = 0; i < valid; ++i)
            items.append(QStringLiteral(R"({"name":"n%1"})").arg(i));
        for (int i = 0; i < nameless; ++i)
            items.append(QStringLiteral(R"({"unit":"pz"})"));
        for (int i = 0; i < after; ++i)
            items.append(QStringLiteral(R"({"name":"late"})"));
        return QStringLiteral(R"({"companyId":"co-1","drafts":[)") + items.join(',') + QStringLiteral("]}");
    };
    EXPECT_EQ(CustomerAssetProposal::fromJson(assetProposalObject(drafts(12, 0, 0)))->drafts.size(), 10);
    // The cap of ten counts raw entries before nameless ones are dropped: 7 named and 3 nameless
    // fill it, so the 2 late drafts are never reached and 7 remain. Filtering first would give 9.
    EXPECT_EQ(CustomerAssetProposal::fromJson(assetProposalObject(drafts(7, 3, 2)))->drafts.size(), 7);
    // Ten nameless entries use up the cap, so no draft is left and there is no proposal, even
    // though a valid one follows.
    EXPECT_EQ(CustomerAssetProposal::fromJson(assetProposalObject(drafts(0, 10, 1))), std::nullopt);
    // An entry that isn't an object voids the whole proposal, whereas a nameless object is just
    // skipped.
    EXPECT_EQ(CustomerAssetProposal::fromJson(
                  assetProposalObject(QStringLiteral(R"({"companyId":"co-1","drafts":[{"name":"a"},"b"]})"))),
              std::nullopt);
    EXPECT_EQ(CustomerAssetProposal::fromJson(assetProposalObject(QStringLiteral(R"({"drafts":[{"name":"a"}]})"))),
              std::nullopt);
    EXPECT_EQ(CustomerAssetProposal::fromJson(std::nullopt), std::nullopt);
}

TEST(CustomerAssetProposalWire, GapFillingMatrix)
{
    // Each row lists a draft and the three wire values that depend on one another. The kind
    // affects ownership and recurrence, and these in turn affect the renewal mode.
    const struct {
        const char* draft;
        std::optional<QString> ownership;
        const char* recurrence;
        const char* renewal;
    } rows[] = {
        {R"({"name":"a","ownership":"rental"})", QStringLiteral("rental"), "one_off", "none"},
        {R"({"name":"a","ownership":"rental","recurrence":"monthly"})", QStringLiteral("rental"), "monthly", "manual"},
        {R"({"name":"a","ownership":"rental","recurrence":"monthly","renewalMode":"unknown"})",
         QStringLiteral("rental"), "monthly", "manual"},
        {R"({"name":"a","ownership":"sale","recurrence":"one_off","renewalMode":"auto"})", QStringLiteral("sale"),
         "one_off", "none"},
        {R"({"name":"a","ownership":"loan","recurrence":"one_off","renewalMode":"auto"})", QStringLiteral("loan"),
         "one_off", "auto"},
        {R"({"name":"a","kind":"subscription"})", std::nullopt, "annual", "manual"},
        {R"({"name":"a","kind":"subscription","ownership":"rental","recurrence":"one_off","renewalMode":"auto"})",
         std::nullopt, "one_off", "auto"},
        {R"({"name":"a","kind":"subscription","recurrence":"unknown"})", std::nullopt, "annual", "manual"},
        {R"({"name":"a","recurrence":"unknown"})", QStringLiteral("sale"), "one_off", "manual"},
        {R"({"name":"a","ownership":"lease"})", QStringLiteral("sale"), "one_off", "none"},
        {R"({"name":"a","kind":"subscription","ownership":"lease"})", std::nullopt, "annual", "manual"},
        {R"({"name":"a","kind":"Subscription"})", QStringLiteral("sale"), "one_off", "none"},
        {R"({"name":"a","ownership":"unknown","recurrence":"quarterly","renewalMode":"none"})",
         QStringLiteral("unknown"), "quarterly", "none"},
    };
    for (const auto& row : rows) {
        const AssetDraftWire wire = assetProposalWire(QString::fromUtf8(row.draft));
        // A subscription sends no ownership, even when the draft says rental. For an item, a
        // missing or unrecognised ownership becomes sale, but an explicit "unknown" is passed on.
        EXPECT_EQ(wire.ownership, row.ownership) << row.draft;
        // A missing or "unknown" recurrence becomes annual for a subscription and one_off for an
        // item.
        EXPECT_EQ(wire.recurrence, QString::fromUtf8(row.recurrence)) << row.draft;
        // A one_off sale sends none even if the draft asks for auto, while a one_off loan or
        // subscription keeps auto. With no usable mode, a recurring asset gets manual. An item
        // whose recurrence is "unknown" also gets manual, though it goes out as one_off, so the
        // draft's own recurrence matters here and not just the filled one.
        EXPECT_EQ(wire.renewalMode, QString::fromUtf8(row.renewal)) << row.draft;
    }
}

TEST(CustomerAssetProposalWire, QuantitiesPricesNoticeDatesAndLocations)
{
    // Row one has a serial number, which forces quantity 5 down to 1; its price of -3 rises to 0
    // and its 4000 notice days stop at 3650. Quantities of 0 and -2 become 1, while 3.5 is kept.
    // Notice defaults to 30 days when absent.
    const struct {
        const char* draft;
        double quantity;
        std::optional<qint64> cents;
        qint64 notice;
        qint64 start;
        std::optional<qint64> end;
    } rows[] = {
        {R"({"name":"a","serialNumber":"SN1","quantity":5,"unitNetCents":-3,"noticeDays":4000})", 1, 0, 3650,
         assetProposalMarch8, std::nullopt},
        {R"({"name":"a","quantity":0,"unitNetCents":"250,5","noticeDays":-5,"startDate":"2026-1-2"})", 1, 251, 0,
         assetProposalMarch8, std::nullopt},
        {R"({"name":"a","quantity":-2,"noticeDays":2.9,"startDate":"2025-03-07T09:00:00Z","endDate":"2026-03-07"})", 1,
         std::nullopt, 2, 1741305600000, 1772841600000},
        {R"({"name":"a","quantity":3.5,"startDate":"2025-02-30","endDate":"soon"})", 3.5, std::nullopt, 30,
         assetProposalMarch8, std::nullopt},
    };
    for (const auto& row : rows) {
        const AssetDraftWire wire = assetProposalWire(QString::fromUtf8(row.draft));
        EXPECT_EQ(wire.quantity, row.quantity) << row.draft;
        EXPECT_EQ(wire.unitNetCents, row.cents) << row.draft;
        EXPECT_EQ(wire.noticeDays, row.notice) << row.draft;
        // A timestamp is reduced to midnight UTC of its date. Unpadded "2026-1-2" and the
        // impossible "2025-02-30" are refused and fall back to today.
        EXPECT_EQ(wire.startDate, row.start) << row.draft;
        // An unreadable end date is sent as null, since there is no default to fall back to.
        EXPECT_EQ(wire.endDate, row.end) << row.draft;
    }

    // With omitPrices set, a price present in the draft is withheld as null.
    EXPECT_EQ(assetProposalWire(QStringLiteral(R"({"name":"a","unitNetCents":500})"), true).unitNetCents, std::nullopt);
    // A location is sent only if it belongs to the set passed in; otherwise it is cleared and the
    // draft still goes out.
    EXPECT_EQ(assetProposalWire(QStringLiteral(R"({"name":"a","locationId":"loc-9"})"), false, {"loc-1"}).locationId,
              std::nullopt);
    EXPECT_EQ(assetProposalWire(QStringLiteral(R"({"name":"a","locationId":"loc-1"})"), false, {"loc-1"}).locationId,
              QStringLiteral("loc-1"));
}

TEST(CustomerAssetProposalWire, BodyByteForByte)
{
    const auto proposal = CustomerAssetProposal::fromJson(assetProposalObject(
        QStringLiteral(R"({"companyId":"co-1","drafts":[{"name":"Router","productId":"p-1","unit":"pz"},
                          {"name":"CRM","kind":"subscription","unitNetCents":1999,"recurrence":"monthly"}]})")));
    ASSERT_TRUE(proposal);
    // "Planned" with a capital isn't recognised and is sent as active; the exact "planned" at the
    // end of this test is kept.
    const CreateAssetsBody body(proposal->companyId, proposal->wireDrafts(false, {}, assetProposalNow),
                                QStringLiteral("Planned"));
    // Comparing bytes pins the key order, the explicit nulls for missing values and whole
    // quantities written as 1. Draft keys are numbered from zero by position, giving chat:0 and
    // chat:1.
    EXPECT_EQ(encodeJson(body),
              QByteArray(R"({"companyId":"co-1","drafts":[)"
                         R"({"draftKey":"chat:0","kind":"item","ownership":"sale","name":"Router","productId":"p-1",)"
                         R"("sku":null,"category":null,"quantity":1,"unit":"pz","serialNumber":null,)"
                         R"("recurrence":"one_off","unitNetCents":null,"startDate":1772928000000,"endDate":null,)"
                         R"("termMonths":null,"renewalMode":"none","noticeDays":30,"warrantyEndDate":null,)"
                         R"("locationId":null,"soldLineId":null,"originUnit":0},)"
                         R"({"draftKey":"chat:1","kind":"subscription","ownership":null,"name":"CRM",)"
                         R"("productId":null,"sku":null,"category":null,"quantity":1,"unit":null,)"
                         R"("serialNumber":null,"recurrence":"monthly","unitNetCents":1999,)"
                         R"("startDate":1772928000000,"endDate":null,"termMonths":null,"renewalMode":"manual",)"
                         R"("noticeDays":30,"warrantyEndDate":null,"locationId":null,"soldLineId":null,)"
                         R"("originUnit":0}],"status":"active"})"));
    EXPECT_EQ(CreateAssetsBody(QStringLiteral("co"), {}, QStringLiteral("planned")).status, QStringLiteral("planned"));
}

TEST(CustomerAssetProposalAnswer, Decoding)
{
    using talvo::models::testing::decode;
    // A null or missing id skips that entry, but a numeric id or a non-object entry empties the
    // whole list, including the valid "a1". None of these shapes makes decoding itself fail.
    const struct {
        QByteArray json;
        QStringList ids;
    } rows[] = {
        {R"({"assets":[{"id":"a1"},{"id":null},{},{"id":"a2","extra":1}]})", {"a1", "a2"}},
        {R"({"assets":[{"id":"a1"},{"id":42}]})", {}},
        {R"({"assets":[{"id":"a1"},"a2"]})", {}},
        {R"({"assets":{"id":"a1"}})", {}},
        {R"({"assets":null})", {}},
        {R"({})", {}},
    };
    for (const auto& row : rows)
        EXPECT_EQ(decode<CreateAssetsResponse>(row.json).assetIds, row.ids) << row.json.constData();
}
