#pragma once
// The advert scene's player: counts the advert down, offers Skip once it may be skipped and Close
// at the end, and reports how it ended once.
#include <functional>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/services/AdvertService.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Engine {

class AdvertPlayer final : public Component {
public:
    using Done = std::function<void(AdvertShowResult)>;

    // `outcome` as in AdvertSettings. `done` runs once, also when the scene goes away first
    // (as Failed).
    void Play(const AdvertSettings& settings, Done done);
    bool isPlaying() const { return static_cast<bool>(_done); }

    void Fields(Visitor& v) override;
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void End(AdvertShowResult result);
    void ShowCountdown(double remaining);

    Ref<Text> _countdown;
    Ref<Button> _skip;
    Ref<Button> _close;
    Ref<Image> _progress;  // filled as the advert plays
    Connection _skipClicked, _closeClicked;
    AdvertSettings _settings;
    Done _done;
    double _started = 0;
    int _shownSeconds = -1;
};

}  // namespace Engine
