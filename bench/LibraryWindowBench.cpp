// The library window over the store benchmark's 10,000 meetings (BenchLibrary.h), beside the store's own listing in
// the same run: the window opened to its first frame, the turn after it, the window hidden and shown again, a
// keystroke in the search field to the filtered list drawn, and the list scrolled down frame by frame. A timed
// program rather than a Google Benchmark: every case needs the one window. Drawn offscreen with Qt Quick's software
// renderer, as the tests draw, so a frame's figure holds the whole window painted by the CPU; the list's own part of
// it (delegates made and bound) is reported apart. Beside the window, the floor: the same listing read and shown by
// a bare Qt Quick list of two plain texts a row, to its first frame in the same way.
//
//     talvo_bench_library_window [rounds] [opengl] [opening] [one-thread]
//
// Rounds: 7 by default, at least 2; each figure is the median of the rounds after the first, which compiles the
// views; three rounds of the openings alone between them warm Qt's JavaScript engine up and are reported apart, not
// judged (it compiles a function at its fourth call, which the app, making the window once a process, never reaches
// for the window's once-a-window functions). The window's page and the bare list's are each compiled at their first
// opening and kept, as the app keeps its views' compiled types: a later opening of either makes its objects and does
// not wait for the QML loader's thread to compile its page again, and the JavaScript engine's garbage is collected
// before each (collectEarlierRounds), as no window is let go in the app. "opening" takes only the listing, the floor
// and the window's opening (bench/library-window-count.sh counts their instructions); "one-thread" has the window
// read its listing on the main thread, as the bare list does (listingOnTheMainThread). Without "opening", the first
// openings of a process are also taken, each in a process of its own, as a user gets them after launch (the views
// compiled into the program, nothing of Qt Quick made before): the window's with its views not loaded (the fonts and
// the icons' index read, SceneHost::prepareFontsAndIcons), as a later start finds an app whose onboarding still shows,
// the window's after the app's preparing of it (SceneHost::prepare, which the app does once its start is at rest and
// when the tray window opens) and the bare list's in turn, five of each (the program runs itself with "first-window",
// "first-prepared" or "first-bare", which print the one opening's milliseconds). These stand-ins open offscreen and
// leave out what a user waits for beyond them (a later start's message, the window made and mapped on a display);
// bench/library-window-first.sh takes the app's opening on that path, beside the yardstick of "bare-on-message
// <socket> [opengl]": the bare list as a program at rest opens it on a line sent to its socket ("send <socket>"), on
// the X display, to its first frame.
// "opengl" draws with the OpenGL renderer the app uses on a desktop instead, on the X display of DISPLAY (Xvfb's GLX:
// `xvfb-run -s '+extension GLX'`), with the render loop Qt picks for the app (threaded where the driver allows it). The
// opening and the keystrokes are then still frames forced and read back; the scrolling is what a person sees: the
// window on screen, the list moved a step at the start of each frame its render loop makes, each frame timed from its
// start to its swap (and the render loop's steps between), plus a glFinish right after the swap for the GPU's work the
// swap did not wait for; beside it, the floor: the bare list below scrolled the same way. The goals: every keystroke,
// the first search and one or two letters included, at most 2x the store's listing; every opening after the first, as
// the app makes it (the window it keeps, shown again), and the window made again, each at most 1.5x the bare list's
// opening in the same round (the listing's ratio reported beside the first); the first opening of a process, however
// the app comes to it (prepared, or at rest), at most 3x the bare list's first (and at most 60 ms on a quiet machine,
// which the program does not judge); no frame over 16 ms while scrolling.
//
// The pause the search waits for after the last key (0.2 s) is left out of the keystroke: the clock of this
// program lets every timer run at once. The store is the one the app opens: its search index of summaries and
// transcripts is made when it is first opened, outside the timings (TALVO_BENCH_STORE_FOLDER keeps it made).

#include "BenchArguments.h"
#include "BenchLibrary.h"
#include "DesignKit/Appearance.h"
#include "MeetingLibrary/ListedMeeting.h"
#include "Support/Clock.h"
#include "Support/HeapMemory.h"
#include "Talvo_Desk/Common/LibraryNavigation.h"
#include "Talvo_Desk/Library/LibraryEnvironment.h"
#include "Talvo_Desk/Library/LibraryListingModel.h"
#include "Talvo_Desk/Library/LibraryMeetingList.h"
#include "Talvo_Desk/Library/LibraryViewModel.h"
#include "Talvo_Desk/Shell/DeskViews.h"
#include "Talvo_Desk/Shell/SceneHost.h"

#include <QAbstractListModel>
#include <QDBusConnection>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLocale>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QProcess>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSGRendererInterface>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

using namespace talvo;
using namespace talvo::desk;

namespace {

// Every timer fires on the next turn of the event loop.
class PauselessClock final : public Clock {
public:
    Date now() const override { return Clock::system().now(); }
    Duration continuousNow() const override { return Clock::system().continuousNow(); }
    Duration monotonicNow() const override { return Clock::system().monotonicNow(); }
    TimerHandle after(Duration, QObject* context, std::function<void()> callback) const override
    {
        return Clock::system().after(Duration::zero(), context, std::move(callback));
    }
};

// Signed in as the owner of every meeting, nothing recording; asked to do nothing.
class IdleLibraryEnvironment final : public LibraryEnvironment {
public:
    SignIn signInState() const override { return SignIn::signedIn; }
    std::optional<QString> currentOwnerSubject() const override { return library::benchLibraryOwner; }
    std::optional<QString> verifiedEmail() const override { return std::nullopt; }
    RecordingPhase recordingPhase() const override { return RecordingPhase::idle; }
    std::optional<QString> locallyTranscribingMeetingID() const override { return std::nullopt; }
    bool canTranscribeLocally() const override { return false; }
    int heldRecordingCount() const override { return 0; }
    std::optional<ReadBack> libraryReadBack() const override { return std::nullopt; }
    QString recordShortcutLabel() const override { return {}; }
    QSet<QString> claimedMeetingsAwaitingExplicitSend() const override { return {}; }
    QList<library::DeletionCandidate> deletionCandidates(const QList<library::StoredMeetingPtr>&) const override
    {
        return {};
    }
    TrashActionResult moveToTrash(const QList<library::StoredMeetingPtr>&) override { return unused(); }
    TrashActionResult restoreFromTrash(const QList<library::StoredMeetingPtr>&) override { return unused(); }
    TrashActionResult purgeFromTrash(const QList<library::StoredMeetingPtr>&) override { return unused(); }
    TrashActionResult takeOverMeetings(const library::ForeignAccount&) override { return unused(); }
    void cancelAutoDelivery(const library::StoredMeetingPtr&) override {}
    void startRecording() override {}
    void toggleRecording() override {}
    void deliver(const library::StoredMeetingPtr&) override {}
    void resumeInterruptedDeliveries(const QList<library::StoredMeetingPtr>&, const QSet<QString>&) override {}
    void transcribeLocally(const library::StoredMeetingPtr&) override {}
    void showHeldRecordings() override {}
    void openSettings() override {}

private:
    static TrashActionResult unused() { return TrashActionResult::failed(QStringLiteral("non usato qui")); }
};

const QByteArray windowPage = R"(import QtQuick
import TalvoDesk

LibraryView {
    width: 1080
    height: 680
}
)";

