#pragma once

// A first guess for one imported address-book contact: work, personal or
// unsure, from its name, company, role and e-mail addresses. The service makes
// the same kind of guess for the review page; this one runs on the client.
// Pure: safe on any thread.

#include "Support/Coding/Record.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace talvo::models {

enum class AddressBookSuggestion { work, personal, unsure, unknown };

inline const EnumTable<AddressBookSuggestion>& enumTable(AddressBookSuggestion)
{
    using S = AddressBookSuggestion;
    static const auto table = EnumTable<S>::withUnknown(S::unknown,
                                                        {
                                                            {S::work, "work"},
                                                            {S::personal, "personal"},
                                                            {S::unsure, "unsure"},
                                                            {S::unknown, "unknown"},
                                                        });
    return table;
}

// Camel case on the wire, unlike most enumerations of the service.
enum class AddressBookReason { businessHistory, kinship, businessSignal, sameSurname, noSignals, unknown };

inline const EnumTable<AddressBookReason>& enumTable(AddressBookReason)
{
    using R = AddressBookReason;
    static const auto table = EnumTable<R>::withUnknown(R::unknown,
                                                        {
                                                            {R::businessHistory, "businessHistory"},
                                                            {R::kinship, "kinship"},
                                                            {R::businessSignal, "businessSignal"},
                                                            {R::sameSurname, "sameSurname"},
                                                            {R::noSignals, "noSignals"},
                                                            {R::unknown, "unknown"},
                                                        });
    return table;
}

struct AddressBookClassification {
    AddressBookSuggestion suggestion = AddressBookSuggestion::unsure;
    QList<AddressBookReason> reasons; // exactly one from the classifier

    friend bool operator==(const AddressBookClassification&, const AddressBookClassification&) = default;
};

namespace AddressBookClassifier {

// A business signal (a real company other than the person's own name, a role,
// a mail domain of no consumer or certified-mail provider) against a kinship
// signal (a family word or a term of endearment in the name).
AddressBookClassification classify(const QString& name, const std::optional<QString>& company,
                                   const std::optional<QString>& role, const QStringList& emails);

// Whether a mail domain belongs to a consumer or an Italian certified-mail
// (PEC) provider; case, surrounding blanks and one final dot do not matter.
bool isPersonalEmailDomain(const QString& domain);

} // namespace AddressBookClassifier

} // namespace talvo::models
