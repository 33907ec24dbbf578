/*
 * Exercises a meeting record in memory, with no store opened: values are written through the
 * setters, and the tests check what the getters derive from them. Most tests start from the bare
 * record made by fresh() and set just the fields they need. The copy and rescue tests start from
 * the fuller sampleMeeting() instead, so that a value lost on the way shows up. The audio tests
 * also put real files in a temporary folder, because sizes and removal depend on what is on disk.
 */
#include "StoreTestSupport.h"

#include <QFile>
#include <QUuid>

using namespace talvo;
using namespace talvo::library;
using namespace talvo::meeting;
using namespace talvo::library::testing;
using P = StoredMeeting::Property;

namespace {

// The record has no owner, and its title is fixed; the announcement test relies on that title when
// it sets "Titolo" again and expects silence.
StoredMeetingPtr fresh(const QString& id = QStringLiteral("m"))
{
    return StoredMeeting::make(id, QStringLiteral("Titolo"), Date::fromSecondsSince1970(1714557600.0),
                               QStringLiteral("it"), std::nullopt);
}

TEST(StoredMeetingTest, freshRecordReadsItsInitialValues)
{
    const auto meeting = fresh();
    EXPECT_EQ(meeting->durationSeconds(), 0);
    EXPECT_TRUE(meeting->rawText().isEmpty());
    EXPECT_EQ(meeting->deliveryStateRaw(), QStringLiteral("pending"));
    EXPECT_FALSE(meeting->systemAudioMissing());
    EXPECT_FALSE(meeting->captureStateRaw());
    // The raw capture state is unset here, yet the typed getter answers completed, so a record
    // without that value does not count as still being captured.
    EXPECT_EQ(meeting->captureState(), CaptureState::completed);
    EXPECT_TRUE(meeting->segments().isEmpty());
    EXPECT_TRUE(meeting->notes().isEmpty());
    EXPECT_TRUE(meeting->translations().isEmpty());
    EXPECT_FALSE(meeting->callStage());
    EXPECT_FALSE(meeting->isLinkedToCrm());
    EXPECT_FALSE(meeting->effectiveDeliverAsText());
    EXPECT_EQ(meeting->ownSpeakerName(), QStringLiteral("Io"));
}

// A recorded meeting stores no text: its text is made from its turns and
// notes, while a stored text (an imported or delivered one) stands as it is.
TEST(StoredMeetingTest, textIsMadeFromTheTurnsAndNotesWhenNoneIsStored)
{
    const auto meeting = fresh();
    meeting->setSegments({{0, 2, QStringLiteral("Io"), QStringLiteral("Buongiorno.")},
                          {2, 4, QStringLiteral("Interlocutore"), QStringLiteral("Salve.")}});
    // The spaces around the note are deliberate: the expected text has "- Chiedere il budget", so
    // notes are trimmed when the text is made.
    meeting->setNotes({{QUuid::createUuid(), QStringLiteral(" Chiedere il budget "), 3.0}});
    EXPECT_EQ(meeting->rawText(),
              QStringLiteral("Io: Buongiorno.\nInterlocutore: Salve.\n\n"
                             "--- Appunti presi durante la riunione ---\n- Chiedere il budget"));
    // The turns and the note are still set at this point, so this shows that a stored text
    // replaces the made one instead of being joined to it.
    meeting->setRawText(QStringLiteral("Testo del servizio"));
    EXPECT_EQ(meeting->rawText(), QStringLiteral("Testo del servizio"));
}

TEST(StoredMeetingTest, stateTextsAreMatchedExactly)
{
    const auto meeting = fresh();
    // The capital D matters: a text that matches no known state reads as pending, so "Delivered"
    // must not pass for a finished delivery.
    meeting->setDeliveryStateRaw(QStringLiteral("Delivered"));
    EXPECT_EQ(meeting->deliveryState(), DeliveryState::pending);
    meeting->setDeliveryState(DeliveryState::failed);
    EXPECT_EQ(meeting->deliveryStateRaw(), QStringLiteral("failed"));
    // An empty text is a different input from the unset value of a fresh record, and it must also
    // read as completed.
    meeting->setCaptureStateRaw(QString());
    EXPECT_EQ(meeting->captureState(), CaptureState::completed);
    EXPECT_FALSE(meeting->isInCapture());
    meeting->setCaptureStateRaw(QStringLiteral("finishing"));
    EXPECT_TRUE(meeting->isInCapture());
}

TEST(StoredMeetingTest, damagedSegmentsAreDecodedOnceUntilTheBytesChange)
{
    const auto meeting = fresh();
    // Bytes that cannot be decoded read as an empty list on both calls, and reading must not write
    // that empty list back, or the damaged data would be lost.
    meeting->setSegmentsJSON(QByteArray("{not json"));
    EXPECT_TRUE(meeting->segments().isEmpty());
    EXPECT_TRUE(meeting->segments().isEmpty());
    EXPECT_EQ(meeting->segmentsJSON(), QByteArray("{not json")); // untouched
    // Writing turns after a failed decode must replace the earlier empty answer; a remembered
    // result that outlived its bytes would still give 0 turns here, not 2.
    meeting->setSegments(
        {{0, 1, std::nullopt, QStringLiteral("a")}, {1, 2, QStringLiteral("Io"), QStringLiteral("b")}});
    EXPECT_EQ(meeting->segments().size(), 2);

    // Empty and absent are stored differently: an empty list of notes becomes the bytes "[]",
    // while clearing the call stage removes its bytes altogether.
    meeting->setNotes({});
    EXPECT_EQ(meeting->notesJSON(), QByteArray("[]"));
    meeting->setCallStage(MeetingCallStage{});
    EXPECT_TRUE(meeting->callStageJSON());
    meeting->setCallStage(std::nullopt);
    EXPECT_FALSE(meeting->callStageJSON());
}

TEST(StoredMeetingTest, writesAreAnnouncedOnlyWhenTheValueChanges)
{
    const auto meeting = fresh();
    QList<P> announced;
    // Connected after fresh() has filled the record, so the list holds just the changes made
    // below.
    QObject::connect(meeting.get(), &StoredMeeting::propertyChanged, [&](P property) { announced.append(property); });
    meeting->setTitle(QStringLiteral("Titolo"));
    EXPECT_TRUE(announced.isEmpty());
    meeting->setTitle(QStringLiteral("Altro"));
    EXPECT_EQ(announced, QList<P>{P::title});
}

TEST(StoredMeetingTest, derivedValues)
{
    const auto meeting = fresh();
    // An empty deal ID counts as no link, and a contact alone is enough to make one.
    meeting->setLinkedDealID(QString());
    EXPECT_FALSE(meeting->isLinkedToCrm());
    meeting->setLinkedContactID(QStringLiteral("c"));
    EXPECT_TRUE(meeting->isLinkedToCrm());

    // An empty subject owns nothing, neither a record without an owner nor one whose stored owner
    // is the same empty text. A plain comparison would get the second case wrong.
    EXPECT_FALSE(meeting->isOwned(QString()));
    meeting->setOwnerSubject(QString());
    EXPECT_FALSE(meeting->isOwned(QString()));
    meeting->setOwnerSubject(QStringLiteral("sub"));
    EXPECT_TRUE(meeting->isOwned(QStringLiteral("sub")));

    // With no explicit choice stored, a single turn without a speaker turns this on, whereas the
    // fresh record with no turns reads false. An explicit false then wins over the derived answer.
    meeting->setSegments({{0, 1, std::nullopt, QStringLiteral("a")}});
    EXPECT_TRUE(meeting->effectiveDeliverAsText());
    meeting->setDeliverAsText(false);
    EXPECT_FALSE(meeting->effectiveDeliverAsText());

    meeting::MeetingAttendee a;
    a.name = QStringLiteral("Anna");
    a.isSelf = true;
    // The copy keeps isSelf, so two attendees claim to be the user and the first in the list gives
    // the name.
    meeting::MeetingAttendee b = a;
    b.name = QStringLiteral("Bruno");
    meeting->setAttendees({a, b});
    EXPECT_EQ(meeting->ownSpeakerName(), QStringLiteral("Anna"));

    meeting->setRecoveredFrom(QStringLiteral("journal+audio|damaged-audio"));
    ASSERT_TRUE(meeting->recoveryNote());
    EXPECT_EQ(meeting->recoveryNote()->text(), QStringLiteral("journal+audio|damaged-audio"));
}

TEST(StoredMeetingTest, listFilters)
{
    // The capture state is optional so that the last record can leave it unset, which an empty
    // text would not express.
    const auto make = [](const char* id, std::optional<QString> capture, const char* delivery) {
        auto meeting = fresh(QString::fromLatin1(id));
        meeting->setCaptureStateRaw(capture);
        meeting->setDeliveryStateRaw(QString::fromLatin1(delivery));
        return meeting;
    };
    const QList<StoredMeetingPtr> all{make("rec", QStringLiteral("recording"), "pending"),
                                      make("recovered-pending", QStringLiteral("recovered"), "pending"),
                                      make("recovered-failed", QStringLiteral("recovered"), "failed"),
                                      make("recovered-odd", QStringLiteral("recovered"), "odd"),
                                      make("done", QStringLiteral("completed"), "pending"),
                                      make("excluded", QStringLiteral("completed"), "pending"),
                                      make("none", std::nullopt, "odd")};
    const auto ids = [](const QList<StoredMeetingPtr>& list) {
        QStringList result;
        for (const auto& m : list)
            result.append(m->id());
        return result;
    };
    // Of the seven records just "rec" is still recording, which leaves six.
    EXPECT_EQ(ids(StoredMeeting::excludingCaptureInProgress(all)).size(), 6);
    // "rec" is still in capture and "excluded" is named in the second argument.
    // "recovered-pending" drops out because a recovered meeting waits while its delivery is
    // pending, and "recovered-odd" goes with it since an unknown text reads as pending. "none"
    // stays: its unset capture state reads as completed. The order of the input is kept.
    EXPECT_EQ(ids(StoredMeeting::deliveryCandidates(all, {QStringLiteral("excluded")})),
              (QStringList{QStringLiteral("recovered-failed"), QStringLiteral("done"), QStringLiteral("none")}));
}

TEST(StoredMeetingTest, copyValuesTakesTheBytesAndRefreshesTheSegments)
{
    const auto source = sampleMeeting(QStringLiteral("src"));
    // Invalid JSON on purpose: the copy has to carry the bytes as they are, since decoding and
    // encoding them again would lose them.
    source->setAiActionItemsJSON(QByteArray("[broken"));
    const auto target = fresh(QStringLiteral("dst"));
    // The target gets turns of its own and reads them once before the copy, so a decoded list left
    // over from then would fail the comparison below.
    target->setSegments({{0, 1, std::nullopt, QStringLiteral("mio")}});
    (void)target->segments();
    target->copyValues(*source);
    EXPECT_EQ(target->id(), QStringLiteral("src"));
    EXPECT_EQ(target->segments(), source->segments());
    EXPECT_EQ(target->aiActionItemsJSON(), QByteArray("[broken"));
    // Walking the schema's columns means that a column added there is compared here too, and its
    // name is printed on a mismatch.
    for (const schema::Column& column : schema::columns())
        EXPECT_EQ(target->value(column.property), source->value(column.property)) << column.name;
}

// Needs the temporary folder and its file helpers, but no store.
class AudioFilesTest : public talvo::testing::TempFolderTest {};

TEST_F(AudioFilesTest, removingAudioDeletesOnlyFilesInsideTheRecordingsFolder)
{
    writeFile(QStringLiteral("recordings/m-mic.aac"), "mic");
    writeFile(QStringLiteral("outside/important.txt"), "non toccare");
    const auto meeting = fresh();
    meeting->setMicrophoneAudioPath(path(QStringLiteral("recordings/m-mic.aac")));
    // This path begins with the recordings folder but leads out of it through "..", so comparing
    // the beginnings of the paths would not be enough to protect the file.
    meeting->setSystemAudioPath(path(QStringLiteral("recordings/../outside/important.txt")));
    EXPECT_EQ(meeting->audioFilePaths().size(), 2);
    // "mic" has 3 bytes and "non toccare" 11, so both tracks are counted, even the one outside the
    // folder.
    EXPECT_EQ(meeting->audioFileBytes(), 3 + 11);
    EXPECT_TRUE(meeting->hasOnlyLocalAudio());

    meeting->removeAudioFiles(path(QStringLiteral("recordings")));
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("recordings/m-mic.aac"))));
    EXPECT_EQ(readFile(QStringLiteral("outside/important.txt")), QByteArray("non toccare"));
    // Both paths are cleared, including the one whose file was left in place, so the record no
    // longer points at any audio.
    EXPECT_FALSE(meeting->microphoneAudioPath());
    EXPECT_FALSE(meeting->systemAudioPath());
    EXPECT_FALSE(meeting->hasOnlyLocalAudio());
}

