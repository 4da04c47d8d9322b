#pragma once
// The video-advertising service: initialize once, load a placement, show it, and hear the outcome
// through its events. This local implementation plays a full-screen advert scene of our own with
// a countdown; how each step ends comes from its settings (or "adverts.json" in the config folder).
#include <string>
#include <string_view>

#include "engine/async/Event.h"
#include "engine/serialize/Visitor.h"

namespace Engine {

enum class AdvertShowResult { Failed = 0, Skipped = 1, Finished = 2 };
const char* ToString(AdvertShowResult result);

struct AdvertSettings {
    // "watch": the player decides (waiting to the end finishes, Skip skips); "finished",
    // "skipped" or "failed": the advert ends that way by itself.
    std::string outcome = "watch";
    double seconds = 5;          // length of the advert
    double skippableAfter = 3;   // when its Skip button appears
    double initSeconds = 0.25;   // time the service takes to initialize, and to load a placement
    double loadSeconds = 0.25;
    bool failInitialization = false;
    bool failLoading = false;
    std::string scene = "Scenes/Advert.scene";

    void Fields(Visitor& v) {
        v("outcome", outcome)("seconds", seconds)("skippableAfter", skippableAfter)("initSeconds", initSeconds)(
            "loadSeconds", loadSeconds)("failInitialization", failInitialization)("failLoading", failLoading)(
            "scene", scene);
    }
};

class AdvertService {
public:
    // Callbacks, raised on the main loop.
    static Event<>& OnInitializationComplete();
    static Event<const std::string& /*error*/, const std::string& /*message*/>& OnInitializationFailed();
    static Event<const std::string& /*placement*/>& OnLoaded();
    static Event<const std::string&, const std::string& /*error*/, const std::string& /*message*/>& OnFailedToLoad();
    static Event<const std::string&>& OnReady();
    static Event<const std::string&, const std::string& /*message*/>& OnShowError();
    static Event<const std::string&>& OnShowStart();
    static Event<const std::string&, AdvertShowResult>& OnShowFinished();

    // Replaces the settings (the file is not read afterwards); Engine::Reset restores defaults.
    static void Configure(const AdvertSettings& settings);
    static const AdvertSettings& Settings();

    // Completes after initSeconds of real time; an empty game id fails.
    static void Initialize(std::string_view gameId, bool testMode, bool perPlacementLifecycle);
    static bool IsInitialized();
    static bool IsReady(std::string_view placement);
    static void Load(std::string_view placement);
    // Plays a loaded placement once; its load is used up.
    static void Show(std::string_view placement);
    // True while an advert is on screen.
    static bool IsShowing();
};

}  // namespace Engine
