/*
 * Checks the rules for deleting meetings as pure values, without a store. The first test covers
 * how a list of candidates becomes a summary and a decision, the second how a candidate is derived
 * from a stored meeting, and the third the duration texts and the choice of selected ids.
 */
#include "MeetingLibrary/DeletionPolicy.h"

#include <gtest/gtest.h>

namespace talvo::library {
namespace {

// Title and duration are fixed because the expectations here depend only on delivery, local-only
// and busy state.
DeletionCandidate candidate(const char* id, bool delivered, bool onlyLocal,
                            std::optional<MeetingBusyReason> busy = std::nullopt)
{
    return {QString::fromUtf8(id), QStringLiteral("Riunione"), 60, delivered, onlyLocal, busy};
}

TEST(DeletionPolicyRules, TheSummaryUnitesRisksAndTheFirstBusyMeetingBlocks)
{
    struct Case {
        const char* name;
        QList<DeletionCandidate> candidates;
        DeletionSummary expected;
    };
    // Expected values run: number of candidates, how many are undelivered, how many are only
    // local, the blocking meeting, the decision. In the fourth case each risk comes from a
    // different meeting, yet both reach one decision. In the last, "b" blocks because it comes
    // first in the list, and the risk counts are still filled in.
    const Case cases[] = {
        {"empty", {}, {0, 0, 0, std::nullopt, DeletionDecision::confirm()}},
        {"delivered and backed up",
         {candidate("a", true, false)},
         {1, 0, 0, std::nullopt, DeletionDecision::confirm()}},
        {"one undelivered",
         {candidate("a", true, false), candidate("b", false, false)},
         {2, 1, 0, std::nullopt, DeletionDecision::confirmStrong({DeletionRisk::notDelivered})}},
        {"risks of different meetings unite",
         {candidate("a", false, false), candidate("b", true, true)},
         {2, 1, 1, std::nullopt, DeletionDecision::confirmStrong({3})}},
        {"first busy wins",
         {candidate("b", false, true, MeetingBusyReason::delivering),
          candidate("a", true, false, MeetingBusyReason::recording)},
         {2, 1, 1, DeletionSummary::Blocked{"b", MeetingBusyReason::delivering},
          DeletionDecision::blocked(MeetingBusyReason::delivering)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(DeletionSummary::of(c.candidates), c.expected);
    }
    EXPECT_EQ(DeletionPolicy::decision(candidate("a", true, false)), DeletionDecision::confirm());
    // This candidate is also undelivered, which alone would ask for a strong confirmation; being
    // busy takes precedence.
    EXPECT_EQ(DeletionPolicy::decision(candidate("a", false, false, MeetingBusyReason::aiExtraction)),
              DeletionDecision::blocked(MeetingBusyReason::aiExtraction));
}

TEST(DeletionPolicyRules, CandidatesFromStoredMeetings)
{
    auto meeting = StoredMeeting::make(QStringLiteral("m"), QStringLiteral("T"), Date::fromSecondsSince1970(0),
                                       QStringLiteral("it"), std::nullopt);
    // A meeting still finishing its capture counts as busy recording even when the caller gives no
    // reason, but a reason the caller does give wins. Once the capture is completed, nothing is
    // left to block.
    meeting->setCaptureState(CaptureState::finishing);
    meeting->setDeliveryStateRaw(QStringLiteral("archived"));
    EXPECT_EQ(DeletionCandidate::of(*meeting, std::nullopt).busy, MeetingBusyReason::recording);
    EXPECT_EQ(DeletionCandidate::of(*meeting, MeetingBusyReason::finishedPanelOpen).busy,
              MeetingBusyReason::finishedPanelOpen);
    EXPECT_FALSE(DeletionCandidate::of(*meeting, std::nullopt).isDelivered);
    meeting->setCaptureState(CaptureState::completed);
    EXPECT_EQ(DeletionCandidate::of(*meeting, std::nullopt).busy, std::nullopt);

    // Raw values must match exactly: a capital letter or a shortened name gives nullopt. The loop
    // then proves that each reason survives the trip to text and back, which also requires the
    // texts to differ.
    EXPECT_EQ(MeetingBusyReasons::fromRawValue(QStringLiteral("Recording")), std::nullopt);
    EXPECT_EQ(MeetingBusyReasons::fromRawValue(QStringLiteral("finishedPanel")), std::nullopt);
    for (MeetingBusyReason reason : MeetingBusyReasons::allCases())
        EXPECT_EQ(MeetingBusyReasons::fromRawValue(MeetingBusyReasons::rawValue(reason)), reason);
}

TEST(DeletionPolicyRules, DurationTextsAndSelectedIDs)
{
    // Seconds are rounded before being split into units, so 59.5 becomes 60 and shows 1:00, while
    // 3599.4 becomes 3599 and stays at 59:59. Hours appear only from 3600 on, and negative
    // durations show as zero.
    const std::pair<double, const char*> durations[] = {{59.5, "1:00"},     {3599.5, "1:00:00"}, {3599.4, "59:59"},
                                                        {3661, "1:01:01"},  {-5, "0:00"},        {0, "0:00"},
                                                        {45296, "12:34:56"}};
    for (const auto& [seconds, text] : durations)
        EXPECT_EQ(LibrarySelection::durationText(seconds), QString::fromUtf8(text)) << seconds;

    // The result follows the displayed order, not the order of the selection: {"c", "a"} gives a,
    // c. The single id counts only when the set is empty, and only if it is displayed. A set
    // holding just the undisplayed "z" gives nothing and does not fall back to "b".
    const QStringList displayed{"a", "b", "c"};
    EXPECT_EQ(LibrarySelection::selectedIDs({"c", "a"}, std::nullopt, displayed), (QStringList{"a", "c"}));
    EXPECT_EQ(LibrarySelection::selectedIDs({}, QStringLiteral("b"), displayed), QStringList{"b"});
    EXPECT_EQ(LibrarySelection::selectedIDs({}, QStringLiteral("z"), displayed), QStringList{});
    EXPECT_EQ(LibrarySelection::selectedIDs({"z"}, QStringLiteral("b"), displayed), QStringList{});
}

} // namespace
} // namespace talvo::library
