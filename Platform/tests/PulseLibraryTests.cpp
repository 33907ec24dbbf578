#include "Platform/Audio/PulseLibrary.h"

#include "Platform/Audio/PulseAudioSession.h"

#include "PulseAudioSoname.h"

#include <QString>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

namespace talvo::platform::pulse {
namespace {

// The table and the process's copy call the built library: its own answers
// come back.
TEST(PulseLibrary, TheTableAndTheProcesssCopyCallTheLibrary)
{
    Functions functions;
    QString error;
    ASSERT_TRUE(open(TALVO_PULSE_SONAME, &functions, &error)) << error.toStdString();
    EXPECT_STREQ(functions.pa_strerror(PA_ERR_CONNECTIONREFUSED), "Connection refused");
    const pa_sample_spec stereo{PA_SAMPLE_FLOAT32NE, 48000, 2};
    EXPECT_NE(functions.pa_sample_spec_valid(&stereo), 0);
    EXPECT_EQ(functions.pa_frame_size(&stereo), 8U);

    QString why;
    ASSERT_TRUE(load(&why)) << why.toStdString();
    EXPECT_NE(pulse::functions().pa_threaded_mainloop_new, nullptr);
    EXPECT_STREQ(pulse::pa_strerror(PA_ERR_TIMEOUT), "Timeout");
}

// A machine without the client library: a session cannot connect, as when no
// server is there, and says which library did not open and why; so does every
// later attempt. In a process of its own, the test's own having loaded it.
TEST(PulseLibraryDeathTest, WithoutTheLibraryASessionFailsAsWithNoServerAndSaysWhy)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const auto connectWithoutTheLibrary = [] {
        openInsteadForTesting("libtalvo-no-such-sound-client.so.0");
        int failures = 0;
        for (int attempt = 0; attempt < 2; ++attempt) {
            try {
                (void)PulseAudioSession::connect(PulseAudioOptions{QStringLiteral("unix:/nonexistent/native")});
                std::fprintf(stderr, "connected without the library\n");
                std::_Exit(1);
            } catch (const AudioServerError& error) {
                std::fprintf(stderr, "%s\n", error.what());
                if (error.kind() == AudioServerError::Kind::noServer)
                    ++failures;
            }
        }
        std::_Exit(failures == 2 ? 0 : 2);
    };
    EXPECT_EXIT(connectWithoutTheLibrary(), ::testing::ExitedWithCode(0),
                "libtalvo-no-such-sound-client.so.0 non si apre: libtalvo-no-such-sound-client.so.0: cannot open "
                "shared object file(.|\n)*libtalvo-no-such-sound-client.so.0 non si apre");
}

} // namespace
} // namespace talvo::platform::pulse
