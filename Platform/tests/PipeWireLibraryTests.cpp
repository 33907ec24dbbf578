#include "Platform/Audio/PipeWireLibrary.h"

#include "Platform/Audio/PipeWireSinkStream.h"

#include <QString>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

namespace talvo::platform::pipewire {
namespace {

// The process's own copy is the built library's, and the names call it: a
// loop made and given back without a daemon.
TEST(PipeWireLibrary, TheProcesssCopyCallsTheLibrary)
{
    QString why;
    ASSERT_TRUE(load(&why)) << why.toStdString();
    pipewire::pw_init(nullptr, nullptr);
    pw_thread_loop* loop = pipewire::pw_thread_loop_new("talvo-test", nullptr);
    ASSERT_NE(loop, nullptr);
    EXPECT_NE(pipewire::pw_thread_loop_get_loop(loop), nullptr);
    pipewire::pw_thread_loop_destroy(loop);
}

// A machine without the client library: no daemon counts as there, and a
// capture cannot start, as when none runs, and says which library did not
// open and why; so does every later attempt. In a process of its own, the
// test's own having loaded it.
TEST(PipeWireLibraryDeathTest, WithoutTheLibraryACaptureFailsAsWithNoDaemonAndSaysWhy)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const auto startWithoutTheLibrary = [] {
        openInsteadForTesting("libtalvo-no-such-pipewire-client.so.0");
        if (PipeWireSinkStream::daemonAvailable()) {
            std::fprintf(stderr, "a daemon without the library\n");
            std::_Exit(1);
        }
        int failures = 0;
        for (int attempt = 0; attempt < 2; ++attempt) {
            PipeWireSinkStream stream;
            try {
                (void)stream.start({});
                std::fprintf(stderr, "started without the library\n");
                std::_Exit(1);
            } catch (const PipeWireError& error) {
                std::fprintf(stderr, "%s\n", error.what());
                if (error.kind() == PipeWireError::Kind::noDaemon)
                    ++failures;
            }
        }
        std::_Exit(failures == 2 ? 0 : 2);
    };
    EXPECT_EXIT(startWithoutTheLibrary(), ::testing::ExitedWithCode(0),
                "libtalvo-no-such-pipewire-client.so.0 non si apre: libtalvo-no-such-pipewire-client.so.0: cannot "
                "open shared object file(.|\n)*libtalvo-no-such-pipewire-client.so.0 non si apre");
}

} // namespace
} // namespace talvo::platform::pipewire
