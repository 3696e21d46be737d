#pragma once

#include <string>

#include "imgtool/ImagePicture.h"
#include "imgtool/ScreenColours.h"

namespace tambri {

// The picture for a terminal with 24-bit colour: two pixels a character cell, the upper one
// as the foreground of an upper-half block and the lower one as its background. A last row
// without a partner leaves the terminal's own background under its half block. Each line
// ends by resetting the colours.
std::string colourView(const ImagePicture& picture, const ScreenColours& colours);

// The picture as rows of the digits 0 to 3, one line a pixel row.
std::string digitView(const ImagePicture& picture);

}  // namespace tambri
