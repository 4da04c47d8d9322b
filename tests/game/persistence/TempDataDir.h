#pragma once
// A fresh data folder per test (in memory where possible), removed afterwards; and small file
// helpers for save tests.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/ReadFile.h"

namespace KalvoTest {

// A folder in memory where the system has one: flushing to it costs nothing, so tests that write
// many files stay fast. Renames there are as atomic as on a disk.
inline std::filesystem::path MemoryFolder() {
    std::error_code ec;
    return std::filesystem::is_directory("/dev/shm", ec) ? std::filesystem::path("/dev/shm")
                                                          : std::filesystem::temp_directory_path();
}

class TempDataDir {
public:
    explicit TempDataDir(const std::filesystem::path& base = MemoryFolder()) {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        _path = base /
                ("kalvo-" + std::string(info ? info->name() : "test") + "-" + std::to_string(::getpid()) + "-" +
                 std::to_string(Counter()++));
        std::filesystem::remove_all(_path);
        std::filesystem::create_directories(_path);
    }
    ~TempDataDir() {
        std::error_code ec;
        std::filesystem::remove_all(_path, ec);
    }
    const std::filesystem::path& path() const { return _path; }
    std::filesystem::path operator/(const std::string& p) const { return _path / p; }

private:
    static int& Counter() {
        static int n = 0;
        return n;
    }
    std::filesystem::path _path;
};

inline std::string ReadBytes(const std::filesystem::path& p) { return Engine::TryReadFile(p).value_or(""); }

inline void WriteBytes(const std::filesystem::path& p, const std::string& bytes) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out << bytes;
}

inline std::filesystem::path Vector(const std::string& name) {
    return std::filesystem::path(KALVO_SOURCE_DIR) / "tests/game/persistence/vectors" / name;
}

}  // namespace KalvoTest
