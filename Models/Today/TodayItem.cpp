/*
 * Repairs or rejects freshly decoded today records, then answers what the client may do with an
 * item: show it, call, open the composer or complete it. The afterDecode steps clamp counts or
 * throw; the questions are const and take the clock and zone as arguments. Some build on others:
 * opensComposer asks prefersCall, isSequenceEmailStep asks resolvedActionItemId, and isOverdue
 * asks daysUntilDue.
 */
#include "Models/Today/TodayItem.h"

#include "Support/Coding/Json.h"

#include <QTimeZone>

#include <algorithm>

namespace talvo::models {

namespace {

// Matched with its letter case, so "AI:42" does not count as carrying an action-item id.
const QString kTodayItemActionPrefix = QStringLiteral("ai:");

bool todayItemIsBlank(const QString& text) { return text.trimmed().isEmpty(); }

} // namespace

void TodayQuoteViews::afterDecode()
{
    // A received -3 becomes 0. The explicit qint64 is needed because the literal 0 is an int and
    // std::max deduces one type for both arguments.
    total = std::max<qint64>(total, 0);
    sinceYesterday = std::max<qint64>(sinceYesterday, 0);
}

void TodayItem::afterDecode()
{
    if (todayItemIsBlank(title))
        throw DecodeFailure(QStringLiteral("TodayItem senza titolo: riga scartata"), "title");
}

bool TodayItem::isDisplayable() const
{
    // Decoding already refuses a blank title; testing it again covers items that code has filled
    // in directly.
    if (kind == TodayItemKind::unknown || todayItemIsBlank(title))
        return false;
    switch (kind) {
    case TodayItemKind::quoteFollowup:
    case TodayItemKind::quoteOpened:
        return quoteId.has_value();
    case TodayItemKind::draftReady:
        return suggestionId && draft && !todayItemIsBlank(draft->body);
    case TodayItemKind::communicationProposal:
        return communicationProposalId.has_value();
    case TodayItemKind::actionItem:
    case TodayItemKind::dealNba:
    case TodayItemKind::aiReview:
        return true;
    case TodayItemKind::unknown:
        break;
    }
    return false;
}

bool TodayItem::hasCommunicationProposal() const
{
    return kind == TodayItemKind::communicationProposal && communicationProposalId
        && !communicationProposalId->isEmpty();
}

bool TodayItem::prefersCall() const
{
    return kind == TodayItemKind::quoteOpened && primaryAction && primaryAction->kind == TodayPrimaryActionKind::call
        && primaryAction->phone && !todayItemIsBlank(*primaryAction->phone);
}

bool TodayItem::opensComposer() const
{
    switch (kind) {
    case TodayItemKind::quoteFollowup:
    case TodayItemKind::draftReady:
        return true;
    case TodayItemKind::quoteOpened:
        return !prefersCall();
    default:
        return false;
    }
}

std::optional<QString> TodayItem::resolvedActionItemId() const
{
    // An empty actionItemId counts as absent, so the id gets its turn: "ai:42" yields "42", while
    // a bare "ai:" yields nothing.
    if (actionItemId && !actionItemId->isEmpty())
        return actionItemId;
    if (id.startsWith(kTodayItemActionPrefix)) {
        const QString rest = id.mid(kTodayItemActionPrefix.size());
        if (!rest.isEmpty())
            return rest;
    }
    return std::nullopt;
}

bool TodayItem::isSequenceEmailStep() const
{
    // An action without a channel passes as e-mail. A channel that is present must equal "email"
    // exactly, so "Email" fails.
    return kind == TodayItemKind::actionItem && originKind == TodayOriginKind::sequence && resolvedActionItemId()
        && contactId && primaryAction && primaryAction->kind == TodayPrimaryActionKind::draftMessage
        && (!primaryAction->channel || *primaryAction->channel == QLatin1String("email"));
}

bool TodayItem::canComplete() const
{
    switch (kind) {
    case TodayItemKind::actionItem:
        return actionItemId.has_value() || id.startsWith(kTodayItemActionPrefix);
    case TodayItemKind::dealNba:
        return dealId.has_value();
    default:
        return false;
    }
}

std::optional<qint64> TodayItem::daysUntilDue(Date now, const QTimeZone& zone) const
{
    if (!dueDate)
        return std::nullopt;
    return goals::calendarDaysBetween(now, *dueDate, zone);
}

bool TodayItem::isOverdue(Date now, const QTimeZone& zone) const
{
    const std::optional<qint64> days = daysUntilDue(now, zone);
    // Without a due date there is no day count, and the item is not overdue.
    return days && *days < 0;
}

} // namespace talvo::models

TALVO_DEFINE_JSON_CODEC(talvo::models::TodayPrimaryAction)
TALVO_DEFINE_JSON_CODEC(talvo::models::TodayDraft)
TALVO_DEFINE_JSON_CODEC(talvo::models::TodayQuoteViews)
TALVO_DEFINE_JSON_CODEC(talvo::models::TodayItem)
