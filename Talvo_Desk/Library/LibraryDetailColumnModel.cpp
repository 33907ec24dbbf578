#include "Talvo_Desk/Library/LibraryDetailColumnModel.h"

#include "Support/Texts.h"
#include "Talvo_Desk/Common/MeetingLabels.h"
#include "Talvo_Desk/Library/LibraryViewModel.h"

namespace talvo::desk {

using SignIn = LibraryEnvironment::SignIn;

LibraryDetailColumnModel::LibraryDetailColumnModel(LibraryViewModel& library, QObject* parent)
    : QObject(parent), library_(library)
{
}

QString LibraryDetailColumnModel::stage() const
{
    if (library_.isListingPending())
        return QStringLiteral("loading");
    if (library_.selectedMeeting())
        return QStringLiteral("meeting");
    switch (library_.scope().signIn) {
    case SignIn::unknown:
        return QStringLiteral("restoring");
    case SignIn::signedOut:
        return QStringLiteral("signedOut");
    case SignIn::signedIn:
        break;
    }
    return library_.settledMeetings().isEmpty() ? QStringLiteral("empty") : QStringLiteral("welcome");
}

QString LibraryDetailColumnModel::stageTitle() const
{
    if (const auto meeting = library_.selectedMeeting()) {
        const QString title = meeting->title.trimmed();
        return title.isEmpty() ? text("mac.trash.untitled") : title;
    }
    const QString current = stage();
    if (current == QLatin1String("loading"))
        return {};
    if (current == QLatin1String("restoring"))
        return text("mac.library.restoring.title");
    if (current == QLatin1String("signedOut"))
        return text("mac.library.signedOut.connectTitle");
    if (current == QLatin1String("welcome"))
        return text("mac.window.library");
    return text("mac.library.empty.title");
}

QString LibraryDetailColumnModel::stageDetail() const
{
    if (const auto meeting = library_.selectedMeeting())
        return deliveryStateLabel(meeting->deliveryState);
    if (library_.scope().signIn == SignIn::signedOut && library_.unownedCount() >= 1)
        return text("mac.library.signedOut.listed %lld", library_.unownedCount());
    return {};
}

void LibraryDetailColumnModel::refresh(bool quietly)
{
    if (library_.viewReadsDifferently(shown_, *this, quietly))
        emit changed();
}

} // namespace talvo::desk

#include "moc_LibraryDetailColumnModel.cpp"
