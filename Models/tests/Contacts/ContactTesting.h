/*
 * Supplies one full contact JSON that the tests decode as it is or use as the base for one-key
 * edits. `inline` lets several test sources include the header while sharing one definition.
 */
#pragma once

// A realistic contact as the service sends it: all 61 keys.

#include <QByteArray>

namespace talvo::models::testing {

// Tests depend on details of these values. The source matches no known channel, so removing
// `acquisitionChannel` gives `other`. The microsoft status omits its provider, which must then
// come from the key. `email` and `phone` repeat the first entry of their lists, and the second
// email has neither label nor primary flag. Times come both as milliseconds and as ISO text.
// Adding or removing a key changes the count of 61 and the positions that the record test checks.
inline const QByteArray kContactJson = R"({
  "id": "c-12", "workspaceId": "ws-1", "company": "Ferretti Srl", "contactName": "giulia maria neri",
  "email": "giulia@ferretti.it", "phone": "+39 02 1234567",
  "emails": [{"value": "giulia@ferretti.it", "label": "lavoro", "primary": true}, {"value": "g.neri@gmail.com"}],
  "phones": [{"value": "+39 02 1234567", "primary": true}],
  "source": "fiera di Milano", "acquisitionChannel": "referral", "acquisitionSource": "Marco Bianchi",
  "acquiredAt": 1760000000000, "lifecycleStage": "prospect", "addressBookStatus": "kept",
  "metAt": "2026-10-01T09:00:00Z", "metEvent": "SMAU", "metLocation": "Milano", "entity": "srl", "ownerId": "m-4",
  "createdByMemberId": "m-1", "tags": ["nautica", "vip"], "notes": "Decide il CFO", "role": "Responsabile acquisti",
  "linkedinUrl": "https://www.linkedin.com/in/giulianeri",
  "socialProfiles": [{"network": "instagram", "url": "https://instagram.com/giulia", "label": "personale"}],
  "websiteUrl": "https://ferretti.it", "city": "Milano", "country": "IT", "companySize": "51-200",
  "industry": "nautica", "enrichedAt": 1761000000000, "enrichmentSource": "tessor",
  "aiSuggestions": {"role": "CFO", "score": 0.8}, "googleResourceName": "people/c123", "googleEtag": "e1",
  "googleSyncedAt": 1762000000000, "microsoftContactId": "ms-9", "microsoftSyncedAt": 1762000000000,
  "sync": {"google": {"provider": "google", "state": "in_sync"}, "microsoft": {"state": "conflict"}},
  "outreachState": "call_booked", "outreachStateReason": "ha risposto", "outreachNextAction": "chiamare",
  "outreachCurrentStep": 2, "outreachSequenceId": "seq-1", "outreachSentCount": 3,
  "outreachLastSentAt": 1763000000000, "outreachRepliedAt": 1763100000000, "outreachResponseSentiment": "positive",
  "outreachNextActionAt": 1763200000000, "outreachPausedAt": 1763300000000, "hookPersonalized": "Visto il salone",
  "specializations": ["yacht", "refit"], "leadScore": 82, "leadPriority": "high", "leadPriorityReason": "risponde",
  "customFields": {"settore": "nautica", "dipendenti": 120}, "cardSnapshot": {"kind": "full", "name": "Giulia Neri"},
  "avatarUrl": "https://cdn.example.com/a.png", "avatarSource": "google",
  "createdAt": 1750000000000, "updatedAt": "2026-12-01T10:00:00Z"
})";

} // namespace talvo::models::testing
