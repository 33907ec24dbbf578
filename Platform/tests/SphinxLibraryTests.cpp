#include "Platform/Speech/SphinxLibrary.h"

#include "PocketSphinxSoname.h"

#include <QString>

#include <gtest/gtest.h>

namespace talvo::platform::sphinx {
namespace {

// The table and the process's copy call the built library: its own argument
// definitions come back.
TEST(SphinxLibrary, TheTableAndTheProcesssCopyCallTheLibrary)
{
    Functions functions;
    QString error;
    ASSERT_TRUE(open(TALVO_POCKETSPHINX_SONAME, &functions, &error)) << error.toStdString();
    EXPECT_NE(functions.ps_args(), nullptr);

    QString why;
    EXPECT_TRUE(load(&why)) << why.toStdString();
    EXPECT_NE(sphinx::functions().ps_init, nullptr);
}

} // namespace
} // namespace talvo::platform::sphinx
