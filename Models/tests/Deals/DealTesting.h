/*
 * Supplies one complete JSON deal to decode and a base class for tests whose result depends on the
 * workspace locale. Tests decode kDealJson or embed it in a larger answer, while fixtures derived
 * from DealLocaleTest call useEnglish before they ask for a translated label.
 */
#pragma once

// Fixtures shared by the deal model tests: a realistic deal as the service
// sends it (all 45 keys), and a fixture that gives each test its own settings
// file, so that the workspace locale of one test never leaks into another.

#include "Models/Common/ModelLocalization.h"
#include "Models/tests/WorkspaceLocale.h"
#include "TestSupport/TempFolder.h"

#include <QByteArray>

#include <memory>

namespace talvo::models::testing {

// Tests compare against values in here, for instance the id deal-7, so changing one can mean
// changing them too. Times appear both as millisecond numbers and as ISO 8601 text, and
// customFields mixes a string, a number and a null, so one document covers these forms. Being
// inline, it is a single object across the sources that include it.
inline const QByteArray kDealJson = R"({
  "id": "deal-7", "workspaceId": "ws-1", "contactId": "c-12", "companyId": "co-3",
  "introducedByContactId": "c-2", "title": "Rinnovo licenze Ferretti", "value": 18500.5, "currency": "EUR",
  "probability": 60, "status": "proposal_sent", "pipeline": "consulting", "entity": "srl", "ownerId": "m-4",
  "saasChecklist": {"icpFit": true, "payIn": false, "decisionMaker": true, "pricingDiscussed": false,
                    "timingCleared": true},
  "lostReason": "altro: budget congelato", "nextAction": "Chiamare Giulia", "nextActionDate": 1767225600000,
  "lastCommunicationDate": "2026-11-30T09:15:00Z", "tags": ["rinnovo", "priorità"], "notes": "Decide il CFO",
  "healthScore": 72, "healthLabel": "at_risk",
  "healthSignals": {"daysSinceLastInteraction": 9, "inboundOutboundRatio": 0.5, "stakeholderCount": 3,
                    "hasRecentTranscript": true, "daysInCurrentStage": 14, "hasNextActionDate": true,
                    "isNextActionOverdue": false, "reasons": ["Nessuna risposta da 9 giorni"]},
  "healthComputedAt": 1764500000000, "nextBestAction": "Inviare il caso di studio",
  "nextBestActionReason": "Il CFO chiede numeri", "nextBestActionUrgency": "this_week",
  "nextBestActionGeneratedAt": 1764500000000, "nextBestActionStatus": "open",
  "dealBrief": {"company": "Ferretti Srl", "objective": "Ridurre i costi", "discussed": ["prezzi"],
                "watchOut": ["concorrenza"], "people": ["Giulia Neri"]},
  "statusSummary": {"headline": "In attesa del CFO", "recap": ["Proposta inviata"]},
  "nextBestActionSteps": [{"text": "Preparare i numeri", "condition": "se il CFO risponde", "due": "venerdì"}],
  "askObjectives": [{"statement": "Tagliare il 10%", "quantified": true, "value": 10, "unit": "%"}],
  "askDecisionCriteria": ["prezzo", "supporto"], "askTimelineAt": 1769904000000, "askUrgencyLevel": "high",
  "askBudgetStatus": "shared", "askBudgetAmount": 20000, "askBudgetCurrency": "EUR",
  "askCompetitors": [{"name": "Acme", "liked": "prezzo", "improvable": "supporto"}],
  "customFields": {"settore": "nautica", "dipendenti": 120, "nota": null},
  "lostCompetitor": "Acme Cloud", "reopenAt": 1780000000000,
  "createdAt": 1760000000000, "updatedAt": "2026-12-01T10:00:00Z"
})";

class DealLocaleTest : public ::testing::Test {
protected:
    // Can be called several times within one test; labels asked for afterwards follow the latest
    // call.
    void useEnglish(bool english)
    {
        ModelLocalization::useWorkspaceLocale(english ? QStringLiteral("en-US") : QStringLiteral("it-IT"));
    }

private:
    // As a member it is built before the test body and destroyed after TearDown, so it is still in
    // place while an overriding TearDown runs.
    ScopedWorkspaceLocale locale_;
};

} // namespace talvo::models::testing
