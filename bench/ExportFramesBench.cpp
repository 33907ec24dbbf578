// The meeting detail window while the PDF of a two-hour meeting is exported, beside the same window at rest in the
// same round: the window draws a frame every 1/60 s, as its render loop would with something moving, and each
// frame is timed from the moment it was due to its end, so a frame the interface thread could not start in time
// counts all the time it waited. The export is asked through the window's share menu, as a click on its entry asks
// it, and the frames go on until the result is shown. Beside them: the export's own time, from the click to the
// result shown, and the time the same PDF takes written in place on the interface thread (what the window waited for
// before the writing moved to a worker). Drawn offscreen with Qt Quick's software renderer, as the tests draw.
//
//     talvo_bench_export_frames [rounds]
//
// Rounds: 5 by default, at least 1; the figures are the medians of the rounds and the worst of all. The goal: no
// frame over 16 ms in the window while the meeting is exported, as at rest.

#include "BenchArguments.h"
#include "DesignKit/Appearance.h"
#include "ItalianText.h"
#include "MeetingLibrary/MeetingStore.h"
#include "Support/Clock.h"
#include "Support/Texts.h"
#include "Talvo_Desk/Common/Export/MeetingDocument.h"
#include "Talvo_Desk/Common/Export/MeetingExporter.h"
#include "Talvo_Desk/Common/Export/SavePanel.h"
#include "Talvo_Desk/Common/LibraryNavigation.h"
#include "Talvo_Desk/DealSheet/EntityPickerViewModel.h"
#include "Talvo_Desk/MeetingDetail/MeetingDetailEnvironment.h"
#include "Talvo_Desk/MeetingDetail/MeetingDetailNoticesModel.h"
#include "Talvo_Desk/MeetingDetail/MeetingDetailViewModel.h"
#include "Talvo_Desk/MeetingDetail/MeetingShareMenuModel.h"
#include "Talvo_Desk/Shell/DeskViews.h"

#include <QDBusConnection>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileInfo>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSGRendererInterface>
#include <QTemporaryDir>
#include <QTimer>
#include <QUuid>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

using namespace talvo;
using namespace talvo::desk;

namespace {

constexpr double framePeriodMs = 1000.0 / 60;
constexpr double frameGoalMs = 16;
// Two hours of conversation, a turn every 6 s: about 270 KB of transcript.
constexpr int meetingTurns = 1200;
constexpr int turnWords = 30;

// The production backend, nothing to deliver, transcribe or pick.
class IdleDetailEnvironment final : public MeetingDetailEnvironment {
public:
    const routing::BackendPair& backendPair() const override { return routing::BackendPair::production(); }
    routing::BackendKind selectedBackend() const override { return routing::BackendKind::newBackend; }
    bool isOnSelectedBackend(const library::StoredMeeting&) const override { return true; }
    bool sendsMeetings() const override { return true; }
    bool canTranscribeLocally() const override { return false; }
    std::optional<QString> locallyTranscribingMeetingID() const override { return std::nullopt; }
    std::optional<QString> localTranscriptionFailureMessage(const library::StoredMeeting&) const override
    {
        return std::nullopt;
    }
    std::optional<QString> templateName(const QString&) const override { return std::nullopt; }
    QSet<QString> claimedMeetingsAwaitingExplicitSend() const override { return {}; }
    void cancelAutoDelivery(const library::StoredMeetingPtr&) override {}
    void saveClaimedMeetingsAwaitingExplicitSend(const QSet<QString>&) override {}
    QCoro::Task<bool> deliver(library::StoredMeetingPtr) override { co_return false; }
    QCoro::Task<LocalTranscriptionOutcome> transcribeLocally(library::StoredMeetingPtr) override
    {
        co_return LocalTranscriptionOutcome::notRun();
    }
    bool openUrl(const QUrl&) override { return false; }
    std::unique_ptr<EntityPickerViewModel> makeEntityPicker(library::StoredMeetingPtr, QObject*) override
    {
        return nullptr;
    }
};

// Answers the save dialog with the file it is given.
class FixedSavePanel final : public SavePanel {
public:
    QString path;
    std::optional<QString> chooseFile(const Request&) override { return path; }
};

const QByteArray detailPage = R"(import QtQuick
import DesignKit
import TalvoDesk

Rectangle {
    id: page

    required property MeetingDetailViewModel model

    width: 820
    height: 760
    color: ViewAppearance.palette.color(AppPalette.windowBackground)

    MeetingDetailView {
        anchors.fill: parent
        model: page.model
    }
}
)";

