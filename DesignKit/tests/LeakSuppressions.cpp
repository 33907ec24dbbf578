/*
 * Supplies the sanitizer runtimes with default leak suppressions and options.
 */
#include "TestSupport/QtLeakSuppressions.h"

extern "C" {

const char* __lsan_default_suppressions() { return talvo::testing::qtPixmapCacheLeaks; }

const char* __asan_default_options() { return "fast_unwind_on_malloc=0"; }
}
