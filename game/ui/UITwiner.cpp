/*
 * Writes a clip's animated properties to one element for a given progress. SetProgress, OnEnable
 * and SetClipMode lead to ManualUpdate, which evaluates the active clip and sets the rect
 * transform, transform or canvas group. CaptureDefaults goes the other way and copies the
 * element's values into the clip's pins. _clipSource decides which of two stored clips both work
 * on.
 */
#include "game/ui/UITwiner.h"

#include <algorithm>

#include "engine/core/Errors.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"

namespace Kalvo::View {

KALVO_REGISTER_COMPONENT(UITwiner);

void UITwiner::Fields(Engine::Visitor& v) {
    v("_progress", _progress)("_clip", _clip)("_moveMode", _moveMode)("_clipSource", _clipSource);
}

void UITwiner::OnEnable() {
    _progress = 0;
    ManualUpdate(false);
    // The call above does nothing if _prevProgress is already 0, as in a new component; the forced
    // one writes the pose regardless.
    ManualUpdate(true);
}

void UITwiner::SetProgress(float progress) {
    _progress = std::clamp(progress, 0.f, 1.f);
    ManualUpdate(false);
}

void UITwiner::Find() {
    // Looks again while there is no rect transform. The canvas group is refreshed only together
    // with it, so one added later goes unnoticed while Rxf is valid.
    if (_found && Rxf) return;
    _found = true;
    Rxf = gameObject().GetComponent<Engine::RectTransform>();
    Cg = gameObject().GetComponent<Engine::CanvasGroup>();
}

TwinerClip* UITwiner::ActiveClip() {
    switch (_clipSource) {
        case EClipSource::Self: return &_clip;
        // Null until SetClipMode has supplied a timeline clip; both callers then return without
        // touching the element.
        case EClipSource::Timeline: return _clipExtern ? &*_clipExtern : nullptr;
        default: throw Engine::NotImplementedError(ToString(_clipSource) + ")");
    }
}

void UITwiner::SetClipMode(EClipSource source, const TwinerClip& clip) {
    switch (source) {
        case EClipSource::Self: _clip = clip; break;
        case EClipSource::Timeline: _clipExtern = clip; break;
        default: throw Engine::NotImplementedError(ToString(source));
    }
    // Set after the switch, so an unsupported source throws with the old clip and source intact.
    // The update is forced because the clip has changed while the progress may not have.
    _clipSource = source;
    ManualUpdate(true);
}

void UITwiner::ManualUpdate(bool force) {
    Find();
    // A new move mode alone does not pass this test; it shows at the next changed or forced
    // update.
    if (_progress == _prevProgress && !force) return;
    // Recorded even if no clip is found below; the forced update in SetClipMode later makes up for
    // the skipped pose.
    _prevProgress = _progress;
    TwinerClip* clip = ActiveClip();
    if (!clip) return;
    Engine::Transform& t = transform();
    for (const Property& p : clip->arr) {
        if (p.flags == EProperties::None) continue;
        const Engine::Vector3 v = p.Evaluate(_progress, _moveMode);
        switch (p.flags) {
            case EProperties::AnchoredPositionX:
                if (Rxf) Rxf->anchoredPosition.x = v.x;
                break;
            case EProperties::AnchoredPositionY:
                if (Rxf) Rxf->anchoredPosition.y = v.y;
                break;
            case EProperties::AnchoredPosition2D:
                if (Rxf) Rxf->anchoredPosition = {v.x, v.y};
                break;
            case EProperties::RotationZ: {
                // Reads the current angles first so that x and y survive; the single-axis scale
                // cases keep their other axes the same way.
                Engine::Vector3 e = t.localEulerAngles();
                e.z = v.z;
                t.SetLocalEulerAngles(e);
                break;
            }
            case EProperties::ScaleX: {
                Engine::Vector3 s = t.localScale();
                s.x = v.x;
                t.SetLocalScale(s);
                break;
            }
            case EProperties::ScaleY: {
                Engine::Vector3 s = t.localScale();
                s.y = v.y;
                t.SetLocalScale(s);
                break;
            }
            case EProperties::Scale2D: t.SetLocalScale(v); break;
            case EProperties::Alpha:
                // Alpha travels in the x component, and a value outside the range is limited: 1.2
                // becomes 1.
                if (Cg) Cg->alpha = std::clamp(v.x, 0.f, 1.f);
                break;
            default: throw Engine::NotImplementedError("Unexpected property: " + ToString(p.flags));
        }
    }
}

void UITwiner::CaptureDefaults() {
    Find();
    TwinerClip* clip = ActiveClip();
    if (!clip) return;
    Engine::Transform& t = transform();
    for (Property& p : clip->arr) {
        switch (p.flags) {
            case EProperties::None: break;
            case EProperties::AnchoredPositionX:
            case EProperties::AnchoredPositionY:
            case EProperties::AnchoredPosition2D:
                p.pin = Rxf ? Engine::Vector3{Rxf->anchoredPosition.x, Rxf->anchoredPosition.y, 0} : Engine::Vector3{};
                break;
            case EProperties::RotationZ: p.pin = t.localEulerAngles(); break;
            case EProperties::ScaleX:
            case EProperties::ScaleY:
            case EProperties::Scale2D: p.pin = t.localScale(); break;
            case EProperties::Alpha: {
                const float a = Cg ? Cg->alpha : 1.f;
                // Fills all three components, though ManualUpdate reads x alone. An element
                // without a canvas group counts as opaque, hence 1.
                p.pin = {a, a, a};
                break;
            }
            default: throw Engine::NotImplementedError("unsupported parameter: " + ToString(p.flags));
        }
    }
}

}  // namespace Kalvo::View
