/*
 * Turns a relative resource path into a file under the content folder, reads it on first use and
 * answers later requests from a process-wide cache. LoadText and LoadAudioClip, like the Load
 * template in the header, take a Slot first, return what it holds, and otherwise go through FileOf
 * and ReadFile to fill it. The cache key is type and path, not folder, so set the content folder
 * before the first load: what is already cached stays until UnloadAll.
 */
#include "engine/assets/Resources.h"

#include <cstdlib>

#include "engine/audio/WavFile.h"
#include "engine/core/Errors.h"
#include "engine/core/ReadFile.h"

#ifndef KALVO_DEFAULT_CONTENT_DIR
#define KALVO_DEFAULT_CONTENT_DIR "content"
#endif

namespace Engine {
namespace {

std::string& CommandLineDir() {
    static std::string dir;
    return dir;
}

std::map<std::pair<std::type_index, std::string>, std::shared_ptr<void>>& Cache() {
    static std::map<std::pair<std::type_index, std::string>, std::shared_ptr<void>> cache;
    return cache;
}

}  // namespace

std::filesystem::path Resources::ContentDir() {
    // An empty variable counts as unset and falls through to the next source.
    if (const char* env = std::getenv("KALVO_CONTENT_DIR"); env && *env) return env;
    if (!CommandLineDir().empty()) return CommandLineDir();
    return KALVO_DEFAULT_CONTENT_DIR;
}

void Resources::SetContentDir(std::string dir) { CommandLineDir() = std::move(dir); }

bool Resources::ApplyCommandLine(int argc, const char* const* argv) {
    constexpr std::string_view flag = "--content-dir";
    bool found = false;
    for (int i = 1; i < argc; ++i) {
        std::string_view a = argv[i];
        // ++i skips the value so it is not parsed as a flag; a trailing flag with no value is
        // ignored. If the flag is repeated, the last one wins.
        if (a == flag && i + 1 < argc) {
            SetContentDir(argv[++i]);
            found = true;
        } else if (a.starts_with(flag) && a.size() > flag.size() && a[flag.size()] == '=') {
            SetContentDir(std::string(a.substr(flag.size() + 1)));
            found = true;
        }
    }
    return found;
}

std::filesystem::path Resources::FileOf(std::string_view path, std::string_view extension) {
    const std::filesystem::path p(path);
    if (path.empty() || p.is_absolute() || p.has_root_name() || p.has_root_directory())
        throw ArgumentError("resource path '" + std::string(path) + "' must be relative and not empty");
    for (const auto& part : p)
        if (part == "..") throw ArgumentError("resource path '" + std::string(path) + "' leaves the resources folder");
    std::filesystem::path file = Root() / p;
    // Appends rather than replaces: "ui/menu.v2" with ".json" becomes "ui/menu.v2.json", where
    // replace_extension would lose ".v2".
    file += std::string(extension);
    return file;
}

std::optional<std::string> Resources::ReadFile(const std::filesystem::path& file) {
    std::error_code ec;
    // The error_code overload answers false instead of throwing. Folders are refused too, so a
    // folder "levels" does not hide "levels.txt" from LoadText.
    if (!std::filesystem::is_regular_file(file, ec)) return std::nullopt;
    return TryReadFile(file);
}

std::optional<std::string> Resources::LoadText(std::string_view path) {
    std::shared_ptr<void>& slot = Slot(typeid(std::string), path);
    if (slot) return *std::static_pointer_cast<std::string>(slot);
    for (std::string_view ext : {"", ".txt", ".csv", ".json"}) {
        if (auto text = ReadFile(FileOf(path, ext))) {
            slot = std::make_shared<std::string>(*text);
            return text;
        }
    }
    return std::nullopt;
}

AudioClipPtr Resources::LoadAudioClip(std::string_view path) {
    std::shared_ptr<void>& slot = Slot(typeid(AudioClip), path);
    if (slot) return std::static_pointer_cast<AudioClip>(slot);
    const auto file = FileOf(path, ".wav");
    auto bytes = ReadFile(file);
    if (!bytes) return nullptr;
    auto clip = DecodeWav(*bytes, file.stem().string());
    slot = clip;
    return clip;
}

void Resources::UnloadAll() { Cache().clear(); }

// operator[] adds a null slot for a new key, so a failed load leaves null and is tried again next
// time. Map references survive later insertions, but not UnloadAll.
std::shared_ptr<void>& Resources::Slot(std::type_index type, std::string_view path) {
    return Cache()[{type, std::string(path)}];
}

}  // namespace Engine
