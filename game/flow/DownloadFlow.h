#pragma once
// Between the hub and every episode: makes sure the shipped story's remote content is on the
// device. A pending download is announced with its size, then runs with hints and progress; a
// failed one, or one that cannot start offline, shows the connection error, whose retry runs it
// again and whose other button goes back to the hub instead of into the episode.
#include <set>
#include <string>

#include "engine/scene/Ref.h"
#include "game/flow/SpecialSceneFlowable.h"
#include "game/hub/UIHintsPanel.h"

namespace Kalvo::Model::Flowables {

class DownloadFlow final : public SpecialSceneFlowable {
public:
    static constexpr int kHintCount = 11;
    // Labels known to be wholly on the device in this run.
    static inline std::set<std::string> cachedBundleSet;

    ESpecialScenes SceneType() const override { return ESpecialScenes::Download; }
    Engine::Task<> FlowAsync(Engine::CancellationToken token) override;
    std::string Name() const override { return "DownloadFlow"; }
    // False once the player gave up on a failed download: the loop returns to the hub.
    bool ContinuesLoop() const override { return _ready; }

    // True when the label's content is on the device; false when the player chose the hub.
    Engine::Task<bool> PreloadDependenciesAsync(std::string storyLabel, Engine::CancellationToken token);

private:
    // Answers whether to try again.
    Engine::Task<bool> ShowDownloadErrorAsync(std::string why, Engine::CancellationToken token);

    Engine::Ref<View::UIHintsPanel> _uiHint;
    bool _ready = true;
};

}  // namespace Kalvo::Model::Flowables
