#pragma once

// The persistent record of one meeting in the local library. Its 36 stored
// values live in one row of the store; structured values are JSON documents
// in data columns, read and written through typed accessors. Every write that
// changes a value is announced with `propertyChanged`, and becomes durable
// when the store saves the context the record belongs to.

#include "MeetingLibrary/RecoveryNote.h"
#include "Models/Meeting/SpeakerRoster.h"
#include "Models/Meeting/StoredMeetingValues.h"
#include "Models/Meeting/TranscriptRecords.h"
#include "Support/Coding/Enum.h"
#include "Support/Date.h"

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>

#include <array>
#include <bitset>
#include <memory>
#include <optional>
#include <variant>

namespace talvo::library {

class MeetingTracker;
class StoredMeeting;
using StoredMeetingPtr = std::shared_ptr<StoredMeeting>;

// Where a meeting stands towards the CRM service. Any unrecognised stored
// text reads as `pending`.
enum class DeliveryState { pending, sending, delivered, failed };

inline const EnumTable<DeliveryState>& enumTable(DeliveryState)
{
    static const auto table = EnumTable<DeliveryState>::withFallback(DeliveryState::pending,
                                                                     {
                                                                         {DeliveryState::pending, "pending"},
                                                                         {DeliveryState::sending, "sending"},
                                                                         {DeliveryState::delivered, "delivered"},
                                                                         {DeliveryState::failed, "failed"},
                                                                     });
    return table;
}

// Where a meeting stands in capture. An absent or unrecognised stored text
// reads as `completed`.
enum class CaptureState { recording, finishing, completed, recovered };

inline const EnumTable<CaptureState>& enumTable(CaptureState)
{
    static const auto table = EnumTable<CaptureState>::withFallback(CaptureState::completed,
                                                                    {
                                                                        {CaptureState::recording, "recording"},
                                                                        {CaptureState::finishing, "finishing"},
                                                                        {CaptureState::completed, "completed"},
                                                                        {CaptureState::recovered, "recovered"},
                                                                    });
    return table;
}

QString rawValue(DeliveryState state);
QString rawValue(CaptureState state);
DeliveryState deliveryStateFromRaw(const QString& raw);
CaptureState captureStateFromRaw(const std::optional<QString>& raw);

class StoredMeeting final : public QObject, public std::enable_shared_from_this<StoredMeeting> {
    Q_OBJECT

public:
    // The stored values, in the order of the record's declaration.
    enum class Property {
        id,
        title,
        startedAt,
        durationSeconds,
        language,
        rawText,
        segmentsJSON,
        notesJSON,
        microphoneAudioPath,
        systemAudioPath,
        deliveryStateRaw,
        deliveryError,
        remoteTranscriptID,
        linkedDealID,
        linkedContactID,
        aiSummary,
        aiActionItemsJSON,
        aiInternalItemsJSON,
        internalItemsSentAt,
        systemAudioMissing,
        templateKey,
        templateSectionsJSON,
        translationsJSON,
        attendeesJSON,
        speakerDisclosure,
        deliverAsText,
        audioBackedUpAt,
        liveTranscriptPartial,
        ownerSubject,
        captureStateRaw,
        deletedAt,
        ownerEmail,
        lastCheckpointAt,
        recoveredFrom,
        callStageJSON,
        remoteOrigin,
    };
    // The index of a property among the stored values.
    static constexpr std::size_t slot(Property property) { return static_cast<std::size_t>(property); }
    Q_ENUM(Property)
    static constexpr int propertyCount = 36;

    // One stored value as the record holds it: absent, text, number (times
    // as seconds since 1970), truth value or bytes.
    using Value = std::variant<std::monostate, QString, double, bool, QByteArray>;

    // A new record, not yet in any context: every optional value absent,
    // duration 0, empty transcript text, delivery "pending", system audio present.
    StoredMeeting(const QString& id, const QString& title, Date startedAt, const QString& language,
                  const std::optional<QString>& ownerSubject);
    static StoredMeetingPtr make(const QString& id, const QString& title, Date startedAt, const QString& language,
                                 const std::optional<QString>& ownerSubject);
    // A new record, not yet in any context, holding every value of a row read
    // from another library's file (StoredRow.h), exactly as it stood there.
    static StoredMeetingPtr withStoredValues(const std::array<Value, propertyCount>& values);
    ~StoredMeeting() override;

