#pragma once

// What a series of applied discovery suggestions did, grouped by effect:
// deals linked, tasks created, contacts added, records updated, deals created,
// quotes prepared, records merged and the rest. Computed on the client, a pure
// function of its entries; nothing here travels on the wire.

#include "Models/Discovery/DiscoveryRecords.h"
#include "Models/Discovery/DiscoverySuggestion.h"

#include <QList>
#include <QString>

#include <optional>

namespace talvo::models {

// A CRM record named on the receipt; its identity is its kind and id.
struct DiscoveryRecordRef {
    enum class Kind { deal, contact, company };

    Kind kind = Kind::deal;
    QString id;
    QString label;

    // "deal", "contact" or "company", exactly; nothing for any other text.
    static std::optional<Kind> kindFromText(const QString& text);

    friend bool operator==(const DiscoveryRecordRef&, const DiscoveryRecordRef&) = default;
};

// One applied suggestion, with the corrections sent and what the service answered.
struct DiscoveryReceiptEntry {
    DiscoverySuggestion suggestion;
    std::optional<DiscoveryApplyOverrides> overrides;
    // Title of the deal that the overrides' `linkDealId` names.
    std::optional<QString> overrideDealTitle;
    std::optional<QString> entityType;
    std::optional<QString> entityId;
    std::optional<QString> dealId;
};

namespace discovery {
// A kind of nothing means any kind.
std::optional<DiscoveryRecordRef> subjectRef(const DiscoverySuggestion& suggestion,
                                             std::optional<DiscoveryRecordRef::Kind> kind);
std::optional<DiscoveryRecordRef> appliedEntityRef(const DiscoveryReceiptEntry& entry,
                                                   std::optional<DiscoveryRecordRef::Kind> kind);
std::optional<DiscoveryRecordRef> linkTargetRef(const DiscoveryReceiptEntry& entry);
std::optional<DiscoveryRecordRef> mergeTargetRef(const DiscoveryReceiptEntry& entry);
} // namespace discovery

class DiscoveryReceipt {
public:
    struct Group {
        // Every entry recorded, also those that named no record or a record already listed.
        qint64 count = 0;
        // Distinct records in the order first seen.
        QList<DiscoveryRecordRef> targets;
        std::optional<QString> firstLabel;

        void add(const std::optional<DiscoveryRecordRef>& ref, const std::optional<QString>& label);
        friend bool operator==(const Group&, const Group&) = default;
    };

    struct TaskLine {
        QString title;
        std::optional<Date> dueDate;

        // The task an entry created: nothing when every candidate title is blank.
        static std::optional<TaskLine> of(const DiscoveryReceiptEntry& entry);
        friend bool operator==(const TaskLine&, const TaskLine&) = default;
    };

    static constexpr qint64 appliedWeight = 18;

    DiscoveryReceipt() = default;
    explicit DiscoveryReceipt(const QList<DiscoveryReceiptEntry>& entries);

    void record(const DiscoveryReceiptEntry& entry);

    bool isEmpty() const { return appliedCount == 0; }
    qint64 weightedAppliedCount() const { return appliedCount * appliedWeight; }

    Group links;
    // True while every link came from an e-mail.
    bool linksAllEmail = true;
    QList<TaskLine> tasks;
    Group contactsAdded;
    Group updated;
    Group dealsCreated;
    Group quotesPrepared;
    Group merged;
    qint64 otherCount = 0;
    qint64 appliedCount = 0;

    friend bool operator==(const DiscoveryReceipt&, const DiscoveryReceipt&) = default;
};

} // namespace talvo::models
