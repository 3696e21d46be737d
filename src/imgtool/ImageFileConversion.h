#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

#include "imgtool/ImagePicture.h"

namespace tambri {

// Why the image maker's Get would not load a file: the text says what is wrong, the code is
// the failure code Get would stop with.
class ImageFileProblem : public std::runtime_error {
public:
    ImageFileProblem(const std::string& problem, int failureCode)
        : std::runtime_error(problem), failureCode_(failureCode) {}
    int failureCode() const { return failureCode_; }

private:
    int failureCode_;
};

struct LoadedImageFile {
    ImagePicture picture;
    // The size of the block in buffer words 0 and 1, which need not be the picture's size.
    int blockWidth = 0;
    int blockHeight = 0;
};

// What the image maker's Get makes of a file: the file read by the image maker's own reader,
// the block drawn at the actual-size view's corner by the graphics screen's own drawing, and
// the picture taken from the W x H pixels there, as Get rebuilds its cell table. Throws
// ImageFileProblem where Get would fail.
LoadedImageFile loadImageFile(std::string_view bytes);

// The bytes the image maker's Save writes for a picture: the picture put on the actual-size
// view, captured and written by the image maker's own code. Takes a picture of 2 to 40 by
// 2 to 30 pixels of colours 0 to 3.
std::string savedImageFile(const ImagePicture& picture);

}  // namespace tambri
