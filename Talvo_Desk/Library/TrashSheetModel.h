#pragma once

// The trash sheet: the current account's meetings in the trash (the ones
// without owner while signed out), most recently trashed first, each with
// the days left before the automatic purge; restore, and delete for good
// after one confirmation, or two a quarter of a second apart when the meeting
// was never delivered or its audio is only on this computer. The busy check
// runs again before the second confirmation, and inside the purge itself.
// Main thread only.

#include "MeetingLibrary/ListedMeeting.h"
#include "Support/Clock.h"
#include "Talvo_Desk/Common/KeyedRowsModel.h"
#include "Talvo_Desk/Library/DeletionPrompt.h"
#include "Talvo_Desk/Library/LibraryLists.h"

#include <QList>
#include <QObject>
#include <QStringList>
#include <QVariantList>
#include <QtQmlIntegration>

#include <chrono>
#include <optional>

namespace talvo::library {
class MeetingStore;
}

namespace talvo::desk {

class LibraryEnvironment;
class TrashDialogs;

class TrashSheetModel final : public QObject {
    Q_OBJECT
    Q_MOC_INCLUDE("Talvo_Desk/Library/TrashDialogs.h")
    QML_ELEMENT
    QML_UNCREATABLE("made by the library's view model")
    // {id, title, dateText, durationText, daysLeftText, notDelivered, onlyLocal} per meeting,
    // kept by the meeting's id so that a restored or deleted meeting's row alone goes.
    Q_PROPERTY(talvo::desk::KeyedRowsModel* rows READ rowModel CONSTANT)
    Q_PROPERTY(bool isEmpty READ isEmpty NOTIFY rowsChanged)
    Q_PROPERTY(QString subtitle READ subtitle CONSTANT)
    Q_PROPERTY(talvo::desk::TrashDialogs* dialogs READ dialogs CONSTANT)

public:
    // The pause between an alert closing and the next one opening.
    static constexpr Duration alertGap = std::chrono::milliseconds(250);

    TrashSheetModel(library::MeetingStore& store, LibraryEnvironment& environment, const Clock& clock,
                    QObject* parent = nullptr);

    // The store's listing and whose trash to show.
    void setMeetings(const QList<library::ListedMeeting>& all, const LibraryScope& scope);
    // The sheet opens: no prompt, no notice, rows read afresh.
    void reset();

    // The meetings shown, most recently trashed first.
    QStringList trashedIDs() const;
    QVariantList rows() const { return rows_.rows(); }
    KeyedRowsModel* rowModel() { return &rows_; }
    bool isEmpty() const { return rows_.count() == 0; }
    static QString subtitle();
    TrashDialogs* dialogs() const { return dialogs_; }

    // Where the keys go when the rows change under the row that had them:
    // that meeting's row while it is shown, else the row that took its place
    // (the last one when it was the last); -1 with no row.
    Q_INVOKABLE int rowAfterChange(const QString& id, int formerRow) const;

    Q_INVOKABLE void restore(const QString& id);
    // Asks first (or says why it cannot).
    Q_INVOKABLE void purge(const QString& id);
    void confirm(const DeletionPrompt& prompt);

    // "n days left", or kept until the user decides once the 30 days are over
    // or whatever their count when the purge keeps the meeting (never sent, or
    // its audio only on this computer: the exceptions the sheet's header
    // names); empty without a trash date.
    static QString daysLeftText(const std::optional<Date>& deletedAt, Date now, bool keptByThePurge);

signals:
    void rowsChanged();

private:
    // The shown meetings among `ids`, in the sheet's order, as records.
    QList<library::StoredMeetingPtr> shownRecords(const QStringList& ids) const;
    void rebuildRows();

    library::MeetingStore& store_;
    LibraryEnvironment& environment_;
    const Clock& clock_;
    TrashDialogs* dialogs_;
    QList<library::ListedMeeting> trashed_;
    KeyedRowsModel rows_;
};

} // namespace talvo::desk
