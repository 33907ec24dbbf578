/*
 * Checks how recognised speech from the microphone and system tracks becomes a list of turns.
 * Final segments enter through appendFinal and are grouped in time order; partial text enters
 * through applyVolatile, which replaces the track's earlier partial and refuses one that final
 * text has overtaken. Both show up in the same turns() list, so the tests look at ids, texts and
 * times between pushes, and the order of the pushes matters. A random test holds the incremental
 * result against TranscriptAssembler, which gets all the segments at once. LiveFollowState works
 * apart from this, on sets of turn ids.
 */
#include "MeetingCapture/Transcript/LiveTranscriptFeed.h"
#include "MeetingCapture/tests/CaptureShorthands.h"

#include <gtest/gtest.h>

#include <random>

using namespace talvo::capture::shorthand;

using namespace talvo::capture;
using namespace talvo::meeting;

namespace {

QStringList idsOf(const QList<LiveTurn>& turns)
{
    QStringList ids;
    for (const LiveTurn& turn : turns)
        ids.append(turn.id);
    return ids;
}

// Gives nullptr when no turn has the id, so the caller asserts on the result before reading
// through it.
const LiveTurn* turnWithId(const LiveTranscriptFeed& feed, const QString& id)
{
    for (const LiveTurn& turn : feed.turns()) {
        if (turn.id == id)
            return &turn;
    }
    return nullptr;
}

// With this roster microphone turns are labelled Marco and system turns Anna. A feed built without
// a roster labels system turns Interlocutore.
SpeakerRoster rosterWithNames()
{
    const MeetingAttendee me(QStringLiteral("Marco"), QStringLiteral("m@talvo.it"), true, std::nullopt,
                             MeetingAttendee::Source::account);
    const MeetingAttendee anna(QStringLiteral("Anna"), QStringLiteral("anna@cliente.it"), false, std::nullopt,
                               MeetingAttendee::Source::calendar);
    return SpeakerRoster({me, anna}, me, anna, 1, false);
}

} // namespace

// displayText puts a space between the two parts when both have text. isVolatileOnly depends on
// the final text being empty, so a turn with no text at all passes too.
TEST(LiveTurn, DisplayTextJoinsFinalAndVolatileText)
{
    LiveTurn turn(QStringLiteral("t"), SpeakerTrack::microphone, QStringLiteral("Io"), 0, 1, {}, {});
    EXPECT_EQ(turn.displayText(), QString());
    EXPECT_TRUE(turn.isVolatileOnly());
    turn.volatileText = QStringLiteral("sto");
    EXPECT_EQ(turn.displayText(), u"sto");
    EXPECT_TRUE(turn.hasVolatileText());
    turn.finalText = QStringLiteral("io");
    EXPECT_EQ(turn.displayText(), u"io sto");
    turn.volatileText.clear();
    EXPECT_EQ(turn.displayText(), u"io");
    EXPECT_FALSE(turn.isVolatileOnly());
}

TEST(LiveTranscriptFeed, FinalSegmentsFormTurnsWithNaturalIds)
{
    LiveTranscriptFeed feed(rosterWithNames());
    // The 1 s pause before the second segment is short enough to join. Each text is trimmed first,
    // so the turn reads with single spaces and spans 0 to 3.
    feed.appendFinal(micSaid(0, 1, " buongiorno "));
    feed.appendFinal(micSaid(2, 3, "a tutti"));
    ASSERT_EQ(feed.turns().size(), 1);
    EXPECT_EQ(feed.turns()[0],
              LiveTurn(QStringLiteral("microphone-0"), SpeakerTrack::microphone, QStringLiteral("Marco"), 0, 3,
                       QStringLiteral("buongiorno a tutti"), {}));
    // From 3 to 5 is a 2 s pause, too long to join. The new turn is named after its track and its
    // start in milliseconds.
    feed.appendFinal(micSaid(5, 6, "allora"));
    EXPECT_EQ(idsOf(feed.turns()), (QStringList{"microphone-0", "microphone-5000"}));
    EXPECT_EQ(feed.finalTurnCount(), 2);

    // Alternating tracks never join, however close.
    LiveTranscriptFeed alternating;
    // The third segment starts 1 s after the first one ends, which would join them if they were
    // neighbours. The system segment between them in time keeps them apart.
    alternating.appendFinal(micSaid(0, 1, "a"));
    alternating.appendFinal(sysSaid(1, 2, "b"));
    alternating.appendFinal(micSaid(2, 3, "c"));
    EXPECT_EQ(idsOf(alternating.turns()), (QStringList{"microphone-0", "system-1000", "microphone-2000"}));
    EXPECT_EQ(alternating.turns()[1].speaker, u"Interlocutore");
}

