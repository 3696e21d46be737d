/*
 * Owns the headless host and the emulated PC built on it, runs the program to its end, and offers
 * the final display as text lines, pixel digits or a PNG. The PC is constructed with a reference
 * to the host, so host_ must stay declared before pc_; pc_ is then destroyed first.
 */
#include "hosts/headless/HeadlessSession.h"

#include <utility>

#include "hosts/headless/HeadlessHost.h"
#include "pc/DisplayState.h"
#include "pc/EmulatedPc.h"
#include "picture/PngWriter.h"
#include "picture/Rendering.h"
#include "program/ProgramRun.h"

namespace tambri {

HeadlessSession::HeadlessSession(std::vector<KeyText> keys, const std::filesystem::path& directory, std::ostream* trace)
    : host_(std::make_unique<HeadlessHost>(std::move(keys), trace)),
      pc_(std::make_unique<EmulatedPc>(*host_, directory)) {}

HeadlessSession::~HeadlessSession() = default;

RunOutcome HeadlessSession::run() {
    // The same PC is passed for both parameters runUntilEnd takes. The end reason is then written
    // as the trace's last line.
    RunOutcome outcome = runUntilEnd(*pc_, *pc_);
    host_->recordEnd(outcome.reason);
    return outcome;
}

const DisplayState& HeadlessSession::display() const { return pc_->display(); }

EmulatedPc& HeadlessSession::pc() { return *pc_; }

std::vector<std::string> HeadlessSession::screenLines() const { return screenRows(display()); }

std::string HeadlessSession::pixelDigits() const { return tambri::pixelDigits(display()); }

// Errors from rendering or from writePngFile propagate to the caller.
void HeadlessSession::writePng(const std::filesystem::path& path) const {
    RgbImage image;
    renderDisplay(display(), image);
    writePngFile(path, image);
}

}  // namespace tambri
