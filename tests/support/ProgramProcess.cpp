/*
 * Starts a program in a forked child, with its standard streams redirected, limits set and
 * optionally under ptrace, then gathers its output and how it ended without blocking the test. The
 * constructor builds the argument and environment arrays before fork, so the child does no
 * allocation; standard input is filled into a memory file beforehand, and output and errors come
 * back through two pipes. collect is the one step the public methods loop over: it polls both
 * pipes, appends what arrives to result_, and reaps the child or answers its ptrace stops through
 * waitpid with WNOHANG. finish loops until the child is reaped and both pipes are closed, and the
 * destructor kills and finishes a child not yet reaped.
 */
#include "support/ProgramProcess.h"

#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <sys/mman.h>
#include <sys/ptrace.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

extern char** environ;

namespace tambri::testing {

namespace {

constexpr uid_t kNobody = 65534;
// Each collect call waits at most this long, so deadlines in readOutputLine and finish are checked
// about this often.
constexpr int kPollInterval_ms = 5;

[[noreturn]] void failSetUp(const std::string& what) {
    // Used in the parent only; the child reports a failed setup step through its exit status,
    // since it cannot throw back to the test.
    throw std::runtime_error("cannot start the program: " + what + ": " + std::to_string(errno));
}

// An entry without '=' gives its whole text as the name, since find returns npos and substr then
// takes the rest.
std::string_view variableName(std::string_view entry) { return entry.substr(0, entry.find('=')); }

// The environment of the test with the `set` entries in place of its own of the same names and
// the `removed` variables taken out.
std::vector<std::string> environmentWith(const std::vector<std::string>& set, const std::vector<std::string>& removed,
                                         bool measured) {
    // A name is dropped when it is listed in `removed` or when a `set` entry has the same name, so
    // a replaced variable appears once, with the new value appended after the kept entries.
    const auto replacedOrRemoved = [&](std::string_view name) {
        return std::find(removed.begin(), removed.end(), name) != removed.end() ||
               std::any_of(
                   set.begin(), set.end(), [name](const std::string& entry) { return variableName(entry) == name; });
    };
    std::vector<std::string> entries;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const std::string text(*entry);
        if (!replacedOrRemoved(variableName(text))) entries.push_back(text);
    }
    entries.insert(entries.end(), set.begin(), set.end());
    // The leak check at exit traces the process itself, which it cannot while the test does.
    if (measured) {
        const auto sanitizer = std::find_if(entries.begin(), entries.end(), [](const std::string& entry) {
            return variableName(entry) == "ASAN_OPTIONS";
        });
        // Appending keeps the test's own options: "ASAN_OPTIONS=abort_on_error=1" becomes
        // "ASAN_OPTIONS=abort_on_error=1:detect_leaks=0", while a bare "ASAN_OPTIONS=" gets no
        // leading colon.
        if (sanitizer == entries.end()) {
            entries.emplace_back("ASAN_OPTIONS=detect_leaks=0");
        } else {
            *sanitizer += (sanitizer->size() > std::string_view("ASAN_OPTIONS=").size() ? ":" : "") +
                          std::string("detect_leaks=0");
        }
    }
    return entries;
}

// The pointers point into `texts`, which must stay alive and unchanged while the array is used;
// the final nullptr ends the array as execve requires.
std::vector<char*> pointersTo(std::vector<std::string>& texts) {
    std::vector<char*> pointers;
    pointers.reserve(texts.size() + 1);
    for (std::string& text : texts) pointers.push_back(text.data());
    pointers.push_back(nullptr);
    return pointers;
}

// The number after `field` in one of the files the system keeps on a process, or -1.
long long processFigure(pid_t pid, const std::string& file, const std::string& field) {
    // A missing or unreadable file leaves the stream failed, so the loop does not run and -1 is
    // returned.
    std::ifstream figures("/proc/" + std::to_string(pid) + "/" + file);
    for (std::string line; std::getline(figures, line);) {
        // rfind at position 0 is a prefix test; stoll skips the blanks after the field and stops
        // at the unit, so "VmHWM:\t  1234 kB" gives 1234.
        if (line.rfind(field, 0) == 0) return std::stoll(line.substr(field.size()));
    }
    return -1;
}

void setLimit(int resource, std::uint64_t value) {
    // Soft and hard limits are equal, so the program cannot raise its own limit afterwards.
    const rlimit limit{static_cast<rlim_t>(value), static_cast<rlim_t>(value)};
    // Runs in the child only, so a failure ends it with status 125 instead of throwing.
    if (::setrlimit(resource, &limit) != 0) ::_exit(125);
}

}  // namespace

// Only with an effective user of root can the child call setgroups, setgid and setuid to switch
// users.
bool ProgramProcess::canDropPrivileges() { return ::geteuid() == 0; }

