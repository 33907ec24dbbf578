/*
 * Pins down how the asset models are read from JSON, written back and queried for derived values.
 * Most tests start from JSON text, decode it through the shared helpers and check fields; several
 * then encode the result and decode it again to show that nothing the model holds is lost. The
 * decoding rule under test is uneven on purpose: a missing identity makes a record fail, while
 * other bad fields fall back one by one, and lists drop the records that fail. The rule tests at
 * the end of each group build models directly and change one or two fields at a time, so the order
 * of assignments inside them matters.
 */
#include "Models/Assets/AssetDetail.h"
#include "Models/Assets/CompanyAssets.h"
#include "Support/Coding/WireText.h"

#include "Models/tests/ModelTesting.h"

#include <functional>

using namespace talvo;
using namespace talvo::models;
using namespace talvo::models::testing;

namespace {

// A realistic asset as the company-assets answer carries it.
const QByteArray kRouterJson = R"({"id": "as-1", "workspaceId": "ws-1", "entity": "asset", "companyId": "co-1",
  "locationId": "loc-1", "productId": "p-9", "kind": "item", "ownership": "rental", "name": "  Router X200 ",
  "sku": "RX200", "category": "rete", "quantity": 1, "unit": "pz", "serialNumber": " SN-77 ", "status": "active",
  "startDate": 1764000000000, "termMonths": 36, "renewalMode": "auto", "noticeDays": 60,
  "warrantyEndDate": "2027-03-01T00:00:00Z", "recurrence": "monthly", "unitNetCents": 2500, "currency": "EUR",
  "tier": "paid", "mrrCents": 2500, "deadlineAt": 1790000000000, "source": "quote", "originSoldLineId": "sl-1",
  "originUnit": 2, "originQuoteId": "q-1", "originDealId": "d-1", "lastConfirmedAt": 1765000000000,
  "createdAt": 1764000000000, "updatedAt": 1765000000000, "locationLabel": "Sede", "productName": "Router",
  "flags": {"stale": true}, "deadline": {"at": 1790000000000, "kind": "rental_end"},
  "platform": {"system": "Kinde", "seats": 5, "cancelAtPeriodEnd": true}, "extraKey": [1, 2]})";

} // namespace

