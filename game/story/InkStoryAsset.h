#pragma once
// The story data asset ("story/ink"): the story id, its compiled texts per version and language,
// and the default story profile handed to the save-file store.
#include <string>
#include <vector>

#include "engine/assets/Resources.h"
#include "game/core/SHash.h"
#include "game/economy/AssetItem.h"

namespace Kalvo::Model::DB {

// A text file named by its path in the content folder, as the catalog names its files; written as
// the path, read by loading the text.
struct ContentText {
    std::string path;
    std::string text;
    bool loaded = false;
    void VisitAs(Engine::Visitor& v, std::string_view key);
};

struct LocalizedStory {
    Utils::SHash lang;
    ContentText textJson;
    void Fields(Engine::Visitor& v) { v("lang", lang)("textJson", textJson); }
};

struct VersionedStory {
    Utils::SHash version;
    std::vector<LocalizedStory> storyLocalizations;
    void Fields(Engine::Visitor& v) { v("version", version)("storyLocalizations", storyLocalizations); }
};

class InkStoryAsset : public AssetItem {
public:
    std::string _storyID;
    std::vector<VersionedStory> _versions;
    ContentText _defaultProfile;

    // The compiled story of the first version whose first two parts equal `version`'s, in `lang`:
    // "No version found {0} for {1}", "No language found: {0}"; a text that was not found is an
    // InvalidProgramError naming its path.
    const std::string& GetStoryJson(const Utils::SHash& version, const Utils::SHash& lang) const;
    const std::string& GetDefaultProfileJson() const { return _defaultProfile.text; }
    const std::string& GetStoryID() const { return _storyID; }

    void Fields(Engine::Visitor& v) {
        AssetItem::Fields(v);
        v("_storyID", _storyID)("_versions", _versions)("_defaultProfile", _defaultProfile);
    }
};

}  // namespace Kalvo::Model::DB
