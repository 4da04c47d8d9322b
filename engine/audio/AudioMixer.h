#pragma once
// A mixer from data: a tree of groups by path ("Master", "Master/music") whose volumes in dB
// multiply down the tree, and exposed float parameters that each drive one group's volume.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/serialize/Visitor.h"

namespace Engine {

class AudioMixer;

class AudioMixerGroup {
public:
    const std::string& name() const { return _name; }
    const std::string& path() const { return _path; }
    AudioMixerGroup* parent() const { return _parent; }
    AudioMixer& audioMixer() const { return *_mixer; }
    float volumeDb() const { return _volumeDb; }

private:
    friend class AudioMixer;
    std::string _name, _path;
    AudioMixerGroup* _parent = nullptr;
    AudioMixer* _mixer = nullptr;
    float _volumeDb = 0.f;
    float _defaultDb = 0.f;
};

// Shares ownership of its mixer, so a group outlives nothing it points into.
using AudioMixerGroupPtr = std::shared_ptr<AudioMixerGroup>;

class AudioMixer : public std::enable_shared_from_this<AudioMixer> {
public:
    struct GroupData {
        std::string path;
        float volume = 0.f;  // dB
        void Fields(Visitor& v) { v("path", path)("volume", volume); }
    };
    struct ParameterData {
        std::string name;
        std::string group;  // path of the group whose volume it sets
        void Fields(Visitor& v) { v("name", name)("group", group); }
    };

    std::string name;
    std::vector<GroupData> groups;
    std::vector<ParameterData> exposed;

    AudioMixer() = default;
    AudioMixer(const AudioMixer&) = delete;
    AudioMixer& operator=(const AudioMixer&) = delete;

    void Fields(Visitor& v) { v("name", name)("groups", groups)("exposed", exposed); }
    // Builds the group tree from the data; a parent path missing from the data is added on the way.
    // An ArgumentError names a parameter whose group does not exist.
    void OnAfterLoad();

    // The mixer must be owned by a shared_ptr (Resources and Create make it so).
    static std::shared_ptr<AudioMixer> Create(std::string name, std::vector<GroupData> groups,
                                              std::vector<ParameterData> exposed);

    AudioMixerGroupPtr FindGroup(std::string_view path);
    // Groups whose path is `subPath` or lies below it, in declared order.
    std::vector<AudioMixerGroupPtr> FindMatchingGroups(std::string_view subPath);

    // False when no exposed parameter has that name.
    bool SetFloat(std::string_view parameter, float value);
    bool GetFloat(std::string_view parameter, float& value) const;
    // Back to the value of the data.
    bool ClearFloat(std::string_view parameter);

    // Linear gain of a group: every volume from it up to the root, as 10^(dB/20), multiplied.
    static float Gain(const AudioMixerGroup* group);

private:
    AudioMixerGroup* Find(std::string_view path) const;
    AudioMixerGroup* Add(const std::string& path, float volume);
    AudioMixerGroup* ParameterGroup(std::string_view parameter) const;

    std::vector<std::unique_ptr<AudioMixerGroup>> _groups;
    std::vector<std::pair<std::string, AudioMixerGroup*>> _parameters;
};

}  // namespace Engine
