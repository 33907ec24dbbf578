/*
 * Checks the figures drawn from who spoke when and how much. SpeakingShare::from works out the
 * split from a finished list of labelled segments, while SpeechTimeTally is fed one captured
 * segment at a time and keeps merged intervals per track, from which it gives the same kind of
 * share. A random test holds those intervals against a plain union computed here.
 * SpeechActivityTally is handed the whole lists of segments and arrival dates on each update,
 * counts what is new, and starts over when what it had counted no longer matches.
 */
#include "MeetingCapture/Transcript/SpeechTallies.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

using namespace talvo;
using namespace talvo::capture;
using namespace talvo::meeting;

namespace {

constexpr double notANumber = std::numeric_limits<double>::quiet_NaN();
constexpr double inf = std::numeric_limits<double>::infinity();

// The default text is not blank, so in cases that leave it out the times and the label decide. A
// nullopt speaker means an unlabelled segment.
TranscriptSegment turn(double start, double end, std::optional<QString> speaker, const char* text = "parole")
{
    return TranscriptSegment{start, end, std::move(speaker), QString::fromUtf8(text)};
}

CapturedSegment raw(SpeakerTrack track, double start, double end, const char* text = "parole")
{
    CapturedSegment s;
    s.track = track;
    s.start = start;
    s.end = end;
    s.text = QString::fromUtf8(text);
    return s;
}

const QString own = QStringLiteral("Io");
const QString other = QStringLiteral("Anna");

// The union of stretches, as a sorted list of disjoint, non-touching intervals.
QList<SpeechTimeTally::Interval> unionOf(QList<SpeechTimeTally::Interval> stretches)
{
    // Sorting by start lets the loop look at the last merged interval alone, since no earlier one
    // can reach the next stretch.
    std::sort(stretches.begin(), stretches.end(), [](auto& a, auto& b) { return a.start < b.start; });
    QList<SpeechTimeTally::Interval> merged;
    for (const auto& s : stretches) {
        // Stretches that merely touch are merged too, so 0 to 2 and 2 to 4 become 0 to 4. Taking
        // the larger end keeps a stretch lying inside another from shortening it.
        if (!merged.isEmpty() && s.start <= merged.last().end)
            merged.last().end = std::max(merged.last().end, s.end);
        else
            merged.append(s);
    }
    return merged;
}

} // namespace

TEST(SpeakingShare, FromTranscriptSegments)
{
    struct Case {
        const char* name;
        QList<TranscriptSegment> segments;
        bool systemAudioMissing;
        std::optional<SpeakingShare> share;
    };
    // A share needs at least 5 s of usable speech in all, some of it under the own label, and a
    // label on each usable segment. Unusable ones are dropped before that check: a negative start,
    // an end not after the start, times that are not finite, or blank text. The label io does not
    // equal Io, so in the last case the own side never spoke.
    const Case cases[] = {
        {"overlapping own segments count once",
         {turn(0, 4, own), turn(2, 6, own), turn(6, 10, other)},
         false,
         SpeakingShare{6, 4}},
        {"less than 5 s in all", {turn(0, 1, own), turn(1, 4, other)}, false, std::nullopt},
        {"exactly 5 s", {turn(0, 1, own), turn(1, 5, other)}, false, SpeakingShare{1, 4}},
        {"system audio missing", {turn(0, 4, own), turn(4, 10, other)}, true, std::nullopt},
        {"an unlabelled usable segment spoils the share",
         {turn(0, 4, own), turn(4, 10, other), turn(10, 11, std::nullopt)},
         false,
         std::nullopt},
        {"an empty label spoils it too", {turn(0, 4, own), turn(4, 10, QString())}, false, std::nullopt},
        {"only the other side spoke", {turn(0, 10, other)}, false, std::nullopt},
        {"unusable segments are ignored, also unlabelled ones",
         {turn(0, 4, own), turn(4, 10, other), turn(-1, 3, std::nullopt), turn(5, 5, std::nullopt),
          turn(6, 2, std::nullopt), turn(1, notANumber, std::nullopt), turn(1, inf, std::nullopt),
          turn(12, 20, std::nullopt, " \n ")},
         false,
         SpeakingShare{4, 6}},
        {"own label compares exactly", {turn(0, 4, QStringLiteral("io")), turn(4, 10, other)}, false, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SpeakingShare::from(c.segments, own, c.systemAudioMissing), c.share) << c.name;
}

TEST(SpeakingShare, PercentagesAlwaysAddUpToAHundred)
{
    struct Case {
        SpeakingShare share;
        qint64 ownPercent;
    };
    // Halves round up, so 0.5 of 100 gives 1. Rounding the other side by itself would turn 99.5
    // into 100 and the sum into 101, so the two percentages cannot be rounded independently.
    const Case cases[] = {
        {{6, 4}, 60}, {{2.5, 2.5}, 50}, {{1, 2}, 33}, {{2, 1}, 67}, {{0.5, 99.5}, 1}, {{0.25, 99.75}, 0}, {{5, 0}, 100},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.share.ownPercent(), c.ownPercent) << c.share.ownSeconds;
        EXPECT_EQ(c.share.ownPercent() + c.share.otherPercent(), 100);
    }
}

