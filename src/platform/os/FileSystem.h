// The file calls the platform makes below the standard library, on POSIX: reading a file without
// ever waiting on a FIFO or a device, writing a file afresh under a name that cannot be a planted
// link or another file, syncing, renaming without replacing, and whether a process still runs.
// Every call that fails leaves errno set to why.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

namespace platform {

class FileSystem {
public:
    enum class Read { Ok, Missing, NotRegular, Failed };  // Missing: no such file, or no such directory

    // Larger than any file the app reads (its largest assets are songs of a few megabytes).
    static constexpr size_t kMaxReadBytes = size_t{64} << 20;

    // Reads a whole regular file. Anything else (a FIFO, a device, a directory) is refused
    // unread, so a read never blocks. A file larger than `limit` is Failed with errno EFBIG.
    static Read readRegularFile(const std::filesystem::path& file, std::string& bytes, size_t limit = kMaxReadBytes);

    // Removes whatever has this name (a link is removed, not followed), creates the file anew
    // (exclusively: a link or file planted in between makes it fail rather than be written
    // through), writes the bytes and syncs them to the disk. Returns what failed ("creating",
    // "writing", "closing"), or nullptr; on failure nothing is left under the name.
    static const char* writeNewFile(const std::filesystem::path& file, const std::string& bytes);

    // Renames over the target in one step (the target is replaced whole or not at all).
    static bool replace(const std::filesystem::path& from, const std::filesystem::path& to);
    // Renames only when the target does not exist (errno EEXIST when it does).
    static bool renameNoReplace(const std::filesystem::path& from, const std::filesystem::path& to);
    // Makes a rename within the directory durable.
    static bool syncDirectory(const std::filesystem::path& dir);

    // $HOME, else the home directory of the user running the process, else ".".
    static std::filesystem::path homeDirectory();

    static int processId();
    // False only when no process has this id.
    static bool processExists(int pid);
};

}  // namespace platform
