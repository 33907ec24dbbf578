#include "Platform/Audio/PulseLibrary.h"

#include "Platform/Audio/PulseAudioSession.h"

#include "PulseAudioSoname.h"

#include <QString>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

namespace talvo::platform::pulse {
namespace {

TEST(PulseLibrary, OpensTheBuiltLibraryWithEveryFunctionOrSaysWhatIsMissing)
{
    struct Case {
        const char* soname;
        bool opens;
        const char* named; // in the reason
    };
    const Case cases[] = {
        {TALVO_PULSE_SONAME, true, ""},
        {"libtalvo-no-such-sound-client.so.0", false, "libtalvo-no-such-sound-client.so.0"},
        // A library that opens but is not PulseAudio's: the first function it lacks is named.
        {"libm.so.6", false, "pa_channel_map_compatible"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.soname);
        Functions functions;
        QString error;
        ASSERT_EQ(open(c.soname, &functions, &error), c.opens) << error.toStdString();
        if (!c.opens) {
            EXPECT_TRUE(error.contains(QLatin1String(c.named))) << error.toStdString();
            EXPECT_EQ(functions.pa_context_connect, nullptr) << "nothing is handed over from a library that failed";
            continue;
        }
        EXPECT_TRUE(error.isEmpty());
#define TALVO_PULSE_RESOLVED(name) EXPECT_NE(functions.name, nullptr) << #name;
        TALVO_PULSE_FUNCTIONS(TALVO_PULSE_RESOLVED)
#undef TALVO_PULSE_RESOLVED
        // The table calls the library: its own answers come back.
        EXPECT_STREQ(functions.pa_strerror(PA_ERR_CONNECTIONREFUSED), "Connection refused");
        const pa_sample_spec stereo{PA_SAMPLE_FLOAT32NE, 48000, 2};
        EXPECT_NE(functions.pa_sample_spec_valid(&stereo), 0);
        EXPECT_EQ(functions.pa_frame_size(&stereo), 8U);
    }
    // The process's own copy is the built library's, and the names call it.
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
