// Our ink runtime on the benchmark stories: load time, lines per second, state round trip and the
// peak memory of a kalvo-ink play-through. scripts/bench-ink runs it beside the JS runtime.
//
// Stories are read from $KALVO_INK_BENCH_DATA (default bench/data); kalvo-ink is looked for in
// $KALVO_INK_CLI, then in this program's build folder (bin/kalvo-ink).
#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "ink/runtime/Story.h"

namespace fs = std::filesystem;

namespace {

const char* const kStories[] = {"large_story", "episode_story"};

fs::path DataDir() {
    const char* dir = std::getenv("KALVO_INK_BENCH_DATA");
    return dir && *dir ? fs::path(dir) : fs::path("bench") / "data";
}

const std::string& StoryJson(const std::string& name) {
    static std::vector<std::pair<std::string, std::string>> cache;
    for (const auto& [key, text] : cache) {
        if (key == name) return text;
    }
    const fs::path path = DataDir() / (name + ".json");
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "cannot read %s (run tools/ink/gen-large-story.mjs)\n", path.string().c_str());
        std::exit(2);
    }
    std::ostringstream text;
    text << in.rdbuf();
    cache.emplace_back(name, text.str());
    return cache.back().second;
}

// Plays one line, or takes the next deterministic pick (k-th choice point: k % count), or restarts
// at the end. Returns false when it restarted instead of playing.
struct Player {
    Ink::Story& story;
    int picks = 0;
    size_t lines = 0;

    bool Step() {
        if (story.canContinue()) {
            benchmark::DoNotOptimize(story.Continue());
            benchmark::DoNotOptimize(story.currentTags());
            ++lines;
            return true;
        }
        const auto choices = story.currentChoices();
        if (!choices.empty()) {
            story.ChooseChoiceIndex(picks++ % static_cast<int>(choices.size()));
            return true;
        }
        story.ResetState();
        story.state().storySeed = 0;
        picks = 0;
        return false;
    }

    void PlayLines(size_t n) {
        const size_t target = lines + n;
        while (lines < target) Step();
    }
};

void Load(benchmark::State& state, std::string name) {
    const std::string& json = StoryJson(name);
    for (auto _ : state) {
        auto story = std::make_unique<Ink::Story>(json);
        benchmark::DoNotOptimize(story.get());
        // Freeing the story is not part of loading it (the JS runtime's collector does it later).
        state.PauseTiming();
        story.reset();
        state.ResumeTiming();
    }
}

void PlayLines(benchmark::State& state, std::string name) {
    Ink::Story story(StoryJson(name));
    story.state().storySeed = 0;
    Player player{story};
    player.PlayLines(2000);
    const size_t before = player.lines;
    for (auto _ : state) player.Step();
    state.counters["lines_per_s"] = benchmark::Counter(double(player.lines - before), benchmark::Counter::kIsRate);
}

void StateRoundTrip(benchmark::State& state, std::string name) {
    Ink::Story story(StoryJson(name));
    story.state().storySeed = 0;
    Player player{story};
    player.PlayLines(5000);
    size_t bytes = 0;
    for (auto _ : state) {
        const std::string saved = story.state().ToJson();
        bytes = saved.size();
        story.state().LoadJson(saved);
    }
    state.counters["state_bytes"] = double(bytes);
}

fs::path CliPath() {
    if (const char* cli = std::getenv("KALVO_INK_CLI"); cli && *cli) return cli;
    std::error_code error;
    const fs::path build = fs::read_symlink("/proc/self/exe", error).parent_path().parent_path();
    return build / "bin" / "kalvo-ink";
}

// The picks of one play-through from the start, by the same rule as the line benchmark.
std::string PlayThroughPicks(const std::string& json, size_t& lines) {
    Ink::Story story(json);
    story.state().storySeed = 0;
    std::string picks;
    int count = 0;
    lines = 0;
    for (;;) {
        while (story.canContinue()) {
            story.Continue();
            ++lines;
        }
        const auto choices = story.currentChoices();
        if (choices.empty()) break;
        const int index = count++ % static_cast<int>(choices.size());
        picks += (picks.empty() ? "" : ",") + std::to_string(index);
        story.ChooseChoiceIndex(index);
    }
    return picks;
}

// Starts programs and reports their peak memory. Linux carries a process's peak RSS over fork and
// exec, so programs are started from this small helper, forked before any story is loaded, and not
// from the benchmark process itself.
class Spawner {
public:
    struct Result {
        int status = -1;
        long maxRssKiB = 0;
    };

