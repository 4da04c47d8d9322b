/*
 * Turns the scene's canvases into draw commands and touch targets, then routes input against those
 * targets. BuildFrame collects and sorts the canvases, and Walk descends each one, resolving
 * rectangles and adding commands, targets and focusable buttons in the same order. Dispatch works
 * on the lists that the last BuildFrame left in the shared State, so a frame has to be built
 * before pointers can hit anything. Pointer presses and the keyboard focus live across frames in
 * that State, until a release, a new press or Reset clears them.
 */
#include "engine/ui/UiSystem.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/input/Keys.h"
#include "engine/loop/Reset.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/BackStack.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextFit.h"

namespace Engine::UiSystem {

namespace {

// A tap reaches a button only through a graphic of its own that takes touches.
bool TakesTouches(const GameObject& button) {
    for (const Graphic* g : button.GetComponentsInChildren<Graphic>())
        if (g->raycastTarget && g->enabled()) return true;
    return false;
}

// The rectangle is in screen pixels with y down, already cut to the masks for a touch target.
struct Target {
    ScreenRect rect;
    Ref<GameObject> object;
};

// Lives from a pointer's press to its release, keyed by pointer id; moves and releases without an
// entry are ignored.
struct PointerState {
    Ref<GameObject> down;   // object whose handler took the press
    Ref<GameObject> click;  // object with the click handler under the press
    // Chosen at the press, so the drag stays with this object wherever the pointer goes.
    Ref<GameObject> drag;
    Vector2 pressPosition;
    // Position of the previous event, from which each move's delta is taken.
    Vector2 last;
    bool dragging = false;
};

struct State {
    std::vector<Target> targets;
    // The buttons of the top-most screen, in draw order, and the one the keyboard is on.
    std::vector<Target> focusables;
    // Index of the first button belonging to the top-most screen; BuildFrame drops those before
    // it.
    std::size_t focusStart = 0;
    Ref<GameObject> focused;
    std::map<int, PointerState> pointers;
    std::vector<GameObject*> canvases;
    // This and `arranged` serve as stacks for nested layout groups: each group uses the tail from
    // its own base and trims it afterwards.
    std::vector<Vector2> sizes;
    std::vector<UiRect> arranged;
    float screenArea = 0;  // of the last frame built
};

// Reset itself calls S(), so the hook may run only after this initializer has returned.
State& S() {
    // Pointer presses and touch targets of a reset engine refer to objects that are gone.
    static State s = [] {
        AddResetHook([] { Reset(); });
        return State{};
    }();
    return s;
}

// In screen pixels, measured in a straight line from the press.
constexpr float kDragThreshold = 10;

// One walk covers one canvas; `scale` is that canvas's pixels per unit.
struct Walk {
    DrawList& out;
    float screenH;
    float scale;
    bool describe;
    // Index into `out.screen` where the top-most screen's entries begin; 0 leaves the list as it
    // is.
    std::size_t screenStart = 0;
    float screenArea;

    // Passed by value, so what an element changes reaches its descendants but not its siblings.
    struct Ctx {
        float alpha;
        bool interactable;
        bool blocks;
        ScreenRect clip;
        bool inButton;
    };

    ScreenRect ToScreen(const UiRect& r) const {
        // The top edge becomes the origin because screen y runs down: with a height of 1080 and
        // scale 2, a top at 500 units lands at pixel 80.
        return {r.x0 * scale, screenH - r.y1 * scale, r.width() * scale, r.height() * scale};
    }

