// The capture health banner: which lines a status gives and with what
// figure, the stall counting up once a second on the test clock and the
// ticking stopping once the capture is healthy again, and both looks drawn
// offscreen in both languages and schemes (saved as screenshots).

#include "LiveTranscriptDoubles.h"
#include "MeetingDocumentTestSupport.h"
#include "ViewPages.h"

#include "DesignKit/Appearance.h"
#include "Support/Texts.h"
#include "Talvo_Desk/Common/CaptureHealthBannerModel.h"
#include "Talvo_Desk/Shell/DeskViews.h"
#include "TestSupport/TestClock.h"
#include "TestSupport/ViewHarness.h"

#include <QDBusConnection>
#include <QQuickItem>

#include <gtest/gtest.h>

namespace talvo::desk::capture_health_tests {
namespace {

using namespace std::chrono_literals;
namespace tt = ::talvo::testing;
using capture::CaptureHealthStatus;
using testing::ScriptedLiveSession;

// A fixed moment, used both as the clock's start and as the base of the stall times, so each
// expected count follows from the offsets alone.
const Date healthNow = Date::fromSecondsSince1970(1714557600.0);

// The argument is left empty for texts without a figure, and high separates the urgent lines from
// the lesser ones.
CaptureHealthLine healthLine(const char* key, std::optional<qint64> argument, bool high)
{
    return {key, argument, high};
}

// Makes a failed comparison readable. A microphone stall of 4 seconds comes out as
// "mac.health.stalled.mic %lld=4 high; ", and an empty list as empty text.
std::string describeLines(const QList<CaptureHealthLine>& lines)
{
    std::string out;
    for (const CaptureHealthLine& line : lines)
        out += std::string(line.key) + (line.argument ? "=" + std::to_string(*line.argument) : "")
            + (line.high ? " high" : " low") + "; ";
    return out;
}

// One status and the lines it should give. The function receives a status with default values and
// changes only what the case is about.
struct HealthCase {
    const char* name;
    std::function<void(CaptureHealthStatus&)> set;
    QList<CaptureHealthLine> lines;
};

TEST(CaptureHealthBannerTest, LinesFollowTheIssuesWithTheirFigures)
{
    // A track is inactive by default, and its stall and restart problems are then left out, so
    // cases about those problems start with this.
    const auto activeBoth = [](CaptureHealthStatus& s) {
        s.microphone.isActive = true;
        s.system.isActive = true;
    };
    const HealthCase cases[] = {
        {"healthy", activeBoth, {}},
        {"both stalled: microphone first, each its own count",
         [&](CaptureHealthStatus& s) {
             activeBoth(s);
             // Figures are rounded to the nearest second, halves upwards: 4.4 gives 4 and 12.5
             // gives 13.
             s.microphone.stalledSince = healthNow.addingSeconds(-4.4);
             s.system.stalledSince = healthNow.addingSeconds(-12.5);
         },
         {healthLine("mac.health.stalled.mic %lld", 4, true), healthLine("mac.health.stalled.system %lld", 13, true)}},
        {"failed restart over stall over restarting",
         [&](CaptureHealthStatus& s) {
             activeBoth(s);
             // Each track gives one line for its capture state, the gravest. The microphone has
             // all three problems and shows only the failed restart; the system track has two and
             // shows the stall.
             s.microphone.restartFailed = true;
             s.microphone.stalledSince = healthNow;
             s.microphone.restarting = true;
             s.system.stalledSince = healthNow.addingSeconds(-2);
             s.system.restarting = true;
         },
         {healthLine("mac.health.restartFailed.mic", std::nullopt, true),
          healthLine("mac.health.stalled.system %lld", 2, true)}},
        {"restarting alone",
         [&](CaptureHealthStatus& s) {
             activeBoth(s);
             s.system.restarting = true;
         },
         {healthLine("mac.health.restarting.system", std::nullopt, true)}},
        {"an inactive track keeps its lost writes and gaps, not its stall",
         [&](CaptureHealthStatus& s) {
             // Neither track is activated here. The stall and the failed restart vanish, while the
             // 7 lost writes and the 2.2 s of silence, shown as 2, remain because they describe a
             // recording already damaged.
             s.microphone.stalledSince = healthNow.addingSeconds(-3);
             s.microphone.restartFailed = true;
             s.microphone.lostWrites = 7;
             s.microphone.insertedSilence = 2.2;
         },
         {healthLine("mac.health.lostWrites.mic %lld", 7, false), healthLine("mac.health.gap.mic %lld", 2, false)}},
        {"a stall that starts after the tick reads 0",
         [&](CaptureHealthStatus& s) {
             activeBoth(s);
             // The stall lies 3 seconds ahead of the time passed in, which would give -3; the
             // count is held at 0.
             s.microphone.stalledSince = healthNow.addingSeconds(3);
         },
         {healthLine("mac.health.stalled.mic %lld", 0, true)}},
        {"1.4 s of silence reads 1, 1.5 s reads 2, under 1 s nothing",
         [&](CaptureHealthStatus& s) {
             activeBoth(s);
             s.microphone.insertedSilence = 1.4;
             s.system.insertedSilence = 1.5;
         },
         {healthLine("mac.health.gap.mic %lld", 1, false), healthLine("mac.health.gap.system %lld", 2, false)}},
        {"0.9 s of silence and no lost writes give nothing",
         [&](CaptureHealthStatus& s) {
             activeBoth(s);
             // Rounding would turn 0.99 into 1, so the limit of one second has to be tested on the
             // exact value before it is rounded.
             s.microphone.insertedSilence = 0.99;
             s.system.lostWrites = 0;
         },
         {}},
        {"lost writes before gaps, microphone before system",
         [&](CaptureHealthStatus& s) {
             // Set in the opposite order to the result, to show that the order comes from the kind
             // of problem and then the track. Exactly 1 second of silence is enough for a line.
             s.system.lostWrites = 2;
             s.system.insertedSilence = 1;
             s.microphone.lostWrites = 1;
         },
         {healthLine("mac.health.lostWrites.mic %lld", 1, false),
          healthLine("mac.health.lostWrites.system %lld", 2, false),
          healthLine("mac.health.gap.system %lld", 1, false)}},
    };
    for (const HealthCase& c : cases) {
        SCOPED_TRACE(c.name);
        CaptureHealthStatus status;
        c.set(status);
        // The lines depend only on the status and the time passed in, so no banner, session or
        // clock is needed here.
        const QList<CaptureHealthLine> lines = CaptureHealthBannerModel::linesFor(status, healthNow);
        EXPECT_EQ(lines, c.lines) << describeLines(lines);
    }
}

TEST(CaptureHealthBannerTest, AStallCountsUpOnceASecondAndTheTickingStopsWhenHealthy)
{
    // Session and banner share this clock, so time passes only where the test advances it.
    tt::TestClock clock(healthNow);
    ScriptedLiveSession session(clock);
    CaptureHealthBannerModel banner(session, CaptureHealthBannerModel::Callout, clock);
    EXPECT_FALSE(banner.isShown());
    EXPECT_FALSE(banner.isTicking()) << "nothing to redraw";

    session.health.microphone.isActive = true;
    // Starting 0.4 s in the past puts the counts away from a rounding edge: 0.4 reads 0, then 1.4
    // reads 1 and 3.4 reads 3.
    session.health.microphone.stalledSince = healthNow.addingSeconds(-0.4);
    // The health is a plain field of the session double, so the banner learns of a change only
    // through this signal.
    Q_EMIT session.captureHealthChanged();
    ASSERT_TRUE(banner.isShown());
    EXPECT_EQ(banner.lines(), QList{healthLine("mac.health.stalled.mic %lld", 0, true)});
    EXPECT_TRUE(banner.isTicking());

    int redraws = 0;
    // Connected after the banner has appeared, so that first change is not counted.
    QObject::connect(&banner, &CaptureHealthBannerModel::linesChanged, [&] { ++redraws; });
    // Together with the 1 ms that follows, this pins the tick to a full second after the stall was
    // reported.
    clock.advance(999ms);
    EXPECT_EQ(redraws, 0) << "no tick before a second has passed";
    clock.advance(1ms);
    EXPECT_EQ(banner.lines(), QList{healthLine("mac.health.stalled.mic %lld", 1, true)});
    clock.advance(1s);
    clock.advance(1s);
    EXPECT_EQ(banner.lines(), QList{healthLine("mac.health.stalled.mic %lld", 3, true)});
    EXPECT_EQ(redraws, 3) << "one redraw a second";
    EXPECT_EQ(banner.lineRows().first().toMap().value(QStringLiteral("text")).toString(),
              text("mac.health.stalled.mic %lld", 3));

    session.health.microphone.stalledSince.reset();
    Q_EMIT session.captureHealthChanged();
    EXPECT_FALSE(banner.isShown());
    EXPECT_FALSE(banner.isTicking());
    clock.advance(5s);
    // Three ticks and the change to healthy make 4. Five more seconds add nothing, so the timer
    // has really stopped.
    EXPECT_EQ(redraws, 4) << "gone, and no more redraws";
}

// The clock is declared before the session that is built on it. Banners are left to the tests,
// since each look needs its own.
class CaptureHealthViewsTest : public ::testing::Test {
protected:
    tt::TestClock clock{healthNow};
    ScriptedLiveSession session{clock};
    designkit::Appearance appearance{QDBusConnection(QString()), [] { return true; }};
};

TEST_F(CaptureHealthViewsTest, BothLooksDrawEveryLineAndNothingWhenHealthy)
{
    session.health.microphone.isActive = true;
    session.health.system.isActive = true;
    // Four problems spread over both tracks: a stall, a failed restart, lost writes and a gap.
    // Each gives one line, so the lines are numbered 0 to 3 below. They are set before any banner
    // exists, and a new banner picks them up without a signal.
    session.health.microphone.stalledSince = healthNow.addingSeconds(-6);
    session.health.system.restartFailed = true;
    session.health.microphone.lostWrites = 3;
    session.health.system.insertedSilence = 2.4;
    // The two looks name their lines differently. The one for use on the recording also gets a
    // page filled with the danger colour, placed ahead of the banner so that it is drawn behind
    // it.
    const struct {
        CaptureHealthBannerModel::Style style;
        const char* name;
        const char* line;
        const char* pageColor;
    } looks[] = {
        {CaptureHealthBannerModel::Callout, "health-callout", "health.line.", ""},
        {CaptureHealthBannerModel::OnRecording, "health-onRecording", "health.recordingLine.",
         "    Rectangle { anchors.fill: parent; color: ViewAppearance.palette.color(AppPalette.danger) }\n"},
    };
    for (const auto& look : looks) {
        for (const view_pages::ViewVariant& variant : view_pages::viewVariants) {
            SCOPED_TRACE(variant.name(look.name).toStdString());
            const document_tests::DocumentLocale locale(variant.language);
            // Declared before the view and so destroyed after it, because the page holds a pointer
            // to this model.
            CaptureHealthBannerModel banner(session, look.style, clock);
            const QByteArray body = QByteArray(look.pageColor)
                + "    CaptureHealthBanner { x: 12; y: 12; width: page.width - 24; model: page.model }";
            tt::ViewHarness view(QSize(420, 240));
            installDeskViews(view.engine(), appearance);
            view.attachClock(clock);
            ASSERT_TRUE(view.loadData(
                view_pages::modelPage("CaptureHealthBannerModel", body, QSize(420, 240)),
                {{QStringLiteral("model"), QVariant::fromValue(&banner)}, {QStringLiteral("dark"), variant.dark}}));
            QQuickItem* root = view.require(QStringLiteral("health.banner"));
            ASSERT_TRUE(root);
            EXPECT_TRUE(root->isVisible());
            // The count matters as much as the visibility: a line dropped from either look would
            // leave one of the four names without an item.
            for (int i = 0; i < 4; ++i) {
                QQuickItem* line = view.find(QString::fromLatin1(look.line) + QString::number(i));
                ASSERT_TRUE(line) << i;
                EXPECT_TRUE(line->isVisible()) << i;
            }
            EXPECT_FALSE(view.saveScreenshot(variant.name(look.name)).isEmpty());
            view.checkNoWarnings();
        }
    }

    // Clears every problem and both active flags. The banner is made afterwards, so it starts out
    // healthy and no change needs to be signalled.
    session.health = {};
    CaptureHealthBannerModel healthy(session, CaptureHealthBannerModel::Callout, clock);
    tt::ViewHarness view(QSize(420, 120));
    installDeskViews(view.engine(), appearance);
    ASSERT_TRUE(view.loadData(
        view_pages::modelPage("CaptureHealthBannerModel", "    CaptureHealthBanner { width: 300; model: page.model }",
                              QSize(420, 120)),
        {{QStringLiteral("model"), QVariant::fromValue(&healthy)}, {QStringLiteral("dark"), false}}));
    QQuickItem* root = view.require(QStringLiteral("health.banner"));
    ASSERT_TRUE(root);
    // The item still exists and is found by name; it has to hide itself, or its own padding could
    // leave a visible box.
    EXPECT_FALSE(root->isVisible()) << "a healthy capture draws nothing, not an empty box";
    view.checkNoWarnings();
}

} // namespace
} // namespace talvo::desk::capture_health_tests
