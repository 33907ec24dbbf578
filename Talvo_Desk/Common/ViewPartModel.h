#pragma once

// What the model of one part of a view shares with every other part's: a
// `changed` signalled only when one of the values the part shows (the
// properties `changed` announces) reads differently than at the last look.
// The view model that owns the parts derives their values again whenever one
// of its inputs moves and asks each part to look; only the parts whose values
// moved tell their views. Main thread only.
//
// A part names this base in full (`talvo::desk::ViewPartModel`): Qt 6.4's QML
// type registrar finds a base class by the name as written, and without it
// the part's type would not know its `changed`.

#include "Talvo_Desk/Common/PropertySnapshot.h"

#include <QObject>
#include <QtQmlIntegration>

namespace talvo::desk {

class ViewPartModel : public QObject {
    Q_OBJECT
    QML_ANONYMOUS

public:
    ~ViewPartModel() override;

    // Looks at the part's values again; `changed` when one reads differently.
    void refresh();

signals:
    void changed();

protected:
    explicit ViewPartModel(QObject* parent = nullptr);
    // The first look, at the end of the part's constructor, once the fields
    // its values read are set: nobody is told of it.
    void takeFirstLook() { shown_.update(*this); }

private:
    PropertySnapshot shown_;
};

} // namespace talvo::desk
