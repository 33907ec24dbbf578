#pragma once

// The workspace's catalog of lost reasons (built-in and custom, with usage),
// the value to send for a reason, and the bulk loss of many deals at once
// (POST "/api/deals/bulk-lost"). The built-in reasons are `LostReasonChoice`
// of the deal records; a custom reason travels as "altro: " and its text.

#include "Models/Common/RecordHash.h"
#include "Models/Deals/LostClosure.h"
#include "Models/Goals/GoalsSupport.h"
#include "Support/Coding/Record.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>

namespace talvo::models {

// The choice whose wire text is exactly `raw`.
std::optional<LostReasonChoice> lostReasonChoiceFromRaw(const QString& raw);

struct LostReasonCatalogEntry {
    QString key;   // trimmed, never empty
    QString label; // trimmed, never empty: the key when none is sent
    bool builtin = false;
    qint64 count = 0;
    std::optional<Date> lastUsedAt;

    LostReasonCatalogEntry() = default;
    LostReasonCatalogEntry(QString key, std::optional<QString> label, bool builtin = false, qint64 count = 0,
                           std::optional<Date> lastUsedAt = std::nullopt);

    // The built-in choice the entry names; none for `altro` and custom reasons.
    std::optional<LostReasonChoice> choice() const;
    // What to send for the entry: a built-in wire text, else the label as a custom reason.
    std::optional<QString> wireValue() const;
    // "altro: " and the text, white space collapsed and a typed "altro:" dropped,
    // when 3 to 180 characters remain and they are not "altro" alone.
    static std::optional<QString> customReasonValue(const QString& text);

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.key, "key", Field::trim);
        v(r.label, "label", Field::lenient | Field::trim | Field::blankIsAbsent);
        v(r.builtin, "builtin", Field::lenient);
        v(r.count, "count", Field::lenient | Field::nonNegative);
        v(r.lastUsedAt, "lastUsedAt", goals::serviceDate);
    }
    void afterDecode(const DecodedKeys& keys);
    friend bool operator==(const LostReasonCatalogEntry&, const LostReasonCatalogEntry&) = default;
};

struct LostReasonCatalogView {
    static constexpr qsizetype suggestionLimit = 8;
    static constexpr qsizetype customReasonMinLength = 3;
    static constexpr qsizetype customReasonMaxLength = 180;

    QList<LostReasonCatalogEntry> primary;
    QList<LostReasonCatalogEntry> suggestions;

    // The built-in reasons alone, `altro` left out.
    static const LostReasonCatalogView& fallback();
    // The suggestions by use (count, then last use, then position), at most eight.
    QList<LostReasonCatalogEntry> rankedSuggestions() const;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.primary, "primary", goals::lossyArray);
        v(r.suggestions, "suggestions", goals::lossyArray);
    }
    friend bool operator==(const LostReasonCatalogView&, const LostReasonCatalogView&) = default;
};

struct BulkLostBody {
    QStringList ids; // each id once, in the order first given
    QString lostReason;

    BulkLostBody() = default;
    BulkLostBody(const QStringList& ids, QString lostReason);
    BulkLostBody(const QStringList& ids, LostReasonChoice choice);

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.ids, "ids");
        v(r.lostReason, "lostReason");
    }
    friend bool operator==(const BulkLostBody&, const BulkLostBody&) = default;
};

struct BulkLostResponse {
    struct Result {
        std::optional<qint64> index;
        std::optional<QString> id; // "id" of "data", else the top-level "id"
        bool ok = false;
        std::optional<QString> error;

        template <class V>
        static void fields(V& v, auto& r)
        {
            v(r.index, "index", Field::lenient);
            v(r.id, "id", Field::lenient);
            v(r.ok, "ok", Field::lenient);
            v(r.error, "error", Field::lenient);
        }
        friend bool operator==(const Result&, const Result&) = default;
    };

    qint64 updated = 0; // counted on the results when unreadable
    qint64 failed = 0;
    QList<Result> results;

    // The ids the service marked lost, by id or by position in `requested`.
    QSet<QString> updatedIds(const QStringList& requested) const;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.results, "results", goals::lossyArray);
        v(r.updated, "updated", Field::lenient);
        v(r.failed, "failed", Field::lenient);
    }
    void afterDecode(const DecodedKeys& keys);
    friend bool operator==(const BulkLostResponse&, const BulkLostResponse&) = default;
};

} // namespace talvo::models

TALVO_DECLARE_JSON_CODEC(talvo::models::LostReasonCatalogEntry)
TALVO_DECLARE_JSON_CODEC(talvo::models::LostReasonCatalogView)
TALVO_DECLARE_JSON_CODEC(talvo::models::BulkLostBody)
TALVO_DECLARE_JSON_CODEC(talvo::models::BulkLostResponse::Result)
TALVO_DECLARE_JSON_CODEC(talvo::models::BulkLostResponse)
