/*
 * Passes the field's text, clearing and readiness straight through to the library, keeping no
 * working text of its own. The snapshot in shown_ only decides whether changed is emitted, so a
 * change in the library is announced to the field when refresh is called.
 */
#include "Talvo_Desk/Library/LibrarySearchFieldModel.h"

#include "Talvo_Desk/Library/LibraryViewModel.h"

#include <QKeySequence>

namespace talvo::desk {

LibrarySearchFieldModel::LibrarySearchFieldModel(LibraryViewModel& library, QObject* parent)
    : QObject(parent), library_(library)
{
}

QString LibrarySearchFieldModel::text() const { return library_.searchText(); }

void LibrarySearchFieldModel::setText(const QString& text) { library_.setSearchText(text); }

bool LibrarySearchFieldModel::isEnabled() const { return library_.isSignInKnown(); }

QString LibrarySearchFieldModel::shortcutText()
{
    return QKeySequence(Qt::CTRL | Qt::Key_F).toString(QKeySequence::NativeText);
}

void LibrarySearchFieldModel::clear() { library_.clearSearch(); }

void LibrarySearchFieldModel::refresh(bool quietly)
{
    // update comes first in the condition, so a quiet refresh still takes the values in and the
    // next one compares against them.
    if (shown_.update(*this) && !quietly)
        emit changed();
}

} // namespace talvo::desk

#include "moc_LibrarySearchFieldModel.cpp"