// Two ways of reading an enumeration are compared here: decode turns an unlisted text into
// unknown, while caseFromWire reports it as nullopt so that a caller can tell the two apart.
TEST(AssetEnumerations, DecodeExactTextsAndAbsorbTheRestAsUnknown)
{
    EXPECT_EQ(decode<AssetStatus>(R"("active")"), AssetStatus::active);
    // Matching is exact, with no case folding and no trimming, so "Active" and " active" are as
    // foreign as "archived". The text "unknown" ends in the same case because it is itself a
    // listed text, as the caseFromWire check for it shows.
    for (const char* text : {R"("Active")", R"(" active")", R"("unknown")", R"("archived")"})
        EXPECT_EQ(decode<AssetStatus>(text), AssetStatus::unknown) << text;
    EXPECT_EQ(caseFromWire<AssetStatus>("Active"), std::nullopt);
    EXPECT_EQ(caseFromWire<AssetStatus>(" active"), std::nullopt);
    EXPECT_EQ(caseFromWire<AssetStatus>("unknown"), AssetStatus::unknown);

    // The wire text is what counts, not the C++ case name: "one_off" is read as oneOff, but the
    // text "oneOff" is unlisted and becomes unknown.
    EXPECT_EQ(decode<AssetRecurrence>(R"("one_off")"), AssetRecurrence::oneOff);
    EXPECT_EQ(decode<AssetRecurrence>(R"("oneOff")"), AssetRecurrence::unknown);
    EXPECT_EQ(decode<AssetDeadlineKind>(R"("rental_end")"), AssetDeadlineKind::rentalEnd);
    EXPECT_EQ(decode<AssetDeadlineKind>(R"("rentalEnd")"), AssetDeadlineKind::unknown);
    EXPECT_EQ(decode<AssetEndReason>(R"("customer_cancelled")"), AssetEndReason::customerCancelled);
    EXPECT_EQ(decode<AssetEndReason>(R"("plan_changed")"), AssetEndReason::planChanged);
    EXPECT_EQ(decode<AssetEndReason>(R"("platform_expired")"), AssetEndReason::platformExpired);
    // The case is called automatic because auto is a C++ keyword, so its wire text has to be
    // mapped separately from its name.
    EXPECT_EQ(decode<AssetRenewalMode>(R"("auto")"), AssetRenewalMode::automatic);

    // Movement sources only.
    EXPECT_EQ(decode<AssetMovementSource>(R"("cron")"), AssetMovementSource::cron);
    EXPECT_EQ(decode<AssetMovementSource>(R"("proposal")"), AssetMovementSource::proposal);
    // AssetSource must not share the movement list: the same two texts that are valid for a
    // movement are unlisted for an asset.
    EXPECT_EQ(decode<AssetSource>(R"("cron")"), AssetSource::unknown);
    EXPECT_EQ(decode<AssetSource>(R"("proposal")"), AssetSource::unknown);
    EXPECT_EQ(caseFromWire<AssetSource>("cron"), std::nullopt);

    // The text "trial" belongs to two enumerations, so the type asked for decides which case comes
    // back.
    EXPECT_EQ(decode<AssetTier>(R"("trial")"), AssetTier::trial);
    EXPECT_EQ(decode<AssetDeadlineKind>(R"("trial")"), AssetDeadlineKind::trial);

    // Absorbing as unknown applies to strings. A number, boolean or object is a type error and
    // throws, which lets an optional field that holds the enumeration end up unset instead of
    // unknown.
    decodeFailure<AssetKind>("1");
    decodeFailure<CompanyLocationKind>("true");
    decodeFailure<AssetOwnership>(R"({"x": 1})");

    // Encoding does not keep the unlisted text: "leasing" goes in and "unknown" comes out, so a
    // model that is read and sent back replaces the value it did not understand.
    EXPECT_EQ(encodeJson(decode<AssetOwnership>(R"("leasing")")), QByteArray(R"("unknown")"));
    EXPECT_EQ(encodeJson(AssetRecurrence::oneOff), QByteArray(R"("one_off")"));
    EXPECT_EQ(wireString(AssetRenewalMode::automatic), QStringLiteral("auto"));
    // unknown is expected as the last case here, so code that walks the list meets the real
    // choices first.
    EXPECT_EQ(allCases<CompanyLocationKind>().last(), CompanyLocationKind::unknown);
    // The number has to be updated together with the enumeration when an end reason is added or
    // removed.
    EXPECT_EQ(allCases<AssetEndReason>().size(), 9);
}

