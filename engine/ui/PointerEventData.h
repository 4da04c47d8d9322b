#pragma once
// What a UI element learns about a pointer event, and the handler interfaces a component
// implements to receive them. Events bubble from the hit element up to the first handler.
#include "engine/math/Vector2.h"

namespace Engine {

class GameObject;

struct PointerEventData {
    int pointerId = 0;
    Vector2 position;       // screen pixels, y down
    Vector2 pressPosition;
    Vector2 delta;
    bool dragging = false;
    GameObject* pressed = nullptr;  // the element that took the press, for this event only
};

struct IPointerDownHandler {
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& e) = 0;
};
struct IPointerUpHandler {
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& e) = 0;
};
struct IPointerClickHandler {
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& e) = 0;
};
struct IDragHandler {
    virtual ~IDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData&) {}
    virtual void OnDrag(PointerEventData& e) = 0;
    virtual void OnEndDrag(PointerEventData&) {}
};

}  // namespace Engine
