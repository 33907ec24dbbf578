/*
 * Builds a hot key's label from its code, modifiers and name.
 */
#include "Talvo_Desk/Common/AppHotKeys.h"

namespace talvo::desk {

QString AppHotKey::label() const { return platform::GlobalHotKey::displayString(keyCode, modifiers, keyName()); }

} // namespace talvo::desk
