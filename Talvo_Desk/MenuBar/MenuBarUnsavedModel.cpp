/*
 * Reads the environment's unsaved meetings afresh for each text and passes the retry on to the
 * environment. The last error, not the count, decides whether the section shows.
 */
#include "Talvo_Desk/MenuBar/MenuBarUnsavedModel.h"

#include "MeetingLibrary/UnsavedMeetings.h"
#include "Support/Texts.h"
#include "Talvo_Desk/MenuBar/MenuBarEnvironment.h"

namespace talvo::desk {

MenuBarUnsavedModel::MenuBarUnsavedModel(MenuBarEnvironment& environment, QObject* parent)
    : MenuBarPartModel(environment, parent)
{
    takeFirstLook();
}

bool MenuBarUnsavedModel::showsUnsaved() const { return environment_.unsaved().lastError().has_value(); }

QString MenuBarUnsavedModel::unsavedErrorText() const
{
    const auto error = environment_.unsaved().lastError();
    return error ? text("mac.session.saveFailed %@", *error) : QString();
}

QString MenuBarUnsavedModel::unsavedCountText() const
{
    // A count appears only from two up: 1 gives an empty string, 2 gives the counted text.
    const int count = environment_.unsaved().count();
    return count >= 2 ? text("mac.session.unsavedCount %lld", qint64(count)) : QString();
}

QString MenuBarUnsavedModel::rescueKind() const
{
    const library::UnsavedMeetings& unsaved = environment_.unsaved();
    // Missing copies are tested first, so when some are missing and others reduced the answer is
    // "failed".
    if (!unsaved.missingRescueIDs().isEmpty())
        return QStringLiteral("failed");
    if (!unsaved.reducedRescueIDs().isEmpty())
        return QStringLiteral("reduced");
    return QStringLiteral("none");
}

void MenuBarUnsavedModel::retryUnsaved() { environment_.retryUnsavedMeetings(); }

} // namespace talvo::desk

#include "moc_MenuBarUnsavedModel.cpp"