TEST(SpeechTimeTally, MergesIntervalsSoOverlapsNeverCountTwice)
{
    SpeechTimeTally tally;
    tally.add(raw(SpeakerTrack::microphone, 0, 2));
    tally.add(raw(SpeakerTrack::microphone, 4, 6));
    EXPECT_EQ(tally.intervals(SpeakerTrack::microphone), (QList<SpeechTimeTally::Interval>{{0, 2}, {4, 6}}));
    tally.add(raw(SpeakerTrack::microphone, 2, 4)); // touches both neighbours
    EXPECT_EQ(tally.intervals(SpeakerTrack::microphone), (QList<SpeechTimeTally::Interval>{{0, 6}}));
    EXPECT_EQ(tally.seconds(SpeakerTrack::microphone), 6);
    // A segment inside time already covered must leave the whole tally equal to what it was, not
    // just its seconds.
    const SpeechTimeTally before = tally;
    tally.add(raw(SpeakerTrack::microphone, 1, 3));
    EXPECT_EQ(tally, before);
    EXPECT_TRUE(tally.hasSpoken(SpeakerTrack::microphone));
    EXPECT_FALSE(tally.hasSpoken(SpeakerTrack::system));
    EXPECT_EQ(tally.seconds(SpeakerTrack::system), 0);
}

TEST(SpeechTimeTally, UnusableSegments)
{
    struct Case {
        const char* name;
        CapturedSegment segment;
        bool irregular;
    };
    // Irregular means text that is not blank with times that cannot be used. Blank text is dropped
    // whatever its times, and a segment of zero length adds nothing but is no fault in the times.
    // None of these cases may count as having spoken.
    const Case cases[] = {
        {"end before start", raw(SpeakerTrack::system, 5, 3), true},
        {"negative start", raw(SpeakerTrack::system, -1, 3), true},
        {"NaN start", raw(SpeakerTrack::system, notANumber, 3), true},
        {"infinite end", raw(SpeakerTrack::system, 1, inf), true},
        {"blank text, even with bad times", raw(SpeakerTrack::system, 5, 3, " \n "), false},
        {"equal start and end", raw(SpeakerTrack::system, 3, 3), false},
    };
    for (const Case& c : cases) {
        SpeechTimeTally tally;
        tally.add(c.segment);
        EXPECT_EQ(tally.isIrregular(), c.irregular) << c.name;
        EXPECT_FALSE(tally.hasSpoken(SpeakerTrack::system)) << c.name;
        EXPECT_TRUE(tally.intervals(SpeakerTrack::system).isEmpty()) << c.name;
        // Irregular stays set.
        tally.add(raw(SpeakerTrack::system, 0, 1));
        EXPECT_EQ(tally.isIrregular(), c.irregular) << c.name;
    }
}