    // Settles the element's rectangle, then its groups and mask, then its graphics and button, and
    // last its children. Children therefore draw over their parent and come later in the target
    // list, where HitTest finds them first.
    void Visit(GameObject& go, const UiRect& parentRect, const UiAffine& parentMap, Ctx ctx,
               const UiRect* arranged) {
        RectTransform* rt = go.GetComponent<RectTransform>();
        // A rectangle given by the caller, from a layout group or the canvas, wins over the
        // element's anchors; an element without a RectTransform fills its parent.
        UiRect local = arranged ? *arranged
                       : rt     ? UiLayout::Resolve(parentRect, rt->anchorMin, rt->anchorMax, rt->anchoredPosition,
                                                    rt->sizeDelta, rt->pivot)
                                : parentRect;
        if (TextFit* fit = go.GetComponent<TextFit>(); fit && fit->enabled()) local = fit->Fit(local, scale * parentMap.sx);
        UiAffine map = parentMap;
        const Vector3 s = go.transform().localScale();
        if (s.x != 1 || s.y != 1) {
            const Vector2 pv = rt ? rt->pivot : Vector2{0.5f, 0.5f};
            // The element's scale goes into the map, not into `local`, so children still resolve
            // in unscaled units. The pivot stays fixed: scaling by 2 about x 100 gives an offset
            // of -100, and 100 * 2 - 100 is 100 again.
            map = parentMap.ScaledAbout(local.x0 + local.width() * pv.x, local.y0 + local.height() * pv.y, s.x, s.y);
        }
        const ScreenRect screen = ToScreen(map.Apply(local));
        if (rt) rt->SetResolved(local, screen);

        for (CanvasGroup* g : go.GetComponents<CanvasGroup>()) {
            if (!g->enabled()) continue;
            // Such a group replaces what was inherited; the others combine with it, so 0.5 inside
            // 0.5 gives an alpha of 0.25.
            if (g->ignoreParentGroups) {
                ctx.alpha = g->alpha;
                ctx.interactable = g->interactable;
                ctx.blocks = g->blocksRaycasts;
            } else {
                ctx.alpha *= g->alpha;
                ctx.interactable = ctx.interactable && g->interactable;
                ctx.blocks = ctx.blocks && g->blocksRaycasts;
            }
        }
        if (RectMask* m = go.GetComponent<RectMask>(); m && m->enabled()) {
            const Vector4& p = m->padding;
            // The padding is read as left, bottom, right, top: `w` moves the upper edge because
            // screen y runs down.
            const ScreenRect inner{screen.x + p.x * scale, screen.y + p.w * scale, screen.w - (p.x + p.z) * scale,
                                   screen.h - (p.y + p.w) * scale};
            // Intersecting means a nested mask can only narrow the clip.
            ctx.clip = ctx.clip.Intersect(inner);
        }

        for (Graphic* g : go.GetComponents<Graphic>()) {
            if (!g->enabled()) continue;
            // Marks where this graphic's commands start, both to stamp their scale and to tell
            // whether it drew anything.
            const std::size_t before = out.commands.size();
            g->Emit(out, screen, ctx.clip, ctx.alpha);
            for (std::size_t i = before; i < out.commands.size(); ++i) out.commands[i].scale = scale * map.sx;
            if (g->raycastTarget && ctx.blocks) {
                const ScreenRect hit = screen.Intersect(ctx.clip);
                if (!hit.empty()) {
                    S().targets.push_back({hit, Ref<GameObject>(&go)});
                    // A visible full-screen touch blocker starts a new screen for the reader.
                    if (out.commands.size() > before && hit.w * hit.h >= 0.98f * screenArea) {
                        if (describe) screenStart = out.screen.size();
                        // Set even without `describe`, since the keyboard depends on it in every
                        // frame.
                        S().focusStart = S().focusables.size();
                    }
                }
            }
            // A text in a rectangle of no size is there for layout, not for reading.
            if (describe && !ctx.inButton && ctx.alpha > 0.01f && out.commands.size() > before && !screen.empty()) {
                if (Text* t = dynamic_cast<Text*>(g)) {
                    std::string plain = t->plainText();
                    if (!plain.empty()) out.screen.push_back({std::move(plain), false, screen});
                }
            }
        }
        if (Button* b = go.GetComponent<Button>(); b && b->enabled()) {
            if (b->hitPadding > 0 && ctx.blocks) {
                // The padded target goes in before the children's targets, so a child's own target
                // still wins where they overlap.
                const float p = b->hitPadding * scale;
                const ScreenRect hit = ScreenRect{screen.x - p, screen.y - p, screen.w + 2 * p, screen.h + 2 * p}.Intersect(ctx.clip);
                if (!hit.empty()) S().targets.push_back({hit, Ref<GameObject>(&go)});
            }
            if (ctx.alpha > 0.01f && ctx.interactable && ctx.blocks && b->IsInteractable() && TakesTouches(go)) {
                S().focusables.push_back({screen, Ref<GameObject>(&go)});
                if (describe) {
                    const Text* label = go.GetComponentInChildren<Text>();
                    // A button without a text is listed under its object's name.
                    out.screen.push_back({label ? label->plainText() : go.name(), true, screen});
                }
            }
            // Texts further down are not listed again, since the label already speaks for the
            // button.
            ctx.inButton = true;
        }

        Transform& tr = go.transform();
        const std::size_t n = tr.childCount();
        const LayoutGroup* group = go.GetComponent<LayoutGroup>();
        if (group && !group->enabled()) group = nullptr;
        if (group) {
            // Layout groups place the active children that have rectangles; others keep anchors.
            auto& sizes = S().sizes;
            auto& arrangedRects = S().arranged;
            // An outer group's entries may lie below this base and must stay untouched.
            const std::size_t base = sizes.size();
            for (std::size_t i = 0; i < n; ++i) {
                GameObject& child = tr.GetChild(i)->gameObject();
                if (!child.activeSelf()) continue;
                RectTransform* crt = child.GetComponent<RectTransform>();
                if (!crt) continue;
                Vector2 size = crt->sizeDelta;
                // A child that fits its text asks for the size it grows to at its width.
                if (TextFit* fit = child.GetComponent<TextFit>(); fit && fit->enabled()) {
                    const float w = group->vertical() && group->childControlWidth
                                        ? local.width() - group->paddingLeft - group->paddingRight
                                        : size.x;
                    const UiRect grown = fit->Fit({0, 0, w, size.y}, scale * map.sx);
                    // Only the growth beyond the measured width is added: with size.x 200 measured
                    // at 300, a result 340 wide asks for 240, and a result of 300 leaves 200.
                    size = {size.x + grown.width() - w, grown.height()};
                }
                sizes.push_back(size);
            }
            const std::size_t count = sizes.size() - base;
            // Both stacks are grown and trimmed together, so one base serves for both.
            arrangedRects.resize(base + count);
            group->Arrange(local, sizes.data() + base, count, arrangedRects.data() + base);
            std::size_t k = base;
            // This loop must skip the same children as the one above, or `k` would hand rectangles
            // to the wrong child.
            for (std::size_t i = 0; i < n; ++i) {
                GameObject& child = tr.GetChild(i)->gameObject();
                if (!child.activeSelf()) continue;
                if (child.GetComponent<RectTransform>()) {
                    // Copied because a nested group can resize the vector during Visit and move
                    // its storage.
                    const UiRect r = arrangedRects[k++];
                    Visit(child, local, map, ctx, &r);
                } else {
                    Visit(child, local, map, ctx, nullptr);
                }
            }
            sizes.resize(base);
            arrangedRects.resize(base);
            return;
        }
        for (std::size_t i = 0; i < n; ++i) {
            GameObject& child = tr.GetChild(i)->gameObject();
            if (child.activeSelf()) Visit(child, local, map, ctx, nullptr);
        }
    }
};

// Stops at the outermost enabled canvas of a branch; canvases nested in it are walked as ordinary
// elements. A disabled canvas does not end the search.
void FindCanvases(GameObject& go, std::vector<GameObject*>& out) {
    if (!go.activeSelf()) return;
    if (Canvas* c = go.GetComponent<Canvas>(); c && c->enabled()) {
        out.push_back(&go);
        return;
    }
    Transform& t = go.transform();
    for (std::size_t i = 0; i < t.childCount(); ++i) FindCanvases(t.GetChild(i)->gameObject(), out);
}

// Climbs from the object to its root and returns the first active handler. `owner` is written only
// on success, so callers clear it before reusing it.
template <class Handler>
Handler* FindHandler(GameObject* go, GameObject** owner) {
    for (Transform* t = go ? &go->transform() : nullptr; t; t = t->parent()) {
        for (Component* c : t->gameObject().GetComponents<Component>()) {
            if (!c->isActiveAndEnabled()) continue;
            if (auto* h = dynamic_cast<Handler*>(c)) {
                if (owner) *owner = &t->gameObject();
                return h;
            }
        }
    }
    return nullptr;
}

// Reaches each active handler on this one object, without climbing to its parents; a null object
// is ignored.
template <class Handler, class Fn>
void Send(GameObject* go, Fn&& fn) {
    if (!go) return;
    for (Component* c : go->GetComponents<Component>())
        if (c->isActiveAndEnabled())
            if (auto* h = dynamic_cast<Handler*>(c)) fn(*h);
}

// The keyboard's button in reading order: rows from the top, then left to right.
std::vector<Target> ReadingOrder(std::vector<Target> buttons) {
    std::stable_sort(buttons.begin(), buttons.end(), [](const Target& a, const Target& b) {
        // Rows are fixed bands of 8 pixels: y 17 and 23 share one, while 15 falls in the band
        // above. Comparing bands keeps the order consistent for the sort, which a test for "within
        // 8 pixels" would not.
        const float ra = std::floor(a.rect.y / 8), rb = std::floor(b.rect.y / 8);
        return ra != rb ? ra < rb : a.rect.x < b.rect.x;
    });
    return buttons;
}

// Null when the focused button is not on the top-most screen. The pointer leads into `focusables`,
// so it must not be kept past the next BuildFrame.
const Target* Focused() {
    State& s = S();
    for (const Target& t : s.focusables)
        if (t.object && t.object == s.focused) return &t;
    return nullptr;
}

// A ring around the focused button; a button over the whole screen needs none.
void DrawFocus(DrawList& out, float screenArea) {
    const Target* t = Focused();
    if (!t || t->rect.CoversScreen(screenArea)) return;
    constexpr float kGap = 3, kWidth = 3;
    // The gap and the line lie outside the button: one at x 100 and 50 wide gets a ring from 94,
    // 62 wide.
    const ScreenRect r{t->rect.x - kGap - kWidth, t->rect.y - kGap - kWidth, t->rect.w + 2 * (kGap + kWidth),
                       t->rect.h + 2 * (kGap + kWidth)};
    const ScreenRect sides[] = {{r.x, r.y, r.w, kWidth}, {r.x, r.y + r.h - kWidth, r.w, kWidth},
                                {r.x, r.y, kWidth, r.h}, {r.x + r.w - kWidth, r.y, kWidth, r.h}};
    for (const ScreenRect& side : sides) {
        DrawCommand& c = out.commands.emplace_back();
        c.kind = DrawCommand::Kind::Rect;
        c.rect = side;
        // Clipped to the screen and not to the button's masks, so the ring stays whole at a mask's
        // edge.
        c.clip = {0, 0, out.width, out.height};
        c.color = {0.95f, 0.70f, 0.24f, 1};
    }
}

void MoveFocus(int step) {
    State& s = S();
    const std::vector<Target> order = ReadingOrder(s.focusables);
    if (order.empty()) return;
    const int n = static_cast<int>(order.size());
    int at = -1;
    for (int i = 0; i < n; ++i)
        if (order[static_cast<std::size_t>(i)].object == s.focused) at = i;
    // Without a focus, a step forward starts at the first button and a step back at the last. The
    // second modulo handles negative results: from 0 of 3, a step of -1 gives 2.
    at = at < 0 ? (step > 0 ? 0 : n - 1) : ((at + step) % n + n) % n;
    s.focused = order[static_cast<std::size_t>(at)].object;
}

// Enter presses the focused button, else the only one there is, else the one over the whole screen
// (a line's "read on", with the menu's and the balance's buttons beside it).
void PressFocused() {
    State& s = S();
    const Target* t = Focused();
    if (!t && s.focusables.size() == 1) t = &s.focusables.front();
    if (!t) {
        const Target* whole = nullptr;
        int count = 0;
        for (const Target& f : s.focusables) {
            if (!f.rect.CoversScreen(s.screenArea)) continue;
            whole = &f;
            ++count;
        }
        // With several full-screen buttons the choice would be ambiguous, so nothing is pressed.
        if (count == 1) t = whole;
    }
    if (!t) return;
    if (Button* b = t->object ? t->object->GetComponent<Button>() : nullptr) b->Press();
}

void HandleKey(int key) {
    switch (key) {
        case Keys::Tab:
        case Keys::Down:
        case Keys::Right: return MoveFocus(1);
        case Keys::Up:
        case Keys::Left: return MoveFocus(-1);
        case Keys::Return: return PressFocused();
        case Keys::Escape: BackStack::Back(); return;
        default: return;
    }
}

}  // namespace

GameObject* FocusedButton() {
    const Target* t = Focused();
    return t ? t->object.get() : nullptr;
}

// Clears the last frame's lists, walks the canvases from the lowest sorting order up, then trims
// the buttons to the top-most screen and adds the focus ring.
void BuildFrame(DrawList& out, float width, float height, bool describeScreen) {
    State& s = S();
    out.Clear();
    out.width = width;
    out.height = height;
    s.targets.clear();
    s.focusables.clear();
    s.focusStart = 0;
    s.canvases.clear();
    for (Scene* scene : Scenes().Loaded())
        for (GameObject* root : scene->RootObjects()) FindCanvases(*root, s.canvases);
    // Stable, so canvases of equal order keep the order in which the scenes and their roots were
    // searched.
    std::stable_sort(s.canvases.begin(), s.canvases.end(), [](GameObject* a, GameObject* b) {
        return a->GetComponent<Canvas>()->sortingOrder < b->GetComponent<Canvas>()->sortingOrder;
    });
    for (GameObject* go : s.canvases) {
        const Canvas* c = go->GetComponent<Canvas>();
        const float scale = c->fit ? UiLayout::FitScale(width, height, c->referenceWidth, c->referenceHeight)
                                   : UiLayout::ScaleFactor(width, height, c->referenceWidth, c->referenceHeight, c->match);
        // A canvas above starts a new screen for the reader only where it blocks the whole screen.
        Walk w{out, height, scale, describeScreen, 0, width * height};
        // The screen in canvas units: 1920 pixels at scale 1.5 are 1280 units. Handing it over as
        // the arranged rectangle bypasses the canvas object's own anchors.
        const UiRect canvasRect{0, 0, width / scale, height / scale};
        w.Visit(*go, canvasRect, UiAffine{}, {1, true, true, {0, 0, width, height}, false}, &canvasRect);
        // The index counts entries of lower canvases too, so a blocking canvas also removes what
        // they listed.
        if (w.screenStart > 0) out.screen.erase(out.screen.begin(), out.screen.begin() + static_cast<long>(w.screenStart));
    }
    // Done once after all canvases, because `focusStart` indexes the list they share.
    s.focusables.erase(s.focusables.begin(), s.focusables.begin() + static_cast<long>(s.focusStart));
    s.screenArea = width * height;
    // Comes after the trim, so a button behind the top screen gets no ring, and last, so the ring
    // lies over everything.
    DrawFocus(out, width * height);
}

GameObject* HitTest(float x, float y) {
    auto& t = S().targets;
    // Searched backwards because the last target was drawn on top. An object switched off since
    // the frame was built is passed over, and the one beneath it can take the hit.
    for (auto it = t.rbegin(); it != t.rend(); ++it)
        if (it->rect.Contains(x, y))
            if (GameObject* go = it->object.get(); go && go->activeInHierarchy()) return go;
    return nullptr;
}

void Dispatch(const std::vector<InputEvent>& events) {
    State& s = S();
    for (const InputEvent& e : events) {
        const Vector2 pos{e.x, e.y};
        if (e.kind == InputEvent::Kind::Key) {
            if (EventSystem::current()) HandleKey(e.key);
        } else if (e.kind == InputEvent::Kind::PointerDown) {
            if (!EventSystem::current()) continue;
            // This happens even when the press hits nothing.
            s.focused = nullptr;  // the pointer took over
            GameObject* hit = HitTest(e.x, e.y);
            PointerState ps;
            ps.pressPosition = pos;
            ps.last = pos;
            PointerEventData data{e.pointerId, pos, pos, {0, 0}, false, nullptr};
            GameObject* owner = nullptr;
            if (auto* h = FindHandler<IPointerDownHandler>(hit, &owner)) {
                ps.down = Ref<GameObject>(owner);
                h->OnPointerDown(data);
                // The handler found first has already been called, so it is left out here and each
                // one on the object hears the press once.
                Send<IPointerDownHandler>(owner, [&](IPointerDownHandler& o) { if (&o != h) o.OnPointerDown(data); });
            }
            owner = nullptr;
            if (FindHandler<IPointerClickHandler>(hit, &owner)) ps.click = Ref<GameObject>(owner);
            owner = nullptr;
            // Press, click and drag are looked up separately and may settle on different
            // ancestors, such as a button inside a dragged list.
            if (FindHandler<IDragHandler>(hit, &owner)) ps.drag = Ref<GameObject>(owner);
            s.pointers[e.pointerId] = ps;
        } else if (e.kind == InputEvent::Kind::PointerMove) {
            auto it = s.pointers.find(e.pointerId);
            if (it == s.pointers.end()) continue;
            PointerState& ps = it->second;
            PointerEventData data{e.pointerId, pos, ps.pressPosition, {pos.x - ps.last.x, pos.y - ps.last.y}, ps.dragging, nullptr};
            // Updated before the early exit below, so the next delta covers one move even when
            // nothing could be dragged.
            ps.last = pos;
            GameObject* drag = ps.drag.get();
            if (!drag || !EventSystem::current()) continue;
            const float dx = pos.x - ps.pressPosition.x, dy = pos.y - ps.pressPosition.y;
            // Squares avoid a root: a move of (6, 8) gives 100 and starts the drag, (6, 7) gives
            // 85 and does not. The move that starts it also sends OnDrag.
            if (!ps.dragging && dx * dx + dy * dy >= kDragThreshold * kDragThreshold) {
                ps.dragging = true;
                data.dragging = true;
                Send<IDragHandler>(drag, [&](IDragHandler& h) { h.OnBeginDrag(data); });
            }
            if (ps.dragging) Send<IDragHandler>(drag, [&](IDragHandler& h) { h.OnDrag(data); });
        } else if (e.kind == InputEvent::Kind::PointerUp) {
            auto it = s.pointers.find(e.pointerId);
            if (it == s.pointers.end()) continue;
            // Copied and erased before the handlers run, so the release no longer depends on the
            // map if one of them calls Reset.
            PointerState ps = it->second;
            s.pointers.erase(it);
            PointerEventData data{e.pointerId, pos, ps.pressPosition, {0, 0}, ps.dragging, nullptr};
            // Sent wherever the release happens and before the event system check, so whatever
            // took the press also learns of its end.
            Send<IPointerUpHandler>(ps.down.get(), [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
            if (ps.dragging) Send<IDragHandler>(ps.drag.get(), [&](IDragHandler& h) { h.OnEndDrag(data); });
            if (!EventSystem::current()) continue;
            // A click needs the release over the element that took the press.
            GameObject* owner = nullptr;
            FindHandler<IPointerClickHandler>(HitTest(e.x, e.y), &owner);
            // A drag cancels the click, except when the drag's object no longer resolves at the
            // release; the second branch covers that case.
            if (owner && owner == ps.click.get() && !ps.dragging)
                Send<IPointerClickHandler>(owner, [&](IPointerClickHandler& h) { h.OnPointerClick(data); });
            else if (owner && owner == ps.click.get() && ps.dragging && !ps.drag)
                Send<IPointerClickHandler>(owner, [&](IPointerClickHandler& h) { h.OnPointerClick(data); });
        }
    }
}

// The fields left alone are set again by the next BuildFrame before it reads them.
void Reset() {
    S().targets.clear();
    S().focusables.clear();
    S().focused = nullptr;
    S().pointers.clear();
}

}  // namespace Engine::UiSystem