// Uses the full sample, whose extraKey entry also shows that a key the model does not know does
// not make decoding fail.
TEST(CustomerAssetCoding, RealisticAssetDecodesEveryField)
{
    const auto asset = decode<CustomerAsset>(kRouterJson);
    EXPECT_EQ(asset.id, "as-1");
    EXPECT_EQ(asset.kind, AssetKind::item);
    EXPECT_EQ(asset.ownership, AssetOwnership::rental);
    // The stored name keeps its spaces exactly as received; trimming happens in displayName and
    // trimmedSerialNumber, so encoding can return the original text.
    EXPECT_EQ(asset.name, "  Router X200 ");
    EXPECT_EQ(asset.displayName(), "Router X200");
    EXPECT_EQ(asset.trimmedSerialNumber(), QStringLiteral("SN-77"));
    EXPECT_EQ(asset.renewalMode, AssetRenewalMode::automatic);
    EXPECT_EQ(asset.noticeDays, 60);
    // Dates arrive in two forms in the same document: an ISO 8601 string here and milliseconds
    // since the epoch in startDate. Both become the same Date type.
    EXPECT_EQ(asset.warrantyEndDate, Date::fromIso8601(QStringLiteral("2027-03-01T00:00:00Z")));
    EXPECT_EQ(asset.startDate, Date::fromMilliseconds(1764000000000));
    EXPECT_EQ(asset.unitNetCents, 2500);
    EXPECT_EQ(asset.originUnit, 2);
    // The braces fill the flags in declaration order, and the third one is stale. Reordering the
    // members of AssetFlags would change what this line and the similar one further down compare.
    EXPECT_EQ(asset.flags, (AssetFlags{false, false, true, false, false}));
    EXPECT_EQ(asset.deadline, (AssetDeadline{Date::fromMilliseconds(1790000000000), AssetDeadlineKind::rentalEnd}));
    ASSERT_TRUE(asset.platform);
    EXPECT_EQ(asset.platform->system, QStringLiteral("Kinde"));
    EXPECT_EQ(asset.platform->seats, 5);
    // The sample's platform has no plan key, and the rest of the object is still read.
    EXPECT_FALSE(asset.platform->plan);
    EXPECT_TRUE(asset.platform->cancelAtPeriodEnd);
    // None of these keys is in the sample, so each must be unset and not filled with a default
    // value.
    EXPECT_FALSE(asset.endReason || asset.endDate || asset.voidedAt || asset.replacedByAssetId);
    // Holds because the sample is an active rented item without an endDate. Its termMonths of 36
    // and its rental_end deadline do not count as an end.
    EXPECT_TRUE(asset.isOpenEndedRentalOrLoan());

    // The comparison is between two decoded models, not two texts, so the ignored extraKey does
    // not disturb it.
    EXPECT_EQ(decode<CustomerAsset>(encodeJson(asset)), asset);
    EXPECT_EQ(qHash(decode<CustomerAsset>(encodeJson(asset))), qHash(asset));
    // Equality takes updatedAt into account: moving it from 1765000000000 to 1766000000000 is
    // enough to make the copies differ, so a refreshed asset is seen as changed.
    CustomerAsset touched = asset;
    touched.updatedAt = Date::fromMilliseconds(1766000000000);
    EXPECT_NE(touched, asset);
}

// The id is the one field an asset cannot do without; this test fixes what the others become when
// they are absent.
TEST(CustomerAssetCoding, OnlyAnIdTakesEveryDefault)
{
    const auto asset = decode<CustomerAsset>(R"({"id": "a"})");
    // Decoding and default construction must agree on the defaults. If a default is changed in one
    // place and not in the other, this comparison fails.
    CustomerAsset expected;
    expected.id = "a";
    EXPECT_EQ(asset, expected);
    EXPECT_EQ(asset.quantity, 1.0);
    EXPECT_EQ(asset.noticeDays, 30);
    EXPECT_EQ(asset.currency, "EUR");
    EXPECT_EQ(asset.tier, AssetTier::paid);
    EXPECT_EQ(asset.kind, AssetKind::unknown);
    EXPECT_EQ(asset.source, AssetSource::unknown);

    const QByteArray written = encodeJson(asset);
    // Unset optional fields leave no key behind, while fields with a default are written even when
    // they were absent from the input. One key comes in and thirteen go out.
    EXPECT_EQ(encodedKeys(asset),
              (QStringList{"id", "kind", "name", "quantity", "status", "renewalMode", "noticeDays", "recurrence",
                           "currency", "tier", "source", "originUnit", "flags"}));
    // The flags object is written in full, with each false stated, although the input had no flags
    // at all.
    EXPECT_TRUE(sameJson(written, R"({"id": "a", "kind": "unknown", "name": "", "quantity": 1,
        "status": "unknown", "renewalMode": "unknown", "noticeDays": 30, "recurrence": "unknown", "currency": "EUR",
        "tier": "paid", "source": "unknown", "originUnit": 0, "flags": {"renewalUnconfirmed": false,
        "expiredUnworked": false, "stale": false, "priceMissing": false, "warrantyExpired": false}})"))
        << written.constData();

    // A missing, null or numeric id fails, and so does a document that is not an object. There is
    // no conversion of 7 to "7", since an asset with an invented id could not be matched to its
    // record.
    for (const char* bad : {R"({})", R"({"id": null})", R"({"id": 7})", R"([])", R"("as-1")"})
        decodeFailure<CustomerAsset>(bad);
}

