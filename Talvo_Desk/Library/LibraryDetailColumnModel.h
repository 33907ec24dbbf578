#pragma once

// The library window's detail column: whether it shows the selected meeting
// or a stage ("meeting", "readingBack", "restoring", "signedOut", "welcome" or
// "empty"), with the stage's title and line under it; "loading", with no
// title, while the window's first listing is read and nothing shows yet.
// "readingBack" while the library is read back from a store set aside as
// damaged, with how far it came. Tells its column only when one of these
// reads differently. Main thread only.

#include "Talvo_Desk/Common/PropertySnapshot.h"

#include <QObject>
#include <QString>
#include <QtQmlIntegration>

namespace talvo::desk {

class LibraryViewModel;

class LibraryDetailColumnModel final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the library window's model")
    Q_PROPERTY(QString stage READ stage NOTIFY changed)
    Q_PROPERTY(QString stageTitle READ stageTitle NOTIFY changed)
    Q_PROPERTY(QString stageDetail READ stageDetail NOTIFY changed)
    // The part of the reading back done, from 0 to 1; -1 while not known yet.
    Q_PROPERTY(double readBackProgress READ readBackProgress NOTIFY changed)

public:
    // The library must outlive the model.
    explicit LibraryDetailColumnModel(LibraryViewModel& library, QObject* parent = nullptr);

    QString stage() const;
    QString stageTitle() const;
    QString stageDetail() const;
    double readBackProgress() const;

    // Signals `changed` as LibraryViewModel::viewReadsDifferently says.
    void refresh(bool quietly = false);

signals:
    void changed();

private:
    LibraryViewModel& library_;
    PropertySnapshot shown_;
};

} // namespace talvo::desk
