/*
 * Caches the timelines below this object by name and keeps one of them active, to which play and
 * skip calls are forwarded. Selecting a timeline pauses the previous one and forgets its section
 * and saved time. OnDisable saves the active timeline's time only while a section name is
 * recorded, and OnEnable sets that time again. With nothing selected, Active selects the first
 * child on demand.
 */
#include "game/cinematics/TimelinesController.h"

#include <charconv>

#include "engine/core/Errors.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/core/CLog.h"

namespace Kalvo::Controller {

KALVO_REGISTER_COMPONENT(TimelinesController);

void TimelinesController::Init() {
    if (_inited) return;
    // Set before the scan, so the children are read once; a timeline added later is not in the
    // cache.
    _inited = true;
    for (LoopController* c : gameObject().GetComponentsInChildren<LoopController>(true)) {
        Utils::SHash key(c->gameObject().name());
        if (Find(key))
            throw Engine::ArgumentError("An item with the same key has already been added. Key: " + c->gameObject().name());
        _controllerCache.emplace_back(key, Engine::Ref<LoopController>(c));
    }
}

LoopController* TimelinesController::Find(const Utils::SHash& key) const {
    for (const auto& [k, c] : _controllerCache)
        if (k == key) return c.get();
    return nullptr;
}

LoopController* TimelinesController::Active() {
    // The child is selected by name, so that name must be in the cache or SelectTimeline throws.
    if (!_active_ && transform().childCount() > 0) SelectTimeline(transform().GetChild(0)->gameObject().name());
    return _active_.get();
}

void TimelinesController::SelectTimeline(const std::string& timelineName) {
    Init();
    // Pausing and clearing come before the lookup: an unknown name throws with the old timeline
    // paused but still the active one.
    if (LoopController* a = _active_.get()) a->Pause();
    _activePlayingTime = -1;
    _playingSectionName.clear();
    LoopController* found = timelineName.empty() ? nullptr : Find(Utils::SHash(timelineName));
    if (!found) {
        const Engine::Scene* scene = gameObject().scene();
        throw Engine::InvalidOperationError("found not timeline with id '" + timelineName +
                                            "'. Avalable timelines are: '" + GetTimelineName() + "'. Scene: '" +
                                            (scene ? scene->name() : std::string()) + "'");
    }
    _active_ = found;
}

void TimelinesController::Play(const std::string& sectionName, bool waitForExitTime) {
    _playingSectionName = sectionName;
    if (LoopController* a = Active()) a->Play(sectionName, waitForExitTime);
    else throw Engine::InvalidOperationError("no timeline below '" + gameObject().name() + "'");
}

Engine::Task<> TimelinesController::PlayAsync(const std::string& sectionName, bool waitForExitTime,
                                              Engine::CancellationToken token) {
    _playingSectionName = sectionName;
    LoopController* a = Active();
    // This method is no coroutine, so the error reaches the caller at the call itself and not when
    // the task is awaited.
    if (!a) throw Engine::InvalidOperationError("no timeline below '" + gameObject().name() + "'");
    return a->PlayAsync(sectionName, waitForExitTime, token);
}

void TimelinesController::SkipToEnd() {
    LoopController* a = Active();
    // Only a playing timeline can jump to its end; an idle one leads to a log entry and no
    // exception.
    if (a && a->IsPlaying()) {
        a->JumpToEnd();
        return;
    }
    CLog::Error("No active timeline section playing (fix button accessibility)");
}

std::string TimelinesController::GetTimelineName() {
    Init();
    std::string out;
    for (const auto& [k, c] : _controllerCache) {
        if (!out.empty()) out += " | ";
        out += k.ToString();
    }
    return out;
}

void TimelinesController::OnDisable() {
    LoopController* a = _active_.get();
    // While the scene is torn down the player may already be gone.
    const bool hasPlayer = a && a->gameObject().GetComponent<Engine::PlayableDirector>();
    // -1 stands for nothing to restore. Both a recorded section and a living player are needed
    // before CurrentTime is read.
    _activePlayingTime = !_playingSectionName.empty() && hasPlayer ? a->CurrentTime() : -1;
}

void TimelinesController::OnEnable() {
    // Zero counts as nothing to restore too, so a timeline disabled at its very start gets no
    // SetTime.
    if (_activePlayingTime <= 0) return;
    char buf[32];
    // to_chars writes no terminating zero, hence the string is built from a range. The shortest
    // form of a double fits in 32 characters, and on an error the range is empty.
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, _activePlayingTime);
    CLog::Info("Restoring timeline at " + std::string(buf, ec == std::errc() ? end : buf), "black");
    if (LoopController* a = Active()) a->SetTime(_activePlayingTime);
}

}  // namespace Kalvo::Controller
