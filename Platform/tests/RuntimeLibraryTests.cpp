#include "Platform/Audio/PipeWireLibrary.h"
#include "Platform/Audio/PulseLibrary.h"
#include "Platform/Speech/SphinxLibrary.h"

#include "PipeWireSoname.h"
#include "PocketSphinxSoname.h"
#include "PulseAudioSoname.h"

#include <QString>

#include <gtest/gtest.h>

#include <functional>

namespace talvo::platform {
namespace {

// What opening a library into a fresh table gave.
struct Opened {
    bool ok = false;
    QString error;
    int resolved = 0; // pointers of the table set
    int total = 0;
};

#define TALVO_COUNT_SET(name) count += functions.name != nullptr ? 1 : 0;

int setPointers(const sphinx::Functions& functions)
{
    int count = 0;
    TALVO_SPHINX_FUNCTIONS(TALVO_COUNT_SET)
    return count;
}

int setPointers(const pulse::Functions& functions)
{
    int count = 0;
    TALVO_PULSE_FUNCTIONS(TALVO_COUNT_SET)
    return count;
}

int setPointers(const pipewire::Functions& functions)
{
    int count = 0;
    TALVO_PIPEWIRE_FUNCTIONS(TALVO_COUNT_SET)
    return count;
}

#undef TALVO_COUNT_SET

// A table holds nothing but its pointers.
template <class Functions>
Opened openInto(bool (*open)(const char*, Functions*, QString*), const char* soname)
{
    Functions functions;
    Opened opened;
    opened.ok = open(soname, &functions, &opened.error);
    opened.resolved = setPointers(functions);
    opened.total = int(sizeof(Functions) / sizeof(void (*)()));
    return opened;
}

// Each library the app opens on first use: the build's own with every
// function, a name that does not exist, and a library that opens but is not
// the one asked for, whose first missing function is named. A failure hands
// nothing over.
TEST(RuntimeLibraries, OpenTheBuiltLibraryWithEveryFunctionOrSayWhatIsMissing)
{
    struct Library {
        const char* what;
        const char* built;
        const char* firstFunction;
        std::function<Opened(const char*)> open;
    };
    const Library libraries[] = {
        {"PocketSphinx", TALVO_POCKETSPHINX_SONAME, "ckd_free",
         [](const char* soname) { return openInto(&sphinx::open, soname); }},
        {"PulseAudio", TALVO_PULSE_SONAME, "pa_channel_map_compatible",
         [](const char* soname) { return openInto(&pulse::open, soname); }},
        {"PipeWire", TALVO_PIPEWIRE_SONAME, "pw_context_connect",
         [](const char* soname) { return openInto(&pipewire::open, soname); }},
    };
    for (const Library& library : libraries) {
        SCOPED_TRACE(library.what);
        const Opened built = library.open(library.built);
        EXPECT_TRUE(built.ok) << built.error.toStdString();
        EXPECT_TRUE(built.error.isEmpty());
        EXPECT_EQ(built.resolved, built.total) << "every function of the table found";

        const Opened missing = library.open("libtalvo-no-such-library.so.0");
        EXPECT_FALSE(missing.ok);
        EXPECT_TRUE(missing.error.startsWith(QLatin1String(library.what))) << missing.error.toStdString();
        EXPECT_TRUE(missing.error.contains(QLatin1String("libtalvo-no-such-library.so.0 non si apre")))
            << missing.error.toStdString();
        EXPECT_EQ(missing.resolved, 0) << "nothing is handed over from a library that failed";

        const Opened other = library.open("libm.so.6");
        EXPECT_FALSE(other.ok);
        EXPECT_TRUE(other.error.contains(QLatin1String(library.firstFunction))) << other.error.toStdString();
        EXPECT_EQ(other.resolved, 0) << "nothing is handed over from a library that failed";
    }
}

} // namespace
} // namespace talvo::platform
