#pragma once
// The in-game menu: an open button that slides the entries in (back to the hub, wardrobe, garage,
// the history of the lines read, share a screenshot, the reading settings) and closes them again by itself after a while. The gameplay flow listens to
// its events and says per story line whether the customization entries are offered.
#include <vector>

#include "engine/async/CancellationToken.h"
#include "engine/async/Connection.h"
#include "engine/async/Event.h"
#include "engine/async/Routine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/ui/BackStack.h"
#include "engine/ui/Button.h"
#include "game/ui/UITwinerTimelinePanel.h"

namespace Kalvo::View::DialogSystem {

class GameMenuPanel final : public UITwinerTimelinePanel {
public:
    // The file name a shared screenshot gets, and how much larger than the screen it is drawn.
    static constexpr const char* kShareFileName = "Image.png";
    static constexpr int kShareScale = 2;
    // The open button comes back this long (game time) after the menu is shown.
    static constexpr float kOpenButtonDelay = 2;

    float _closeTimeout = 5;

    // Wardrobe and garage when true (the garage pressable once a car is chosen), the
    // "not available" note when false.
    void ShowGarageWardrobeButtons(bool value);
    // The token of the menu's own transitions and close timer.
    void SetCancellationToken(Engine::CancellationToken token) { _token = token; }
    // Slides the entries in, then closes them after `_closeTimeout` s unless the token is cancelled.
    Engine::Task<> ShowAsync(Engine::CancellationToken token) override;
    Engine::Task<> HideAsync(Engine::CancellationToken token) override;
    void Hide() override;
    // Whether the entries are in (or coming in).
    bool IsShown() const { return _shown; }

    Engine::Event<> OnWardrobeClicked, OnGarageClicked, OnBackClicked;

    void Fields(Engine::Visitor& v) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    static Engine::Routine CloseLater(Engine::Ref<GameMenuPanel> self, float seconds, int show);
    static Engine::Routine ShowOpenLater(Engine::Ref<Engine::GameObject> open, float seconds);
    void Share();
    void OpenHistory();
    void OpenReadingSettings();

    Engine::Ref<Engine::Button> _open, _back, _wardrobe, _garage, _history, _share, _settings;
    Engine::Ref<Engine::GameObject> _custUnavailable;
    Engine::CancellationToken _token;
    std::vector<Engine::Connection> _connections;
    Engine::BackStack::Entry _escape;
    bool _shown = false;
    int _shows = 0;  // how often it was shown, so a close timer knows its own showing
};

}  // namespace Kalvo::View::DialogSystem
