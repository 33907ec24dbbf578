/*
 * Keeps the user's choices over the loaded contacts and turns them into batches for the service.
 * add() registers contacts and sets their starting side through setKept(), the one place that
 * changes toKeep_ and stayingCount_. That count is the size of the overlap of toKeep_ and
 * alreadyKept_, and the counts and main action rely on it. batches() hands the sets to the
 * planner, which changes no state. The number format and the reminder rules stand apart from the
 * board.
 */
#include "Models/AddressBook/AddressBookReviewBoard.h"

#include <algorithm>

namespace talvo::models {

QString AddressBookReviewBatch::keyText() const { return key.toString(QUuid::WithoutBraces).toUpper(); }

QList<AddressBookReviewBatch> AddressBookReviewPlanner::batches(const QStringList& itemIds, const QSet<QString>& toKeep,
                                                                bool removeUnkept, const QSet<QString>& alreadyKept,
                                                                qsizetype size)
{
    // A size of 0 would never advance the slicing loop below.
    const qsizetype sliceSize = std::max<qsizetype>(size, 1);
    enum class Decision { keep, personal, remove };
    QList<std::pair<QString, Decision>> decisions;
    // A repeated id would get two decisions; the board passes none, as add() skips known ids.
    for (const QString& id : itemIds) {
        if (toKeep.contains(id)) {
            if (!alreadyKept.contains(id))
                decisions.append({id, Decision::keep});
        } else {
            // Also reached by a contact the service already keeps, since taking it off the keep
            // side is a change to send.
            decisions.append({id, removeUnkept ? Decision::remove : Decision::personal});
        }
    }

    QList<AddressBookReviewBatch> out;
    // With 250 decisions and a size of 100 the slices are 0-99, 100-199 and 200-249. No decisions
    // give no batches.
    for (qsizetype start = 0; start < decisions.size(); start += sliceSize) {
        // Each call makes new keys, so a retry under the same idempotency key has to reuse the
        // batch it already has.
        AddressBookReviewBatch batch{QUuid::createUuid(), {}};
        const qsizetype end = std::min(decisions.size(), start + sliceSize);
        for (qsizetype i = start; i < end; ++i) {
            const auto& [id, decision] = decisions[i];
            switch (decision) {
            case Decision::keep:
                batch.request.keep.append(id);
                break;
            case Decision::personal:
                batch.request.personal.append(id);
                break;
            case Decision::remove:
                batch.request.remove.append(id);
                break;
            }
        }
        out.append(std::move(batch));
    }
    return out;
}

AddressBookReviewBoard::AddressBookReviewBoard(const QList<AddressBookReviewItem>& items) { add(items); }

void AddressBookReviewBoard::add(const QList<AddressBookReviewItem>& items)
{
    for (const AddressBookReviewItem& item : items) {
        if (known_.contains(item.id))
            continue;
        // known_ and alreadyKept_ must be filled before setKept() runs: it ignores unknown ids and
        // reads alreadyKept_ to count.
        known_.insert(item.id);
        itemIds_.append(item.id);
        if (item.isKept())
            alreadyKept_.insert(item.id);
        if (item.initialList() == AddressBookReviewList::toKeep)
            setKept({item.id}, true);
    }
}

void AddressBookReviewBoard::setKept(const QStringList& ids, bool kept)
{
    for (const QString& id : ids) {
        if (!known_.contains(id))
            continue;
        if (kept) {
            // Keeping the same id twice must not count it twice.
            if (!toKeep_.contains(id)) {
                toKeep_.insert(id);
                if (alreadyKept_.contains(id))
                    ++stayingCount_;
            }
        } else if (toKeep_.remove(id) && alreadyKept_.contains(id)) {
            // remove() is true only if the id was in the set, so a repeated call does not lower
            // the count again.
            --stayingCount_;
        }
    }
}

AddressBookReviewBoard::Action AddressBookReviewBoard::primaryAction() const
{
    // Removals win. With 10 loaded, 7 to keep and 4 of those already kept, this gives remove 3;
    // with all 10 to keep, keep 6.
    if (removeCount() > 0)
        return Action::remove(removeCount());
    if (newlyKeptCount() > 0)
        return Action::keep(newlyKeptCount());
    return Action::none();
}

QList<AddressBookReviewBatch> AddressBookReviewBoard::batches(bool removeUnkept, qsizetype size) const
{
    return AddressBookReviewPlanner::batches(itemIds_, toKeep_, removeUnkept, alreadyKept_, size);
}

QString AddressBookReviewFormat::count(qint64 value, const QLocale& locale)
{
    // Unsigned, so that the smallest 64-bit integer has a magnitude too.
    const quint64 magnitude = value < 0 ? quint64(0) - static_cast<quint64>(value) : static_cast<quint64>(value);
    const QString digits = QString::number(magnitude);
    QString separator = locale.groupSeparator();
    if (separator.isEmpty())
        separator = QStringLiteral(".");

    QString out;
    // A full group of three when the length divides evenly, so no separator leads: 123456 splits
    // as 123 and 456, 1234567 as 1, 234 and 567.
    const qsizetype lead = digits.size() % 3 == 0 ? 3 : digits.size() % 3;
    out.append(digits.left(lead));
    for (qsizetype i = lead; i < digits.size(); i += 3) {
        out.append(separator);
        out.append(digits.mid(i, 3));
    }
    return value < 0 ? QLatin1Char('-') + out : out;
}

bool AddressBookNoticeState::shouldShowNotice(qint64 pendingCount) const
{
    // Dismissed at 5, the notice stays hidden at 5 and returns at 6.
    return pendingCount >= 1 && (!dismissedCount || pendingCount > *dismissedCount);
}

bool AddressBookNoticeState::shouldAutoOpen(std::optional<qint64> pendingCount) const
{
    // An empty count means not known yet and opens nothing. autoOpened is only read here, so the
    // caller has to set it.
    return !autoOpened && pendingCount && *pendingCount > 0;
}

void AddressBookNoticeState::reconcile(qint64 pendingCount)
{
    // Dismissed at 5 with 2 left, the mark drops to 2 and a third contact shows the notice;
    // otherwise it would take a sixth.
    if (dismissedCount && pendingCount < *dismissedCount)
        dismissedCount = pendingCount;
}

} // namespace talvo::models
