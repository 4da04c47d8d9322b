/*
 * Lets tests observe the order of component hooks: each hook override goes through Note, which
 * logs a line and then runs the test's optional callback.
 */
#pragma once
// A component that writes each hook it receives to a shared journal, "<object>.<Hook>".
#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace EngineTesting {

// One list for the whole program, kept until someone clears it.
inline std::vector<std::string>& Journal() {
    static std::vector<std::string> lines;
    return lines;
}

class Recorder : public Engine::Component {
public:
    std::function<void(Recorder&)> onAwake, onEnable, onStart, onUpdate, onLateUpdate, onDisable, onDestroy;
    std::string label;  // defaults to the object's name

    void Awake() override { Note("Awake", onAwake); }
    void OnEnable() override { Note("OnEnable", onEnable); }
    void Start() override { Note("Start", onStart); }
    void Update() override { Note("Update", onUpdate); }
    void LateUpdate() override { Note("LateUpdate", onLateUpdate); }
    void OnDisable() override { Note("OnDisable", onDisable); }
    void OnDestroy() override { Note("OnDestroy", onDestroy); }

private:
    void Note(const char* hook, const std::function<void(Recorder&)>& f) {
        // Written before the callback runs, so the line survives a throwing callback and precedes
        // whatever hooks the callback triggers.
        Journal().push_back((label.empty() ? name() : label) + "." + hook);
        if (f) f(*this);
    }
};

}  // namespace EngineTesting
