/*
 * Models the workspace memory documents: the texts shown for each scope, the scope implied by a
 * path, and the titles of list entries. Decoding reads JSON into a wire struct whose scope may be
 * absent, then passes it to `make`, which fills the gap from the path. The finished records
 * therefore carry a definite scope, on which `entityName()` and `displayTitle()` rely. The folder
 * list steers both path parsing and titles, so changing it affects both.
 */
#include "Models/Account/MemoryDocuments.h"

#include "Models/Common/ModelLocalization.h"
#include "Support/Coding/Json.h"
#include "Support/Coding/WireText.h"

TALVO_DEFINE_JSON_CODEC(talvo::models::MemoryFrontmatter)
TALVO_DEFINE_JSON_CODEC(talvo::models::MemorySection)

namespace talvo::models {

namespace {

// One row of display data per scope. The texts are UTF-8, since some hold accented letters, while
// the symbol is plain ASCII.
struct MemoryScopeTexts {
    MemoryScope scope;
    const char* titleEn;
    const char* titleIt;
    const char* summaryEn;
    const char* summaryIt;
    const char* symbol;
};

// The `unknown` row must stay last, because the lookup falls back to the final row by position.
// Add new scopes above it.
constexpr MemoryScopeTexts memoryScopeTexts[] = {
    {MemoryScope::company, "Company", "Company", "Mission, values, context", "Mission, valori, contesto",
     "building.2.fill"},
    {MemoryScope::icp, "ICP", "ICP", "Ideal customer and signals", "Cliente ideale e segnali", "scope"},
    {MemoryScope::voice, "Voice", "Voice", "Communication tone and style", "Tono e stile comunicativo",
     "waveform.and.mic"},
    {MemoryScope::pricing, "Pricing", "Pricing", "Price lists and discount rules", "Listini e regole sconto",
     "eurosign.circle.fill"},
    {MemoryScope::playbook, "Playbook", "Playbook", "Sales process", "Processo di vendita", "list.bullet.rectangle"},
    {MemoryScope::profile, "Profile", "Profilo", "Who you are: identity and style", "Chi sei: identità e stile",
     "person.crop.circle.fill"},
    {MemoryScope::competitors, "Competitors", "Competitor", "Competitor profiles", "Profili competitor",
     "shield.lefthalf.filled"},
    {MemoryScope::lessons, "Lessons", "Lessons", "Lessons from closed deals", "Lezioni dai deal chiusi",
     "graduationcap.fill"},
    {MemoryScope::preferences, "Preferences", "Preferenze", "How you want the AI to behave",
     "Come vuoi che l'AI si comporti", "slider.horizontal.3"},
    {MemoryScope::linking, "Linking", "Collegamenti", "How emails and events get linked to deals",
     "Come agganciare email ed eventi ai deal", "link"},
    {MemoryScope::unknown, "Other", "Altro", "Memory document", "Documento di memoria", "doc.text"},
};

// Linear search by scope; a scope that has no row gets the texts of the last one, so callers
// receive a valid reference into the static table in every case.
const MemoryScopeTexts& memoryScopeTextsOf(MemoryScope scope)
{
    for (const MemoryScopeTexts& texts : memoryScopeTexts)
        if (texts.scope == scope)
            return texts;
    return memoryScopeTexts[std::size(memoryScopeTexts) - 1];
}

const QLatin1String markdownSuffix(".md");

// The list entry as it arrives: a scope that is missing or not text is derived from the path.
struct MemoryDocumentMetaWire {
    QString path;
    // Kept optional so that `make` can tell a scope that was not read from one that was;
    // defaulting to `unknown` here would stop the derivation from the path.
    std::optional<MemoryScope> scope;
    bool proposed = false;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.path, "path");
        v(r.scope, "scope", Field::lenient);
        v(r.proposed, "proposed", Field::optional | Field::lenient);
    }
};

