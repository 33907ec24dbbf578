#pragma once

// The library sidebar's list and its header: the state the list is in
// ("skeleton", "emptySearch", "list" or "empty"; "loading", showing nothing,
// while the window's first listing is read, or "list" once its first rows
// are made meanwhile), the count of what it lists,
// the row the keyboard is on, and what clicks and keys on the rows do (the
// selection, the rename). The selection itself is the library's; this model
// tells its views only when one of its own values reads differently. Main
// thread only.

#include "Talvo_Desk/Common/PropertySnapshot.h"

#include <QObject>
#include <QString>
#include <QtQmlIntegration>

namespace talvo::desk {

class LibraryMeetingList;
class LibraryViewModel;

class LibraryListingModel final : public QObject {
    Q_OBJECT
    Q_MOC_INCLUDE("Talvo_Desk/Library/LibraryMeetingList.h")
    QML_ELEMENT
    QML_UNCREATABLE("made by the library window's model")
    Q_PROPERTY(talvo::desk::LibraryMeetingList* meetings READ meetings CONSTANT)
    Q_PROPERTY(QString listState READ listState NOTIFY changed)
    Q_PROPERTY(int listedCount READ listedCount NOTIFY changed)
    Q_PROPERTY(QString listedCountText READ listedCountText NOTIFY changed)
    Q_PROPERTY(bool hasSelection READ hasSelection NOTIFY changed)
    Q_PROPERTY(int keyboardRow READ keyboardRow NOTIFY changed FINAL)

public:
    // The library must outlive the model.
    explicit LibraryListingModel(LibraryViewModel& library, QObject* parent = nullptr);

    LibraryMeetingList* meetings() const;
    QString listState() const;
    int listedCount() const;
    QString listedCountText() const;
    bool hasSelection() const;
    int keyboardRow() const;

    Q_INVOKABLE void handleRowClick(const QString& id, int modifiers);
    // -1 up, +1 down.
    Q_INVOKABLE void moveSelection(int direction);
    Q_INVOKABLE void openKeyboardRow();
    Q_INVOKABLE bool handleExitCommand();
    Q_INVOKABLE void trashSelection();
    Q_INVOKABLE void goHome();
    Q_INVOKABLE void beginRename(const QString& id);
    Q_INVOKABLE void commitRename(const QString& draft, const QString& id);
    Q_INVOKABLE void cancelRename();
    // F2: renames the meeting shown, when it is in the list.
    Q_INVOKABLE void renameSelection();

    // Asks the list to bring this row into view.
    void reveal(int row) { emit revealRequested(row); }
    // Asks the list to make the rows in view now, from the meetings it has,
    // before the window's first frame would.
    void layOutRows() { emit rowsWanted(); }

    // Signals `changed` as LibraryViewModel::viewReadsDifferently says.
    void refresh(bool quietly = false);

signals:
    void changed();
    // The row of a meeting should come into view (keyboard moves).
    void revealRequested(int row);
    // The rows in view should be made now (layOutRows).
    void rowsWanted();

private:
    LibraryViewModel& library_;
    PropertySnapshot shown_;
};

} // namespace talvo::desk
