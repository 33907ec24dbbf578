#pragma once

// The menu of a row of the library's list: its entries for a meeting (rename,
// send to the CRM, transcribe on this computer, move to the trash, the last
// for every selected meeting when the row is one of several), what an entry
// does, and the menu asked for from the keyboard. Main thread only.

#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQmlIntegration>

namespace talvo::desk {

class LibraryEnvironment;
class LibraryViewModel;

class LibraryRowMenuModel final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the library window's model")

public:
    // Both must outlive the model.
    LibraryRowMenuModel(LibraryViewModel& library, LibraryEnvironment& environment, QObject* parent = nullptr);

    // {id, text, symbol, enabled, destructive, shortcut} per entry, {divider: true} between groups.
    Q_INVOKABLE QVariantList entries(const QString& id) const;
    Q_INVOKABLE void trigger(const QString& id, const QString& entryID);
    // The Menu key or Shift+F10: asks the view for the shown meeting's row
    // menu (`requested`), as a right click on its row does.
    Q_INVOKABLE void requestForSelection();

signals:
    // The menu of the meeting at this row of the list should open.
    void requested(int row, const QString& meetingID);

private:
    LibraryViewModel& library_;
    LibraryEnvironment& environment_;
};

} // namespace talvo::desk