// Each row replaces one key of the complete sample, so a fallback is checked while the other
// fields hold ordinary values.
TEST(CustomerAssetCoding, EachFieldFallsBackOnItsOwn)
{
    struct Case {
        const char* name;
        const char* key;
        const char* raw;
        // A predicate is used instead of an expected value because the rows look at fields of
        // different types.
        std::function<bool(const CustomerAsset&)> holds;
    };
    // Three outcomes are at work. A plain field of the wrong type takes its default: noticeDays is
    // 60 in the sample, 2.5 turns it into 30, and a valid 0 stays 0. An unlisted text in an
    // enumeration becomes unknown. An optional enumeration that is null or numeric becomes unset,
    // so "leasing" gives ownership unknown but 2 gives no ownership. An empty currency is a valid
    // string and is not replaced by EUR.
    const Case cases[] = {
        {"quantity as text", "quantity", R"("3")", [](const CustomerAsset& a) { return a.quantity == 1.0; }},
        {"noticeDays 0", "noticeDays", "0", [](const CustomerAsset& a) { return a.noticeDays == 0; }},
        {"noticeDays fractional", "noticeDays", "2.5", [](const CustomerAsset& a) { return a.noticeDays == 30; }},
        {"currency null", "currency", "null", [](const CustomerAsset& a) { return a.currency == "EUR"; }},
        {"currency empty", "currency", R"("")", [](const CustomerAsset& a) { return a.currency.isEmpty(); }},
        {"status capitalised", "status", R"("Active")",
         [](const CustomerAsset& a) { return a.status == AssetStatus::unknown; }},
        {"status numeric", "status", "3", [](const CustomerAsset& a) { return a.status == AssetStatus::unknown; }},
        {"ownership unlisted", "ownership", R"("leasing")",
         [](const CustomerAsset& a) { return a.ownership == AssetOwnership::unknown; }},
        {"ownership null", "ownership", "null", [](const CustomerAsset& a) { return !a.ownership; }},
        {"ownership numeric", "ownership", "2", [](const CustomerAsset& a) { return !a.ownership; }},
        {"endReason unlisted", "endReason", R"("stolen")",
         [](const CustomerAsset& a) { return a.endReason == AssetEndReason::unknown; }},
        {"endReason numeric", "endReason", "1", [](const CustomerAsset& a) { return !a.endReason; }},
        {"deadline without at", "deadline", R"({"kind": "renewal"})",
         [](const CustomerAsset& a) { return !a.deadline; }},
        {"deadline without kind", "deadline", R"({"at": "2026-03-02T00:00:00Z"})",
         [](const CustomerAsset& a) { return a.deadline && a.deadline->kind == AssetDeadlineKind::unknown; }},
        {"flags as text", "flags", R"("stale")", [](const CustomerAsset& a) { return a.flags == AssetFlags{}; }},
        {"flags with one bad flag", "flags", R"({"stale": true, "priceMissing": "yes"})",
         [](const CustomerAsset& a) {
             // Flags fall back separately: the text in priceMissing gives false for that flag,
             // while stale beside it stays true.
             return a.flags == AssetFlags{false, false, true, false, false};
         }},
        {"platform empty", "platform", "{}", [](const CustomerAsset& a) { return a.platform == AssetPlatformPlan{}; }},
        {"platform array", "platform", "[]", [](const CustomerAsset& a) { return !a.platform; }},
        {"name numeric", "name", "12", [](const CustomerAsset& a) { return a.name.isEmpty(); }},
        {"startDate as text", "startDate", R"("ieri")", [](const CustomerAsset& a) { return !a.startDate; }},
        {"startDate ISO", "startDate", R"("2026-01-01T00:00:00Z")",
         [](const CustomerAsset& a) {
             // The sample carries this date as a number, so the row shows that the same key also
             // takes the ISO form.
             return a.startDate == Date::fromIso8601(QStringLiteral("2026-01-01T00:00:00Z"));
         }},
        {"tier null", "tier", "null", [](const CustomerAsset& a) { return a.tier == AssetTier::paid; }},
    };
    // The case name is printed on failure because the predicate by itself would only report false.
    for (const Case& c : cases)
        EXPECT_TRUE(c.holds(decode<CustomerAsset>(withKey(kRouterJson, c.key, c.raw)))) << c.name;

    // A null pointer as the raw value removes the key, which is different from the text "null". An
    // ownership that was never received must not appear in the output either.
    EXPECT_FALSE(encodedKeys(decode<CustomerAsset>(withKey(kRouterJson, "ownership", nullptr))).contains("ownership"));
}

