#pragma once

#include <filesystem>
#include <string_view>
#include <system_error>

namespace tambri {

// A file written whole or not at all. The bytes go into a temporary file beside the target;
// commit() flushes it to the disk, renames it over the target and makes the rename itself
// durable by syncing the directory. Until then the target stays exactly as it was, so a
// failure, a full disk, a killed program or a power cut never leaves half a file. A file that
// is neither committed nor abandoned by the time it goes is abandoned: its temporary is
// removed.
//
// Where the file system allows, the temporary has no name until commit() (O_TMPFILE), so a
// program killed while writing leaves nothing behind; it is named, beside the target, only for
// the moment of the rename. Elsewhere it is named from the start, ".NAME.tambri-XXXXXXXX", and
// locked while in use, so that sweepLeftovers() can tell one left by a killed program.
//
// Every failure is a std::system_error carrying the operating system's error number (a write
// that makes no progress counts as a full disk); its what() is the system's own words, such as
// "No such file or directory". After a failed write the file can still be abandoned; commit()
// then throws that write's error.
class ReplacingFile {
public:
    // What commit() throws when the finished file could not be put in the target's place (a
    // directory has taken it since, or the target's directory has gone).
    class RenameFailure : public std::system_error {
    public:
        using std::system_error::system_error;
    };

    // What the target's name stands for.
    enum class Target {
        // A path a person named (an output on the command line): a regular file, or a new
        // one, is replaced whole with the mode a new file gets. A link, or anything that is not
        // a regular file (a terminal, a pipe, /dev/stdout), is written through in place, since
        // there is no file of its own to replace.
        NamedOutput,
        // A name in a directory the program keeps its files in: the entry itself is replaced,
        // so a link there is replaced by the new file and never written through. A file that
        // is replaced keeps its permissions, as DOS kept a file's attributes.
        DirectoryEntry,
    };

    explicit ReplacingFile(std::filesystem::path target, Target kind = Target::NamedOutput);
    ~ReplacingFile();
    ReplacingFile(const ReplacingFile&) = delete;
    ReplacingFile& operator=(const ReplacingFile&) = delete;

    void write(std::string_view bytes);
    // Puts the written bytes in the target's place. Once it has returned or thrown, the file is
    // closed: a failed commit has removed its temporary and left the target as it was.
    void commit();
    // Drops what was written; the target stays as it was. Does nothing once closed.
    void abandon() noexcept;

    const std::filesystem::path& target() const { return target_; }

    // Writes `bytes` as the whole of `target`, a NamedOutput.
    static void writeWhole(const std::filesystem::path& target, std::string_view bytes);

    // Removes from `directory` the temporaries that a killed program left: names of this
    // class's own form that no running writer holds locked. Touches nothing else.
    static void sweepLeftovers(const std::filesystem::path& directory);

private:
    // Links the nameless temporary into the target's directory; the error number, or 0.
    int giveName();

    std::filesystem::path target_;
    std::filesystem::path temporary_;
    int descriptor_ = -1;
    bool inPlace_ = false;   // written through: there is no temporary
    bool nameless_ = false;  // the temporary has no name yet
    int writeError_ = 0;     // the error number of a failed write
};

}  // namespace tambri
