#pragma once
// Built-in resources by path: data assets are JSON at <content dir>/Resources/<path>.json read
// through the type's Fields(Visitor&), text assets are files beside them, sounds are .wav files.
// Each resource is read once and shared for the rest of the run (UnloadAll forgets them).
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>

#include "engine/audio/AudioClip.h"
#include "engine/serialize/JsonReader.h"
#include "engine/serialize/Visitor.h"

namespace Engine {

template <class T>
concept HasAfterLoad = requires(T& t) { t.OnAfterLoad(); };

class Resources {
public:
    // KALVO_CONTENT_DIR from the environment, else the --content-dir value, else the build's default.
    static std::filesystem::path ContentDir();
    static void SetContentDir(std::string dir);
    // Takes "--content-dir DIR" or "--content-dir=DIR" out of a command line; true when found.
    static bool ApplyCommandLine(int argc, const char* const* argv);
    static std::filesystem::path Root() { return ContentDir() / "Resources"; }

    // The file of a resource. Resource paths are relative and stay inside the folder: an absolute
    // path, a ".." part or an empty path is an ArgumentError.
    static std::filesystem::path FileOf(std::string_view path, std::string_view extension);

    // The data asset, or nullptr when there is no such file. Malformed JSON is an ArgumentError
    // that names the file.
    template <class T>
    static std::shared_ptr<T> Load(std::string_view path);

    // A text asset: the file named exactly, else with ".txt", ".csv" or ".json" added.
    static std::optional<std::string> LoadText(std::string_view path);
    // A sound: "<path>.wav"; nullptr when missing. The clip is named after the file.
    static AudioClipPtr LoadAudioClip(std::string_view path);

    static void UnloadAll();

private:
    static std::optional<std::string> ReadFile(const std::filesystem::path& file);
    static std::shared_ptr<void>& Slot(std::type_index type, std::string_view path);
};

// A field naming a text asset: written as its path, read by loading the text.
struct TextAsset {
    std::string path;
    std::string text;
    bool loaded = false;

    void VisitAs(Visitor& v, std::string_view key) {
        v.Value(key, path);
        if (v.Reading() && !path.empty()) {
            auto t = Resources::LoadText(path);
            loaded = t.has_value();
            text = t.value_or(std::string());
        }
    }
};

template <class T>
std::shared_ptr<T> Resources::Load(std::string_view path) {
    std::shared_ptr<void>& slot = Slot(typeid(T), path);
    if (slot) return std::static_pointer_cast<T>(slot);
    const auto file = FileOf(path, ".json");
    auto text = ReadFile(file);
    if (!text) return nullptr;
    auto asset = std::make_shared<T>();
    try {
        FromJson(*text, *asset);
    } catch (const ArgumentError& e) {
        throw ArgumentError("resource '" + std::string(path) + "' (" + file.string() + "): " + e.what());
    }
    if constexpr (HasAfterLoad<T>) asset->OnAfterLoad();
    slot = asset;
    return asset;
}

}  // namespace Engine
