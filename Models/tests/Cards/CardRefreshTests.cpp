/*
 * Follows a card refresh from the check answer to the result of applying it. The check yields
 * changes, a plan decides per field what to offer, expectations taken from the changes go into the
 * apply body, and the apply answer is read back as an outcome per field. A last part decides when
 * a snapshot is due for a refresh. Server answers are read leniently, while a single change or
 * expectation decoded alone reports its errors.
 */
#include "Models/Cards/CardRefresh.h"
#include "Support/Coding/WireText.h"

#include "Models/tests/ModelTesting.h"

#include <functional>

using namespace talvo;
using namespace talvo::models;
using namespace talvo::models::testing;

namespace {

using RefreshKind = CardFieldRefreshPlan::Kind;

// Seven entries, of which three survive: both emails and the company. The name is not a
// refreshable field, the role proposes only blanks, one entry has no field and "phone" is a bare
// text. Dropping an entry does not affect its neighbours, and a repeated field is kept.
const QByteArray kCheckJson = R"({
  "status": "changed", "ownerName": "  Giulia Neri ",
  "snapshot": {"name": "Giulia Neri", "sourceHandle": "giulia", "capturedAt": 1760000000000},
  "changes": [
    {"field": "email", "current": "g@old.it", "proposed": " giulia@ferretti.it ", "locked": false},
    {"field": "name", "proposed": "Giulia"},
    {"field": "role", "proposed": "   "},
    {"field": "email", "proposed": "second@ferretti.it"},
    {"proposed": "x"},
    "phone",
    {"field": "company", "current": 12, "proposed": "Ferretti Srl", "locked": "yes"}
  ]
})";

} // namespace

TEST(CardRefresh, ChangesAreReadOrDropped)
{
    const auto check = decode<CardRefreshCheckResult>(kCheckJson);
    EXPECT_EQ(check.status, CardRefreshStatus::changed);
    EXPECT_EQ(check.ownerName, QString("Giulia Neri"));
    ASSERT_TRUE(check.snapshot);
    ASSERT_EQ(check.changes.size(), 3);
    EXPECT_EQ(check.changes[0].proposed, "giulia@ferretti.it");
    EXPECT_FALSE(check.changes[0].locked);
    EXPECT_TRUE(check.changes[0].isLockReported);
    // The expectation repeats the trimmed proposal, and the lock state because the answer really
    // stated it.
    EXPECT_EQ(check.changes[0].expectation(), (CardRefreshExpectation{"giulia@ferretti.it", false}));
    EXPECT_EQ(check.changes[2].field, CardRefreshField::company);
    EXPECT_EQ(check.changes[2].current, std::nullopt);
    // The text "yes" is not a boolean, so the change falls back to locked and remembers that the
    // lock was not reported. The expectation then leaves the lock out instead of sending a guess
    // back as if it were known.
    EXPECT_TRUE(check.changes[2].locked);
    EXPECT_FALSE(check.changes[2].isLockReported);
    EXPECT_EQ(check.changes[2].expectation().locked, std::nullopt);

    // The same entries that a list silently drops raise an error when decoded alone, with a path
    // that names the offending key.
    const DecodeError empty = decodeFailure<CardRefreshChange>(R"({"field":"role","proposed":"  "})");
    EXPECT_EQ(empty.message(), "Un campo proposto vuoto non è una proposta");
    EXPECT_EQ(empty.path(), "proposed");
    EXPECT_EQ(decodeFailure<CardRefreshChange>(R"({"field":"name","proposed":"x"})").path(), "field");
    EXPECT_EQ(decodeFailure<CardRefreshChange>(R"({"proposed":"x"})").kind(), DecodeError::Kind::missing);
    // A blank current value merely becomes absent; only the proposal must have text.
    EXPECT_EQ(decode<CardRefreshChange>(R"({"field":"role","current":"  ","proposed":"CFO"})").current, std::nullopt);
}

