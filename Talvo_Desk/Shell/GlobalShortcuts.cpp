/*
 * Keeps the desktop's registrations in step with the setting: `apply()` reads it and either
 * registers both shortcuts or releases everything. The constructor only listens for changes, so
 * the owner makes the first `apply()` call itself.
 */
#include "Talvo_Desk/Shell/GlobalShortcuts.h"

#include "Platform/HotKeys/GlobalHotKey.h"
#include "Talvo_Desk/Common/AppHotKeys.h"
#include "Talvo_Desk/Common/AppSettings.h"

#include <QPointer>

namespace talvo::desk {

GlobalShortcuts::GlobalShortcuts(Services services, QObject* parent) : QObject(parent), services_(std::move(services))
{
    connect(&services_.settings, &AppSettings::globalHotKeysEnabledChanged, this, &GlobalShortcuts::apply);
}

void GlobalShortcuts::apply()
{
    platform::GlobalHotKey* hotKeys = services_.hotKeys;
    // Without a hot key service nothing is applied, and `applied()` is not emitted either.
    if (!hotKeys)
        return;
    if (!services_.settings.globalHotKeysEnabled()) {
        hotKeys->unregisterAll();
        Q_EMIT applied();
        return;
    }
    // A key pressed while the app ends finds the shortcuts gone and does nothing.
    QPointer<GlobalShortcuts> self(this);
    constexpr AppHotKey record = AppHotKeys::record;
    // The callback may outlive this object in the hot key service, hence the guarded pointer. An
    // action left empty makes the key do nothing.
    hotKeys->registerHotKey(record.slot, record.keyCode, record.modifiers, record.keyName(), [self] {
        if (self && self->services_.toggleRecording)
            self->services_.toggleRecording();
    });
    constexpr AppHotKey notes = AppHotKeys::notes;
    hotKeys->registerHotKey(notes.slot, notes.keyCode, notes.modifiers, notes.keyName(), [self] {
        if (self && self->services_.toggleNotesPanel)
            self->services_.toggleNotesPanel();
    });
    Q_EMIT applied();
}

} // namespace talvo::desk

#include "moc_GlobalShortcuts.cpp"
