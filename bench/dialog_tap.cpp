// A tap on a dialog line until the next line's panel is set up, on the game screen with thirty
// persons loaded: the restore point's write, the next command's construction, the panel's set-up
// (the command's start and the frame that lays the line out). The panels' show and hide
// animations run untimed between taps. Prints the 50th and 99th percentiles and each phase's share.
//   bench_dialog_tap [--data-dir DIR]   (the restore points go to DIR, a fresh temporary folder by default)
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/kalvo/GameSetup.h"
#include "app/kalvo/Spine.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/ReadFile.h"
#include "engine/loop/Loop.h"
#include "engine/render/FrontEnd.h"
#include "engine/scene/SceneManager.h"
#include "game/core/Manager.h"
#include "game/persistence/FileManager.h"
#include "game/persistence/RestoreManager.h"
#include "game/persons/PersonManager.h"
#include "game/story/IInkCommand.h"
#include "game/story/InkManager.h"

namespace fs = std::filesystem;

namespace {

// The story's ten speakers and twenty more persons loaded beside them.
constexpr int kExtraPersons = 20;
constexpr const char* kSpeakers[] = {"hero", "mira", "dash", "vera", "oleg", "zoe", "announcer", "voice_1", "voice_2", "voice_3"};
std::string g_dataDir;

std::string PersonId(int i) {
    char id[8];
    std::snprintf(id, sizeof id, "p%02d", i);
    return id;
}

// The shipped content with twenty more persons: each a copy of one shipped person under its own id,
// linked in beside the real files so that sprites resolve as they do in the game.
fs::path ContentWithPersons(const fs::path& root) {
    const fs::path real = KALVO_SOURCE_DIR "/content";
    const fs::path out = root / "content";
    fs::create_directories(out / "Catalog" / "persons");
    for (const auto& e : fs::directory_iterator(real)) {
        const auto name = e.path().filename();
        if (name != "Catalog" && name != "catalog.json") fs::create_directory_symlink(e.path(), out / name);
    }
    for (const auto& e : fs::directory_iterator(real / "Catalog")) {
        const auto name = e.path().filename();
        if (name == "persons") continue;
        if (e.is_directory()) fs::create_directory_symlink(e.path(), out / "Catalog" / name);
        else fs::create_symlink(e.path(), out / "Catalog" / name);
    }
    for (const auto& e : fs::directory_iterator(real / "Catalog" / "persons"))
        fs::create_symlink(e.path(), out / "Catalog" / "persons" / e.path().filename());

    auto catalog = nlohmann::json::parse(Engine::ReadFile(real / "catalog.json"));
    auto person = nlohmann::json::parse(Engine::ReadFile(real / "Catalog/persons/mira.json"));
    for (int i = 0; i < kExtraPersons; ++i) {
        const std::string id = PersonId(i);
        person["_hash"]["_str"] = id;
        std::ofstream(out / "Catalog/persons" / (id + ".json")) << person.dump();
        catalog["entries"].push_back({{"address", "persons/" + id}, {"path", "Catalog/persons/" + id + ".json"}, {"labels", {"demo"}}});
    }
    std::ofstream(out / "catalog.json") << catalog.dump(1);
    return out;
}

template <class Task>
void Await(Engine::FrontEnd& screen, const Task& task) {
    for (int i = 0; i < 10000 && !task.IsCompleted(); ++i) screen.RunFrame();
    if (!task.IsCompleted()) throw std::runtime_error("a story command did not complete");
}

double Micros(std::chrono::steady_clock::duration d) { return std::chrono::duration<double, std::micro>(d).count(); }

void DialogTap(benchmark::State& state) {
    const fs::path root = fs::temp_directory_path() / ("kalvo-bench-tap-" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::create_directories(root);
    const fs::path content = ContentWithPersons(root);
    const fs::path data = g_dataDir.empty() ? root / "data" : fs::path(g_dataDir);
    fs::create_directories(data);
    Engine::Paths::SetDataDir(data.string());
    // The game logs every line it shows; here into the data folder, as the terminal mode does.
    std::FILE* log = std::fopen((data / "kalvo.log").c_str(), "a");
    if (log) Engine::Log::SetDefaultOutput(log);
    Engine::Resources::SetContentDir(content.string());
    Kalvo::App::RegisterGameTypes();

    Engine::FrontEndOptions o;
    o.width = 540;
    o.height = 960;
    o.spriteDir = content.string();
    auto screen = Engine::FrontEnd::Create(Engine::FrontEndKind::Headless, o);
    screen->ConfigureClock();
    screen->Attach();
    {
        Engine::Scenes().LoadAdditive(Kalvo::App::kStartScene);
        Kalvo::App::MakeGameSetup().createManagers();
        Engine::Scenes().LoadAdditive("Scenes/GameUI.scene");
        auto& files = *Kalvo::Managers::Manager::Files();
        auto& restore = *Kalvo::Managers::Manager::Restore();
        files.SetStory("bench");
        files.SetDefaultProfile(Engine::ReadFile(content / "Catalog/story/default-profile.json"));
        restore.RestoreUserProfile();
        Kalvo::Managers::InkManager ink(Engine::ReadFile(KALVO_SOURCE_DIR "/bench/data/talk.json"));
        restore.RestoreCurrent();
        restore.RestoreStoryProfile();
        std::vector<std::string> persons(std::begin(kSpeakers), std::end(kSpeakers));
        for (int i = 0; i < kExtraPersons; ++i) persons.push_back(PersonId(i));
        for (const auto& id : persons) {
            auto* manager = Kalvo::Managers::Manager::Person();
            auto fetch = manager->FetchAsync(Kalvo::Utils::SHash(id));
            Await(*screen, fetch);
            fetch.Result();
            manager->GetSharedState(Kalvo::Utils::SHash(id));
        }

        auto commands = ink.GetEnumerator();
        commands.MoveNext();
        auto current = commands.Current();
        auto running = current->ExecuteAsync({});
        std::vector<double> totals, saves, builds, setups;
        using Clock = std::chrono::steady_clock;
        for (auto _ : state) {
            // The line waits on screen; the tap ends it once its animations have played.
            for (int i = 0; i < 60; ++i) screen->RunFrame();
            dynamic_cast<Kalvo::Model::Ink::IAutoclick&>(*current).DoClick();
            Await(*screen, running);
            running.Result();

            const auto t0 = Clock::now();
            if (current->WillPostSaveProgress()) restore.SaveCurrent();
            const auto t1 = Clock::now();
            if (!commands.MoveNext()) throw std::runtime_error("the story ended");
            current = commands.Current();
            const auto t2 = Clock::now();
            running = current->ExecuteAsync({});
            screen->RunFrame();
            const auto t3 = Clock::now();

            state.SetIterationTime(std::chrono::duration<double>(t3 - t0).count());
            totals.push_back(Micros(t3 - t0));
            saves.push_back(Micros(t1 - t0));
            builds.push_back(Micros(t2 - t1));
            setups.push_back(Micros(t3 - t2));
        }
        auto percentile = [](std::vector<double> v, double p) {
            std::sort(v.begin(), v.end());
            return v.empty() ? 0.0 : v[std::min(v.size() - 1, static_cast<std::size_t>(p * static_cast<double>(v.size())))];
        };
        auto sum = [](const std::vector<double>& v) {
            double s = 0;
            for (double x : v) s += x;
            return s;
        };
        const double all = std::max(sum(totals), 1e-9);
        state.counters["p50_us"] = percentile(totals, 0.50);
        state.counters["p99_us"] = percentile(totals, 0.99);
        state.counters["save_p99_us"] = percentile(saves, 0.99);
        state.counters["save_share_pct"] = 100.0 * sum(saves) / all;
        state.counters["build_share_pct"] = 100.0 * sum(builds) / all;
        state.counters["setup_share_pct"] = 100.0 * sum(setups) / all;
        files.Flush();  // the folder goes next
    }
    screen.reset();
    Engine::Log::SetDefaultOutput(nullptr);
    if (log) std::fclose(log);
    fs::remove_all(root);
}
BENCHMARK(DialogTap)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(600);

}  // namespace

int main(int argc, char** argv) {
    std::vector<char*> rest{argv[0]};
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--data-dir") == 0 && i + 1 < argc) g_dataDir = argv[++i];
        else rest.push_back(argv[i]);
    }
    int n = static_cast<int>(rest.size());
    benchmark::Initialize(&n, rest.data());
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
}
