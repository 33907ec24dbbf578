#pragma once

// The assistant's workspace memory: Markdown documents addressed by relative
// path, each of one scope. The service splits each document into front
// matter, preamble and sections; the client keeps the parts as received.

#include "Models/Common/RecordHash.h"
#include "Support/Coding/Record.h"

#include <QList>
#include <QString>

#include <optional>

namespace talvo::models {

enum class MemoryScope {
    company,
    icp,
    voice,
    pricing,
    playbook,
    profile,
    competitors,
    lessons,
    preferences,
    linking,
    unknown
};

inline const EnumTable<MemoryScope>& enumTable(MemoryScope)
{
    static const auto table = EnumTable<MemoryScope>::withUnknown(MemoryScope::unknown,
                                                                  {
                                                                      {MemoryScope::company, "company"},
                                                                      {MemoryScope::icp, "icp"},
                                                                      {MemoryScope::voice, "voice"},
                                                                      {MemoryScope::pricing, "pricing"},
                                                                      {MemoryScope::playbook, "playbook"},
                                                                      {MemoryScope::profile, "profile"},
                                                                      {MemoryScope::competitors, "competitors"},
                                                                      {MemoryScope::lessons, "lessons"},
                                                                      {MemoryScope::preferences, "preferences"},
                                                                      {MemoryScope::linking, "linking"},
                                                                      {MemoryScope::unknown, "unknown"},
                                                                  });
    return table;
}

namespace MemoryScopes {

// One document each.
const QList<MemoryScope>& coreScopes();
// A folder of documents, one per entity.
const QList<MemoryScope>& folderScopes();
// The core scopes, then the folder scopes.
const QList<MemoryScope>& displayOrder();
// Every case but `unknown`.
const QList<MemoryScope>& knownCases();

// Title and summary in the workspace language, read at every call.
QString title(MemoryScope scope);
QString summary(MemoryScope scope);
QString symbolName(MemoryScope scope);
bool isFolder(MemoryScope scope);
// The scope of a path: a folder scope's folder, else the file name without
// ".md" read as a scope (exact case), else `unknown`.
MemoryScope fromPath(const QString& path);

} // namespace MemoryScopes

// Every field read leniently: a wrong type reads as absent.
struct MemoryFrontmatter {
    std::optional<MemoryScope> scope;
    std::optional<bool> isCore;
    std::optional<QString> updatedAt; // as text, not parsed
    std::optional<QString> updatedBy;
    std::optional<bool> proposed;
    std::optional<QString> visibility;
    std::optional<QString> vertical;
    std::optional<QString> dealId;
    std::optional<QString> competitorName;
    std::optional<QString> source;
    std::optional<QString> entity;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.scope, "scope", Field::lenient);
        v(r.isCore, "isCore", Field::lenient);
        v(r.updatedAt, "updatedAt", Field::lenient);
        v(r.updatedBy, "updatedBy", Field::lenient);
        v(r.proposed, "proposed", Field::lenient);
        v(r.visibility, "visibility", Field::lenient);
        v(r.vertical, "vertical", Field::lenient);
        v(r.dealId, "dealId", Field::lenient);
        v(r.competitorName, "competitorName", Field::lenient);
        v(r.source, "source", Field::lenient);
        v(r.entity, "entity", Field::lenient);
    }
    friend bool operator==(const MemoryFrontmatter&, const MemoryFrontmatter&) = default;
};

struct MemorySection {
    QString heading;
    qint64 level = 2;
    QString body;
    QString raw;

    // "Prezzi|2"
    QString id() const { return heading + QLatin1Char('|') + QString::number(level); }
    // A section that keeps retired content: its heading holds "archivio".
    bool isArchive() const;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.heading, "heading", Field::optional | Field::lenient);
        v(r.level, "level", Field::optional | Field::lenient);
        v(r.body, "body", Field::optional | Field::lenient);
        v(r.raw, "raw", Field::optional | Field::lenient);
    }
    friend bool operator==(const MemorySection&, const MemorySection&) = default;
};

// An entry of the list of documents. A scope that is missing or not text is
// derived from the path; an unknown scope text stays `unknown`.
struct MemoryDocumentMeta {
    QString path; // the identity
    MemoryScope scope = MemoryScope::unknown;
    bool proposed = false;

    static MemoryDocumentMeta make(const QString& path, std::optional<MemoryScope> scope = std::nullopt,
                                   bool proposed = false);

    QString id() const { return path; }
    // The last path piece without ".md", for documents of a folder scope only.
    std::optional<QString> entityName() const;
    // The entity name in words ("acme-srl" gives "Acme Srl"), else the scope's title.
    QString displayTitle() const;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.path, "path");
        v(r.scope, "scope");
        v(r.proposed, "proposed");
    }
    friend bool operator==(const MemoryDocumentMeta&, const MemoryDocumentMeta&) = default;
};

// One whole document. Two documents are equal when path and source text are.
struct MemoryDocument {
    QString path;
    MemoryScope scope = MemoryScope::unknown;
    MemoryFrontmatter frontmatter;
    QString preamble;
    QList<MemorySection> sections;
    QString raw;

    static MemoryDocument make(const QString& path, std::optional<MemoryScope> scope = std::nullopt,
                               MemoryFrontmatter frontmatter = {}, QString preamble = {},
                               QList<MemorySection> sections = {}, QString raw = {});

    QString id() const { return path; }
    MemoryDocumentMeta meta() const;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.path, "path");
        v(r.scope, "scope");
        v(r.frontmatter, "frontmatter");
        v(r.preamble, "preamble");
        v(r.sections, "sections");
        v(r.raw, "raw");
    }
    friend bool operator==(const MemoryDocument& a, const MemoryDocument& b)
    {
        return a.path == b.path && a.raw == b.raw;
    }
};

inline size_t qHash(const MemoryDocument& document, size_t seed = 0) noexcept { return qHash(document.path, seed); }

} // namespace talvo::models

TALVO_DECLARE_JSON_CODEC(talvo::models::MemoryFrontmatter)
TALVO_DECLARE_JSON_CODEC(talvo::models::MemorySection)
TALVO_DECLARE_JSON_CODEC(talvo::models::MemoryDocumentMeta)
TALVO_DECLARE_JSON_CODEC(talvo::models::MemoryDocument)
