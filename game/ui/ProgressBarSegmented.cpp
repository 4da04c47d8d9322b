/*
 * Builds a row of image segments from a template and shows progress by recolouring them. Setup
 * runs from Awake or from the first SetProgress, whichever comes first, and later progress calls
 * only change colours. The two-value form paints the plain progress first and then the gain over
 * it.
 */
#include "game/ui/ProgressBarSegmented.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace Kalvo::View {

KALVO_REGISTER_COMPONENT(ProgressBarSegmented);

void ProgressBarSegmented::Awake() {
    // SetProgress may already have built the bar, so it is not built twice.
    if (!_isInited) Setup();
}

void ProgressBarSegmented::Setup() {
    // Set even when there is no template, so a template supplied later takes effect only through
    // an explicit Setup call.
    _isInited = true;
    Engine::Transform& bar = transform();
    Engine::GameObject* source = _segmentSource ? &_segmentSource->gameObject() : nullptr;
    // The children go now, so the new segments are the only ones; the template is kept.
    for (std::size_t i = bar.childCount(); i-- > 0;) {
        // Going from the last child to the first keeps the remaining indices valid while children
        // are destroyed.
        Engine::GameObject& child = bar.GetChild(i)->gameObject();
        if (&child != source) Engine::DestroyImmediate(child);
    }
    _segments.clear();
    if (!source) return;
    const Engine::RectTransform* srcRect = source->GetComponent<Engine::RectTransform>();
    const float width = srcRect ? srcRect->width() : 0.f;
    for (int i = 0; i < _segmentCount; ++i) {
        Engine::GameObject& seg = Engine::GameObject::Create(source->name() + " " + std::to_string(i), &bar);
        auto& rt = seg.AddComponent<Engine::RectTransform>();
        if (srcRect) {
            rt.anchorMin = srcRect->anchorMin;
            rt.anchorMax = srcRect->anchorMax;
            rt.pivot = srcRect->pivot;
            rt.sizeDelta = srcRect->sizeDelta;
        }
        // With a width of 20 and a distance of 10, the segments start at 0, 30, 60 and so on.
        const float x = (width + _dist) * static_cast<float>(i);
        rt.anchoredPosition = {x, 0};
        seg.transform().SetLocalPosition({x, 0, 0});
        auto& img = seg.AddComponent<Engine::Image>();
        img.sprite = _segmentSource->sprite;
        img.color = _segmentSource->color;
        img.raycastTarget = false;
        _segments.emplace_back(&img);
    }
    // A template inside the bar would show as an extra segment; one kept elsewhere is left as it
    // is.
    if (source->transform().parent() == &bar) source->SetActive(false);
}

void ProgressBarSegmented::SetProgress(float value) {
    if (!_isInited) Setup();
    // Rounds down, so a segment lights only once it is fully reached: 10 segments at 0.37 give 3.
    // Values below 0 light none and values above 1 light all.
    const int n = static_cast<int>(std::floor(static_cast<float>(_segmentCount) * value));
    for (int i = 0; i < static_cast<int>(_segments.size()); ++i)
        if (Engine::Image* img = _segments[i].get()) img->color = i < n ? _foreground : _background;
}

void ProgressBarSegmented::SetProgress(float value, float value2) {
    // Must come first, because it repaints every segment and would wipe out the difference colour.
    SetProgress(value);
    const int from = std::max(0, static_cast<int>(std::floor(static_cast<float>(_segmentCount) * value)));
    // With 10 segments, 0.35 and 0.65 give 3 and 6, so segments 3, 4 and 5 take the difference
    // colour. The limits keep the indices in range, and a second value below the first paints
    // nothing.
    const int to = std::min(static_cast<int>(_segments.size()),
                            static_cast<int>(std::floor(static_cast<float>(_segmentCount) * value2)));
    for (int i = from; i < to; ++i)
        if (Engine::Image* img = _segments[i].get()) img->color = _difference;
}

}  // namespace Kalvo::View
