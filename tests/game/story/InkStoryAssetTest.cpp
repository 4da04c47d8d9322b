/*
 * Checks how a story text is picked by version and language, and how Version orders version
 * numbers. The asset is either put together by hand with its texts marked as loaded, or read from
 * the shipped JSON, whose texts come from the content folder when asked for. The two comparisons
 * differ: the lookup matches the first two parts as text, while Version compares parts as numbers.
 */
#include "game/story/InkStoryAsset.h"

#include <gtest/gtest.h>

#include "engine/serialize/JsonReader.h"
#include "game/story/Version.h"
#include "tests/game/story/StoryFixtures.h"

using Kalvo::Model::DB::InkStoryAsset;
using Kalvo::Model::DB::LocalizedStory;
using Kalvo::Model::DB::VersionedStory;
using Kalvo::Utils::SHash;
using Kalvo::Utils::Version;
using KalvoTest::MessageOf;

namespace {

// With "loaded" set, the text is returned as it stands and needs no path.
LocalizedStory Localized(const char* lang, const char* text) {
    LocalizedStory l;
    l.lang = SHash(lang);
    l.textJson.text = text;
    l.textJson.loaded = true;
    return l;
}

// Version 1.1 has no "ru" on purpose of the language error below, while 1.2 has both languages.
InkStoryAsset Asset() {
    InkStoryAsset asset;
    asset._storyID = "redline";
    asset._versions = {
        VersionedStory{SHash("1.1"), {Localized("en", "en 1.1")}},
        VersionedStory{SHash("1.2"), {Localized("en", "en 1.2"), Localized("ru", "ru 1.2")}},
    };
    return asset;
}

TEST(InkStoryAsset, PicksTheStoryOfTheSameMajorAndMinorVersionInTheLanguage) {
    const InkStoryAsset asset = Asset();
    // The third part is ignored, so "1.2.3" finds the entry "1.2".
    EXPECT_EQ(asset.GetStoryJson(SHash("1.2.3"), SHash("ru")), "ru 1.2");
    EXPECT_EQ(asset.GetStoryJson(SHash("1.1"), SHash("en")), "en 1.1");
    EXPECT_EQ(MessageOf([&] { asset.GetStoryJson(SHash("1.3"), SHash("en")); }), "No version found 1.3 for redline");
    // "1.10" is not "1.1": parts are compared as texts.
    EXPECT_EQ(MessageOf([&] { asset.GetStoryJson(SHash("1.10"), SHash("en")); }), "No version found 1.10 for redline");
    // The version is found here and just the language is missing, hence a different message.
    EXPECT_EQ(MessageOf([&] { asset.GetStoryJson(SHash("1.1"), SHash("ru")); }), "No language found: ru");
}

TEST(InkStoryAsset, ReadsItsTextsFromTheContentFolderAsTheShippedAssetNamesThem) {
    // Must come before the asset is used, since its text paths are relative to the content folder.
    Engine::Resources::SetContentDir(KALVO_DEFAULT_CONTENT_DIR);
    InkStoryAsset asset;
    Engine::FromJson(KalvoTest::ReadText(std::string(KALVO_DEFAULT_CONTENT_DIR) + "/Catalog/story/ink.json"), asset);
    EXPECT_EQ(asset.GetStoryID(), "redline");
    EXPECT_EQ(asset.GetStoryJson(SHash("1.0.4"), SHash("en")),
              KalvoTest::ReadText(std::string(KALVO_DEFAULT_CONTENT_DIR) + "/Catalog/story/redline.en.json"));
    EXPECT_NE(asset.GetDefaultProfileJson().find("iprs"), std::string::npos);
    // Clearing the flag forces a new read, this time from a path that does not exist.
    asset._versions[0].storyLocalizations[0].textJson.loaded = false;
    asset._versions[0].storyLocalizations[0].textJson.path = "Catalog/story/gone.json";
    EXPECT_EQ(MessageOf([&] { asset.GetStoryJson(SHash("1.0"), SHash("en")); }), "story text 'Catalog/story/gone.json' not found");
}

TEST(Version, ComparesPartsAsNumbersFromTheLeft) {
    // As numbers 2 is below 10, where a comparison as text would put "1.10" first.
    EXPECT_LT(Version("1.2"), Version("1.10"));
    EXPECT_LT(Version("1.2"), Version("1.2.0"));
    EXPECT_GT(Version("2.0"), Version("1.9.9"));
    // Equals() takes missing parts as 0, so 1.2 equals 1.2.0, unless the second argument asks for
    // a strict match. The ordering above still puts 1.2 below 1.2.0, so "neither is less" is not
    // the same as Equals().
    EXPECT_TRUE(Version("1.2").Equals(Version("1.2.0")));
    EXPECT_FALSE(Version("1.2").Equals(Version("1.2.0"), true));
    EXPECT_FALSE(Version("1.2").Equals(Version("1.3")));
    EXPECT_EQ(Version("1.2.7").ToString(), "1.2.7");
}

}  // namespace
