/*
 * Checks how the data and config folders are picked: from the XDG variables, from HOME when those
 * are unusable, or from a --data-dir option that outranks them. DataFolders first clears the
 * folders its base fixture has set, then each test changes the environment through Env, which puts
 * it back when the fixture is destroyed.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "engine/core/Errors.h"
#include "engine/core/Paths.h"
#include "tests/engine/loop/EngineTest.h"

using namespace Engine;
using EngineTesting::EngineTest;

namespace {

// Sets environment variables for one test and puts the old values back.
class Env {
public:
    void Set(const char* name, const char* value) {
        // Only the first Set of a name saves the old value. XDG_DATA_HOME is set twice in one
        // test, and saving again would record the test's own value as the original.
        if (!_saved.contains(name)) {
            // The text is copied because a later setenv may invalidate the pointer from getenv. An
            // empty optional means the variable was not set, which differs from set to an empty
            // string.
            const char* old = std::getenv(name);
            _saved[name] = old ? std::optional<std::string>(old) : std::nullopt;
        }
        if (value) ::setenv(name, value, 1);
        else ::unsetenv(name);
    }
    ~Env() {
        for (auto& [name, value] : _saved)
            if (value) ::setenv(name.c_str(), value->c_str(), 1);
            else ::unsetenv(name.c_str());
    }

private:
    std::map<std::string, std::optional<std::string>> _saved;
};

class DataFolders : public EngineTest {
protected:
    void SetUp() override {
        // The base constructor has already pointed both folders at its temporary directory. Left
        // set, they would hide what the environment gives.
        Paths::SetDataDir({});
        Paths::SetConfigDir({});
    }
    Env env;
};

}  // namespace

TEST_F(DataFolders, FollowTheXdgVariablesAndFallBackToHome) {
    env.Set("XDG_DATA_HOME", (dir() / "data-home").c_str());
    env.Set("XDG_CONFIG_HOME", (dir() / "config-home").c_str());
    EXPECT_EQ(Paths::DataDir(), dir() / "data-home" / "kalvo");
    EXPECT_EQ(Paths::ConfigDir(), dir() / "config-home" / "kalvo");
    EXPECT_TRUE(std::filesystem::is_directory(dir() / "data-home" / "kalvo"));

    // Relative or empty values are ignored, as the convention says.
    env.Set("HOME", dir().c_str());
    env.Set("XDG_DATA_HOME", "relative/data");
    env.Set("XDG_CONFIG_HOME", "");
    EXPECT_EQ(Paths::DataDir(), dir() / ".local/share/kalvo");
    EXPECT_EQ(Paths::ConfigDir(), dir() / ".config/kalvo");
}

TEST_F(DataFolders, DataDirOnTheCommandLineOverridesBoth) {
    env.Set("XDG_DATA_HOME", (dir() / "xdg").c_str());
    const std::string target = (dir() / "mine").string();
    const char* spaced[] = {"kalvo", "--headless", "--data-dir", target.c_str()};
    EXPECT_TRUE(Paths::ApplyCommandLine(4, spaced));
    EXPECT_EQ(Paths::DataDir(), dir() / "mine");
    EXPECT_EQ(Paths::ConfigDir(), dir() / "mine" / "config");

    const std::string joined = "--data-dir=" + (dir() / "other").string();
    const char* equals[] = {"kalvo", joined.c_str()};
    EXPECT_TRUE(Paths::ApplyCommandLine(2, equals));
    EXPECT_EQ(Paths::DataDir(), dir() / "other");

    // Without the option the call returns false and leaves the folder chosen earlier in place.
    const char* none[] = {"kalvo", "--frames", "3"};
    EXPECT_FALSE(Paths::ApplyCommandLine(3, none));
    EXPECT_EQ(Paths::DataDir(), dir() / "other");

    const char* empty[] = {"kalvo", "--data-dir="};
    EXPECT_THROW(Paths::ApplyCommandLine(2, empty), ArgumentError);
    const char* missing[] = {"kalvo", "--data-dir"};
    EXPECT_THROW(Paths::ApplyCommandLine(2, missing), ArgumentError);
}
