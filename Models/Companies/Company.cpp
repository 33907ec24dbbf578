/*
 * Answers questions about a decoded company without changing it, and completes the record once
 * after reading. The codecs at the end take their keys from the header's field lists.
 */
#include "Models/Companies/Company.h"

#include "Models/Common/Initials.h"
#include "Support/Coding/Json.h"
#include "Support/Coding/WireText.h"

namespace talvo::models {

QList<CompanyLifecycleStage> CompanyLifecycleStageRules::selectableCases()
{
    return casesWithoutUnknown<CompanyLifecycleStage>();
}

CompanyFiscalData Company::fiscalData() const
{
    // Filled by position: the order must follow the struct's declaration, and two optional texts
    // swapped here would still compile.
    return CompanyFiscalData{customerType,    fiscalCode,     pec,      sdiCode, addressStreet,
                             addressNumber,   postalCode,     province, region,  countryCode,
                             personFirstName, personLastName, ipaCode};
}

QString Company::initials() const { return initialsOf(name); }

std::optional<CompanyFinancialEntry> Company::latestFinancials() const
{
    if (!financials || financials->isEmpty())
        return std::nullopt;
    const CompanyFinancialEntry* latest = &financials->first();
    // Only a strictly greater year replaces the pick, so 2021, 2023, 2023 gives the second entry.
    for (const auto& entry : *financials)
        if (entry.year > latest->year)
            latest = &entry;
    return *latest;
}

void Company::afterDecode()
{
    nameNormalized = nameNormalizedAsRead ? *nameNormalizedAsRead : name;
    // Equality compares this field too, so a leftover value would make equal companies differ.
    nameNormalizedAsRead.reset();
}

} // namespace talvo::models

TALVO_DEFINE_JSON_CODEC(talvo::models::CompanyFinancialEntry)
TALVO_DEFINE_JSON_CODEC(talvo::models::Company)