// The full document as it arrives. `path` is the one field without a leniency flag, as the scope
// may have to be derived from it.
struct MemoryDocumentWire {
    QString path;
    std::optional<MemoryScope> scope;
    MemoryFrontmatter frontmatter;
    QString preamble;
    QList<MemorySection> sections;
    QString raw;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.path, "path");
        v(r.scope, "scope", Field::lenient);
        v(r.frontmatter, "frontmatter", Field::optional | Field::lenient);
        v(r.preamble, "preamble", Field::optional | Field::lenient);
        v(r.sections, "sections", Field::optional | Field::lenient | ListCoding::wholeOrEmpty);
        v(r.raw, "raw", Field::optional | Field::lenient);
    }
};

} // namespace

const QList<MemoryScope>& MemoryScopes::coreScopes()
{
    static const QList<MemoryScope> scopes = {MemoryScope::company, MemoryScope::icp,      MemoryScope::voice,
                                              MemoryScope::pricing, MemoryScope::playbook, MemoryScope::profile};
    return scopes;
}

const QList<MemoryScope>& MemoryScopes::folderScopes()
{
    static const QList<MemoryScope> scopes = {MemoryScope::lessons, MemoryScope::competitors, MemoryScope::preferences};
    return scopes;
}

const QList<MemoryScope>& MemoryScopes::displayOrder()
{
    // Core scopes come first, then folders, each in its own list's order. `linking` and `unknown`
    // are in neither list, so they do not appear here. Being a function-local static, the list is
    // built on first call, after the two it joins.
    static const QList<MemoryScope> scopes = coreScopes() + folderScopes();
    return scopes;
}

const QList<MemoryScope>& MemoryScopes::knownCases()
{
    static const QList<MemoryScope> scopes = casesWithoutUnknown<MemoryScope>();
    return scopes;
}

QString MemoryScopes::title(MemoryScope scope)
{
    const MemoryScopeTexts& texts = memoryScopeTextsOf(scope);
    // The Italian text goes first and the English second, the reverse of the column order in the
    // table.
    return ModelLocalization::text(QString::fromUtf8(texts.titleIt), QString::fromUtf8(texts.titleEn));
}

QString MemoryScopes::summary(MemoryScope scope)
{
    const MemoryScopeTexts& texts = memoryScopeTextsOf(scope);
    return ModelLocalization::text(QString::fromUtf8(texts.summaryIt), QString::fromUtf8(texts.summaryEn));
}

QString MemoryScopes::symbolName(MemoryScope scope) { return QString::fromLatin1(memoryScopeTextsOf(scope).symbol); }

bool MemoryScopes::isFolder(MemoryScope scope) { return folderScopes().contains(scope); }

// Tries the folder scopes first, by prefix, then the whole path without its ".md" as a scope word.
// If a folder's word is "lessons", then "lessons/q1.md" gives that folder. A path that fits
// neither way gives `unknown`.
MemoryScope MemoryScopes::fromPath(const QString& path)
{
    // The slash is part of the prefix, so a file whose name merely begins with a folder's word is
    // not taken for a member of that folder.
    for (const MemoryScope folder : folderScopes())
        if (path.startsWith(QLatin1String(enumTable(folder).wire(folder)) + QLatin1Char('/')))
            return folder;
    QString name = path;
    if (name.endsWith(markdownSuffix))
        name.chop(markdownSuffix.size());
    return enumTable(MemoryScope::unknown).find(name.toStdString()).value_or(MemoryScope::unknown);
}

// Matches the Italian word anywhere in the heading and in any case, so "Archivio 2023" and
// "Vecchio archivio" both count.
bool MemorySection::isArchive() const { return heading.toLower().contains(QLatin1String("archivio")); }

MemoryDocumentMeta MemoryDocumentMeta::make(const QString& path, std::optional<MemoryScope> scope, bool proposed)
{
    // `value_or` evaluates its argument first, so the path is parsed even when a scope was given;
    // the given scope still wins, even if the path suggests another.
    return {path, scope.value_or(MemoryScopes::fromPath(path)), proposed};
}

