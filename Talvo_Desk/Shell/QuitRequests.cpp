#include "Talvo_Desk/Shell/QuitRequests.h"

#include "Talvo_Desk/Shell/AppDelegate.h"

namespace talvo::desk {

void QuitRequests::answerWith(AppDelegate* delegate) { delegate_ = delegate; }

bool QuitRequests::isQuitting() const { return delegate_ && delegate_->isQuitting(); }

void QuitRequests::requestQuit() const
{
    if (delegate_)
        delegate_->terminate();
}

} // namespace talvo::desk
