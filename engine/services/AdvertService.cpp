/*
 * Simulates an advertising service on one shared state, with the order Initialize, then Load for a
 * placement, then Show, each answering through events. Initialize and Load finish in delayed
 * callbacks. Show loads the advert scene next to the running ones, finds an AdvertPlayer in it and
 * gives it a callback that unloads the scene and raises the finish event. A call made out of order
 * is answered by an error event through the main loop, not by a return value.
 */
#include "engine/services/AdvertService.h"

#include <filesystem>
#include <optional>
#include <set>

#include "engine/core/ExceptionText.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/ReadFile.h"
#include "engine/loop/Loop.h"
#include "engine/loop/Reset.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/serialize/JsonReader.h"
#include "engine/services/AdvertPlayer.h"

namespace Engine {

namespace {

struct State {
    std::optional<AdvertSettings> settings;
    bool initializing = false;
    bool initialized = false;
    // The transparent comparison lets IsReady and Show look up a string_view without building a
    // string.
    std::set<std::string, std::less<>> loaded;
    bool showing = false;
    // Callbacks scheduled before a reset must not reach the state after it.
    std::uint64_t generation = 0;
};

// The state is allocated once and never freed, so it stays usable while other statics are
// destroyed. The reset hook is registered by the first call only.
State& S() {
    static State& state = *new State;
    static const bool hooked [[maybe_unused]] = (AddResetHook([] {
        // The count is carried over the reset: from 4 it goes to 5. A plain State{} would put it
        // back to 0, and a callback from an earlier run could match again.
        const auto generation = state.generation + 1;
        state = State{};
        state.generation = generation;
    }), true);
    return state;
}

// The settings file of the config folder, once; defaults when it is absent or unreadable.
AdvertSettings& Current() {
    auto& s = S();
    if (!s.settings) {
        // The defaults are stored before the file is tried, so a missing or broken file is not
        // looked up again until a reset empties the settings.
        s.settings = AdvertSettings{};
        const auto file = Paths::ConfigDir() / "adverts.json";
        std::error_code ec;
        if (std::filesystem::exists(file, ec)) {
            try {
                FromJson(ReadFile(file), *s.settings);
            } catch (...) {
                Log::Write(LogLevel::Error, "advert settings '" + file.string() + "' ignored: " +
                                                ExceptionText(std::current_exception()));
            }
        }
    }
    return *s.settings;
}

// Runs `fn` later on the main loop, unless the engine was reset meanwhile.
void Later(double seconds, std::function<void()> fn) {
    const auto generation = S().generation;
    auto guarded = [generation, fn = std::move(fn)] {
        if (S().generation == generation) fn();
    };
    // Without a delay the callback still goes through the main loop's Post, so an error found
    // inside Load or Show reaches its listeners by the same route as a delayed result.
    if (seconds > 0) MainLoop().AddTimer(seconds, true, std::move(guarded));
    else MainLoop().Post(std::move(guarded));
}

void ShowError(const std::string& placement, std::string message) {
    Later(0, [placement, message = std::move(message)] { AdvertService::OnShowError()(placement, message); });
}

}  // namespace

const char* ToString(AdvertShowResult result) {
    switch (result) {
        case AdvertShowResult::Failed: return "FAILED";
        case AdvertShowResult::Skipped: return "SKIPPED";
        case AdvertShowResult::Finished: return "FINISHED";
    }
    return "?";
}

// This event and those below are allocated once and never freed, and they live outside State, so
// the reset hook in S() does not replace them.
Event<>& AdvertService::OnInitializationComplete() {
    static auto& e = *new Event<>;
    return e;
}
Event<const std::string&, const std::string&>& AdvertService::OnInitializationFailed() {
    static auto& e = *new Event<const std::string&, const std::string&>;
    return e;
}
Event<const std::string&>& AdvertService::OnLoaded() {
    static auto& e = *new Event<const std::string&>;
    return e;
}
Event<const std::string&, const std::string&, const std::string&>& AdvertService::OnFailedToLoad() {
    static auto& e = *new Event<const std::string&, const std::string&, const std::string&>;
    return e;
}
Event<const std::string&>& AdvertService::OnReady() {
    static auto& e = *new Event<const std::string&>;
    return e;
}
Event<const std::string&, const std::string&>& AdvertService::OnShowError() {
    static auto& e = *new Event<const std::string&, const std::string&>;
    return e;
}
Event<const std::string&>& AdvertService::OnShowStart() {
    static auto& e = *new Event<const std::string&>;
    return e;
}
Event<const std::string&, AdvertShowResult>& AdvertService::OnShowFinished() {
    static auto& e = *new Event<const std::string&, AdvertShowResult>;
    return e;
}

void AdvertService::Configure(const AdvertSettings& settings) { S().settings = settings; }

const AdvertSettings& AdvertService::Settings() { return Current(); }

// A call during or after a successful initialization is ignored and raises no event. After a
// failure both flags are false, so the caller may try again.
void AdvertService::Initialize(std::string_view gameId, bool testMode, bool perPlacementLifecycle) {
    auto& s = S();
    if (s.initialized || s.initializing) return;
    s.initializing = true;
    Log::Write(LogLevel::Info, "advert service: initializing '" + std::string(gameId) + "'" +
                                   (testMode ? " in test mode" : "") +
                                   (perPlacementLifecycle ? ", one load per show" : ""));
    // Success or failure is settled here, before the delay; a Configure call made while waiting no
    // longer changes it.
    const bool fails = Current().failInitialization || gameId.empty();
    const std::string reason = gameId.empty() ? "the game id is empty" : "initialization failed as configured";
    Later(Current().initSeconds, [fails, reason] {
        auto& st = S();
        // Both flags are brought up to date before their event is raised, so a failure handler can
        // call Initialize again and a completion handler can call Load at once.
        st.initializing = false;
        if (fails) {
            OnInitializationFailed()("INTERNAL_ERROR", reason);
            return;
        }
        st.initialized = true;
        OnInitializationComplete()();
    });
}

bool AdvertService::IsInitialized() { return S().initialized; }

bool AdvertService::IsReady(std::string_view placement) { return S().loaded.contains(placement); }

bool AdvertService::IsShowing() { return S().showing; }

void AdvertService::Load(std::string_view placement) {
    // The callbacks run after this call has returned, when the text behind the view may be gone,
    // so they capture a copy.
    const std::string p(placement);
    if (!S().initialized) {
        Later(0, [p] { OnFailedToLoad()(p, "INITIALIZE_FAILED", "the advertising service is not initialized"); });
        return;
    }
    const bool fails = Current().failLoading || p.empty();
    Later(Current().loadSeconds, [p, fails] {
        if (fails) {
            OnFailedToLoad()(p, "NO_FILL", "no advert is available for '" + p + "'");
            return;
        }
        // Inserted before the events, so a handler of OnLoaded already finds the placement ready.
        // Since this is a set, loading a placement twice before showing it still gives one show.
        S().loaded.insert(p);
        OnLoaded()(p);
        OnReady()(p);
    });
}

void AdvertService::Show(std::string_view placement) {
    auto& s = S();
    const std::string p(placement);
    if (!s.initialized) return ShowError(p, "the advertising service is not initialized");
    if (s.showing) return ShowError(p, "another advert is showing");
    const auto ready = s.loaded.find(placement);
    if (ready == s.loaded.end()) return ShowError(p, "placement '" + p + "' is not loaded");
    // The load is spent from here on: even when the scene cannot be loaded or has no player, the
    // placement needs a new Load.
    s.loaded.erase(ready);

    // A copy, so a Configure call during the advert does not change the one being played.
    const AdvertSettings settings = Current();
    // This outcome opens no scene and leaves `showing` false; the start and finish events follow
    // each other in one later callback.
    if (settings.outcome == "failed") {
        Later(0, [p] {
            OnShowStart()(p);
            OnShowFinished()(p, AdvertShowResult::Failed);
        });
        return;
    }
    Scene* scene = nullptr;
    try {
        scene = &Scenes().LoadAdditive(settings.scene);
    } catch (...) {
        return ShowError(p, "the advert scene cannot be loaded: " + ExceptionText(std::current_exception()));
    }
    AdvertPlayer* player = nullptr;
    // The first player found in the order of the root objects is used, and the remaining roots are
    // passed over.
    for (GameObject* root : scene->RootObjects())
        if (!player) player = root->GetComponentInChildren<AdvertPlayer>(true);
    if (!player) {
        Scenes().Unload(*scene);
        return ShowError(p, "the advert scene '" + settings.scene + "' has no AdvertPlayer");
    }
    // Set before OnShowStart, so a handler that calls Show again is told that another advert is
    // showing. Play comes after the event, which keeps start ahead of finish.
    s.showing = true;
    OnShowStart()(p);
    const auto generation = s.generation;
    // The callback keeps the serial, not the pointer: it also runs when the player is destroyed
    // with its scene, and a stored pointer might then be stale.
    const auto serial = scene->serial();
    player->Play(settings, [p, generation, serial](AdvertShowResult result) {
        // After a reset `showing` belongs to the new state, so an advert from before it changes
        // nothing and raises no finish event.
        if (S().generation != generation) return;
        S().showing = false;
        for (Scene* loadedScene : Scenes().Loaded())
            if (loadedScene->serial() == serial) Scenes().Unload(*loadedScene);
        OnShowFinished()(p, result);
    });
}

}  // namespace Engine
