// Loading the user profile at start: reading "/uprof.dt" and applying it, with ever more analytics
// checkpoints in it. The time grows with the number of entries, not with its square (the step
// from 10,000 to 100,000 is the caches running out). Arg: the number of entered scenes.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/core/Log.h"
#include "game/persistence/FileManager.h"
#include "game/persistence/ProfileManager.h"
#include "game/persistence/RestoreManager.h"

namespace fs = std::filesystem;
using Kalvo::Managers::FileManager;

namespace {

void RestoreUserProfile(benchmark::State& state) {
    Engine::Log::SetSink([](Engine::LogLevel, std::string_view, const Engine::GameObject*) {});
    const fs::path dir = fs::temp_directory_path() / ("kalvo-bench-uprof-" + std::to_string(::getpid()));
    {
        FileManager files(dir);
        Kalvo::Managers::RestoreManager restore;
        Kalvo::Managers::ProfileManager profile;
        Kalvo::Model::UserProfileSnapshot s;
        for (std::int64_t i = 0; i < state.range(0); ++i) s.enteredScenes.push_back("checkpoint_" + std::to_string(i));
        files.Write(s, FileManager::EType::ProfileUser);
        for (auto _ : state) restore.RestoreUserProfile();
        state.SetComplexityN(state.range(0));
    }
    fs::remove_all(dir);
    Engine::Log::SetSink({});
}

}  // namespace

BENCHMARK(RestoreUserProfile)->RangeMultiplier(10)->Range(1'000, 1'000'000)->Complexity()->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