TEST(LiveTranscriptFeed, ALateSegmentLandsInPlaceAndTheMovedTurnGetsANewId)
{
    LiveTranscriptFeed feed;
    feed.appendFinal(micSaid(4, 5, "seconda"));
    // Arrives second but ends 1 s before the other begins, so both make one turn whose text
    // follows the times and not the arrival. The start moves from 4 to 1, and the id, being built
    // from the start, changes with it.
    feed.appendFinal(micSaid(1, 3, "prima"));
    ASSERT_EQ(feed.turns().size(), 1);
    EXPECT_EQ(feed.turns()[0].id, u"microphone-1000");
    EXPECT_EQ(feed.turns()[0].finalText, u"prima seconda");
    EXPECT_EQ(feed.turns()[0].start, 1);
    EXPECT_EQ(feed.turns()[0].end, 5);
}

TEST(LiveTranscriptFeed, AVolatileTurnKeepsItsIdWhenItsFinalTextArrives)
{
    LiveTranscriptFeed feed;
    feed.appendFinal(micSaid(0, 2, "domanda"));
    // 12.3456 s is 12345.6 ms and rounds to 12346 in the id.
    EXPECT_TRUE(feed.applyVolatile(sysSaid(12.3456, 13, " rispo")));
    ASSERT_EQ(feed.turns().size(), 2);
    EXPECT_EQ(feed.turns()[1],
              LiveTurn(QStringLiteral("system-live-12346"), SpeakerTrack::system, QStringLiteral("Interlocutore"),
                       12.3456, 13, {}, QStringLiteral("rispo")));
    EXPECT_TRUE(feed.applyVolatile(sysSaid(12.3456, 14, "risposta lunga")));
    EXPECT_EQ(idsOf(feed.turns()), (QStringList{"microphone-0", "system-live-12346"}));
    EXPECT_EQ(feed.turns()[1].volatileText, u"risposta lunga");

    // The final text starts at 12.5, so its own id would be system-12500. It takes over the id of
    // the pending turn that began about 0.15 s earlier, while start and end become those of the
    // final segment.
    feed.appendFinal(sysSaid(12.5, 14.2, "Risposta lunga."));
    ASSERT_EQ(feed.turns().size(), 2);
    EXPECT_EQ(feed.turns()[1],
              LiveTurn(QStringLiteral("system-live-12346"), SpeakerTrack::system, QStringLiteral("Interlocutore"), 12.5,
                       14.2, QStringLiteral("Risposta lunga."), {}));
    EXPECT_EQ(feed.volatileSegment(SpeakerTrack::system), std::nullopt);

    // The adopted identity stays through later growth of the turn.
    feed.appendFinal(sysSaid(14.5, 15, "Poi."));
    EXPECT_EQ(idsOf(feed.turns()), (QStringList{"microphone-0", "system-live-12346"}));
}

TEST(LiveTranscriptFeed, AFinalTurnFarFromThePendingVolatileTurnDoesNotAdoptIt)
{
    LiveTranscriptFeed feed;
    feed.appendFinal(micSaid(0, 1, "a"));
    feed.applyVolatile(sysSaid(10, 11, "b"));
    feed.appendFinal(sysSaid(13.5, 14, "c")); // 3.5 s away
    EXPECT_EQ(idsOf(feed.turns()), (QStringList{"microphone-0", "system-13500"}));
}

