#pragma once

// The one error of sign-in. Each case's user text is an interface key; five
// cases show their payload inside it, tokenRejected never does (the
// provider's answer is for the log, not the user). `what()` is the text in
// Italian, for the log. Pure, thread-safe.

#include <QLocale>
#include <QString>

#include <exception>
#include <optional>
#include <string>

namespace talvo::auth {

class AuthError : public std::exception {
public:
    enum class Kind {
        tokenRejected, // the provider refused the grant: a new sign-in is needed
        missingConfiguration,
        discoveryFailed,    // payload: the address that failed
        invalidCallback,    // payload: what was wrong with the callback
        tokenRequestFailed, // payload: "HTTP <status> <start of the body>"
        userCancelled,
        stateMismatch,
        notAuthenticated, // no usable tokens
        sessionChanged,   // the tokens were replaced during a refresh
        secureRandomUnavailable,
        // The app as built cannot sign in: the user is told what the build needs.
        missingClientId,
        unreadableRegistration, // payload: the registration file and why it could not be used
    };

    explicit AuthError(Kind kind, QString payload = {});

    static AuthError tokenRejected(QString detail) { return AuthError(Kind::tokenRejected, std::move(detail)); }
    static AuthError missingConfiguration(QString name)
    {
        return AuthError(Kind::missingConfiguration, std::move(name));
    }
    static AuthError discoveryFailed(QString url) { return AuthError(Kind::discoveryFailed, std::move(url)); }
    static AuthError invalidCallback(QString detail) { return AuthError(Kind::invalidCallback, std::move(detail)); }
    static AuthError tokenRequestFailed(QString detail)
    {
        return AuthError(Kind::tokenRequestFailed, std::move(detail));
    }

    Kind kind() const { return kind_; }
    const QString& payload() const { return payload_; }
    // The user text of the case, in the interface's language or the one given.
    QString description(std::optional<QLocale::Language> language = std::nullopt) const;
    const char* what() const noexcept override { return what_.c_str(); }

    // tokenRejected and notAuthenticated: the session is over, not merely delayed.
    bool isSessionEnding() const { return kind_ == Kind::tokenRejected || kind_ == Kind::notAuthenticated; }
    static bool isSessionEnding(const std::exception_ptr& error);

    friend bool operator==(const AuthError& a, const AuthError& b)
    {
        return a.kind_ == b.kind_ && a.payload_ == b.payload_;
    }

private:
    Kind kind_;
    QString payload_;
    std::string what_;
};

// The user text of any error a sign-in step may throw: sign-in errors, the
// HTTP layer's errors, the browser hand-off's, an answer that does not decode.
QString describeError(const std::exception_ptr& error);
// The error's family and number, for the log ("AuthError 4", "APIError 6").
QString errorDomainAndCode(const std::exception_ptr& error);

} // namespace talvo::auth
