#include "Platform/Audio/PipeWireLibrary.h"

#include <QString>

#include <gtest/gtest.h>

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

} // namespace
} // namespace talvo::platform::pipewire
