#pragma once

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

}  // namespace tambri::testing