// The floor: what Qt Quick alone costs to show the same rows, a list of two
// plain texts a row (the title, the start) in a window of the same size.
const QByteArray bareListPage = R"(import QtQuick

Rectangle {
    property var rows
    width: 1080
    height: 680
    color: "white"

    ListView {
        width: 360
        height: parent.height
        model: parent.rows
        delegate: Column {
            required property string title
            required property string when
            width: 360
            height: 46
            topPadding: 7
            Text { text: parent.title; width: 340; elide: Text.ElideRight }
            Text { text: parent.when; color: "gray" }
        }
    }
}
)";

class BareRows final : public QAbstractListModel {
public:
    explicit BareRows(QList<library::ListedMeeting> rows) : rows_(std::move(rows)) {}
    int rowCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : int(rows_.size()); }
    QVariant data(const QModelIndex& index, int role) const override
    {
        const library::ListedMeeting& row = rows_.at(index.row());
        if (role == Qt::UserRole)
            return row.title;
        return locale_.toString(row.startedAt.toQDateTime().toLocalTime(), QLocale::ShortFormat);
    }
    QHash<int, QByteArray> roleNames() const override { return {{Qt::UserRole, "title"}, {Qt::UserRole + 1, "when"}}; }

private:
    QList<library::ListedMeeting> rows_;
    QLocale locale_;
};

double milliseconds(const QElapsedTimer& timer) { return double(timer.nsecsElapsed()) / 1e6; }

// First openings taken of each, the window's and the bare list's, in processes of their own.
constexpr int firstOpeningRuns = 5;

double median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// One frame of the window's own render loop, from the update request that
// starts it to its swap, and the render loop's steps between, in ms.
struct LoopFrame {
    double total = 0;
    // The step set, events delivered, the items polished (the list's layout,
    // its rows made or reused and bound): to afterAnimating.
    double polish = 0;
    // The items' nodes (text laid out into glyphs, painted items painted,
    // images made into textures).
    double sync = 0;
    // The renderer's batches built and its commands recorded.
    double render = 0;
    // The commands run (llvmpipe rasterises here) and the buffer swapped.
    double swap = 0;
    // glFinish right after the swap: the GPU's work the swap did not wait
    // for. Negative where no OpenGL context is current there.
    double finish = -1;
};

// Scrolls a list a step at the start of each frame the window's render loop
// makes, as an animation or a wheel step does, and times each frame on the
// loop's own signals: no frame is forced and no pixel read back. A step waits
// for the swap of the frame before it, so every frame holds exactly one step;
// with the threaded loop the signals from the frame's sync on come from the
// render thread.
class PacedScroll final : public QObject {
public:
    PacedScroll(QQuickWindow& window, QQuickItem& list, qreal step, qreal end)
        : window_(window), list_(list), step_(step), end_(end)
    {
    }

    // The frames, or nothing when the window stopped making them.
    std::optional<std::vector<LoopFrame>> run()
    {
        clock_.start();
        QEventLoop loop;
        loop_ = &loop;
        const QMetaObject::Connection connections[] = {
            connect(
                &window_, &QQuickWindow::afterAnimating, this, [this] { stamp(Phase::started, polished); },
                Qt::DirectConnection),
            connect(
                &window_, &QQuickWindow::beforeSynchronizing, this, [this] { stamp(Phase::started, syncing); },
                Qt::DirectConnection),
            connect(
                &window_, &QQuickWindow::afterSynchronizing, this,
                [this] {
                    if (stamp(Phase::started, synced))
                        phase_ = Phase::synced;
                },
                Qt::DirectConnection),
            connect(
                &window_, &QQuickWindow::afterRendering, this, [this] { stamp(Phase::synced, rendered); },
                Qt::DirectConnection),
            connect(
                &window_, &QQuickWindow::frameSwapped, this, [this] { swapped(); }, Qt::DirectConnection),
        };
        window_.installEventFilter(this);
        stalled_.setSingleShot(true);
        connect(&stalled_, &QTimer::timeout, &loop, [&loop] { loop.exit(1); });
        stalled_.start(stallLimitMs);
        window_.requestUpdate();
        const int result = loop.exec();
        window_.removeEventFilter(this);
        for (const auto& connection : connections)
            disconnect(connection);
        loop_ = nullptr;
        stalled_.stop();
        if (result != 0)
            return std::nullopt;
        return std::move(frames_);
    }

    // The frames were swapped on a thread of their own.
    bool threaded() const { return threaded_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == &window_ && event->type() == QEvent::UpdateRequest && phase_ == Phase::idle && y_ < end_) {
            stamps_[start] = clock_.nsecsElapsed();
            list_.setProperty("contentY", y_);
            y_ += step_;
            phase_ = Phase::started;
        }
        return false;
    }

