#pragma once

// The library sidebar's utility rows under the list: the other accounts'
// meetings, the held recordings, the trash, each with its count, shown once
// the sign-in is known. Tells its rows only when one of its values reads
// differently. Main thread only.

#include "Talvo_Desk/Common/PropertySnapshot.h"

#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQmlIntegration>

namespace talvo::desk {

class LibraryEnvironment;
class LibraryViewModel;

class LibraryExtrasModel final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the library window's model")
    Q_PROPERTY(bool isShown READ isShown NOTIFY changed)
    Q_PROPERTY(QVariantList rows READ rows NOTIFY changed)

public:
    // Both must outlive the model.
    LibraryExtrasModel(LibraryViewModel& library, LibraryEnvironment& environment, QObject* parent = nullptr);

    bool isShown() const;
    int heldCount() const;
    // The rows that are shown: {id, symbol, title, count, help}.
    QVariantList rows() const;
    // A row's sheet: "trash", "otherAccounts" or "held".
    Q_INVOKABLE void open(const QString& id);

    // Signals `changed` as LibraryViewModel::viewReadsDifferently says.
    void refresh(bool quietly = false);

signals:
    void changed();

private:
    LibraryViewModel& library_;
    LibraryEnvironment& environment_;
    PropertySnapshot shown_;
};

} // namespace talvo::desk
