#pragma once

#include <string_view>

#include "image/FailableStep.h"
#include "image/ReferenceNumbers.h"
#include "platform/GraphicsScreen.h"

namespace tambri {

// The short low tone before each yes/no question and before a refused image name, so that
// the user looks at the message line; F1 sounds it too.
inline constexpr std::string_view kWarningTone = "mfo1a16";

inline void playWarningTone(GraphicsScreen& graphics, CurrentStep& currentStep) {
    const FailableStep step(currentStep, ReferenceNumber::PlayingWarningTone);
    graphics.play(kWarningTone);
}

}  // namespace tambri
