#pragma once
// The full-screen black overlay of the start scene, as the scene loader uses it around garage and
// wardrobe transitions. UIOverlayBlackScreen implements it; found under the "InitUIRoot" tag.
#include "engine/async/CancellationToken.h"
#include "engine/async/Task.h"

namespace Kalvo::View {

class IBlackScreenOverlay {
public:
    virtual ~IBlackScreenOverlay() = default;
    // Fades to black and completes.
    virtual Engine::Task<> ShowAsync(Engine::CancellationToken token) = 0;
    // Fades from black, hides the overlay and completes.
    virtual Engine::Task<> HideAsync(Engine::CancellationToken token) = 0;
};

}  // namespace Kalvo::View