// Works on models built in code, without JSON, and covers the boundaries of the methods that
// derive a value from several fields.
TEST(CustomerAssetRules, DerivedValues)
{
    CustomerAsset asset;
    // A name made of spaces counts as missing and the product name takes its place. The product
    // name is returned with its spaces, unlike the asset's own name, which is trimmed.
    asset.name = "   ";
    asset.productName = QStringLiteral(" Prodotto ");
    EXPECT_EQ(asset.displayName(), " Prodotto ");
    // With neither name available the result is an empty string, not a placeholder, so a caller
    // that wants one has to supply it.
    asset.productName.reset();
    asset.name.clear();
    EXPECT_EQ(asset.displayName(), "");

    // A serial number of spaces gives nullopt and not an empty string, so a caller can test for
    // presence alone.
    asset.serialNumber = QStringLiteral(" ");
    EXPECT_EQ(asset.trimmedSerialNumber(), std::nullopt);

    // Zero and negative amounts are treated as nothing to show; 1200 passes through unchanged.
    for (auto [mrr, shown] : std::initializer_list<std::pair<qint64, std::optional<qint64>>>{
             {0, std::nullopt}, {-500, std::nullopt}, {1200, 1200}}) {
        asset.mrrCents = mrr;
        EXPECT_EQ(asset.mrrCentsIfPositive(), shown) << mrr;
    }

    // This asset meets the conditions for an open-ended rental, and the copies below each break
    // them in some way. Start from it when adding a condition, so that the copies keep failing for
    // the intended reason.
    CustomerAsset rented;
    rented.kind = AssetKind::item;
    rented.ownership = AssetOwnership::rental;
    rented.status = AssetStatus::active;
    EXPECT_TRUE(rented.isOpenEndedRentalOrLoan());
    CustomerAsset withEnd = rented;
    // One millisecond after the epoch is long past, yet the asset still stops being open-ended:
    // having an end date is what matters here.
    withEnd.endDate = Date::fromMilliseconds(1);
    EXPECT_FALSE(withEnd.isOpenEndedRentalOrLoan());
    // A loan that has been terminated is not open-ended, even though it has no endDate. The status
    // has to be checked as well as the date.
    CustomerAsset endedLoan = rented;
    endedLoan.ownership = AssetOwnership::loan;
    endedLoan.status = AssetStatus::terminated;
    EXPECT_FALSE(endedLoan.isOpenEndedRentalOrLoan());
    CustomerAsset noOwnership = rented;
    noOwnership.ownership.reset();
    EXPECT_FALSE(noOwnership.isOpenEndedRentalOrLoan());

    // The subscription counterpart of the rental above: monthly, renewed automatically, active and
    // without an end. Adding an end date or switching to quarterly recurrence is enough to break
    // it.
    CustomerAsset rolling;
    rolling.kind = AssetKind::subscription;
    rolling.recurrence = AssetRecurrence::monthly;
    rolling.renewalMode = AssetRenewalMode::automatic;
    rolling.status = AssetStatus::active;
    EXPECT_TRUE(rolling.isRollingMonthly());
    CustomerAsset ending = rolling;
    ending.endDate = Date::fromMilliseconds(1);
    EXPECT_FALSE(ending.isRollingMonthly());
    CustomerAsset quarterly = rolling;
    quarterly.recurrence = AssetRecurrence::quarterly;
    EXPECT_FALSE(quarterly.isRollingMonthly());
}