    // ---- stored values
    QString id() const;
    void setId(const QString& value);
    QString title() const;
    void setTitle(const QString& value);
    Date startedAt() const;
    void setStartedAt(Date value);
    double durationSeconds() const;
    void setDurationSeconds(double value);
    QString language() const;
    void setLanguage(const QString& value);
    // The stored text, or when none is stored (a recorded meeting keeps
    // none) the text of the segments and notes.
    QString rawText() const;
    void setRawText(const QString& value);
    std::optional<QByteArray> segmentsJSON() const;
    void setSegmentsJSON(const std::optional<QByteArray>& value);
    std::optional<QByteArray> notesJSON() const;
    void setNotesJSON(const std::optional<QByteArray>& value);
    std::optional<QString> microphoneAudioPath() const;
    void setMicrophoneAudioPath(const std::optional<QString>& value);
    std::optional<QString> systemAudioPath() const;
    void setSystemAudioPath(const std::optional<QString>& value);
    QString deliveryStateRaw() const;
    void setDeliveryStateRaw(const QString& value);
    std::optional<QString> deliveryError() const;
    void setDeliveryError(const std::optional<QString>& value);
    std::optional<QString> remoteTranscriptID() const;
    void setRemoteTranscriptID(const std::optional<QString>& value);
    std::optional<QString> linkedDealID() const;
    void setLinkedDealID(const std::optional<QString>& value);
    std::optional<QString> linkedContactID() const;
    void setLinkedContactID(const std::optional<QString>& value);
    std::optional<QString> aiSummary() const;
    void setAiSummary(const std::optional<QString>& value);
    std::optional<QByteArray> aiActionItemsJSON() const;
    void setAiActionItemsJSON(const std::optional<QByteArray>& value);
    std::optional<QByteArray> aiInternalItemsJSON() const;
    void setAiInternalItemsJSON(const std::optional<QByteArray>& value);
    std::optional<Date> internalItemsSentAt() const;
    void setInternalItemsSentAt(const std::optional<Date>& value);
    bool systemAudioMissing() const;
    void setSystemAudioMissing(bool value);
    // Its stored row could not be read (a damaged page of the library): its
    // transcript, notes and the other large values read as empty, and a
    // save of it fails. Reads the row first where it has not been read.
    bool isUnreadable() const;
    std::optional<QString> templateKey() const;
    void setTemplateKey(const std::optional<QString>& value);
    std::optional<QByteArray> templateSectionsJSON() const;
    void setTemplateSectionsJSON(const std::optional<QByteArray>& value);
    std::optional<QByteArray> translationsJSON() const;
    void setTranslationsJSON(const std::optional<QByteArray>& value);
    std::optional<QByteArray> attendeesJSON() const;
    void setAttendeesJSON(const std::optional<QByteArray>& value);
    std::optional<QString> speakerDisclosure() const;
    void setSpeakerDisclosure(const std::optional<QString>& value);
    std::optional<bool> deliverAsText() const;
    void setDeliverAsText(const std::optional<bool>& value);
    std::optional<Date> audioBackedUpAt() const;
    void setAudioBackedUpAt(const std::optional<Date>& value);
    std::optional<bool> liveTranscriptPartial() const;
    void setLiveTranscriptPartial(const std::optional<bool>& value);
    std::optional<QString> ownerSubject() const;
    void setOwnerSubject(const std::optional<QString>& value);
    std::optional<QString> captureStateRaw() const;
    void setCaptureStateRaw(const std::optional<QString>& value);
    std::optional<Date> deletedAt() const;
    void setDeletedAt(const std::optional<Date>& value);
    std::optional<QString> ownerEmail() const;
    void setOwnerEmail(const std::optional<QString>& value);
    std::optional<Date> lastCheckpointAt() const;
    void setLastCheckpointAt(const std::optional<Date>& value);
    std::optional<QString> recoveredFrom() const;
    void setRecoveredFrom(const std::optional<QString>& value);
    std::optional<QByteArray> callStageJSON() const;
    void setCallStageJSON(const std::optional<QByteArray>& value);
    std::optional<QString> remoteOrigin() const;
    void setRemoteOrigin(const std::optional<QString>& value);

    // ---- typed accessors. A JSON column that is absent or does not decode
    // reads as the empty value and keeps its bytes; a write encodes the whole
    // value (an empty list as [], an empty map as {}).
    DeliveryState deliveryState() const;
    void setDeliveryState(DeliveryState state);
    CaptureState captureState() const;
    void setCaptureState(CaptureState state);
    // Decoded once per distinct column content: views read it on every redraw.
    QList<meeting::TranscriptSegment> segments() const;
    void setSegments(const QList<meeting::TranscriptSegment>& segments);
    QList<meeting::MeetingNote> notes() const;
    void setNotes(const QList<meeting::MeetingNote>& notes);
    QList<meeting::MeetingAttendee> attendees() const;
    void setAttendees(const QList<meeting::MeetingAttendee>& attendees);
    QStringList aiActionItems() const;
    void setAiActionItems(const QStringList& items);
    QList<meeting::InternalItemSummary> aiInternalItems() const;
    void setAiInternalItems(const QList<meeting::InternalItemSummary>& items);
    QList<meeting::MeetingNoteSection> templateSections() const;
    void setTemplateSections(const QList<meeting::MeetingNoteSection>& sections);
    QMap<QString, meeting::StoredTranslation> translations() const;
    void setTranslations(const QMap<QString, meeting::StoredTranslation>& translations);
    std::optional<meeting::MeetingCallStage> callStage() const;
    void setCallStage(const std::optional<meeting::MeetingCallStage>& stage);

