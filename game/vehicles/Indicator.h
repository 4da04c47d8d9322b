#pragma once
// The dashboard's display components: each maps one reading to a needle angle, a bar length, a
// text or the one active object of a set.
#include <string>
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace Engine {
class MeshRenderer;
}

namespace Engine {
class Text;
}

namespace Kalvo::Controller {

class IIndicator {
public:
    virtual ~IIndicator() = default;
    virtual void SetValue(float value) = 0;
};

class Indicator : public Engine::Component, public IIndicator {};

// A needle turned about z between two angles by a reading of 0..1.
class IndicatorArrow : public Indicator {
public:
    Engine::Vector2 _limits;
    void SetValue(float value) override;
    void Fields(Engine::Visitor& v) override;
};

class IndicatorSpeedArrow final : public IndicatorArrow {
public:
    float _maxSpeed = 250;
    void SetValue(float value) override { IndicatorArrow::SetValue(value / _maxSpeed); }
    void Fields(Engine::Visitor& v) override;
};

// A gauge drawn by its own material: the reading, clamped to 0..1, goes to the material's
// "_Progress" number.
class IndicatorFill : public Indicator {
public:
    void SetValue(float value) override;

protected:
    void Awake() override;

private:
    Engine::MeshRenderer* _renderer = nullptr;  // its own, found when created
};

class IndicatorSpeedFill final : public IndicatorFill {
public:
    float _maxSpeed = 250;
    void SetValue(float value) override { IndicatorFill::SetValue(value / _maxSpeed); }
    void Fields(Engine::Visitor& v) override { v("_maxSpeed", _maxSpeed); }
};

// A bar that grows along x.
class IndicatorFillScale final : public Indicator {
public:
    void SetValue(float value) override;
};

// A marker slid between two positions (unclamped: it may overshoot on purpose).
class IndicatorMovingArrow final : public Indicator {
public:
    Engine::Vector3 _minPos, _maxPos;
    void SetValue(float value) override;
    void Fields(Engine::Visitor& v) override;
};

class IndicatorNumber : public Indicator {
public:
    int _max = 99;
    Engine::Ref<Engine::Text> _label;
    void SetValue(float value) override;
    void Fields(Engine::Visitor& v) override;
};

// The whole speed, capped at `_max`.
class IndicatorSpeedNumber final : public IndicatorNumber {
public:
    void SetValue(float value) override;
};

// The gear letter: the reading picks one of `_status`'s characters.
class IndicatorChar final : public Indicator {
public:
    std::string _status = "RPDDD";
    Engine::Ref<Engine::Text> _gearLabel;
    Engine::Ref<Engine::Text> _statusLabel;  // authored, not written
    void SetValue(float value) override;
    void Fields(Engine::Visitor& v) override;
};

// Shows exactly one of its objects, picked by the reading.
class IndicatorSwitch final : public Indicator {
public:
    std::vector<Engine::Ref<Engine::GameObject>> _positions;
    void SetValue(float value) override;
    void Fields(Engine::Visitor& v) override;
};

// Clock hands from a fraction of twelve hours.
class IndicatorClockArrows final : public Indicator {
public:
    Engine::Ref<Engine::Transform> _hours, _minutes;
    float _zero = 0;
    void SetValue(float value) override;
    void Fields(Engine::Visitor& v) override;
};

class IndicatorClockText final : public Indicator {
public:
    static constexpr float _1hour = 0.083333f;
    static constexpr float _1minute = 0.001388888f;
    static constexpr float _1second = 0.000023148148f;
    Engine::Ref<Engine::Text> _clock;
    void SetValue(float value) override;
    void Fields(Engine::Visitor& v) override;
    // "hh:mm:ss" of a fraction of twelve hours.
    static std::string Format(float value);
};

class IndicatorOdometer final : public Indicator {
public:
    double _max = 9999999;
    Engine::Ref<Engine::Text> _odometer;
    std::string format;
    void Awake() override;
    void SetValue(float value) override;
    void Fields(Engine::Visitor& v) override;
    // The text for a reading: `_max` × value rounded, zero-padded to the digits of `format`.
    std::string Text(float value) const;
};

}  // namespace Kalvo::Controller
