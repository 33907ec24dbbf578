/*
 * Pins how a company's assets are grouped and ordered for display, and how deadlines and prices
 * are classified. Sections are built from the locations and the assets' own location ids; entries
 * fold units of one sold line into a serial group and then sort groups and single assets together.
 * Small builders make the assets, and the tests mostly compare lists of ids, so both membership
 * and order are checked. Times are fixed, which keeps the urgency results independent of the day
 * the tests run.
 */
#include "Models/Assets/AssetSections.h"

#include "Models/tests/ModelTesting.h"

using namespace talvo;
using namespace talvo::models;
using namespace talvo::models::testing;

namespace {

// Uses the id as the name as well, so an entry's title equals its id unless a test renames it. The
// asset is active and has no deadline set here.
CustomerAsset sectionAsset(const char* id, std::optional<QString> location = std::nullopt,
                           std::optional<QString> locationLabel = std::nullopt)
{
    CustomerAsset asset;
    asset.id = id;
    asset.name = id;
    asset.kind = AssetKind::item;
    asset.status = AssetStatus::active;
    asset.locationId = std::move(location);
    asset.locationLabel = std::move(locationLabel);
    return asset;
}

// Builds one unit of a sold line; soldLine and unit are what grouping and member order depend on.
CustomerAsset serialUnit(const char* id, const char* soldLine, qint64 unit, std::optional<QString> location = {})
{
    CustomerAsset asset = sectionAsset(id, std::move(location));
    asset.originSoldLineId = QString::fromUtf8(soldLine);
    asset.originUnit = unit;
    return asset;
}

// The text must be a readable ISO date, because the parsed optional is dereferenced without a
// check.
AssetDeadline dueAt(const char* iso)
{
    return AssetDeadline{*Date::fromIso8601(QString::fromUtf8(iso)), AssetDeadlineKind::renewal};
}

QStringList sectionIds(const QList<AssetSection>& sections)
{
    QStringList ids;
    for (const AssetSection& section : sections)
        ids.append(section.id());
    return ids;
}

QStringList entryIds(const QList<AssetEntry>& entries)
{
    QStringList ids;
    for (const AssetEntry& entry : entries)
        ids.append(entry.id());
    return ids;
}

} // namespace

TEST(AssetSections, LocationsThenStraysThenUnlocated)
{
    CompanyAssets company;
    company.locations = {{"l1", "Sede", CompanyLocationKind::legal, false},
                         {"l2", "Vecchio magazzino", CompanyLocationKind::supply, true},
                         {"l3", "", CompanyLocationKind::office, false},
                         {"l4", "", CompanyLocationKind::other, false},
                         {"empty", "Vuota", CompanyLocationKind::pickup, false}};
    // Locations alone make no sections; the location "empty" stays out of the result below for the
    // same reason.
    EXPECT_TRUE(company.sections().isEmpty());

    // Ids x1 and x2 match no location in the list, and b has no location at all.
    company.assets = {sectionAsset("a", "x2"),
                      sectionAsset("b"),
                      sectionAsset("c", "l2"),
                      sectionAsset("d", "x1", QStringLiteral("Filiale")),
                      sectionAsset("e", "l3"),
                      sectionAsset("f", "l3", QStringLiteral("")),
                      sectionAsset("g", "l3", QStringLiteral("Ufficio")),
                      sectionAsset("h", "l1"),
                      sectionAsset("i", "x2", QStringLiteral("Deposito")),
                      sectionAsset("j", "l4")};
    const QList<AssetSection> sections = company.sections();
    // Known locations keep the order of the company's list, so l1 leads although its asset h comes
    // late. Stray ids follow, x2 ahead of x1 as the assets first name them, and assets without a
    // location close the list under "_none".
    EXPECT_EQ(sectionIds(sections), (QStringList{"l1", "l2", "l3", "l4", "x2", "x1", "_none"}));
    EXPECT_EQ(sections[0].label, QStringLiteral("Sede"));
    EXPECT_TRUE(sections[1].archived);
    EXPECT_EQ(sections[2].label, QStringLiteral("")); // the first present label, though empty
    EXPECT_EQ(sections[2].assetCount(), 3);
    // With an empty location name and no label on its asset, the section has no label at all,
    // which differs from the empty label of l3.
    EXPECT_EQ(sections[3].label, std::nullopt);
    // Asset a names x2 without a label, so the label comes from i, further down.
    EXPECT_EQ(sections[4].label, QStringLiteral("Deposito"));
    EXPECT_FALSE(sections[4].archived);
    EXPECT_EQ(sections[5].label, QStringLiteral("Filiale"));
    // "_none" is just the id given to a section without a location; locationId itself stays
    // nullopt.
    EXPECT_EQ(sections[6].locationId, std::nullopt);
    EXPECT_EQ(sections[6].label, std::nullopt);

    CompanyAssets unlocated;
    unlocated.assets = {sectionAsset("a"), sectionAsset("b")};
    const auto only = unlocated.sections();
    ASSERT_EQ(only.size(), 1);
    EXPECT_EQ(only[0].id(), "_none");
    EXPECT_FALSE(only[0].archived);
    // Sections computed twice from the same assets must hash alike.
    EXPECT_EQ(qHash(only[0]), qHash(unlocated.sections()[0]));
}

