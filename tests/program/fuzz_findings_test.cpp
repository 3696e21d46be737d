// Inputs the fuzz targets found faults with, kept as fixed tests once the faults were mended.
// The inputs themselves are in the seed corpus of their target too.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "hosts/headless/KeyNotation.h"
#include "support/ScreenRows.h"

namespace tambri {
namespace {

using testing::repeated;

// fuzz/corpus/key_notation/repeats_past_the_limit: thirty repeats of 100000 keys in 330 bytes
// asked for 3 million keys (about 100 MB). A script now gives at most 100000 keys in all, and
// one that would give more is refused where the limit is passed.
TEST(FuzzFindings, AKeyScriptCannotAskForMoreThanAHundredThousandKeys) {
    struct Case {
        const char* name;
        std::string script;
        std::optional<std::size_t> refusedAt;  // nullopt: read whole
        std::size_t keys = 0;
    };
    const Case cases[] = {
        {"thirty repeats", repeated("{Up 100000}", 30), 11},
        {"a repeat to the limit", "{Up 60000}{Down 40000}", std::nullopt, 100000},
        {"nothing more after it", "{Up 60000}{Down 40000}{Left 0}", std::nullopt, 100000},
        {"a character past it", "{Up 100000}x", 11},
        {"a line end past it", "{Up 100000}\n", 11},
        {"a brace past it", "{Up 100000}{{", 11},
        {"a repeat past it", "ab{Up 99999}", 2},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        try {
            const std::size_t count = parseKeyNotation(test.script).size();
            EXPECT_FALSE(test.refusedAt);
            EXPECT_EQ(count, test.keys);
        } catch (const KeyNotationError& error) {
            ASSERT_TRUE(test.refusedAt) << error.what();
            EXPECT_EQ(error.position(), *test.refusedAt);
            EXPECT_NE(std::string(error.what()).find("100000 keys"), std::string::npos) << error.what();
        }
    }
}

}  // namespace
}  // namespace tambri
