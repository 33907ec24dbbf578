/*
 * Works out the detail column's stage, texts and progress from the library's model each time they
 * are read, keeping no copy of the meeting or sign-in. The order of the checks in stage is the
 * precedence between situations that can hold at once, and the title is chosen from its result.
 * refresh must be called after the library changes, as nothing here listens for that.
 */
#include "Talvo_Desk/Library/LibraryDetailColumnModel.h"

#include "Support/Texts.h"
#include "Talvo_Desk/Common/MeetingLabels.h"
#include "Talvo_Desk/Library/LibraryViewModel.h"

#include <QLocale>

#include <algorithm>

namespace talvo::desk {

LibraryDetailColumnModel::LibraryDetailColumnModel(LibraryViewModel& library, QObject* parent)
    : QObject(parent), library_(library)
{
}

QString LibraryDetailColumnModel::stage() const
{
    // Comes first so that an unread listing is not mistaken for an empty library.
    if (library_.isListingPending())
        return QStringLiteral("loading");
    // A selected meeting wins over the reading back and the sign-in, so it stays in view even when
    // signed out.
    if (library_.selectedMeeting())
        return QStringLiteral("meeting");
    if (library_.libraryReadBack())
        return QStringLiteral("readingBack");
    switch (library_.scope().signIn) {
    case SignIn::unknown:
        return QStringLiteral("restoring");
    case SignIn::signedOut:
        return QStringLiteral("signedOut");
    case SignIn::signedIn:
        break;
    }
    // Only a signed-in account gets this far; with 3 settled meetings the stage is "welcome", with
    // none "empty".
    return library_.settledCount() == 0 ? QStringLiteral("empty") : QStringLiteral("welcome");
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
    if (current == QLatin1String("readingBack"))
        return text("mac.library.readingBack.title");
    if (current == QLatin1String("restoring"))
        return text("mac.library.restoring.title");
    if (current == QLatin1String("signedOut"))
        return text("mac.library.signedOut.connectTitle");
    if (current == QLatin1String("welcome"))
        return text("mac.window.library");
    // Only "empty" is left here, since a selected meeting has returned at the top.
    return text("mac.library.empty.title");
}

QString LibraryDetailColumnModel::stageDetail() const
{
    if (const auto meeting = library_.selectedMeeting())
        return deliveryStateLabel(meeting->deliveryState);
    if (const auto reading = library_.libraryReadBack()) {
        // A total of 0 means that no meetings are found yet, so a count such as "0 of 0" is
        // avoided.
        if (reading->total <= 0)
            return text("mac.library.readingBack.opening");
        // The numbers are formatted beforehand to get the locale's digit grouping.
        return text("mac.library.readingBack.progress %@ %@", QLocale().toString(reading->done),
                    QLocale().toString(reading->total));
    }
    if (library_.scope().signIn == SignIn::signedOut && library_.unownedCount() >= 1)
        return text("mac.library.signedOut.listed %lld", library_.unownedCount());
    return {};
}

double LibraryDetailColumnModel::readBackProgress() const
{
    const auto reading = library_.libraryReadBack();
    if (!reading || reading->total <= 0)
        return -1;
    // 30 of 120 gives 0.25. The casts keep the fraction, which integer division would drop, and
    // the total above 0 tested before rules out dividing by zero.
    return std::clamp(double(reading->done) / double(reading->total), 0.0, 1.0);
}

void LibraryDetailColumnModel::refresh(bool quietly)
{
    // All four properties share one signal, so a difference in one has each binding read again.
    if (library_.viewReadsDifferently(shown_, *this, quietly))
        emit changed();
}

} // namespace talvo::desk

#include "moc_LibraryDetailColumnModel.cpp"
