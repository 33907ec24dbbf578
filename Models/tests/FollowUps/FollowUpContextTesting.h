#pragma once

// A context as the service sends it for a contact and a deal: every field,
// two last contacts on one channel, and a key the record does not know.

#include <QByteArray>

namespace talvo::models::testing {

inline const QByteArray kFollowUpContextJson = R"({
    "contact": {"id": "c-1", "name": "Giulia Ferri", "company": "Ostrel", "role": "CFO", "entity": "person"},
    "deal": {"id": "d-9", "title": "Rinnovo", "status": "open", "value": 12500.5},
    "lastContact": [
        {"channel": "email", "at": 1760000000000, "daysAgo": 3, "address": "giulia@ostrel.it"},
        {"channel": "whatsapp", "daysAgo": 10},
        {"channel": "email", "address": "altro@ostrel.it"}
    ],
    "suggestedChannel": "whatsapp",
    "emailSenderReady": true,
    "whatsappBusinessConnected": true,
    "businessInfo": {"complete": false, "missing": ["vat"], "settingsPath": "/settings/business"},
    "scheduled": [{"id": "s-1", "contactId": "c-1", "toEmail": "giulia@ostrel.it", "subject": "Proposta",
                   "scheduledAt": 1760100000000}],
    "signature": {"text": "Marco\nKinde", "source": "card"},
    "suggestedIntent": {"intentKey": "gentle_nudge", "reason": "Nessuna risposta", "source": "rule"},
    "extra": [1, 2]
})";

} // namespace talvo::models::testing
