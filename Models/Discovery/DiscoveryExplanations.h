#pragma once

// The small records that explain a proposed CRM change, shared by discovery
// suggestions and review-queue items: how sure it is, what applying it does,
// what it rests on, the task it would create, look-alike contacts and other
// deals a link could use. Apart from the look-alike contact, they fail only
// when their value is not an object: each field has a fallback.

#include "Models/Common/RecordHash.h"
#include "Support/Coding/Record.h"

#include <QString>

#include <optional>
#include <utility>

namespace talvo::models {

enum class DiscoveryConfidenceLabel { sure, verify, unknown };

inline const EnumTable<DiscoveryConfidenceLabel>& enumTable(DiscoveryConfidenceLabel)
{
    using L = DiscoveryConfidenceLabel;
    static const auto table =
        EnumTable<L>::withUnknown(L::unknown, {{L::sure, "sure"}, {L::verify, "verify"}, {L::unknown, "unknown"}});
    return table;
}

enum class DiscoveryEffectKind { link, task, contact, update, deal, unknown };

inline const EnumTable<DiscoveryEffectKind>& enumTable(DiscoveryEffectKind)
{
    using K = DiscoveryEffectKind;
    static const auto table =
        EnumTable<K>::withUnknown(K::unknown,
                                  {{K::link, "link", nullptr, "link"},
                                   {K::task, "task", nullptr, "checkmark.circle"},
                                   {K::contact, "contact", nullptr, "person.crop.circle.badge.plus"},
                                   {K::update, "update", nullptr, "pencil"},
                                   {K::deal, "deal", nullptr, "briefcase"},
                                   {K::unknown, "unknown"}});
    return table;
}

namespace discovery {
QString iconName(DiscoveryEffectKind kind);
} // namespace discovery

// One line of what applying the proposal does. `before` and `after` are kept
// exactly as sent; the text is trimmed and may end up empty.
struct DiscoveryEffect {
    DiscoveryEffectKind kind = DiscoveryEffectKind::unknown;
    QString text;
    std::optional<QString> before;
    std::optional<QString> after;

    // The value before and after the change: the stored pair, or for an update
    // the two sides of "old → new" (or "old -> new") in its text.
    std::optional<std::pair<QString, QString>> beforeAfter() const;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.kind, "kind", Field::lenient);
        v(r.text, "text", Field::lenient | Field::trim);
        v(r.before, "before", Field::lenient);
        v(r.after, "after", Field::lenient);
    }
    friend bool operator==(const DiscoveryEffect&, const DiscoveryEffect&) = default;
};

struct DiscoveryEvidence {
    std::optional<QString> quote;
    std::optional<QString> why;
    std::optional<QString> sourceLabel;
    std::optional<QString> subject;
    std::optional<Date> occurredAt;

    template <class V>
    static void fields(V& v, auto& r)
    {
        constexpr Options text = Field::lenient | Field::trim | Field::blankIsAbsent;
        v(r.quote, "quote", text);
        v(r.why, "why", text);
        v(r.sourceLabel, "sourceLabel", text);
        v(r.subject, "subject", text);
        v(r.occurredAt, "occurredAt", Field::lenient);
    }
    friend bool operator==(const DiscoveryEvidence&, const DiscoveryEvidence&) = default;
};

struct DiscoveryTaskPreview {
    QString title;
    std::optional<Date> dueDate;
    // Kept as sent: only the empty text counts as no assignee.
    std::optional<QString> assigneeName;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.title, "title", Field::lenient | Field::trim);
        v(r.dueDate, "dueDate", Field::lenient);
        v(r.assigneeName, "assigneeName", Field::lenient | Field::emptyIsAbsent);
    }
    friend bool operator==(const DiscoveryTaskPreview&, const DiscoveryTaskPreview&) = default;
};

struct DiscoverySimilarContact {
    QString id;
    QString name;
    std::optional<QString> company;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.id, "id");
        v(r.name, "name");
        v(r.company, "company");
    }
    friend bool operator==(const DiscoverySimilarContact&, const DiscoverySimilarContact&) = default;
};

struct DiscoveryLinkAlternative {
    std::optional<QString> dealId;
    std::optional<QString> dealTitle;
    std::optional<double> score;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.dealId, "dealId", Field::lenient);
        v(r.dealTitle, "dealTitle", Field::lenient);
        v(r.score, "score", Field::lenient);
    }
    friend bool operator==(const DiscoveryLinkAlternative&, const DiscoveryLinkAlternative&) = default;
};

} // namespace talvo::models

TALVO_DECLARE_JSON_CODEC(talvo::models::DiscoveryEffect)
TALVO_DECLARE_JSON_CODEC(talvo::models::DiscoveryEvidence)
TALVO_DECLARE_JSON_CODEC(talvo::models::DiscoveryTaskPreview)
TALVO_DECLARE_JSON_CODEC(talvo::models::DiscoverySimilarContact)
TALVO_DECLARE_JSON_CODEC(talvo::models::DiscoveryLinkAlternative)
