#pragma once

#include <filesystem>

#include "picture/Rendering.h"

namespace tambri {

struct ScreenshotFiles {
    std::filesystem::path native;   // the mode's own resolution
    std::filesystem::path monitor;  // 1600 by 1200, the 4:3 shape of a monitor
};

// Writes `screen` (a mode at its own resolution, as renderDisplay makes it) into `directory`
// twice: as it is, named tambri-NNNN.png, and as a 4:3 monitor shows it, 1600 by 1200, named
// tambri-NNNN-1600x1200.png. The large one is what the window shows at that size: a 320 by 200
// pixel becomes 5 by 6, an 80-column text pixel 2.5 by 6 (two whole columns and a shared one,
// see SharpScaler). NNNN is the first number from 0001 for which neither name is taken; the
// names are claimed before anything is written, so no earlier file is ever replaced. Throws
// std::runtime_error when the files cannot be written (none is left behind then), naming the
// file and the reason: "cannot write tambri-0001.png: Permission denied".
ScreenshotFiles saveScreenshot(const RgbImage& screen, const std::filesystem::path& directory);

}  // namespace tambri
