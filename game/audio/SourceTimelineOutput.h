#pragma once
// Routes a timeline's audio source into the main mixer's "Master/timeline" group, so timeline
// sound follows the master mute.
#include "engine/scene/Component.h"

namespace Kalvo::Audio {

class SourceTimelineOutput : public Engine::Component {
public:
    // Needs an AudioSource on its object and the mixer "main-amixer" with that group.
    void Awake() override;
};

}  // namespace Kalvo::Audio
