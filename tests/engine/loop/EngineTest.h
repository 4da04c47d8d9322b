#pragma once
// Test fixture: a clean engine on the virtual clock before and after each test, and a private
// temporary folder that preferences and data go to. The engine is reset in the constructor, so
// objects a derived fixture makes in its member initializers live in the clean engine.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>

#include "engine/core/Paths.h"
#include "engine/loop/Loop.h"
#include "engine/loop/Reset.h"

namespace EngineTesting {

class EngineTest : public ::testing::Test {
protected:
    EngineTest() {
        Engine::Reset();
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        _dir = std::filesystem::temp_directory_path() /
               ("kalvo-test-" + std::string(info->test_suite_name()) + "-" + info->name() + "-" +
                std::to_string(::getpid()));
        std::filesystem::remove_all(_dir);
        std::filesystem::create_directories(_dir);
        Engine::Paths::SetDataDir(_dir / "data");
        Engine::Paths::SetConfigDir(_dir / "config");
    }
    void SetUp() override {}
    void TearDown() override {
        Engine::Reset();
        Engine::Paths::SetDataDir({});
        Engine::Paths::SetConfigDir({});
        std::error_code ec;
        std::filesystem::remove_all(_dir, ec);
    }
    const std::filesystem::path& dir() const { return _dir; }
    static void Frames(int n) { Engine::MainLoop().RunFrames(n); }

private:
    std::filesystem::path _dir;
};

}  // namespace EngineTesting