TEST(AssetSections, SerialGroupsFoldOneSoldLine)
{
    // Shares sold line S with the units but has quantity 2, so it must stay an entry of its own.
    CustomerAsset bigger = serialUnit("s4", "S", 4);
    bigger.quantity = 2;
    CustomerAsset subscription = serialUnit("s5", "S", 5);
    // A subscription is not folded either, even with a matching sold line and unit.
    subscription.kind = AssetKind::subscription;
    const QList<AssetEntry> entries = AssetEntry::entries(
        {serialUnit("s3", "S", 3, QStringLiteral("loc")), bigger, serialUnit("s1", "S", 1, QStringLiteral("loc-1")),
         subscription, serialUnit("s2", "S", 2), serialUnit("t1", "T", 1)});
    // Units s1, s2 and s3 fold despite differing locations, so location does not split a group.
    // The id takes the location of the lowest unit, loc-1 from s1, not that of s3, which is listed
    // first. t1 is alone on line T and stays single.
    EXPECT_EQ(entryIds(entries), (QStringList{"serials:S:loc-1", "s4", "s5", "t1"}));
    ASSERT_FALSE(entries[0].isSingle());
    const auto& group = std::get<AssetSerialGroup>(entries[0].payload);
    QStringList members;
    for (const CustomerAsset& asset : group.assets)
        members.append(asset.id);
    // Members are ordered by unit number, not by input order, and the first one supplies the
    // title.
    EXPECT_EQ(members, (QStringList{"s1", "s2", "s3"}));
    EXPECT_EQ(group.title(), "s1");
    EXPECT_EQ(group.firstAsset()->id, "s1");

    const auto unplaced =
        AssetEntry::entries({serialUnit("u2", "L7", 2, QStringLiteral("x")), serialUnit("u1", "L7", 1)});
    // u1 is the first unit and has no location, so the id ends in "-" even though u2 has one.
    EXPECT_EQ(entryIds(unplaced), (QStringList{"serials:L7:-"}));
    EXPECT_EQ(AssetSerialGroup{}.id(), "serials::-");
    EXPECT_EQ(AssetSerialGroup{}.title(), "");
    // An empty group has no live member, so it counts as terminated; its id and title above must
    // work without a first asset.
    EXPECT_TRUE(AssetEntry::serials(AssetSerialGroup{}).isTerminated());
}

TEST(AssetSections, DisplayOrderLiveDeadlinesTitlesStable)
{
    CustomerAsset endedSoon = sectionAsset("ended");
    endedSoon.status = AssetStatus::terminated;
    // The earliest date of the test, on a terminated asset: it must still sort last.
    endedSoon.deadline = dueAt("2026-01-01T00:00:00Z");
    CustomerAsset noDeadline = sectionAsset("zeta");
    CustomerAsset later = sectionAsset("later");
    later.deadline = dueAt("2026-06-01T00:00:00Z");
    CustomerAsset beta = sectionAsset("b1");
    beta.name = "Beta";
    beta.deadline = dueAt("2026-03-01T00:00:00Z");
    CustomerAsset alpha = sectionAsset("a1");
    // Lower case against "Beta" on the same date: a plain character comparison would put the
    // capital B first.
    alpha.name = "alpha";
    alpha.deadline = dueAt("2026-03-01T00:00:00Z");
    CustomerAsset twinOne = sectionAsset("twin-1");
    twinOne.name = "Gemello";
    CustomerAsset twinTwo = sectionAsset("twin-2");
    twinTwo.name = "gemello";

    // A group with one live member counts as live; its sort date is its earliest member deadline.
    CustomerAsset liveUnit = serialUnit("g1", "G", 1);
    liveUnit.deadline = dueAt("2026-02-01T00:00:00Z");
    CustomerAsset endedUnit = serialUnit("g2", "G", 2);
    endedUnit.status = AssetStatus::terminated;
    endedUnit.deadline = dueAt("2026-02-01T00:00:00Z");

    const auto entries =
        AssetEntry::entries({endedSoon, twinOne, noDeadline, later, beta, endedUnit, twinTwo, alpha, liveUnit});
    // Live entries come first, by deadline, with undated ones after dated ones. Equal dates fall
    // back to the title without regard to case, so a1 precedes b1. The twins tie on everything and
    // keep their input order.
    EXPECT_EQ(entryIds(entries),
              (QStringList{"serials:G:-", "a1", "b1", "later", "twin-1", "twin-2", "zeta", "ended"}));
    EXPECT_EQ(std::get<AssetSerialGroup>(entries[0].payload).nextDeadline(), liveUnit.deadline);
    // Neither twin may come before the other. A comparison that said yes both ways would break the
    // rules a sort requires.
    EXPECT_FALSE(AssetEntry::displayOrder(AssetEntry::single(twinOne), AssetEntry::single(twinTwo)));
    EXPECT_FALSE(AssetEntry::displayOrder(AssetEntry::single(twinTwo), AssetEntry::single(twinOne)));
    EXPECT_TRUE(AssetEntry::displayOrder(AssetEntry::single(noDeadline), AssetEntry::single(endedSoon)));
}

