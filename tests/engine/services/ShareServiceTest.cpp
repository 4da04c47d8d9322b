// The desktop share sheet: where the player's pictures folder is, and a shared screen that lands
// there under its name, numbered when the name is taken.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>

#include "engine/services/ShareService.h"
#include "tests/engine/loop/EngineTest.h"

namespace {

using Engine::ShareService;

// Sets or clears an environment variable for the test's lifetime.
class ScopedEnv {
public:
    ScopedEnv(const char* name, std::optional<std::string> value) : _name(name) {
        // The value is copied into a string before setenv runs, since changing the environment may
        // invalidate the pointer getenv returned.
        if (const char* old = std::getenv(name)) _old = old;
        if (value) ::setenv(name, value->c_str(), 1);
        else ::unsetenv(name);
    }
    // A variable that did not exist before is removed again instead of being left empty. Two
    // guards on the same name unwind in reverse order, so the inner one hands back the outer one's
    // value.
    ~ScopedEnv() {
        if (_old) ::setenv(_name, _old->c_str(), 1);
        else ::unsetenv(_name);
    }

private:
    // Only the pointer is kept, so the name must outlive the guard; a string literal does.
    const char* _name;
    std::optional<std::string> _old;
};

class ShareServiceTest : public EngineTesting::EngineTest {
protected:
    ScopedEnv home{"HOME", (dir() / "home").string()};
    ScopedEnv config{"XDG_CONFIG_HOME", (dir() / "config-home").string()};
    ScopedEnv pictures{"XDG_PICTURES_DIR", std::nullopt};
};

TEST_F(ShareServiceTest, ThePicturesFolderIsTheEnvironmentsThenTheUserDirsOneThenPicturesInTheHome) {
    EXPECT_EQ(ShareService::PicturesDir(), dir() / "home" / "Pictures");
    std::filesystem::create_directories(dir() / "config-home");
    // The temporary stream closes at the end of this statement, so the file is complete before
    // PicturesDir looks for it.
    std::ofstream(dir() / "config-home" / "user-dirs.dirs") << "# written by xdg-user-dirs-update\n"
                                                             << "XDG_DESKTOP_DIR=\"$HOME/Desktop\"\n"
                                                             << "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n";
    EXPECT_EQ(ShareService::PicturesDir(), dir() / "home" / "Bilder");
    ScopedEnv env{"XDG_PICTURES_DIR", (dir() / "shots").string()};
    EXPECT_EQ(ShareService::PicturesDir(), dir() / "shots");
}

TEST_F(ShareServiceTest, ASharedScreenIsWrittenIntoThePicturesFolderAndTheAnswerSaysWhere) {
    EXPECT_EQ(ShareService::ShareScreenshot("Image.png", 2), std::nullopt) << "no screen to capture";
    ShareService::SetScreenCapture([](const std::filesystem::path& png, int) {
        std::ofstream(png) << "png";
        return true;
    });
    // Both calls ask for the same name. The capture callback really creates the file, so the
    // second call finds Image.png taken and answers Image-2.png.
    const auto first = ShareService::ShareScreenshot("Image.png", 2);
    const auto second = ShareService::ShareScreenshot("Image.png", 2);
    // The callback is cleared before the ASSERT, which leaves the test at once on failure and
    // would otherwise leave it set for later tests.
    ShareService::SetScreenCapture(nullptr);
    ASSERT_TRUE(first && second);
    EXPECT_EQ(*first, dir() / "home" / "Pictures" / "Image.png");
    EXPECT_EQ(*second, dir() / "home" / "Pictures" / "Image-2.png");
    EXPECT_TRUE(std::filesystem::exists(*first) && std::filesystem::exists(*second));
}

}  // namespace
