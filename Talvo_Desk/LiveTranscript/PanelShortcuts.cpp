#include "Talvo_Desk/LiveTranscript/PanelShortcuts.h"

#include <QKeySequence>

namespace talvo::desk {

QString PanelShortcut::label() const
{
    return QKeySequence(QKeyCombination(keys, Qt::Key_T)).toString(QKeySequence::NativeText);
}

} // namespace talvo::desk
