/*
 * Tallies applied suggestions into a receipt of counters, task lines and groups of distinct
 * records. The constructor feeds its entries in order to `record`, which sends quotes and merges
 * to their own group and stops there; other entries go by their set of effect kinds, so one entry
 * can reach several groups. The helpers in `discovery` turn an entry into the record to point at,
 * or nothing when no usable id is found. Everything accumulates, so the order of entries decides
 * each group's first label and the order of its targets.
 */
#include "Models/Discovery/DiscoveryReceipt.h"

#include <set>

namespace talvo::models {

namespace {

using RefKind = DiscoveryRecordRef::Kind;

bool receiptHasText(const std::optional<QString>& text) { return text && !text->isEmpty(); }

std::optional<DiscoveryRecordRef> receiptRef(RefKind kind, const QString& id, const QString& label)
{
    return DiscoveryRecordRef{kind, id, label};
}

std::optional<QString> receiptLabel(const std::optional<DiscoveryRecordRef>& ref)
{
    return ref ? std::optional<QString>(ref->label) : std::nullopt;
}

std::optional<RefKind> receiptSubjectKind(DiscoverySubjectKind kind)
{
    switch (kind) {
    case DiscoverySubjectKind::deal:
        return RefKind::deal;
    case DiscoverySubjectKind::contact:
        return RefKind::contact;
    case DiscoverySubjectKind::company:
        return RefKind::company;
    case DiscoverySubjectKind::unknown:
        break;
    }
    return std::nullopt;
}

// Takes the known effects the suggestion lists; the type decides only when there are none. For
// example, a newDeal with no effects but a task preview gives {deal, task}, and a createTask of
// false reduces that to {deal}.
std::set<DiscoveryEffectKind> receiptKinds(const DiscoveryReceiptEntry& entry)
{
    using T = DiscoverySuggestionType;
    using K = DiscoveryEffectKind;
    const DiscoverySuggestion& s = entry.suggestion;
    std::set<K> kinds;
    for (const auto& effect : s.effects)
        if (effect.kind != K::unknown)
            kinds.insert(effect.kind);
    if (kinds.empty()) {
        switch (s.type) {
        case T::newDeal:
            kinds = {K::deal};
            break;
        case T::newContact:
        case T::newStakeholder:
            kinds = {K::contact};
            break;
        case T::linkDeal:
        case T::relinkDeal:
            kinds = {K::link};
            break;
        case T::newActionItem:
            kinds = {K::task};
            break;
        // Leaves the set empty, so without a task preview the entry ends up in `otherCount`.
        case T::unknown:
            break;
        default:
            kinds = {K::update};
        }
    }
    // Replaces whatever the effects said, so an unlink counts as an update and not as a link. It
    // must precede the preview step, or the task added there would be lost.
    if (s.type == T::unlinkDeal)
        kinds = {K::update};
    if (s.taskPreview)
        kinds.insert(K::task);
    // For newActionItem the task is the suggestion itself, so the switch does not remove it.
    // Elsewhere the erase can leave the set empty.
    if (s.type != T::newActionItem && entry.overrides && entry.overrides->createTask == false)
        kinds.erase(K::task);
    return kinds;
}

} // namespace

std::optional<DiscoveryRecordRef::Kind> DiscoveryRecordRef::kindFromText(const QString& text)
{
    if (text == QLatin1String("deal"))
        return Kind::deal;
    if (text == QLatin1String("contact"))
        return Kind::contact;
    if (text == QLatin1String("company"))
        return Kind::company;
    return std::nullopt;
}

namespace discovery {

// With a `kind`, a subject of another kind gives nothing; without one, any known kind is accepted.
std::optional<DiscoveryRecordRef> subjectRef(const DiscoverySuggestion& suggestion, std::optional<RefKind> kind)
{
    const auto& subject = suggestion.subject;
    if (!subject || !receiptHasText(subject->id))
        return std::nullopt;
    const auto subjectKind = receiptSubjectKind(subject->kind);
    if (!subjectKind || (kind && *kind != *subjectKind))
        return std::nullopt;
    return receiptRef(*subjectKind, *subject->id, subject->label.value_or(suggestion.displayTitle()));
}

std::optional<DiscoveryRecordRef> appliedEntityRef(const DiscoveryReceiptEntry& entry, std::optional<RefKind> kind)
{
    if (!entry.entityType || !receiptHasText(entry.entityId))
        return std::nullopt;
    const auto entityKind = DiscoveryRecordRef::kindFromText(*entry.entityType);
    if (!entityKind || (kind && *kind != *entityKind))
        return std::nullopt;
    const DiscoverySuggestion& s = entry.suggestion;
    const auto& overrides = entry.overrides;
    std::optional<QString> label;
    // The user's edited title or name wins over the proposed one; a company's name comes from the
    // payload alone.
    switch (*entityKind) {
    case RefKind::deal:
        label = overrides && overrides->dealTitle ? overrides->dealTitle : s.payload.dealTitle;
        break;
    case RefKind::contact:
        label = overrides && overrides->contactName ? overrides->contactName : s.payload.contactName;
        break;
    case RefKind::company:
        label = s.payload.companyName();
        break;
    }
    return receiptRef(*entityKind, *entry.entityId, label.value_or(s.displayTitle()));
}

std::optional<DiscoveryRecordRef> linkTargetRef(const DiscoveryReceiptEntry& entry)
{
    const DiscoverySuggestion& s = entry.suggestion;
    // The deal chosen by the user comes before the suggestion's own subject and the proposed deal.
    if (entry.overrides && receiptHasText(entry.overrides->linkDealId)) {
        const QString label = entry.overrideDealTitle.value_or(s.payload.linkDealTitle.value_or(s.displayTitle()));
        return receiptRef(RefKind::deal, *entry.overrides->linkDealId, label);
    }
    if (auto deal = subjectRef(s, RefKind::deal))
        return deal;
    if (receiptHasText(s.payload.linkDealId))
        return receiptRef(RefKind::deal, *s.payload.linkDealId, s.payload.linkDealTitle.value_or(s.displayTitle()));
    // A deal subject would have returned above, so this can only yield a contact or a company.
    return subjectRef(s, std::nullopt);
}

std::optional<DiscoveryRecordRef> mergeTargetRef(const DiscoveryReceiptEntry& entry)
{
    const DiscoverySuggestion& s = entry.suggestion;
    const auto card = s.mergeCard();
    const RefKind kind = s.type == DiscoverySuggestionType::mergeCompanies ? RefKind::company : RefKind::contact;
    // The id reported for the applied entry comes first, then the user's choice of target, then
    // the card's proposed target.
    QString id;
    if (receiptHasText(entry.entityId))
        id = *entry.entityId;
    else if (entry.overrides && entry.overrides->mergeTargetId)
        id = *entry.overrides->mergeTargetId;
    else if (card)
        id = card->target.id;
    else
        return std::nullopt;
    // Only the entry's id was tested for text above. An empty override id stops here and does not
    // fall through to the card.
    if (id.isEmpty())
        return std::nullopt;
    if (!card)
        return receiptRef(kind, id, s.displayTitle());
    // The surviving record may be the card's source: with source A, target B and id A, the label
    // is A's.
    const ReviewMergeSide& side = card->source.id == id ? card->source : card->target;
    return receiptRef(kind, id, side.label.isEmpty() ? side.name.value_or(QString()) : side.label);
}

} // namespace discovery

void DiscoveryReceipt::Group::add(const std::optional<DiscoveryRecordRef>& ref, const std::optional<QString>& label)
{
    // Counts entries, not records: two entries on the same deal give a count of 2 but one target,
    // which keeps the label of the first. An entry without a ref still counts and can supply the
    // first label.
    ++count;
    if (!firstLabel && receiptHasText(label))
        firstLabel = label;
    if (!ref)
        return;
    for (const auto& target : std::as_const(targets))
        if (target.kind == ref->kind && target.id == ref->id)
            return;
    targets.append(*ref);
}

std::optional<DiscoveryReceipt::TaskLine> DiscoveryReceipt::TaskLine::of(const DiscoveryReceiptEntry& entry)
{
    const DiscoverySuggestion& s = entry.suggestion;
    // Title sources in order of preference; the first that is not blank after trimming wins.
    QList<std::optional<QString>> candidates;
    candidates.append(entry.overrides ? entry.overrides->actionItemTitle : std::nullopt);
    candidates.append(s.taskPreview ? std::optional<QString>(s.taskPreview->title) : std::nullopt);
    candidates.append(s.payload.actionItemTitle);
    for (const auto& effect : s.effects) {
        if (effect.kind == DiscoveryEffectKind::task) {
            candidates.append(effect.text);
            // Only the first task effect is a candidate, even if its text is blank.
            break;
        }
    }
    for (const auto& candidate : std::as_const(candidates)) {
        if (!candidate)
            continue;
        const QString title = candidate->trimmed();
        if (title.isEmpty())
            continue;
        // The due date has its own order of preference, so it may come from a different source
        // than the title.
        TaskLine line{title, std::nullopt};
        if (entry.overrides && entry.overrides->actionItemDueDate)
            line.dueDate = Date::fromMilliseconds(*entry.overrides->actionItemDueDate);
        else if (s.payload.actionItemDueDate)
            line.dueDate = Date::fromMilliseconds(*s.payload.actionItemDueDate);
        else if (s.taskPreview)
            line.dueDate = s.taskPreview->dueDate;
        return line;
    }
    return std::nullopt;
}

DiscoveryReceipt::DiscoveryReceipt(const QList<DiscoveryReceiptEntry>& entries)
{
    for (const auto& entry : entries)
        record(entry);
}

void DiscoveryReceipt::record(const DiscoveryReceiptEntry& entry)
{
    using K = DiscoveryEffectKind;
    const DiscoverySuggestion& s = entry.suggestion;
    // Counted before any branch, so it covers quotes, merges and entries that land in
    // `otherCount`. A {deal, task} entry adds one here, though it can add to both `dealsCreated`
    // and `tasks`.
    ++appliedCount;

    if (s.type == DiscoverySuggestionType::prepareQuote) {
        // The first id with text wins; without one the quote is still counted, but has no target.
        std::optional<QString> dealId;
        for (const auto& candidate :
             {entry.dealId, s.payload.quoteDealId(), s.subject ? s.subject->id : std::optional<QString>()}) {
            if (receiptHasText(candidate)) {
                dealId = candidate;
                break;
            }
        }
        // A quote proposal without a title leaves the label empty, and `add` then does not take it
        // as the group's first label.
        QString label;
        if (s.subject && s.subject->label)
            label = *s.subject->label;
        else if (s.payload.quoteProposal)
            label = s.payload.quoteTitle().value_or(QString());
        else
            label = s.displayTitle();
        quotesPrepared.add(dealId ? receiptRef(RefKind::deal, *dealId, label) : std::nullopt, label);
        return;
    }

    if (discovery::isMerge(s.type)) {
        const auto target = discovery::mergeTargetRef(entry);
        merged.add(target, target ? target->label : s.displayTitle());
        return;
    }

    const std::set<K> kinds = receiptKinds(entry);
    if (kinds.empty()) {
        ++otherCount;
        return;
    }
    if (kinds.count(K::link)) {
        // One link from another source turns this off, and no later entry turns it back on.
        linksAllEmail = linksAllEmail && s.sourceType == QLatin1String("email");
        const auto target = discovery::linkTargetRef(entry);
        links.add(target, receiptLabel(target));
    }
    // An entry with no usable title adds no task line.
    if (kinds.count(K::task)) {
        if (auto line = TaskLine::of(entry))
            tasks.append(*line);
    }
    if (kinds.count(K::contact)) {
        // The record that was applied is preferred, then the subject; with neither, only a name is
        // passed on.
        auto ref = discovery::appliedEntityRef(entry, RefKind::contact);
        if (!ref)
            ref = discovery::subjectRef(s, RefKind::contact);
        std::optional<QString> label = receiptLabel(ref);
        if (!ref)
            label =
                entry.overrides && entry.overrides->contactName ? entry.overrides->contactName : s.payload.contactName;
        contactsAdded.add(ref, label);
    }
    if (kinds.count(K::update)) {
        // The reverse of the contact order: an update points at the suggestion's subject first, of
        // whatever kind, and at the applied record only if that fails.
        auto ref = discovery::subjectRef(s, std::nullopt);
        if (!ref)
            ref = discovery::appliedEntityRef(entry, std::nullopt);
        updated.add(ref, ref ? ref->label : s.displayTitle());
    }
    if (kinds.count(K::deal)) {
        const auto ref = discovery::appliedEntityRef(entry, RefKind::deal);
        std::optional<QString> label = receiptLabel(ref);
        // Without an applied deal the group gets no target. The subject can lend its label here,
        // but not its id.
        if (!ref) {
            if (entry.overrides && entry.overrides->dealTitle)
                label = entry.overrides->dealTitle;
            else if (s.payload.dealTitle)
                label = s.payload.dealTitle;
            else if (s.subject)
                label = s.subject->label;
        }
        dealsCreated.add(ref, label);
    }
}

} // namespace talvo::models
