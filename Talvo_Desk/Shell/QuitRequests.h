#pragma once

// The quit flow as the app's behaviours and its windows see it: whether a
// quit is under way, whether a meeting is being saved before the app ends,
// and a request to quit that goes through the quit policy as the user's own.
// The delegate answers once it is handed the app's services; before that no
// quit is under way and a request goes nowhere, as the app has no quit
// policy yet. Main thread only.

#include <QObject>
#include <QPointer>

namespace talvo::desk {

class AppDelegate;

class QuitRequests final : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool isSavingBeforeQuit READ isSavingBeforeQuit NOTIFY isSavingBeforeQuitChanged)

public:
    bool isQuitting() const;
    void requestQuit() const;

    // The delegate that answers from now on; none: nobody does.
    void answerWith(AppDelegate* delegate);

    // Set by the quit flow once it saves the meeting being recorded; signals only a change.
    bool isSavingBeforeQuit() const { return isSavingBeforeQuit_; }
    void setSavingBeforeQuit(bool saving);

Q_SIGNALS:
    void isSavingBeforeQuitChanged();

private:
    QPointer<AppDelegate> delegate_;
    bool isSavingBeforeQuit_ = false;
};

} // namespace talvo::desk
