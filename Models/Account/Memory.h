#pragma once

// Bodies and answers of the workspace memory: sections appended, superseded
// and archived, whole documents replaced, and the candidates the assistant
// proposes for memory.

#include "Models/Common/RecordHash.h"
#include "Support/Coding/Record.h"

#include <QString>

#include <optional>

namespace talvo::models {

struct AppendMemoryBody {
    QString scope; // raw value of the memory scope
    std::optional<QString> slug;
    QString heading;
    QString body;
    std::optional<QString> source; // who wrote it: the memory calls send "chat"

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.scope, "scope");
        v(r.slug, "slug");
        v(r.heading, "heading");
        v(r.body, "body");
        v(r.source, "__source");
    }
    friend bool operator==(const AppendMemoryBody&, const AppendMemoryBody&) = default;
};

struct SupersedeMemoryBody {
    QString scope;
    std::optional<QString> slug;
    QString oldHeading; // the section to replace
    QString newHeading;
    QString newBody;
    std::optional<QString> reason;
    std::optional<QString> source;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.scope, "scope");
        v(r.slug, "slug");
        v(r.oldHeading, "oldHeading");
        v(r.newHeading, "newHeading");
        v(r.newBody, "newBody");
        v(r.reason, "reason");
        v(r.source, "__source");
    }
    friend bool operator==(const SupersedeMemoryBody&, const SupersedeMemoryBody&) = default;
};

struct ArchiveMemoryBody {
    QString scope;
    std::optional<QString> slug;
    QString heading; // the section to archive
    std::optional<QString> reason;
    std::optional<QString> source;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.scope, "scope");
        v(r.slug, "slug");
        v(r.heading, "heading");
        v(r.reason, "reason");
        v(r.source, "__source");
    }
    friend bool operator==(const ArchiveMemoryBody&, const ArchiveMemoryBody&) = default;
};

// Answer of the three section writes.
struct MemoryWriteResponse {
    bool ok = false;
    std::optional<QString> path; // the document written
    std::optional<QString> scope;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.ok, "ok");
        v(r.path, "path");
        v(r.scope, "scope");
    }
    friend bool operator==(const MemoryWriteResponse&, const MemoryWriteResponse&) = default;
};

struct ReplaceMemoryBody {
    QString path;
    QString content; // the document's whole new text

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.path, "path");
        v(r.content, "content");
    }
    friend bool operator==(const ReplaceMemoryBody&, const ReplaceMemoryBody&) = default;
};

struct MemoryReplaceResponse {
    bool ok = false;
    std::optional<QString> path;
    std::optional<QString> scope;
    std::optional<QString> raw; // the document's raw text

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.ok, "ok");
        v(r.path, "path");
        v(r.scope, "scope");
        v(r.raw, "raw");
    }
    friend bool operator==(const MemoryReplaceResponse&, const MemoryReplaceResponse&) = default;
};

// The candidate to promote into memory (no reason) or to discard.
struct MemoryPathBody {
    QString path;
    std::optional<QString> reason;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.path, "path");
        v(r.reason, "reason");
    }
    friend bool operator==(const MemoryPathBody&, const MemoryPathBody&) = default;
};

struct MemoryCandidateUpdateBody {
    QString path;
    QString body; // the candidate's new text

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.path, "path");
        v(r.body, "body");
    }
    friend bool operator==(const MemoryCandidateUpdateBody&, const MemoryCandidateUpdateBody&) = default;
};

// Never fails to read, whatever the answer holds, null and non-objects
// included: what cannot be read is false, the empty path or no body.
struct MemoryCandidateUpdateResponse {
    bool ok = false;
    QString path;
    std::optional<QString> body;

    static constexpr NotAnObject notAnObject = NotAnObject::readsAsEmpty;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.ok, "ok", Field::lenient);
        v(r.path, "path", Field::lenient);
        v(r.body, "body", Field::lenient);
    }
    friend bool operator==(const MemoryCandidateUpdateResponse&, const MemoryCandidateUpdateResponse&) = default;
};

} // namespace talvo::models

// A null answer reaches the record's codec, which reads it as empty.
namespace talvo {
template <>
inline constexpr bool nullIsValue<models::MemoryCandidateUpdateResponse> = true;
} // namespace talvo

TALVO_DECLARE_JSON_CODEC(talvo::models::AppendMemoryBody)
TALVO_DECLARE_JSON_CODEC(talvo::models::SupersedeMemoryBody)
TALVO_DECLARE_JSON_CODEC(talvo::models::ArchiveMemoryBody)
TALVO_DECLARE_JSON_CODEC(talvo::models::MemoryWriteResponse)
TALVO_DECLARE_JSON_CODEC(talvo::models::ReplaceMemoryBody)
TALVO_DECLARE_JSON_CODEC(talvo::models::MemoryReplaceResponse)
TALVO_DECLARE_JSON_CODEC(talvo::models::MemoryPathBody)
TALVO_DECLARE_JSON_CODEC(talvo::models::MemoryCandidateUpdateBody)
TALVO_DECLARE_JSON_CODEC(talvo::models::MemoryCandidateUpdateResponse)
