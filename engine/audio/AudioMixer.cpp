/*
 * Builds a tree of groups from the plain data fields and turns dB volumes into linear gain.
 * OnAfterLoad comes before any lookup: it creates the groups, then binds each exposed parameter to
 * a group pointer. SetFloat and ClearFloat write a group's current dB value and then have the
 * audio system push gains again, while Gain works on demand by walking up the parents.
 */
#include "engine/audio/AudioMixer.h"

#include <cmath>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Errors.h"

namespace Engine {

std::shared_ptr<AudioMixer> AudioMixer::Create(std::string name, std::vector<GroupData> groups,
                                               std::vector<ParameterData> exposed) {
    auto m = std::make_shared<AudioMixer>();
    m->name = std::move(name);
    m->groups = std::move(groups);
    m->exposed = std::move(exposed);
    m->OnAfterLoad();
    return m;
}

void AudioMixer::OnAfterLoad() {
    _groups.clear();
    _parameters.clear();
    for (const auto& g : groups) {
        if (g.path.empty()) throw ArgumentError("mixer '" + name + "' has a group without a path");
        // The path may exist already, as a parent made for an earlier child or as a duplicate; the
        // later volume wins. With "Master/music" listed before "Master" at -6, Master starts at 0
        // dB and ends here at -6.
        if (auto* existing = Find(g.path)) {
            existing->_volumeDb = existing->_defaultDb = g.volume;
        } else {
            Add(g.path, g.volume);
        }
    }
    for (const auto& p : exposed) {
        AudioMixerGroup* group = Find(p.group);
        if (!group) throw ArgumentError("mixer '" + name + "': parameter '" + p.name + "' names no group '" + p.group + "'");
        _parameters.emplace_back(p.name, group);
    }
}

AudioMixerGroup* AudioMixer::Add(const std::string& path, float volume) {
    AudioMixerGroup* parent = nullptr;
    if (auto slash = path.rfind('/'); slash != std::string::npos) {
        std::string parentPath = path.substr(0, slash);
        parent = Find(parentPath);
        // Recursion makes missing ancestors from the root down; 0 dB is a factor of 1, so they
        // leave the gain unchanged.
        if (!parent) parent = Add(parentPath, 0.f);
    }
    auto g = std::make_unique<AudioMixerGroup>();
    g->_path = path;
    g->_name = path.substr(path.rfind('/') == std::string::npos ? 0 : path.rfind('/') + 1);
    g->_parent = parent;
    g->_mixer = this;
    g->_volumeDb = g->_defaultDb = volume;
    // Each group has its own heap allocation, so parent and parameter pointers survive growth of
    // the vector.
    _groups.push_back(std::move(g));
    return _groups.back().get();
}

AudioMixerGroup* AudioMixer::Find(std::string_view path) const {
    for (const auto& g : _groups)
        if (g->_path == path) return g.get();
    return nullptr;
}

AudioMixerGroupPtr AudioMixer::FindGroup(std::string_view path) {
    AudioMixerGroup* g = Find(path);
    return g ? AudioMixerGroupPtr(shared_from_this(), g) : nullptr;
}

std::vector<AudioMixerGroupPtr> AudioMixer::FindMatchingGroups(std::string_view subPath) {
    std::vector<AudioMixerGroupPtr> out;
    for (const auto& g : _groups) {
        std::string_view p = g->_path;
        // The slash test keeps whole path parts: "Master" matches "Master/music" but not
        // "Master2".
        if (p == subPath || (p.size() > subPath.size() && p.starts_with(subPath) && p[subPath.size()] == '/'))
            out.emplace_back(shared_from_this(), g.get());
    }
    return out;
}

AudioMixerGroup* AudioMixer::ParameterGroup(std::string_view parameter) const {
    for (const auto& [n, g] : _parameters)
        if (n == parameter) return g;
    return nullptr;
}

bool AudioMixer::SetFloat(std::string_view parameter, float value) {
    AudioMixerGroup* g = ParameterGroup(parameter);
    if (!g) return false;
    g->_volumeDb = value;
    Audio().RefreshGains();
    return true;
}

bool AudioMixer::GetFloat(std::string_view parameter, float& value) const {
    AudioMixerGroup* g = ParameterGroup(parameter);
    if (!g) return false;
    value = g->_volumeDb;
    return true;
}

bool AudioMixer::ClearFloat(std::string_view parameter) {
    AudioMixerGroup* g = ParameterGroup(parameter);
    if (!g) return false;
    g->_volumeDb = g->_defaultDb;
    Audio().RefreshGains();
    return true;
}

float AudioMixer::Gain(const AudioMixerGroup* group) {
    double gain = 1.0;
    // Two levels at -20 dB give 0.1 * 0.1 = 0.01; a null group skips the loop and gives 1.
    for (; group; group = group->parent()) gain *= std::pow(10.0, group->volumeDb() / 20.0);
    return static_cast<float>(gain);
}

}  // namespace Engine
