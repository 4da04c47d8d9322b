/*
 * Checks the list of group and sprite selectors a person carries, through its edits, its text form
 * and its JSON. A group has one selector, and the position it got when first set decides its place
 * in both the text and the save. Saving leaves out the display flags and the icon, and copying
 * leaves out the event's listeners.
 */
#include "game/persistence/PersonState.h"

#include <gtest/gtest.h>

#include "engine/serialize/JsonReader.h"
#include "engine/serialize/JsonWriter.h"

using Kalvo::Model::EPersonBustIcon;
using Kalvo::Model::PersonState;
using Kalvo::Utils::SHash;

namespace {

TEST(PersonState, ChangingAGroupReplacesItsSelectorInPlaceAndNewGroupsAreAppended) {
    PersonState s(SHash("hero"), nullptr);
    EXPECT_EQ(s.GetEmotionHash(), SHash::None);
    EXPECT_EQ(s.ToString(), " ]");
    s.ChangeState(SHash::Face, SHash("smile"));
    s.ChangeState(SHash::Body, SHash("body_01"));
    // Face keeps index 0 and only its sprite changes from smile to anger, so four calls leave
    // three selectors.
    s.ChangeState(SHash::Face, SHash("anger"));
    s.ChangeState(SHash("hair"), SHash("long_red"));
    ASSERT_EQ(s.Selectors().size(), 3u);
    EXPECT_EQ(s.Selectors()[0].spriteHash, SHash("anger"));
    EXPECT_EQ(s.GetEmotionHash(), SHash("anger"));
    EXPECT_EQ(s.ToString(), "[ emotion/anger, body/body_01, hair/long_red ]");
}

TEST(PersonState, SavedStatesKeepTheSelectorOrderAndNotTheDisplayFlags) {
    PersonState s(SHash("hero"), nullptr);
    s.ChangeState(SHash::Body, SHash("b"));
    s.ChangeState(SHash::Face, SHash("smile"));
    s.IsDark = s.IsMasked = s.IsMainCharacter = true;
    s.Icon = EPersonBustIcon::Chat;
    const std::string json = Engine::ToJson(s);
    // Body comes first because it was set first; the keys hold no flag and no icon.
    EXPECT_EQ(json,
              R"({"_hash":{"_str":"hero"},"_selectors":[{"groupHash":{"_str":"body"},"spriteHash":{"_str":"b"}},)"
              R"({"groupHash":{"_str":"emotion"},"spriteHash":{"_str":"smile"}}]})");
    PersonState back;
    Engine::FromJson(json, back);
    EXPECT_EQ(back.Hash(), SHash("hero"));
    EXPECT_EQ(back.ToString(), s.ToString());
    EXPECT_FALSE(back.IsDark || back.IsMasked || back.IsMainCharacter);
    EXPECT_EQ(back.Icon, EPersonBustIcon::None);
    EXPECT_EQ(back.Graphic(), nullptr);
}

TEST(PersonState, ChangingTheGraphicRaisesTheEventWithTheState) {
    PersonState s(SHash("hero"), nullptr);
    PersonState* seen = nullptr;
    auto c = s.OnGraphicAssetChanged.Connect([&](PersonState& st) { seen = &st; });
    s.ChangeGraphic(nullptr);
    // The event is raised even though the graphic goes from null to null.
    EXPECT_EQ(seen, &s);
    PersonState copy = s;  // copies carry no listeners
    seen = nullptr;
    copy.ChangeGraphic(nullptr);
    EXPECT_EQ(seen, nullptr);
}

}  // namespace