// Takes the last path segment without ".md", so for a folder scope "lessons/emea/big-deal.md"
// gives "big-deal". Scopes that are not folders hold a single document and have no entity name.
std::optional<QString> MemoryDocumentMeta::entityName() const
{
    if (!MemoryScopes::isFolder(scope))
        return std::nullopt;
    // Skipping empty parts makes a trailing slash harmless to the result, and leaves no pieces for
    // an empty path or one of slashes alone.
    const QStringList pieces = path.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    if (pieces.isEmpty())
        return std::nullopt;
    QString last = pieces.last();
    if (last.endsWith(markdownSuffix))
        last.chop(markdownSuffix.size());
    return last;
}

// Non-folder documents use the scope's localized title; folder entries get one made from the file
// name, so "big-deal_ACME" becomes "Big Deal Acme".
QString MemoryDocumentMeta::displayTitle() const
{
    const std::optional<QString> entity = entityName();
    if (!entity)
        return MemoryScopes::title(scope);
    QString spaced = *entity;
    spaced.replace(QLatin1Char('-'), QLatin1Char(' ')).replace(QLatin1Char('_'), QLatin1Char(' '));
    QStringList words = spaced.split(QLatin1Char(' '));
    // Empty words come from adjacent separators. They are left as they are, so the join keeps the
    // doubled spaces.
    for (QString& word : words)
        if (!word.isEmpty())
            word = word.left(1).toUpper() + word.mid(1).toLower();
    return words.join(QLatin1Char(' '));
}

MemoryDocument MemoryDocument::make(const QString& path, std::optional<MemoryScope> scope,
                                    MemoryFrontmatter frontmatter, QString preamble, QList<MemorySection> sections,
                                    QString raw)
{
    // `path` is a const reference, still read here to derive the scope; the larger parts arrive by
    // value and are moved on without another copy.
    return {path,
            scope.value_or(MemoryScopes::fromPath(path)),
            std::move(frontmatter),
            std::move(preamble),
            std::move(sections),
            std::move(raw)};
}

// The list entry takes its flag from the frontmatter, where an absent `proposed` counts as false.
MemoryDocumentMeta MemoryDocument::meta() const { return {path, scope, frontmatter.proposed.value_or(false)}; }

} // namespace talvo::models

// Hand-written: made through `make`, which derives the document's own values from the wire record.
bool talvo::JsonCodec<talvo::models::MemoryDocumentMeta>::decode(const boost::json::value& v,
                                                                 talvo::models::MemoryDocumentMeta& out,
                                                                 const talvo::Options&, talvo::DecodeContext& ctx)
{
    models::MemoryDocumentMetaWire wire;
    detail::decodeRecord(v, wire, ctx);
    // The result replaces `out` as a whole, so no earlier values survive in it.
    out = models::MemoryDocumentMeta::make(wire.path, wire.scope, wire.proposed);
    return true;
}

boost::json::value
talvo::JsonCodec<talvo::models::MemoryDocumentMeta>::encode(const talvo::models::MemoryDocumentMeta& value,
                                                            const talvo::Options&, talvo::EncodeContext& ctx)
{
    // Encoding works from the finished record; the wire struct serves decoding alone.
    return detail::encodeRecord(value, ctx);
}

// Hand-written: made through `make`, which derives the document's own values from the wire record.
bool talvo::JsonCodec<talvo::models::MemoryDocument>::decode(const boost::json::value& v,
                                                             talvo::models::MemoryDocument& out, const talvo::Options&,
                                                             talvo::DecodeContext& ctx)
{
    models::MemoryDocumentWire wire;
    detail::decodeRecord(v, wire, ctx);
    // The wire record is local and not used again, so its contents can be moved out.
    out = models::MemoryDocument::make(wire.path, wire.scope, std::move(wire.frontmatter), std::move(wire.preamble),
                                       std::move(wire.sections), std::move(wire.raw));
    return true;
}

boost::json::value talvo::JsonCodec<talvo::models::MemoryDocument>::encode(const talvo::models::MemoryDocument& value,
                                                                           const talvo::Options&,
                                                                           talvo::EncodeContext& ctx)
{
    return detail::encodeRecord(value, ctx);
}
