// The game's spine in-process, headless: queued profile saves reach the file however the run ends.
#include "app/kalvo/Spine.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <unistd.h>

#include "app/kalvo/GameSetup.h"
#include "engine/core/Paths.h"
#include "engine/loop/Loop.h"
#include "engine/loop/Reset.h"
#include "engine/loop/Time.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Text.h"
#include "game/core/Manager.h"
#include "game/flow/ObjectLocator.h"
#include "game/flow/SceneLoader.h"
#include "game/hub/UIConnectionErrorPanel.h"
#include "game/persistence/FileManager.h"
#include "game/persistence/ProfileManager.h"
#include "game/persistence/SaveKey.h"

namespace fs = std::filesystem;
using Kalvo::Managers::Manager;

namespace {

// Gives a test its own data and config directories and a freshly reset engine. SetUp and TearDown
// may run several times within one test, which the table-driven test below relies on to start
// every case without a profile file from the case before.
class SpineTest : public ::testing::Test {
protected:
    // The process id keeps parallel runs apart and the test name keeps tests of one process apart.
    // The name is available here because gtest constructs the fixture while its test is already
    // current.
    fs::path dir = fs::temp_directory_path() /
                   ("kalvo-spine-" + std::to_string(::getpid()) + "-" +
                    ::testing::UnitTest::GetInstance()->current_test_info()->name());

    void SetUp() override {
        Engine::Reset();
        fs::remove_all(dir);
        Engine::Paths::SetDataDir(dir / "data");
        Engine::Paths::SetConfigDir(dir / "config");
        Kalvo::App::RegisterGameTypes();
    }
    void TearDown() override {
        Engine::Reset();
        Engine::Paths::SetDataDir({});
        Engine::Paths::SetConfigDir({});
        fs::remove_all(dir);
    }
    std::string UserProfileText() const {
        // Reads the encoded file from disk instead of asking the profile manager, whose value in
        // memory would look right even if nothing had been written.
        return Kalvo::Managers::FileManager::DecodeFile(dir / "data" / "uprof.dt", Kalvo::Persistence::SaveKey());
    }
};

TEST_F(SpineTest, AProfileSaveQueuedAfterTheEndOfTheLastFrameIsWrittenOnEveryWayOut) {
    enum class Out { FramesRunOut, FrameThrows, GameQuits };
    struct Case {
        const char* what;
        Out out;
        int status;
    };
    const Case cases[] = {
        {"the frames ran out", Out::FramesRunOut, 0},
        {"the frame threw", Out::FrameThrows, 1},
        {"the game asked to quit", Out::GameQuits, 0},
    };
    constexpr int kFrames = 60;
    for (const auto& c : cases) {
        // gtest has already called SetUp once and will call TearDown once more after the loop, so
        // both run twice in a row at the ends of the table and must tolerate that.
        SetUp();
        // Late in a frame, after its end-of-frame writes: only the way out can still save it.
        const int at = c.out == Out::FramesRunOut ? kFrames : kFrames - 10;
        // The change is made in frame 60 when the frames run out, and in frame 50 for the other
        // two cases, so that those runs end by the throw or the quit with ten frames to spare. The
        // handler is connected before RunSpine and has to stay connected through its start.
        auto late = Engine::MainLoop().RenderPhase().Connect([&] {
            if (Engine::Time::frameCount() != at) return;
            Manager::Profile()->User().NotificationId(4242);
            if (c.out == Out::FrameThrows) throw std::runtime_error("the renderer lost its device");
            if (c.out == Out::GameQuits) Engine::MainLoop().Quit();
        });
        testing::internal::CaptureStderr();
        // The exception must not escape from here: RunSpine turns it into status 1 and a line on
        // stderr, which is captured around the call.
        const int status = Kalvo::App::RunSpine(Engine::FrontEndKind::Headless, kFrames);
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(status, c.status) << c.what << "\n" << err;
        EXPECT_NE(UserProfileText().find("\"notificationId\":4242"), std::string::npos) << c.what << "\n" << err;
        if (c.out == Out::FrameThrows) {
            EXPECT_NE(err.find("kalvo: a frame failed: the renderer lost its device"), std::string::npos) << err;
        }
        // The handler holds references to c and at, which end with this pass of the loop, so it
        // must not stay connected beyond it.
        late.Disconnect();
        TearDown();
    }
}

// A failed remote load on the download screen tells the player through its connection error panel.
TEST_F(SpineTest, TheRunnersConnectionErrorHookShowsThePanelOfTheDownloadScreen) {
    Engine::Scenes().LoadAdditive(Kalvo::App::kStartScene);
    const auto setup = Kalvo::App::MakeGameSetup();
    setup.createManagers();
    ASSERT_TRUE(setup.showConnectionError);
    setup.showConnectionError();  // nothing on screen to show it on: nothing happens
    Engine::Task<Engine::Scene*> load = Manager::Scene()->LoadSpecialAsync(Kalvo::ESpecialScenes::Download);
    // Loading needs running frames to progress. The limit of 600 makes a load that never completes
    // fail the test instead of hanging it.
    ASSERT_TRUE(Engine::MainLoop().RunUntil([&] { return load.IsCompleted(); }, 600));
    auto* panel = Manager::ObjectLocator()->LocateUI<Kalvo::View::UIConnectionErrorPanel>();
    // The panel can be located while inactive. Checking that it starts hidden proves that the
    // hook, and not the scene, turns it on.
    ASSERT_FALSE(panel->gameObject().activeSelf());
    setup.showConnectionError();
    Engine::MainLoop().RunFrames(3);
    // Stronger than activeSelf: the parents must be active too, or the player would see nothing.
    EXPECT_TRUE(panel->gameObject().activeInHierarchy());
    auto* header = panel->gameObject().transform().Find("Box/Title")->gameObject().GetComponent<Engine::Text>();
    EXPECT_EQ(header->text(), "Unable to connect with server");
    EXPECT_FALSE(Kalvo::App::EndGame());
}

}  // namespace
