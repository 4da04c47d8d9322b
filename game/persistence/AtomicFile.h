#pragma once
// Whole-file writes that survive a crash or power loss at any moment: the bytes go to a temporary
// file beside the target, reach the disk, and replace the target by one rename. The previous file
// can be kept beside it as "<name>.bak".
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace Kalvo::Persistence {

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
    // as BackupPath(target). Failures are IOErrors naming the file; the target is then untouched.
    static void Write(const std::filesystem::path& target, std::string_view bytes, bool keepBackup,
                      Timings* timings = nullptr);

    // The whole file; nullopt when it does not exist; other failures are IOErrors.
    static std::optional<std::string> Read(const std::filesystem::path& file);
    // Up to `count` bytes from the end of the file (empty when missing).
    static std::string ReadTail(const std::filesystem::path& file, std::size_t count);

    // Renames a damaged file to "<name>.damaged-<local date-time>[-n]" and returns the new path.
    static std::filesystem::path SetAside(const std::filesystem::path& file);

    // Removes the file, its backup and a leftover temporary file; missing ones are skipped.
    static void Remove(const std::filesystem::path& target);
};

}  // namespace Kalvo::Persistence
