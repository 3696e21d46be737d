#pragma once

#include <exception>

namespace tambri {

// The reference number of the image-maker step that is running, read by the failure screen.
struct CurrentStep {
    int reference = 0;
};

// Marks a failable step for as long as it runs. When the step ends normally the enclosing
// step's number comes back; when a failure unwinds through it the step keeps its number,
// so the handler that catches the failure reads the number of the step it came from.
class FailableStep {
public:
    FailableStep(CurrentStep& current, int reference) : current_(current), enclosingReference_(current.reference) {
        current_.reference = reference;
    }
    ~FailableStep() {
        if (std::uncaught_exceptions() == exceptionsAtStart_) current_.reference = enclosingReference_;
    }
    FailableStep(const FailableStep&) = delete;
    FailableStep& operator=(const FailableStep&) = delete;

private:
    CurrentStep& current_;
    const int enclosingReference_;
    const int exceptionsAtStart_ = std::uncaught_exceptions();
};

}  // namespace tambri
