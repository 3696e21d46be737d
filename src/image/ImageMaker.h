#pragma once

#include "platform/Console.h"
#include "platform/GraphicsScreen.h"

namespace tambri {

// Menu choice 1: the image maker. Ends only by a restart (RestartRequest).
class ImageMaker {
public:
    ImageMaker(Console& console, GraphicsScreen& graphics) : console_(console), graphics_(graphics) {}
    void run();

private:
    Console& console_;
    GraphicsScreen& graphics_;
};

}  // namespace tambri
