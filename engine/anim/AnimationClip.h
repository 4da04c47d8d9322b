#pragma once
// An animation clip: curves that drive named properties of an object and its children over time.
#include <string>
#include <vector>

#include "engine/anim/AnimationCurve.h"

namespace Engine {

// One animated property: `path` is the child path from the animated object ("" = itself),
// `property` a name from the animated-property table ("CanvasGroup.alpha", "GameObject.active").
struct AnimationBinding {
    std::string path;
    std::string property;
    AnimationCurve curve;
    void Fields(Visitor& v) { v("path", path)("property", property)("curve", curve); }
};

struct AnimationClip {
    std::string name;
    float length = -1;  // below 0: the time of the last key of any curve
    bool loop = false;
    std::vector<AnimationBinding> curves;

    float Length() const;
    // Clip-local time for a state that has played `time` seconds.
    float LocalTime(float time) const;

    void Fields(Visitor& v) { v("name", name)("length", length)("loop", loop)("curves", curves); }
};

}  // namespace Engine
