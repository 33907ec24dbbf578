/*
 * Checks the path from captured segments to a finished transcript one stage at a time: turns
 * sorts, trims and joins segments, segments puts the roster's labels on those turns, and text
 * renders them with the notes behind a fixed header. textWithoutNotes goes the other way and cuts
 * at that header. The last test builds a MeetingTranscript, which runs the whole path at once. The
 * cases compare complete values, so a change in spacing, order or wording fails a test.
 */
#include "MeetingCapture/Transcript/MeetingTranscript.h"
#include "MeetingCapture/Transcript/TranscriptAssembler.h"
#include "MeetingCapture/tests/CaptureShorthands.h"

#include <gtest/gtest.h>

using namespace talvo::capture::shorthand;

using namespace talvo;
using namespace talvo::capture;
using namespace talvo::meeting;
namespace ta = talvo::capture::TranscriptAssembler;

namespace {

// Every call makes a new id, so notes with the same text are still distinct; the tests compare
// only rendered text.
MeetingNote note(const char* text, double offset = 0)
{
    return MeetingNote{QUuid::createUuid(), QString::fromUtf8(text), offset};
}

} // namespace

// textWithoutNotes searches for this exact string. Changing it would leave the notes section in
// place in any text rendered with the old one.
TEST(TranscriptAssembler, NotesHeaderIsTheFixedMarker)
{
    EXPECT_EQ(ta::notesHeader.size(), 41);
    EXPECT_EQ(ta::notesHeader, u"--- Appunti presi durante la riunione ---");
}