TEST(AssetUrgencyRules, DayCountInRomeAgainstUtcDeadline)
{
    const Date deadline = *Date::fromIso8601(QStringLiteral("2026-03-02T00:00:00Z"));
    // 23:30 UTC is already 00:30 on 2 March in Rome. The deadline's day is taken in UTC, also 2
    // March, so the count is 0; reading both in UTC would give 1.
    const Date lateEvening = *Date::fromIso8601(QStringLiteral("2026-03-01T23:30:00Z"));
    EXPECT_EQ(AssetCalendar::daysUntil(deadline, lateEvening), 0);
    EXPECT_EQ(assetUrgency(deadline, lateEvening), AssetUrgency::urgent);
    // Across the spring change of clocks the count stays in whole calendar days.
    EXPECT_EQ(AssetCalendar::daysUntil(*Date::fromIso8601(QStringLiteral("2026-04-01T12:00:00Z")),
                                       *Date::fromIso8601(QStringLiteral("2026-03-20T12:00:00Z"))),
              12);
    // Past deadlines count negative: from 2 March in Rome back to 25 February is five days.
    EXPECT_EQ(AssetCalendar::daysUntil(*Date::fromIso8601(QStringLiteral("2026-02-25T00:00:00Z")), lateEvening), -5);

    struct Case {
        qint64 days;
        AssetUrgency urgency;
    };
    // Both limits are inclusive: up to 30 days is urgent, 31 to 90 is soon, 91 is none. Overdue
    // deadlines stay urgent.
    for (const Case& c : {Case{30, AssetUrgency::urgent}, Case{31, AssetUrgency::soon}, Case{90, AssetUrgency::soon},
                          Case{91, AssetUrgency::none}, Case{-5, AssetUrgency::urgent}, Case{0, AssetUrgency::urgent}})
        EXPECT_EQ(assetUrgency(c.days), c.urgency) << c.days;
    // The day counts depend on the Rome time zone being available where the tests run.
    EXPECT_TRUE(AssetCalendar::rome().isValid());
}

TEST(AssetPriceDisplayRules, FirstMatchWins)
{
    CustomerAsset priced;
    // Zero is a real price and must show as an amount, not as missing.
    priced.unitNetCents = 0;
    CustomerAsset flagged;
    flagged.flags.priceMissing = true;
    struct Case {
        const char* name;
        CustomerAsset asset;
        bool hidden;
        AssetPriceDisplay shown;
    };
    CustomerAsset pricedHidden = priced;
    pricedHidden.unitNetCents = 4500;
    // The same priced asset appears with and without hiding, so the first and third rows differ by
    // the hidden flag alone. An asset with neither price nor flag shows none, which is distinct
    // from missing.
    const Case cases[] = {
        {"hidden beats a price", pricedHidden, true, AssetPriceDisplay::hidden()},
        {"price of zero", priced, false, AssetPriceDisplay::amount(0)},
        {"price shown", pricedHidden, false, AssetPriceDisplay::amount(4500)},
        {"flagged missing", flagged, false, AssetPriceDisplay::missing()},
        {"nothing", CustomerAsset{}, false, AssetPriceDisplay::none()},
    };
    for (const Case& c : cases)
        EXPECT_TRUE(priceDisplay(c.asset, c.hidden) == c.shown) << c.name;
    // Equality must compare the amount, not just the kind of display; otherwise the rows above
    // would accept a wrong price.
    EXPECT_FALSE(AssetPriceDisplay::amount(1) == AssetPriceDisplay::amount(2));
}
