/*
 * Checks the meeting records' equality and the JSON they are stored as, going through encodeJson
 * and decodeJson. Most tests build a value, compare the encoded text exactly, so key order and
 * number format count too, then decode it and expect an equal value. The refusal tests feed small
 * JSON texts with one thing wrong in each and expect DecodeError. Constructors clean up what they
 * are given, while decoding keeps the stored values as they are, and several tests hold the two
 * apart.
 */
#include "Models/Meeting/SpeakerRoster.h"
#include "Models/Meeting/TranscriptRecords.h"
#include "Support/Coding/Json.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace talvo;
using namespace talvo::meeting;

namespace {

// NaN is unequal to everything, itself included, and every ordering comparison with it is false.
// The tests use it to probe the end rule of the constructor and the field comparison.
constexpr double notANumber = std::numeric_limits<double>::quiet_NaN();

} // namespace

TEST(TranscriptRecords, DefaultLabelsOfTheTracks)
{
    EXPECT_EQ(defaultSpeakerLabel(SpeakerTrack::microphone), u"Io");
    EXPECT_EQ(defaultSpeakerLabel(SpeakerTrack::system), u"Interlocutore");
    EXPECT_EQ(counterpartsSpeakerLabel(), u"Interlocutori");
}

TEST(TranscriptRecords, CapturedSegmentRaisesAnEarlyEndOnlyWhenBuilt)
{
    // The end lies before the start, so the constructor raises it to the start: 5 and 3 give 5 and
    // 5.
    const CapturedSegment built(SpeakerTrack::system, 5, 3, QStringLiteral(" ciao "));
    EXPECT_EQ(built.end, 5);
    EXPECT_EQ(built.text, u" ciao "); // kept as delivered
    // A NaN end becomes the start as well. A guard written as "end < start" would be false for NaN
    // and let it through, so a rewrite of the rule has to keep this case.
    EXPECT_EQ(CapturedSegment(SpeakerTrack::system, 5, notANumber, {}).end, 5);
    EXPECT_EQ(CapturedSegment(SpeakerTrack::system, 5, 7, {}).end, 7);

    // The same 5 and 3 read from JSON stay 5 and 3. Decoding fills the fields without the
    // constructor's rule, so a stored record is not altered by reading it.
    const auto decoded =
        decodeJson<CapturedSegment>(QByteArray(R"({"track":"system","start":5,"end":3,"text":"ciao"})"));
    EXPECT_EQ(decoded.track, SpeakerTrack::system);
    EXPECT_EQ(decoded.start, 5);
    EXPECT_EQ(decoded.end, 3);
    EXPECT_EQ(decoded.text, u"ciao");
}

TEST(TranscriptRecords, CapturedSegmentJsonFormAndRoundTrip)
{
    const CapturedSegment segment(SpeakerTrack::microphone, 1.25, 4, QStringLiteral(" buongiorno "));
    const QByteArray json = encodeJson(segment);
    // A whole number is written without a fraction, 4 and not 4.0, and the spaces around the text
    // survive.
    EXPECT_EQ(json, R"({"track":"microphone","start":1.25,"end":4,"text":" buongiorno "})");
    EXPECT_EQ(decodeJson<CapturedSegment>(json), segment);
    // The second text has a non-ASCII letter, so the list round trip also covers the UTF-8
    // conversion in both directions.
    const QList<CapturedSegment> list{segment, CapturedSegment(SpeakerTrack::system, 4.5, 6, QStringLiteral("sì"))};
    EXPECT_EQ(decodeJson<QList<CapturedSegment>>(encodeJson(list)), list);
}

TEST(TranscriptRecords, CapturedSegmentRefusesUnknownTracksAndMissingKeys)
{
    // In order: a track name that does not exist, a known one in the wrong letter case, each of
    // the four keys left out in turn, a null text, and a number given as a string. None of these
    // is repaired or given a default.
    const char* invalid[] = {
        R"({"track":"speaker","start":0,"end":1,"text":"a"})",
        R"({"track":"Microphone","start":0,"end":1,"text":"a"})",
        R"({"start":0,"end":1,"text":"a"})",
        R"({"track":"system","end":1,"text":"a"})",
        R"({"track":"system","start":0,"text":"a"})",
        R"({"track":"system","start":0,"end":1})",
        R"({"track":"system","start":0,"end":1,"text":null})",
        R"({"track":"system","start":"0","end":1,"text":"a"})",
    };
    for (const char* json : invalid)
        EXPECT_THROW(decodeJson<CapturedSegment>(QByteArray(json)), DecodeError) << json;
}