TEST(LiveTranscriptFeed, VolatileTextJoinsTheLastTurnOfItsTrackWithinTheGap)
{
    LiveTranscriptFeed feed;
    feed.appendFinal(micSaid(0, 2, "ecco"));
    EXPECT_TRUE(feed.applyVolatile(micSaid(3, 4, " il prezzo ")));
    ASSERT_EQ(feed.turns().size(), 1);
    EXPECT_EQ(feed.turns()[0].displayText(), u"ecco il prezzo");
    EXPECT_EQ(feed.turns()[0].end, 4);
    EXPECT_EQ(feed.turns()[0].id, u"microphone-0");

    // The pause is measured from the end of the final text at 2, not from the 4 that the first
    // partial gave the turn. That makes 2 s, so this partial gets its own turn, and the first turn
    // falls back to its final text because the earlier partial was replaced.
    EXPECT_TRUE(feed.applyVolatile(micSaid(4, 5, "dopo")));
    ASSERT_EQ(feed.turns().size(), 2);
    EXPECT_EQ(feed.turns()[0].displayText(), u"ecco");
    EXPECT_EQ(feed.turns()[1].id, u"microphone-live-4000");
    EXPECT_TRUE(feed.turns()[1].isVolatileOnly());
}

TEST(LiveTranscriptFeed, StaleVolatileTextIsRefused)
{
    LiveTranscriptFeed feed;
    feed.appendFinal(micSaid(0, 3, "fatto"));
    const QList<LiveTurn> before = feed.turns();
    // Ends at 3, exactly where the final text ends: an equal end already counts as stale.
    EXPECT_FALSE(feed.applyVolatile(micSaid(1, 3, "fat")));
    EXPECT_FALSE(feed.applyVolatile(micSaid(0, 2, "fa")));
    EXPECT_EQ(feed.turns(), before);
    EXPECT_EQ(feed.volatileSegment(SpeakerTrack::microphone), std::nullopt);
    EXPECT_TRUE(feed.applyVolatile(sysSaid(1, 2, "altra traccia")));
}

TEST(LiveTranscriptFeed, APartialOfAFinishedUtteranceIsRefusedEvenWhenItEndsLater)
{
    // Dated as the recogniser dates them: a partial from the utterance's
    // start to all the audio heard so far, the final text from its first
    // word to its last.
    LiveTranscriptFeed feed;
    EXPECT_TRUE(feed.applyVolatile(micSaid(4.0, 5.2, "buongiorno a")));
    feed.appendFinal(micSaid(4.1, 5.6, "Buongiorno a tutti."));
    // The utterance's last partial, heard up to the pause that ended it, comes late.
    EXPECT_FALSE(feed.applyVolatile(micSaid(4.0, 6.0, "buongiorno a tutti")));
    // The partial's end of 6.0 is past the final end of 5.6, so a check on the end alone would let
    // it in and show the sentence twice. Its start at 4.0 lies before that end.
    ASSERT_EQ(feed.turns().size(), 1);
    EXPECT_EQ(feed.turns()[0].displayText(), u"Buongiorno a tutti.");
    EXPECT_EQ(feed.volatileSegment(SpeakerTrack::microphone), std::nullopt);

    // The next utterance starts where the pause was noticed: it shows.
    EXPECT_TRUE(feed.applyVolatile(micSaid(6.0, 6.8, "allora")));
    ASSERT_EQ(feed.turns().size(), 1);
    EXPECT_EQ(feed.turns()[0].displayText(), u"Buongiorno a tutti. allora");
}

TEST(LiveTranscriptFeed, HiddenPartialsShowOnlyFinalText)
{
    LiveTranscriptFeed feed;
    feed.appendFinal(micSaid(0, 2, "finale"));
    feed.applyVolatile(micSaid(2.5, 3, "in corso"));
    feed.applyVolatile(sysSaid(5, 6, "solo volatile"));
    ASSERT_EQ(feed.visibleTurns(true).size(), 2);
    // With partials hidden, the microphone turn loses its partial text but keeps its id, and the
    // system turn goes altogether because it has no final text.
    const QList<LiveTurn> hidden = feed.visibleTurns(false);
    ASSERT_EQ(hidden.size(), 1);
    EXPECT_EQ(hidden[0].displayText(), u"finale");
    EXPECT_EQ(hidden[0].id, u"microphone-0");
}

