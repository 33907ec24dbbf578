#pragma once

// The kind of customer a company stands for and the fiscal and address block
// of a company. Reading the block never fails because of the customer type;
// the format checks of its values are in ItalianFiscal.h.

#include "Models/Common/RecordHash.h"
#include "Support/Coding/Record.h"

#include <QList>
#include <QString>

#include <optional>

namespace talvo::models {

// An unknown text reads as `unknown`.
enum class CustomerType { business, individual, pa, unknown };

inline const EnumTable<CustomerType>& enumTable(CustomerType)
{
    using C = CustomerType;
    static const auto table = EnumTable<C>::withUnknown(C::unknown,
                                                        {
                                                            {C::business, "business"},
                                                            {C::individual, "individual"},
                                                            {C::pa, "pa"},
                                                            {C::unknown, "unknown"},
                                                        });
    return table;
}

namespace CustomerTypeRules {
// The types a user may pick: every case but `unknown`.
QList<CustomerType> selectableCases();
} // namespace CustomerTypeRules

struct CompanyFiscalData {
    CustomerType customerType = CustomerType::business;
    std::optional<QString> fiscalCode;
    std::optional<QString> pec;
    std::optional<QString> sdiCode;
    std::optional<QString> addressStreet;
    std::optional<QString> addressNumber;
    std::optional<QString> postalCode;
    std::optional<QString> province;
    std::optional<QString> region;
    std::optional<QString> countryCode;
    std::optional<QString> personFirstName;
    std::optional<QString> personLastName;
    std::optional<QString> ipaCode;

    // Whether any text is filled (not blank), or the type is `individual` or `pa`.
    bool hasAnyValue() const;
    // "Street Number, PostalCode City (Province)" of the filled parts; nothing when none is filled.
    std::optional<QString> formattedAddress(const std::optional<QString>& city) const;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.customerType, "customerType", Field::optional | Field::lenient);
        v(r.fiscalCode, "fiscalCode");
        v(r.pec, "pec");
        v(r.sdiCode, "sdiCode");
        v(r.addressStreet, "addressStreet");
        v(r.addressNumber, "addressNumber");
        v(r.postalCode, "postalCode");
        v(r.province, "province");
        v(r.region, "region");
        v(r.countryCode, "countryCode");
        v(r.personFirstName, "personFirstName");
        v(r.personLastName, "personLastName");
        v(r.ipaCode, "ipaCode");
    }
    friend bool operator==(const CompanyFiscalData&, const CompanyFiscalData&) = default;
};

} // namespace talvo::models

TALVO_DECLARE_JSON_CODEC(talvo::models::CompanyFiscalData)
