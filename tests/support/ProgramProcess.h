#pragma once

#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tambri::testing {

// How a program is started: the real program unless a test names another, in a directory of
// its own, with limits that the operating system enforces on it alone, so that a test can make
// the disk fill up or the files run out without touching the test process. Everything is
// handed over as it is, never through a shell.
struct ProcessOptions {
    std::filesystem::path program = TAMBRI_EXECUTABLE;
    std::vector<std::string> arguments;  // after the program's name
    std::filesystem::path directory;     // its current directory; the test's own when empty
    std::string standardInput;
    std::optional<std::uint64_t> fileSizeLimit_bytes;  // RLIMIT_FSIZE
    std::optional<std::uint64_t> openFilesLimit;       // RLIMIT_NOFILE
    // Run as the unprivileged user "nobody" when the tests run as root, so that file
    // permissions hold for the program as they would for a user.
    bool unprivileged = false;
    // Record the program's own peak memory (VmHWM) and the bytes it read just before it exits.
    // The memory figure a parent gets from wait4 cannot be used: it includes the memory of the
    // forked test process.
    bool measurePeakMemory = false;
    // The test's own environment, with these NAME=VALUE entries set (in place of the test's
    // value of the same name) and the variables named in `environmentRemoved` taken out.
    std::vector<std::string> environment;
    std::vector<std::string> environmentRemoved;
    // A program still running after this is killed and reported as hung.
    std::chrono::seconds timeLimit{120};
};

struct ProcessResult {
    int exitStatus = -1;  // -1 when a signal ended it
    int signal = 0;       // the signal that ended it, or 0
    bool hung = false;    // killed after the time limit
    std::string output;   // standard output
    std::string errors;   // standard error
    long peakMemory_kB = -1;
    long long bytesRead = -1;  // what it read from files and pipes in all, with peakMemory_kB

    bool succeeded() const { return exitStatus == 0 && !hung; }
};

// A program started at once, in the background; ended when the object goes.
class ProgramProcess {
public:
    explicit ProgramProcess(const ProcessOptions& options);
    ~ProgramProcess();  // kills a program still running
    ProgramProcess(const ProgramProcess&) = delete;
    ProgramProcess& operator=(const ProgramProcess&) = delete;

    // Ends it at once, wherever it is, as a power cut or `kill -9` would.
    void kill();
    // Sends it a signal, such as SIGTERM, for it to handle.
    void signal(int number);
    // The next line it writes on its standard output, without the line feed, while it keeps
    // running; nullopt if none comes within `limit`. The lines stay in the output finish()
    // gives.
    std::optional<std::string> readOutputLine(std::chrono::milliseconds limit);
    // Whether it has not ended yet (its output so far is taken in).
    bool running();
    // What it has written on standard error so far.
    const std::string& errorsSoFar();
    // Collects its output until it ends. One still running after `limit` (by default the
    // options' time limit) is killed and reported as hung.
    ProcessResult finish();
    ProcessResult finish(std::chrono::milliseconds limit);

    // Whether the tests can switch to another user for `unprivileged`.
    static bool canDropPrivileges();

private:
    // Waits up to `wait_ms` for output, takes what came, and notes whether the program ended.
    void collect(int wait_ms);
    void handleStop(int status);
    void noteEnd(int status);

    pid_t pid_ = -1;
    int outputPipe_ = -1;
    int errorPipe_ = -1;
    bool traced_ = false;
    std::chrono::seconds timeLimit_;
    ProcessResult result_;
    std::size_t outputLinesRead_ = 0;  // how much of the output readOutputLine has given
    bool finished_ = false;
};

// Starts the program and waits for it to end.
ProcessResult runProgram(const ProcessOptions& options);

// The full path of a program found on the PATH, as a shell would find it; nullopt when there
// is none.
std::optional<std::filesystem::path> findOnPath(std::string_view program);

}  // namespace tambri::testing
