#pragma once
// Where the screen-effect tracks find their effects: the post-processing volume on the object
// tagged "PostProccessRoot", and the black screen fades are drawn with.
#include <memory>

#include "engine/fx/PostProcessVolume.h"

namespace Kalvo::Controller {

// Write-only fade: 0 clear, 1 black.
class IBlackScreener {
public:
    virtual ~IBlackScreener() = default;
    virtual void AlphaBlack(float alpha) = 0;
};

class PostProcessProvider {
public:
    // The volume on the tagged object; nullptr when no object carries the tag. A tagged object
    // without a volume is a set-up fault (an assertion).
    static Engine::PostProcessVolume* FindVolume();
    // The UI overlay's black screen when the start scene's UI is loaded, else the volume's
    // exposure fade (authoring and tests without the UI); nullptr with neither.
    static std::unique_ptr<IBlackScreener> GetBlackScreen();
};

}  // namespace Kalvo::Controller