private:
    enum class Phase { idle, started, synced, swapped };
    // No frame for this long: the window no longer makes them.
    static constexpr int stallLimitMs = 5000;
    enum Stamp { start, polished, syncing, synced, rendered, done, finished, stampCount };

    bool stamp(Phase during, Stamp which)
    {
        if (phase_ != during)
            return false;
        stamps_[which] = clock_.nsecsElapsed();
        return true;
    }

    // On the thread that swapped, with its context still current.
    void swapped()
    {
        if (!stamp(Phase::synced, done))
            return;
        stamps_[finished] = -1;
        if (QOpenGLContext* context = QOpenGLContext::currentContext()) {
            context->functions()->glFinish();
            stamps_[finished] = clock_.nsecsElapsed();
        }
        threaded_ = QThread::currentThread() != thread();
        phase_ = Phase::swapped;
        QMetaObject::invokeMethod(
            this, [this] { frameDone(); }, Qt::QueuedConnection);
    }

    void frameDone()
    {
        const auto between = [this](Stamp from, Stamp to) { return double(stamps_[to] - stamps_[from]) / 1e6; };
        LoopFrame frame;
        frame.total = between(start, done);
        frame.polish = between(start, polished);
        frame.sync = between(syncing, synced);
        frame.render = between(synced, rendered);
        frame.swap = between(rendered, done);
        frame.finish = stamps_[finished] < 0 ? -1 : between(done, finished);
        frames_.push_back(frame);
        phase_ = Phase::idle;
        stalled_.start(stallLimitMs);
        if (y_ < end_)
            window_.requestUpdate();
        else
            loop_->exit(0);
    }

    QQuickWindow& window_;
    QQuickItem& list_;
    const qreal step_;
    const qreal end_;
    qreal y_ = 0;
    QElapsedTimer clock_;
    QEventLoop* loop_ = nullptr;
    QTimer stalled_;
    std::atomic<Phase> phase_{Phase::idle};
    std::array<std::atomic<qint64>, stampCount> stamps_{};
    std::atomic<bool> threaded_{false};
    std::vector<LoopFrame> frames_;
};

