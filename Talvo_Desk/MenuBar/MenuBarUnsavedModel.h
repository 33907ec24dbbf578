#pragma once

// The finished meetings the store refused, as the tray window lists them:
// the last failure, how many wait, whether their rescue copies are missing
// or reduced, and the retry. Signals only when a value reads differently.
// Main thread only.

#include "Talvo_Desk/MenuBar/MenuBarPartModel.h"

#include <QObject>
#include <QString>
#include <QtQmlIntegration>

namespace talvo::desk {

class MenuBarEnvironment;

class MenuBarUnsavedModel final : public talvo::desk::MenuBarPartModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the tray window's model")
    Q_PROPERTY(bool showsUnsaved READ showsUnsaved NOTIFY changed)
    Q_PROPERTY(QString unsavedErrorText READ unsavedErrorText NOTIFY changed)
    Q_PROPERTY(QString unsavedCountText READ unsavedCountText NOTIFY changed)
    // "none", "failed" or "reduced".
    Q_PROPERTY(QString rescueKind READ rescueKind NOTIFY changed)

public:
    // The environment must outlive the model.
    explicit MenuBarUnsavedModel(MenuBarEnvironment& environment, QObject* parent = nullptr);

    bool showsUnsaved() const;
    QString unsavedErrorText() const;
    QString unsavedCountText() const;
    QString rescueKind() const;
    Q_INVOKABLE void retryUnsaved();
};

} // namespace talvo::desk
