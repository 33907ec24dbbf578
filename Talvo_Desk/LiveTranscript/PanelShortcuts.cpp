#include "Talvo_Desk/LiveTranscript/PanelShortcuts.h"

#include "Platform/HotKeys/GlobalHotKey.h"

namespace talvo::desk {

QString PanelShortcut::label() const
{
    // Named as the global hot keys are, the Super key included.
    return platform::GlobalHotKey::displayString(PanelShortcuts::keyCode, macModifiers, QStringLiteral("T"));
}

} // namespace talvo::desk