TEST(SpeechTimeTally, IncrementalTallyEqualsTheUnionOfAllSegments)
{
    std::mt19937 random(20240501);
    std::uniform_real_distribution<double> startAt(0, 120);
    std::uniform_real_distribution<double> length(0.05, 8);
    std::uniform_int_distribution<int> trackOf(0, 1);
    for (int run = 0; run < 300; ++run) {
        SpeechTimeTally tally;
        QList<SpeechTimeTally::Interval> all[2];
        const int count = 1 + run % 40;
        for (int i = 0; i < count; ++i) {
            const double start = startAt(random);
            // Whole and half seconds now and then, so that intervals touch exactly.
            const double end = i % 3 == 0 ? std::round(start) + 2 : start + length(random);
            const int t = trackOf(random);
            // Rounded together with the end, so a start of 7.4 gives 7 to 9.
            const double s = i % 3 == 0 ? std::round(start) : start;
            tally.add(raw(t == 0 ? SpeakerTrack::microphone : SpeakerTrack::system, s, end));
            all[t].append({s, end});
        }
        for (int t = 0; t < 2; ++t) {
            const SpeakerTrack track = t == 0 ? SpeakerTrack::microphone : SpeakerTrack::system;
            const auto expected = unionOf(all[t]);
            // Exact comparison works because merging picks existing ends and computes no new ones.
            // The sums below depend on the order of adding, hence their tolerance.
            ASSERT_EQ(tally.intervals(track), expected) << "run " << run;
            double length = 0;
            for (const auto& interval : expected)
                length += interval.end - interval.start;
            EXPECT_NEAR(tally.seconds(track), length, 1e-9) << "run " << run;
        }
        // Time when both tracks speak counts once here, so the result must equal the union over
        // both lists and not the sum of the two tracks.
        EXPECT_NEAR(
            SpeechTimeTally::coveredSeconds(tally.intervals(SpeakerTrack::microphone),
                                            tally.intervals(SpeakerTrack::system)),
            [&] {
                double length = 0;
                for (const auto& interval : unionOf(all[0] + all[1]))
                    length += interval.end - interval.start;
                return length;
            }(),
            1e-9);
    }
}

TEST(SpeechTimeTally, LiveShare)
{
    SpeechTimeTally tally;
    EXPECT_EQ(tally.share(own, other), std::nullopt) << "nobody spoke";

    SpeechTimeTally onlyOther;
    onlyOther.add(raw(SpeakerTrack::system, 0, 20));
    EXPECT_EQ(onlyOther.share(own, other), std::nullopt) << "the microphone did not speak";

    tally.add(raw(SpeakerTrack::microphone, 0, 4));
    tally.add(raw(SpeakerTrack::microphone, 2, 6));
    tally.add(raw(SpeakerTrack::system, 5, 9));
    // The microphone covers 0 to 6 and the system track 5 to 9. Each side is counted by itself, so
    // the second from 5 to 6 goes to both and the total is 10.
    EXPECT_EQ(tally.share(own, other), (SpeakingShare{6, 4}));
    EXPECT_EQ(tally.share(QString(), other), std::nullopt);
    EXPECT_EQ(tally.share(own, QString()), std::nullopt);
    // One person on both tracks: the union of both, nothing for the other side.
    EXPECT_EQ(tally.share(own, own), (SpeakingShare{9, 0}));

    SpeechTimeTally small;
    small.add(raw(SpeakerTrack::microphone, 0, 1));
    small.add(raw(SpeakerTrack::system, 1, 4));
    // 1 s and 3 s make 4 s, below the 5 s a share needs.
    EXPECT_EQ(small.share(own, other), std::nullopt);
}