TEST(LiveTranscriptFeed, ClearingOnlyActsWhenThereIsVolatileText)
{
    LiveTranscriptFeed feed;
    feed.appendFinal(micSaid(0, 1, "a"));
    feed.applyVolatile(sysSaid(12.3456, 13, "b"));
    feed.applyVolatile(sysSaid(12.3456, 13, "  ")); // blank: the text goes, the pending turn stays
    EXPECT_EQ(feed.turns().size(), 1);
    // No volatile text is left at this point, so this call must not forget the pending turn. The
    // next partial shows that: it starts at 14 and still gets the id made from 12.3456.
    feed.clearVolatile();
    feed.applyVolatile(sysSaid(14, 15, "c"));
    EXPECT_EQ(feed.turns().last().id, u"system-live-12346");

    feed.clearVolatile(); // now there is volatile text: pending turns go too
    EXPECT_EQ(feed.turns().size(), 1);
    feed.applyVolatile(sysSaid(14, 15, "c"));
    EXPECT_EQ(feed.turns().last().id, u"system-live-14000");
}

TEST(LiveTranscriptFeed, AMarkedTurnKeepsItsIdentityThroughRegrouping)
{
    LiveTranscriptFeed feed(rosterWithNames());
    feed.appendFinal(micSaid(0, 2, "introduzione"));
    feed.applyVolatile(sysSaid(3, 4, "quanto cos"));
    const QString marked = feed.turns().last().id; // the user marks a turn still being recognised
    feed.appendFinal(sysSaid(3, 5, "Quanto costa?"));
    feed.appendFinal(micSaid(6, 8, "Dipende."));
    const QString markedMic = feed.turns().first().id;

    // The same turn grows; a late segment regroups from an earlier group; labels change.
    feed.appendFinal(sysSaid(5.5, 5.8, "Davvero?"));
    // Falls between the first turn, which ended at 2, and the question at 3, so grouping starts
    // again from the first turn. The question has to come out of that with its adopted id.
    feed.appendFinal(micSaid(2.2, 2.9, "ritardataria"));
    feed.updateRoster(SpeakerRoster::empty());
    feed.applyVolatile(micSaid(9, 10, "e poi"));
    feed.clearVolatile();

    const LiveTurn* question = turnWithId(feed, marked);
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(question->finalText, u"Quanto costa? Davvero?");
    EXPECT_EQ(question->speaker, u"Interlocutore");
    const LiveTurn* intro = turnWithId(feed, markedMic);
    ASSERT_NE(intro, nullptr);
    EXPECT_EQ(intro->finalText, u"introduzione ritardataria");
    EXPECT_EQ(idsOf(feed.turns()), (QStringList{markedMic, marked, "microphone-6000"}));
}

TEST(LiveTranscriptFeed, TurnsStartingInTheSameMillisecondKeepDistinctIds)
{
    LiveTranscriptFeed feed;
    // Starts of 1.0 and 1.0002 s both round to 1000 ms, so the two microphone turns would share an
    // id and the later one gets a suffix. The system segment keeps them from joining.
    feed.appendFinal(micSaid(1.0, 1.0001, "a"));
    feed.appendFinal(sysSaid(1.0001, 1.0002, "b"));
    feed.appendFinal(micSaid(1.0002, 1.0003, "c"));
    const QStringList ids = idsOf(feed.turns());
    ASSERT_EQ(ids.size(), 3);
    EXPECT_EQ(ids[0], u"microphone-1000");
    EXPECT_EQ(ids[2], u"microphone-1000#2");
    feed.appendFinal(micSaid(5, 6, "d"));
    EXPECT_EQ(idsOf(feed.turns()).mid(0, 3), ids);
}

