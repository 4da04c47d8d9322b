#pragma once
// A progress bar made of equal segments built from a template: filled, empty and "difference"
// segments (a gain shown on top of the current progress).
#include <vector>

#include "engine/math/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Image.h"
#include "game/ui/IProgressBar.h"

namespace Kalvo::View {

class ProgressBarSegmented : public Engine::Component, public IProgressBar {
public:
    // Rebuilds the segments: removes the bar's children and adds `_segmentCount` copies.
    void Setup();
    void SetProgress(float value) override;
    void SetProgress(float value, float value2);
    const std::vector<Engine::Ref<Engine::Image>>& Segments() const { return _segments; }
    // The template of one segment; the next Setup builds from it.
    void SetSource(Engine::Image* source) { _segmentSource = source; }
    const Engine::Color& Foreground() const { return _foreground; }
    const Engine::Color& Background() const { return _background; }
    const Engine::Color& Difference() const { return _difference; }

    void Fields(Engine::Visitor& v) override {
        v("_segmentSource", _segmentSource)("_segmentCount", _segmentCount)("_dist", _dist)("_background",
                                                                                           _background)(
            "_foreground", _foreground)("_difference", _difference);
    }

protected:
    void Awake() override;

private:
    Engine::Ref<Engine::Image> _segmentSource;
    int _segmentCount = 10;
    float _dist = 10;
    Engine::Color _background{0.2f, 0.2f, 0.2f, 1}, _foreground{1, 1, 1, 1}, _difference{1, 0.8f, 0.2f, 1};
    std::vector<Engine::Ref<Engine::Image>> _segments;
    bool _isInited = false;
};

}  // namespace Kalvo::View
