#pragma once
// A routine wait that holds while an audio source plays; outside play mode it does not wait.
#include "engine/async/Routine.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/Ref.h"

namespace Kalvo {

class WaitForAudio final : public Engine::CustomWait {
public:
    explicit WaitForAudio(Engine::AudioSource& source) : _source(source) {}

    bool KeepWaiting() override;

private:
    Engine::Ref<Engine::AudioSource> _source;
};

}  // namespace Kalvo
