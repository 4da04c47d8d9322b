// The game over save files it cannot decipher: it stops with an error that names where its key
// came from, and every file of the data folder stays as it was.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "tests/app/RunProgram.h"
#include "tests/game/persistence/ShippedSaveKey.h"
#include "tests/game/persistence/TempDataDir.h"

namespace fs = std::filesystem;

namespace {

std::map<std::string, std::string> Contents(const fs::path& folder) {
    std::map<std::string, std::string> out;
    for (const auto& e : fs::recursive_directory_iterator(folder))
        if (e.is_regular_file()) out[fs::relative(e.path(), folder).string()] = KalvoTest::ReadBytes(e.path());
    return out;
}

TEST(KalvoSaves, AWrongKeyStopsTheGameAndLeavesEveryFileAsItWas) {
    KalvoTest::ScopedSaveKey key;
    KalvoTest::TempDataDir dir;
    const std::string run = "--headless --frames 120 --data-dir " + dir.path().string();
    KalvoTest::ScopedSaveKey::Set(nullptr);
    const auto first = KalvoTest::RunProgram("kalvo", run);
    ASSERT_EQ(first.status, 0) << first.out;
    const auto before = Contents(dir.path());
    ASSERT_TRUE(before.contains("uprof.dt") && before.contains("uprof.dt.bak")) << first.out;

    KalvoTest::ScopedSaveKey::Set("0123456789abcdef0123456789abcdef");
    const auto wrong = KalvoTest::RunProgram("kalvo", run);
    EXPECT_EQ(wrong.status, 1) << wrong.out;
    EXPECT_NE(wrong.out.find("do not decipher with the save key from KALVO_SAVE_KEY"), std::string::npos) << wrong.out;
    EXPECT_EQ(Contents(dir.path()), before);
}

}  // namespace
