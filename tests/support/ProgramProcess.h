#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace tambri::testing {

// How the real program is started: in a directory of its own, with limits that the operating
// system enforces on it alone, so that a test can make the disk fill up or the files run out
// without touching the test process.
struct ProcessOptions {
    std::vector<std::string> arguments;  // after the program's name
    std::filesystem::path directory;     // its current directory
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
    std::vector<std::string> environment;  // NAME=VALUE, added to the test's own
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
};

// The program at TAMBRI_EXECUTABLE, started at once.
class ProgramProcess {
public:
    explicit ProgramProcess(const ProcessOptions& options);
    ~ProgramProcess();  // kills a program still running
    ProgramProcess(const ProgramProcess&) = delete;
    ProgramProcess& operator=(const ProgramProcess&) = delete;

    // Ends it at once, wherever it is, as a power cut or `kill -9` would.
    void kill();
    // Collects its output until it ends.
    ProcessResult finish();

    // Whether the tests can switch to another user for `unprivileged`.
    static bool canDropPrivileges();

private:
    void handleStop(int status);

    pid_t pid_ = -1;
    int outputPipe_ = -1;
    int errorPipe_ = -1;
    bool traced_ = false;
    std::chrono::seconds timeLimit_;
    ProcessResult result_;
    bool finished_ = false;
};

// Starts the program and waits for it to end.
ProcessResult runProgram(const ProcessOptions& options);

}  // namespace tambri::testing