// The company answer is read leniently at each level, so one damaged record does not cost the user
// the whole list.
TEST(CompanyAssetsCoding, SummaryLocationsAndLenientLists)
{
    // An empty object is a valid answer and equals a default-constructed model. With no amount
    // received, the visible MRR is unset and not zero.
    const auto empty = decode<CompanyAssets>("{}");
    EXPECT_EQ(empty, CompanyAssets{});
    EXPECT_TRUE(empty.isEmpty());
    EXPECT_EQ(empty.visibleMrrCents(), std::nullopt);

    const auto company = decode<CompanyAssets>(R"({
      "assets": [{"id": "a1"}, {"name": "senza id"}, {"id": "a3"}, {"id": "a1", "name": "doppio"}],
      "locations": [{"id": "l1"}, {"label": "senza id"}, {"id": "l2", "label": "Magazzino", "kind": "depot",
                     "archived": true}, {"id": "l3", "kind": "supply"}],
      "summary": {"activeCount": "3", "mrrCents": 1, "pendingProposals": 2, "staleCount": 1.5,
                  "nextDeadline": {"at": 1790000000000, "kind": "warranty"}},
      "pricesHidden": false})");
    // Of the four entries, the one without an id is dropped and the rest keep their order. The
    // repeated a1 is not removed: it is still counted, which is why the size is 3.
    ASSERT_EQ(company.assets.size(), 3);
    EXPECT_EQ(company.assets[1].id, "a3");
    // With two assets called a1, the lookup returns the first, whose name is empty, and not the
    // later "doppio".
    EXPECT_EQ(company.asset("a1")->name, "");
    EXPECT_EQ(company.asset("zz"), std::nullopt);
    // A location also needs its id, and one without is dropped. The unlisted kind "depot" becomes
    // unknown without affecting the label or the archived mark of l2.
    EXPECT_EQ(company.locations,
              (QList<AssetLocation>{{"l1", "", CompanyLocationKind::unknown, false},
                                    {"l2", "Magazzino", CompanyLocationKind::unknown, true},
                                    {"l3", "", CompanyLocationKind::supply, false}}));
    // Counts must be whole numbers: the text "3" and the fraction 1.5 both become 0, while
    // mrrCents 1 and pendingProposals 2 are kept. The nextDeadline here has no assetId and comes
    // out unset.
    EXPECT_EQ(company.summary, (CompanyAssets::Summary{0, 1, std::nullopt, 2, 0}));
    EXPECT_EQ(company.visibleMrrCents(), 1);
    EXPECT_FALSE(company.isEmpty());

    // A list of the wrong type reads as an empty list and leaves its neighbours alone. isEmpty
    // stays true although there is a location, so it must not be used to ask whether the company
    // has locations.
    const auto textAssets = decode<CompanyAssets>(R"({"assets": "none", "locations": [{"id": "l"}]})");
    EXPECT_TRUE(textAssets.isEmpty());
    EXPECT_EQ(textAssets.locations.size(), 1);

    EXPECT_EQ(decode<CompanyAssets>(R"({"summary": null, "pricesHidden": true})").summary, CompanyAssets::Summary{});
    const auto deadline =
        decode<CompanyAssets>(R"({"summary": {"activeCount": 4, "nextDeadline": {"at": "2026-03-02T00:00:00Z",
        "assetId": "a1", "kind": "trial"}}})")
            .summary;
    // Checked with ASSERT because the lines below dereference the optional.
    ASSERT_TRUE(deadline.nextDeadline);
    EXPECT_EQ(deadline.activeCount, 4);
    // assetDeadline reduces the summary's deadline to its time and kind, leaving out the assetId,
    // so it can be compared with the deadline of an asset.
    EXPECT_EQ(deadline.nextDeadline->assetDeadline(),
              (AssetDeadline{*Date::fromIso8601(QStringLiteral("2026-03-02T00:00:00Z")), AssetDeadlineKind::trial}));

    struct MrrCase {
        const char* json;
        std::optional<qint64> visible;
    };
    // An amount is visible when it is above zero and prices are not hidden. The same 900 is
    // returned in the last row and withheld when pricesHidden is true.
    const MrrCase mrrCases[] = {
        {R"({"summary": {"mrrCents": 0}})", std::nullopt},
        {R"({"summary": {"mrrCents": -4}})", std::nullopt},
        {R"({"summary": {"mrrCents": 900}, "pricesHidden": true})", std::nullopt},
        {R"({"summary": {"mrrCents": 900}})", 900},
    };
    for (const MrrCase& c : mrrCases)
        EXPECT_EQ(decode<CompanyAssets>(c.json).visibleMrrCents(), c.visible) << c.json;

    // An unset amount is left out of the output, whereas the summary itself is written even when
    // it holds nothing but defaults.
    EXPECT_FALSE(encodedKeys(CompanyAssets::Summary{}).contains("mrrCents"));
    EXPECT_TRUE(encodedKeys(CompanyAssets{}).contains("summary"));
    EXPECT_EQ(decode<CompanyAssets>(encodeJson(company)), company);
}