    Spawner() {
        int requests[2], replies[2];
        if (pipe(requests) != 0 || pipe(replies) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            close(requests[1]);
            close(replies[0]);
            Serve(requests[0], replies[1]);
            _exit(0);
        }
        close(requests[0]);
        close(replies[1]);
        toHelper_ = requests[1];
        fromHelper_ = replies[0];
    }

    ~Spawner() {
        if (pid_ <= 0) return;
        close(toHelper_);
        close(fromHelper_);
        waitpid(pid_, nullptr, 0);
    }

    // Runs argv[0] with the arguments, its output thrown away.
    Result Run(const std::vector<std::string>& argv) {
        Result result;
        if (pid_ <= 0) return result;
        std::string request;
        for (const auto& arg : argv) request += arg + '\0';
        const size_t size = request.size();
        if (!WriteAll(toHelper_, &size, sizeof size) || !WriteAll(toHelper_, request.data(), size) ||
            !ReadAll(fromHelper_, &result, sizeof result)) {
            result.status = -1;
        }
        return result;
    }

private:
    static bool WriteAll(int fd, const void* data, size_t size) {
        const char* p = static_cast<const char*>(data);
        while (size > 0) {
            const ssize_t n = write(fd, p, size);
            if (n <= 0) return false;
            p += n;
            size -= size_t(n);
        }
        return true;
    }

    static bool ReadAll(int fd, void* data, size_t size) {
        char* p = static_cast<char*>(data);
        while (size > 0) {
            const ssize_t n = read(fd, p, size);
            if (n <= 0) return false;
            p += n;
            size -= size_t(n);
        }
        return true;
    }

    static void Serve(int requests, int replies) {
        size_t size = 0;
        while (ReadAll(requests, &size, sizeof size)) {
            std::string request(size, '\0');
            if (!ReadAll(requests, request.data(), size)) return;
            std::vector<char*> argv;
            for (size_t at = 0; at < request.size(); at = request.find('\0', at) + 1) argv.push_back(&request[at]);
            argv.push_back(nullptr);
            Result result;
            const pid_t child = fork();
            if (child == 0) {
                const int null = open("/dev/null", O_WRONLY);
                dup2(null, STDOUT_FILENO);
                execv(argv[0], argv.data());
                _exit(127);
            }
            rusage usage{};
            if (child > 0 && wait4(child, &result.status, 0, &usage) == child) result.maxRssKiB = usage.ru_maxrss;
            if (!WriteAll(replies, &result, sizeof result)) return;
        }
    }

    pid_t pid_ = -1;
    int toHelper_ = -1;
    int fromHelper_ = -1;
};

Spawner* spawner = nullptr;

// One load and one play-through in a fresh kalvo-ink process; reports its max RSS.
void PeakMemory(benchmark::State& state, std::string name) {
    const fs::path cli = CliPath();
    const fs::path story = DataDir() / (name + ".json");
    if (!fs::exists(cli)) {
        state.SkipWithError(("kalvo-ink not found at " + cli.string() + " (set KALVO_INK_CLI)").c_str());
        for (auto _ : state) {}
        return;
    }
    size_t lines = 0;
    const std::string picks = PlayThroughPicks(StoryJson(name), lines);
    Spawner::Result result;
    for (auto _ : state) {
        result = spawner->Run({cli.string(), "play", fs::absolute(story).string(), "--choices", picks});
    }
    if (!WIFEXITED(result.status) || WEXITSTATUS(result.status) != 0) {
        state.SkipWithError(("kalvo-ink play failed with status " + std::to_string(result.status)).c_str());
    }
    state.counters["max_rss_mib"] = double(result.maxRssKiB) / 1024.0;
    state.counters["lines"] = double(lines);
}

}  // namespace

int main(int argc, char** argv) {
    Spawner helper;
    spawner = &helper;
    // Registered first, with one iteration each: the first loads in this process.
    for (const char* name : kStories) {
        benchmark::RegisterBenchmark((std::string("FirstLoad/") + name).c_str(), Load, std::string(name))
            ->Iterations(1)->Unit(benchmark::kMillisecond);
    }
    for (const char* name : kStories) {
        benchmark::RegisterBenchmark((std::string("Load/") + name).c_str(), Load, std::string(name))
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark((std::string("PlayLines/") + name).c_str(), PlayLines, std::string(name));
        benchmark::RegisterBenchmark((std::string("StateRoundTrip/") + name).c_str(), StateRoundTrip,
                                     std::string(name))->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark((std::string("PeakMemory/") + name).c_str(), PeakMemory, std::string(name))
            ->Iterations(1)->Unit(benchmark::kMillisecond);
    }
    // Read the files before anything is timed.
    for (const char* name : kStories) StoryJson(name);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
