/*
 * Moves the whole folder into a zip and back through minizip. write reads each listed file and
 * deflates it with its time of writing. read checks the zip's size, entry count, names, encryption
 * and sizes, reads every file whole and checks its checksum, and returns the files; restore then
 * stores them. Every refusal throws FolderProblem through refuse, and the zip handles sit in
 * unique_ptrs with the closers below, so a throw midway still closes the zip.
 */
#include "hosts/browser/FolderArchive.h"

#include <sys/stat.h>
#include <unzip.h>
#include <zip.h>

#include <array>
#include <ctime>
#include <memory>
#include <set>

#include "pc/DosFileName.h"

namespace tambri {

namespace {

// zipClose writes the zip's central directory, so the file at the path is a whole zip only once
// write's pointer is gone.
struct ZipCloser {
    void operator()(void* zip) const { zipClose(zip, nullptr); }
};
struct UnzipCloser {
    void operator()(void* zip) const { unzClose(zip); }
};

// Every refusal ends in "Nothing was changed.", which holds because read throws before anything is
// stored.
[[noreturn]] void refuse(std::string_view zipName, const std::string& problem) {
    throw FolderProblem("\"" + std::string(zipName) + "\" is not restored: " + problem + ". Nothing was changed.");
}

// The time a file was written, as a zip keeps it: the local time of day, to two seconds.
zip_fileinfo writtenAt(const std::filesystem::path& path) {
    zip_fileinfo info{};
    struct stat status {};
    // A file whose time cannot be had gets an all-zero time rather than a refusal.
    if (::stat(path.c_str(), &status) != 0) return info;
    std::tm local{};
    if (localtime_r(&status.st_mtime, &local) == nullptr) return info;
    info.tmz_date.tm_sec = static_cast<uInt>(local.tm_sec);
    info.tmz_date.tm_min = static_cast<uInt>(local.tm_min);
    info.tmz_date.tm_hour = static_cast<uInt>(local.tm_hour);
    info.tmz_date.tm_mday = static_cast<uInt>(local.tm_mday);
    info.tmz_date.tm_mon = static_cast<uInt>(local.tm_mon);
    // tm counts years from 1900 and months from 0; the year is stored whole and the month as tm
    // has it.
    info.tmz_date.tm_year = static_cast<uInt>(local.tm_year + 1900);
    return info;
}

// The name of the zip's current file, or a refusal for one too long to be any DOS name.
std::string currentName(unzFile zip, std::string_view zipName, const unz_file_info64& info) {
    constexpr uLong kLongestName = 255;
    // Checked first, so the name always fits the fixed buffer below with its terminating zero.
    if (info.size_filename > kLongestName) refuse(zipName, "it holds a file with a name too long for DOS");
    std::array<char, kLongestName + 1> name{};
    if (unzGetCurrentFileInfo64(zip, nullptr, name.data(), name.size(), nullptr, 0, nullptr, 0) != UNZ_OK)
        refuse(zipName, "it is damaged");
    // Cut to the length the header gives, not at a zero byte.
    return std::string(name.data(), info.size_filename);
}

// The bytes of the zip's current file, no more than an upload may be, checked against the
// zip's checksum.
std::string currentBytes(unzFile zip, std::string_view zipName, const std::string& name) {
    if (unzOpenCurrentFile(zip) != UNZ_OK) refuse(zipName, "\"" + name + "\" in it cannot be read");
    std::string bytes;
    std::array<char, 16 * 1024> buffer{};
    for (;;) {
        const int read = unzReadCurrentFile(zip, buffer.data(), static_cast<unsigned>(buffer.size()));
        if (read < 0) {
            // The current file is closed before each refusal, so unzClose finds no file left open.
            unzCloseCurrentFile(zip);
            refuse(zipName, "\"" + name + "\" in it is damaged");
        }
        if (read == 0) break;
        bytes.append(buffer.data(), static_cast<std::size_t>(read));
        // This counts what the data truly gives, so a header that understates the size still stops
        // here.
        if (bytes.size() > FolderFiles::kLargestFile_bytes) {
            unzCloseCurrentFile(zip);
            refuse(zipName,
                   "\"" + name + "\" in it is larger than the " +
                       FolderFiles::sizeText(FolderFiles::kLargestFile_bytes) + " the page takes");
        }
    }
    // minizip checks the CRC once the whole file has been read, and reports a mismatch here.
    if (unzCloseCurrentFile(zip) != UNZ_OK)
        refuse(zipName, "\"" + name + "\" in it is damaged (its checksum is wrong)");
    return bytes;
}

}  // namespace

std::size_t FolderArchive::write(const FolderFiles& folder, const std::filesystem::path& zipPath) {
    const std::unique_ptr<void, ZipCloser> zip(zipOpen64(zipPath.c_str(), APPEND_STATUS_CREATE));
    if (!zip) throw FolderProblem("the zip cannot be made");
    // Listed once, so the count returned is the number of files written.
    const std::vector<FolderEntry> entries = folder.list();
    for (const FolderEntry& entry : entries) {
        const std::string bytes = folder.read(entry.name);
        const zip_fileinfo info = writtenAt(folder.path() / entry.name);
        const bool written =
            zipOpenNewFileInZip(zip.get(),
                                entry.name.c_str(),
                                &info,
                                nullptr,
                                0,
                                nullptr,
                                0,
                                nullptr,
                                Z_DEFLATED,
                                Z_BEST_COMPRESSION) == ZIP_OK &&
            zipWriteInFileInZip(zip.get(), bytes.data(), static_cast<unsigned>(bytes.size())) == ZIP_OK &&
            zipCloseFileInZip(zip.get()) == ZIP_OK;
        if (!written) throw FolderProblem("the zip cannot be made: " + entry.name + " could not be added");
    }
    return entries.size();
}

void FolderArchive::checkSize(std::string_view zipName, std::uintmax_t size_bytes) {
    if (size_bytes > kLargestArchive_bytes) {
        refuse(zipName,
               "it is " + FolderFiles::sizeText(size_bytes) + ", more than a zip of " + std::to_string(kMostFiles) +
                   " files of up to " + FolderFiles::sizeText(FolderFiles::kLargestFile_bytes) + " can be");
    }
}

std::vector<FolderArchive::File> FolderArchive::read(const std::filesystem::path& zipPath, std::string_view zipName,
                                                     const FolderFiles& folder) {
    std::error_code error;
    // Checked again, since the bytes may differ from the size the page asked about; file_size
    // answers uintmax_t(-1) when it fails, which checkSize refuses.
    checkSize(zipName, std::filesystem::file_size(zipPath, error));
    const std::unique_ptr<void, UnzipCloser> zip(unzOpen64(zipPath.c_str()));
    if (!zip) refuse(zipName, "it is no zip file");
    unz_global_info64 global{};
    if (unzGetGlobalInfo64(zip.get(), &global) != UNZ_OK) refuse(zipName, "it is damaged");
    // The count from the central directory, refused before any file is read.
    if (global.number_entry > kMostFiles) {
        refuse(zipName,
               "it holds " + std::to_string(global.number_entry) + " files, and a DOS folder at most " +
                   std::to_string(kMostFiles));
    }
    // The DOS names the folder holds now, to mark each file that would replace one.
    const std::set<std::string, std::less<>> held = folder.dosNames();
    std::vector<File> files;
    // DOS names taken from this zip so far: two zip names that dosFileName turns into one would
    // otherwise overwrite each other.
    std::set<std::string> names;
    // An empty zip ends at once with no files; any status other than UNZ_OK or the end of the list
    // means damage.
    for (int status = unzGoToFirstFile(zip.get()); status != UNZ_END_OF_LIST_OF_FILE;
         status = unzGoToNextFile(zip.get())) {
        if (status != UNZ_OK) refuse(zipName, "it is damaged");
        unz_file_info64 info{};
        // Asked without a name buffer, for the header alone: the name's length, the flags and the
        // declared size.
        if (unzGetCurrentFileInfo64(zip.get(), &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK)
            refuse(zipName, "it is damaged");
        const std::string name = currentName(zip.get(), zipName, info);
        if (name.find_first_of("/\\") != std::string::npos) {
            refuse(zipName, "it holds \"" + name + "\", a name with a folder, and the folder kept here has none");
        }
        const std::optional<std::string> dosName = dosFileName(name);
        if (!dosName) refuse(zipName, "\"" + name + "\" in it is no DOS file name: " + whyDosRefuses(name));
        if (!names.insert(*dosName).second) refuse(zipName, "it holds two files DOS calls " + *dosName);
        // Bit 0 of the general purpose flags marks an encrypted file.
        if ((info.flag & 1) != 0) refuse(zipName, "\"" + name + "\" in it is encrypted");
        if (info.uncompressed_size > FolderFiles::kLargestFile_bytes) {
            refuse(zipName,
                   "\"" + name + "\" in it is " + FolderFiles::sizeText(info.uncompressed_size) +
                       ", and the page takes files of up to " + FolderFiles::sizeText(FolderFiles::kLargestFile_bytes));
        }
        // The bytes are held in memory; nothing reaches the folder until restore.
        files.push_back({*dosName, currentBytes(zip.get(), zipName, name), held.contains(*dosName)});
    }
    return files;
}

std::vector<std::string> FolderArchive::restore(const std::vector<File>& files, FolderFiles& folder) {
    std::vector<std::string> names;
    names.reserve(files.size());
    // Stored in the zip's order; each name is what store gave back.
    for (const File& file : files) names.push_back(folder.store(file.name, file.bytes));
    return names;
}

}  // namespace tambri