library::StoredMeetingPtr twoHourMeeting()
{
    auto meeting = library::StoredMeeting::make(
        QUuid::createUuid().toString(QUuid::WithoutBraces), QStringLiteral("Revisione dell'offerta con il cliente"),
        Date::fromSecondsSince1970(1714557600.0), QStringLiteral("it"), QStringLiteral("subject-1"));
    bench::ItalianSpeech speech(2);
    QList<meeting::TranscriptSegment> segments;
    QString raw;
    const double step = 7200.0 / meetingTurns;
    for (int i = 0; i < meetingTurns; ++i) {
        const QString speaker = i % 2 ? QStringLiteral("Giulia Neri") : QStringLiteral("Io");
        const QString text = speech.turn(turnWords);
        segments.append({i * step, i * step + step - 1, speaker, text});
        raw += speaker + QStringLiteral(": ") + text + QLatin1Char('\n');
    }
    meeting->setSegments(segments);
    meeting->setRawText(raw);
    meeting->setDurationSeconds(7200);
    meeting->setAiSummary(speech.turn(80));
    meeting->setCaptureState(library::CaptureState::completed);
    meeting->setDeliveryState(library::DeliveryState::delivered);
    return meeting;
}

double milliseconds(const QElapsedTimer& timer) { return double(timer.nsecsElapsed()) / 1e6; }

double median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

struct Pass {
    std::vector<double> frames; // each from when it was due to its end
    double exportMs = 0;        // the click to the result shown; 0 at rest
};

// Frames every 1/60 s: `count` of them at rest, or with the export clicked
// at the tenth and ten more after its result is shown.
Pass drawFrames(QQuickWindow& window, MeetingDetailViewModel& detail, bool exporting, int count)
{
    Pass pass;
    QElapsedTimer clock;
    clock.start();
    double due = framePeriodMs;
    std::optional<double> clickedAt;
    int framesAfterResult = -1;
    const std::optional<MeetingFeedback> before = detail.notices()->feedback();
    for (int frame = 0;; ++frame) {
        // Qt's timers count whole milliseconds: the rest is waited out turning the event loop.
        if (const int wait = int(due - milliseconds(clock)); wait > 0) {
            QEventLoop loop;
            QTimer::singleShot(wait, Qt::PreciseTimer, &loop, &QEventLoop::quit);
            loop.exec();
        }
        while (milliseconds(clock) < due)
            QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        if (exporting && frame == 10) {
            clickedAt = milliseconds(clock);
            detail.shareMenu()->trigger(QStringLiteral("exportPdf"));
        }
        window.grabWindow();
        const double end = milliseconds(clock);
        pass.frames.push_back(end - due);
        if (clickedAt && framesAfterResult < 0 && detail.notices()->feedback() != before) {
            pass.exportMs = end - *clickedAt;
            framesAfterResult = 0;
        }
        if (framesAfterResult >= 0 && ++framesAfterResult > 10)
            break;
        if (!exporting && frame + 1 >= count)
            break;
        if (exporting && frame > 100000) {
            std::fprintf(stderr, "the export gave no result\n");
            std::exit(1);
        }
        // A frame that ran past the next one's time is followed by the next on the beat.
        due += framePeriodMs;
        if (due < end)
            due += std::ceil((end - due) / framePeriodMs) * framePeriodMs;
    }
    return pass;
}

int over(const std::vector<double>& frames)
{
    return int(std::count_if(frames.begin(), frames.end(), [](double f) { return f > frameGoalMs; }));
}

} // namespace