// Until the window is on screen and has swapped a frame there.
bool waitForFirstSwap(QQuickWindow& window)
{
    bool swapped = false;
    const auto connection = QObject::connect(
        &window, &QQuickWindow::frameSwapped, &window, [&swapped] { swapped = true; }, Qt::QueuedConnection);
    QElapsedTimer waited;
    waited.start();
    window.requestUpdate();
    while (!swapped && waited.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    QObject::disconnect(connection);
    return swapped;
}

// The floor of scrolling with OpenGL: the bare list of the same rows, on
// screen, scrolled as the library's list is.
std::optional<std::vector<LoopFrame>> scrollBareList(QQmlComponent& component,
                                                     const QList<library::ListedMeeting>& rows, qreal end)
{
    BareRows bareRows(rows);
    std::unique_ptr<QQuickItem> page(qobject_cast<QQuickItem*>(component.createWithInitialProperties(
        {{QStringLiteral("rows"), QVariant::fromValue(static_cast<QObject*>(&bareRows))}})));
    if (!page)
        return std::nullopt;
    QQuickItem* list = nullptr;
    for (QQuickItem* item : page->childItems())
        if (item->inherits("QQuickListView"))
            list = item;
    if (!list)
        return std::nullopt;
    QQuickWindow bare;
    bare.resize(1080, 680);
    page->setParentItem(bare.contentItem());
    bare.show();
    if (!waitForFirstSwap(bare))
        return std::nullopt;
    PacedScroll scroll(bare, *list, 120, std::min(end, list->property("contentHeight").toReal() - list->height()));
    auto frames = scroll.run();
    page.reset();
    return frames;
}

// "one-thread": the window made again reads its listing on the main thread,
// as the bare list does, instead of on threads of its own beside its views.
// Its ratio then follows its own making alone and hardly the cores the
// machine leaves it: about the same on free cores as beside busy loops,
// where the threads' ratio moves by several tenths, so changes to the views
// compare in a few runs.
bool listingOnTheMainThread = false;

// One window on the library: its model, its view and the window.
struct LibraryWindow {
    LibraryNavigation navigation;
    IdleLibraryEnvironment environment;
    PauselessClock clock;
    std::unique_ptr<LibraryViewModel> model;
    std::unique_ptr<QQuickWindow> window;
    QQuickItem* view = nullptr;

    LibraryWindow(library::MeetingStore& store, QQmlComponent& component)
    {
        model = std::make_unique<LibraryViewModel>(store, navigation, environment, clock);
        // As the app makes the window (SceneHost::makingWindow, windowMade):
        // its first frame from the listing's summary, the whole listing read
        // on the turn after it (this window, which has no home, never asks
        // for more than the summary); where a record in memory differs from
        // its row, the listing read on threads of their own while the views
        // are made. With "one-thread", read where the views first ask for
        // it, on this thread alone.
        if (!listingOnTheMainThread)
            model->startListing();
        if (!component.isReady()) {
            std::fprintf(stderr, "%s\n", qPrintable(component.errorString()));
            std::exit(1);
        }
        view = qobject_cast<QQuickItem*>(
            component.createWithInitialProperties({{QStringLiteral("viewModel"), QVariant::fromValue(model.get())}}));
        if (!view) {
            std::fprintf(stderr, "%s\n", qPrintable(component.errorString()));
            std::exit(1);
        }
        window = std::make_unique<QQuickWindow>();
        window->resize(1080, 680);
        view->setParentItem(window->contentItem());
        // Made in its window, as the app's window holds its view from the start.
        model->finishListing();
        window->show();
        frame();
    }
    ~LibraryWindow()
    {
        delete view;
        window.reset();
    }

    // What the render loop does for a frame: events, polish, synchronise, draw.
    void frame()
    {
        QCoreApplication::processEvents();
        window->grabWindow();
    }

    QQuickItem* find(const char* name) const { return view->findChild<QQuickItem*>(QLatin1String(name)); }
};

void report(const char* what, double value, const char* unit = "ms")
{
    std::printf("%-58s %10.2f %s\n", what, value, unit);
}

// The yardstick: the store's listing as the window lists it. A function of
// its own, as the floor's opening below, so that a profiler can count each
// apart (bench/library-window-count.sh).
[[gnu::noinline]] QList<library::ListedMeeting> readListing(library::MeetingStore& store)
{
    return library::ListedMeeting::excludingCaptureInProgress(store.mainContext().fetchListing());
}

// The floor: the listing read and shown by a bare list, to its first frame.
[[gnu::noinline]] bool openBareList(library::MeetingStore& store, QQmlComponent& component)
{
    auto bareRows = std::make_unique<BareRows>(readListing(store));
    std::unique_ptr<QQuickItem> page(qobject_cast<QQuickItem*>(component.createWithInitialProperties(
        {{QStringLiteral("rows"), QVariant::fromValue(static_cast<QObject*>(bareRows.get()))}})));
    if (!page) {
        std::fprintf(stderr, "%s\n", qPrintable(component.errorString()));
        return false;
    }
    QQuickWindow bare;
    bare.resize(1080, 680);
    page->setParentItem(bare.contentItem());
    bare.show();
    QCoreApplication::processEvents();
    bare.grabWindow();
    return true;
}

// The bench library as the app's views meet it: its store in a folder of its
// own, and an engine with the desk's views, made before any window as the
// app's is (the tray window uses it).
struct DeskOverBenchLibrary {
    QTemporaryDir folder;
    std::unique_ptr<library::MeetingStore> store =
        library::MeetingStore::open(library::benchLibraryLocation(folder), Clock::system().now());
    designkit::Appearance appearance{QDBusConnection(QString()), [] { return true; }};
    QQmlEngine engine;

    DeskOverBenchLibrary() { installDeskViews(engine, appearance); }

    // The window's page and the bare list's, each compiled at its first
    // opening and kept for the later ones, as the app keeps its views'
    // compiled types (SceneHost) and makes each later window from them: a
    // page compiled anew waits for the QML loader's thread, some 0.6 ms in
    // either, that no opening after an app's first pays.
    QQmlComponent& windowComponent() { return kept(window, windowPage, "file:///bench/LibraryWindow.qml"); }
    QQmlComponent& bareComponent() { return kept(bare, bareListPage, "file:///bench/BareList.qml"); }

    // Before each timed opening, the JavaScript engine's garbage collected:
    // every round lets a whole window go, which the app, keeping its window
    // for the process, never does, and a collection of it inside an opening
    // (about one round in two, some 0.7 ms of the window's) is no part of
    // what that opening makes.
    void collectEarlierRounds() { engine.collectGarbage(); }

private:
    QQmlComponent& kept(std::unique_ptr<QQmlComponent>& component, const QByteArray& page, const char* url)
    {
        if (!component) {
            component = std::make_unique<QQmlComponent>(&engine);
            component->setData(page, QUrl(QString::fromLatin1(url)));
        }
        return *component;
    }

    // After the engine, so that they go before it.
    std::unique_ptr<QQmlComponent> window;
    std::unique_ptr<QQmlComponent> bare;
};

// The bare list's first opening as the app's window has it on a user's desktop (bench/library-window-first.sh): the
// process at rest, a line on a local socket, the window made, mapped on the X display and drawn; from the line read
// to the first frame swapped. "ready" on standard output once it listens; the milliseconds once it drew.
int bareOnMessage(const QString& socketPath, bool opengl)
{
    QGuiApplication::setQuitOnLastWindowClosed(false);
    QQuickWindow::setGraphicsApi(opengl ? QSGRendererInterface::OpenGL : QSGRendererInterface::Software);
    DeskOverBenchLibrary desk;
    const auto& store = desk.store;
    // As the app's store has it at rest: the listing read once, its pages in the cache.
    if (readListing(*store).isEmpty())
        return 1;
    QLocalServer::removeServer(socketPath);
    QLocalServer server;
    if (!server.listen(socketPath)) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(socketPath), qPrintable(server.errorString()));
        return 1;
    }
    std::unique_ptr<BareRows> rows;
    std::unique_ptr<QQuickItem> page;
    std::unique_ptr<QQuickWindow> window;
    int result = 1;
    QObject::connect(&server, &QLocalServer::newConnection, &server, [&] {
        QLocalSocket* socket = server.nextPendingConnection();
        QObject::connect(socket, &QLocalSocket::readyRead, socket, [&, socket] {
            if (window || !socket->canReadLine())
                return;
            QElapsedTimer messageIn;
            messageIn.start();
            socket->readLine();
            socket->write("ok\n");
            socket->flush();
            rows = std::make_unique<BareRows>(readListing(*store));
            // The process's first opening: compiled here, inside the timing.
            QQmlComponent& component = desk.bareComponent();
            page.reset(qobject_cast<QQuickItem*>(component.createWithInitialProperties(
                {{QStringLiteral("rows"), QVariant::fromValue(static_cast<QObject*>(rows.get()))}})));
            if (!page) {
                std::fprintf(stderr, "%s\n", qPrintable(component.errorString()));
                QCoreApplication::exit(1);
                return;
            }
            window = std::make_unique<QQuickWindow>();
            window->resize(1080, 680);
            page->setParentItem(window->contentItem());
            QObject::connect(
                window.get(), &QQuickWindow::frameSwapped, window.get(),
                [&result, messageIn] {
                    std::printf("%.3f\n", double(messageIn.nsecsElapsed()) / 1e6);
                    std::fflush(stdout);
                    result = 0;
                    QMetaObject::invokeMethod(
                        qApp, [] { QCoreApplication::exit(0); }, Qt::QueuedConnection);
                },
                Qt::ConnectionType(Qt::DirectConnection | Qt::SingleShotConnection));
            window->show();
            window->raise();
            window->requestActivate();
        });
    });
    std::printf("ready\n");
    std::fflush(stdout);
    const int code = QCoreApplication::exec();
    page.reset();
    window.reset();
    return code == 0 ? result : code;
}

