/*
 * Sorts conversations into the inbox views, counts them, and answers the search and the reply
 * window. `includes` alone decides what a view holds, so a view's list and its number from
 * `counts` agree for the same channel and member. Views overlap, so their counts do not add up to
 * the number of conversations. `updated` lays the service's numbers over counts already held and
 * returns the result as a new value.
 */
#include "Models/Inbox/ConversationInbox.h"

#include "Models/Deals/DealSearch.h"
#include "Models/Inbox/Conversations.h"
#include "Support/Coding/WireText.h"

namespace talvo::models {

namespace {

// A status read as `unknown` is neither open nor closed: such a conversation can appear only in
// the `other` view, and only when its category is not primary.
bool isOpenConversation(const Conversation& c) { return c.status == ConversationStatus::open; }
bool isClosedConversation(const Conversation& c) { return c.status == ConversationStatus::closed; }
bool isPrimaryConversation(const Conversation& c) { return c.category() == ConversationCategory::primary; }

bool isOnInboxChannel(const Conversation& c, std::optional<ConversationChannel> channel)
{
    return !channel || c.channel == *channel;
}

} // namespace

bool includes(ConversationInboxView view, const Conversation& c, const std::optional<QString>& currentMemberId)
{
    switch (view) {
    case ConversationInboxView::needsReply:
        return isOpenConversation(c) && isPrimaryConversation(c) && c.needsReply.value_or(false);
    case ConversationInboxView::drafts:
        return isOpenConversation(c) && c.hasProposedDraft.value_or(false);
    case ConversationInboxView::primary:
        return isOpenConversation(c) && isPrimaryConversation(c);
    case ConversationInboxView::other:
        // The status matters only for primary conversations here. A closed bulk thread is in both
        // `other` and `closed`; a closed human thread is in `other` only while no deal is linked
        // to it.
        return !isPrimaryConversation(c) || (!c.dealId && isClosedConversation(c));
    case ConversationInboxView::shared:
        return isOpenConversation(c) && ConversationInbox::isOwnedByOtherMember(c, currentMemberId);
    case ConversationInboxView::closed:
        return isClosedConversation(c);
    }
    // The switch has no default, so a compiler can warn when a new view lacks a case; this line
    // serves values outside the enumeration.
    return false;
}

qint64 ConversationInboxCounts::count(ConversationInboxView view) const
{
    switch (view) {
    case ConversationInboxView::needsReply:
        return needsReply;
    case ConversationInboxView::drafts:
        return drafts;
    case ConversationInboxView::primary:
        return primary;
    case ConversationInboxView::other:
        return other;
    case ConversationInboxView::shared:
        return shared;
    case ConversationInboxView::closed:
        return closed;
    }
    return 0;
}

qint64 ConversationInboxCounts::countOfChannel(ConversationChannel channel) const
{
    // Looked up with find because the method is const and a channel without open conversations may
    // have no entry.
    const auto found = channels.find(channel);
    return found == channels.end() ? 0 : found->second;
}

ConversationInboxCounts ConversationInboxCounts::updated(const ConversationCountsResponse& response,
                                                         std::optional<qint64> needsReplyNow,
                                                         bool includeReplyQueues) const
{
    ConversationInboxCounts next = *this;
    // With 5 held and no new number, the result is 5 with the reply queues and 0 without. That 0
    // replaces the held 5, so a later update from this result cannot bring it back.
    next.needsReply = includeReplyQueues ? needsReplyNow.value_or(needsReply) : 0;
    next.drafts = includeReplyQueues ? response.draftsReady : 0;
    if (response.categories) {
        next.primary = response.categories->primary;
        next.other = response.categories->other;
    }
    // Shared and closed fall back one by one, and a 0 from the service does replace the held
    // number.
    next.shared = response.sharedWithMe.value_or(shared);
    next.closed = response.closed.value_or(closed);
    if (response.channels) {
        // The whole map is replaced, so a held entry for `unknown` goes. A channel with 0 gets an
        // entry here but none in `counts`: countOfChannel gives 0 for both, yet == tells the two
        // apart.
        next.channels = {
            {ConversationChannel::email, response.channels->email},
            {ConversationChannel::whatsapp, response.channels->whatsapp},
            {ConversationChannel::linkedin, response.channels->linkedin},
        };
    }
    return next;
}

namespace ConversationInbox {

QList<Conversation> conversations(const QList<Conversation>& all, ConversationInboxView view,
                                  std::optional<ConversationChannel> channel,
                                  const std::optional<QString>& currentMemberId)
{
    QList<Conversation> kept;
    for (const Conversation& c : all)
        if (isOnInboxChannel(c, channel) && includes(view, c, currentMemberId))
            kept.append(c);
    return kept;
}

QList<Conversation> conversations(const QList<Conversation>& all, std::optional<ConversationChannel> channel,
                                  bool includeClosed)
{
    QList<Conversation> kept;
    // Without includeClosed a conversation of `unknown` status is left out too; with it, the
    // status is not looked at.
    for (const Conversation& c : all)
        if (isOnInboxChannel(c, channel) && (includeClosed || isOpenConversation(c)))
            kept.append(c);
    return kept;
}

ConversationInboxCounts counts(const QList<Conversation>& all, std::optional<ConversationChannel> channel,
                               const std::optional<QString>& currentMemberId)
{
    ConversationInboxCounts result;
    for (const Conversation& c : all) {
        // Tallied before the channel filter: with email chosen, an open WhatsApp thread still adds
        // 1 to its channel but nothing to the views.
        if (isOpenConversation(c))
            ++result.channels[c.channel];
        if (!isOnInboxChannel(c, channel))
            continue;
        // Every view is tried, since one conversation can count in several: an open human thread
        // that needs a reply and has a draft adds 1 to needsReply, drafts and primary.
        for (const ConversationInboxView view : allCases<ConversationInboxView>()) {
            if (!includes(view, c, currentMemberId))
                continue;
            switch (view) {
            case ConversationInboxView::needsReply:
                ++result.needsReply;
                break;
            case ConversationInboxView::drafts:
                ++result.drafts;
                break;
            case ConversationInboxView::primary:
                ++result.primary;
                break;
            case ConversationInboxView::other:
                ++result.other;
                break;
            case ConversationInboxView::shared:
                ++result.shared;
                break;
            case ConversationInboxView::closed:
                ++result.closed;
                break;
            }
        }
    }
    return result;
}

bool isOwnedByOtherMember(const Conversation& c, const std::optional<QString>& currentMemberId)
{
    return currentMemberId && c.ownerMemberId && *c.ownerMemberId != *currentMemberId;
}

bool matchesSearch(const Conversation& c, const QString& query, const std::optional<QString>& displayName)
{
    // Both sides folded alike: accents and case dropped, white space at the ends trimmed.
    const QString needle = DealSearch::normalize(query);
    if (needle.isEmpty()) // an empty query, or one of spaces or lone marks, would be in every text
        return false;
    // Each text is searched on its own, so a query lying half in the subject and half in the
    // preview finds nothing. The label lets a channel's name find its threads.
    const std::optional<QString> candidates[] = {c.subject, displayName, c.lastMessagePreview, label(c.channel)};
    for (const auto& candidate : candidates)
        if (candidate && DealSearch::normalize(*candidate).contains(needle))
            return true;
    return false;
}

bool isReplyWindowOpen(const Conversation& c, Date now)
{
    if (c.channel != ConversationChannel::whatsapp)
        return true;
    // Nothing received means no window has opened, so a chat with only sent messages is closed to
    // free replies.
    if (!c.lastInboundAt)
        return false;
    constexpr double replyWindowSeconds = 24 * 60 * 60;
    // The end is excluded: a message received at 10:00 allows replies until just before 10:00 the
    // next day.
    return c.lastInboundAt->addingSeconds(replyWindowSeconds) > now;
}

} // namespace ConversationInbox

} // namespace talvo::models
