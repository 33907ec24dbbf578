#pragma once

// What the review screen holds while the user decides: which loaded contacts
// stay and which go, the counts and main action it shows, and the batches in
// which the final choice goes to the service. Also the count format of its
// texts and when the reminder about waiting contacts shows. Plain values.

#include "Models/AddressBook/AddressBookReview.h"

#include <QList>
#include <QLocale>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QUuid>

#include <optional>

namespace talvo::models {

struct AddressBookReviewBatch {
    QUuid key; // fresh for every batch; the idempotency key of its request
    AddressBookReviewApplyRequest request;

    // The key as the service receives it: upper-case, without braces.
    QString keyText() const;
    qsizetype itemCount() const { return request.keep.size() + request.personal.size() + request.remove.size(); }

    friend bool operator==(const AddressBookReviewBatch&, const AddressBookReviewBatch&) = default;
};

namespace AddressBookReviewPlanner {

inline constexpr qsizetype batchSize = 100;

// One action per identifier, in order: kept ones that the service already
// keeps are left out, the others are kept; the rest are removed or set aside.
// Cut into slices of `size` (at least 1).
QList<AddressBookReviewBatch> batches(const QStringList& itemIds, const QSet<QString>& toKeep, bool removeUnkept,
                                      const QSet<QString>& alreadyKept, qsizetype size = batchSize);

} // namespace AddressBookReviewPlanner

class AddressBookReviewBoard {
public:
    struct Action {
        enum class Kind { remove, keep, none };
        Kind kind = Kind::none;
        qint64 count = 0;

        static Action remove(qint64 count) { return {Kind::remove, count}; }
        static Action keep(qint64 count) { return {Kind::keep, count}; }
        static Action none() { return {}; }
        friend bool operator==(const Action&, const Action&) = default;
    };

    AddressBookReviewBoard() = default;
    explicit AddressBookReviewBoard(const QList<AddressBookReviewItem>& items);

    // A contact already loaded is skipped, whatever the new page says of it.
    void add(const QList<AddressBookReviewItem>& items);
    // Identifiers that no loaded contact has are ignored.
    void setKept(const QStringList& ids, bool kept);
    bool isKept(const QString& id) const { return toKeep_.contains(id); }

    qint64 keepCount() const { return toKeep_.size(); }
    qint64 removeCount() const { return itemIds_.size() - toKeep_.size(); }
    // Kept by the user and not yet kept on the service.
    qint64 newlyKeptCount() const { return toKeep_.size() - stayingCount_; }
    Action primaryAction() const;

    QList<AddressBookReviewBatch> batches(bool removeUnkept,
                                          qsizetype size = AddressBookReviewPlanner::batchSize) const;

    const QStringList& itemIds() const { return itemIds_; }
    const QSet<QString>& toKeep() const { return toKeep_; }
    qint64 stayingCount() const { return stayingCount_; }
    const QSet<QString>& known() const { return known_; }
    const QSet<QString>& alreadyKept() const { return alreadyKept_; }

    friend bool operator==(const AddressBookReviewBoard&, const AddressBookReviewBoard&) = default;

private:
    QStringList itemIds_;
    QSet<QString> toKeep_;
    qint64 stayingCount_ = 0;
    QSet<QString> known_;
    QSet<QString> alreadyKept_;
};

namespace AddressBookReviewFormat {
// Digits grouped by threes with the locale's grouping separator ("." when it
// has none), "-" before a negative value.
QString count(qint64 value, const QLocale& locale);
} // namespace AddressBookReviewFormat

struct AddressBookNoticeState {
    std::optional<qint64> dismissedCount; // waiting contacts when last dismissed
    bool autoOpened = false;

    // Something waits, and more than when the user last dismissed the reminder.
    bool shouldShowNotice(qint64 pendingCount) const;
    bool shouldAutoOpen(std::optional<qint64> pendingCount) const;
    void dismiss(qint64 pendingCount) { dismissedCount = pendingCount; }
    // Lowers the mark after contacts were cleared, so new arrivals above it show again.
    void reconcile(qint64 pendingCount);

    friend bool operator==(const AddressBookNoticeState&, const AddressBookNoticeState&) = default;
};

} // namespace talvo::models
