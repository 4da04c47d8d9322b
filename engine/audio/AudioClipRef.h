#pragma once
// A field naming a sound in the built-in resources: written as its path, read by loading the clip.
#include <string>
#include <string_view>

#include "engine/assets/Resources.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"
#include "engine/serialize/Visitor.h"

namespace Engine {

struct AudioClipRef {
    std::string path;
    AudioClipPtr clip;

    AudioClip* get() const { return clip.get(); }
    explicit operator bool() const { return clip != nullptr; }

    void VisitAs(Visitor& v, std::string_view key) {
        v.Value(key, path);
        if (!v.Reading()) return;
        clip = path.empty() ? nullptr : Resources::LoadAudioClip(path);
        if (!clip && !path.empty()) Log::Write(LogLevel::Warning, "sound '" + path + "' not found in Resources");
    }
};

}  // namespace Engine
