#include "DesignKit/DesignKit.h"

#include "DesignKit/Appearance.h"
#include "DesignKit/SymbolIcons.h"

#include <QQmlEngine>

// Made by the QML module's type registration, whose object also registers
// the module when the program starts. The library is static: a reference
// to it keeps that object (and with it the module) in every program that
// installs the design system.
void qml_register_types_DesignKit();

namespace talvo::designkit {

void installDesignKit(QQmlEngine& engine, Appearance& appearance)
{
    // Read through a volatile pointer, so that no optimiser drops the reference.
    static void (*volatile const keepModule)() = &qml_register_types_DesignKit;
    (void)keepModule;
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    engine.addImageProvider(QStringLiteral("symbol"), new symbols::ImageProvider);
    symbols::prepareIconTheme();
    Appearance::installInto(engine, appearance);
}

} // namespace talvo::designkit
