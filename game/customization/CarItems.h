#pragma once
// The item kinds of a car's five customization groups, authored inside the car info asset, and
// their groups. A model is named by its template's asset path ("Assets/Prefabs/...").
#include <string>

#include "engine/math/Color.h"
#include "engine/serialize/Visitor.h"
#include "game/core/SHash.h"
#include "game/customization/CustomizationGroup.h"
#include "game/customization/CustomizationItem.h"

namespace Kalvo::Model::Customization {

struct BodyColor {
    Utils::SHash hash;  // colour id
    Engine::Color color;
    float smoothness = 0;  // authored, not applied

    void Fields(Engine::Visitor& v) { v("hash", hash)("color", color)("smoothness", smoothness); }
};

// One wheel, placed into every wheel container of the car.
class WheelItem : public CustomizationItem {
public:
    std::string model;
    void Fields(Engine::Visitor& v) override {
        CustomizationItem::Fields(v);
        v("model", model);
    }
};

// The exhaust part; an empty model means no exhaust.
class ExhaustItem : public CustomizationItem {
public:
    std::string model;
    void Fields(Engine::Visitor& v) override {
        CustomizationItem::Fields(v);
        v("model", model);
    }
};

class ColorItem : public CustomizationItem {
public:
    BodyColor bodyColor;
    void Fields(Engine::Visitor& v) override {
        CustomizationItem::Fields(v);
        v("bodyColor", bodyColor);
    }
};

// Vertical offset of the body, in scene units.
class LoweringItem : public CustomizationItem {
public:
    float lowering = 0;
    void Fields(Engine::Visitor& v) override {
        CustomizationItem::Fields(v);
        v("lowering", lowering);
    }
};

// A rating only; never applied to the model.
class PerformanceItem : public CustomizationItem {
public:
    float performance = 0;
    void Fields(Engine::Visitor& v) override {
        CustomizationItem::Fields(v);
        v("performance", performance);
    }
};

using CustomizationGroupWheel = CustomizationGroup<WheelItem>;
using CustomizationGroupExhaust = CustomizationGroup<ExhaustItem>;
using CustomizationGroupColor = CustomizationGroup<ColorItem>;
using CustomizationGroupLowering = CustomizationGroup<LoweringItem>;
using CustomizationGroupPerformance = CustomizationGroup<PerformanceItem>;

}  // namespace Kalvo::Model::Customization
