#pragma once

// The web sign-in of a Linux desktop: the page opens in the user's browser
// (xdg-open through the opener the app gives), and the callback comes back
// when the browser starts the app with an address of its URL scheme, which a
// second instance forwards to this one (SingleInstance.h) and the shell hands
// to deliver().
//
// One sign-in waits at a time. Only a callback of the pending request's
// scheme whose "state" equals the state the request sent is accepted; any
// other address is ignored and the sign-in keeps waiting, so that a stray or
// forged link can neither finish nor break it. The browser never reports
// that the user gave up: cancel(), the time limit, and a newer sign-in end the
// pending one as cancelled. Main thread.

#include "Platform/SignIn/WebAuthenticationSession.h"
#include "Support/Clock.h"

#include <QObject>

#include <chrono>
#include <functional>
#include <memory>

namespace talvo::platform {

class BrowserSignIn final : public QObject, public WebAuthenticationSession {
    Q_OBJECT
public:
    // Opens an address in the user's browser; false when that failed.
    using UrlOpener = std::function<bool(const QUrl&)>;

    // Long enough to look up a password or pass a second factor on the phone.
    static constexpr Duration defaultTimeLimit = std::chrono::minutes(15);

    BrowserSignIn(UrlOpener opener, const Clock& clock, Duration timeLimit = defaultTimeLimit,
                  QObject* parent = nullptr);
    ~BrowserSignIn() override;

    QCoro::Task<QUrl> authenticate(QUrl url, QString callbackScheme) override;
    bool openPage(const QUrl& url) override;

    bool isPending() const { return pending_ != nullptr; }
    // Ends the pending sign-in as cancelled; nothing when none waits.
    void cancel();
    // An address the desktop handed to the app. True when it ended the pending sign-in.
    bool deliver(const QUrl& url);

signals:
    void pendingChanged();

private:
    struct Pending;
    static QCoro::Task<QUrl> wait(std::shared_ptr<Pending> pending);
    void finish(std::shared_ptr<Pending> pending, std::optional<QUrl> url);

    UrlOpener opener_;
    const Clock& clock_;
    Duration timeLimit_;
    std::shared_ptr<Pending> pending_;
};

} // namespace talvo::platform
