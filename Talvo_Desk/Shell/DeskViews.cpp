#include "Talvo_Desk/Shell/DeskViews.h"

#include "DesignKit/DesignKit.h"

#include <QQmlEngine>

// Made by the QML module's type registration (see DesignKit.cpp): the
// reference keeps the module in every program that shows the app's views.
void qml_register_types_TalvoDesk();

namespace talvo::desk {

void installDeskViews(QQmlEngine& engine, designkit::Appearance& appearance)
{
    static void (*volatile const keepModule)() = &qml_register_types_TalvoDesk;
    (void)keepModule;
    designkit::installDesignKit(engine, appearance);
}

} // namespace talvo::desk
