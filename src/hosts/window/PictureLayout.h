#pragma once

namespace tambri {

// Where the picture of the PC's screen goes in the window. The picture is 640 by 400 pixels
// times the scale, whatever the mode: 80-column text (640 by 200) is doubled in height, the
// graphics screen (320 by 200) in both directions, so that both keep the shape a CGA monitor
// gave them. Around it is the border, which the PC shows in its own colour.
struct PictureRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool operator==(const PictureRect&) const = default;
};

constexpr int kPictureWidth = 640;
constexpr int kPictureHeight = 400;
constexpr int kBorder = 16;  // each side, times the scale

struct WindowSize {
    int width = 0;
    int height = 0;
};

WindowSize windowSizeFor(int scale);

// The largest scale from 1 to `wanted` whose window fits `width` by `height` (1 if none does).
int scaleFitting(int wanted, int width, int height);

// The picture at `scale`, centred in an output of `width` by `height`; shrunk, keeping its
// shape, when the output is smaller.
PictureRect pictureRect(int width, int height, int scale);

}  // namespace tambri
