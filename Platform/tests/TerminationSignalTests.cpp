#include "Platform/Process/TerminationSignal.h"

#include "Support/Log.h"
#include "TestSupport/Coroutines.h"

#include <QCoreApplication>
#include <QThread>

#include <atomic>
#include <csignal>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

using namespace talvo::platform;

namespace {

// The handler that SIGTERM has now.
void (*currentHandler())(int)
{
    struct sigaction now {};
    ::sigaction(SIGTERM, nullptr, &now);
    return now.sa_handler;
}

// A listener made and destroyed on a thread of its own, counting what it
// hears there (and only there).
class ListenerThread {
public:
    ListenerThread()
    {
        anchor_.moveToThread(&thread_);
        thread_.start();
        onThread([this] {
            signal_ = std::make_unique<TerminationSignal>();
            QObject::connect(signal_.get(), &TerminationSignal::received, signal_.get(), [this] {
                if (QThread::currentThread() == &thread_)
                    heard_.fetch_add(1);
            });
        });
    }
    ~ListenerThread()
    {
        onThread([this] { signal_.reset(); });
        thread_.quit();
        thread_.wait();
    }
    ListenerThread(const ListenerThread&) = delete;
    ListenerThread& operator=(const ListenerThread&) = delete;

    bool isInstalled() const { return signal_->isInstalled(); }
    int heard() const { return heard_.load(); }

private:
    template <typename F>
    void onThread(F&& f)
    {
        QMetaObject::invokeMethod(&anchor_, std::forward<F>(f), Qt::BlockingQueuedConnection);
    }

    QThread thread_;
    QObject anchor_;
    std::unique_ptr<TerminationSignal> signal_;
    std::atomic<int> heard_{0};
};

// Each listener hears every signal on the thread that made it, the one on a
// thread of its own also before this thread's loop runs again; the signal's
// earlier handler comes back only when the last listener goes.
TEST(TerminationSignal, EachListenerHearsEverySignalOnItsOwnThread)
{
    const auto before = currentHandler();
    auto here = std::make_unique<TerminationSignal>();
    ASSERT_TRUE(here->isInstalled());
    int heardHere = 0;
    QObject::connect(here.get(), &TerminationSignal::received, [&] { ++heardHere; });
    auto elsewhere = std::make_unique<ListenerThread>();
    ASSERT_TRUE(elsewhere->isInstalled());
    const quint64 delivered = TerminationSignal::deliveredCount();

    ::raise(SIGTERM);
    ASSERT_TRUE(talvo::testing::waitUntil([&] { return elsewhere->heard() == 1; }));
    EXPECT_EQ(TerminationSignal::deliveredCount(), delivered + 1);
    QCoreApplication::processEvents();
    EXPECT_EQ(heardHere, 1);

    // With this thread's listener gone, the other one keeps the signal from ending the process.
    here.reset();
    EXPECT_NE(currentHandler(), before);
    ::raise(SIGTERM);
    ASSERT_TRUE(talvo::testing::waitUntil([&] { return elsewhere->heard() == 2; }));
    EXPECT_EQ(heardHere, 1);

    elsewhere.reset();
    EXPECT_EQ(currentHandler(), before);
}

// Past the listeners' places a further one is refused (and says so) without
// taking another's; a place set free is taken again.
TEST(TerminationSignal, AListenerPastTheLastPlaceIsNotInstalled)
{
    const auto before = currentHandler();
    std::vector<std::unique_ptr<TerminationSignal>> listeners;
    for (int i = 0; i < TerminationSignal::maximumListeners; ++i) {
        listeners.push_back(std::make_unique<TerminationSignal>());
        EXPECT_TRUE(listeners.back()->isInstalled()) << i;
    }
    talvo::LogCapture log;
    auto oneTooMany = std::make_unique<TerminationSignal>();
    EXPECT_FALSE(oneTooMany->isInstalled());
    EXPECT_TRUE(log.contains(u"AppLifecycle", QtCriticalMsg, u"in ascolto")) << log.dump().toStdString();
    oneTooMany.reset();
    EXPECT_NE(currentHandler(), before) << "the refused one took nothing with it";

    listeners.front().reset();
    auto again = std::make_unique<TerminationSignal>();
    EXPECT_TRUE(again->isInstalled());
    int heard = 0;
    QObject::connect(again.get(), &TerminationSignal::received, [&] { ++heard; });
    ::raise(SIGTERM);
    ASSERT_TRUE(talvo::testing::waitUntil([&] { return heard == 1; }));

    again.reset();
    listeners.clear();
    EXPECT_EQ(currentHandler(), before);
}

} // namespace
