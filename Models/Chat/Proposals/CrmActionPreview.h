/*
 * Describes the preview and its nested parts as plain values, each with a fields function that
 * lists its members and JSON keys for the codec. Fields marked lenient fall back alone, while a
 * failure in one without the mark fails the object that holds it. That object is then dropped by
 * the lenient or lossy field above it, so the damage stops there. The kind takes a detour: it is
 * decoded as text into kindText_, and afterDecode turns that into kind.
 */
#pragma once

// What the CRM service says an assistant's action would do before it runs:
// its kind, the list it targets, the members it would add or remove, how its
// arguments resolved to records, and warnings. Decoded forgivingly: only a
// top-level value that is not an object fails; every unreadable part falls
// back on its own.

#include "Models/Chat/CrmAction.h"
#include "Support/Coding/Record.h"

#include <QList>
#include <QString>

#include <optional>

namespace talvo::models {

struct CrmActionPreviewResponse {
    // Everything but the id is lenient, so a list with an unreadable name is still shown as a
    // list, while one without an id leaves the response's list empty.
    struct ListInfo {
        QString id; // without it there is no list
        QString name;
        std::optional<QString> kind;
        std::optional<QString> entityType;
        // Optional, so an unknown count stays distinct from a list with 0 members.
        std::optional<qint64> memberCount;
        bool archived = false;

        template <class V>
        static void fields(V& v, auto& r)
        {
            v(r.id, "id");
            v(r.name, "name", Field::lenient);
            v(r.kind, "kind", Field::lenient);
            v(r.entityType, "entityType", Field::lenient);
            v(r.memberCount, "memberCount", Field::lenient | IntegerCoding::exact);
            v(r.archived, "archived", Field::lenient);
        }
        friend bool operator==(const ListInfo&, const ListInfo&) = default;
    };

    // No field is lenient: a record that is wrong in any part fails whole, and the lossy sample in
    // Members leaves it out.
    struct Record {
        QString id;
        QString name;
        std::optional<QString> detail; // present and not a text fails the record

        template <class V>
        static void fields(V& v, auto& r)
        {
            v(r.id, "id");
            v(r.name, "name");
            v(r.detail, "detail");
        }
        friend bool operator==(const Record&, const Record&) = default;
    };

    // The counts are separate from the sample, whose size can't stand in for them because failed
    // records are missing from it.
    struct Members {
        enum class Operation { add, remove, unknown };

        Operation operation = Operation::unknown;
        // Falls back to 0, as does effective, so a 0 may also mean that the number was absent or
        // unreadable.
        qint64 requested = 0;
        qint64 effective = 0;
        QList<Record> sample; // records that fail are left out

        template <class V>
        static void fields(V& v, auto& r)
        {
            v(r.operation, "operation", Field::lenient);
            v(r.requested, "requested", Field::lenient | IntegerCoding::exact);
            v(r.effective, "effective", Field::lenient | IntegerCoding::exact);
            v(r.sample, "sample", Field::lenient | ListCoding::lossy);
        }
        friend bool operator==(const Members&, const Members&) = default;
    };

    // Links an argument to the record it resolved to. Only the id is strict: a ref without one is
    // left out of refs, while one with an unreadable type stays with an empty type.
    struct Ref {
        QString field;
        QString type;
        QString id;
        // May be absent even though the ref exists, which is why refName returns a nested
        // optional.
        std::optional<QString> name;

        template <class V>
        static void fields(V& v, auto& r)
        {
            v(r.field, "field", Field::lenient);
            v(r.type, "type", Field::lenient);
            v(r.id, "id");
            v(r.name, "name", Field::lenient);
        }
        friend bool operator==(const Ref&, const Ref&) = default;
    };

    // Both fields are lenient, so an object with an unreadable code is kept as a warning with the
    // code unknown instead of disappearing.
    struct Warning {
        enum class Code {
            invalidArgs,
            listNotStatic,
            listArchived,
            membersUnavailable,
            membersAlreadyIn,
            membersNotIn,
            refsUnavailable,
            unknown
        };

        Code code = Code::unknown;
        std::optional<qint64> count;