int main(int argc, char** argv)
{
    std::optional<double> roundsGiven;
    bool understood = argc <= 2;
    if (argc == 2 && !(roundsGiven = bench::numberArgument(argv[1], 1, 1000)))
        understood = false;
    if (!understood || bench::asksForHelp(argc, argv))
        return bench::usage("usage: %s [rounds, at least 1; 5 if left out]\n", argv[0], bench::asksForHelp(argc, argv));
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    // The window's texts, and the result's with the file's name in it: each
    // round's result differs from the one before.
    if (!loadInterfaceTexts(QLocale(QLocale::Italian)))
        return 1;
    const int rounds = roundsGiven ? int(*roundsGiven) : 5;

    QTemporaryDir folder;
    library::MeetingStoreLocation location;
    location.directory = folder.filePath(QStringLiteral("data"));
    auto store = library::MeetingStore::open(location, Clock::system().now());
    const library::StoredMeetingPtr meeting = twoHourMeeting();
    store->mainContext().insert(meeting);
    store->save(QStringLiteral("bench"));

    designkit::Appearance appearance{QDBusConnection(QString()), [] { return true; }};
    QQmlEngine engine;
    installDeskViews(engine, appearance);
    IdleDetailEnvironment environment;
    LibraryNavigation navigation;
    FixedSavePanel panel;
    MeetingDetailViewModel::Dependencies deps;
    deps.environment = &environment;
    deps.store = store.get();
    deps.navigation = &navigation;
    deps.savePanel = &panel;
    deps.clock = &Clock::system();
    MeetingDetailViewModel detail(std::move(deps));
    navigation.setSelectedMeetingID(meeting->id());
    if (!detail.shareMenu()) {
        std::fprintf(stderr, "the meeting did not open in the detail\n");
        return 1;
    }

    QQmlComponent component(&engine);
    component.setData(detailPage, QUrl(QStringLiteral("file:///bench/ExportFrames.qml")));
    std::unique_ptr<QQuickItem> view(qobject_cast<QQuickItem*>(
        component.createWithInitialProperties({{QStringLiteral("model"), QVariant::fromValue(&detail)}})));
    if (!view) {
        std::fprintf(stderr, "%s\n", qPrintable(component.errorString()));
        return 1;
    }
    QQuickWindow window;
    window.resize(820, 760);
    view->setParentItem(window.contentItem());
    window.show();
    for (int i = 0; i < 5; ++i) {
        QCoreApplication::processEvents();
        window.grabWindow();
    }

    const MeetingDocument document(*meeting, std::nullopt, routing::BackendPair::production());
    std::printf("meeting: %d turns, %lld characters of transcript\n", meetingTurns,
                static_cast<long long>(meeting->rawText().size()));

    std::vector<double> restWorst, restMedian, restOver, exportWorst, exportMedian, exportOver, exportTimes,
        inPlaceTimes;
    double worstAtRest = 0, worstExporting = 0;
    int overAtRestAll = 0, overExportingAll = 0;
    for (int round = 0; round < rounds; ++round) {
        // In turn: the export's frames, the window at rest for as many, and
        // the same PDF written in place. A file of its own a round, so that
        // the result shown differs from the round before.
        const QString file = folder.filePath(QStringLiteral("riunione-%1.pdf").arg(round + 1));
        panel.path = file;
        const Pass exporting = drawFrames(window, detail, true, 0);
        const Pass rest = drawFrames(window, detail, false, int(exporting.frames.size()));
        QElapsedTimer inPlace;
        inPlace.start();
        MeetingExporter::writePDF(document, file + QStringLiteral(".in-place.pdf"));
        inPlaceTimes.push_back(milliseconds(inPlace));

        exportWorst.push_back(*std::max_element(exporting.frames.begin(), exporting.frames.end()));
        exportMedian.push_back(median(exporting.frames));
        exportOver.push_back(over(exporting.frames));
        exportTimes.push_back(exporting.exportMs);
        restWorst.push_back(*std::max_element(rest.frames.begin(), rest.frames.end()));
        restMedian.push_back(median(rest.frames));
        restOver.push_back(over(rest.frames));
        worstAtRest = std::max(worstAtRest, restWorst.back());
        worstExporting = std::max(worstExporting, exportWorst.back());
        overAtRestAll += over(rest.frames);
        overExportingAll += over(exporting.frames);
        std::fprintf(stderr, "round %d: %zu frames, export %.1f ms, worst %.2f ms (at rest %.2f ms)\n", round + 1,
                     exporting.frames.size(), exporting.exportMs, exportWorst.back(), restWorst.back());
    }
    const auto line = [](const char* what, double value, const char* unit) {
        std::printf("%-62s %10.2f %s\n", what, value, unit);
    };
    line("PDF written on the interface thread (as it was), median", median(inPlaceTimes), "ms");
    line("export from the click to the result shown, median", median(exportTimes), "ms");
    line("at rest: median frame", median(restMedian), "ms");
    line("at rest: worst frame, median of the rounds", median(restWorst), "ms");
    line("at rest: worst frame of all", worstAtRest, "ms");
    line("at rest: frames over 16 ms, median of the rounds", median(restOver), "");
    line("during the export: median frame", median(exportMedian), "ms");
    line("during the export: worst frame, median of the rounds", median(exportWorst), "ms");
    line("during the export: worst frame of all", worstExporting, "ms");
    line("during the export: frames over 16 ms, median of the rounds", median(exportOver), "");
    std::printf("frames over 16 ms in all the rounds: %d during the export, %d at rest\n", overExportingAll,
                overAtRestAll);
    const bool met = median(exportOver) == 0;
    std::printf("goal (no frame over 16 ms during the export): %s\n", met ? "met" : "NOT met");
    return 0;
}
