#include "hosts/window/EndingSignals.h"

#include <array>
#include <cerrno>
#include <csignal>
#include <cstddef>

namespace tambri {

namespace {

constexpr std::array<int, 3> kEndingSignals = {SIGINT, SIGTERM, SIGHUP};

using Handler = void (*)(int);

volatile std::sig_atomic_t receivedSignal = 0;
// SDL's handler and the signal it was set for. Written before ours are in place and only read
// by them afterwards.
Handler sdlHandler = nullptr;
int sdlSignal = 0;
std::array<struct sigaction, kEndingSignals.size()> previousActions{};
std::array<bool, kEndingSignals.size()> taken{};

bool isPlainHandler(const struct sigaction& action) {
    return (action.sa_flags & SA_SIGINFO) == 0 && action.sa_handler != SIG_DFL && action.sa_handler != SIG_IGN;
}

void takeSignals();

void onEndingSignal(int number) {
    const int savedErrno = errno;
    if (receivedSignal == 0) receivedSignal = number;
    sdlHandler(sdlSignal);
    // SDL's handler puts itself back in its place (with signal()): ours go back over it.
    takeSignals();
    errno = savedErrno;
}

void takeSignals() {
    struct sigaction action {};
    action.sa_handler = onEndingSignal;
    sigemptyset(&action.sa_mask);
    for (const int number : kEndingSignals) sigaddset(&action.sa_mask, number);
    for (std::size_t index = 0; index < kEndingSignals.size(); ++index) {
        if (taken[index]) ::sigaction(kEndingSignals[index], &action, nullptr);
    }
}

}  // namespace

EndingSignals::EndingSignals() {
    receivedSignal = 0;
    sdlHandler = nullptr;
    for (const int number : {SIGTERM, SIGINT}) {
        struct sigaction action {};
        ::sigaction(number, nullptr, &action);
        if (isPlainHandler(action)) {
            sdlHandler = action.sa_handler;
            sdlSignal = number;
            break;
        }
    }
    // SDL was told to leave the signals alone, or found them taken: so are they here.
    if (sdlHandler == nullptr) return;
    for (std::size_t index = 0; index < kEndingSignals.size(); ++index) {
        ::sigaction(kEndingSignals[index], nullptr, &previousActions[index]);
        taken[index] =
            (previousActions[index].sa_flags & SA_SIGINFO) != 0 || previousActions[index].sa_handler != SIG_IGN;
    }
    takeSignals();
}

EndingSignals::~EndingSignals() {
    for (std::size_t index = 0; index < kEndingSignals.size(); ++index) {
        if (taken[index]) ::sigaction(kEndingSignals[index], &previousActions[index], nullptr);
        taken[index] = false;
    }
}

int EndingSignals::received() { return receivedSignal; }

}  // namespace tambri
