#include "setup/EditorSetup.h"

namespace tambri {

// FIXME: not built yet; until it is, the menu comes back.
void EditorSetup::run() {}

}  // namespace tambri