TEST(TranscriptRecords, CapturedSegmentEqualityComparesEveryFieldNumerically)
{
    const CapturedSegment a(SpeakerTrack::microphone, 1, 2, QStringLiteral("x"));
    EXPECT_EQ(a, CapturedSegment(SpeakerTrack::microphone, 1, 2, QStringLiteral("x")));
    EXPECT_NE(a, CapturedSegment(SpeakerTrack::system, 1, 2, QStringLiteral("x")));
    EXPECT_NE(a, CapturedSegment(SpeakerTrack::microphone, 1, 2.5, QStringLiteral("x")));
    // Texts are compared untrimmed, so one trailing space is enough to make two segments differ.
    EXPECT_NE(a, CapturedSegment(SpeakerTrack::microphone, 1, 2, QStringLiteral("x ")));
    // A segment holding NaN differs even from itself. The times are therefore compared as numbers
    // and not by their bytes, and such a segment cannot be found again in a list by equality.
    const CapturedSegment withNaN(SpeakerTrack::microphone, notANumber, notANumber, QStringLiteral("x"));
    EXPECT_NE(withNaN, withNaN);
}

TEST(TranscriptRecords, TranscriptSegmentLeavesOutAnAbsentSpeaker)
{
    // With no speaker the key is left out altogether and not written as null.
    const TranscriptSegment anonymous{0, 2.5, std::nullopt, QStringLiteral("testo")};
    EXPECT_EQ(encodeJson(anonymous), R"({"start":0,"end":2.5,"text":"testo"})");
    const TranscriptSegment labelled{3, 4, QStringLiteral("Anna"), QStringLiteral("sì")};
    EXPECT_EQ(encodeJson(labelled), R"({"start":3,"end":4,"speaker":"Anna","text":"sì"})");
    EXPECT_EQ(decodeJson<TranscriptSegment>(encodeJson(labelled)), labelled);

    // Reading is wider than writing: a null speaker and a missing one both give an absent speaker,
    // though the encoder produces just the second form.
    const auto withNull = decodeJson<TranscriptSegment>(QByteArray(R"({"start":0,"end":1,"speaker":null,"text":"a"})"));
    EXPECT_EQ(withNull.speaker, std::nullopt);
    const auto without = decodeJson<TranscriptSegment>(QByteArray(R"({"start":0,"end":1,"text":"a"})"));
    EXPECT_EQ(without.speaker, std::nullopt);
    EXPECT_EQ(without, (TranscriptSegment{0, 1, std::nullopt, QStringLiteral("a")}));

    // The other three keys are required, and each text here lacks one of them.
    for (const char* json : {R"({"end":1,"text":"a"})", R"({"start":0,"text":"a"})", R"({"start":0,"end":1})"})
        EXPECT_THROW(decodeJson<TranscriptSegment>(QByteArray(json)), DecodeError) << json;
}

TEST(TranscriptRecords, TranscriptSegmentEquality)
{
    const TranscriptSegment a{1, 2, std::nullopt, QStringLiteral("x")};
    EXPECT_NE(a, (TranscriptSegment{1, 2, QStringLiteral(""), QStringLiteral("x")})); // absent differs from empty
    EXPECT_NE(a, (TranscriptSegment{1, 2.5, std::nullopt, QStringLiteral("x")}));
    EXPECT_EQ((TranscriptSegment{1, 2, QStringLiteral("Io"), QStringLiteral("x")}),
              (TranscriptSegment{1, 2, QStringLiteral("Io"), QStringLiteral("x")}));
}

TEST(TranscriptRecords, MeetingNoteWritesItsIdUpperCaseAndReadsEitherCase)
{
    // QUuid prints in lower case and inside braces by default, so the upper-case text without
    // braces expected below is a form the encoder has to produce itself.
    const QUuid id = QUuid::fromString(QStringLiteral("6f1c2d3e-4a5b-4c6d-8e7f-0123456789ab"));
    const MeetingNote note{id, QStringLiteral("Richiamare giovedì"), 125.5};
    const QByteArray json = encodeJson(note);
    EXPECT_EQ(json, R"({"id":"6F1C2D3E-4A5B-4C6D-8E7F-0123456789AB","text":"Richiamare giovedì","offset":125.5})");
    EXPECT_EQ(decodeJson<MeetingNote>(json), note);

    // The id is held as a QUuid and compared by value, so the lower-case spelling gives a note
    // equal to the first.
    const auto lower = decodeJson<MeetingNote>(
        QByteArray(R"({"id":"6f1c2d3e-4a5b-4c6d-8e7f-0123456789ab","text":"Richiamare giovedì","offset":125.5})"));
    EXPECT_EQ(lower, note);

    // After the three missing keys come two bad ids. The one in braces matters most:
    // QUuid::fromString accepts that form, so the decoder has to turn it down by a check of its
    // own.
    const char* invalid[] = {
        R"({"text":"a","offset":1})",
        R"({"id":"6F1C2D3E-4A5B-4C6D-8E7F-0123456789AB","offset":1})",
        R"({"id":"6F1C2D3E-4A5B-4C6D-8E7F-0123456789AB","text":"a"})",
        R"({"id":"non-un-id","text":"a","offset":1})",
        R"({"id":"{6F1C2D3E-4A5B-4C6D-8E7F-0123456789AB}","text":"a","offset":1})",
    };
    for (const char* text : invalid)
        EXPECT_THROW(decodeJson<MeetingNote>(QByteArray(text)), DecodeError) << text;
}