TEST(LiveTranscriptFeed, SpeakingShareAndTranscriptSegments)
{
    LiveTranscriptFeed feed(rosterWithNames());
    feed.appendFinal(micSaid(0, 4, "uno"));
    feed.appendFinal(micSaid(2, 6, "due"));
    feed.appendFinal(sysSaid(6, 10, "tre"));
    // The microphone spoke from 0 to 4 and from 2 to 6, which is 6 s and not 8. Passing true gives
    // no share, whatever the times.
    EXPECT_EQ(feed.speakingShare(false), (SpeakingShare{6, 4}));
    EXPECT_EQ(feed.speakingShare(true), std::nullopt);
    EXPECT_EQ(feed.transcriptSegments(),
              (QList<TranscriptSegment>{{0, 6, QStringLiteral("Marco"), QStringLiteral("uno due")},
                                        {6, 10, QStringLiteral("Anna"), QStringLiteral("tre")}}));

    // A segment with unusable times switches to the share of the final segments.
    CapturedSegment broken;
    broken.track = SpeakerTrack::system;
    broken.start = -1;
    broken.end = 2;
    broken.text = QStringLiteral("rumore");
    feed.appendFinal(broken);
    EXPECT_TRUE(feed.speechTime().isIrregular());
    EXPECT_EQ(feed.speakingShare(false), (SpeakingShare{6, 4}));

    // A blank final still sets the track's last end but adds nothing else.
    feed.appendFinal(micSaid(20, 30, "   "));
    EXPECT_FALSE(feed.applyVolatile(micSaid(21, 29, "x")));
    // Five finals were given: uno, due, tre, rumore and the blank one. finals() keeps them all,
    // while ordered() leaves out the blank.
    EXPECT_EQ(feed.finals().size(), 5);
    EXPECT_EQ(feed.finalGroups().ordered().size(), 4);
}

TEST(IncrementalTurnGroups, GroupIndexOfAPosition)
{
    IncrementalTurnGroups groups;
    EXPECT_EQ(groups.groupIndex(5), 0);
    groups.insert(micSaid(0, 1, "a"));
    groups.insert(micSaid(1, 2, "b"));
    groups.insert(sysSaid(2, 3, "c"));
    groups.insert(micSaid(3, 4, "d"));
    // groupStarts holds the position of each group's first segment in time order: a and b are 0
    // and 1, c is 2, d is 3.
    EXPECT_EQ(groups.groupStarts(), (QList<qsizetype>{0, 2, 3}));
    EXPECT_EQ(groups.groupIndex(0), 0);
    EXPECT_EQ(groups.groupIndex(1), 0);
    EXPECT_EQ(groups.groupIndex(2), 1);
    EXPECT_EQ(groups.groupIndex(3), 2);
    EXPECT_EQ(groups.groupIndex(9), 2);
    // A late segment regroups from the group holding its predecessor.
    EXPECT_EQ(groups.insert(sysSaid(2.5, 2.6, "c2")), 1);
    // insert returns the index of the first group it rebuilt. The segment landed behind c in group
    // 1, so group 0 was left alone.
    EXPECT_EQ(groups.groups()[1].text, u"c c2");
    EXPECT_EQ(groups.insert(micSaid(-1, 0, "zero")), 0);
    EXPECT_EQ(groups.groups().first().text, u"zero a b");
    EXPECT_EQ(groups.groupStarts(), (QList<qsizetype>{0, 3, 5}));
    // Blank text changes no group, which insert reports as one past the last index.
    EXPECT_EQ(groups.insert(micSaid(9, 9, "  ")), groups.groups().size());

    // One that bridges two groups of its track merges them.
    IncrementalTurnGroups apart;
    apart.insert(micSaid(0, 1, "x"));
    apart.insert(micSaid(4, 5, "y"));
    ASSERT_EQ(apart.groups().size(), 2);
    // x and y are 3 s apart. The new segment leaves 1 s on either side, so both pauses now join.
    EXPECT_EQ(apart.insert(micSaid(2, 3, "ponte")), 0);
    ASSERT_EQ(apart.groups().size(), 1);
    EXPECT_EQ(apart.groups()[0],
              (TranscriptAssembler::TurnGroup{SpeakerTrack::microphone, 0, 5, QStringLiteral("x ponte y")}));
}

