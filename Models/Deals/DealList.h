#pragma once

// The short form of a deal in list answers, a page of them, and the bodies
// that create a deal and change some of its fields. A patch sends only the
// fields that are set, so it cannot clear a field: the lost closure and the
// reopen date have bodies of their own for that.

#include "Models/Common/AnyCodable.h"
#include "Models/Common/RecordHash.h"
#include "Models/Deals/Deal.h"
#include "Support/Coding/Record.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace talvo::models {

struct DealListItem {
    QString id;
    QString contactId;
    QString title;
    std::optional<double> value;
    QString currency;
    qint64 probability = 0;
    DealStatus status;
    Pipeline pipeline = Pipeline::unknown;
    std::optional<QString> entity;
    std::optional<QString> nextAction;
    std::optional<Date> nextActionDate;
    std::optional<qint64> healthScore;
    std::optional<DealHealthLabel> healthLabel;
    std::optional<QString> ownerId;
    Date updatedAt;
    std::optional<QString> company; // the company's name

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.id, "id");
        v(r.contactId, "contactId");
        v(r.title, "title");
        v(r.value, "value");
        v(r.currency, "currency");
        v(r.probability, "probability");
        v(r.status, "status");
        v(r.pipeline, "pipeline");
        v(r.entity, "entity");
        v(r.nextAction, "nextAction");
        v(r.nextActionDate, "nextActionDate");
        v(r.healthScore, "healthScore");
        v(r.healthLabel, "healthLabel");
        v(r.ownerId, "ownerId");
        v(r.updatedAt, "updatedAt");
        v(r.company, "company");
    }
    friend bool operator==(const DealListItem&, const DealListItem&) = default;
};

// One bad item fails the page.
struct DealListPage {
    QList<DealListItem> items;
    qint64 total = 0; // as the service counts the listing
    std::optional<QString> nextCursor;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.items, "items");
        v(r.total, "total");
        v(r.nextCursor, "nextCursor");
    }
    friend bool operator==(const DealListPage&, const DealListPage&) = default;
};

struct DealInsert {
    QString contactId;
    std::optional<QString> companyId;
    QString title;
    std::optional<double> value;
    QString currency;
    qint64 probability = 0;
    DealStatus status;
    Pipeline pipeline = Pipeline::unknown;
    std::optional<QString> entity;
    std::optional<QString> nextAction;
    std::optional<Date> nextActionDate;
    std::optional<QString> notes;
    std::optional<AnyCodable::Map> customFields;
    QStringList tags; // always written, even when empty

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.contactId, "contactId");
        v(r.companyId, "companyId");
        v(r.title, "title");
        v(r.value, "value");
        v(r.currency, "currency");
        v(r.probability, "probability");
        v(r.status, "status");
        v(r.pipeline, "pipeline");
        v(r.entity, "entity");
        v(r.nextAction, "nextAction");
        v(r.nextActionDate, "nextActionDate");
        v(r.notes, "notes");
        v(r.customFields, "customFields");
        v(r.tags, "tags");
    }
    friend bool operator==(const DealInsert&, const DealInsert&) = default;
};

// Only the fields that are set are sent; the empty patch is "{}".
struct DealPatch {
    std::optional<QString> title;
    std::optional<QString> companyId;
    std::optional<double> value;
    std::optional<qint64> probability;
    std::optional<DealStatus> status;
    std::optional<Pipeline> pipeline;
    std::optional<QString> entity;
    std::optional<QString> nextAction;
    std::optional<Date> nextActionDate;
    std::optional<QString> notes;
    std::optional<QStringList> tags;
    std::optional<SaasChecklist> saasChecklist;
    std::optional<QString> lostReason;
    std::optional<AnyCodable::Map> customFields;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.title, "title");
        v(r.companyId, "companyId");
        v(r.value, "value");
        v(r.probability, "probability");
        v(r.status, "status");
        v(r.pipeline, "pipeline");
        v(r.entity, "entity");
        v(r.nextAction, "nextAction");
        v(r.nextActionDate, "nextActionDate");
        v(r.notes, "notes");
        v(r.tags, "tags");
        v(r.saasChecklist, "saasChecklist");
        v(r.lostReason, "lostReason");
        v(r.customFields, "customFields");
    }
    friend bool operator==(const DealPatch&, const DealPatch&) = default;
};

// A full deal from its list form: no workspace, no tags, budget not asked,
// created when last updated, and the company's name left behind.
Deal dealFromListItem(const DealListItem& item);

} // namespace talvo::models

TALVO_DECLARE_JSON_CODEC(talvo::models::DealListItem)
TALVO_DECLARE_JSON_CODEC(talvo::models::DealListPage)
TALVO_DECLARE_JSON_CODEC(talvo::models::DealInsert)
TALVO_DECLARE_JSON_CODEC(talvo::models::DealPatch)