        template <class V>
        static void fields(V& v, auto& r)
        {
            v(r.code, "code", Field::lenient);
            v(r.count, "count", Field::lenient | IntegerCoding::exact);
        }
        friend bool operator==(const Warning&, const Warning&) = default;
    };

    std::optional<QString> tool;
    // Derived by afterDecode and not listed in fields, so code that fills the struct by hand must
    // set it directly.
    std::optional<CrmActionKind> kind;
    std::optional<ListInfo> list;
    std::optional<Members> members;
    QList<Ref> refs;
    QList<Warning> warnings;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.tool, "tool", Field::lenient);
        // Kept as text so that the lookup can happen in afterDecode; it is read from "kind" but
        // not written back.
        v(r.kindText_, "kind", Field::lenient | Field::decodeOnly);
        v(r.list, "list", Field::lenient);
        v(r.members, "members", Field::lenient);
        v(r.refs, "refs", Field::lenient | ListCoding::lossy);
        v(r.warnings, "warnings", Field::lenient | ListCoding::lossy);
    }
    void afterDecode();

    // Outer nothing: no ref of that type and id; otherwise the first such
    // ref's name, itself possibly absent.
    std::optional<std::optional<QString>> refName(const QString& type, const QString& id) const;

    // Written by hand to leave out kindText_: two previews with different kind texts are equal if
    // kind and all the rest match. A new member has to be added here, whereas the defaulted
    // comparisons of the nested types pick theirs up.
    friend bool operator==(const CrmActionPreviewResponse& a, const CrmActionPreviewResponse& b)
    {
        return a.tool == b.tool && a.kind == b.kind && a.list == b.list && a.members == b.members && a.refs == b.refs
            && a.warnings == b.warnings;
    }

    // Read by the decoding only.
    std::optional<QString> kindText_;
};

// The unnamed argument only selects the overload by its type, and its value is ignored. The
// function sits in the enum's namespace so that a call such as enumTable(E{}) in generic code
// finds it.
inline const EnumTable<CrmActionPreviewResponse::Members::Operation>&
enumTable(CrmActionPreviewResponse::Members::Operation)
{
    using O = CrmActionPreviewResponse::Members::Operation;
    static const auto table =
        EnumTable<O>::withUnknown(O::unknown, {{O::add, "add"}, {O::remove, "remove"}, {O::unknown, "unknown"}});
    return table;
}

inline const EnumTable<CrmActionPreviewResponse::Warning::Code>& enumTable(CrmActionPreviewResponse::Warning::Code)
{
    using C = CrmActionPreviewResponse::Warning::Code;
    // Built on the first call and shared afterwards. A new code needs an entry here as well as in
    // the enum.
    static const auto table = EnumTable<C>::withUnknown(C::unknown,
                                                        {
                                                            {C::invalidArgs, "invalid_args"},
                                                            {C::listNotStatic, "list_not_static"},
                                                            {C::listArchived, "list_archived"},
                                                            {C::membersUnavailable, "members_unavailable"},
                                                            {C::membersAlreadyIn, "members_already_in"},
                                                            {C::membersNotIn, "members_not_in"},
                                                            {C::refsUnavailable, "refs_unavailable"},
                                                            {C::unknown, "unknown"},
                                                        });
    return table;
}

} // namespace talvo::models

// The nested types need codecs of their own because the response decodes them as fields. Each
// declaration is paired with a definition in the source file.
TALVO_DECLARE_JSON_CODEC(talvo::models::CrmActionPreviewResponse::ListInfo)
TALVO_DECLARE_JSON_CODEC(talvo::models::CrmActionPreviewResponse::Record)
TALVO_DECLARE_JSON_CODEC(talvo::models::CrmActionPreviewResponse::Members)
TALVO_DECLARE_JSON_CODEC(talvo::models::CrmActionPreviewResponse::Ref)
TALVO_DECLARE_JSON_CODEC(talvo::models::CrmActionPreviewResponse::Warning)
TALVO_DECLARE_JSON_CODEC(talvo::models::CrmActionPreviewResponse)
