#include <gtest/gtest.h>

#include <sstream>

#include "game/persistence/FileManager.h"
#include "game/persistence/SaveKey.h"
#include "game/persistence/SaveTool.h"
#include "tests/game/persistence/TempDataDir.h"

using Kalvo::Managers::FileManager;
using Kalvo::Persistence::SaveTool;
using KalvoTest::ReadBytes;
using KalvoTest::TempDataDir;
using KalvoTest::Vector;

namespace {

struct Result {
    int code;
    std::string out, err;
};

Result Tool(std::vector<std::string> args, const std::string& input = {}) {
    std::istringstream in(input);
    std::ostringstream out, err;
    int code = SaveTool::Run(args, in, out, err);
    return {code, out.str(), err.str()};
}

TEST(KalvoSave, DecodePrintsTheJsonAndEncodeWritesTheSameBytesBack) {
    TempDataDir dir;
    auto r = Tool({"decode", Vector("current.dt").string()});
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(r.out, ReadBytes(Vector("current.json")) + "\n");
    const auto file = dir / "current.dt";
    EXPECT_EQ(Tool({"encode", file.string()}, r.out).code, 0);
    EXPECT_EQ(ReadBytes(file), ReadBytes(Vector("current.dt")));
    EXPECT_EQ(Tool({"encode", file.string()}, R"({"episodeName":"x"})").code, 0);
    EXPECT_EQ(ReadBytes(file.string() + ".bak"), ReadBytes(Vector("current.dt")));  // as the game does
}

TEST(KalvoSave, BadInputIsRefusedWithoutTouchingTheFile) {
    TempDataDir dir;
    const auto file = dir / "uprof.dt";
    KalvoTest::WriteBytes(file, ReadBytes(Vector("uprof.dt")));
    for (std::string bad : {"", "{\"coins\":", "[1,2]", "not json"}) {
        auto r = Tool({"encode", file.string()}, bad);
        EXPECT_EQ(r.code, 2) << bad;
        EXPECT_NE(r.err.find("not a JSON object"), std::string::npos);
    }
    EXPECT_EQ(ReadBytes(file), ReadBytes(Vector("uprof.dt")));
    EXPECT_EQ(Tool({"encode", (dir / "no/such/folder.dt").string()}, "{}").code, 2);
    EXPECT_EQ(Tool({"decode", (dir / "missing.dt").string()}).code, 2);
    EXPECT_EQ(Tool({"frobnicate", "x"}).code, 2);
    EXPECT_EQ(Tool({"decode"}).err, SaveTool::Usage());
}

TEST(KalvoSave, CheckReportsEveryFileOfTheDataFolderAndFailsOnDamage) {
    TempDataDir dir;
    std::filesystem::create_directories(dir / "street");
    std::filesystem::create_directories(dir / "empty-story");
    KalvoTest::WriteBytes(dir / "uprof.dt", ReadBytes(Vector("uprof.dt")));
    KalvoTest::WriteBytes(dir / "street/sprof.dt", ReadBytes(Vector("sprof.dt")));
    KalvoTest::WriteBytes(dir / "street/current.dt", ReadBytes(Vector("current.dt")));
    auto ok = Tool({"check", dir.path().string()});
    EXPECT_EQ(ok.code, 0) << ok.out;
    EXPECT_NE(ok.out.find((dir / "street/sprof.dt").string() + ": readable"), std::string::npos);
    EXPECT_NE(ok.out.find("3 file(s) checked, 0 damaged"), std::string::npos);

    const std::string cipher = ReadBytes(Vector("current.dt"));
    KalvoTest::WriteBytes(dir / "street/episode.dt", cipher.substr(0, cipher.size() - 16));
    KalvoTest::WriteBytes(dir / "street/current.dt.bak", "short");
    auto bad = Tool({"check", dir.path().string()});
    EXPECT_EQ(bad.code, 1);
    EXPECT_NE(bad.out.find((dir / "street/episode.dt").string() + ": damaged ("), std::string::npos);
    EXPECT_NE(bad.out.find((dir / "street/current.dt.bak").string() + ": damaged ("), std::string::npos);
    EXPECT_NE(bad.out.find("5 file(s) checked, 2 damaged"), std::string::npos);
    EXPECT_EQ(Tool({"check", (dir / "nope").string()}).code, 2);
}

TEST(KalvoSave, TheKeyComesFromTheGamesSetting) {
    TempDataDir dir;
    ::setenv("KALVO_SAVE_KEY", "0123456789abcdef0123456789abcdef", 1);
    const auto file = dir / "x.dt";
    EXPECT_EQ(Tool({"encode", file.string()}, "{}").code, 0);
    EXPECT_EQ(FileManager::UnpackString(ReadBytes(file), "0123456789abcdef0123456789abcdef"), "{}");
    ::unsetenv("KALVO_SAVE_KEY");
    auto r = Tool({"decode", file.string()});
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.err.find("0123456789abcdef"), std::string::npos);  // the key is never printed
}

}  // namespace
