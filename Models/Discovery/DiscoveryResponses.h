#pragma once

// The answers of the discovery calls: the list of suggestions with the queue's
// counters, a scan's figures, the dismissed and expired suggestions, and what
// applying a suggestion did.

#include "Models/Discovery/DiscoveryFollowup.h"
#include "Models/Discovery/DiscoveryRecords.h"
#include "Models/Discovery/DiscoverySuggestion.h"
#include "Support/Coding/Record.h"

#include <QList>
#include <QString>

#include <optional>

namespace talvo::models {

struct DiscoveryScanResult {
    qint64 emailsScanned = 0;
    qint64 transcriptsScanned = 0;
    qint64 suggestionsCreated = 0;
    qint64 suggestionsSkipped = 0;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.emailsScanned, "emailsScanned");
        v(r.transcriptsScanned, "transcriptsScanned");
        v(r.suggestionsCreated, "suggestionsCreated");
        v(r.suggestionsSkipped, "suggestionsSkipped");
    }
};

struct DiscoveryStats {
    qint64 pending = 0;
    qint64 applied = 0;
    qint64 dismissed = 0;
    std::optional<Date> lastScanAt;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.pending, "pending");
        v(r.applied, "applied");
        v(r.dismissed, "dismissed");
        v(r.lastScanAt, "lastScanAt");
    }
};

// Strict: one suggestion that cannot be read fails the whole answer.
struct DiscoveryListResponse {
    QList<DiscoverySuggestion> suggestions;
    DiscoveryStats stats;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.suggestions, "suggestions");
        v(r.stats, "stats");
    }
};

// Read only. Suggestions that cannot be read are left out.
struct DiscoveryDismissedResponse {
    QList<DiscoverySuggestion> dismissed;
    QList<DiscoverySuggestion> expired;

    qsizetype total() const { return dismissed.size() + expired.size(); }

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.dismissed, "dismissed", Field::lenient | ListCoding::lossy | Field::decodeOnly);
        v(r.expired, "expired", Field::lenient | ListCoding::lossy | Field::decodeOnly);
    }
};

// The outcome and the follow-up's send result are read from the answer's own
// top-level object, beside "entityId"; neither is written back.
struct DiscoveryApplyResult {
    QString entityType;
    QString entityId;
    QString auditId;
    DiscoveryDecisionOutcome outcome;
    std::optional<QString> dealId;
    std::optional<DiscoveryFollowupSendResult> followupSend;
    std::optional<QString> mergeId;
    bool alreadyResolved = false;
    std::optional<QString> message;
};

} // namespace talvo::models

TALVO_DECLARE_JSON_CODEC(talvo::models::DiscoveryScanResult)
TALVO_DECLARE_JSON_CODEC(talvo::models::DiscoveryStats)
TALVO_DECLARE_JSON_CODEC(talvo::models::DiscoveryListResponse)
TALVO_DECLARE_JSON_CODEC(talvo::models::DiscoveryDismissedResponse)
TALVO_DECLARE_JSON_CODEC(talvo::models::DiscoveryApplyResult)
