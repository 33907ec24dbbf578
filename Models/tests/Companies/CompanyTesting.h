/*
 * Supplies the shared sample company that the tests decode as it stands or edit key by key.
 */
#pragma once

// A realistic company as the service sends it: all 44 keys.

#include <QByteArray>

namespace talvo::models::testing {

// Several tests depend on details here: the id "co-3", two financial entries of which the second
// has just a year and a revenue, a null among the custom fields, and updatedAt as ISO text beside
// createdAt in milliseconds. The keys stand in the order in which a company is encoded. A change
// to these values therefore has to be matched in the tests that assert them.
inline const QByteArray kCompanyJson = R"({
  "id": "co-3", "workspaceId": "ws-1", "name": "Ferretti Nautica Srl", "nameNormalized": "ferretti nautica",
  "domain": "ferretti.it", "entity": "srl", "lifecycleStage": "customer", "industry": "nautica",
  "companySize": "51-200", "city": "Milano", "country": "Italia", "websiteUrl": "https://ferretti.it",
  "linkedinUrl": "https://www.linkedin.com/company/ferretti", "phone": "+39 02 1234567", "email": "info@ferretti.it",
  "vatNumber": "IT01234567897", "legalName": "Ferretti Nautica S.r.l.", "atecoCode": "30.12", "foundedYear": 1968,
  "employeesCount": 120, "hqAddress": "Via Roma 10, Milano", "fiscalCode": "01234567897",
  "pec": "ferretti@pec.it", "sdiCode": "M5UXCR1", "province": "MI", "region": "Lombardia",
  "addressStreet": "Via Roma", "addressNumber": "10", "postalCode": "20121", "countryCode": "IT",
  "customerType": "business", "personFirstName": "Giulia", "personLastName": "Neri", "ipaCode": "UF1234",
  "financials": [{"year": 2024, "revenue": 12500000.5, "employees": 118, "netIncome": 830000, "source": "registro"},
                 {"year": 2025, "revenue": 13100000}],
  "notes": "Cliente storico", "tags": ["nautica", "vip"], "ownerId": "m-4",
  "customFields": {"settore": "nautica", "dipendenti": 120, "nota": null}, "enrichedAt": 1761000000000,
  "enrichmentSource": "tessor", "aiSuggestions": {"industry": "cantieristica", "score": 0.8},
  "createdAt": 1750000000000, "updatedAt": "2026-12-01T10:00:00Z"
})";

} // namespace talvo::models::testing