TEST(TranscriptAssembler, TurnsJoinSameTrackSegmentsWithinTheGap)
{
    struct Case {
        const char* name;
        QList<CapturedSegment> segments;
        double joinGap;
        QList<ta::TurnGroup> turns;
    };
    // The gap runs from the end of the turn so far to the start of the next segment: 2.5 - 1 = 1.5
    // still joins, 2.51 - 1 = 1.51 does not. An overlap makes it negative, 4 - 5 = -1, which
    // passes even a limit of 0. A turn ends at the latest end seen, so 2 to 3 inside 0 to 10
    // leaves 10. Blank segments go before joining: the empty system segment does not part the two
    // microphone ones around it. Trimming covers the no-break space too.
    const Case cases[] = {
        {"nothing", {}, 1.5, {}},
        {"gap exactly the join gap joins",
         {micSaid(0, 1, "a"), micSaid(2.5, 3, "b")},
         1.5,
         {{SpeakerTrack::microphone, 0, 3, QStringLiteral("a b")}}},
        {"gap just over the join gap splits",
         {micSaid(0, 1, "a"), micSaid(2.51, 3, "b")},
         1.5,
         {{SpeakerTrack::microphone, 0, 1, QStringLiteral("a")},
          {SpeakerTrack::microphone, 2.51, 3, QStringLiteral("b")}}},
        {"the other track always closes the turn",
         {micSaid(0, 2, "uno"), sysSaid(1, 3, "due"), micSaid(2.5, 4, "tre")},
         1.5,
         {{SpeakerTrack::microphone, 0, 2, QStringLiteral("uno")},
          {SpeakerTrack::system, 1, 3, QStringLiteral("due")},
          {SpeakerTrack::microphone, 2.5, 4, QStringLiteral("tre")}}},
        {"out of order input is sorted; equal starts keep input order",
         {sysSaid(5, 6, "dopo"), micSaid(1, 2, "prima"), sysSaid(1, 2, "pari")},
         0,
         {{SpeakerTrack::microphone, 1, 2, QStringLiteral("prima")},
          {SpeakerTrack::system, 1, 2, QStringLiteral("pari")},
          {SpeakerTrack::system, 5, 6, QStringLiteral("dopo")}}},
        {"blank segments are dropped, the rest trimmed",
         {micSaid(0, 1, "  ciao \n"), sysSaid(1, 2, " \n\t "), micSaid(1.2, 2, "\u00A0come va")},
         1.5,
         {{SpeakerTrack::microphone, 0, 2, QStringLiteral("ciao come va")}}},
        {"a segment ending inside the turn leaves its end alone",
         {micSaid(0, 10, "lungo"), micSaid(2, 3, "dentro")},
         1.5,
         {{SpeakerTrack::microphone, 0, 10, QStringLiteral("lungo dentro")}}},
        {"an overlapping segment always joins, even with no join gap",
         {micSaid(0, 5, "a"), micSaid(4, 6, "b")},
         0,
         {{SpeakerTrack::microphone, 0, 6, QStringLiteral("a b")}}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ta::turns(c.segments, c.joinGap), c.turns) << c.name;
}

TEST(TranscriptAssembler, SegmentsCarryTheRosterLabels)
{
    const QList<CapturedSegment> captured{micSaid(0, 1, "buongiorno"), sysSaid(1.5, 3, "salve")};
    // An empty roster still gives labels: "Io" for the microphone and "Interlocutore" for the
    // system track. The 0.5 s between the segments is within the join gap, yet they stay apart
    // because their tracks differ.
    const auto labelled = ta::segments(captured, SpeakerRoster::empty(), 1.5);
    EXPECT_EQ(labelled,
              (QList<TranscriptSegment>{{0, 1, QStringLiteral("Io"), QStringLiteral("buongiorno")},
                                        {1.5, 3, QStringLiteral("Interlocutore"), QStringLiteral("salve")}}));

    // The spaces around the name are deliberate; the label must come out as "Marco".
    const MeetingAttendee me(QStringLiteral(" Marco "), QStringLiteral("m@talvo.it"), true, std::nullopt,
                             MeetingAttendee::Source::account);
    // A name of spaces only counts as no name, so the generic label is used in place of an empty
    // one.
    MeetingAttendee blankCounterpart;
    blankCounterpart.name = QStringLiteral("   ");
    SpeakerRoster roster({}, me, blankCounterpart, 2, false);
    auto named = ta::segments(captured, roster, 1.5);
    EXPECT_EQ(named[0].speaker, QStringLiteral("Marco"));
    EXPECT_EQ(named[1].speaker, QStringLiteral("Interlocutori"));
    // The generic label follows this count, plural for 2 and singular for 1. It is worked out on
    // each call, so changing the roster takes effect at once.
    roster.knownExternalsCount = 1;
    EXPECT_EQ(ta::segments(captured, roster, 1.5)[1].speaker, QStringLiteral("Interlocutore"));
    EXPECT_TRUE(ta::segments({}, roster, 1.5).isEmpty());
}

TEST(TranscriptAssembler, TextRendersTurnsThenTheNotesSection)
{
    // The second turn has no speaker and is printed without a label or colon. The third shows that
    // turn text is not trimmed at this stage: its own leading space follows the one after the
    // colon.
    const QList<TranscriptSegment> turns{{0, 1, QStringLiteral("Io"), QStringLiteral("Buongiorno")},
                                         {1, 2, std::nullopt, QStringLiteral("senza nome")},
                                         {2, 3, QStringLiteral("Anna"), QStringLiteral(" spazi ")}};
    const QString body = QStringLiteral("Io: Buongiorno\nsenza nome\nAnna:  spazi ");
    struct Case {
        const char* name;
        QList<TranscriptSegment> segments;
        QList<MeetingNote> notes;
        QString text;
    };
    // Notes, unlike turns, are trimmed and dropped when blank. The header appears only if some
    // note is left, and the empty line before it only if there is a body to part it from.
    const Case cases[] = {
        {"nothing", {}, {}, QString()},
        {"no notes", turns, {}, body},
        {"blank notes only", turns, {note("  "), note("\n")}, body},
        {"body and notes",
         turns,
         {note(" prezzo "), note(" "), note("richiamare")},
         body + QStringLiteral("\n\n--- Appunti presi durante la riunione ---\n- prezzo\n- richiamare")},
        {"notes alone",
         {},
         {note("solo nota")},
         QStringLiteral("--- Appunti presi durante la riunione ---\n- solo nota")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ta::text(c.segments, c.notes), c.text) << c.name;
}

TEST(TranscriptAssembler, NotesTextAndTextWithoutNotes)
{
    // No usable note means no value at all, not an empty string or a lone header.
    EXPECT_EQ(ta::notesText({}), std::nullopt);
    EXPECT_EQ(ta::notesText({note("  ")}), std::nullopt);
    EXPECT_EQ(ta::notesText({note("a"), note("b")}),
              QStringLiteral("--- Appunti presi durante la riunione ---\n- a\n- b"));

    // The two spaces after "salve" are there to show that the text left after the cut is trimmed
    // at its end.
    const QList<TranscriptSegment> turns{{0, 1, QStringLiteral("Io"), QStringLiteral("ciao")},
                                         {1, 2, QStringLiteral("Anna"), QStringLiteral("salve  ")}};
    const QString rendered = ta::text(turns, {note("nota")});
    EXPECT_EQ(ta::textWithoutNotes(rendered), QStringLiteral("Io: ciao\nAnna: salve"));
    EXPECT_EQ(ta::textWithoutNotes(QStringLiteral("  testo senza appunti \n")), QStringLiteral("testo senza appunti"));
    // The marker is matched literally, wherever it is.
    EXPECT_EQ(ta::textWithoutNotes(QStringLiteral("Io: a --- Appunti presi durante la riunione --- b")),
              QStringLiteral("Io: a"));
    // The search is case sensitive: with a small "a" the marker is ordinary text and nothing is
    // cut.
    EXPECT_EQ(ta::textWithoutNotes(QStringLiteral("--- appunti presi durante la riunione ---")),
              QStringLiteral("--- appunti presi durante la riunione ---"));
}

TEST(TranscriptAssembler, MeetingTranscriptInOneStep)
{
    const MeetingAttendee me(QStringLiteral("Marco"), QStringLiteral("m@talvo.it"), true, std::nullopt,
                             MeetingAttendee::Source::account);
    const MeetingAttendee anna(QStringLiteral("Anna"), QStringLiteral("anna@cliente.it"), false, std::nullopt,
                               MeetingAttendee::Source::calendar);
    const SpeakerRoster roster({anna, me}, me, anna, 1, false);
    // The microphone segments are 2.4 - 1 = 1.4 s apart and must become one turn from 0 to 3,
    // although no join gap is passed to the constructor.
    const QList<CapturedSegment> captured{micSaid(0, 1, "ciao"), micSaid(2.4, 3, "Anna"), sysSaid(3.5, 5, "salve")};
    const Date when = Date::fromSecondsSince1970(1714557600);

    const MeetingTranscript transcript(QStringLiteral("Demo"), captured, {note("budget")}, QStringLiteral("it-IT"), 2.5,
                                       when, QStringLiteral("ext-1"), roster);
    EXPECT_EQ(transcript.title, u"Demo");
    EXPECT_EQ(transcript.segments,
              (QList<TranscriptSegment>{{0, 3, QStringLiteral("Marco"), QStringLiteral("ciao Anna")},
                                        {3.5, 5, QStringLiteral("Anna"), QStringLiteral("salve")}}));
    EXPECT_EQ(transcript.rawText,
              QStringLiteral("Marco: ciao Anna\nAnna: salve\n\n"
                             "--- Appunti presi durante la riunione ---\n- budget"));
    // Comes from the 2.5 passed in, rounded up, and not from the segments, which end at 5.
    EXPECT_EQ(transcript.durationSeconds, 3);
    EXPECT_EQ(transcript.language, u"it-IT");
    EXPECT_EQ(transcript.occurredAt, when);
    EXPECT_EQ(transcript.externalId, u"ext-1");
    // The user comes first here, though the roster listed Anna before him.
    EXPECT_EQ(transcript.declaredAttendees, (QList<MeetingAttendee>{me, anna}));

    struct Rounding {
        double duration;
        qint64 seconds;
    };
    // Halves round away from zero, so -2.5 becomes -3. Not-a-number becomes 0, and a value beyond
    // the range of qint64 stops at its maximum, since converting it directly would be undefined
    // behaviour.
    const Rounding roundings[] = {{2.5, 3},
                                  {2.49, 2},
                                  {-2.5, -3},
                                  {0, 0},
                                  {std::numeric_limits<double>::quiet_NaN(), 0},
                                  {1e300, std::numeric_limits<qint64>::max()}};
    for (const Rounding& r : roundings) {
        const MeetingTranscript t(QString(), {}, {}, QString(), r.duration, when, QString(), SpeakerRoster::empty());
        EXPECT_EQ(t.durationSeconds, r.seconds) << r.duration;
        // Without segments and notes the text is empty, with no header or stray line breaks.
        EXPECT_TRUE(t.rawText.isEmpty());
    }
}
