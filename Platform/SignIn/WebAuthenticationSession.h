#pragma once

// How the app lets the user sign in with the identity provider: the provider's
// page opens in the user's browser and the provider sends the browser back to
// an address of the app's own URL scheme, which the desktop hands to the app.

#include <QCoro/QCoroTask>
#include <QString>
#include <QUrl>

#include <stdexcept>

namespace talvo::platform {

class WebAuthenticationError : public std::runtime_error {
public:
    enum class Kind {
        // The user gave up, the time limit ran out, or another sign-in took its place.
        cancelled,
        // No browser could be started for the page.
        browserUnavailable,
    };

    explicit WebAuthenticationError(Kind kind);
    Kind kind() const { return kind_; }
    // The interface text of the case.
    QString description() const;

private:
    Kind kind_;
};

class WebAuthenticationSession {
public:
    virtual ~WebAuthenticationSession() = default;

    // Shows `url` and waits for the address of `callbackScheme` that ends the
    // visit; throws WebAuthenticationError.
    virtual QCoro::Task<QUrl> authenticate(QUrl url, QString callbackScheme) = 0;
    // Shows `url` without waiting for anything (the provider's sign-out page).
    // False when no browser could be started.
    virtual bool openPage(const QUrl& url) = 0;
};

} // namespace talvo::platform
