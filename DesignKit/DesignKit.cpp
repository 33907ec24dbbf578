#include "DesignKit/DesignKit.h"

#include "DesignKit/Appearance.h"
#include "DesignKit/SymbolIcons.h"

#include <QQmlEngine>

// Made by the QML module's type registration; referring to it keeps that
// registration (and with it the module) in every program that installs the
// design system, though the library is static.
void qml_register_types_DesignKit();

namespace talvo::designkit {

void installDesignKit(QQmlEngine& engine, Appearance& appearance)
{
    [[maybe_unused]] static void (*const keepModule)() = &qml_register_types_DesignKit;
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    engine.addImageProvider(QStringLiteral("symbol"), new symbols::ImageProvider);
    symbols::prepareIconTheme();
    Appearance::installInto(engine, appearance);
}

} // namespace talvo::designkit
