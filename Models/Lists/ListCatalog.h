#pragma once

// What the service says about building a dynamic list: the fields a condition
// may test and with which operators, how many members a definition selects
// with a sample of them, and how a bulk action over a list went.

#include "Models/Lists/CrmList.h"
#include "Support/Coding/Record.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace talvo::models {

enum class ListFieldFacet { list, unknown };

inline const EnumTable<ListFieldFacet>& enumTable(ListFieldFacet)
{
    using F = ListFieldFacet;
    static const auto table = EnumTable<F>::withUnknown(F::unknown,
                                                        {
                                                            {F::list, "list"},
                                                            {F::unknown, "unknown"},
                                                        });
    return table;
}

struct ListFieldDescriptor {
    QString field;
    QString label; // the field's key when the service gives no label
    QString type = QStringLiteral("text");
    QStringList ops;
    std::optional<QStringList> values;
    std::optional<ListFieldFacet> facet;

    bool isListFacet() const { return facet == ListFieldFacet::list; }
    const QString& id() const { return field; }

    void afterDecode(const DecodedKeys& keys);

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.field, "field");
        v(r.label, "label", Field::optional);
        v(r.type, "type", Field::optional);
        v(r.ops, "ops", Field::optional);
        v(r.values, "values", Field::lenient);
        v(r.facet, "facet", Field::lenient);
    }
    friend bool operator==(const ListFieldDescriptor&, const ListFieldDescriptor&) = default;
};

struct ListFieldsCatalog {
    CrmListEntityType entityType = CrmListEntityType::unknown;
    QList<ListFieldDescriptor> fieldDescriptors;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.entityType, "entityType");
        v(r.fieldDescriptors, "fields");
    }
};

struct ListPreviewResult {
    qint64 count = 0;
    // Empty when any member of it is unreadable; the count still holds.
    QList<ListMember> sample;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.count, "count");
        v(r.sample, "sample", Field::optional | Field::lenient | ListCoding::wholeOrEmpty);
    }
};

struct ListBulkRunResult {
    qint64 succeeded = 0;
    qint64 processed = 0;
    QStringList remaining;
    bool stoppedForBudget = false;
    bool stoppedForRateLimit = false;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.succeeded, "succeeded");
        v(r.processed, "processed");
        v(r.remaining, "remaining");
        v(r.stoppedForBudget, "stoppedForBudget");
        v(r.stoppedForRateLimit, "stoppedForRateLimit");
    }
};

} // namespace talvo::models

TALVO_DECLARE_JSON_CODEC(talvo::models::ListFieldDescriptor)
TALVO_DECLARE_JSON_CODEC(talvo::models::ListFieldsCatalog)
TALVO_DECLARE_JSON_CODEC(talvo::models::ListPreviewResult)
TALVO_DECLARE_JSON_CODEC(talvo::models::ListBulkRunResult)
