/*
 * Finds buttons and gesture widgets in the live scene graph and turns the bot's decisions into
 * pointer input for the front end. The lookups share one test of what a finger could reach, except
 * the advert's close button, which has its own. A tap is injected at once, while a swipe is queued
 * in `_pending` and goes out one event per Step, so Step has to be called every frame for a swipe
 * to finish. Both raise `_actions`, by which a caller can tell that the play still moves.
 */
#include "app/kalvo-autoplay/ScreenBot.h"

#include <vector>

#include "engine/assets/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/dialog/InkChoiceGesturePanel.h"
#include "game/flow/Tags.h"

namespace Kalvo::Autoplay {

namespace {

// A button without an image passes, but one whose image ignores raycasts does not, as touches
// would go through it. The rectangle check also guarantees the RectTransform that Tap
// dereferences.
bool Pressable(const Engine::Button& button) {
    if (!button.interactable || !button.gameObject().activeInHierarchy()) return false;
    auto* rect = button.gameObject().GetComponent<Engine::RectTransform>();
    if (!rect || rect->screenRect().w <= 0 || rect->screenRect().h <= 0) return false;
    auto* image = button.gameObject().GetComponent<Engine::Image>();
    return !image || image->raycastTarget;
}

// Buttons a tap can reach now: shown, interactable, drawn with a size.
std::vector<Engine::Button*> PressableButtons() {
    // Keeps the scene's drawing order, which ContinueButton depends on to find the topmost button.
    std::vector<Engine::Button*> out;
    for (auto* root : Engine::Scenes().FindGameObjectsWithTag(Const::Tags::UIRoot))
        for (auto* button : root->GetComponentsInChildren<Engine::Button>(false))
            if (Pressable(*button)) out.push_back(button);
    return out;
}

View::DialogSystem::InkChoiceGesturePanel* GesturePanel() {
    for (auto* root : Engine::Scenes().FindGameObjectsWithTag(Const::Tags::UIRoot))
        for (auto* panel : root->GetComponentsInChildren<View::DialogSystem::InkChoiceGesturePanel>(false))
            if (panel->gameObject().activeInHierarchy()) return panel;
    return nullptr;
}

// The result points into the component's own rectangle, so use it straight away and don't keep it
// across frames.
const Engine::ScreenRect* DrawnRect(const Engine::Component* c) {
    if (!c || !c->gameObject().activeInHierarchy()) return nullptr;
    auto* rect = c->gameObject().GetComponent<Engine::RectTransform>();
    return rect && !rect->screenRect().empty() ? &rect->screenRect() : nullptr;
}

}  // namespace

std::unique_ptr<Engine::FrontEnd> ScreenBot::OpenHeadless(std::string& error) {
    Engine::FrontEndOptions screen;
    // Taken from the resources' content folder, so that folder must be set before the screen is
    // opened.
    screen.spriteDir = Engine::Resources::ContentDir().string();
    auto frontEnd = Engine::FrontEnd::Create(Engine::FrontEndKind::Headless, screen, &error);
    if (!frontEnd) return nullptr;
    frontEnd->ConfigureClock();
    frontEnd->Attach();
    return frontEnd;
}

// Runs through the whole list and keeps the last match, unlike Named, which stops at the first.
Engine::Button* ScreenBot::ContinueButton() {
    Engine::Button* found = nullptr;
    for (auto* button : PressableButtons())
        if (button->gameObject().name() == "Continue") found = button;  // later ones are drawn on top
    return found;
}

std::string ScreenBot::PressableNames() {
    std::string names;
    for (auto* button : PressableButtons()) names += (names.empty() ? "" : ", ") + button->gameObject().name();
    return names.empty() ? "none" : names;
}

Engine::Button* ScreenBot::PopupOk() { return Named("Ok"); }

Engine::Button* ScreenBot::Named(const std::string& name) {
    for (auto* button : PressableButtons())
        if (button->gameObject().name() == name) return button;
    return nullptr;
}

// Searching below one root keeps a popup's "Close" or "Right" from being confused with a button of
// the same name elsewhere on screen.
Engine::Button* ScreenBot::NamedIn(Engine::GameObject& root, const std::string& name) {
    for (auto* button : root.GetComponentsInChildren<Engine::Button>(false))
        if (button->gameObject().name() == name && Pressable(*button)) return button;
    return nullptr;
}

Engine::Button* ScreenBot::AdvertClose() {
    // The advert's scene is a screen of its own, outside the game's interface roots.
    auto* advert = Engine::GameObject::Find("AdvertRoot");
    if (!advert) return nullptr;
    for (auto* button : advert->GetComponentsInChildren<Engine::Button>(false))
        if (button->gameObject().name() == "Close" && button->gameObject().activeInHierarchy() && button->interactable)
            return button;
    return nullptr;
}

// Compares only the first characters, as many as the label has, so "Go home" finds a button
// reading "Go home 15".
Engine::Button* ScreenBot::ButtonLabelled(const std::string& label) {
    for (auto* button : PressableButtons())
        for (auto* text : button->gameObject().GetComponentsInChildren<Engine::Text>(false))
            // A premium option's label goes on with its price and coin.
            if (text->text().compare(0, label.size(), label) == 0) return button;
    return nullptr;
}

// Only chooses the button; the caller has to tap it. `carSteps` drops as the button is returned,
// so a returned move that is never tapped still uses up a step. Starting from 2, the calls give
// "CarNext", "CarNext", then "CarSelect", or "CarBuy" when the car can't be selected.
Engine::Button* ScreenBot::MinigameMove(int& carSteps) {
    if (Engine::Button* ok = PopupOk()) {
        // The car costs more than the player has: the next one, then.
        carSteps = 1;
        return ok;
    }
    if (Engine::Button* tap = Named("TrashTap")) return tap;
    // When "CarNext" can't be pressed the count stays as it is and the car on show is tried
    // instead.
    if (carSteps > 0)
        if (Engine::Button* next = Named("CarNext")) {
            --carSteps;
            return next;
        }
    if (Engine::Button* select = Named("CarSelect")) return select;
    return Named("CarBuy");
}

void ScreenBot::Tap(const Engine::Button& button) {
    ++_actions;
    _frontEnd.InjectTap(button.gameObject().GetComponent<Engine::RectTransform>()->screenRect());
}

bool ScreenBot::Gesture(Model::Ink::EGesture gesture, int option) {
    using Model::Ink::EGesture;
    auto* panel = GesturePanel();
    // A swipe still in the queue must finish first, or the events of two fingers would run
    // together. False means nothing was sent, so the caller may ask again on a later frame.
    if (!panel || !_pending.empty()) return false;
    switch (gesture) {
        case EGesture::Tap: {
            Engine::Button* button = panel->Tap() ? panel->Tap()->TapButton() : nullptr;
            if (option != 0 || !button || !button->interactable || !DrawnRect(button)) return false;
            Tap(*button);
            return true;
        }
        case EGesture::SwipeLeft:
        case EGesture::SwipeRight: {
            auto* slider = panel->SliderOne();
            const Engine::ScreenRect* track = slider ? DrawnRect(slider->Slider()) : nullptr;
            // A one-way swipe has a single answer, option 0. On a track at x = 100, 200 wide, a
            // left slider is dragged from 296 to 60 and a right one from 104 to 340.
            if (option != 0 || !track) return false;
            // From the handle's end of the track to past its far end.
            if (slider->IsLeftSlider()) Swipe(track->x + track->w - 4, track->x - 40, track->y + track->h / 2);
            else Swipe(track->x + 4, track->x + track->w + 40, track->y + track->h / 2);
            return true;
        }
        case EGesture::SwipeLeftRight: {
            const Engine::ScreenRect* whole = DrawnRect(panel->SliderBi());
            if ((option != 0 && option != 1) || !whole) return false;
            // Starts in the middle and travels a full width, ending half a width outside the
            // widget. At x = 100 and 200 wide, that is from 200 to 0 for option 0 and to 400 for
            // option 1.
            const float centre = whole->x + whole->w / 2;
            Swipe(centre, centre + (option == 0 ? -whole->w : whole->w), whole->y + whole->h / 2);
            return true;
        }
    }
    return false;
}

// Queues ten events: the press, eight even moves and the release. From 104 to 340 each move is
// 29.5 long, so the first lands on 133.5 and the last on 340, where the release also happens.
void ScreenBot::Swipe(float fromX, float toX, float y) {
    Engine::InputEvent e;
    e.y = y;
    e.x = fromX;
    e.kind = Engine::InputEvent::Kind::PointerDown;
    _pending.push_back(e);
    constexpr int kSteps = 8;
    e.kind = Engine::InputEvent::Kind::PointerMove;
    for (int i = 1; i <= kSteps; ++i) {
        e.x = fromX + (toX - fromX) * static_cast<float>(i) / kSteps;
        _pending.push_back(e);
    }
    e.kind = Engine::InputEvent::Kind::PointerUp;
    _pending.push_back(e);
}

void ScreenBot::Step() {
    if (_pending.empty()) return;
    // Counted on the press alone, so a whole swipe is one action, just as a tap is.
    if (_pending.front().kind == Engine::InputEvent::Kind::PointerDown) ++_actions;
    _frontEnd.Inject(_pending.front());
    _pending.pop_front();
}

}  // namespace Kalvo::Autoplay
