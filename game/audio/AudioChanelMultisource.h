#pragma once
// A channel whose sounds overlap: a free source is reused, a new one is added when all are busy.
#include "game/audio/AudioChanel.h"

namespace Kalvo::Audio {

class AudioChanelMultisource : public AudioChanel {
public:
    // "*" or empty stops every source; a name stops the first source playing that clip.
    void Stop(float fadeTime, const std::string& clipName) override;

protected:
    SourceController& GetController() override;
};

}  // namespace Kalvo::Audio
