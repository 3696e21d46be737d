#include "setup/AuthoringSetup.h"

namespace tambri {

// FIXME: not built yet; until it is, the menu comes back.
void AuthoringSetup::run() {}

}  // namespace tambri