    // ---- derived values
    // "recording" or "finishing", exactly.
    bool isInCapture() const;
    // Delivery may act on it by itself: not in capture, and not a recovered
    // meeting whose delivery is still pending (it waits for the user's look).
    bool isDeliveryCandidate() const;
    bool isLinkedToCrm() const;
    // The track files that exist on disk, microphone first. Touches the disk.
    QStringList audioFilePaths() const;
    qint64 audioFileBytes() const;
    // Audio on this computer that was never delivered whole.
    bool hasOnlyLocalAudio() const;
    bool isOwned(const std::optional<QString>& subject) const;
    // Removed from its context, saved or not yet.
    bool isDeletedFromContext() const { return tracking_.pendingDelete; }
    // Held by a context (fetched or inserted, and not deleted by a save since).
    bool isAttachedToContext() const { return tracking_.tracker != nullptr; }
    std::optional<RecoveryNote> recoveryNote() const;
    bool effectiveDeliverAsText() const;
    // The first self attendee's name, else "Io".
    QString ownSpeakerName() const;

    // ---- operations
    // Deletes the track files and forgets both paths; does not save. Only a
    // file that resolves inside `recordingsFolder` is deleted: a path that
    // points elsewhere is forgotten but its file is left alone.
    void removeAudioFiles(const QString& recordingsFolder);
    // Copies the 36 stored values of `other`, id included, exactly as stored.
    void copyValues(const StoredMeeting& other);

    // The value of a property as stored (for the store and for copies).
    Value value(Property property) const;

    // ---- list filters: order kept, records shared
    static QList<StoredMeetingPtr> excludingCaptureInProgress(const QList<StoredMeetingPtr>& meetings);
    // The records that are delivery candidates and not excluded.
    static QList<StoredMeetingPtr> deliveryCandidates(const QList<StoredMeetingPtr>& meetings,
                                                      const QSet<QString>& excluding);

    // The segment column decoded; absent or undecodable gives an empty list.
    static QList<meeting::TranscriptSegment> decodeSegments(const std::optional<QByteArray>& data);

    static const char* propertyName(Property property);

signals:
    void propertyChanged(talvo::library::StoredMeeting::Property property);

private:
    // The unit of work that tracks the record reaches its values and
    // bookkeeping through MeetingTracker alone (MeetingTracker.h).
    friend class MeetingTracker;
    struct RowTag {};

public:
    // A record materialised from a stored row; only the store makes these.
    explicit StoredMeeting(RowTag);

private:
    // The bookkeeping of the unit of work that tracks the record.
    struct Tracking {
        std::bitset<propertyCount> changed; // values written since the last save
        qint64 rowId = 0;                   // 0 until a save gave the record a row
        bool detailsLoaded = true;          // false while the large columns are still on disk
        bool segmentRowsNewer = false;      // the segments on disk are newer than the value here
        bool segmentsInRows = false;        // the segments on disk are rows of their own, not the column
        bool queued = false;                // held by the tracker until the next save
        bool pendingInsert = false;         // inserted, not yet written
        bool pendingDelete = false;         // removed, row not yet deleted
        bool failureReported = false;       // the pending change failed a save that reported it; cleared by a change
        bool detailsUnreadable = false;     // the last reading of the deferred columns failed, and was logged
        MeetingTracker* tracker = nullptr;  // the unit of work the record belongs to, if any
    };

    const QString& textValue(Property property) const;
    std::optional<QString> optionalText(Property property) const;
    std::optional<QByteArray> optionalBytes(Property property) const;
    std::optional<Date> optionalDate(Property property) const;
    std::optional<bool> optionalBool(Property property) const;
    void assign(Property property, Value value);
    template <class T>
    void writeJson(Property property, const T& value);
    // Reads the deferred columns through the tracker when the value of
    // `property` here may be older than the one on disk.
    void ensureDetails(Property property) const;

    std::array<Value, propertyCount> values_;
    Tracking tracking_;

    struct DecodedSegmentsCache {
        std::optional<QByteArray> source;
        std::optional<QList<meeting::TranscriptSegment>> decoded;
    };
    mutable DecodedSegmentsCache segmentsCache_;
};

} // namespace talvo::library
