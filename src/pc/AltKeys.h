#pragma once

#include <optional>

namespace tambri {

// The PC's scan code for Alt with a letter or a digit of the keyboard's main block, named by
// what the key types on a US keyboard, in either case: Alt+Q is 16, Alt+D 32, Alt+1 to Alt+0
// 120 to 129. On the PC these keys give an extended key with no character. nullopt for any
// other character.
std::optional<int> altScanCode(char letterOrDigit);

}  // namespace tambri
