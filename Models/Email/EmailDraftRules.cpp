/*
 * Decides from a draft and the moment passed in whether it can be sent, which files still fit,
 * which passages its warnings point at, and when and by which route it may be scheduled. The rule
 * functions keep no state and take the clock, zone and online flag as arguments. sendGate relies
 * on attachmentViolation, which relies on totalFileBytes; canAddFile applies the same limits
 * before a file joins the list. The scope functions build texts from draft id and version, the
 * form of scope under which EmailDraftIdempotencyKeys remembers one key until it is rotated.
 */
#include "Models/Email/EmailDraftRules.h"

#include "Models/Common/CalendarDays.h"
#include "Support/Coding/Checked.h"

#include <charconv>
#include <cmath>

namespace talvo::models {

namespace EmailDraftRules {

using Attachment = EmailDraftAttachment;

// Checks run in a fixed order and the first failure is the one reported, so reordering them
// changes what the user is told. A given attachment list replaces the draft's own even when it is
// empty.
SendGate sendGate(const EmailDraftWidgetData& draft, const std::optional<QList<Attachment>>& attachments, bool isOnline)
{
    const QList<Attachment>& list = attachments ? *attachments : draft.attachments;
    const auto blocked = [](SendBlocker blocker) { return SendGate{SendGate::Kind::blocked, blocker}; };
    using K = SendBlocker::Kind;
    if (!isEditable(draft.status))
        return blocked(SendBlocker{K::notEditable, draft.status, {}, {}});
    if (!isOnline)
        return blocked(SendBlocker::of(K::offline));
    if (draft.from.kind == EmailDraftFrom::Kind::none || draft.from.kind == EmailDraftFrom::Kind::unknown)
        return blocked(SendBlocker::of(K::noSender));
    if (!draft.to.email)
        return blocked(SendBlocker::of(K::noRecipientEmail));
    const auto any = [&](auto predicate) { return std::any_of(list.begin(), list.end(), predicate); };
    if (any([](const Attachment& a) { return a.state == Attachment::State::uploading; }))
        return blocked(SendBlocker::of(K::uploading));
    if (any([](const Attachment& a) {
            return a.state == Attachment::State::tooBig || a.state == Attachment::State::error;
        }))
        return blocked(SendBlocker::of(K::attachmentProblem));
    // Tests whether a choice exists, not which one: a link with Permission::none passes, while an
    // absent or unreadable permission blocks.
    if (any([](const Attachment& a) { return a.mode == Attachment::Mode::link && !a.permission; }))
        return blocked(SendBlocker::of(K::permissionPending));
    if (auto violation = attachmentViolation(list, draft.limits))
        return blocked(SendBlocker{K::limit, EmailDraftStatus::unknown, violation, {}});
    // mentionsAttachment is the one blocking warning that can be overridden. It only sets the
    // flag, because a later warning of another code must still block; readyAnyway is therefore
    // decided after the whole list is read.
    bool overridable = false;
    for (const EmailDraftWarning& warning : draft.warnings) {
        if (!warning.blocking)
            continue;
        if (warning.code != EmailDraftWarning::Code::mentionsAttachment)
            return blocked(SendBlocker{K::blockingWarning, EmailDraftStatus::unknown, {}, warning.code});
        overridable = true;
    }
    return SendGate{overridable ? SendGate::Kind::readyAnyway : SendGate::Kind::ready, std::nullopt};
}

// Links weigh nothing and an empty list gives 0. No value means the sum overflowed, so callers
// must treat it as too large, never as zero.
std::optional<qint64> totalFileBytes(const QList<Attachment>& attachments)
{
    qint64 total = 0;
    for (const Attachment& attachment : attachments)
        if (attachment.isFile() && __builtin_add_overflow(total, attachment.size, &total))
            return std::nullopt;
    return total;
}

// Tests the count, then single files, then the total, and reports the first breach; for size, the
// first oversized file is named. Reaching a limit exactly is allowed: with maxFiles 10, ten files
// pass and eleven give TooManyFiles.
std::optional<AttachmentViolation> attachmentViolation(const QList<Attachment>& attachments,
                                                       const EmailDraftLimits& limits)
{
    qint64 files = 0;
    for (const Attachment& attachment : attachments)
        files += attachment.isFile() ? 1 : 0;
    if (limits.maxFiles < files)
        return TooManyFiles{limits.maxFiles};
    if (limits.maxFileBytes)
        for (const Attachment& attachment : attachments)
            if (attachment.isFile() && *limits.maxFileBytes < attachment.size)
                return FileTooLarge{attachment.fileName, *limits.maxFileBytes};
    // A sum beyond the 64-bit range is over every limit.
    const auto total = totalFileBytes(attachments);
    if (!total || limits.maxTotalBytes < *total)
        return TotalTooLarge{limits.maxTotalBytes};
    return std::nullopt;
}

bool canAddFile(qint64 size, const QList<Attachment>& attachments, const EmailDraftLimits& limits)
{
    const auto files =
        std::count_if(attachments.begin(), attachments.end(), [](const Attachment& a) { return a.isFile(); });
    // The count excludes the new file, hence >= here where attachmentViolation uses a strict
    // comparison: with a limit of 10, nine present files leave room and ten do not.
    if (files >= limits.maxFiles)
        return false;
    if (limits.maxFileBytes && *limits.maxFileBytes < size)
        return false;
    const auto total = totalFileBytes(attachments);
    qint64 withNew = 0;
    if (!total || __builtin_add_overflow(*total, size, &withNew))
        return false;
    return limits.maxTotalBytes >= withNew;
}

// From 10 MB up the label is whole, from 0.95 MB it has one decimal in the locale's style, below
// that it is in KB and at least 1. So 15'728'640 bytes give "15 MB", 512'000 give "500 KB" and 0
// gives "1 KB".
QString byteSizeLabel(qint64 bytes, const QLocale& locale)
{
    const double mb = static_cast<double>(bytes) / 1'048'576.0;
    if (mb >= 10)
        return QString::number(std::round(mb), 'f', 0) + QStringLiteral(" MB");
    if (mb >= 0.95)
        return locale.toString(mb, 'f', 1) + QStringLiteral(" MB");
    const double kb = std::round(static_cast<double>(bytes) / 1024.0);
    return QString::number(std::max(kb, 1.0), 'f', 0) + QStringLiteral(" KB");
}

namespace {

// The text without accents and with its case folded, and for each unit of it
// the position in the original text of the character it came from.
struct FoldedText {
    QString text;
    // Holds one entry per unit of `text` plus a last one equal to the original length.
    QList<qsizetype> origin;
};

FoldedText foldedForSearch(const QString& text)
{
    FoldedText out;
    for (qsizetype i = 0; i < text.size();) {
        // A surrogate pair is taken whole, since its halves cannot be decomposed or folded
        // separately.
        const qsizetype width =
            text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate() ? 2 : 1;
        const QString decomposed = text.mid(i, width).normalized(QString::NormalizationForm_D);
        QString bare;
        for (QChar c : decomposed)
            if (c.category() != QChar::Mark_NonSpacing)
                bare += c;
        const QString folded = bare.toCaseFolded();
        // Folding can change the length, so each resulting unit repeats the start of its source
        // character; a lone combining mark adds none.
        for (qsizetype k = 0; k < folded.size(); ++k)
            out.origin.append(i);
        out.text += folded;
        i += width;
    }
    out.origin.append(text.size());
    return out;
}

qsizetype characterEnd(const QString& text, qsizetype start)
{
    if (start < text.size() && text[start].isHighSurrogate() && start + 1 < text.size())
        return start + 2;
    return start + 1;
}

} // namespace

// Marks the first occurrence of each excerpt, ignoring case and accents. Ranges follow the order
// of the warnings and may overlap; excerpts not found are skipped.
QList<TextRange> excerptRanges(const QString& text, const QList<EmailDraftWarning>& warnings)
{
    QList<TextRange> ranges;
    const FoldedText haystack = foldedForSearch(text);
    for (const EmailDraftWarning& warning : warnings) {
        if (!warning.excerpt)
            continue;
        const QString needle = foldedForSearch(*warning.excerpt).text;
        // An empty needle would match at 0 and make the index of its last unit -1 below.
        if (needle.isEmpty())
            continue;
        const qsizetype found = haystack.text.indexOf(needle);
        if (found < 0)
            continue;
        const qsizetype start = haystack.origin[found];
        // Maps the last matched unit back and extends to the end of its character. In "Città
        // bella" the excerpt "CITTA" matches units 0 to 4, giving start 0 and length 5.
        const qsizetype end = characterEnd(text, haystack.origin[found + needle.size() - 1]);
        ranges.append(TextRange{start, end - start});
    }
    return ranges;
}

// ---------------------------------------------------------------- schedule

const EnumTable<ScheduleChoice::Kind>& enumTable(ScheduleChoice::Kind)
{
    using K = ScheduleChoice::Kind;
    static const auto table = EnumTable<K>::strict({{K::suggested, "suggested"},
                                                    {K::tomorrowMorning, "tomorrowMorning"},
                                                    {K::mondayMorning, "mondayMorning"},
                                                    {K::inTwoHours, "inTwoHours"}});
    return table;
}

QString ScheduleChoice::id() const
{
    char buffer[64];
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, at.secondsSince1970, std::chars_format::fixed);
    QString seconds = QString::fromLatin1(buffer, written.ptr - buffer);
    // Whole seconds print without a point, so ".0" is added to keep one form, as in
    // "inTwoHours|1700000000.0".
    if (!seconds.contains(u'.'))
        seconds += QStringLiteral(".0");
    return QString::fromLatin1(wireText(kind)) + u'|' + seconds;
}

// The order of candidates is their priority, because a later one too close to a kept one is
// dropped. All must lie in the scheduling window, so the result can be empty.
QList<ScheduleChoice> scheduleChoices(Date now, const std::optional<EmailDraftSuggestedTime>& suggested,
                                      const QTimeZone& zone)
{
    using namespace calendardays;
    using K = ScheduleChoice::Kind;
    const auto window = schedulingWindow(now, zone);
    QList<ScheduleChoice> candidates;
    if (suggested && window.contains(suggested->at))
        candidates.append({K::suggested, suggested->at, suggested->reason});
    const QDate today = localDate(now, zone);
    if (auto tomorrow = atTime(today.addDays(1), 9, 0, zone))
        candidates.append({K::tomorrowMorning, *tomorrow, std::nullopt});
    const QDate dayAfter = localDate(now.addingSeconds(86'400), zone);
    // Day 7 is included for a Monday already past 9:00: today fails the time check and next week's
    // Monday is taken.
    for (int days = 0; days <= 7; ++days) {
        const QDate day = today.addDays(days);
        if (weekdayNumber(day) != 2)
            continue;
        const auto monday = atTime(day, 9, 0, zone);
        if (!monday || !(now < *monday))
            continue;
        // A Monday on the date 24 hours ahead is left out, as tomorrowMorning stands for it; the
        // search still ends there.
        if (localDate(*monday, zone) != dayAfter)
            candidates.append({K::mondayMorning, *monday, std::nullopt});
        break;
    }
    candidates.append({K::inTwoHours, now.addingSeconds(7200), std::nullopt});

    QList<ScheduleChoice> kept;
    for (const ScheduleChoice& candidate : candidates) {
        if (!window.contains(candidate.at))
            continue;
        // A suggestion for 9:00:30 tomorrow removes the 9:00:00 entry; a gap of exactly 60 seconds
        // keeps both.
        const bool tooClose = std::any_of(kept.begin(), kept.end(), [&](const ScheduleChoice& other) {
            return std::abs(candidate.at.secondsSince(other.at)) < 60;
        });
        if (!tooClose)
            kept.append(candidate);
    }
    return kept;
}

// A mailbox sender prefers its own scheduling and falls back to resend under a distinct result, so
// the caller can tell that the route changed. A resend sender never gets the mailbox route.
ScheduleRoute scheduleRoute(const EmailDraftWidgetData& draft)
{
    using Kind = EmailDraftFrom::Kind;
    const Kind kind = draft.from.kind;
    if (kind == Kind::none || kind == Kind::unknown)
        return ScheduleRoute::unavailable;
    if (kind == Kind::mailbox && draft.canSchedule.mailbox)
        return ScheduleRoute::mailbox;
    if (draft.canSchedule.resend)
        return kind == Kind::resend ? ScheduleRoute::resend : ScheduleRoute::resendInsteadOfMailbox;
    return ScheduleRoute::unavailable;
}

// The version is part of the scope, so a new version of the draft gets a new key, and the prefix
// keeps send and confirm apart.
QString sendKeyScope(const QString& draftId, qint64 version)
{
    return QStringLiteral("send|") + draftId + u'|' + QString::number(version);
}

QString confirmKeyScope(const QString& draftId, qint64 version)
{
    return QStringLiteral("confirm|") + draftId + u'|' + QString::number(version);
}

QString scheduleKeyScope(const QString& draftId, qint64 version, EmailDraftSchedule::Via via, Date at)
{
    // Times that round to the same millisecond share a scope; one that cannot be converted counts
    // as 0.
    const qint64 millis = roundedInteger<qint64>(at.milliseconds()).value_or(0);
    return QStringLiteral("schedule|") + draftId + u'|' + QString::number(version) + u'|'
        + (via == EmailDraftSchedule::Via::resend ? QStringLiteral("resend") : QStringLiteral("mailbox")) + u'|'
        + QString::number(millis);
}

} // namespace EmailDraftRules

namespace {

QString idempotencyKeyText(const QUuid& uuid) { return uuid.toString(QUuid::WithoutBraces).toUpper(); }

} // namespace

// Asking again for a scope returns the stored key, so a repeated attempt carries the same one;
// makeUUID runs only when none is stored.
QString EmailDraftIdempotencyKeys::key(const QString& scope, const std::function<QUuid()>& makeUUID)
{
    const auto found = keys.constFind(scope);
    if (found != keys.constEnd())
        return *found;
    return rotateKey(scope, makeUUID);
}

// Replaces any key of this scope, and later calls to key() return the new one.
QString EmailDraftIdempotencyKeys::rotateKey(const QString& scope, const std::function<QUuid()>& makeUUID)
{
    const QString fresh = idempotencyKeyText(makeUUID());
    keys.insert(scope, fresh);
    return fresh;
}

int EmailDraftSendCountdown::remainingSeconds(Date now) const
{
    // Rounds up, so 4.2 seconds left show as 5 and 0 appears only once the end is reached. The
    // negated test below also turns NaN into 0.
    const double left = std::ceil(endsAt().secondsSince(now));
    if (!(left > 0))
        return 0;
    return checkedInteger<int>(left).value_or(std::numeric_limits<int>::max());
}

double EmailDraftSendCountdown::progress(Date now) const
{
    // A zero, negative or NaN duration counts as finished, which also avoids the division.
    // Otherwise 2.5 seconds into 10 give 0.25, and times before the start give 0.
    if (!(duration > 0))
        return 1;
    return std::clamp(now.secondsSince(startedAt) / duration, 0.0, 1.0);
}

} // namespace talvo::models