// The detail wraps an asset with its history. The asset is required and its failure reaches the
// caller; the parts around it are lenient.
TEST(AssetDetailCoding, MovementsReplacesAndSoldLine)
{
    const auto detail = decode<CustomerAssetDetail>(R"({"asset": {"id": "a1"},
      "movements": [{"id": "m1", "occurredAt": 1000, "kind": 4, "statusBefore": 2},
                    {"id": "m2", "kind": "renewed"},
                    {"id": "m3", "occurredAt": "2026-01-01T00:00:00Z", "statusBefore": "archived",
                     "statusAfter": "active", "source": "cron"}],
      "replaces": {"id": "a0"}, "soldLineStatus": "partially_invoiced"})");
    // A movement needs its occurredAt, so m2 is dropped and m3 moves to index 1. The numeric kind
    // and statusBefore of m1 do not remove it.
    ASSERT_EQ(detail.movements.size(), 2);
    EXPECT_EQ(detail.movements[0].kind, AssetMovementKind::unknown);
    // The same field gives two results: the number 2 leaves statusBefore unset, while the unlisted
    // text "archived" in m3 becomes unknown.
    EXPECT_EQ(detail.movements[0].statusBefore, std::nullopt);
    EXPECT_EQ(detail.movements[1].statusBefore, AssetStatus::unknown);
    EXPECT_EQ(detail.movements[1].source, AssetMovementSource::cron);
    // A reference needs its id but not its name, which falls back to an empty string.
    EXPECT_EQ(detail.replaces, (AssetReference{"a0", ""}));
    EXPECT_EQ(detail.soldLineStatus, SoldLineStatus::partiallyInvoiced);
    EXPECT_EQ(decode<CustomerAssetDetail>(encodeJson(detail)), detail);

    // Here the reference has a name and no id, so it is left unset and the detail still decodes.
    const auto bare = decode<CustomerAssetDetail>(R"({"asset": {"id": "a1"}, "replaces": {"name": "x"}})");
    EXPECT_TRUE(bare.movements.isEmpty());
    EXPECT_FALSE(bare.replaces || bare.soldLineStatus || bare.pricesHidden);

    // An asset without an id fails the whole detail, in contrast to the asset list of a company,
    // where such an entry is skipped.
    decodeFailure<CustomerAssetDetail>(R"({"asset": {"name": "senza id"}})");
    decodeFailure<CustomerAssetDetail>(R"({"movements": []})");
}