TEST(SpeechActivityTally, CountsOnlyWhatWasAddedAndStartsOverOnAReplacedList)
{
    const Date t0 = Date::fromSecondsSince1970(1000);
    QList<CapturedSegment> segments{raw(SpeakerTrack::microphone, 0, 1, " ciao "),
                                    raw(SpeakerTrack::system, 1, 2, "salve! 😀")};
    QList<Date> arrivals{t0, t0.addingSeconds(5)};

    SpeechActivityTally tally;
    EXPECT_EQ(tally.microphoneCharacters(), 0);
    EXPECT_EQ(tally.lastSellerArrival(), std::nullopt);
    tally.update(segments, arrivals);
    // Outer spaces are not counted, so the text of the first segment gives 4. Microphone speech
    // belongs to the seller and system speech to the counterpart.
    EXPECT_EQ(tally.microphoneCharacters(), 4);
    EXPECT_EQ(tally.systemCharacters(), 9); // UTF-16 units: the emoji counts two
    EXPECT_EQ(tally.lastSellerArrival(), t0);
    EXPECT_EQ(tally.lastCounterpartArrival(), t0.addingSeconds(5));

    // Grows by one: only that one is counted.
    segments.append(raw(SpeakerTrack::microphone, 2, 3, "va bene"));
    arrivals.append(t0.addingSeconds(9));
    tally.update(segments, arrivals);
    EXPECT_EQ(tally.microphoneCharacters(), 11);
    EXPECT_EQ(tally.systemCharacters(), 9);
    EXPECT_EQ(tally.lastSellerArrival(), t0.addingSeconds(9));
    EXPECT_EQ(tally.countedSegments(), 3);

    // Same length, different last segment: counted again from the start.
    segments.last() = raw(SpeakerTrack::system, 2, 3, "no");
    arrivals.last() = t0.addingSeconds(3);
    tally.update(segments, arrivals);
    EXPECT_EQ(tally.microphoneCharacters(), 4);
    EXPECT_EQ(tally.systemCharacters(), 11);
    EXPECT_EQ(tally.lastSellerArrival(), t0);
    EXPECT_EQ(tally.lastCounterpartArrival(), t0.addingSeconds(5)) << "the later of the two arrivals";

    // Shortened: starts over too.
    tally.update(segments.mid(0, 1), arrivals.mid(0, 1));
    EXPECT_EQ(tally.microphoneCharacters(), 4);
    EXPECT_EQ(tally.systemCharacters(), 0);
    EXPECT_EQ(tally.lastCounterpartArrival(), std::nullopt);
}

TEST(SpeechActivityTally, ArrivalsFollowTheShorterListAndSkipBlankText)
{
    const Date t0 = Date::fromSecondsSince1970(50);
    const QList<CapturedSegment> segments{raw(SpeakerTrack::system, 0, 1, "uno"),
                                          raw(SpeakerTrack::system, 1, 2, "   "),
                                          raw(SpeakerTrack::microphone, 2, 3, "tre")};
    SpeechActivityTally tally;
    // Two dates for three segments: characters are counted for all three, arrivals for the first
    // two pairs. The two counts therefore advance separately, and the third arrival is picked up
    // by a later update.
    tally.update(segments, {t0, t0.addingSeconds(10)});
    EXPECT_EQ(tally.lastCounterpartArrival(), t0) << "blank text is no speech";
    EXPECT_EQ(tally.lastSellerArrival(), std::nullopt) << "its arrival is not known yet";
    EXPECT_EQ(tally.countedArrivals(), 2);
    EXPECT_EQ(tally.microphoneCharacters(), 3);

    tally.update(segments, {t0, t0.addingSeconds(10), t0.addingSeconds(20)});
    EXPECT_EQ(tally.lastSellerArrival(), t0.addingSeconds(20));
    EXPECT_EQ(tally.microphoneCharacters(), 3) << "characters were counted once";

    // A changed arrival date of the last counted pair starts the arrivals over.
    tally.update(segments, {t0.addingSeconds(1), t0.addingSeconds(10), t0.addingSeconds(30)});
    EXPECT_EQ(tally.lastCounterpartArrival(), t0.addingSeconds(1));
    EXPECT_EQ(tally.lastSellerArrival(), t0.addingSeconds(30));

    // Empty lists are shorter than what was counted, so nothing of the earlier totals may remain.
    tally.update({}, {});
    EXPECT_EQ(tally.systemCharacters(), 0);
    EXPECT_EQ(tally.lastCounterpartArrival(), std::nullopt);
}