// Hands a line to a program that listens on `socketPath` and waits for its "ok".
int sendLine(const QString& socketPath, const QByteArray& line)
{
    QLocalSocket socket;
    socket.connectToServer(socketPath);
    if (!socket.waitForConnected(5000)) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(socketPath), qPrintable(socket.errorString()));
        return 1;
    }
    socket.write(line + '\n');
    QByteArray answer;
    while (!answer.contains('\n') && socket.waitForReadyRead(10000))
        answer += socket.readAll();
    return answer.startsWith("ok\n") ? 0 : 1;
}

} // namespace

// The first opening of a process, in a process of its own: the program run
// again with "first-window", "first-prepared" or "first-bare" (and "opengl" where it draws so).
std::optional<double> firstOpeningInItsOwnProcess(const char* program, const char* which, bool opengl)
{
    QProcess child;
    QStringList arguments{QString::fromLatin1(which)};
    if (opengl)
        arguments.append(QStringLiteral("opengl"));
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QString::fromLocal8Bit(program), arguments);
    if (!child.waitForFinished(120000) || child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0)
        return std::nullopt;
    bool ok = false;
    const double value = QString::fromLatin1(child.readAllStandardOutput()).trimmed().toDouble(&ok);
    return ok ? std::optional<double>(value) : std::nullopt;
}

