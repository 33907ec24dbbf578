/*
 * Quit requests reach the delegate through a guarded pointer, so a destroyed delegate reads as
 * none: isQuitting() is false and requestQuit() does nothing.
 */
#include "Talvo_Desk/Shell/QuitRequests.h"

#include "Support/Observed.h"
#include "Talvo_Desk/Shell/AppDelegate.h"

namespace talvo::desk {

void QuitRequests::answerWith(AppDelegate* delegate) { delegate_ = delegate; }

bool QuitRequests::isQuitting() const { return delegate_ && delegate_->isQuitting(); }

void QuitRequests::requestQuit() const
{
    if (delegate_)
        delegate_->terminate();
}

void QuitRequests::setSavingBeforeQuit(bool saving)
{
    setObserved(*this, isSavingBeforeQuit_, saving, &QuitRequests::isSavingBeforeQuitChanged);
}

} // namespace talvo::desk

#include "moc_QuitRequests.cpp"
