/*
 * Joins a leading blank (left out for negatives, whose digits already start with a minus), the
 * digits and one trailing blank.
 */
#include "platform/PrintedNumber.h"

namespace tambri {

std::string printedNumber(int value) { return (value < 0 ? "" : " ") + std::to_string(value) + " "; }

}  // namespace tambri