int main(int argc, char** argv)
{
    // The yardstick of bench/library-window-first.sh, and the line that starts it.
    if (argc >= 3 && (std::strcmp(argv[1], "bare-on-message") == 0 || std::strcmp(argv[1], "send") == 0)) {
        const bool bare = std::strcmp(argv[1], "bare-on-message") == 0;
        const bool onScreenOpengl = bare && argc == 4 && std::strcmp(argv[3], "opengl") == 0;
        if (argc > 4 || (argc == 4 && bare && !onScreenOpengl))
            return 2;
        if (bare) {
            keepFreedHeapForReuse();
            if (qEnvironmentVariableIsEmpty("DISPLAY")) {
                std::fprintf(stderr, "bare-on-message: needs an X display\n");
                return 2;
            }
            qputenv("QT_QPA_PLATFORM", "xcb");
            QGuiApplication app(argc, argv);
            return bareOnMessage(QString::fromLocal8Bit(argv[2]), onScreenOpengl);
        }
        QCoreApplication app(argc, argv);
        return sendLine(QString::fromLocal8Bit(argv[2]), argc == 4 ? QByteArray(argv[3]) : QByteArray("reopen"));
    }
    // One first opening, for the program that ran this one.
    const bool childWindow = argc >= 2 && std::strcmp(argv[1], "first-window") == 0;
    const bool childBare = argc >= 2 && std::strcmp(argv[1], "first-bare") == 0;
    const bool childPrepared = argc >= 2 && std::strcmp(argv[1], "first-prepared") == 0;
    if (childWindow || childBare || childPrepared) {
        const bool childOpengl = argc == 3 && std::strcmp(argv[2], "opengl") == 0;
        if (argc > 3 || (argc == 3 && !childOpengl))
            return 2;
        keepFreedHeapForReuse();
        qputenv("QT_QPA_PLATFORM", childOpengl ? "xcb" : "offscreen");
        QGuiApplication app(argc, argv);
        QQuickWindow::setGraphicsApi(childOpengl ? QSGRendererInterface::OpenGL : QSGRendererInterface::Software);
        DeskOverBenchLibrary desk;
        const auto& store = desk.store;
        QQmlEngine& engine = desk.engine;
        // As in the rounds: the listing read once before, its pages in the cache.
        if (readListing(*store).size() != library::benchLibraryMeetings)
            return 1;
        if (childPrepared) {
            // What the app does when the tray window, the way to the library,
            // opens, or the onboarding's last page (SceneHost::prepare).
            SceneHost scenes(engine);
            scenes.setContent(SceneHost::library, QUrl(QStringLiteral("qrc:/qt/qml/TalvoDesk/LibraryView.qml")));
            bool prepared = false;
            QObject::connect(&scenes, &SceneHost::prepared, [&prepared] { prepared = true; });
            if (!scenes.prepare(SceneHost::library))
                return 1;
            QElapsedTimer waited;
            waited.start();
            while (!prepared && waited.elapsed() < 30000)
                QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
            if (!prepared)
                return 1;
            QElapsedTimer timer;
            timer.start();
            LibraryWindow window(*store, desk.windowComponent());
            std::printf("%.3f\n", milliseconds(timer));
            return 0;
        }
        // The app reads the fonts and the icons' index once its start is at rest: a window opened first by a
        // second start's reopen while a first start's onboarding shows finds them read, and its views not loaded.
        if (childWindow)
            SceneHost::prepareFontsAndIcons();
        QElapsedTimer timer;
        timer.start();
        if (childWindow) {
            LibraryWindow window(*store, desk.windowComponent());
            const double elapsed = milliseconds(timer);
            std::printf("%.3f\n", elapsed);
        } else {
            if (!openBareList(*store, desk.bareComponent()))
                return 1;
            std::printf("%.3f\n", milliseconds(timer));
        }
        return 0;
    }

    std::optional<double> roundsGiven;
    bool opengl = false;
    bool openingOnly = false;
    bool understood = argc <= 5;
    for (int i = 1; i < argc && understood; ++i) {
        if (std::strcmp(argv[i], "opening") == 0 && !openingOnly)
            openingOnly = true;
        else if (std::strcmp(argv[i], "one-thread") == 0 && !listingOnTheMainThread)
            listingOnTheMainThread = true;
        else if (std::strcmp(argv[i], "opengl") == 0 && !opengl)
            opengl = true;
        else if (!roundsGiven && (roundsGiven = talvo::bench::numberArgument(argv[i], 2, 1000)))
            continue;
        else
            understood = false;
    }
    if (!understood || talvo::bench::asksForHelp(argc, argv))
        return talvo::bench::usage("usage: %s [rounds, at least 2; 7 if left out] [opengl] [opening] [one-thread]\n",
                                   argv[0], talvo::bench::asksForHelp(argc, argv));
    if (opengl && qEnvironmentVariableIsEmpty("DISPLAY")) {
        std::fprintf(stderr, "opengl: needs an X display with GLX (xvfb-run -s '+extension GLX')\n");
        return 2;
    }
    keepFreedHeapForReuse(); // as the app's main does
    if (opengl) {
        // The render loop is left to Qt, as the app leaves it: threaded where
        // the driver allows it, else basic (llvmpipe under Xvfb's GLX).
        qputenv("QT_QPA_PLATFORM", "xcb");
    } else {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QGuiApplication app(argc, argv);
    QQuickWindow::setGraphicsApi(opengl ? QSGRendererInterface::OpenGL : QSGRendererInterface::Software);
    // The first round's opening compiles the views; the others' are the figure.
    const int rounds = roundsGiven ? static_cast<int>(*roundsGiven) : 7;

    std::fprintf(stderr, "Library of %d meetings...\n", library::benchLibraryMeetings);
    DeskOverBenchLibrary desk;
    const auto& store = desk.store;

    std::vector<double> listing, bareOpen, firstOpen, open, reopen, settling, coldSearch, warmSearch, fewSearch,
        nothingSearch, clearSearch, shortSearch, pairSearch, letterSearch, noLetterSearch;
    std::vector<double> worstFrame, worstListPart, slowFrames, frameMedian;
    // With OpenGL, the render loop's steps: each round's median, and the slowest frame of all.
    std::vector<double> polishMedian, syncMedian, renderMedian, swapMedian, restMedian, finishMedian, finishWorst;
    std::optional<LoopFrame> slowestFrame;
    std::vector<double> bareFrameMedian, bareWorstFrame, bareSlowFrames;
    // Frames over 16 ms in their steps alone, the waits between the steps (for a core) left out.
    std::vector<double> slowStepFrames;
    bool threadedLoop = false;
    // The openings of the engine's warm-up: after the first round, three
    // rounds of the openings alone, kept apart. Qt's JavaScript engine compiles
    // a function to machine code at its fourth call, so the second to fourth
    // windows of a process each pay for compiling what runs two, three or once
    // a window (the fourth some 0.8x the bare list more). The app makes the
    // window once a process (SceneHost keeps it), so no user pays that; the
    // window made again is the figure of the window's own making, as the
    // instruction count (bench/library-window-count.sh) takes it.
    constexpr int warmUpRounds = 3;
    std::vector<double> warmUpBareOpen, warmUpOpen;
    for (int step = 0; step < rounds + warmUpRounds; ++step) {
        const bool warmingUp = step >= 1 && step <= warmUpRounds;
        const int round = warmingUp ? -1 : step == 0 ? 0 : step - warmUpRounds;
        QElapsedTimer timer;
        timer.start();
        const auto rows = readListing(*store);
        if (!warmingUp)
            listing.push_back(milliseconds(timer));
        if (rows.size() != library::benchLibraryMeetings) {
            std::fprintf(stderr, "list incomplete: %lld\n", static_cast<long long>(rows.size()));
            return 1;
        }

        // The floor beside it; the first round compiles its page.
        desk.collectEarlierRounds();
        timer.restart();
        if (!openBareList(*store, desk.bareComponent()))
            return 1;
        if (warmingUp)
            warmUpBareOpen.push_back(milliseconds(timer));
        else if (round > 0)
            bareOpen.push_back(milliseconds(timer));

        desk.collectEarlierRounds();
        timer.restart();
        LibraryWindow window(*store, desk.windowComponent());
        (warmingUp ? warmUpOpen : round == 0 ? firstOpen : open).push_back(milliseconds(timer));
        // What the window does on the turn after its first frame (it reads the
        // whole listing and resumes the deliveries), before a person could type.
        timer.restart();
        window.frame();
        if (!warmingUp)
            settling.push_back(milliseconds(timer));
        // A later opening as the app has it: the window it made at the first
        // (SceneHost keeps it for the process), hidden and brought forward
        // again, to its first frame. Qt's software renderer paints only what
        // changed since the window's last frame, where a window shown again on
        // a display is painted whole: the view's opacity, lowered for a frame
        // before it is hidden and given back while hidden, has the timed frame
        // paint all of it.
        window.view->setOpacity(0.99);
        window.frame();
        window.window->hide();
        QCoreApplication::processEvents();
        window.view->setOpacity(1);
        timer.restart();
        window.window->show();
        window.window->requestActivate();
        window.frame();
        if (round > 0)
            reopen.push_back(milliseconds(timer));
        if (openingOnly || warmingUp)
            continue;

        // A keystroke: the field's text set as typing sets it, the search run
        // on the next turn, the list drawn.
        const auto search = [&](const QString& text, qsizetype expected) {
            QElapsedTimer keystroke;
            keystroke.start();
            window.model->setSearchText(text);
            window.frame();
            window.frame();
            const double elapsed = milliseconds(keystroke);
            if (window.model->listing()->listedCount() != expected) {
                std::fprintf(stderr, "search \"%s\": %d instead of %lld\n", qPrintable(text),
                             window.model->listing()->listedCount(), static_cast<long long>(expected));
                std::exit(1);
            }
            return elapsed;
        };
        // Found in every summary: the first search of the window.
        coldSearch.push_back(search(QStringLiteral("dimostrazione"), library::benchLibraryMeetings));
        warmSearch.push_back(search(QStringLiteral("dimostrazion"), library::benchLibraryMeetings));
        // In a few titles only.
        fewSearch.push_back(search(QStringLiteral("cliente 999"), 11));
        // Nowhere: every title, summary and transcript read through.
        nothingSearch.push_back(search(QStringLiteral("fattura elettronica"), 0));
        clearSearch.push_back(search(QString(), library::benchLibraryMeetings));
        // One and two letters, shorter than the index's runs: found nowhere, and
        // in every transcript but no title or summary.
        shortSearch.push_back(search(QStringLiteral("zq"), 0));
        pairSearch.push_back(search(QStringLiteral("gg"), library::benchLibraryMeetings));
        letterSearch.push_back(search(QStringLiteral("q"), library::benchLibraryMeetings));
        noLetterSearch.push_back(search(QStringLiteral("x"), 0));
        search(QString(), library::benchLibraryMeetings);

        // Scrolling down the list, a wheel's step a frame.
        auto* list = window.find("sidebar.list");
        if (!list) {
            std::fprintf(stderr, "list not found\n");
            return 1;
        }
        std::vector<double> frames, listParts;
        // 600 steps: far into the list, past every kind of row.
        const qreal end = std::min(list->property("contentHeight").toReal() - list->height(), qreal(600 * 120));
        if (opengl) {
            // On screen, a step at the start of each frame the render loop makes.
            if (!waitForFirstSwap(*window.window)) {
                std::fprintf(stderr, "the window does not draw\n");
                return 1;
            }
            PacedScroll scroll(*window.window, *list, 120, end);
            const auto paced = scroll.run();
            if (!paced) {
                std::fprintf(stderr, "the window no longer draws\n");
                return 1;
            }
            std::vector<double> polish, sync, render, swap, rest, finish;
            int slowInSteps = 0;
            for (const LoopFrame& frame : *paced) {
                // On screen once the GPU is done with it.
                frames.push_back(frame.total + std::max(0.0, frame.finish));
                listParts.push_back(frame.polish);
                polish.push_back(frame.polish);
                sync.push_back(frame.sync);
                render.push_back(frame.render);
                swap.push_back(frame.swap);
                rest.push_back(frame.total - frame.polish - frame.sync - frame.render - frame.swap);
                if (frame.polish + frame.sync + frame.render + frame.swap + std::max(0.0, frame.finish) > 16)
                    ++slowInSteps;
                if (frame.finish >= 0)
                    finish.push_back(frame.finish);
                if (!slowestFrame || frame.total > slowestFrame->total)
                    slowestFrame = frame;
            }
            polishMedian.push_back(median(polish));
            syncMedian.push_back(median(sync));
            renderMedian.push_back(median(render));
            swapMedian.push_back(median(swap));
            restMedian.push_back(median(rest));
            slowStepFrames.push_back(slowInSteps);
            if (!finish.empty()) {
                finishMedian.push_back(median(finish));
                finishWorst.push_back(*std::max_element(finish.begin(), finish.end()));
            }
            threadedLoop = scroll.threaded();
            const auto bare = scrollBareList(desk.bareComponent(), rows, end);
            if (!bare) {
                std::fprintf(stderr, "bare list: the window does not draw\n");
                return 1;
            }
            std::vector<double> bareFrames;
            for (const LoopFrame& frame : *bare)
                bareFrames.push_back(frame.total + std::max(0.0, frame.finish));
            bareFrameMedian.push_back(median(bareFrames));
            bareWorstFrame.push_back(*std::max_element(bareFrames.begin(), bareFrames.end()));
            bareSlowFrames.push_back(
                double(std::count_if(bareFrames.begin(), bareFrames.end(), [](double ms) { return ms > 16; })));
        } else {
            for (qreal y = 0; y < end; y += 120) {
                QElapsedTimer frame;
                frame.start();
                list->setProperty("contentY", y);
                list->ensurePolished();
                listParts.push_back(milliseconds(frame));
                window.frame();
                frames.push_back(milliseconds(frame));
            }
        }
        worstFrame.push_back(*std::max_element(frames.begin(), frames.end()));
        worstListPart.push_back(*std::max_element(listParts.begin(), listParts.end()));
        frameMedian.push_back(median(frames));
        slowFrames.push_back(double(std::count_if(frames.begin(), frames.end(), [](double ms) { return ms > 16; })));
        if (round == 0) {
            std::fprintf(stderr, "%zu frames per list\n", frames.size());
            if (QSGRendererInterface* renderer = window.window->rendererInterface())
                std::fprintf(stderr, "renderer: %s\n",
                             renderer->graphicsApi() == QSGRendererInterface::OpenGL ? "OpenGL" : "software");
        }
    }

    // The first openings of a process, each in its own, the window's (before
    // and after its preparing) and the bare list's in turn.
    std::vector<double> ownFirstWindow, ownFirstPrepared, ownFirstBare;
    if (!openingOnly) {
        for (int i = 0; i < firstOpeningRuns; ++i) {
            const auto window = firstOpeningInItsOwnProcess(argv[0], "first-window", opengl);
            const auto prepared = firstOpeningInItsOwnProcess(argv[0], "first-prepared", opengl);
            const auto bare = firstOpeningInItsOwnProcess(argv[0], "first-bare", opengl);
            if (!window || !prepared || !bare) {
                std::fprintf(stderr, "first opening in a process of its own not measured\n");
                return 1;
            }
            ownFirstWindow.push_back(*window);
            ownFirstPrepared.push_back(*prepared);
            ownFirstBare.push_back(*bare);
        }
    }

    std::printf("%d rounds, medians; renderer %s\n", rounds, opengl ? "OpenGL" : "software");
    const double yardstick = median(listing);
    report("store listing (the yardstick)", yardstick);
    report("first window of the process to first frame (views compiled)", median(firstOpen));
    bool allMet = true;
    // A figure beside its ratio to the listing and whether it stays within 2x.
    const auto reportAgainstListing = [&](const char* what, const std::vector<double>& values) {
        const double ratio = median(values) / yardstick;
        const bool met = ratio <= 2.0;
        allMet = allMet && met;
        std::printf("%-58s %10.2f ms %6.2fx  %s\n", what, median(values), ratio, met ? "met" : "NOT met");
    };
    std::printf("\nagainst the store listing\n");
    std::printf("%-58s %10.2f ms %6.2fx  (beside the floor below)\n", "window open to first frame", median(open),
                median(open) / yardstick);
    std::printf("%-58s %10.2f ms %6.2fx\n", "bare Qt Quick list of the same rows to first frame", median(bareOpen),
                median(bareOpen) / yardstick);
    {
        // The later openings a user gets: the kept window brought forward;
        // and the window made again, which the app does once a process.
        const double ratio = median(reopen) / median(bareOpen);
        const bool met = ratio <= 1.5;
        allMet = allMet && met;
        std::printf("\nagainst the bare list of the same rows in the same round (goal: at most 1.5x)\n");
        std::printf("%-58s %10.2f ms %6.2fx  %s (%.2fx the listing)\n", "later opening: the kept window shown again",
                    median(reopen), ratio, met ? "met" : "NOT met", median(reopen) / yardstick);
        const double againRatio = median(open) / median(bareOpen);
        const bool againMet = againRatio <= 1.5;
        allMet = allMet && againMet;
        std::printf("%-58s %10.2f ms %6.2fx  %s\n", "the window made again, to first frame", median(open), againRatio,
                    againMet ? "met" : "NOT met");
        // Not judged: what no user pays (above), shown so that it is seen.
        for (int i = 0; i < warmUpRounds; ++i) {
            const QByteArray what = QByteArrayLiteral("  as the engine warms up: window ") + QByteArray::number(i + 2)
                + QByteArrayLiteral(" of the process");
            std::printf("%-58s %10.2f ms %6.2fx  (not judged)\n", what.constData(), warmUpOpen[i],
                        warmUpOpen[i] / warmUpBareOpen[i]);
        }
    }
    if (!ownFirstWindow.empty()) {
        // However the app comes to the window's first opening: prepared (the
        // start at rest, the tray window, the onboarding's end), or not (a
        // second start's reopen while a first start's onboarding shows).
        std::printf("\nfirst opening of a process, each in its own, %d of each in turn (goal: at most 3.0x the bare "
                    "list's; at most 60 ms on a quiet machine, not judged here)\n",
                    int(ownFirstWindow.size()));
        std::printf("%-58s %10.2f ms\n", "bare Qt Quick list, first of its process", median(ownFirstBare));
        for (const auto& [what, values] :
             {std::pair{"window, first of its process, prepared (at rest)", &ownFirstPrepared},
              std::pair{"window, first of its process, not prepared", &ownFirstWindow}}) {
            const double ratio = median(*values) / median(ownFirstBare);
            const bool met = ratio <= 3.0;
            allMet = allMet && met;
            std::printf("%-58s %10.2f ms %6.2fx  %s (%.2fx the listing)\n", what, median(*values), ratio,
                        met ? "met" : "NOT met", median(*values) / yardstick);
        }
    }
    if (openingOnly) {
        report("the turn after the first frame (listing read, deliveries resumed)", median(settling));
        std::printf("\ngoal of the opening: %s\n", allMet ? "met" : "NOT met");
        return 0;
    }
    std::printf("\nkeystrokes against the store listing (goal: at most 2.0x)\n");
    reportAgainstListing("keystroke, first search of the window (in every summary)", coldSearch);
    reportAgainstListing("keystroke, found everywhere", warmSearch);
    reportAgainstListing("keystroke, in 11 titles", fewSearch);
    reportAgainstListing("keystroke, found nowhere", nothingSearch);
    reportAgainstListing("field emptied to the whole list", clearSearch);
    reportAgainstListing("keystroke, two letters found nowhere", shortSearch);
    reportAgainstListing("keystroke, two letters in every transcript", pairSearch);
    reportAgainstListing("keystroke, one letter in every transcript", letterSearch);
    reportAgainstListing("keystroke, one letter found nowhere", noLetterSearch);
    report("the turn after the first frame (listing read, deliveries resumed)", median(settling));
    std::printf("\nscrolling, 600 steps a pass (goal: no frame over 16 ms)\n");
    report("scrolling: median frame", median(frameMedian));
    report("scrolling: worst frame", median(worstFrame));
    report("scrolling: worst list part of a frame", median(worstListPart));
    if (opengl) {
        std::printf("on screen, a step a frame of the %s render loop, start to swap + glFinish after it\n",
                    threadedLoop ? "threaded" : "basic");
        report("scrolling: median polish (the step, the list's rows)", median(polishMedian));
        report("scrolling: median sync (the items' nodes)", median(syncMedian));
        report("scrolling: median render (batches, commands recorded)", median(renderMedian));
        report("scrolling: median commands run and swap (rasterising)", median(swapMedian));
        // Between the steps: the sync handed to the render thread, the frame begun.
        report("scrolling: median rest (handing over, frame begun)", median(restMedian));
        if (finishMedian.empty())
            std::printf("%-58s %10s\n", "scrolling: GPU's rest after the swap (glFinish)", "n/a");
        else
            std::printf("%-58s %10.2f ms (median) %6.2f ms (worst)\n",
                        "scrolling: GPU's rest after the swap (glFinish)", median(finishMedian), median(finishWorst));
        std::printf("%-58s %10.2f ms median, %.2f ms worst, %.0f (median) %.0f (worst pass) over 16 ms\n",
                    "the floor: the bare list scrolled the same way", median(bareFrameMedian), median(bareWorstFrame),
                    median(bareSlowFrames), *std::max_element(bareSlowFrames.begin(), bareSlowFrames.end()));
        std::printf("%-58s %10.0f (median) %4.0f (worst pass)\n", "scrolling: frames over 16 ms in their steps alone",
                    median(slowStepFrames), *std::max_element(slowStepFrames.begin(), slowStepFrames.end()));
        if (slowestFrame)
            std::printf("%-58s %10.2f ms: polish %.2f, sync %.2f, render %.2f, swap %.2f\n",
                        "scrolling: slowest frame of all rounds", slowestFrame->total, slowestFrame->polish,
                        slowestFrame->sync, slowestFrame->render, slowestFrame->swap);
    }
    const double slowest = *std::max_element(slowFrames.begin(), slowFrames.end());
    std::printf("%-58s %10.0f (median) %4.0f (worst pass)  %s\n", "scrolling: frames over 16 ms per pass",
                median(slowFrames), slowest, slowest == 0 ? "met" : "NOT met");
    std::printf("\ngoals: %s\n", allMet && slowest == 0 ? "all met" : "NOT all met");
    return 0;
}