// One movement is reused throughout, so each block depends on the values the previous one left in
// its fields.
TEST(AssetMovementRules, DeltasAndChanges)
{
    AssetMovement m;
    m.mrrBeforeCents = 1000;
    m.mrrAfterCents = 1500;
    EXPECT_EQ(m.mrrDeltaCents(), 500);
    m.mrrBeforeCents.reset();
    EXPECT_EQ(m.mrrDeltaCents(), std::nullopt);
    // 1 minus the smallest qint64 would be 2^63 + 1, beyond the largest value of 2^63 - 1. The
    // subtraction must detect this and give nullopt, since signed overflow is undefined behaviour
    // in C++.
    m.mrrBeforeCents = std::numeric_limits<qint64>::min();
    m.mrrAfterCents = 1;
    EXPECT_EQ(m.mrrDeltaCents(), std::nullopt);

    // A change in quantity needs both sides present and different: 2 to 2 is no change, nothing to
    // 3 is no change, and 1 to 3 is one.
    m.quantityBefore = 2;
    m.quantityAfter = 2;
    EXPECT_FALSE(m.quantityChanged());
    m.quantityBefore.reset();
    m.quantityAfter = 3;
    EXPECT_FALSE(m.quantityChanged());
    m.quantityBefore = 1;
    EXPECT_TRUE(m.quantityChanged());

    m.unitNetCentsBefore = 100;
    m.unitNetCentsAfter = 100;
    EXPECT_FALSE(m.priceChanged());
    m.unitNetCentsAfter = 90;
    EXPECT_TRUE(m.priceChanged());

    // End dates follow another rule than quantities: going from no date to a date counts as a
    // change. Losing the date, as in the last step of this block, does not.
    m.endDateAfter = Date::fromMilliseconds(5);
    EXPECT_TRUE(m.endDateChanged());
    m.endDateBefore = Date::fromMilliseconds(5);
    EXPECT_FALSE(m.endDateChanged());
    m.endDateAfter.reset();
    EXPECT_FALSE(m.endDateChanged());

    // Going from cancelling back to active is what marks a withdrawn cancellation; with the later
    // status missing the answer is false, not a guess.
    m.statusBefore = AssetStatus::cancelling;
    m.statusAfter = AssetStatus::active;
    EXPECT_TRUE(m.isCancellationWithdrawn());
    m.statusAfter.reset();
    EXPECT_FALSE(m.isCancellationWithdrawn());
}

// Movements recorded at the same time need a defined order, and the one later in the received list
// is taken as the newer.
TEST(AssetMovementRules, NewestFirstWithEqualTimesReversed)
{
    // Three movements share the time 1000 in the order A, B, C. A stable sort by descending time
    // would give D, A, B, C, E; the expected order D, C, B, A, E requires ties to be reversed too.
    CustomerAssetDetail detail;
    for (auto [id, ms] : std::initializer_list<std::pair<const char*, double>>{
             {"A", 1000}, {"B", 1000}, {"C", 1000}, {"D", 5000}, {"E", 500}}) {
        AssetMovement movement;
        movement.id = id;
        movement.occurredAt = Date::fromMilliseconds(ms);
        detail.movements.append(movement);
    }
    QStringList order;
    for (const AssetMovement& m : detail.sortedMovements())
        order.append(m.id);
    EXPECT_EQ(order, (QStringList{"D", "C", "B", "A", "E"}));
    // Sorting works on a copy. The stored list must keep its received order, because that order is
    // what settles the ties.
    EXPECT_EQ(detail.movements.first().id, "A");
}
