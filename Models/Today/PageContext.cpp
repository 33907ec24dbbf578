/*
 * Builds the list of context capsules for a page and reduces it to the fields of one page context.
 * The builder functions choose capsules from the ids at hand and treat an empty id like an absent
 * one. keptIndices then applies the removed positions and the rule that a day and a record exclude
 * each other, and pageContext fills the fields from what remains. The functions keep no state
 * between calls.
 */
#include "Models/Today/PageContext.h"

#include <algorithm>

namespace talvo::models::OggiThreadContext {

namespace {

// Present and not empty; spaces count as content.
bool pageContextHasContent(const std::optional<QString>& text) { return text && !text->isEmpty(); }

bool pageContextHasDay(const QList<OggiContextCapsule>& capsules)
{
    return std::any_of(capsules.cbegin(), capsules.cend(),
                       [](const OggiContextCapsule& c) { return c.kind == OggiContextCapsule::Kind::day; });
}

} // namespace

const QList<QString>& recordEntityTypes()
{
    static const QList<QString> types = {QStringLiteral("deal"), QStringLiteral("contact"), QStringLiteral("company")};
    return types;
}

// The first id with content decides: top message, then deal, then contact, then the bare day. With
// a top message the deal and contact are ignored, and a recap is added only in that case.
QList<OggiContextCapsule> messageCapsules(const QString& day, const std::optional<QString>& topMessageId,
                                          const std::optional<QString>& dealId, const std::optional<QString>& contactId,
                                          const std::optional<QString>& recapId)
{
    if (pageContextHasContent(topMessageId)) {
        QList<OggiContextCapsule> capsules = {OggiContextCapsule::day(day),
                                              OggiContextCapsule::topMessage(*topMessageId)};
        if (pageContextHasContent(recapId))
            capsules.append(OggiContextCapsule::recap(*recapId));
        return capsules;
    }
    if (pageContextHasContent(dealId))
        return {OggiContextCapsule::record(QStringLiteral("deal"), *dealId)};
    if (pageContextHasContent(contactId))
        return {OggiContextCapsule::record(QStringLiteral("contact"), *contactId)};
    return {OggiContextCapsule::day(day)};
}

QList<OggiContextCapsule> dayCapsules(const QString& day, const std::optional<QString>& nextEventId)
{
    QList<OggiContextCapsule> capsules = {OggiContextCapsule::day(day)};
    if (pageContextHasContent(nextEventId))
        capsules.append(OggiContextCapsule::nextEvent(*nextEventId));
    return capsules;
}

// Prefers the deal to the contact as messageCapsules does, but gives nothing when both lack
// content instead of falling back to the day.
std::optional<OggiContextCapsule> subjectCapsule(const std::optional<QString>& dealId,
                                                 const std::optional<QString>& contactId)
{
    if (pageContextHasContent(dealId))
        return OggiContextCapsule::record(QStringLiteral("deal"), *dealId);
    if (pageContextHasContent(contactId))
        return OggiContextCapsule::record(QStringLiteral("contact"), *contactId);
    return std::nullopt;
}

QList<OggiContextCapsule> recordCapsules(const std::optional<QString>& entityType,
                                         const std::optional<QString>& entityId)
{
    // The type must match the list exactly, including case, so an unknown type gives no capsule
    // even with a valid id.
    if (entityType && recordEntityTypes().contains(*entityType) && pageContextHasContent(entityId))
        return {OggiContextCapsule::record(*entityType, *entityId)};
    return {};
}

// Keeps day and next event capsules in their order and drops the rest. The day argument is used
// only when the list has none; a day already there stays even if it differs.
QList<OggiContextCapsule> carriedCapsules(const QList<OggiContextCapsule>& capsules, const QString& day)
{
    QList<OggiContextCapsule> carried;
    for (const OggiContextCapsule& capsule : capsules)
        if (capsule.kind == OggiContextCapsule::Kind::day || capsule.kind == OggiContextCapsule::Kind::nextEvent)
            carried.append(capsule);
    if (!pageContextHasDay(carried))
        carried.prepend(OggiContextCapsule::day(day));
    return carried;
}

// Returns positions in the original list, and the removed set must refer to that same list. For
// day, top message, record: nothing removed keeps 0 and 1; removing 0 keeps only 2, the record.
QList<qint64> keptIndices(const QList<OggiContextCapsule>& capsules, const QSet<qint64>& removed)
{
    using Kind = OggiContextCapsule::Kind;
    // Found in a pass of its own, because a removed day also decides about capsules that stand
    // before it.
    bool dayRemoved = false;
    for (qint64 i = 0; i < capsules.size(); ++i)
        if (capsules[i].kind == Kind::day && removed.contains(i))
            dayRemoved = true;
    const bool hasDay = pageContextHasDay(capsules);
    const bool dayKept = hasDay && !dayRemoved;
    QList<qint64> kept;
    for (qint64 i = 0; i < capsules.size(); ++i) {
        if (removed.contains(i))
            continue;
        const bool isRecord = capsules[i].kind == Kind::record;
        // Removing the day drops everything but records; a day still present hides them. In a list
        // without a day neither applies, and only the removed positions go.
        if ((dayRemoved && !isRecord) || (dayKept && isRecord))
            continue;
        kept.append(i);
    }
    return kept;
}

OggiPageContextFields pageContext(const QList<OggiContextCapsule>& capsules, const QSet<qint64>& removed)
{
    using Kind = OggiContextCapsule::Kind;
    QList<OggiContextCapsule> kept;
    for (const qint64 i : keptIndices(capsules, removed))
        kept.append(capsules[i]);

    OggiPageContextFields fields;
    const auto day = std::find_if(kept.cbegin(), kept.cend(), [](const auto& c) { return c.kind == Kind::day; });
    // A kept day wins and fills both the entity id and the date. No record can be in the list
    // here, since keptIndices hides records beside a day.
    if (day != kept.cend()) {
        fields.entityType = QStringLiteral("today");
        fields.entityId = day->value;
        fields.date = day->value;
        // If a kind occurs twice, the later capsule overwrites the earlier.
        for (const OggiContextCapsule& capsule : kept) {
            if (capsule.kind == Kind::topMessage)
                fields.topMessageId = capsule.value;
            else if (capsule.kind == Kind::nextEvent)
                fields.nextEventId = capsule.value;
            else if (capsule.kind == Kind::recap)
                fields.recapId = capsule.value;
        }
        return fields;
    }
    const auto record = std::find_if(kept.cbegin(), kept.cend(), [](const auto& c) { return c.kind == Kind::record; });
    // Without a day only the first record counts. With no record either, the fields keep their
    // defaults, even if other capsules were kept.
    if (record != kept.cend()) {
        fields.entityType = record->entityType;
        fields.entityId = record->value;
    }
    return fields;
}

} // namespace talvo::models::OggiThreadContext
