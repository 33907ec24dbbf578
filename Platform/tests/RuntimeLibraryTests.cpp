#include "Platform/Audio/PipeWireLibrary.h"
#include "Platform/Audio/PulseLibrary.h"
#include "Platform/Calendar/EdsLibrary.h"
#include "Platform/Calendar/ICalLibrary.h"
#include "Platform/Speech/SphinxLibrary.h"

#include "EdsSonames.h"
#include "ICalSoname.h"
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

// How many pointers of a table are set, one overload a library.
#define TALVO_COUNT_SET(name) count += functions.name != nullptr ? 1 : 0;
#define TALVO_SET_POINTERS(library, LIST)                                                                              \
    int setPointers(const library::Functions& functions)                                                               \
    {                                                                                                                  \
        int count = 0;                                                                                                 \
        LIST(TALVO_COUNT_SET)                                                                                          \
        return count;                                                                                                  \
    }

TALVO_SET_POINTERS(sphinx, TALVO_SPHINX_FUNCTIONS)
TALVO_SET_POINTERS(pulse, TALVO_PULSE_FUNCTIONS)
TALVO_SET_POINTERS(pipewire, TALVO_PIPEWIRE_FUNCTIONS)
TALVO_SET_POINTERS(ical, TALVO_ICAL_FUNCTIONS)
TALVO_SET_POINTERS(eds, TALVO_EDS_FUNCTIONS)

#undef TALVO_SET_POINTERS
#undef TALVO_COUNT_SET

// A table holds nothing but its pointers.
template <class Functions, class Names>
Opened openInto(bool (*open)(Names, Functions*, QString*), Names soname)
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
        {"libical", TALVO_ICAL_SONAME, "icalcomponent_free",
         [](const char* soname) { return openInto(&ical::open, soname); }},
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

// The calendar service's client is three libraries, each function taken from
// the one that exports it: a machine without one of them, or with one of
// another version, is told which library and which function, and nothing of
// the others is handed over either.
TEST(RuntimeLibraries, TheCalendarServiceClientNamesWhichOfItsLibrariesIsMissing)
{
    const eds::Sonames built = eds::builtSonames();
    EXPECT_STREQ(built.ecal, TALVO_ECAL_SONAME);
    EXPECT_STREQ(built.edataserver, TALVO_EDATASERVER_SONAME);
    EXPECT_STREQ(built.icalGlib, TALVO_ICAL_GLIB_SONAME);
    const Opened all = openInto<eds::Functions, const eds::Sonames&>(&eds::open, built);
    EXPECT_TRUE(all.ok) << all.error.toStdString();
    EXPECT_EQ(all.resolved, all.total) << "every function of the table found";

    struct Part {
        const char* what;
        const char* eds::Sonames::*soname;
        const char* firstFunction;
    };
    const Part parts[] = {
        {"libecal", &eds::Sonames::ecal, "e_cal_client_connect"},
        {"libedataserver", &eds::Sonames::edataserver, "e_client_error_quark"},
        {"libical-glib", &eds::Sonames::icalGlib, "i_cal_component_as_ical_string"},
    };
    for (const Part& part : parts) {
        SCOPED_TRACE(part.what);
        eds::Sonames without = built;
        without.*part.soname = "libtalvo-no-such-library.so.0";
        const Opened missing = openInto<eds::Functions, const eds::Sonames&>(&eds::open, without);
        EXPECT_FALSE(missing.ok);
        EXPECT_TRUE(missing.error.startsWith(QLatin1String(part.what) + QLatin1String(" non disponibile")))
            << missing.error.toStdString();
        EXPECT_TRUE(missing.error.contains(QLatin1String("libtalvo-no-such-library.so.0 non si apre")))
            << missing.error.toStdString();
        EXPECT_EQ(missing.resolved, 0) << "nothing is handed over from libraries of which one failed";

        eds::Sonames other = built;
        other.*part.soname = "libm.so.6";
        const Opened wrong = openInto<eds::Functions, const eds::Sonames&>(&eds::open, other);
        EXPECT_FALSE(wrong.ok);
        EXPECT_TRUE(wrong.error.contains(QLatin1String(part.firstFunction))) << wrong.error.toStdString();
        EXPECT_EQ(wrong.resolved, 0) << "nothing is handed over from libraries of which one failed";
    }
}

} // namespace
} // namespace talvo::platform
