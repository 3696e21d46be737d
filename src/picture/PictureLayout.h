#pragma once

namespace tambri {

// How a PC pixel is shaped on the screen. A CGA monitor spread the 200 lines of every mode over
// a 4:3 tube, so a pixel of the 320 by 200 mode stood 5 wide to 6 high and a pixel of 80-column
// text 5 to 12. Those who prefer it get square pixels in the 320 by 200 mode instead, which
// makes the picture 16:10 (and a text pixel 1 wide to 2 high).
enum class PixelShape { Monitor, Square };

struct PictureSize {
    int width = 0;
    int height = 0;
    bool operator==(const PictureSize&) const = default;
};

// Where the picture goes in the window; the rest is border.
struct PictureRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool operator==(const PictureRect&) const = default;
};

// Every mode has 200 lines, so a scale is the number of window rows one line takes.
constexpr int kPcLines = 200;
// The border the opening window leaves round the picture, in lines, as a monitor showed it.
constexpr int kBorderLines = 8;
// The largest scale the opening window takes by itself; more is only a --scale away.
constexpr int kLargestOpeningScale = 4;

// The picture at a whole scale: 200 times the scale high, its width following from the shape.
PictureSize pictureSize(int scale, PixelShape shape);

// The opening window at a scale: the picture with its border.
PictureSize windowSizeFor(int scale, PixelShape shape);

// The largest scale from 1 to `wanted` whose window fits `width` by `height` (1 if none does).
int scaleFitting(int wanted, int width, int height, PixelShape shape);

// The picture in an output of `width` by `height`: at the largest whole scale that fits,
// centred; only when not even scale 1 fits, the largest picture of its shape that does.
PictureRect pictureRect(int width, int height, PixelShape shape);

}  // namespace tambri
