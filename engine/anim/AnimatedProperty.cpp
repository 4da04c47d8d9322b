/*
 * Maps property names to pairs of plain functions that write and read one float on an object. The
 * table is filled with the built-in properties on first use, and Find and Register both work on
 * that one table. Transform properties go through the transform's setters, while those of UI
 * components are written straight into the component's field. Entries are not erased here, so a
 * pointer from Find stays valid and can be kept by the caller.
 */
#include "engine/anim/AnimatedProperty.h"

#include <map>

#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Engine {

namespace {

// Builds the accessor pair for a field of component C. The results must be plain function
// pointers, so the lambdas cannot capture `field`; they create a fresh F instead, which works only
// while F is a lambda without captures. The argument serves just to deduce F.
template <class C, class F>
AnimatedProperty Of(F field) {
    // The component may be missing on an object: writes are then dropped and reads give 0.
    return {[](GameObject& go, float v) {
                if (C* c = go.GetComponent<C>()) *F{}(*c) = v;
            },
            [](GameObject& go) -> float {
                C* c = go.GetComponent<C>();
                return c ? *F{}(*c) : 0.f;
            }};
    (void)field;
}

// `expr` may be a nested member such as color.r. The lambda returns its address, so one expression
// serves both reading and writing.
#define KALVO_FIELD(C, expr) Of<C>([](C& c) { return &(c.expr); })

using Table = std::map<std::string, AnimatedProperty, std::less<>>;

Vector3 Euler(GameObject& go) { return go.transform().localEulerAngles(); }

Table Builtins() {
    Table t;
    // Curves give floats, so a blended value is cut at one half: 0.6 activates the object, 0.5 and
    // below deactivates it.
    t["GameObject.active"] = {[](GameObject& go, float v) { go.SetActive(v > 0.5f); },
                              [](GameObject& go) { return go.activeSelf() ? 1.f : 0.f; }};
    // Each curve drives a single axis, so the setter reads the whole vector, changes one part and
    // writes it back; the other axes keep their values.
    t["Transform.localPosition.x"] = {[](GameObject& go, float v) { auto p = go.transform().localPosition(); p.x = v; go.transform().SetLocalPosition(p); },
                                      [](GameObject& go) { return go.transform().localPosition().x; }};
    t["Transform.localPosition.y"] = {[](GameObject& go, float v) { auto p = go.transform().localPosition(); p.y = v; go.transform().SetLocalPosition(p); },
                                      [](GameObject& go) { return go.transform().localPosition().y; }};
    t["Transform.localPosition.z"] = {[](GameObject& go, float v) { auto p = go.transform().localPosition(); p.z = v; go.transform().SetLocalPosition(p); },
                                      [](GameObject& go) { return go.transform().localPosition().z; }};
    t["Transform.localScale.x"] = {[](GameObject& go, float v) { auto p = go.transform().localScale(); p.x = v; go.transform().SetLocalScale(p); },
                                   [](GameObject& go) { return go.transform().localScale().x; }};
    t["Transform.localScale.y"] = {[](GameObject& go, float v) { auto p = go.transform().localScale(); p.y = v; go.transform().SetLocalScale(p); },
                                   [](GameObject& go) { return go.transform().localScale().y; }};
    t["Transform.localScale.z"] = {[](GameObject& go, float v) { auto p = go.transform().localScale(); p.z = v; go.transform().SetLocalScale(p); },
                                   [](GameObject& go) { return go.transform().localScale().z; }};
    // Angles follow the same read, change, write pattern as positions, one axis at a time.
    t["Transform.localEulerAngles.x"] = {[](GameObject& go, float v) { auto e = Euler(go); e.x = v; go.transform().SetLocalEulerAngles(e); },
                                         [](GameObject& go) { return Euler(go).x; }};
    t["Transform.localEulerAngles.y"] = {[](GameObject& go, float v) { auto e = Euler(go); e.y = v; go.transform().SetLocalEulerAngles(e); },
                                         [](GameObject& go) { return Euler(go).y; }};
    t["Transform.localEulerAngles.z"] = {[](GameObject& go, float v) { auto e = Euler(go); e.z = v; go.transform().SetLocalEulerAngles(e); },
                                         [](GameObject& go) { return Euler(go).z; }};
    t["RectTransform.anchoredPosition.x"] = KALVO_FIELD(RectTransform, anchoredPosition.x);
    t["RectTransform.anchoredPosition.y"] = KALVO_FIELD(RectTransform, anchoredPosition.y);
    t["RectTransform.sizeDelta.x"] = KALVO_FIELD(RectTransform, sizeDelta.x);
    t["RectTransform.sizeDelta.y"] = KALVO_FIELD(RectTransform, sizeDelta.y);
    t["CanvasGroup.alpha"] = KALVO_FIELD(CanvasGroup, alpha);
    t["Image.color.r"] = KALVO_FIELD(Image, color.r);
    t["Image.color.g"] = KALVO_FIELD(Image, color.g);
    t["Image.color.b"] = KALVO_FIELD(Image, color.b);
    t["Image.color.a"] = KALVO_FIELD(Image, color.a);
    t["Image.fillAmount"] = KALVO_FIELD(Image, fillAmount);
    t["Text.color.a"] = KALVO_FIELD(Text, color.a);
    return t;
}

Table& All() {
    // Built on the first call, so Register also works from static initializers in other source
    // files, whatever their order.
    static Table t = Builtins();
    return t;
}

}  // namespace

const AnimatedProperty* AnimatedProperties::Find(std::string_view name) {
    // The transparent std::less<> lets the map search by string_view without building a
    // std::string.
    auto it = All().find(name);
    return it == All().end() ? nullptr : &it->second;
}

// Replacing a name assigns into the existing entry, so pointers handed out earlier by Find see the
// new functions.
void AnimatedProperties::Register(std::string name, AnimatedProperty property) { All()[std::move(name)] = property; }

}  // namespace Engine
