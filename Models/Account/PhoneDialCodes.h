#pragma once

// The countries a phone number may be entered for, with their dial codes, and
// who may assign a record's owner. Italy is the home country: it heads the
// table and answers whenever no country can be recognised.

#include <QList>
#include <QString>

#include <optional>

namespace talvo::models {

struct PhoneDialCode {
    QString iso;  // ISO 3166 two-letter code, upper case; the identity
    QString name; // Italian name
    QString code; // "+" and the digits

    struct Parts;

    QString id() const { return iso; }

    // The table of countries: Italy and the nearest countries first, then the
    // rest by Italian name.
    static const QList<PhoneDialCode>& all();
    static const PhoneDialCode& fallback();
    static QString defaultISO() { return QStringLiteral("IT"); }

    // The regional indicator symbols of the ISO code.
    QString flag() const;
    // The local part joined to this country's code: "+39 333 1234567"; a local
    // part that already has "+" or "00" is kept as it is; empty stays empty.
    QString fullNumber(const QString& local) const;

    // The country and local part of a number typed in any of the usual forms.
    static Parts split(const QString& text);

    friend bool operator==(const PhoneDialCode&, const PhoneDialCode&) = default;
};

struct PhoneDialCode::Parts {
    PhoneDialCode dialCode;
    QString local;
    bool hadExplicitPrefix = false;

    friend bool operator==(const Parts&, const Parts&) = default;
};

namespace OwnerAssignPolicy {

// Owners and admins always; a member only for an unowned record or one they
// own already; any other role never. Roles compare case-sensitively.
bool canAssign(const std::optional<QString>& role, const std::optional<QString>& userId,
               const std::optional<QString>& ownerId);

} // namespace OwnerAssignPolicy

} // namespace talvo::models
