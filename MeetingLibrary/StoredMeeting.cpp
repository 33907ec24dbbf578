/*
 * Keeps one meeting as an array of variants indexed by Property and lays typed getters and setters
 * over it. Reads pass through small per-type helpers, and those for text, bytes and raw values
 * first let ensureDetails fetch deferred columns through the tracker. Setters end in assign, which
 * drops a write that changes nothing, marks the slot, tells the tracker and then emits the signal.
 * The JSON accessors are a further layer that encodes into a column on write and decodes it on
 * read. Constructors fill the array directly, so a new record starts with no change marks.
 */
#include "MeetingLibrary/StoredMeeting.h"

#include "MeetingLibrary/MeetingSchema.h"
#include "MeetingLibrary/MeetingStoreLog.h"
#include "MeetingLibrary/MeetingTracker.h"
#include "Models/Meeting/TranscriptText.h"
#include "Support/Coding/Json.h"
#include "Support/SafeFiles.h"

#include <QFile>
#include <QFileInfo>

namespace talvo::library {

using P = StoredMeeting::Property;

namespace {

// Reads a JSON column: absent or undecodable gives nothing, and nothing is
// reported; the bytes stay as they are.
template <class T>
std::optional<T> decodeColumn(const std::optional<QByteArray>& data)
{
    if (!data)
        return std::nullopt;
    try {
        return decodeJson<T>(*data);
    } catch (const DecodeError&) {
        // Only DecodeError is turned into "nothing"; other exceptions pass through. The result
        // does not tell an absent column from an undecodable one, so a caller that needs the
        // difference has to look at the raw bytes.
        return std::nullopt;
    }
}

} // namespace

QString rawValue(DeliveryState state) { return QString::fromLatin1(wireText(state)); }

QString rawValue(CaptureState state) { return QString::fromLatin1(wireText(state)); }

// The dereference relies on the table being built with a fallback: a text outside the four known
// ones, such as "queued", gives pending instead of an empty result. A table without a fallback
// would break this line.
DeliveryState deliveryStateFromRaw(const QString& raw) { return *enumTable(DeliveryState{}).decode(raw.toStdString()); }

CaptureState captureStateFromRaw(const std::optional<QString>& raw)
{
    // An absent text is settled before the table is asked, and gives the same answer as the
    // table's own fallback: both nothing and "paused" read as completed.
    if (!raw)
        return CaptureState::completed;
    return *enumTable(CaptureState{}).decode(raw->toStdString());
}

// ---------------------------------------------------------------- creation

StoredMeeting::StoredMeeting(RowTag) {}

// Slots not set here stay at monostate, the variant's first alternative, and read as absent. That
// includes captureStateRaw, so a new record counts as completed until a capture state is set. The
// default Tracking has detailsLoaded true, so ensureDetails has nothing to fetch.
StoredMeeting::StoredMeeting(const QString& id, const QString& title, Date startedAt, const QString& language,
                             const std::optional<QString>& ownerSubject)
{
    values_[slot(P::id)] = id;
    // Without an owner the slot stays absent, which is not the same stored value as an empty text.
    if (ownerSubject)
        values_[slot(P::ownerSubject)] = *ownerSubject;
    values_[slot(P::title)] = title;
    // Times are held as plain doubles because Date is not one of the variant's alternatives;
    // startedAt() rebuilds the Date from the number.
    values_[slot(P::startedAt)] = startedAt.secondsSince1970;
    values_[slot(P::durationSeconds)] = 0.0;
    values_[slot(P::language)] = language;
    // An empty text, not an absent value. rawText() treats both alike and builds the text from
    // segments and notes.
    values_[slot(P::rawText)] = QString();
    // Has to match the wire text of DeliveryState::pending in the enum table.
    values_[slot(P::deliveryStateRaw)] = QStringLiteral("pending");
    values_[slot(P::systemAudioMissing)] = false;
}

StoredMeetingPtr StoredMeeting::make(const QString& id, const QString& title, Date startedAt, const QString& language,
                                     const std::optional<QString>& ownerSubject)
{
    return std::make_shared<StoredMeeting>(id, title, startedAt, language, ownerSubject);
}

// The array must be in Property order, since slot() is used as the index with no check of the
// types. The values go in without assign, so no slot is marked changed and no signal is sent, and
// the record has neither a row nor a tracker yet.
StoredMeetingPtr StoredMeeting::withStoredValues(const std::array<Value, propertyCount>& values)
{
    auto meeting = std::make_shared<StoredMeeting>(RowTag{});
    meeting->values_ = values;
    return meeting;
}

StoredMeeting::~StoredMeeting() = default;

const char* StoredMeeting::propertyName(Property property) { return schema::column(property).name; }

// ---------------------------------------------------------------- raw access

void StoredMeeting::ensureDetails(Property property) const
{
    // Two cases need a read: the deferred columns were never loaded, or they were but the segments
    // on disk have since moved on. The second concerns segmentsJSON alone, so asking for notes
    // does not trigger it.
    if (tracking_.detailsLoaded && !(property == Property::segmentsJSON && tracking_.segmentRowsNewer))
        return;
    // Getters are const yet may have to fill the slots, hence the cast. Without a tracker there is
    // nowhere to read from and the values stay as they are.
    if (tracking_.tracker)
        tracking_.tracker->loadDetails(const_cast<StoredMeeting&>(*this));
}

bool StoredMeeting::isUnreadable() const
{
    // notesJSON stands in for the deferred columns as a group. Passing segmentsJSON instead would
    // also force a fresh read whenever the segment rows are newer.
    ensureDetails(Property::notesJSON);
    return tracking_.detailsUnreadable;
}

// Gives the slot as it stands, monostate included, with none of the defaults the typed getters
// add. For a recorded meeting, rawText comes out empty here although rawText() returns the
// transcript.
StoredMeeting::Value StoredMeeting::value(Property property) const
{
    if (schema::column(property).deferred)
        ensureDetails(property);
    return values_[slot(property)];
}

// Returns a reference into values_, or to a shared empty string when the slot holds no text. A
// later write to the slot changes what the reference shows, so the public getters hand out copies.
const QString& StoredMeeting::textValue(Property property) const
{
    static const QString empty;
    if (schema::column(property).deferred)
        ensureDetails(property);
    const auto* text = std::get_if<QString>(&values_[slot(property)]);
    return text ? *text : empty;
}

std::optional<QString> StoredMeeting::optionalText(Property property) const
{
    if (schema::column(property).deferred)
        ensureDetails(property);
    if (const auto* text = std::get_if<QString>(&values_[slot(property)]))
        return *text;
    return std::nullopt;
}

std::optional<QByteArray> StoredMeeting::optionalBytes(Property property) const
{
    if (schema::column(property).deferred)
        ensureDetails(property);
    if (const auto* bytes = std::get_if<QByteArray>(&values_[slot(property)]))
        return *bytes;
    return std::nullopt;
}

// Unlike the text and bytes helpers, this one and optionalBool do not call ensureDetails, so they
// suit only columns that are not deferred.
std::optional<Date> StoredMeeting::optionalDate(Property property) const
{
    if (const auto* seconds = std::get_if<double>(&values_[slot(property)]))
        return Date::fromSecondsSince1970(*seconds);
    return std::nullopt;
}

std::optional<bool> StoredMeeting::optionalBool(Property property) const
{
    if (const auto* flag = std::get_if<bool>(&values_[slot(property)]))
        return *flag;
    return std::nullopt;
}

void StoredMeeting::assign(Property property, Value value)
{
    // A whole transcript is written even when it reads the same: it takes
    // the place of the segment rows a recording's checkpoints left, which
    // need not be read for that.
    const bool replacesSegmentRows = property == Property::segmentsJSON && tracking_.segmentsInRows;
    // Loading comes before the comparison below, because an unloaded slot does not show what is
    // stored: clearing a column could otherwise look like no change and be dropped.
    if (schema::column(property).deferred && !replacesSegmentRows)
        ensureDetails(property);
    Value& current = values_[slot(property)];
    // Variants are equal only if both the alternative and the value match. Setting the same title
    // again does nothing, while going from absent to an empty text counts as a change.
    if (current == value && !replacesSegmentRows)
        return;
    current = std::move(value);
    // The mark and the tracker call come before the signal, so a listener that reads the record
    // already finds the new value and its bookkeeping in place.
    tracking_.changed.set(slot(property));
    if (tracking_.tracker)
        tracking_.tracker->meetingChanged(*this);
    emit propertyChanged(property);
}

namespace {

// Turns an empty optional into monostate, the variant's form of absent. T has to be one of the
// variant's own alternatives; Date is not, so it has a separate function below.
template <class T>
StoredMeeting::Value optionalValue(const std::optional<T>& value)
{
    if (!value)
        return std::monostate{};
    return *value;
}

StoredMeeting::Value optionalDateValue(const std::optional<Date>& value)
{
    if (!value)
        return std::monostate{};
    return value->secondsSince1970;
}

} // namespace

// ---------------------------------------------------------------- stored values

#define TALVO_TEXT_PROPERTY(getter, setter, property)                                                                  \
    QString StoredMeeting::getter() const { return textValue(P::property); }                                           \
    void StoredMeeting::setter(const QString& value) { assign(P::property, value); }

#define TALVO_OPTIONAL_TEXT_PROPERTY(getter, setter, property)                                                         \
    std::optional<QString> StoredMeeting::getter() const { return optionalText(P::property); }                         \
    void StoredMeeting::setter(const std::optional<QString>& value) { assign(P::property, optionalValue(value)); }

// The bytes are stored as given, without a check that they are valid JSON. Malformed content shows
// only later, when the typed accessor decodes it and returns its empty value.
#define TALVO_JSON_PROPERTY(getter, setter, property)                                                                  \
    std::optional<QByteArray> StoredMeeting::getter() const { return optionalBytes(P::property); }                     \
    void StoredMeeting::setter(const std::optional<QByteArray>& value) { assign(P::property, optionalValue(value)); }

#define TALVO_OPTIONAL_DATE_PROPERTY(getter, setter, property)                                                         \
    std::optional<Date> StoredMeeting::getter() const { return optionalDate(P::property); }                            \
    void StoredMeeting::setter(const std::optional<Date>& value) { assign(P::property, optionalDateValue(value)); }

#define TALVO_OPTIONAL_BOOL_PROPERTY(getter, setter, property)                                                         \
    std::optional<bool> StoredMeeting::getter() const { return optionalBool(P::property); }                            \
    void StoredMeeting::setter(const std::optional<bool>& value) { assign(P::property, optionalValue(value)); }

// A stored value that fits one of these shapes needs just its line here. Properties with a default
// or a computed value, such as rawText, startedAt and systemAudioMissing, are written out by hand.
TALVO_TEXT_PROPERTY(id, setId, id)
TALVO_TEXT_PROPERTY(title, setTitle, title)
TALVO_TEXT_PROPERTY(language, setLanguage, language)
void StoredMeeting::setRawText(const QString& value) { assign(P::rawText, value); }

QString StoredMeeting::rawText() const
{
    QString stored = textValue(P::rawText);
    // Storing an empty text therefore does not make the meeting read as empty; it brings back the
    // text built from segments and notes. That text is rebuilt on each call and is not stored.
    if (!stored.isEmpty())
        return stored;
    // A recorded meeting keeps no text of its own: writing it at the stop
    // made stopping a long meeting cost as much as rewriting its transcript.
    // It is the text of the turns and notes, made when asked for.
    return meeting::transcriptText(segments(), notes());
}
TALVO_TEXT_PROPERTY(deliveryStateRaw, setDeliveryStateRaw, deliveryStateRaw)
TALVO_JSON_PROPERTY(segmentsJSON, setSegmentsJSON, segmentsJSON)
TALVO_JSON_PROPERTY(notesJSON, setNotesJSON, notesJSON)
TALVO_JSON_PROPERTY(aiActionItemsJSON, setAiActionItemsJSON, aiActionItemsJSON)
TALVO_JSON_PROPERTY(aiInternalItemsJSON, setAiInternalItemsJSON, aiInternalItemsJSON)
TALVO_JSON_PROPERTY(templateSectionsJSON, setTemplateSectionsJSON, templateSectionsJSON)
TALVO_JSON_PROPERTY(translationsJSON, setTranslationsJSON, translationsJSON)
TALVO_JSON_PROPERTY(attendeesJSON, setAttendeesJSON, attendeesJSON)
TALVO_JSON_PROPERTY(callStageJSON, setCallStageJSON, callStageJSON)
TALVO_OPTIONAL_TEXT_PROPERTY(microphoneAudioPath, setMicrophoneAudioPath, microphoneAudioPath)
TALVO_OPTIONAL_TEXT_PROPERTY(systemAudioPath, setSystemAudioPath, systemAudioPath)
TALVO_OPTIONAL_TEXT_PROPERTY(deliveryError, setDeliveryError, deliveryError)
TALVO_OPTIONAL_TEXT_PROPERTY(remoteTranscriptID, setRemoteTranscriptID, remoteTranscriptID)
TALVO_OPTIONAL_TEXT_PROPERTY(linkedDealID, setLinkedDealID, linkedDealID)
TALVO_OPTIONAL_TEXT_PROPERTY(linkedContactID, setLinkedContactID, linkedContactID)
TALVO_OPTIONAL_TEXT_PROPERTY(aiSummary, setAiSummary, aiSummary)
TALVO_OPTIONAL_TEXT_PROPERTY(templateKey, setTemplateKey, templateKey)
TALVO_OPTIONAL_TEXT_PROPERTY(speakerDisclosure, setSpeakerDisclosure, speakerDisclosure)
TALVO_OPTIONAL_TEXT_PROPERTY(ownerSubject, setOwnerSubject, ownerSubject)
TALVO_OPTIONAL_TEXT_PROPERTY(captureStateRaw, setCaptureStateRaw, captureStateRaw)
TALVO_OPTIONAL_TEXT_PROPERTY(ownerEmail, setOwnerEmail, ownerEmail)
TALVO_OPTIONAL_TEXT_PROPERTY(recoveredFrom, setRecoveredFrom, recoveredFrom)
TALVO_OPTIONAL_TEXT_PROPERTY(remoteOrigin, setRemoteOrigin, remoteOrigin)
TALVO_OPTIONAL_DATE_PROPERTY(internalItemsSentAt, setInternalItemsSentAt, internalItemsSentAt)
TALVO_OPTIONAL_DATE_PROPERTY(audioBackedUpAt, setAudioBackedUpAt, audioBackedUpAt)
TALVO_OPTIONAL_DATE_PROPERTY(deletedAt, setDeletedAt, deletedAt)
TALVO_OPTIONAL_DATE_PROPERTY(lastCheckpointAt, setLastCheckpointAt, lastCheckpointAt)
TALVO_OPTIONAL_BOOL_PROPERTY(deliverAsText, setDeliverAsText, deliverAsText)
TALVO_OPTIONAL_BOOL_PROPERTY(liveTranscriptPartial, setLiveTranscriptPartial, liveTranscriptPartial)

#undef TALVO_TEXT_PROPERTY
#undef TALVO_OPTIONAL_TEXT_PROPERTY
#undef TALVO_JSON_PROPERTY
#undef TALVO_OPTIONAL_DATE_PROPERTY
#undef TALVO_OPTIONAL_BOOL_PROPERTY

Date StoredMeeting::startedAt() const { return optionalDate(P::startedAt).value_or(Date{}); }

void StoredMeeting::setStartedAt(Date value) { assign(P::startedAt, value.secondsSince1970); }

double StoredMeeting::durationSeconds() const
{
    const auto* seconds = std::get_if<double>(&values_[slot(P::durationSeconds)]);
    return seconds ? *seconds : 0.0;
}

void StoredMeeting::setDurationSeconds(double value) { assign(P::durationSeconds, value); }

bool StoredMeeting::systemAudioMissing() const { return optionalBool(P::systemAudioMissing).value_or(false); }

void StoredMeeting::setSystemAudioMissing(bool value) { assign(P::systemAudioMissing, value); }

// ---------------------------------------------------------------- typed accessors

template <class T>
void StoredMeeting::writeJson(Property property, const T& value)
{
    Value encoded;
    try {
        encoded = encodeJson(value);
    } catch (const EncodeError&) {
        encoded = std::monostate{}; // a value that cannot be written leaves the column absent
    }
    // An encoding equal to the stored bytes is dropped by assign like any other repeated write, so
    // setting the same notes again sends no signal. Segments still held as rows are the exception.
    assign(property, std::move(encoded));
}

DeliveryState StoredMeeting::deliveryState() const { return deliveryStateFromRaw(deliveryStateRaw()); }

void StoredMeeting::setDeliveryState(DeliveryState state) { setDeliveryStateRaw(rawValue(state)); }

CaptureState StoredMeeting::captureState() const { return captureStateFromRaw(captureStateRaw()); }

void StoredMeeting::setCaptureState(CaptureState state) { setCaptureStateRaw(rawValue(state)); }

QList<meeting::TranscriptSegment> StoredMeeting::decodeSegments(const std::optional<QByteArray>& data)
{
    return decodeColumn<QList<meeting::TranscriptSegment>>(data).value_or(QList<meeting::TranscriptSegment>{});
}

QList<meeting::TranscriptSegment> StoredMeeting::segments() const
{
    const std::optional<QByteArray> current = segmentsJSON();
    // The cache is matched by content, so assign and the tracker need not clear it when the column
    // changes. The test on decoded matters at the start: an absent column equals the initial empty
    // source, and there would be no list to return.
    if (segmentsCache_.decoded && segmentsCache_.source == current)
        return *segmentsCache_.decoded;
    // Decoding comes before source is updated, so an exception that escapes leaves the earlier
    // pair matching.
    segmentsCache_.decoded = decodeSegments(current);
    segmentsCache_.source = current;
    return *segmentsCache_.decoded;
}

void StoredMeeting::setSegments(const QList<meeting::TranscriptSegment>& segments)
{
    writeJson(P::segmentsJSON, segments);
}

// Decoded afresh on each call, as are the other JSON lists except segments; a caller that loops
// should keep the result.
QList<meeting::MeetingNote> StoredMeeting::notes() const
{
    return decodeColumn<QList<meeting::MeetingNote>>(notesJSON()).value_or(QList<meeting::MeetingNote>{});
}

void StoredMeeting::setNotes(const QList<meeting::MeetingNote>& notes) { writeJson(P::notesJSON, notes); }

QList<meeting::MeetingAttendee> StoredMeeting::attendees() const
{
    return decodeColumn<QList<meeting::MeetingAttendee>>(attendeesJSON()).value_or(QList<meeting::MeetingAttendee>{});
}

void StoredMeeting::setAttendees(const QList<meeting::MeetingAttendee>& attendees)
{
    writeJson(P::attendeesJSON, attendees);
}

QStringList StoredMeeting::aiActionItems() const
{
    return decodeColumn<QStringList>(aiActionItemsJSON()).value_or(QStringList{});
}

void StoredMeeting::setAiActionItems(const QStringList& items) { writeJson(P::aiActionItemsJSON, items); }

QList<meeting::InternalItemSummary> StoredMeeting::aiInternalItems() const
{
    return decodeColumn<QList<meeting::InternalItemSummary>>(aiInternalItemsJSON())
        .value_or(QList<meeting::InternalItemSummary>{});
}

void StoredMeeting::setAiInternalItems(const QList<meeting::InternalItemSummary>& items)
{
    writeJson(P::aiInternalItemsJSON, items);
}

QList<meeting::MeetingNoteSection> StoredMeeting::templateSections() const
{
    return decodeColumn<QList<meeting::MeetingNoteSection>>(templateSectionsJSON())
        .value_or(QList<meeting::MeetingNoteSection>{});
}

void StoredMeeting::setTemplateSections(const QList<meeting::MeetingNoteSection>& sections)
{
    writeJson(P::templateSectionsJSON, sections);
}

QMap<QString, meeting::StoredTranslation> StoredMeeting::translations() const
{
    return decodeColumn<QMap<QString, meeting::StoredTranslation>>(translationsJSON())
        .value_or(QMap<QString, meeting::StoredTranslation>{});
}

void StoredMeeting::setTranslations(const QMap<QString, meeting::StoredTranslation>& translations)
{
    writeJson(P::translationsJSON, translations);
}

// Stays optional where the lists fall back to empty: nothing means that no stage is stored or that
// its bytes do not decode, and callStageJSON() tells the two apart.
std::optional<meeting::MeetingCallStage> StoredMeeting::callStage() const
{
    return decodeColumn<meeting::MeetingCallStage>(callStageJSON());
}

void StoredMeeting::setCallStage(const std::optional<meeting::MeetingCallStage>& stage)
{
    // Clearing makes the column absent instead of storing an encoded empty value.
    if (!stage) {
        assign(P::callStageJSON, std::monostate{});
        return;
    }
    writeJson(P::callStageJSON, *stage);
}

// ---------------------------------------------------------------- derived values

bool StoredMeeting::isInCapture() const
{
    const std::optional<QString> raw = captureStateRaw();
    // The match is case-sensitive. An absent or unknown text is not in capture, in line with
    // captureState() reading it as completed.
    return raw && (*raw == QLatin1String("recording") || *raw == QLatin1String("finishing"));
}

bool StoredMeeting::isDeliveryCandidate() const
{
    // A recovered meeting is held back while pending but passes once its delivery state is, say,
    // failed. An unknown delivery text reads as pending and so holds it back too. An absent
    // capture state never equals "recovered" and passes.
    return !isInCapture()
        && !(captureStateRaw() == QLatin1String("recovered") && deliveryState() == DeliveryState::pending);
}

bool StoredMeeting::isLinkedToCrm() const
{
    for (P property : {P::remoteTranscriptID, P::linkedDealID, P::linkedContactID}) {
        const std::optional<QString> link = optionalText(property);
        // An empty id counts as no link, so one non-empty id among the three is needed.
        if (link && !link->isEmpty())
            return true;
    }
    return false;
}

QStringList StoredMeeting::audioFilePaths() const
{
    QStringList paths;
    // A path whose file is gone is left out, so a position in the list does not identify the
    // track: with the microphone file missing, the system audio file comes first.
    for (const std::optional<QString>& path : {microphoneAudioPath(), systemAudioPath()})
        if (path && QFileInfo::exists(*path))
            paths.append(*path);
    return paths;
}

qint64 StoredMeeting::audioFileBytes() const
{
    qint64 total = 0;
    // Files of 1000 and 2500 bytes give 3500, and no files give 0. A file that vanishes after the
    // existence check adds 0, which is what QFileInfo reports for a missing file.
    for (const QString& path : audioFilePaths())
        total += QFileInfo(path).size();
    return total;
}

// Checks the disk on each call, so the answer can change without a propertyChanged signal.
bool StoredMeeting::hasOnlyLocalAudio() const { return !audioFilePaths().isEmpty() && !audioBackedUpAt(); }

bool StoredMeeting::isOwned(const std::optional<QString>& subject) const
{
    // An absent or empty subject owns nothing, not even a record whose own ownerSubject is empty
    // or absent; without this test two empty texts would match.
    if (!subject || subject->isEmpty())
        return false;
    const std::optional<QString> owner = ownerSubject();
    return owner && *owner == *subject;
}

std::optional<RecoveryNote> StoredMeeting::recoveryNote() const
{
    const std::optional<QString> text = recoveredFrom();
    if (!text)
        return std::nullopt;
    return RecoveryNote::fromText(*text);
}

bool StoredMeeting::effectiveDeliverAsText() const
{
    // An explicit choice wins, false included: a meeting with segments and a stored false gives
    // false. With no choice, having at least one decodable segment decides.
    if (const std::optional<bool> chosen = deliverAsText())
        return *chosen;
    return !segments().isEmpty();
}

QString StoredMeeting::ownSpeakerName() const
{
    // The name is returned even if it is empty; the default label is used only when no attendee is
    // marked as self.
    for (const meeting::MeetingAttendee& attendee : attendees())
        if (attendee.isSelf)
            return attendee.name;
    return meeting::defaultSpeakerLabel(meeting::SpeakerTrack::microphone);
}

// ---------------------------------------------------------------- operations

void StoredMeeting::removeAudioFiles(const QString& recordingsFolder)
{
    // Files already missing are not in this list, yet their paths are cleared below as well. The
    // deletion takes effect at once, while the cleared paths wait for a save; until then the
    // stored row can name files that are gone.
    for (const QString& path : audioFilePaths()) {
        // Tested for each path because a stored path can point anywhere, for example in a record
        // filled from another library's file. Skipping leaves the file in place and goes on to the
        // next track.
        if (!resolvesInside(recordingsFolder, path)) {
            qCWarning(lcMeetingStore).noquote()
                << QStringLiteral("Audio fuori dalla cartella delle registrazioni, non eliminato: %1").arg(path);
            continue;
        }
        QFile::remove(path); // a file that will not go is skipped; the path is forgotten all the same
    }
    setMicrophoneAudioPath(std::nullopt);
    setSystemAudioPath(std::nullopt);
}

// Copies stored values only: this record keeps its own row, tracker and change marks. Going
// through assign means that just the values that differ are marked and announced, one signal each,
// so a listener can see a mix of both records until the loop ends. Reading through value() loads
// the deferred columns of other first.
void StoredMeeting::copyValues(const StoredMeeting& other)
{
    for (const schema::Column& column : schema::columns())
        assign(column.property, other.value(column.property));
}

// ---------------------------------------------------------------- list filters

QList<StoredMeetingPtr> StoredMeeting::excludingCaptureInProgress(const QList<StoredMeetingPtr>& meetings)
{
    QList<StoredMeetingPtr> result;
    // Reserves for the case where nothing is filtered out. The list must hold no null pointers, as
    // each entry is dereferenced.
    result.reserve(meetings.size());
    for (const StoredMeetingPtr& meeting : meetings)
        if (!meeting->isInCapture())
            result.append(meeting);
    return result;
}

QList<StoredMeetingPtr> StoredMeeting::deliveryCandidates(const QList<StoredMeetingPtr>& meetings,
                                                          const QSet<QString>& excluding)
{
    QList<StoredMeetingPtr> result;
    for (const StoredMeetingPtr& meeting : meetings) {
        // Excluded ids are compared as exact text. Each candidate is judged by its state at this
        // moment, so a list kept for later can go stale.
        if (meeting->isDeliveryCandidate() && !excluding.contains(meeting->id()))
            result.append(meeting);
    }
    return result;
}

} // namespace talvo::library
