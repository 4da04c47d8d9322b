#pragma once
// Builds small UI trees in code for the toolkit tests: a canvas that maps 1:1 onto a 1080 x 1920
// screen, elements placed by canvas rectangles (y up), and taps delivered as a front end would.
#include <vector>

#include "engine/input/InputEvent.h"
#include "engine/render/DrawList.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace EngineTesting {

constexpr float kScreenW = 1080, kScreenH = 1920;

inline Engine::GameObject& MakeCanvas(int sortingOrder = 0) {
    Engine::GameObject& root = Engine::GameObject::Create("Canvas");
    root.AddComponent<Engine::RectTransform>().Stretch();
    root.AddComponent<Engine::Canvas>().sortingOrder = sortingOrder;
    return root;
}

inline Engine::GameObject& MakeEventSystem() {
    Engine::GameObject& go = Engine::GameObject::Create("EventSystem");
    go.AddComponent<Engine::EventSystem>();
    return go;
}

// An element anchored at the parent's lower-left corner, covering canvas x0..x1, y0..y1.
inline Engine::GameObject& MakeElement(const char* name, Engine::GameObject& parent, float x0, float y0, float x1,
                                       float y1) {
    Engine::GameObject& go = Engine::GameObject::Create(name, &parent.transform());
    auto& rt = go.AddComponent<Engine::RectTransform>();
    rt.anchorMin = rt.anchorMax = {0, 0};
    rt.pivot = {0, 0};
    rt.anchoredPosition = {x0, y0};
    rt.sizeDelta = {x1 - x0, y1 - y0};
    return go;
}

inline Engine::Image& MakeImage(const char* name, Engine::GameObject& parent, float x0, float y0, float x1, float y1,
                                Engine::Color color = {1, 1, 1, 1}) {
    auto& img = MakeElement(name, parent, x0, y0, x1, y1).AddComponent<Engine::Image>();
    img.color = color;
    return img;
}

inline Engine::DrawList BuildFrame(bool describe = false) {
    Engine::DrawList frame;
    Engine::UiSystem::BuildFrame(frame, kScreenW, kScreenH, describe);
    return frame;
}

inline Engine::InputEvent Pointer(Engine::InputEvent::Kind kind, float x, float y, int id = 0) {
    Engine::InputEvent e;
    e.kind = kind;
    e.x = x;
    e.y = y;
    e.pointerId = id;
    return e;
}

// Lays the frame out, then presses and releases at screen pixel (x, y) (y down).
inline void Tap(float x, float y) {
    BuildFrame();
    Engine::UiSystem::Dispatch({Pointer(Engine::InputEvent::Kind::PointerDown, x, y),
                                Pointer(Engine::InputEvent::Kind::PointerUp, x, y)});
}

// Screen pixel of canvas point (x, y) for the 1:1 canvas.
inline float ScreenY(float canvasY) { return kScreenH - canvasY; }

}  // namespace EngineTesting
