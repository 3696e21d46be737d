// Feeds arbitrary key scripts to the key-notation reader of headless runs. A script is either
// refused with the position of its fault inside the script, or read into keys that the
// notation the trace writes spells back: reading that spelling gives the same keys again.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "hosts/headless/KeyNotation.h"

using namespace tambri;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view script(reinterpret_cast<const char*>(data), size);
    std::vector<KeyText> keys;
    try {
        keys = parseKeyNotation(script);
    } catch (const KeyNotationError& error) {
        if (error.position() >= script.size()) __builtin_trap();
        return 0;
    }
    std::string spelt;
    for (const KeyText& key : keys) {
        if (key.empty() || key.size() > 2) __builtin_trap();
        spelt += keyNotationOf(key);
    }
    try {
        if (parseKeyNotation(spelt) != keys) __builtin_trap();
    } catch (const KeyNotationError&) {
        __builtin_trap();
    }
    return 0;
}
