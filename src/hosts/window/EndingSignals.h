#pragma once

namespace tambri {

// SIGINT, SIGTERM and SIGHUP (the terminal gone) end the program as closing the window does,
// keeping what the files being written hold; which of them came is kept, so that the program
// can end with the status a shell gives a process a signal ended, 128 + its number.
//
// SDL turns SIGINT and SIGTERM into a request to close the window, and only its own handler
// wakes a wait for events; but it says nothing of which signal it was, and SIGHUP would end
// the process on the spot. So, while this object lives, a handler of ours notes the signal and
// passes it on to SDL's as SIGTERM. A signal ignored when the program started (nohup, a
// background job's SIGINT) stays ignored. Made once SDL's events have started, gone before
// they end.
class EndingSignals {
public:
    EndingSignals();
    ~EndingSignals();
    EndingSignals(const EndingSignals&) = delete;
    EndingSignals& operator=(const EndingSignals&) = delete;

    // The first of them that came, or 0.
    static int received();
};

}  // namespace tambri
