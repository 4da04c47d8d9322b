// A returning player's start to an interactive hub, headless, on the shipped content: from the
// start scene's load to the first frame in which the hub's Play button takes a tap (the intro, the
// profile's restore, the hub scene and its panels). Beside it, in the same run, the bare cost of
// the bytes that start reads: every file it opened (seen through inotify) read whole, the JSON
// ones (scenes, catalogs, tables, saves) parsed too. Prints both and their ratio.
//   bench_hub_start
#include <benchmark/benchmark.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/kalvo/GameSetup.h"
#include "app/kalvo/Spine.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/ReadFile.h"
#include "engine/loop/Reset.h"
#include "engine/render/FrontEnd.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiSystem.h"
#include "game/core/ApplicationRunner.h"

namespace fs = std::filesystem;

namespace {

using Clock = std::chrono::steady_clock;

// The files opened below some folders while it watches.
class OpenedFiles {
public:
    explicit OpenedFiles(const std::vector<fs::path>& roots) : _fd(inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
        if (_fd < 0) throw std::runtime_error("inotify is not available");
        for (const auto& root : roots) {
            Watch(root);
            for (const auto& e : fs::recursive_directory_iterator(root, fs::directory_options::follow_directory_symlink))
                if (e.is_directory()) Watch(e.path());
        }
    }
    ~OpenedFiles() { ::close(_fd); }
    std::set<fs::path> Drain() {
        std::set<fs::path> out;
        alignas(inotify_event) char buf[64 * 1024];
        for (ssize_t n; (n = ::read(_fd, buf, sizeof buf)) > 0;)
            for (char* p = buf; p < buf + n;) {
                auto* e = reinterpret_cast<inotify_event*>(p);
                if (e->len > 0 && !(e->mask & IN_ISDIR)) out.insert(_dirs.at(e->wd) / e->name);
                p += sizeof(inotify_event) + e->len;
            }
        return out;
    }

private:
    void Watch(const fs::path& dir) {
        const int wd = inotify_add_watch(_fd, dir.c_str(), IN_OPEN);
        if (wd >= 0) _dirs[wd] = dir;
    }
    int _fd;
    std::map<int, fs::path> _dirs;
};

// The hub's Play is on the reader's list: shown, interactable, taking touches.
bool HubTakesATap() {
    auto* hub = Engine::Scenes().FindScene("HubMenu");
    if (!hub) return false;
    Engine::DrawList frame;
    Engine::UiSystem::BuildFrame(frame, 540, 960, true);
    for (const auto& item : frame.screen)
        if (item.button && item.text == "Play") return true;
    return false;
}

// The bare cost: read each file, parse the JSON ones.
double BareSeconds(const std::set<fs::path>& files, std::size_t& bytes) {
    const auto t0 = Clock::now();
    bytes = 0;
    for (const auto& f : files) {
        auto text = Engine::TryReadFile(f);
        if (!text) continue;
        bytes += text->size();
        const auto ext = f.extension();
        if (ext == ".json" || ext == ".scene") benchmark::DoNotOptimize(nlohmann::json::parse(*text, nullptr, false));
        benchmark::DoNotOptimize(text->data());
    }
    return std::chrono::duration<double>(Clock::now() - t0).count();
}

class Game {
public:
    explicit Game(const fs::path& data) {
        Engine::Reset();
        Engine::Paths::SetDataDir(data);
        Engine::Paths::SetConfigDir(data / "config");
        Engine::Resources::SetContentDir(Kalvo::App::ContentDirFor({}));
        Kalvo::App::RegisterGameTypes();
        Engine::FrontEndOptions o;
        o.width = 540;
        o.height = 960;
        o.spriteDir = Engine::Resources::ContentDir().string();
        _screen = Engine::FrontEnd::Create(Engine::FrontEndKind::Headless, o);
        _screen->ConfigureClock();
        _screen->Attach();
    }
    ~Game() {
        Kalvo::App::EndGame();
        _screen.reset();
        Engine::Reset();
    }
    // Frames from the start scene's load to the interactive hub.
    int Start() {
        Engine::Scene& start = Engine::Scenes().LoadAdditive(Kalvo::App::kStartScene);
        start.CreateObject("ApplicationRunner").AddComponent<Kalvo::Controller::ApplicationRunner>(Kalvo::App::MakeGameSetup());
        for (int frames = 1; frames < 20000; ++frames) {
            _screen->RunFrame();
            if (HubTakesATap()) return frames;
        }
        throw std::runtime_error("the hub never took a tap");
    }

private:
    std::unique_ptr<Engine::FrontEnd> _screen;
};

void HubStart(benchmark::State& state) {
    const fs::path data = fs::temp_directory_path() / ("kalvo-bench-hub-" + std::to_string(::getpid()));
    fs::remove_all(data);
    fs::create_directories(data);
    std::FILE* log = std::fopen((data.parent_path() / ("kalvo-bench-hub-" + std::to_string(::getpid()) + ".log")).c_str(), "w");
    if (log) Engine::Log::SetDefaultOutput(log);
    // The first start measures the device and makes the profile: a returning player's starts follow.
    { Game(data).Start(); }
    std::set<fs::path> files;
    double startSeconds = 0, bareSeconds = 0;
    std::size_t bytes = 0;
    int frames = 0;
    for (auto _ : state) {
        std::set<fs::path> opened;
        double seconds = 0;
        {
            OpenedFiles watch({Engine::Resources::ContentDir(), data});
            Game game(data);
            const auto t0 = Clock::now();
            frames = game.Start();
            seconds = std::chrono::duration<double>(Clock::now() - t0).count();
            opened = watch.Drain();
        }
        if (files.empty()) files = opened;
        state.SetIterationTime(seconds);
        startSeconds += seconds;
        bareSeconds += BareSeconds(files, bytes);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["start_ms"] = 1000 * startSeconds / n;
    state.counters["bare_read_parse_ms"] = 1000 * bareSeconds / n;
    state.counters["ratio"] = startSeconds / std::max(bareSeconds, 1e-9);
    state.counters["files"] = static_cast<double>(files.size());
    state.counters["bytes"] = static_cast<double>(bytes);
    state.counters["frames"] = frames;
    Engine::Log::SetDefaultOutput(nullptr);
    if (log) std::fclose(log);
    fs::remove_all(data);
}
BENCHMARK(HubStart)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

BENCHMARK_MAIN();
