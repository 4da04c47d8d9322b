#pragma once
// The bot's hands and eyes on the dialog screen: finds the buttons a player would press in the
// scene graph below the UI root and taps them through the front end, as a finger would.
#include <string>

#include "engine/render/FrontEnd.h"
#include "engine/ui/Button.h"

namespace Kalvo::Autoplay {

class ScreenBot {
public:
    explicit ScreenBot(Engine::FrontEnd& frontEnd) : _frontEnd(frontEnd) {}

    // The continue button of the line on screen: a "Continue" button taking touches, the topmost one.
    static Engine::Button* ContinueButton();
    // The pressable button on screen whose label reads `label`.
    static Engine::Button* ButtonLabelled(const std::string& label);
    // A press and release at the centre of the button's last drawn rectangle, with the next frame's input.
    void Tap(const Engine::Button& button);

private:
    Engine::FrontEnd& _frontEnd;
};

}  // namespace Kalvo::Autoplay