ProgramProcess::ProgramProcess(const ProcessOptions& options) : timeLimit_(options.timeLimit) {
    // The first argument is also the path execve runs, so the program is not looked up on PATH.
    std::vector<std::string> arguments{options.program.string()};
    arguments.insert(arguments.end(), options.arguments.begin(), options.arguments.end());
    std::vector<std::string> environment =
        environmentWith(options.environment, options.environmentRemoved, options.measurePeakMemory);
    // Built before fork; the child only reads these arrays and the strings behind them.
    const std::vector<char*> argumentPointers = pointersTo(arguments);
    const std::vector<char*> environmentPointers = pointersTo(environment);
    const std::string directory = options.directory.string();

    // Standard input from a file in memory: it is there whole before the program starts.
    const int input = ::memfd_create("standard-input", MFD_CLOEXEC);
    if (input < 0) failSetUp("memfd_create");
    // A short write counts as a failure; the offset is rewound so that the program reads the input
    // from its start.
    if (::write(input, options.standardInput.data(), options.standardInput.size()) !=
            static_cast<ssize_t>(options.standardInput.size()) ||
        ::lseek(input, 0, SEEK_SET) != 0) {
        ::close(input);
        failSetUp("standard input");
    }
    // Output through pipes, which no file-size limit applies to.
    int output[2];
    int errors[2];
    // Close-on-exec keeps these descriptors from reaching the program; the copies dup2 makes as 0,
    // 1 and 2 do not carry the flag.
    if (::pipe2(output, O_CLOEXEC) != 0) failSetUp("pipe");
    if (::pipe2(errors, O_CLOEXEC) != 0) failSetUp("pipe");

    pid_ = ::fork();
    if (pid_ < 0) failSetUp("fork");
    if (pid_ == 0) {
        // Only calls that are safe between fork and exec from here on.
        if (!directory.empty() && ::chdir(directory.c_str()) != 0) ::_exit(125);
        // From here the child's standard streams are the memory file and the write ends of the two
        // pipes.
        if (::dup2(input, 0) < 0 || ::dup2(output[1], 1) < 0 || ::dup2(errors[1], 2) < 0) ::_exit(125);
        // Closes every descriptor from 3 upward; where that call fails, the loop closes the first
        // 4096 one by one.
        if (::syscall(SYS_close_range, 3U, ~0U, 0U) != 0) {
            for (int descriptor = 3; descriptor < 4096; ++descriptor) ::close(descriptor);
        }
        if (options.unprivileged && ::geteuid() == 0) {
            // Groups and group go before the user, since after setuid the child no longer has the
            // right to change them.
            if (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0) ::_exit(125);
        }
        if (options.fileSizeLimit_bytes) setLimit(RLIMIT_FSIZE, *options.fileSizeLimit_bytes);
        if (options.openFilesLimit) setLimit(RLIMIT_NOFILE, *options.openFilesLimit);
        ::signal(SIGPIPE, SIG_DFL);
        // Being traced, the child stops with SIGTRAP when execve succeeds, which the parent waits
        // for below.
        if (options.measurePeakMemory && ::ptrace(PTRACE_TRACEME, 0, nullptr, nullptr) != 0) ::_exit(125);
        ::execve(argumentPointers[0], argumentPointers.data(), environmentPointers.data());
        ::_exit(127);
    }
    ::close(input);
    ::close(output[1]);
    ::close(errors[1]);
    outputPipe_ = output[0];
    errorPipe_ = errors[0];

    if (options.measurePeakMemory) {
        // The program stops as it starts; from then on it stops once more just before it exits,
        // while its memory can still be looked at.
        int status = 0;
        // If the child ended instead of stopping (a setup step exited with 125 or execve failed
        // with 127), its status is recorded directly and it is never traced.
        if (::waitpid(pid_, &status, 0) != pid_) failSetUp("waitpid");
        if (WIFSTOPPED(status)) {
            // PTRACE_O_EXITKILL has the kernel kill the program should the test process end first.
            traced_ = true;
            ::ptrace(PTRACE_SETOPTIONS, pid_, nullptr, PTRACE_O_TRACEEXIT | PTRACE_O_EXITKILL);
            ::ptrace(PTRACE_CONT, pid_, nullptr, nullptr);
        } else {
            noteEnd(status);
        }
    }
}

ProgramProcess::~ProgramProcess() {
    // Killing and then finishing reaps the child and drains both pipes before the descriptors are
    // closed.
    if (!finished_) {
        kill();
        finish();
    }
    if (outputPipe_ >= 0) ::close(outputPipe_);
    if (errorPipe_ >= 0) ::close(errorPipe_);
}

void ProgramProcess::kill() {
    // No signal once the child has been reaped, as its process id may then belong to another
    // process.
    if (!finished_) ::kill(pid_, SIGKILL);
}

void ProgramProcess::signal(int number) {
    if (!finished_) ::kill(pid_, number);
}

