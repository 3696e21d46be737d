#include "hosts/headless/HeadlessSession.h"

#include <utility>

#include "hosts/headless/HeadlessHost.h"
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
    const RunOutcome outcome = runUntilEnd(*pc_, *pc_);
    host_->recordEnd(outcome.reason);
    return outcome;
}

const DisplayState& HeadlessSession::display() const { return pc_->display(); }

EmulatedPc& HeadlessSession::pc() { return *pc_; }

std::vector<std::string> HeadlessSession::screenLines() const { return screenRows(display()); }

std::string HeadlessSession::pixelDigits() const {
    const DisplayState& state = display();
    if (state.mode != ScreenMode::Graphics) return {};
    std::string digits;
    digits.reserve(static_cast<std::size_t>((Framebuffer::kWidth + 1) * Framebuffer::kHeight));
    for (int y = 0; y < Framebuffer::kHeight; ++y) {
        for (int x = 0; x < Framebuffer::kWidth; ++x) digits += static_cast<char>('0' + state.pixels.pixel(x, y));
        digits += '\n';
    }
    return digits;
}

void HeadlessSession::writePng(const std::filesystem::path& path) const {
    RgbImage image;
    renderDisplay(display(), image);
    writePngFile(path, image);
}

}  // namespace tambri
