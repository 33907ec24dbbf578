/*
 * Checks how the chosen backend is written to storage, read back for one user, and switched at
 * once or held as pending. BackendSelectionState works through the two callbacks of a
 * BackendSelectionStorage, which MemoryStorage supplies here from a plain variable. The bool
 * passed to record, restore and reset says whether the switch may happen now; when it may not, the
 * choice waits in pending until applyPending moves it to selected.
 */
#include "BackendRouting/BackendSelectionState.h"

#include <gtest/gtest.h>

using namespace talvo;
using namespace talvo::routing;

namespace {

// The storage as the application keeps it: one optional value, with a record
// of every write.
struct MemoryStorage {
    std::optional<QByteArray> stored;
    int saves = 0;

    // Both callbacks capture this, so the MemoryStorage must outlive, and must not be moved from
    // under, the state that uses them. The tests therefore declare memory before state.
    BackendSelectionStorage storage()
    {
        return {[this] { return stored; },
                [this](const std::optional<QByteArray>& data) {
                    // An empty optional is stored like a value, so a removal by the state shows up
                    // as stored being nullopt.
                    stored = data;
                    ++saves;
                }};
    }
};

// The quarter second has an exact binary form, so the date survives the trip through JSON and can
// be compared for equality.
const Date checkedAt = Date::fromSecondsSince2001(736'000'000.25);

TEST(BackendSelectionRecordTest, JsonFormAndSubjectCheck)
{
    const BackendSelectionRecord record{QStringLiteral("kp_alice"), BackendKind::newBackend, checkedAt};
    const std::optional<QByteArray> data = record.encoded();
    ASSERT_TRUE(data);
    // The stored form is fixed byte for byte: member order, "new" for newBackend, and seconds
    // counted from 2001 rather than 1970.
    EXPECT_EQ(*data, R"({"subject":"kp_alice","backend":"new","checkedAt":736000000.25})");
    EXPECT_EQ(BackendSelectionRecord::decode(data, QStringLiteral("kp_alice")), record);

    const std::optional<QString> none;
    // A record counts only for the subject it was written for, so one user's choice never passes
    // to another, nor to an empty or absent subject.
    EXPECT_FALSE(BackendSelectionRecord::decode(data, QStringLiteral("kp_bob")));
    EXPECT_FALSE(BackendSelectionRecord::decode(data, QString()));
    EXPECT_FALSE(BackendSelectionRecord::decode(data, none));
    EXPECT_FALSE(BackendSelectionRecord::decode(std::nullopt, QStringLiteral("kp_alice")));
    // In turn: a missing date, an unknown backend name, a date given as text, and bytes that are
    // not JSON. Each must lead to no record instead of a partly filled one.
    for (const QByteArray& bad :
         {QByteArray(R"({"subject":"kp_alice","backend":"new"})"),
          QByteArray(R"({"subject":"kp_alice","backend":"old","checkedAt":1})"),
          QByteArray(R"({"subject":"kp_alice","backend":"new","checkedAt":"2024"})"), QByteArray("garbage")})
        EXPECT_FALSE(BackendSelectionRecord::decode(bad, QStringLiteral("kp_alice"))) << bad.constData();

    // JSON has no form for NaN, so encoding must give nothing.
    EXPECT_FALSE((BackendSelectionRecord{"kp_alice", BackendKind::legacy, Date::fromSecondsSince1970(NAN)}.encoded()))
        << "a record that cannot be written is no record";
}

TEST(BackendSelectionStateTest, RecordingDuringARecordingWaitsUntilItEnds)
{
    MemoryStorage memory;
    BackendSelectionState state(memory.storage());
    EXPECT_EQ(state.selected, BackendKind::legacy);

    EXPECT_FALSE(state.record(BackendKind::newBackend, QStringLiteral("kp_alice"), checkedAt, false));
    EXPECT_EQ(state.selected, BackendKind::legacy);
    EXPECT_EQ(state.pending, BackendKind::newBackend);
    EXPECT_EQ(memory.saves, 1) << "the record is kept at once";

    EXPECT_TRUE(state.applyPending());
    EXPECT_EQ(state.selected, BackendKind::newBackend);
    EXPECT_EQ(state.pending, std::nullopt);
    // The first call used up the pending choice, so a second one reports no change.
    EXPECT_FALSE(state.applyPending());
}

TEST(BackendSelectionStateTest, TransitionsTable)
{
    struct Case {
        const char* name;
        BackendKind selectedBefore;
        std::function<bool(BackendSelectionState&)> event;
        // The expected return value: true only when the event altered selected itself, not when it
        // merely set pending.
        bool changed;
        BackendKind selectedAfter;
        std::optional<BackendKind> pendingAfter;
    };
    const QString alice = QStringLiteral("kp_alice");
    const Case cases[] = {
        {"restore now, stored new", BackendKind::legacy, [&](auto& s) { return s.restore(alice, true); }, true,
         BackendKind::newBackend, std::nullopt},
        {"restore later, stored new", BackendKind::legacy, [&](auto& s) { return s.restore(alice, false); }, false,
         BackendKind::legacy, BackendKind::newBackend},
        {"restore of another user falls back to legacy", BackendKind::newBackend,
         [&](auto& s) { return s.restore(QStringLiteral("kp_bob"), true); }, true, BackendKind::legacy, std::nullopt},
        {"restore later of the selected one leaves nothing pending", BackendKind::newBackend,
         [&](auto& s) { return s.restore(alice, false); }, false, BackendKind::newBackend, std::nullopt},
        {"reset now", BackendKind::newBackend, [](auto& s) { return s.reset(true); }, true, BackendKind::legacy,
         std::nullopt},
        {"reset later", BackendKind::newBackend, [](auto& s) { return s.reset(false); }, false, BackendKind::newBackend,
         BackendKind::legacy},
        {"record of the selected one", BackendKind::legacy,
         [&](auto& s) { return s.record(BackendKind::legacy, alice, checkedAt, true); }, false, BackendKind::legacy,
         std::nullopt},
    };
    for (const Case& c : cases) {
        MemoryStorage memory;
        memory.stored = BackendSelectionRecord{alice, BackendKind::newBackend, checkedAt}.encoded();
        BackendSelectionState state(memory.storage());
        state.selected = c.selectedBefore;
        // Pending starts as the opposite of selected, so a row expecting nullopt proves that the
        // event clears an earlier pending choice. In the last row selected is legacy and pending
        // starts as newBackend; recording legacy returns false yet must still empty pending.
        state.pending = c.selectedBefore == BackendKind::legacy ? BackendKind::newBackend : BackendKind::legacy;
        EXPECT_EQ(c.event(state), c.changed) << c.name;
        EXPECT_EQ(state.selected, c.selectedAfter) << c.name;
        EXPECT_EQ(state.pending, c.pendingAfter) << c.name;
    }
}

TEST(BackendSelectionStateTest, SignOutRemovesTheRecord)
{
    MemoryStorage memory;
    BackendSelectionState state(memory.storage());
    state.record(BackendKind::newBackend, QStringLiteral("kp_alice"), checkedAt, true);
    EXPECT_EQ(state.storedBackend(QStringLiteral("kp_alice")), BackendKind::newBackend);
    EXPECT_EQ(state.storedBackend(QStringLiteral("kp_bob")), std::nullopt);
    // Reset must empty the storage as well as the selection, or a later restore for the same user
    // would bring the old backend back.
    state.reset(true);
    EXPECT_EQ(memory.stored, std::nullopt);
    EXPECT_EQ(state.storedBackend(QStringLiteral("kp_alice")), std::nullopt);
}

} // namespace
