#pragma once
// On a story scene's animation root: selects one of the timelines below it by name, forwards
// play requests to it, and keeps its time across a disable and enable of the scene.
#include <string>
#include <utility>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/cinematics/LoopController.h"
#include "game/core/SHash.h"

namespace Kalvo::Controller {

class TimelinesController : public Engine::Component {
public:
    // The selected timeline; the first child's when none is selected yet.
    LoopController* Active();
    void SetActive(LoopController* controller) { _active_ = controller; }
    void SelectTimeline(const std::string& timelineName);
    void Play(const std::string& sectionName, bool waitForExitTime);
    Engine::Task<> PlayAsync(const std::string& sectionName, bool waitForExitTime, Engine::CancellationToken token);
    void SkipToEnd();
    // Every timeline's name in map order, joined with " | ".
    std::string GetTimelineName();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Init();
    LoopController* Find(const Utils::SHash& key) const;

    std::vector<std::pair<Utils::SHash, Engine::Ref<LoopController>>> _controllerCache;
    bool _inited = false;
    double _activePlayingTime = -1;
    std::string _playingSectionName;
    Engine::Ref<LoopController> _active_;
};

}  // namespace Kalvo::Controller
