/*
 * Builds an LSAN_OPTIONS entry that keeps the test's own options and adds a suppressions file,
 * written once into a temporary directory.
 */
#include "support/Sanitizers.h"

#include <cstdlib>

#include "support/TempDirectory.h"

namespace tambri::testing {

std::string windowLeakOptions() {
    // Static, so the directory and file last for the whole run and are created once.
    static const TempDirectory kDirectory;
    static const std::string kSuppressions = [] {
        kDirectory.write("lsan-suppressions.txt", "leak:libdbus-1.so\n");
        return (kDirectory.path() / "lsan-suppressions.txt").string();
    }();
    const char* lsan = std::getenv("LSAN_OPTIONS");
    return "LSAN_OPTIONS=" + (lsan != nullptr && *lsan != '\0' ? std::string(lsan) + ":" : std::string()) +
           "suppressions=" + kSuppressions + ":print_suppressions=0";
}

}  // namespace tambri::testing
