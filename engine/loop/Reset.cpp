/*
 * Tears the engine down in a fixed order, scenes first and registered hooks last, so hooks run
 * after the engine's own state is cleared.
 */
#include "engine/loop/Reset.h"

#include <vector>

#include "engine/async/Dispatcher.h"
#include "engine/async/RoutineScheduler.h"
#include "engine/async/TaskFrames.h"
#include "engine/core/App.h"
#include "engine/loop/Loop.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/Lifecycle.h"
#include "engine/scene/SceneManager.h"

namespace Engine {

namespace {

std::vector<std::function<void()>>& Hooks() {
    // Never destroyed, so the list stays valid during program exit.
    static auto& hooks = *new std::vector<std::function<void()>>;
    return hooks;
}

}  // namespace

void Reset() {
    Scenes().Clear();
    RoutineScheduler::Clear();
    Lifecycle::Clear();
    MainLoop().Reset();
    Dispatcher::Clear();
    TaskFrames::DestroyAll();
    // Drops whatever destroying the task frames may have posted.
    Dispatcher::Clear();
    Prefs::Discard();
    App::SetPlaying(false);
    for (auto& hook : Hooks()) hook();
}

void Shutdown() {
    // Must come before Reset, which discards preferences.
    if (Prefs::dirty()) Prefs::Save();
    Reset();
}

void AddResetHook(std::function<void()> hook) { Hooks().push_back(std::move(hook)); }

}  // namespace Engine