TEST(CardRefresh, PlansPerStatus)
{
    struct Row {
        QByteArray status; // JSON text of the status, or empty for none
        RefreshKind email;
        RefreshKind phone;
    };
    // The base JSON has a change for email and none for phone. Only "changed" consults the
    // changes; with "fresh" the email counts as aligned although a proposal is present. Status
    // texts match exactly, so capitals, a leading space, a number or no status at all end at not
    // applicable.
    const std::vector<Row> rows{
        {R"("changed")", RefreshKind::propose, RefreshKind::alreadyAligned},
        {R"("fresh")", RefreshKind::alreadyAligned, RefreshKind::alreadyAligned},
        {R"("unchanged")", RefreshKind::alreadyAligned, RefreshKind::alreadyAligned},
        {R"("unavailable")", RefreshKind::unavailable, RefreshKind::unavailable},
        {R"("not_applicable")", RefreshKind::notApplicable, RefreshKind::notApplicable},
        {R"("CHANGED")", RefreshKind::notApplicable, RefreshKind::notApplicable},
        {R"(" changed")", RefreshKind::notApplicable, RefreshKind::notApplicable},
        {"3", RefreshKind::notApplicable, RefreshKind::notApplicable},
        {"", RefreshKind::notApplicable, RefreshKind::notApplicable},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.status.constData());
        // A null pointer removes the status key, which is how the empty row stands for a missing
        // status.
        const auto check = decode<CardRefreshCheckResult>(
            withKey(kCheckJson, "status", row.status.isEmpty() ? nullptr : row.status.constData()));
        EXPECT_EQ(check.plan(CardRefreshField::email).kind, row.email);
        EXPECT_EQ(check.plan(CardRefreshField::phone).kind, row.phone);
    }
    const auto changed = decode<CardRefreshCheckResult>(kCheckJson);
    // Two changes name the email; the plan takes the first one.
    EXPECT_EQ(changed.plan(CardRefreshField::email), CardFieldRefreshPlan::propose(changed.changes[0]));
    EXPECT_EQ(cardRefreshStatus("unknown"), CardRefreshStatus::unknown);
    EXPECT_EQ(cardRefreshStatus("not_applicable"), CardRefreshStatus::notApplicable);
    EXPECT_EQ(allCases<CardRefreshStatus>().size(), 6);
}

TEST(CardRefresh, ApplyBodiesLeaveOutOverlongExpectations)
{
    // The limit of 2048 counts characters as a reader sees them. The repeated accent has 4096
    // UTF-16 units and is still kept, so measuring with QString::size() would wrongly drop it.
    const QString accent = QString::fromUtf8("e\u0301"); // one character, two units
    struct Row {
        QString proposed;
        bool kept;
    };
    const std::vector<Row> rows{
        {QString(2048, u'a'), true},
        {QString(2049, u'a'), false},
        {accent.repeated(2048), true},
    };
    for (const auto& row : rows) {
        const auto input = CardRefreshApplyInput::make(
            QList<CardRefreshField>{CardRefreshField::role},
            QMap<CardRefreshField, CardRefreshExpectation>{{CardRefreshField::role, {row.proposed, true}}});
        // An overlong proposal removes its own entry, not the map: the body still has an expected
        // key, here with an empty object, and the field is still requested.
        ASSERT_TRUE(input.expected);
        EXPECT_EQ(input.expected->contains("role"), row.kept);
        EXPECT_EQ(encodedKeys(input), (QStringList{"fields", "expected"}));
    }
    // The body is passed through as given: the repeated email is not merged, and the expectation
    // for linkedinUrl stays although that field is not requested. An unset lock writes no key,
    // whereas false is written.
    EXPECT_EQ(encodeJson(
                  CardRefreshApplyInput::make(QList<CardRefreshField>{CardRefreshField::email, CardRefreshField::email},
                                              QMap<CardRefreshField, CardRefreshExpectation>{
                                                  {CardRefreshField::email, {"giulia@ferretti.it", std::nullopt}},
                                                  {CardRefreshField::linkedinUrl, {"https://x.it", false}}})),
              R"({"fields":["email","email"],"expected":{"email":{"proposed":"giulia@ferretti.it"},)"
              R"("linkedinUrl":{"proposed":"https://x.it","locked":false}}})");
    // Absent fields and expectations write no keys, so the body is an empty object rather than one
    // with empty containers.
    EXPECT_EQ(encodeJson(CardRefreshApplyInput::make(std::nullopt, std::nullopt)), "{}");
    EXPECT_EQ(encodeJson(CardRefreshCheckInput{true}), R"({"force":true})");

    const auto expectation = decode<CardRefreshExpectation>(R"({"proposed":"CFO","locked":true})");
    EXPECT_EQ(decode<CardRefreshExpectation>(encodeJson(expectation)), expectation);
    // Stricter than a change: the proposal is required, and a lock that is present but not a
    // boolean fails instead of falling back.
    decodeFailure<CardRefreshExpectation>(R"({"locked":true})");
    decodeFailure<CardRefreshExpectation>(R"({"proposed":"CFO","locked":"true"})");
}

TEST(CardRefresh, ApplyOutcomesPerField)
{
    using O = CardRefreshApplyOutcome;
    struct Row {
        QByteArray json;
        O email;
        O phone;
    };
    // A stale outcome covers each field, even one listed as applied. With the outcome "applied" or
    // none, the list decides: a listed field is applied and the rest are unchanged. An
    // unrecognised text such as "done" gives unchanged despite the list. Without outcome or list,
    // a snapshot means unchanged and nothing at all means unavailable; the wrongly typed last row
    // reads like an empty object.
    const std::vector<Row> rows{
        {"{}", O::unavailable, O::unavailable},
        {R"({"snapshot":{"name":"G"}})", O::unchanged, O::unchanged},
        {R"({"outcome":"done","applied":["email"]})", O::unchanged, O::unchanged},
        {R"({"outcome":"stale","applied":["email"]})", O::stale, O::stale},
        {R"({"outcome":"applied","applied":["phone"]})", O::unchanged, O::applied},
        {R"({"applied":["email","name",4,"phone"]})", O::applied, O::applied},
        {R"({"outcome":7,"applied":"email"})", O::unavailable, O::unavailable},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.json.constData());
        const auto result = decode<CardRefreshApplyResult>(row.json);
        EXPECT_EQ(result.outcomeFor(CardRefreshField::email), row.email);
        EXPECT_EQ(result.outcomeFor(CardRefreshField::phone), row.phone);
    }
    const auto empty = decode<CardRefreshApplyResult>("{}");
    // A missing ok counts as true, so only an explicit false reports failure here.
    EXPECT_TRUE(empty.ok);
    EXPECT_TRUE(empty.applied.isEmpty());
    EXPECT_EQ(empty.outcome, std::nullopt);
    EXPECT_TRUE(empty.changes.isEmpty());
    // Entries are filtered one by one: "name" and 4 disappear while email and phone keep their
    // order.
    EXPECT_EQ(decode<CardRefreshApplyResult>(R"({"applied":["email","name",4,"phone"]})").applied,
              (QList<CardRefreshField>{CardRefreshField::email, CardRefreshField::phone}));
    EXPECT_FALSE(decode<CardRefreshApplyResult>(R"({"ok":false})").ok);
    decodeFailure<CardRefreshApplyResult>("[]");
}

