/*
 * Turns the shown meeting into the texts, icon, colour and link at the top of its detail. Nothing
 * is cached: each getter reads the meeting from the detail again and answers with an empty or
 * neutral value when none is shown. The delivery label and icon share one special case, a pending
 * meeting on an installation that never sends. The CRM link decides both whether the button shows
 * and what it opens, so the two cannot disagree.
 */
#include "Talvo_Desk/MeetingDetail/MeetingDetailHeaderModel.h"

#include "BackendRouting/MeetingBackend.h"
#include "MeetingLibrary/StoredMeeting.h"
#include "Support/Texts.h"
#include "Talvo_Desk/Common/ClockText.h"
#include "Talvo_Desk/Common/MeetingLabels.h"
#include "Talvo_Desk/MeetingDetail/MeetingDetailEnvironment.h"
#include "Talvo_Desk/MeetingDetail/MeetingDetailViewModel.h"

#include <QKeySequence>
#include <QLocale>
#include <QRegularExpression>

namespace talvo::desk {

namespace {

using designkit::AppPalette;
using library::CaptureState;
using library::DeliveryState;

// The locale's long date without its year and with the short month: the
// weekday, the day and the month in the order and with the words and signs
// the locale writes them ("giovedì 6 mar", "Thursday, Mar 6", "Donnerstag,
// 6. März", "3月6日木曜日"). The year goes with what joins it to the rest.
QString dayFormat(const QLocale& locale)
{
    // Cuts a year at the end together with the separators and quoted words before it: "dddd, MMMM
    // d, yyyy" becomes "dddd, MMMM d", and "d 'de' MMMM 'de' yyyy" becomes "d 'de' MMMM". Quoted
    // parts are matched whole, so a letter y inside a literal is not taken for the year.
    static const QRegularExpression trailingYear(QStringLiteral(R"((?:[\s,./-]|'[^']*')*y+(?:[\s,.]|'[^']*')*$)"));
    // Cuts a year at the start with whatever follows it up to the next format letter:
    // "yyyy年M月d日dddd" becomes "M月d日dddd".
    static const QRegularExpression leadingYear(QStringLiteral(R"(^y+(?:[^A-Za-z']|'[^']*')*)"));
    QString format = locale.dateFormat(QLocale::LongFormat);
    format.remove(trailingYear);
    format.remove(leadingYear);
    // Comes down to the short month name; a format whose month is numeric or already short has no
    // MMMM and stays as it is.
    format.replace(QStringLiteral("MMMM"), QStringLiteral("MMM"));
    return format;
}

} // namespace

MeetingDetailHeaderModel::MeetingDetailHeaderModel(MeetingDetailViewModel& detail, QObject* parent)
    : ViewPartModel(parent), detail_(detail)
{
    takeFirstLook();
}

QString MeetingDetailHeaderModel::templateTitle() const
{
    const library::StoredMeetingPtr& meeting = detail_.meeting();
    if (!meeting)
        return {};
    // No key gives the general title. A key that no template has any more is shown as it stands,
    // so the line is not left blank.
    const std::optional<QString> key = meeting->templateKey();
    if (!key)
        return text("mac.finished.title");
    return detail_.environment().templateName(*key).value_or(*key);
}

// The back key as the desktop writes it, as the command palette names it.
QString MeetingDetailHeaderModel::homeShortcutHelp()
{
    return text("mac.nav.home")
        + QStringLiteral(" (%1)").arg(QKeySequence(Qt::ALT | Qt::Key_Left).toString(QKeySequence::NativeText));
}

QString MeetingDetailHeaderModel::title() const
{
    const library::StoredMeetingPtr& meeting = detail_.meeting();
    return meeting ? meeting->title() : QString();
}

QString MeetingDetailHeaderModel::dateText() const
{
    const library::StoredMeetingPtr& meeting = detail_.meeting();
    if (!meeting)
        return {};
    // Converted once, before the day and the time are taken apart, so both belong to the same
    // local moment: 23:30 UTC on 6 March reads as 00:30 on 7 March where the clock is one hour
    // ahead.
    const QDateTime local = meeting->startedAt().toQDateTime().toLocalTime();
    // The default locale, read at each call; it gives both the day's format and the words that
    // fill it.
    const QLocale locale;
    return locale.toString(local.date(), dayFormat(locale)) + u' '
        + locale.toString(local.time(), QLocale::ShortFormat);
}

QString MeetingDetailHeaderModel::durationText() const
{
    const library::StoredMeetingPtr& meeting = detail_.meeting();
    return meeting ? formatClock(meeting->durationSeconds()) : QString();
}

QString MeetingDetailHeaderModel::attendeesText() const
{
    const library::StoredMeetingPtr& meeting = detail_.meeting();
    if (!meeting)
        return {};
    QStringList names;
    // The local variable named meeting does not hide the namespace here: a name before :: is
    // looked up only among namespaces and types.
    for (const meeting::MeetingAttendee& attendee : meeting->attendees())
        names.append(attendee.name);
    return names.join(QStringLiteral(", "));
}

// The window's title writes the date as the header does: one date style for
// the one place.
QString MeetingDetailHeaderModel::windowSubtitle() const { return dateText(); }

// Only the pending state is recast. A failed or delivered meeting keeps its usual label and icon
// even where nothing is sent.
bool MeetingDetailHeaderModel::staysHere() const
{
    const library::StoredMeetingPtr& meeting = detail_.meeting();
    return meeting && meeting->deliveryState() == DeliveryState::pending && !detail_.environment().sendsMeetings();
}

QString MeetingDetailHeaderModel::deliveryLabel() const
{
    const library::StoredMeetingPtr& meeting = detail_.meeting();
    if (!meeting)
        return {};
    // Where nothing is ever sent, a meeting waits for no sending.
    return staysHere() ? text("mac.library.row.onlyOnMac") : deliveryStateLabel(meeting->deliveryState());
}

QString MeetingDetailHeaderModel::deliveryIcon() const
{
    const library::StoredMeetingPtr& meeting = detail_.meeting();
    // No meeting is treated as pending, and staysHere() is false without one, so the icon is then
    // the plain clock.
    switch (meeting ? meeting->deliveryState() : DeliveryState::pending) {
    case DeliveryState::pending:
        return staysHere() ? QStringLiteral("laptopcomputer") : QStringLiteral("clock");
    case DeliveryState::sending:
        return QStringLiteral("arrow.up.circle");
    case DeliveryState::delivered:
        return QStringLiteral("checkmark.circle.fill");
    case DeliveryState::failed:
        return QStringLiteral("exclamationmark.triangle.fill");
    }
    // Reached only by a value outside the enumerators above, as the switch has no default. A new
    // delivery state needs its own case here and in deliveryTint().
    return QStringLiteral("clock");
}

designkit::PaletteColor MeetingDetailHeaderModel::deliveryTint() const
{
    const library::StoredMeetingPtr& meeting = detail_.meeting();
    switch (meeting ? meeting->deliveryState() : DeliveryState::pending) {
    // One tint for both readings of pending: a meeting that stays here is set apart by its label
    // and icon, not by colour.
    case DeliveryState::pending:
        return AppPalette::secondary();
    case DeliveryState::sending:
        return AppPalette::accent();
    case DeliveryState::delivered:
        return AppPalette::systemGreen();
    case DeliveryState::failed:
        return AppPalette::systemRed();
    }
    return AppPalette::secondary();
}

bool MeetingDetailHeaderModel::showsRecoveredBadge() const
{
    const library::StoredMeetingPtr& meeting = detail_.meeting();
    return meeting && meeting->captureState() == CaptureState::recovered;
}

// Built from the meeting's own backend, not from the selected one, so a meeting of the other
// backend still opens where it lives.
std::optional<QUrl> MeetingDetailHeaderModel::crmLink() const
{
    const library::StoredMeetingPtr& meeting = detail_.meeting();
    if (!meeting)
        return std::nullopt;
    // The identifier goes in as one encoded path segment.
    return routing::BackendLinks::transcriptURL(detail_.meetingBackend(), meeting->remoteTranscriptID(),
                                                detail_.environment().backendPair());
}

void MeetingDetailHeaderModel::openInCrm()
{
    // The link is worked out again at the click, so a meeting that has lost its link since the
    // button was drawn opens nothing.
    if (const auto link = crmLink())
        detail_.environment().openUrl(*link);
}

} // namespace talvo::desk

#include "moc_MeetingDetailHeaderModel.cpp"
