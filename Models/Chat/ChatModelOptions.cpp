/*
 * Completes decoded model and tier options and derives the names shown for them. Each afterDecode
 * fills only fields that were not read, in an order where later ones build on earlier ones;
 * shortLabel, labelFor and the default lookups then work on the completed options.
 */
#include "Models/Chat/ChatModelOptions.h"

#include "Models/Common/Graphemes.h"
#include "Support/Coding/Json.h"
#include "Support/TextRules.h"

#include <QHashFunctions>

namespace talvo {

namespace {

constexpr qsizetype shortLabelLimit = 18;
// One less than the limit, so the ellipsis brings a cut label to at most 18 characters.
constexpr qsizetype shortLabelCut = 17;

// The first character upper-cased in full (one letter may become several), the rest as it is.
QString capitalisedTierId(const QString& id)
{
    if (id.isEmpty())
        return id;
    // A character outside the basic plane takes two UTF-16 units, which must be upper-cased
    // together.
    const qsizetype firstLength = id.at(0).isHighSurrogate() && id.size() > 1 ? 2 : 1;
    return id.left(firstLength).toUpper() + id.mid(firstLength);
}

template <class Option>
std::optional<Option> firstDefaultOption(const QList<Option>& options)
{
    // If several options are marked, the first wins.
    for (const Option& option : options) {
        if (option.isDefault)
            return option;
    }
    if (options.isEmpty())
        return std::nullopt;
    return options.first();
}

} // namespace

} // namespace talvo

TALVO_DEFINE_JSON_CODEC(talvo::models::ChatModelsResponse)
TALVO_DEFINE_JSON_CODEC(talvo::models::ChatModelOption)
TALVO_DEFINE_JSON_CODEC(talvo::models::ChatTierOption)

namespace talvo::models {

void ChatModelOption::afterDecode(const DecodedKeys& keys)
{
    // Split at the first ":" only, so a model name keeps any later colon.
    const qsizetype colon = id.indexOf(QLatin1Char(':'));
    // "acme:chat:v2" gives provider "acme" and model "chat:v2"; "chat" gives an empty provider and
    // model "chat".
    if (!keys.wasRead("provider"))
        provider = colon >= 0 ? id.left(colon) : QString();
    if (!keys.wasRead("model"))
        model = colon >= 0 ? id.mid(colon + 1) : id;
    // Must follow the model step, whose result it copies.
    if (!keys.wasRead("label"))
        label = model;
}

void ChatTierOption::afterDecode(const DecodedKeys& keys)
{
    if (!keys.wasRead("label"))
        label = capitalisedTierId(id);
    // Must follow the label step, so that a label made from the id is copied too.
    if (!keys.wasRead("labelEn"))
        labelEn = label;
}

QString ChatModelOption::shortLabel() const
{
    QString base = label.trimmed();
    if (base.isEmpty())
        base = model;
    QString result = base.section(QLatin1Char('('), 0, 0).trimmed();
    // A label that starts with a parenthesis, such as "(beta)", would leave nothing, so it is kept
    // whole.
    if (result.isEmpty())
        result = base;
    if (graphemeCount(result) <= shortLabelLimit)
        return result;
    // Trimming avoids a space before the ellipsis.
    return trimmedOfSpacesAndTabs(firstGraphemes(result, shortLabelCut)) + QChar(0x2026);
}

QString ChatTierOption::labelFor(const QLocale& locale) const
{
    return locale.language() == QLocale::English ? labelEn : label;
}

std::optional<ChatModelOption> ChatModelsResponse::defaultModel() const { return talvo::firstDefaultOption(models); }

std::optional<ChatTierOption> ChatModelsResponse::defaultTier() const { return defaultTier(tiers); }

std::optional<ChatTierOption> ChatModelsResponse::defaultTier(const QList<ChatTierOption>& tiers)
{
    return talvo::firstDefaultOption(tiers);
}

// Hashes only fields that operator== compares, so equal options get equal hashes.
size_t qHash(const ChatModelOption& option, size_t seed) noexcept
{
    return qHashMulti(seed, option.id, option.provider, option.model, option.label, option.isDefault);
}

size_t qHash(const ChatTierOption& option, size_t seed) noexcept
{
    return qHashMulti(seed, option.id, option.label, option.labelEn, option.isDefault);
}

} // namespace talvo::models