void ProgramProcess::handleStop(int status) {
    // For the exit-event stop, the status shifted by eight holds SIGTRAP in its low byte and the
    // event number above it.
    if (status >> 8 == (SIGTRAP | (PTRACE_EVENT_EXIT << 8))) {
        // Read while the stopped program's entries under /proc still exist; either figure stays -1
        // when its file cannot be read.
        result_.peakMemory_kB = static_cast<long>(processFigure(pid_, "status", "VmHWM:"));
        result_.bytesRead = processFigure(pid_, "io", "rchar:");
        ::ptrace(PTRACE_CONT, pid_, nullptr, nullptr);
        return;
    }
    // Any other stop is a signal on its way to the program: it gets it as it would untraced.
    // ptrace takes the signal to pass on in its pointer argument.
    ::ptrace(PTRACE_CONT,
             pid_,
             nullptr,
             reinterpret_cast<void*>(static_cast<long>(WSTOPSIG(status))));  // NOLINT(performance-no-int-to-ptr)
}

void ProgramProcess::noteEnd(int status) {
    finished_ = true;
    // A program ended by a signal gets -1 here and the signal number below.
    result_.exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    result_.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
}

void ProgramProcess::collect(int wait_ms) {
    // A read of 0 (end of file) or a failure other than EINTR closes the pipe and marks it -1; an
    // interrupted read is retried on a later call.
    const auto drain = [](int& pipe, std::string& into) {
        char chunk[65536];
        const ssize_t count = ::read(pipe, chunk, sizeof chunk);
        if (count > 0) {
            into.append(chunk, static_cast<std::size_t>(count));
        } else if (count == 0 || errno != EINTR) {
            ::close(pipe);
            pipe = -1;
        }
    };
    // poll ignores an entry whose descriptor is -1 and leaves its revents at 0, so a closed pipe
    // is never drained again.
    pollfd pipes[2] = {{outputPipe_, POLLIN, 0}, {errorPipe_, POLLIN, 0}};
    // A hang-up also sets revents, so the writer closing its end leads to a read of 0 and the pipe
    // being closed.
    if (::poll(pipes, 2, wait_ms) > 0) {
        if (pipes[0].revents != 0) drain(outputPipe_, result_.output);
        if (pipes[1].revents != 0) drain(errorPipe_, result_.errors);
    }
    if (finished_) return;
    int status = 0;
    // With WNOHANG this returns 0 while the child is still running, and neither branch below is
    // taken.
    const pid_t waited = ::waitpid(pid_, &status, WNOHANG);
    if (waited == pid_ && WIFSTOPPED(status) && traced_) {
        handleStop(status);
    } else if (waited == pid_ && (WIFEXITED(status) || WIFSIGNALED(status))) {
        noteEnd(status);
    }
}

std::optional<std::string> ProgramProcess::readOutputLine(std::chrono::milliseconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    for (;;) {
        // outputLinesRead_ is a byte offset into the output: with "ab\ncd" and offset 0 this
        // returns "ab" and moves the offset to 3, and "cd" waits for its line feed.
        const std::size_t end = result_.output.find('\n', outputLinesRead_);
        if (end != std::string::npos) {
            std::string line = result_.output.substr(outputLinesRead_, end - outputLinesRead_);
            outputLinesRead_ = end + 1;
            return line;
        }
        // After the output pipe closes, a last line without a line feed is not returned here,
        // though it stays in the output.
        if (outputPipe_ < 0 || std::chrono::steady_clock::now() > deadline) return std::nullopt;
        collect(kPollInterval_ms);
    }
}

ProcessResult ProgramProcess::finish() { return finish(timeLimit_); }

bool ProgramProcess::running() {
    collect(0);
    return !finished_;
}

const std::string& ProgramProcess::errorsSoFar() {
    // Until the pipe holds nothing more that can be read at once.
    for (std::size_t before = result_.errors.size() + 1; before != result_.errors.size() && errorPipe_ >= 0;) {
        before = result_.errors.size();
        collect(0);
    }
    return result_.errors;
}

ProcessResult ProgramProcess::finish(std::chrono::milliseconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!finished_ || outputPipe_ >= 0 || errorPipe_ >= 0) {
        collect(kPollInterval_ms);
        // hung is set once; the loop then keeps collecting until waitpid reports the killed child
        // and both pipes are closed.
        if (!finished_ && !result_.hung && std::chrono::steady_clock::now() > deadline) {
            result_.hung = true;
            ::kill(pid_, SIGKILL);
        }
    }
    return result_;
}

// The temporary's destructor closes the pipe descriptors after finish has reaped the child.
ProcessResult runProgram(const ProcessOptions& options) { return ProgramProcess(options).finish(); }

std::optional<std::filesystem::path> findOnPath(std::string_view program) {
    const char* path = std::getenv("PATH");
    std::istringstream directories(path != nullptr ? path : "");
    // Directories are tried in PATH order; empty ones, from "::" or a leading or trailing colon,
    // are skipped.
    for (std::string directory; std::getline(directories, directory, ':');) {
        const std::filesystem::path candidate = std::filesystem::path(directory) / program;
        if (!directory.empty() && ::access(candidate.c_str(), X_OK) == 0) return candidate;
    }
    return std::nullopt;
}

}  // namespace tambri::testing
