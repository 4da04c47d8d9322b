/*
 * Loads story texts from the content folder and picks one by version and language. A missing file
 * is only noted while the asset is read; the error comes when GetStoryJson is asked for that text.
 */
#include "game/story/InkStoryAsset.h"

#include "engine/core/Errors.h"
#include "engine/core/ReadFile.h"
#include "game/story/Version.h"

namespace Kalvo::Model::DB {

void ContentText::VisitAs(Engine::Visitor& v, std::string_view key) {
    v.Value(key, path);
    if (!v.Reading() || path.empty()) return;
    // Checked as resource paths are: relative, and inside the folder.
    Engine::Resources::FileOf(path, "");
    std::optional<std::string> read = Engine::TryReadFile(Engine::Resources::ContentDir() / path);
    loaded = read.has_value();
    text = loaded ? std::move(*read) : std::string();
}

const std::string& InkStoryAsset::GetStoryJson(const Utils::SHash& version, const Utils::SHash& lang) const {
    for (const VersionedStory& v : _versions) {
        // The first matching version decides: with entries 1.2.0 and 1.2.7, a request for 1.2.9
        // uses 1.2.0, and if that lacks the language the search fails without trying 1.2.7.
        if (!Utils::Version::SameMinor(v.version.ToString(), version.ToString())) continue;
        for (const LocalizedStory& l : v.storyLocalizations)
            if (l.lang == lang) {
                if (!l.textJson.loaded)
                    throw Engine::InvalidProgramError("story text '" + l.textJson.path + "' not found");
                return l.textJson.text;
            }
        throw Engine::KeyNotFoundError("No language found: " + lang.ToString());
    }
    throw Engine::KeyNotFoundError("No version found " + version.ToString() + " for " + _storyID);
}

}  // namespace Kalvo::Model::DB
