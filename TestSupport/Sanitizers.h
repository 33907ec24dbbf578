#pragma once

// Whether AddressSanitizer instruments this unit: GCC says so by a macro,
// Clang only through its feature test.
#if defined(__SANITIZE_ADDRESS__)
#define TALVO_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TALVO_ADDRESS_SANITIZER 1
#endif
#endif
