/*
 * Turns the session's capture issues into banner lines and keeps them current. Everything passes
 * through refresh, which runs at construction, on captureHealthChanged and from a one-shot timer
 * that it arms again while lines remain. It replaces lines_ and emits linesChanged only when the
 * new lines differ. A line holds a text key and a number; the wording is looked up when the line
 * is read.
 */
#include "Talvo_Desk/Common/CaptureHealthBannerModel.h"

#include "Support/Coding/Checked.h"
#include "Support/Texts.h"
#include "Talvo_Desk/Common/LiveSessionView.h"

#include <QVariantMap>

#include <algorithm>
#include <cstring>

namespace talvo::desk {

namespace {

using Kind = capture::CaptureHealthIssue::Kind;

bool captureHealthOnMicrophone(const capture::CaptureHealthIssue& issue)
{
    // Any track other than the microphone gets the system wording.
    return issue.track == meeting::SpeakerTrack::microphone;
}

// Where roundedInteger gives no whole number, the count is 0.
qint64 captureHealthSeconds(double seconds) { return roundedInteger<qint64>(seconds).value_or(0); }

// A key that contains %lld must come with a number and the others with nullopt, because text()
// chooses its lookup by that. QT_TRID_NOOP only marks the id for the translation tools and
// translates nothing here.
CaptureHealthLine healthLineFor(const capture::CaptureHealthIssue& issue, Date at)
{
    const bool mic = captureHealthOnMicrophone(issue);
    switch (issue.kind) {
    case Kind::stalled:
        // A stall since 10:00:00 seen at 10:00:12 gives 12. If the clock was set back and `since`
        // lies ahead, the negative span becomes 0.
        return {mic ? QT_TRID_NOOP("mac.health.stalled.mic %lld") : QT_TRID_NOOP("mac.health.stalled.system %lld"),
                std::max<qint64>(0, captureHealthSeconds(at.secondsSince(issue.since))), true};
    case Kind::restarting:
        return {mic ? QT_TRID_NOOP("mac.health.restarting.mic") : QT_TRID_NOOP("mac.health.restarting.system"),
                std::nullopt, true};
    case Kind::restartFailed:
        return {mic ? QT_TRID_NOOP("mac.health.restartFailed.mic") : QT_TRID_NOOP("mac.health.restartFailed.system"),
                std::nullopt, true};
    case Kind::lostWrites:
        return {mic ? QT_TRID_NOOP("mac.health.lostWrites.mic %lld")
                    : QT_TRID_NOOP("mac.health.lostWrites.system %lld"),
                issue.count, false};
    case Kind::gapFilled:
        // At least 1: a gap of 0.3 seconds would round to 0 and the line would report no silence
        // at all.
        return {mic ? QT_TRID_NOOP("mac.health.gap.mic %lld") : QT_TRID_NOOP("mac.health.gap.system %lld"),
                std::max<qint64>(1, captureHealthSeconds(issue.seconds)), false};
    }
    // Reached only by a kind outside the cases above; the line then has an empty key.
    return {};
}

} // namespace

QString CaptureHealthLine::text() const { return argument ? talvo::text(key, *argument) : talvo::text(key); }

bool operator==(const CaptureHealthLine& a, const CaptureHealthLine& b)
{
    // The keys are char pointers, so == would compare addresses, and equal literals need not share
    // one.
    return std::strcmp(a.key, b.key) == 0 && a.argument == b.argument && a.high == b.high;
}

QList<CaptureHealthLine> CaptureHealthBannerModel::linesFor(const capture::CaptureHealthStatus& status, Date at)
{
    QList<CaptureHealthLine> lines;
    for (const capture::CaptureHealthIssue& issue : status.issues())
        lines.append(healthLineFor(issue, at));
    return lines;
}

CaptureHealthBannerModel::CaptureHealthBannerModel(LiveSessionView& session, Style style, const Clock& clock,
                                                   QObject* parent)
    : QObject(parent), session_(session), style_(style), clock_(clock)
{
    connect(&session_, &LiveSessionView::captureHealthChanged, this, &CaptureHealthBannerModel::refresh);
    // Picks up problems that were there before the model was made, which no signal would announce.
    refresh();
}

QVariantList CaptureHealthBannerModel::lineRows() const
{
    QVariantList rows;
    for (const CaptureHealthLine& line : lines_)
        rows.append(QVariantMap{
            {QStringLiteral("text"), line.text()},
            {QStringLiteral("high"), line.high},
            {QStringLiteral("symbol"),
             line.high ? QStringLiteral("exclamationmark.triangle.fill") : QStringLiteral("exclamationmark.circle")},
        });
    return rows;
}

QString CaptureHealthBannerModel::accessibleText() const
{
    QStringList texts;
    for (const CaptureHealthLine& line : lines_)
        texts.append(line.text());
    return texts.join(QLatin1Char('\n'));
}

void CaptureHealthBannerModel::refresh()
{
    const QList<CaptureHealthLine> now = linesFor(session_.captureHealth(), clock_.now());
    // A stall line changes with its seconds, while a restart line has no number and can tick
    // without a signal.
    if (now != lines_) {
        lines_ = now;
        Q_EMIT linesChanged();
    }
    if (lines_.isEmpty()) {
        // Nothing is left to count, so the pending tick is dropped; the next status with a problem
        // arms a new one.
        ticker_.cancel();
        ticker_ = {};
        return;
    }
    // A status that arrives between two ticks leaves the running timer alone, so there is never a
    // second one.
    if (!ticker_.isActive())
        ticker_ = clock_.after(tick, this, [this] {
            // This tick has fired. Clearing the handle first lets refresh find no active timer and
            // arm the next.
            ticker_ = {};
            refresh();
        });
}

} // namespace talvo::desk

#include "moc_CaptureHealthBannerModel.cpp"
