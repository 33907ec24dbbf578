#include "Platform/Speech/SphinxLibrary.h"

#include "PocketSphinxSoname.h"

#include <QString>

#include <gtest/gtest.h>

namespace talvo::platform::sphinx {
namespace {

TEST(SphinxLibrary, OpensTheBuiltLibraryWithEveryFunctionOrSaysWhatIsMissing)
{
    struct Case {
        const char* soname;
        bool opens;
        const char* named; // in the reason
    };
    const Case cases[] = {
        {TALVO_POCKETSPHINX_SONAME, true, ""},
        {"libtalvo-no-such-recogniser.so.0", false, "libtalvo-no-such-recogniser.so.0"},
        // A library that opens but is not PocketSphinx: the first function it lacks is named.
        {"libm.so.6", false, "cmd_ln_free_r"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.soname);
        Functions functions;
        QString error;
        ASSERT_EQ(open(c.soname, &functions, &error), c.opens) << error.toStdString();
        if (!c.opens) {
            EXPECT_TRUE(error.contains(QLatin1String(c.named))) << error.toStdString();
            EXPECT_EQ(functions.ps_init, nullptr) << "nothing is handed over from a library that failed";
            continue;
        }
        EXPECT_TRUE(error.isEmpty());
#define TALVO_SPHINX_RESOLVED(name) EXPECT_NE(functions.name, nullptr) << #name;
        TALVO_SPHINX_FUNCTIONS(TALVO_SPHINX_RESOLVED)
#undef TALVO_SPHINX_RESOLVED
        // The table calls the library: its own argument definitions come back.
        EXPECT_NE(functions.ps_args(), nullptr);
    }
    // The process's own copy is the built library's.
    QString why;
    EXPECT_TRUE(load(&why)) << why.toStdString();
    EXPECT_NE(sphinx::functions().ps_init, nullptr);
}

} // namespace
} // namespace talvo::platform::sphinx
