/*
 * Repairs and edits the ordered section list of a quote. The editing functions take the list by
 * value and return the changed copy, so the caller's own list stays as it was. normalized applies
 * both rules in one pass over the list, while setEnabled guards only the switch and move guards
 * only the position.
 */
#include "Models/Quotes/QuoteSections.h"

#include "Support/Coding/Json.h"

#include <algorithm>
#include <limits>

namespace talvo::models::QuoteDesignElements {

const QList<QString>& allIds()
{
    static const QList<QString> ids{
        QStringLiteral("cover"),      QStringLiteral("intro"),    QStringLiteral("lines"), QStringLiteral("scope"),
        QStringLiteral("exclusions"), QStringLiteral("timeline"), QStringLiteral("terms"), QStringLiteral("summary"),
        QStringLiteral("closing"),    QStringLiteral("custom"),   QStringLiteral("notes"), QStringLiteral("acceptance"),
        QStringLiteral("signature"),
    };
    return ids;
}

const QList<QuoteDesignElement>& defaults()
{
    static const QList<QuoteDesignElement> list = [] {
        QList<QuoteDesignElement> out;
        for (const QString& id : allIds())
            out.append({id, id != QLatin1String("signature")});
        return out;
    }();
    return list;
}

bool isAlwaysOn(const QString& id) { return id == QLatin1String(alwaysOnId); }

bool isPinned(const QString& id) { return id == QLatin1String(pinnedId); }

QList<QuoteDesignElement> normalized(const std::optional<QList<QuoteDesignElement>>& elements)
{
    // Only an absent list gives the defaults; a list that is present but empty stays empty.
    QList<QuoteDesignElement> out = elements ? *elements : defaults();
    for (QuoteDesignElement& element : out)
        if (isAlwaysOn(element.id))
            element.enabled = true;
    const auto cover =
        std::find_if(out.begin(), out.end(), [](const QuoteDesignElement& element) { return isPinned(element.id); });
    // Rotating just the range up to the cover keeps the order of the others: intro, lines, cover,
    // terms becomes cover, intro, lines, terms.
    if (cover != out.end() && cover != out.begin())
        std::rotate(out.begin(), cover, cover + 1);
    return out;
}

QList<QuoteDesignElement> setEnabled(QList<QuoteDesignElement> elements, const QString& id, bool enabled)
{
    const bool value = enabled || isAlwaysOn(id);
    for (QuoteDesignElement& element : elements)
        if (element.id == id)
            element.enabled = value;
    return elements;
}

QList<QuoteDesignElement> move(QList<QuoteDesignElement> elements, const QSet<qsizetype>& offsets, qsizetype toOffset)
{
    QList<qsizetype> kept;
    // A set iterates in no fixed order, hence the sort below, without which the block could land
    // shuffled.
    for (const qsizetype offset : offsets)
        if (offset >= 0 && offset < elements.size() && !isPinned(elements[offset].id))
            kept.append(offset);
    if (kept.isEmpty())
        return elements;
    std::sort(kept.begin(), kept.end());

    QList<QuoteDesignElement> block;
    for (const qsizetype offset : kept)
        block.append(elements[offset]);
    // Removing from the highest offset down keeps the lower offsets pointing at their entries.
    for (auto it = kept.crbegin(); it != kept.crend(); ++it)
        elements.removeAt(*it);

    // Removed entries above the drop point shift it up. With cover, intro, lines, terms, moving
    // offset 1 to 3 gives below 1 and target 2: cover, lines, intro, terms.
    const auto below =
        std::count_if(kept.cbegin(), kept.cend(), [toOffset](qsizetype offset) { return offset < toOffset; });
    const qsizetype length = elements.size();
    const qsizetype lowest = (!elements.isEmpty() && isPinned(elements.first().id)) ? 1 : 0;
    // A drop position far below the list clamps; subtracting first could overflow.
    const qsizetype target = toOffset < std::numeric_limits<qsizetype>::min() + below
        ? lowest
        : std::clamp<qsizetype>(toOffset - below, lowest, length);

    for (qsizetype i = 0; i < block.size(); ++i)
        elements.insert(target + i, block[i]);
    return elements;
}

} // namespace talvo::models::QuoteDesignElements

TALVO_DEFINE_JSON_CODEC(talvo::models::QuoteDesignElement)