TEST(CardRefresh, DueExactlyAtTheInterval)
{
    const qint64 week = ContactCardSnapshot::cardRefreshIntervalMs;
    const qint64 nowMs = 1'800'000'000'000;
    const Date now = Date::fromMilliseconds(static_cast<double>(nowMs));
    // Builds a snapshot from just the values that decide whether it is due, so each row differs in
    // what it means to show.
    const auto snapshot = [](ContactCardSnapshotKind kind, std::optional<QString> handle, qint64 captured,
                             std::optional<qint64> refreshed, bool withContacts) {
        ContactCardSnapshot s;
        s.kind = kind;
        s.sourceHandle = std::move(handle);
        s.capturedAt = captured;
        s.refreshedAt = refreshed;
        if (withContacts)
            s.setContacts(ContactCardSnapshotContacts::make(QString("a@b.it"), std::nullopt, std::nullopt, {}));
        return s;
    };
    const auto full = ContactCardSnapshotKind::full;
    struct Row {
        const char* what;
        ContactCardSnapshot s;
        bool due;
    };
    // The interval is inclusive: exactly one week is due, one millisecond less is not. The refresh
    // time takes precedence over the capture time, which is why a capture at 1 does not make the
    // second row due. A snapshot never refreshed and without contacts is due even when captured
    // right now, but not if it is mini or has no handle. A refresh time in the future gives a
    // negative age and is not due.
    const std::vector<Row> rows{
        {"refreshed a week ago", snapshot(full, QString("g"), 1, nowMs - week, true), true},
        {"refreshed a week less 1 ms ago", snapshot(full, QString("g"), 1, nowMs - week + 1, true), false},
        {"captured a week ago", snapshot(full, QString("g"), nowMs - week, std::nullopt, true), true},
        {"mini", snapshot(ContactCardSnapshotKind::mini, QString("g"), 1, std::nullopt, false), false},
        {"no handle", snapshot(full, std::nullopt, 1, std::nullopt, false), false},
        {"empty handle", snapshot(full, QString(""), 1, std::nullopt, false), false},
        {"never refreshed, no contacts", snapshot(full, QString("g"), nowMs, std::nullopt, false), true},
        {"contacts, never captured", snapshot(full, QString("g"), 0, std::nullopt, true), true},
        {"from the future", snapshot(full, QString("g"), 1, nowMs + week, true), false},
    };
    for (const auto& row : rows)
        EXPECT_EQ(row.s.isCardRefreshDue(now, week), row.due) << row.what;

    // Backfill needs both conditions: no contacts and no refresh yet. A recorded refresh ends it
    // even if contacts are still missing; otherwise such a card would be due again at once after
    // each refresh.
    EXPECT_TRUE(snapshot(full, QString("g"), 5, std::nullopt, false).needsCardContactsBackfill());
    EXPECT_FALSE(snapshot(full, QString("g"), 5, 9, false).needsCardContactsBackfill());
    EXPECT_FALSE(snapshot(full, QString("g"), 5, std::nullopt, true).needsCardContactsBackfill());
}
