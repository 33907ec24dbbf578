#pragma once

// Which of the library window's sheets is open: the trash, the other
// accounts' meetings, the command palette. Each sheet is told only of its own
// opening and closing. A sheet opens afresh every time. Main thread only.

#include <QObject>
#include <QtQmlIntegration>

namespace talvo::desk {

class OtherAccountsModel;
class TrashSheetModel;

class LibrarySheetsModel final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the library window's model")
    Q_PROPERTY(bool trashShown READ trashShown WRITE setTrashShown NOTIFY trashShownChanged)
    Q_PROPERTY(
        bool otherAccountsShown READ otherAccountsShown WRITE setOtherAccountsShown NOTIFY otherAccountsShownChanged)
    Q_PROPERTY(bool paletteShown READ paletteShown WRITE setPaletteShown NOTIFY paletteShownChanged)

public:
    // Both must outlive the model.
    LibrarySheetsModel(TrashSheetModel& trash, OtherAccountsModel& otherAccounts, QObject* parent = nullptr);

    bool trashShown() const { return trashShown_; }
    void setTrashShown(bool shown);
    bool otherAccountsShown() const { return otherAccountsShown_; }
    void setOtherAccountsShown(bool shown);
    bool paletteShown() const { return paletteShown_; }
    void setPaletteShown(bool shown);
    Q_INVOKABLE void togglePalette() { setPaletteShown(!paletteShown_); }

signals:
    void trashShownChanged();
    void otherAccountsShownChanged();
    void paletteShownChanged();

private:
    TrashSheetModel& trash_;
    OtherAccountsModel& otherAccounts_;
    bool trashShown_ = false;
    bool otherAccountsShown_ = false;
    bool paletteShown_ = false;
};

} // namespace talvo::desk
