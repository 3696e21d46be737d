#pragma once

#include <optional>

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

// A pixel of a picture, from its top-left corner.
struct PicturePoint {
    int x = 0;
    int y = 0;
    bool operator==(const PicturePoint&) const = default;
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
// 80-column text is 640 pixels wide. A picture narrower than that would have to drop pixel
// columns, and glyph strokes with them ("TAMBRI" reading "TANBRI"); so no picture is.
constexpr int kNarrowestPicture = 640;

// The picture at a whole scale: 200 times the scale high, its width following from the shape.
PictureSize pictureSize(int scale, PixelShape shape);

// The smallest picture that keeps every pixel column of every mode: 640 wide (640 by 480 at
// the monitor's 4:3, 640 by 400 with square pixels).
PictureSize smallestPicture(PixelShape shape);
// The smallest whole scale whose picture is no narrower: 3 at 4:3, 2 with square pixels.
int smallestWholeScale(PixelShape shape);

// The picture the opening window shows at a scale: pictureSize, or the smallest picture for a
// scale below smallestWholeScale.
PictureSize openingPicture(int scale, PixelShape shape);

// The opening window at a scale: its picture with a border of kBorderLines lines all round.
PictureSize windowSizeFor(int scale, PixelShape shape);

// The largest scale from smallestWholeScale to `wanted` whose window fits `width` by `height`;
// 1 (the smallest picture) when none does.
int scaleFitting(int wanted, int width, int height, PixelShape shape);

// The picture in an output of `width` by `height`, centred: at the largest whole scale that
// fits, from smallestWholeScale up, or else the smallest picture. Only an output too small even
// for that (the window manager ignored the window's smallest size) gets the largest picture of
// its shape that fits, losing pixel columns.
PictureRect pictureRect(int width, int height, PixelShape shape);

// The pixel of a picture of `picture` size that point (x, y) of the output shows, the picture
// lying at `place`; nullopt for a point of the border.
std::optional<PicturePoint> pixelAt(PictureRect place, PictureSize picture, int x, int y);

}  // namespace tambri
