#pragma once

// What each part of the tray window shares: the environment it reads, and
// `changed`, signalled only when one of the values the part shows (the
// properties `changed` announces) reads differently than at the last look.
// Main thread only.
//
// A part names this base in full (`talvo::desk::MenuBarPartModel`): Qt 6.4's
// QML type registrar finds a base class by the name as written, and without
// it the part's type would not know its `changed`.

#include "Talvo_Desk/Common/PropertySnapshot.h"

#include <QObject>
#include <QtQmlIntegration>

namespace talvo::desk {

class MenuBarEnvironment;

class MenuBarPartModel : public QObject {
    Q_OBJECT
    QML_ANONYMOUS

public:
    ~MenuBarPartModel() override;

    // Reads the environment again; `changed` when a value reads differently.
    virtual void refresh();

signals:
    void changed();

protected:
    // The environment must outlive the part.
    explicit MenuBarPartModel(MenuBarEnvironment& environment, QObject* parent = nullptr);
    // The first look at what the part shows, at the end of its constructor, once its own fields are set.
    void takeFirstLook() { shown_.update(*this); }

    MenuBarEnvironment& environment_;

private:
    PropertySnapshot shown_;
};

} // namespace talvo::desk