TEST_F(AudioFilesTest, missingTracksCountForNothing)
{
    const auto meeting = fresh();
    // This file is never written: a path whose file is gone is left out of the list.
    meeting->setMicrophoneAudioPath(path(QStringLiteral("gone-mic.aac")));
    writeFile(QStringLiteral("m-system.aac"), "sys");
    meeting->setSystemAudioPath(path(QStringLiteral("m-system.aac")));
    EXPECT_EQ(meeting->audioFilePaths(), QStringList{path(QStringLiteral("m-system.aac"))});
    // The system track is still on disk; the backup date alone ends the local-only state.
    meeting->setAudioBackedUpAt(Date::fromSecondsSince1970(1));
    EXPECT_FALSE(meeting->hasOnlyLocalAudio());
}

} // namespace

#include "MeetingLibrary/StoredMeetingRescue.h"

namespace {

TEST(StoredMeetingRescueTest, snapshotCarriesTheMeetingsValues)
{
    const auto meeting = sampleMeeting(QStringLiteral("r1"));
    // sampleMeeting() leaves the template key unset, so it is given a value here to be checked in
    // the snapshot.
    meeting->setTemplateKey(QStringLiteral("discovery"));
    // Later than the meeting's start, so that mixing up the two dates would be noticed.
    const Date writtenAt = Date::fromSecondsSince1970(1714600000);
    const MeetingRescueFile file = rescueSnapshot(*meeting, writtenAt);
    EXPECT_EQ(file.version, 1);
    EXPECT_EQ(file.id, QStringLiteral("r1"));
    EXPECT_EQ(file.writtenAt, writtenAt);
    EXPECT_EQ(file.startedAt, meeting->startedAt());
    EXPECT_EQ(file.durationSeconds, 1834.5);
    EXPECT_EQ(file.segments, meeting->segments());
    EXPECT_EQ(file.microphoneAudioPath, meeting->microphoneAudioPath());
    EXPECT_EQ(file.ownerSubject, QStringLiteral("subject-1"));
    EXPECT_EQ(file.templateKey, QStringLiteral("discovery"));
    // The sample's three short turns are carried whole, as the comparison of segments above also
    // shows.
    EXPECT_FALSE(file.segmentsOmitted);
}

} // namespace
