#pragma once

// How a stored meeting's values read in the interface: the delivery state's
// label, a transcript's speaker, and an internal work item's kind as a
// label, a symbol and a tint.
// The three kinds the client knows ("dev_task", "bureaucracy", "decision")
// are matched as whole texts, exactly; any other kind is shown as written.
// Texts follow the interface's language. Main thread (the text tables).

#include "DesignKit/Palette.h"
#include "MeetingLibrary/StoredMeeting.h"

#include <QString>

namespace talvo::desk {

QString deliveryStateLabel(library::DeliveryState state);

// A speaker as the user reads it, from the label the stored transcript and
// the CRM carry: the labels that name nobody ("Io", "Interlocutore",
// "Interlocutori") in the interface's language, the user's own side as the
// live views call it; a person's name as it is.
QString speakerName(const QString& label);

// The known kind's label, else the kind text itself (empty stays empty).
QString internalItemKindLabel(const QString& kind);
// A symbol of the design: "circle" for a kind the client does not know.
QString internalItemKindSymbol(const QString& kind);
// The palette's task-kind colour: the secondary style for an unknown kind.
designkit::PaletteColor internalItemKindTint(const QString& kind);

} // namespace talvo::desk
