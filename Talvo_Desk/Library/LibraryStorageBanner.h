#pragma once

// The warning strip along the bottom of the library window while the store
// is not in its normal state: a recovery choice is waiting, the library runs
// in memory only, or saves have failed (dismissable until the next failure).
// Main thread only.

#include <QObject>
#include <QString>
#include <QtQmlIntegration>

namespace talvo::library {
class MeetingStore;
}

namespace talvo::desk {

class LibraryStorageBanner final : public QObject {
    Q_OBJECT
    // The view of the same name draws it.
    QML_NAMED_ELEMENT(LibraryStorageBannerModel)
    QML_UNCREATABLE("made by the library's view model")
    Q_PROPERTY(bool isShown READ isShown NOTIFY changed)
    Q_PROPERTY(QString text READ text NOTIFY changed)
    Q_PROPERTY(bool canDismiss READ canDismiss NOTIFY changed)

public:
    enum class Kind { none, recoveryChoice, inMemory, persistFailed };

    explicit LibraryStorageBanner(library::MeetingStore& store, QObject* parent = nullptr);

    Kind kind() const;
    bool isShown() const { return kind() != Kind::none; }
    QString text() const;
    bool canDismiss() const { return kind() == Kind::persistFailed; }
    // Forgets the failed saves: the banner goes until the next one.
    Q_INVOKABLE void dismiss();

signals:
    void changed();

private:
    library::MeetingStore& store_;
};

} // namespace talvo::desk
