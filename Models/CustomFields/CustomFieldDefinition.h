#pragma once

// Fields a workspace adds to its CRM records: the definition of one such
// field, the bodies that create and change it, and the rule that turns a
// label into a machine key. The value type is kept as text, so a type this
// client does not know survives a round trip.

#include "Support/Coding/Record.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace talvo::models {

// Labels exist in Italian only: both text tables hold the Italian label.
enum class CustomFieldType { text, number, date, boolean, select, multiselect, url, email };

inline const EnumTable<CustomFieldType>& enumTable(CustomFieldType)
{
    using T = CustomFieldType;
    static const auto table = EnumTable<T>::strict({
        {T::text, "text", QT_TRID_NOOP("models.customField.type.text"), "textformat"},
        {T::number, "number", QT_TRID_NOOP("models.customField.type.number"), "number"},
        {T::date, "date", QT_TRID_NOOP("models.customField.type.date"), "calendar"},
        {T::boolean, "boolean", QT_TRID_NOOP("models.customField.type.boolean"), "switch.2"},
        {T::select, "select", QT_TRID_NOOP("models.customField.type.select"), "list.bullet"},
        {T::multiselect, "multiselect", QT_TRID_NOOP("models.customField.type.multiselect"), "checklist"},
        {T::url, "url", QT_TRID_NOOP("models.customField.type.url"), "link"},
        {T::email, "email", QT_TRID_NOOP("models.customField.type.email"), "envelope"},
    });
    return table;
}

namespace CustomFieldTypeRules {
// The symbol name of the type's icon.
QString iconName(CustomFieldType type);
} // namespace CustomFieldTypeRules

struct CustomFieldDefinition {
    QString id;
    QString workspaceId;
    QString entityType;
    QString key;
    QString label;
    QString fieldType;
    std::optional<QStringList> options;
    bool required = false;
    qint64 sortOrder = 0;
    bool archived = false;
    std::optional<QString> scopeContactId;
    Date createdAt;
    Date updatedAt;

    // A field of every record, not of one contact only.
    bool isGlobal() const { return !scopeContactId.has_value(); }
    // The known type of `fieldType`, if it is one.
    std::optional<CustomFieldType> type() const;

    // A machine key from free text: accents dropped, lower case, each run of
    // anything but a-z and 0-9 one "_", none at the ends, and "f_" before a
    // leading digit. Empty when the text holds no such character.
    static QString makeKey(const QString& text);

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.id, "id");
        v(r.workspaceId, "workspaceId");
        v(r.entityType, "entityType");
        v(r.key, "key");
        v(r.label, "label");
        v(r.fieldType, "fieldType");
        v(r.options, "options");
        v(r.required, "required");
        v(r.sortOrder, "sortOrder");
        v(r.archived, "archived");
        v(r.scopeContactId, "scopeContactId");
        v(r.createdAt, "createdAt");
        v(r.updatedAt, "updatedAt");
    }
    friend bool operator==(const CustomFieldDefinition&, const CustomFieldDefinition&) = default;
};

struct CustomFieldDefinitionInsert {
    QString entityType;
    QString key;
    QString label;
    QString fieldType;
    std::optional<QStringList> options;
    std::optional<bool> required;
    std::optional<qint64> sortOrder;
    std::optional<QString> scopeContactId;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.entityType, "entityType");
        v(r.key, "key");
        v(r.label, "label");
        v(r.fieldType, "fieldType");
        v(r.options, "options");
        v(r.required, "required");
        v(r.sortOrder, "sortOrder");
        v(r.scopeContactId, "scopeContactId");
    }
};

// Only the fields set ask for a change.
struct CustomFieldDefinitionPatch {
    std::optional<QString> label;
    std::optional<QString> fieldType;
    std::optional<QStringList> options;
    std::optional<bool> required;
    std::optional<qint64> sortOrder;
    std::optional<bool> archived;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.label, "label");
        v(r.fieldType, "fieldType");
        v(r.options, "options");
        v(r.required, "required");
        v(r.sortOrder, "sortOrder");
        v(r.archived, "archived");
    }
};

} // namespace talvo::models

TALVO_DECLARE_JSON_CODEC(talvo::models::CustomFieldDefinition)
TALVO_DECLARE_JSON_CODEC(talvo::models::CustomFieldDefinitionInsert)
TALVO_DECLARE_JSON_CODEC(talvo::models::CustomFieldDefinitionPatch)
