#pragma once

#include <string>

namespace tambri::testing {

// Whether the tests, and the program built with them, run under AddressSanitizer. Its runtime
// needs memory and file descriptors of its own, so limits on those are only exact without it.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif
#else
constexpr bool kSanitized = false;
#endif

// The LSAN_OPTIONS entry ("LSAN_OPTIONS=...") for starting the program with its window.
// Built with the sanitizers, the program would end with a leak report that is not its own:
// libdbus, which SDL's X11 video opens, keeps a read buffer to the end. The suppression file
// lies in a directory of its own, away from the program's.
std::string windowLeakOptions();

}  // namespace tambri::testing
