#pragma once
// The bot's hands and eyes on the dialog screen: finds the buttons a player would press in the
// scene graph below the UI root and taps them through the front end, as a finger would.
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/FrontEnd.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "game/flow/Tags.h"
#include "game/story/EGesture.h"

namespace Kalvo::Autoplay {

class ScreenBot {
public:
    // A player does not tap twice in a blink.
    static constexpr float kTapEverySeconds = 0.5f;

    explicit ScreenBot(Engine::FrontEnd& frontEnd) : _frontEnd(frontEnd) {}

    // The headless screen the bot plays on, its clock set up and attached; none, with `error`, when it cannot open.
    static std::unique_ptr<Engine::FrontEnd> OpenHeadless(std::string& error);

    // The continue button of the line on screen: a "Continue" button taking touches, the topmost one.
    static Engine::Button* ContinueButton();
    // The names of the buttons a tap can reach now, for a report of where a play got stuck.
    static std::string PressableNames();
    // The OK button of a popup on screen (the missing-coins popup of a premium option), if any.
    static Engine::Button* PopupOk();
    // The pressable button named `name` (the episode-end popup's "Menu"), if one is on screen.
    static Engine::Button* Named(const std::string& name);
    // The pressable button named `name` below `root`, if any.
    static Engine::Button* NamedIn(Engine::GameObject& root, const std::string& name);
    // The components of type T shown below the interface roots, in drawing order.
    template <class T>
    static std::vector<T*> Shown() {
        std::vector<T*> out;
        for (auto* root : Engine::Scenes().FindGameObjectsWithTag(Const::Tags::UIRoot))
            for (auto* c : root->GetComponentsInChildren<T>(false))
                if (c->gameObject().activeInHierarchy()) out.push_back(c);
        return out;
    }
    // The close button of an advert that has played to its end, if one is on screen.
    static Engine::Button* AdvertClose();
    // The pressable button on screen whose label reads `label` (and, on a premium option, its price).
    static Engine::Button* ButtonLabelled(const std::string& label);
    // The next move in a minigame on screen, or nullptr while it shows nothing to press: the
    // popup's OK (then the next car), the trash tap, or stepping `carSteps` cars on and taking
    // that one. `carSteps` counts down as the bot steps.
    Engine::Button* MinigameMove(int& carSteps);
    // A press and release at the centre of the button's last drawn rectangle, with the next frame's input.
    void Tap(const Engine::Button& button);
    // Taps and gestures begun so far: a play that taps nothing for long is stuck.
    long long actions() const { return _actions; }
    // Performs the gesture that answers option `option` of the gesture widget on screen (0: the
    // tap or the one-way swipe, or the left side of a two-way swipe; 1: its right side); false
    // when no widget for it takes touches now.
    bool Gesture(Model::Ink::EGesture gesture, int option);
    // Feeds the next queued pointer event of a gesture: a finger moves once per frame.
    void Step();

private:
    void Swipe(float fromX, float toX, float y);

    Engine::FrontEnd& _frontEnd;
    std::deque<Engine::InputEvent> _pending;
    long long _actions = 0;
};

}  // namespace Kalvo::Autoplay
