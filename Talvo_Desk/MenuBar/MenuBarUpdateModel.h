#pragma once

// The tray window's release banner: the newer release the update check
// found, its notes, and its download link, offered only for an https
// address or http to this machine (a manifest must not make the desktop
// open a file or start a program). Signals only when a value reads
// differently. Main thread only.

#include "Talvo_Desk/MenuBar/MenuBarPartModel.h"

#include <QObject>
#include <QString>
#include <QtQmlIntegration>

namespace talvo::desk {

class MenuBarEnvironment;

class MenuBarUpdateModel final : public talvo::desk::MenuBarPartModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the tray window's model")
    Q_PROPERTY(bool showsUpdate READ showsUpdate NOTIFY changed)
    Q_PROPERTY(QString updateTitle READ updateTitle NOTIFY changed)
    Q_PROPERTY(QString updateNotes READ updateNotes NOTIFY changed)
    Q_PROPERTY(bool showsUpdateLink READ showsUpdateLink NOTIFY changed)

public:
    // The environment must outlive the model; the model follows its update check.
    explicit MenuBarUpdateModel(MenuBarEnvironment& environment, QObject* parent = nullptr);

    bool showsUpdate() const;
    QString updateTitle() const;
    QString updateNotes() const;
    bool showsUpdateLink() const;
    Q_INVOKABLE void openUpdateLink();
};

} // namespace talvo::desk
