#pragma once

// The quit flow as the app's behaviours and its tray see it: whether a quit
// is under way, and a request to quit that goes through the quit policy as
// the user's own. The delegate answers once the environment is attached to
// it; before that no quit is under way and a request goes nowhere, as the
// app has no quit policy yet. Main thread only.

#include <QPointer>

namespace talvo::desk {

class AppDelegate;

class QuitRequests final {
public:
    bool isQuitting() const;
    void requestQuit() const;

    // The delegate that answers from now on; none: nobody does.
    void answerWith(AppDelegate* delegate);

private:
    QPointer<AppDelegate> delegate_;
};

} // namespace talvo::desk