// Feeding the final segments one by one, in any arrival order, gives the same
// turns as assembling all of them at once, and never renames a turn whose
// track and start stayed the same.
TEST(LiveTranscriptFeed, IncrementalTurnsMatchTheBatchAssembly)
{
    std::mt19937 random(7);
    std::uniform_real_distribution<double> startAt(0, 60);
    std::uniform_real_distribution<double> length(0, 4);
    std::uniform_int_distribution<int> die(0, 9);
    const char* words[] = {"sì", " va bene ", "prezzo", "  ", "\n", "contratto", "ok"};

    for (int run = 0; run < 300; ++run) {
        LiveTranscriptFeed feed(run % 2 ? rosterWithNames() : SpeakerRoster::empty());
        QList<CapturedSegment> given;
        const int count = 1 + run % 30;
        for (int i = 0; i < count; ++i) {
            double start = startAt(random);
            if (die(random) == 0 && !given.isEmpty())
                start = given[die(random) % given.size()].start; // equal starts
            if (die(random) < 2)
                start = std::round(start * 2) / 2;
            const CapturedSegment segment(die(random) % 2 ? SpeakerTrack::microphone : SpeakerTrack::system, start,
                                          start + length(random), QString::fromUtf8(words[die(random) % 7]));
            // Whether this partial is accepted depends on what went before, so the result is not
            // checked.
            if (die(random) == 0)
                feed.applyVolatile(CapturedSegment(segment.track, segment.end, segment.end + 1, QStringLiteral("vol")));

            // Remembers the id each final turn has just before the segment is added, keyed by its
            // natural id. When several turns share that key the first one wins, so suffixed ids
            // get no entry.
            QHash<QString, QString> idByNatural;
            for (qsizetype t = 0; t < feed.finalTurnCount(); ++t) {
                const LiveTurn& turn = feed.turns()[t];
                const QString natural = LiveTranscriptFeed::naturalTurnID(turn.track, turn.start);
                if (!idByNatural.contains(natural))
                    idByNatural.insert(natural, turn.id);
            }

            given.append(segment);
            feed.appendFinal(segment);

            const auto batch = TranscriptAssembler::turns(given, LiveTranscriptFeed::joinGap);
            ASSERT_EQ(feed.finalGroups().groups(), batch) << "run " << run << ", segment " << i;
            ASSERT_EQ(feed.finalTurnCount(), batch.size());
            QSet<QString> ids;
            for (qsizetype t = 0; t < feed.turns().size(); ++t) {
                const LiveTurn& turn = feed.turns()[t];
                EXPECT_FALSE(ids.contains(turn.id)) << "duplicate id " << turn.id.toStdString();
                ids.insert(turn.id);
                // Turns from here on have partial text alone and sit behind the final ones, so the
                // batch has no counterpart.
                if (t >= batch.size())
                    continue;
                EXPECT_EQ(turn.track, batch[t].track);
                EXPECT_EQ(turn.start, batch[t].start);
                // A partial joined to a turn can move its end past the batch's, so the two ends
                // need not be equal.
                EXPECT_EQ(turn.end >= batch[t].end, true);
                EXPECT_EQ(turn.finalText, batch[t].text);
                const QString natural = LiveTranscriptFeed::naturalTurnID(turn.track, turn.start);
                if (idByNatural.contains(natural) && !turn.id.contains(u'#')) {
                    EXPECT_EQ(turn.id, idByNatural.value(natural)) << "run " << run;
                }
            }
        }
        // A partial may still be pending here. The batch knows the final segments alone, so
        // partial text must not get into the transcript.
        EXPECT_EQ(feed.transcriptSegments(),
                  TranscriptAssembler::segments(given, feed.roster(), LiveTranscriptFeed::joinGap));
    }
}

// While following, update moves the baseline along with the list, so nothing is unseen. pause
// fixes the baseline, and from then on update counts the ids missing from it.
TEST(LiveFollowState, CountsTurnsThatArriveWhileNotFollowing)
{
    LiveFollowState state;
    EXPECT_TRUE(state.isFollowing);
    state.update({"a", "b"});
    EXPECT_EQ(state.baseline, (QSet<QString>{"a", "b"}));

    state.pause({"a", "b", "c"});
    EXPECT_FALSE(state.isFollowing);
    state.update({"a", "b", "c", "d", "e"});
    EXPECT_EQ(state.unseenCount, 2);
    state.pause({"x"}); // already paused: nothing changes
    EXPECT_EQ(state.baseline, (QSet<QString>{"a", "b", "c"}));
    EXPECT_EQ(state.unseenCount, 2);

    state.follow({"a", "b", "c", "d", "e"});
    EXPECT_TRUE(state.isFollowing);
    EXPECT_EQ(state.unseenCount, 0);
    EXPECT_EQ(state, (LiveFollowState{true, 0, {"a", "b", "c", "d", "e"}}));
}
