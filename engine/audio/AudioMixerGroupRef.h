#pragma once
// A field naming a mixer group: {"mixer": resource path of the mixer, "group": group path}.
#include <string>

#include "engine/assets/Resources.h"
#include "engine/audio/AudioMixer.h"
#include "engine/serialize/Visitor.h"

namespace Engine {

struct AudioMixerGroupRef {
    std::string mixer;
    std::string group;
    AudioMixerGroupPtr resolved;

    AudioMixerGroup* get() const { return resolved.get(); }
    explicit operator bool() const { return resolved != nullptr; }

    void Fields(Visitor& v) {
        v("mixer", mixer)("group", group);
        if (v.Reading()) Resolve();
    }
    // Loads the mixer and finds the group; stays empty when either is missing.
    void Resolve() {
        resolved = nullptr;
        if (mixer.empty() || group.empty()) return;
        if (auto m = Resources::Load<AudioMixer>(mixer)) resolved = m->FindGroup(group);
    }
};

}  // namespace Engine
