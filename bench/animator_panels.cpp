// Frame cost of animator-driven panels on the headless loop: 50 panels of 40 child elements, each
// panel's animator (the shared panel controller) showing and hiding it in turn, staggered so that
// some panels are always mid-animation. Also a timeline player with 50 animation tracks.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorControllerLibrary.h"
#include "engine/core/InternedString.h"
#include "engine/loop/Loop.h"
#include "engine/loop/Reset.h"
#include "engine/scene/GameObject.h"
#include "engine/timeline/AnimationTrack.h"
#include "engine/timeline/PlayableDirector.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace {

// Also the number of tracks in the timeline benchmark. The panel benchmark has 50 x 40 = 2000
// elements below its panels.
constexpr int kPanels = 50;
constexpr int kElements = 40;

// Flips every panel between shown and hidden every 30 frames, each panel on its own phase.
struct Toggler : Engine::Component {
    // Set right after the component is added; Update uses it without a check.
    Engine::Animator* anim = nullptr;
    int phase = 0;
    int frame = 0;
    bool shown = false;
    void Update() override {
        // The count starts at 0, so panels 0 and 30 flip in the first update and panel 7 when
        // frame is 23, then 53. With 50 phases over 30 frames, one or two panels flip in each
        // frame.
        if ((frame++ + phase) % 30 != 0) return;
        shown = !shown;
        anim->SetTrigger(shown ? kShow : kHide);
    }
    // Interned once at start-up, which keeps the name look-up out of the measured updates.
    static inline const std::int32_t kShow = Engine::InternId("show");
    static inline const std::int32_t kHide = Engine::InternId("hide");
};

// One iteration is one tick of the whole loop. The resets at both ends keep this scene and the
// other benchmark's apart.
void AnimatedPanels(benchmark::State& state) {
    Engine::Reset();
    auto controller = Engine::AnimatorControllerLibrary::Load("Animations/Panel");
    for (int p = 0; p < kPanels; ++p) {
        Engine::GameObject& panel = Engine::GameObject::Create("Panel" + std::to_string(p));
        panel.AddComponent<Engine::RectTransform>();
        panel.AddComponent<Engine::CanvasGroup>();
        auto& anim = panel.AddComponent<Engine::Animator>();
        anim.SetController(controller);
        anim.keepAnimatorStateOnDisable = true;
        for (int e = 0; e < kElements; ++e)
            Engine::GameObject::Create("Element", &panel.transform()).AddComponent<Engine::RectTransform>();
        auto& t = panel.AddComponent<Toggler>();
        t.anim = &anim;
        t.phase = p;
    }
    // Two frames run untimed, so work done on the first frames stays out of the result.
    Engine::MainLoop().RunFrames(2);
    for (auto _ : state) Engine::MainLoop().Tick();
    Engine::Reset();
}

void TimelineAnimationTracks(benchmark::State& state) {
    Engine::Reset();
    Engine::GameObject& root = Engine::GameObject::Create("Cinematic");
    auto timeline = std::make_shared<Engine::TimelineAsset>();
    for (int i = 0; i < kPanels; ++i) {
        const std::string name = "Prop" + std::to_string(i);
        Engine::GameObject::Create(name, &root.transform());
        // The reference is good until the next emplace_back, which may move the tracks; each pass
        // uses just its own.
        Engine::TrackAsset& track = timeline->tracks.emplace_back();
        track.type = "Animation";
        track.binding = name;
        for (int c = 0; c < 4; ++c) {
            Engine::TimelineClip& clip = track.clips.emplace_back();
            // The clips run 0 to 3, 2.5 to 5.5, 5 to 8 and 7.5 to 10.5 seconds. Neighbours overlap
            // by 0.5, the length of the eases, so some frames have two clips active on a track.
            clip.start = c * 2.5;
            clip.duration = 3;
            clip.easeIn = clip.easeOut = 0.5;
            auto data = std::make_shared<Engine::AnimationClipData>();
            // Both curves last the clip's 3 seconds: halfway, at 1.5, the position is 5 and the
            // angle 45.
            data->clip.curves.push_back(
                {"", "Transform.localPosition.x", Engine::AnimationCurve::Linear(0, 0, 3, 10)});
            data->clip.curves.push_back(
                {"", "Transform.localEulerAngles.z", Engine::AnimationCurve::Linear(0, 0, 3, 90)});
            clip.data = data;
        }
    }
    auto& director = root.AddComponent<Engine::PlayableDirector>();
    // The library chooses the number of iterations, so a run may pass the last clip's end at 10.5
    // seconds; looping gives the later ticks clips to play as well.
    director.extrapolationMode = Engine::DirectorWrapMode::Loop;
    director.SetTimeline(timeline);
    Engine::MainLoop().RunFrames(2);
    for (auto _ : state) Engine::MainLoop().Tick();
    Engine::Reset();
}

}  // namespace

BENCHMARK(AnimatedPanels)->Unit(benchmark::kMicrosecond);
BENCHMARK(TimelineAnimationTracks)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
