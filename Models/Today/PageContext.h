#pragma once

// What a conversation with the assistant opened from the today page is
// anchored to (the day, the next event, the top message, the recap or a CRM
// record), which anchors survive the user's removals, and the page-context
// fields that follow from them. Texts are used as the page received them.

#include <QList>
#include <QSet>
#include <QString>

#include <optional>

namespace talvo::models {

struct OggiContextCapsule {
    enum class Kind { day, nextEvent, topMessage, recap, record };
    Kind kind = Kind::day;
    QString value;      // the day, or the identifier of the event, message, recap or record
    QString entityType; // `record` only

    static OggiContextCapsule day(QString d) { return {Kind::day, std::move(d), {}}; }
    static OggiContextCapsule nextEvent(QString id) { return {Kind::nextEvent, std::move(id), {}}; }
    static OggiContextCapsule topMessage(QString id) { return {Kind::topMessage, std::move(id), {}}; }
    static OggiContextCapsule recap(QString id) { return {Kind::recap, std::move(id), {}}; }
    static OggiContextCapsule record(QString entityType, QString entityId)
    {
        return {Kind::record, std::move(entityId), std::move(entityType)};
    }
    friend bool operator==(const OggiContextCapsule&, const OggiContextCapsule&) = default;
};

struct OggiPageContextFields {
    std::optional<QString> entityType; // "today", or a record's type
    std::optional<QString> entityId;
    std::optional<QString> date;
    std::optional<QString> topMessageId;
    std::optional<QString> nextEventId;
    std::optional<QString> recapId;

    bool isEmpty() const { return !entityType; }
    friend bool operator==(const OggiPageContextFields&, const OggiPageContextFields&) = default;
};

namespace OggiThreadContext {

// "deal", "contact", "company", matched exactly.
const QList<QString>& recordEntityTypes();

QList<OggiContextCapsule> messageCapsules(const QString& day, const std::optional<QString>& topMessageId,
                                          const std::optional<QString>& dealId, const std::optional<QString>& contactId,
                                          const std::optional<QString>& recapId);
QList<OggiContextCapsule> dayCapsules(const QString& day, const std::optional<QString>& nextEventId);
std::optional<OggiContextCapsule> subjectCapsule(const std::optional<QString>& dealId,
                                                 const std::optional<QString>& contactId);
QList<OggiContextCapsule> recordCapsules(const std::optional<QString>& entityType,
                                         const std::optional<QString>& entityId);
// The day and next-event capsules, with a day capsule guaranteed at the front when none is there.
QList<OggiContextCapsule> carriedCapsules(const QList<OggiContextCapsule>& capsules, const QString& day);
// While a day capsule stays, records go; once the day is removed, only records stay.
QList<qint64> keptIndices(const QList<OggiContextCapsule>& capsules, const QSet<qint64>& removed);
OggiPageContextFields pageContext(const QList<OggiContextCapsule>& capsules, const QSet<qint64>& removed);

} // namespace OggiThreadContext

} // namespace talvo::models
