#pragma once
// Whole-file writes that survive a crash or power loss at any moment: the bytes go to a temporary
// file beside the target, reach the disk, and replace the target by one rename. The previous file
// can be kept beside it as "<name>.bak". The one writer of saves, preferences and tools.
#include <cstdint>
#include <filesystem>
#include <string_view>

namespace Engine {

class AtomicFile {
public:
    // Nanoseconds spent in each step of the last Write, for the benchmark.
    struct Timings {
        std::int64_t temp = 0;    // create and fill the temporary file
        std::int64_t flush = 0;   // fsync of the file
        std::int64_t rename = 0;  // backup link, rename, fsync of the folder
    };

    static std::filesystem::path TempPath(const std::filesystem::path& target);
    static std::filesystem::path BackupPath(const std::filesystem::path& target);

    // Replaces `target` with `bytes`. With `keepBackup` and an existing target, the old file stays
    // as BackupPath(target). A target that exists and is not a regular file (a device, a FIFO, a
    // symbolic link, a folder) is refused. Failures are IOErrors naming the file; the target is
    // then untouched and no temporary file is left behind.
    static void Write(const std::filesystem::path& target, std::string_view bytes, bool keepBackup = false,
                      Timings* timings = nullptr);

    // Removes the file, its backup and leftover temporary files; missing ones are skipped.
    static void Remove(const std::filesystem::path& target);
};

}  // namespace Engine
