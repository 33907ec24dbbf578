/*
 * Reads a commercial proposal drafted by the assistant and lays it out as a Markdown document.
 * Reading is strict about the deal identifier alone; other gaps become an empty text, a default or
 * an absent value. That choice decides the layout later: an empty text keeps its heading, whereas
 * an absent optional drops its line or section. The wording, the money format and the category
 * names are passed in to the rendering, so the layout itself does not depend on the language.
 */
#include "Models/Chat/Proposals/ProposalDraft.h"

#include "Models/Chat/CrmEntityId.h"
#include "Models/Chat/Proposals/ProposalField.h"
#include "Models/Common/ModelLocalization.h"

namespace talvo::models {

namespace {

// An empty object stands in for a missing one, so the field readers can run on it and simply find
// nothing.
CodableJSON::Object proposalDraftObject(const CodableJSON::Object& parent, const QString& key)
{
    return objectForKey(parent, key).value_or(CodableJSON::Object());
}

QList<ProposalDraft::ValueItem> proposalDraftValueItems(const CodableJSON::Object& sections)
{
    QList<ProposalDraft::ValueItem> items;
    const auto value = sections.value(QStringLiteral("valueItems"));
    if (value.kind() != CodableJSON::Kind::array)
        return items;
    const CodableJSON::Array elements = value.arrayValue();
    // One element that is not an object spoils the whole list.
    for (const CodableJSON& element : elements)
        if (element.kind() != CodableJSON::Kind::object)
            return items;
    // Runs only after every element has passed the type check, so a spoiled list comes back empty
    // and not half filled. An object without a description is merely skipped: of three objects
    // with one lacking it, two items remain.
    for (const CodableJSON& element : elements)
        if (auto item = ProposalDraft::ValueItem::fromJson(*element.objectValue()))
            items.append(std::move(*item));
    return items;
}

} // namespace

// The description is the one required field, since the rendered bullet is built around it. The
// value stays optional, so that an item without a figure differs from one worth 0.
std::optional<ProposalDraft::ValueItem> ProposalDraft::ValueItem::fromJson(const CodableJSON::Object& json)
{
    auto description = ProposalField::text(json, QStringLiteral("description"));
    if (!description)
        return std::nullopt;
    ValueItem item;
    item.description = std::move(*description);
    item.category = ProposalField::text(json, QStringLiteral("category")).value_or(QString());
    item.value = ProposalField::number(json, QStringLiteral("value"));
    item.currency = ProposalField::text(json, QStringLiteral("currency")).value_or(QStringLiteral("EUR"));
    return item;
}

// The texts are matched by position, not by name. As all are strings, a swapped pair would still
// compile, so a change of order has to be made here and in english() alike. The section numbers
// are part of the texts and follow the order in which markdown() writes the sections.
ProposalDraft::Labels ProposalDraft::Labels::italian()
{
    return {QStringLiteral("Proposta Commerciale"),
            QStringLiteral("Per:"),
            QStringLiteral("1. Contesto"),
            QStringLiteral("2. Obiettivi"),
            QStringLiteral("3. Soluzione Proposta"),
            QStringLiteral("4. Valore Generato"),
            QStringLiteral("Valore Totale Stimato:"),
            QStringLiteral("ROI:"),
            QStringLiteral("5. Investimento"),
            QStringLiteral("Importo:"),
            QStringLiteral("Condizioni:"),
            QStringLiteral("6. Timeline e Prossimi Passi"),
            QStringLiteral("7. Garanzie e Supporto"),
            QStringLiteral("Cliente")};
}

ProposalDraft::Labels ProposalDraft::Labels::english()
{
    return {QStringLiteral("Commercial Proposal"),
            QStringLiteral("For:"),
            QStringLiteral("1. Context"),
            QStringLiteral("2. Objectives"),
            QStringLiteral("3. Proposed Solution"),
            QStringLiteral("4. Value Generated"),
            QStringLiteral("Estimated Total Value:"),
            QStringLiteral("ROI:"),
            QStringLiteral("5. Investment"),
            QStringLiteral("Amount:"),
            QStringLiteral("Terms:"),
            QStringLiteral("6. Timeline and Next Steps"),
            QStringLiteral("7. Guarantees and Support"),
            QStringLiteral("Client")};
}

// The language is asked for on each call and not kept, so labels fetched earlier do not follow a
// later change.
ProposalDraft::Labels ProposalDraft::Labels::current()
{
    return ModelLocalization::isEnglish() ? english() : italian();
}

std::optional<ProposalDraft> ProposalDraft::fromJson(const std::optional<CodableJSON::Object>& json)
{
    if (!json)
        return std::nullopt;
    auto dealId = ProposalField::text(*json, QStringLiteral("dealId"));
    // Presence is tested first because the validity check dereferences the optional.
    if (!dealId || !CrmEntityId::isValid(*dealId))
        return std::nullopt;
    ProposalDraft draft;
    draft.dealId = std::move(*dealId);
    draft.dealTitle = ProposalField::text(*json, QStringLiteral("dealTitle"));
    draft.contactName = ProposalField::text(*json, QStringLiteral("contactName"));

    // The body of the document sits under "sections", while the deal, the names and the totals are
    // read from the top level. Without "sections" the draft is still returned, with empty texts
    // and lists.
    const CodableJSON::Object sections = proposalDraftObject(*json, QStringLiteral("sections"));
    draft.context = ProposalField::text(sections, QStringLiteral("context")).value_or(QString());
    draft.solution = ProposalField::text(sections, QStringLiteral("solution")).value_or(QString());
    draft.timeline = ProposalField::text(sections, QStringLiteral("timeline")).value_or(QString());
    // Kept optional, unlike the three texts above, so that markdown() can leave out the whole
    // section.
    draft.guarantees = ProposalField::text(sections, QStringLiteral("guarantees"));
    draft.objectives = ProposalField::textList(sections, QStringLiteral("objectives"));
    draft.valueItems = proposalDraftValueItems(sections);

    // Nested inside "sections", not beside it. When it is missing, the amount is absent and the
    // currency is EUR.
    const CodableJSON::Object investment = proposalDraftObject(sections, QStringLiteral("investment"));
    draft.investment.amount = ProposalField::number(investment, QStringLiteral("amount"));
    draft.investment.currency =
        ProposalField::text(investment, QStringLiteral("currency")).value_or(QStringLiteral("EUR"));
    draft.investment.breakdown = ProposalField::text(investment, QStringLiteral("breakdown"));
    draft.investment.paymentTerms = ProposalField::text(investment, QStringLiteral("paymentTerms"));

    draft.totalValueGenerated = ProposalField::number(*json, QStringLiteral("totalValueGenerated"));
    draft.roi = ProposalField::text(*json, QStringLiteral("roi"));
    return draft;
}

// Appends the sections in the order of their numbered labels. Each piece ends with its own blank
// line, so an optional one can be left out without disturbing its neighbours.
QString ProposalDraft::markdown(const Labels& labels, const MoneyFormatter& money,
                                const CategoryLabeller& categoryLabel) const
{
    const auto amount = [&](double value) { return money(value, investment.currency); };
    const QString section = QStringLiteral("## ");
    const QString gap = QStringLiteral("\n\n");

    QString out = QStringLiteral("# ") + labels.title + gap;
    // The addressee is the contact, else the deal's title, else the generic label.
    out += QStringLiteral("**") + labels.forLabel + QStringLiteral("** ")
        + contactName.value_or(dealTitle.value_or(labels.clientFallback)) + gap;
    out += QStringLiteral("---") + gap;
    out += section + labels.context + gap + context + gap;

    QStringList bullets;
    for (const QString& objective : objectives)
        bullets.append(QStringLiteral("- ") + objective);
    out += section + labels.objectives + gap + bullets.join(QLatin1Char('\n')) + gap;
    out += section + labels.solution + gap + solution + gap;

    out += section + labels.value + gap;
    for (const ValueItem& item : valueItems) {
        out += QStringLiteral("- **") + categoryLabel(item.category) + QStringLiteral("**: ") + item.description;
        // A figure of zero or below is treated like a missing one and the bullet ends after the
        // description. With 1500, a dash and the formatted amount in bold follow.
        if (item.value && *item.value > 0)
            out += QStringLiteral(" \u2014 **") + amount(*item.value) + QStringLiteral("**");
        out += QLatin1Char('\n');
    }
    // The leading line break leaves a blank line after the last bullet; without it Markdown would
    // read the total as a continuation of that bullet.
    if (totalValueGenerated && *totalValueGenerated > 0)
        out += QStringLiteral("\n**") + labels.totalValue + QStringLiteral("** ") + amount(*totalValueGenerated)
            + QLatin1Char('\n');
    if (roi)
        out += QStringLiteral("**") + labels.roi + QStringLiteral("** ") + *roi + QLatin1Char('\n');
    // Together with the line break that ends the last line above, this gives the blank line before
    // the next heading.
    out += QLatin1Char('\n');

    out += section + labels.investment + gap;
    // Unlike the figures above, the amount is printed even when it is missing, as a formatted 0.
    out += QStringLiteral("**") + labels.amount + QStringLiteral("** ") + amount(investment.amount.value_or(0.0)) + gap;
    if (investment.breakdown)
        out += *investment.breakdown + gap;
    if (investment.paymentTerms)
        out += QStringLiteral("**") + labels.terms + QStringLiteral("** ") + *investment.paymentTerms + gap;
    out += section + labels.timeline + gap + timeline + gap;
    // The only numbered section that can be missing is also the last one, so leaving it out makes
    // no hole in the numbering.
    if (guarantees)
        out += section + labels.guarantees + gap + *guarantees + gap;
    return out;
}

} // namespace talvo::models
