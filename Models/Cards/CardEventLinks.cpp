/*
 * Decides when an event link is live, turns free text into its slug and builds patches for its
 * overrides, next to the JSON codecs of the link types. normalizedSlug defines the slug form and
 * isValidSlug relies on it. A patch starts as a copy of the current overrides through from, and
 * updating then lays single changes over it.
 */
#include "Models/Cards/CardEventLinks.h"

#include "Models/Common/Graphemes.h"
#include "Support/Coding/Json.h"
#include "Support/Coding/WireText.h"

TALVO_DEFINE_JSON_CODEC(talvo::models::CardEventLinkOverrides)
TALVO_DEFINE_JSON_CODEC(talvo::models::CardEventLink)
TALVO_DEFINE_JSON_CODEC(talvo::models::CardEventLinkInsert)
TALVO_DEFINE_JSON_CODEC(talvo::models::CardEventLinkCreateResponse::HarvestList)
TALVO_DEFINE_JSON_CODEC(talvo::models::CardEventLinkCreateResponse)
TALVO_DEFINE_JSON_CODEC(talvo::models::CardEventLinkOverridesPatch)
TALVO_DEFINE_JSON_CODEC(talvo::models::CardEventLinkPatch)

namespace talvo::models {

std::optional<CardEventImagePreset> CardEventLinkOverrides::backgroundPresetValue() const
{
    if (!backgroundPreset)
        return std::nullopt;
    // Outer white space is ignored, so " bold " still finds its preset.
    const QString trimmed = backgroundPreset->trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    return caseFromWire<CardEventImagePreset>(trimmed);
}

std::optional<std::pair<Date, Date>> CardEventLink::scheduleWindow() const
{
    if (!startsAt || !endsAt)
        return std::nullopt;
    return std::make_pair(*startsAt, *endsAt);
}

bool CardEventLink::isLive(Date now) const
{
    if (!active || archivedAt || !startsAt || !endsAt)
        return false;
    // Both ends belong to the window: the link is live at exactly startsAt and endsAt.
    return *startsAt <= now && now <= *endsAt;
}

QString CardEventLink::normalizedSlug(const QString& text)
{
    // Diacritics folded: the canonical decomposition without its combining marks.
    QString folded;
    // "é" decomposes into "e" and a combining accent, and only the accent is dropped.
    for (char32_t scalar : text.normalized(QString::NormalizationForm_D).toUcs4())
        if (QChar::category(scalar) != QChar::Mark_NonSpacing)
            folded.append(QString::fromUcs4(&scalar, 1));
    QString slug;
    // Each run of other characters becomes one hyphen: "Café & Bar 2" gives "cafe-bar-2". Letters
    // without a decomposition count as other, so "Straße" gives "stra-e".
    for (char32_t scalar : folded.toLower().toUcs4()) {
        const bool asciiAlphanumeric =
            (scalar >= 'a' && scalar <= 'z') || (scalar >= 'A' && scalar <= 'Z') || (scalar >= '0' && scalar <= '9');
        if (asciiAlphanumeric)
            slug.append(QChar(static_cast<char16_t>(scalar)));
        else if (!slug.endsWith(u'-'))
            slug.append(u'-');
    }
    while (slug.startsWith(u'-'))
        slug.remove(0, 1);
    while (slug.endsWith(u'-'))
        slug.chop(1);
    slug.truncate(maxSlugLength);
    // The cut may fall right behind a hyphen, so the end is cleaned once more.
    while (slug.endsWith(u'-'))
        slug.chop(1);
    return slug;
}

bool CardEventLink::isValidSlug(const QString& text)
{
    const qsizetype length = graphemeCount(text);
    // A slug is valid when normalising leaves it unchanged, so the rules stand in one place.
    return length >= minSlugLength && length <= maxSlugLength && normalizedSlug(text) == text;
}

CardEventLinkOverridesPatch CardEventLinkOverridesPatch::from(const CardEventLinkOverrides& overrides)
{
    // The values are matched by position, so their order must follow the patch's members.
    return {overrides.accentColorHex, overrides.headline, overrides.imageUrl, overrides.backgroundPreset};
}

namespace {

// A null change clears the field, a value replaces it, and a change with neither leaves it as it
// was.
void applyOverridePatch(std::optional<QString>& field, const Patch<QString>& change)
{
    if (change.isNull())
        field.reset();
    else if (change.hasValue())
        field = change.value();
}

} // namespace

CardEventLinkOverridesPatch CardEventLinkOverridesPatch::updating(Patch<QString> accentColorHexChange,
                                                                  Patch<QString> headlineChange,
                                                                  Patch<QString> imageUrlChange,
                                                                  Patch<QString> backgroundPresetChange) const
{
    // Works on a copy; the patch it is called on stays unchanged.
    CardEventLinkOverridesPatch copy = *this;
    applyOverridePatch(copy.accentColorHex, accentColorHexChange);
    applyOverridePatch(copy.headline, headlineChange);
    applyOverridePatch(copy.imageUrl, imageUrlChange);
    applyOverridePatch(copy.backgroundPreset, backgroundPresetChange);
    return copy;
}

} // namespace talvo::models
