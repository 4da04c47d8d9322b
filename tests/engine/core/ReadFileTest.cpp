// Reading a whole file: its exact bytes, nothing for a missing one, an error for what is not a
// regular file (a FIFO would otherwise block the reader for good).
#include "engine/core/ReadFile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Errors.h"
#include "tests/engine/loop/EngineTest.h"

namespace fs = std::filesystem;

namespace {

using ReadFileTest = EngineTesting::EngineTest;

TEST_F(ReadFileTest, ReadsTheExactBytesAndAnswersNothingForAMissingFile) {
    const std::string bytes = std::string("a\0b\r\n", 5) + std::string(100'000, 'z');
    const fs::path file = dir() / "bytes.bin";
    std::ofstream(file, std::ios::binary) << bytes;
    EXPECT_EQ(Engine::ReadFile(file), bytes);
    EXPECT_EQ(Engine::TryReadFile(file), bytes);
    EXPECT_EQ(Engine::TryReadFile(dir() / "missing"), std::nullopt);
    EXPECT_EQ(Engine::TryReadFile(file / "below-a-file"), std::nullopt);
    EXPECT_THROW(Engine::ReadFile(dir() / "missing"), Engine::IOError);
}

TEST_F(ReadFileTest, AFolderOrAFifoIsAnErrorNamingIt) {
    fs::create_directory(dir() / "folder");
    ASSERT_EQ(::mkfifo((dir() / "fifo").c_str(), 0600), 0);
    for (const char* name : {"folder", "fifo"}) {
        SCOPED_TRACE(name);
        try {
            Engine::TryReadFile(dir() / name);
            ADD_FAILURE() << "read";
        } catch (const Engine::IOError& e) {
            EXPECT_NE(std::string(e.what()).find((dir() / name).string()), std::string::npos) << e.what();
        }
    }
}

}  // namespace
