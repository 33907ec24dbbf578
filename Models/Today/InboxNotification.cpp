/*
 * Gives an inbox notification its read state, its destination link, and the title and symbol of
 * its category. A notification is handled as a value: marking it read returns a copy and leaves
 * the original as it was. Titles and symbols come from one constant table, reached through a
 * single lookup, so a category's texts and symbol stay together in one row.
 */
#include "Models/Today/InboxNotification.h"

#include "Models/Common/ModelLocalization.h"
#include "Models/Links/CrmDeepLink.h"
#include "Support/Coding/Json.h"
#include "Support/Coding/WireText.h"

#include <iterator>

TALVO_DEFINE_JSON_CODEC(talvo::models::InboxNotificationPayload)
TALVO_DEFINE_JSON_CODEC(talvo::models::InboxNotification)

namespace talvo::models {

// The caller has to keep the returned copy, as this object does not change. An existing readAt is
// left alone, so marking twice with different times gives the first one.
InboxNotification InboxNotification::markedRead(Date at) const
{
    InboxNotification copy = *this;
    if (!copy.readAt)
        copy.readAt = at;
    return copy;
}

// The fallback depends on whether the native link yields a URL, not just on its presence: one that
// is set but refused by CrmDeepLink::url still lets deepLink be tried.
std::optional<QUrl> InboxNotification::destinationURL() const
{
    auto url = CrmDeepLink::url(nativeDeepLink);
    if (!url)
        url = CrmDeepLink::url(deepLink);
    if (!url)
        return std::nullopt;
    // Without a payload both extra values are passed as none, and the category goes along in its
    // wire spelling.
    return CrmDeepLink::applyingNotificationPayload(*url, wireString(category), payload ? payload->week : std::nullopt,
                                                    payload ? payload->actionItemId : std::nullopt);
}

namespace {

// The texts are UTF-8 bytes, some with accented letters, so they must be turned into QString with
// fromUtf8 and not as Latin-1.
struct InboxCategoryText {
    NotificationCategory category;
    const char* english;
    const char* italian;
    const char* symbol;
};

// One row per category, `unknown` last: it is also the row of any category missing here.
constexpr InboxCategoryText inboxCategoryTexts[] = {
    {NotificationCategory::dailyBriefing, "Briefing", "Briefing", "sun.horizon"},
    {NotificationCategory::dealAtRisk, "Deal at risk", "Deal a rischio", "exclamationmark.triangle"},
    {NotificationCategory::calendarReminder, "Calendar", "Calendario", "calendar"},
    {NotificationCategory::transcriptReady, "Transcript", "Trascrizione", "waveform"},
    {NotificationCategory::hotProspect, "Hot prospect", "Prospect caldo", "flame"},
    {NotificationCategory::emailOpened, "Email opened", "Email aperta", "envelope.open"},
    {NotificationCategory::weeklyRecap, "Weekly recap", "Recap settimanale", "chart.bar"},
    {NotificationCategory::dealClosed, "Deal closed", "Deal chiuso", "checkmark.seal"},
    {NotificationCategory::postMortemPrompt, "Post mortem", "Post mortem", "text.magnifyingglass"},
    {NotificationCategory::monthlyInsights, "Monthly insights", "Insight mensili", "chart.line.uptrend.xyaxis"},
    {NotificationCategory::memoryDigest, "Memory", "Memoria", "brain"},
    {NotificationCategory::contactSuggestionBatch, "Suggested contacts", "Contatti suggeriti",
     "person.crop.circle.badge.plus"},
    {NotificationCategory::discoveryDigest, "Discovery", "Discovery", "sparkle.magnifyingglass"},
    {NotificationCategory::mcpActivityRecap, "MCP activity", "Attività MCP", "terminal"},
    {NotificationCategory::bookingCreated, "New booking", "Nuova prenotazione", "calendar.badge.plus"},
    {NotificationCategory::bookingCancelled, "Booking cancelled", "Prenotazione annullata", "calendar.badge.minus"},
    {NotificationCategory::meetingBrief, "Pre-meeting brief", "Brief prima del meeting", "doc.text.magnifyingglass"},
    {NotificationCategory::replyReady, "Reply in, draft ready", "Ti ha risposto, bozza pronta",
     "arrowshape.turn.up.left"},
    {NotificationCategory::weeklyReport, "Friday report", "Report del venerdì", "chart.bar.doc.horizontal"},
    {NotificationCategory::quoteReopened, "Quote opened by the client", "Preventivo aperto dal cliente",
     "doc.text.viewfinder"},
    {NotificationCategory::sendApproval, "Email awaiting your OK", "Mail da approvare", "paperplane"},
    {NotificationCategory::crmHygiene, "Morning cleanup", "Pulizia del mattino", "sparkles"},
    {NotificationCategory::chatReady, "Talvo SI replied", "Talvo SI ha risposto", "bubble.left.and.text.bubble.right"},
    {NotificationCategory::inboundLead, "New incoming lead", "Nuovo lead in arrivo", "person.crop.circle.badge.clock"},
    {NotificationCategory::unknown, "Notification", "Notifica", "bell"},
};

// The returned reference points into the constant table and stays valid for the whole run.
const InboxCategoryText& inboxCategoryRow(NotificationCategory category)
{
    for (const auto& row : inboxCategoryTexts)
        if (row.category == category)
            return row;
    // Picks the fallback by position, not by category: a new row must go above the `unknown` one,
    // or it becomes the fallback itself.
    return inboxCategoryTexts[std::size(inboxCategoryTexts) - 1];
}

} // namespace

QString inboxTitle(NotificationCategory category)
{
    const auto& row = inboxCategoryRow(category);
    // The Italian text is passed first, although the row holds the English one first; swapping the
    // two would show each user the other language.
    return ModelLocalization::text(QString::fromUtf8(row.italian), QString::fromUtf8(row.english));
}

QString inboxSymbolName(NotificationCategory category) { return QString::fromUtf8(inboxCategoryRow(category).symbol); }

} // namespace talvo::models
