#include "support/Sanitizers.h"

#include <cstdlib>

#include "support/TempDirectory.h"

namespace tambri::testing {

std::string windowLeakOptions() {
    static const TempDirectory directory;
    static const bool written = (directory.write("lsan-suppressions.txt", "leak:libdbus-1.so\n"), true);
    (void)written;
    const std::string suppressions = (directory.path() / "lsan-suppressions.txt").string();
    const char* lsan = std::getenv("LSAN_OPTIONS");
    return "LSAN_OPTIONS=" + (lsan != nullptr && *lsan != '\0' ? std::string(lsan) + ":" : std::string()) +
           "suppressions=" + suppressions + ":print_suppressions=0";
}

}  // namespace tambri::testing
