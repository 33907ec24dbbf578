#pragma once

// The rule for identifiers of CRM records (deals, contacts, lists, chat
// threads...) that reach the client from loosely typed sources and then go
// into request paths and bodies: 1 to 128 characters, the first an ASCII
// letter or digit, the rest ASCII letters, digits, "_", ".", ":" or "-".
// Nothing is trimmed and the whole text must match: an identifier followed by
// a line break is refused.

#include <QString>

#include <exception>

namespace talvo::models {

class InvalidEntityIdError : public std::exception {
public:
    explicit InvalidEntityIdError(QString value) : value_(std::move(value)) {}
    // The refused text, unchanged.
    const QString& value() const { return value_; }
    // In the workspace language.
    QString description() const;
    const char* what() const noexcept override { return "identificativo non valido"; }
    friend bool operator==(const InvalidEntityIdError& a, const InvalidEntityIdError& b)
    {
        return a.value_ == b.value_;
    }

private:
    QString value_;
};

namespace CrmEntityId {

inline constexpr char pattern[] = "^[A-Za-z0-9][A-Za-z0-9_.:-]{0,127}$";
inline constexpr int maxLength = 128;

bool isValid(const QString& text);
// The text unchanged; throws InvalidEntityIdError when it is not valid.
QString validate(const QString& text);

} // namespace CrmEntityId

} // namespace talvo::models
