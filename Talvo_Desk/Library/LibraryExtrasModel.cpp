/*
 * Turns the library's counts and the environment's held recordings into the row maps the sidebar
 * shows, and turns a row's id back into the call that opens its sheet. It stores no counts: rows()
 * reads them afresh on each call, and shown_ serves only to tell whether the views need a signal.
 * Changes to the held recordings reach refresh() through a connection; after a change in the
 * library, refresh() has to be called.
 */
#include "Talvo_Desk/Library/LibraryExtrasModel.h"

#include "Support/Texts.h"
#include "Talvo_Desk/Library/LibraryEnvironment.h"
#include "Talvo_Desk/Library/LibrarySheetsModel.h"
#include "Talvo_Desk/Library/LibraryViewModel.h"

#include <QLocale>
#include <QVariantMap>

namespace talvo::desk {

LibraryExtrasModel::LibraryExtrasModel(LibraryViewModel& library, LibraryEnvironment& environment, QObject* parent)
    : QObject(parent), library_(library), environment_(environment)
{
    connect(&environment_, &LibraryEnvironment::heldRecordingsChanged, this, [this] { refresh(); });
}

bool LibraryExtrasModel::isShown() const { return library_.isSignInKnown(); }

int LibraryExtrasModel::heldCount() const { return environment_.heldRecordingCount(); }

// Builds the rows in display order, whatever isShown() says. With no foreign meeting, 3 held
// recordings and an empty trash it returns two rows: "held" with the count 3 and "trash" with an
// empty count.
QVariantList LibraryExtrasModel::rows() const
{
    const int foreign = library_.foreignCount();
    const int trashed = library_.trashCount();
    const QLocale locale;
    QVariantList rows;
    if (foreign >= 1) {
        // The number is part of the title here, so the count stays empty.
        rows.append(QVariantMap{{QStringLiteral("id"), QStringLiteral("otherAccounts")},
                                {QStringLiteral("symbol"), QStringLiteral("person.2")},
                                {QStringLiteral("title"), text("mac.library.otherAccounts.notice %lld", foreign)},
                                {QStringLiteral("count"), QString()},
                                {QStringLiteral("help"), text("mac.library.otherAccounts.privateHelp")}});
    }
    if (const int held = heldCount(); held > 0) {
        rows.append(QVariantMap{{QStringLiteral("id"), QStringLiteral("held")},
                                {QStringLiteral("symbol"), QStringLiteral("arrow.uturn.backward.circle")},
                                {QStringLiteral("title"), text("mac.recovery.held.sidebar")},
                                {QStringLiteral("count"), locale.toString(held)},
                                {QStringLiteral("help"), text("mac.recovery.held.help")}});
    }
    rows.append(QVariantMap{{QStringLiteral("id"), QStringLiteral("trash")},
                            {QStringLiteral("symbol"), QStringLiteral("trash")},
                            {QStringLiteral("title"), text("mac.trash.title")},
                            {QStringLiteral("count"), trashed >= 1 ? locale.toString(trashed) : QString()},
                            {QStringLiteral("help"), text("mac.trash.help")}});
    return rows;
}

void LibraryExtrasModel::open(const QString& id)
{
    // The ids are the ones rows() writes and have to change together with them; an id that matches
    // none does nothing.
    if (id == QLatin1String("trash"))
        library_.sheets()->setTrashShown(true);
    else if (id == QLatin1String("otherAccounts"))
        library_.sheets()->setOtherAccountsShown(true);
    else if (id == QLatin1String("held"))
        environment_.showHeldRecordings();
}

void LibraryExtrasModel::refresh(bool quietly)
{
    if (library_.viewReadsDifferently(shown_, *this, quietly))
        emit changed();
}

} // namespace talvo::desk

#include "moc_LibraryExtrasModel.cpp"