TEST(TranscriptRecords, MeetingAttendeeJsonLeavesOutAbsentFieldsAndKeepsStoredValues)
{
    // The constructor trims the name, and trims and lower-cases the address. The absent role and
    // contact id leave no trace in the JSON.
    const MeetingAttendee attendee(QStringLiteral(" Anna Rossi "), QStringLiteral(" Anna.Rossi@Cliente.IT "), false,
                                   std::nullopt, MeetingAttendee::Source::calendar);
    EXPECT_EQ(attendee.name, u"Anna Rossi");
    EXPECT_EQ(attendee.email, QStringLiteral("anna.rossi@cliente.it"));
    EXPECT_EQ(encodeJson(attendee),
              R"({"name":"Anna Rossi","email":"anna.rossi@cliente.it","isSelf":false,"source":"calendar"})");
    EXPECT_EQ(decodeJson<MeetingAttendee>(encodeJson(attendee)), attendee);

    // This one has a role and a contact id but no e-mail, which shows where the optional keys fall
    // among the required ones.
    const MeetingAttendee full(QStringLiteral("Luca"), std::nullopt, true, QStringLiteral("CFO"),
                               MeetingAttendee::Source::crm, QStringLiteral("c-42"));
    EXPECT_EQ(encodeJson(full), R"({"name":"Luca","isSelf":true,"role":"CFO","source":"crm","contactId":"c-42"})");
    EXPECT_EQ(decodeJson<MeetingAttendee>(encodeJson(full)), full);

    // Decoding applies neither the trim nor the e-mail rule.
    const auto stored = decodeJson<MeetingAttendee>(
        QByteArray(R"({"name":"  Anna  ","email":"MAILTO:Anna@X.it","isSelf":false,"source":"manual"})"));
    EXPECT_EQ(stored.name, u"  Anna  ");
    EXPECT_EQ(stored.email, QStringLiteral("MAILTO:Anna@X.it"));

    // The name, the self flag and the source are required, and a source outside the known names is
    // refused instead of being mapped to a fallback.
    const char* invalid[] = {
        R"({"isSelf":false,"source":"manual"})",
        R"({"name":"a","source":"manual"})",
        R"({"name":"a","isSelf":false})",
        R"({"name":"a","isSelf":false,"source":"calendario"})",
    };
    for (const char* text : invalid)
        EXPECT_THROW(decodeJson<MeetingAttendee>(QByteArray(text)), DecodeError) << text;
}

TEST(TranscriptRecords, SpeakerRosterJsonNeedsItsThreeRequiredKeys)
{
    const MeetingAttendee me(QStringLiteral("Marco"), QStringLiteral("marco@talvo.it"), true, std::nullopt,
                             MeetingAttendee::Source::account);
    const MeetingAttendee client(QStringLiteral("Anna"), QStringLiteral("anna@cliente.it"), false, std::nullopt,
                                 MeetingAttendee::Source::calendar);
    // The same two people are given in the list and again as me and counterpart. The roster stores
    // them as separate values, so both copies have to survive the round trip.
    const SpeakerRoster roster({me, client}, me, client, 1, true);
    const QByteArray json = encodeJson(roster);
    EXPECT_EQ(decodeJson<SpeakerRoster>(json), roster);
    // The start and the end of the text are enough here, since the attendee objects in between
    // have their exact form checked in the test above.
    EXPECT_TRUE(json.startsWith(R"({"attendees":[)"));
    EXPECT_TRUE(json.endsWith(R"("knownExternalsCount":1,"counterpartIsManual":true})")) << json.toStdString();

    EXPECT_EQ(encodeJson(SpeakerRoster::empty()),
              R"({"attendees":[],"knownExternalsCount":0,"counterpartIsManual":false})");
    // The count of 2 stands beside an empty attendee list: decoding takes the stored number and
    // does not recount the list.
    const auto bare = decodeJson<SpeakerRoster>(
        QByteArray(R"({"attendees":[],"knownExternalsCount":2,"counterpartIsManual":false})"));
    EXPECT_EQ(bare.me, std::nullopt);
    EXPECT_EQ(bare.counterpart, std::nullopt);
    EXPECT_EQ(bare.knownExternalsCount, 2);

    // The first three each lack a required key. In the last, one attendee with an unknown source
    // makes the whole roster fail, so a bad entry is not silently dropped.
    const char* invalid[] = {
        R"({"attendees":[],"knownExternalsCount":0})",
        R"({"attendees":[],"counterpartIsManual":false})",
        R"({"knownExternalsCount":0,"counterpartIsManual":false})",
        (R"({"attendees":[{"name":"a","isSelf":false,"source":"fax"}],"knownExternalsCount":0,)"
         R"("counterpartIsManual":false})"),
    };
    for (const char* text : invalid)
        EXPECT_THROW(decodeJson<SpeakerRoster>(QByteArray(text)), DecodeError) << text;
}
