#include "image/ImageMaker.h"

namespace tambri {

// FIXME: not built yet; until it is, the menu comes back.
void ImageMaker::run() {}

}  // namespace tambri
