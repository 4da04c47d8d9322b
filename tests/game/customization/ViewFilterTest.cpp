/*
 * Checks how ViewFilter turns a flat list of category and item selectors, or authored JSON groups,
 * into ordered groups looked up by category. Queries answer from a map over those groups, which is
 * built on first use and not while reading, so a repeated category is reported by a query. The
 * last case therefore queries filters before copying, moving or rereading them, to check that the
 * map still matches the groups afterwards.
 */
#include "game/customization/ViewFilter.h"

#include <gtest/gtest.h>

#include "engine/core/Errors.h"
#include "engine/serialize/JsonReader.h"

using Kalvo::Model::Customization::SHashSelector;
using Kalvo::Model::Customization::ViewFilter;
using Kalvo::Utils::SHash;

namespace {

// A null item gives a selector without an item, which the filter must drop as incomplete.
SHashSelector Sel(const char* cat, const char* item) { return SHashSelector(SHash(cat), item ? SHash(item) : SHash::None); }

}  // namespace

TEST(ViewFilter, GroupsCompleteSelectorsByCategoryInOrderOfFirstAppearance) {
    // Five selectors go in and four stay: the body one without an item is dropped. hair_type comes
    // first because its first selector does, and its second "long" is kept, so items are not made
    // unique.
    ViewFilter f(SHash("visit"), {Sel("hair_type", "long"), Sel("body", "dress"), Sel("hair_type", "bob"),
                                  Sel("body", nullptr), Sel("hair_type", "long")});
    EXPECT_TRUE(f.IsValid());
    EXPECT_EQ(f.CountGroup(), 2);
    EXPECT_EQ(f.GetCategories(), (std::vector<SHash>{SHash("hair_type"), SHash("body")}));
    EXPECT_EQ(f.GetItems(SHash("hair_type")), (std::vector<SHash>{SHash("long"), SHash("bob"), SHash("long")}));
    EXPECT_EQ(f.GetItems(SHash("body")), (std::vector<SHash>{SHash("dress")}));
    EXPECT_EQ(f.GetFirstItem(SHash("hair_type")), SHash("long"));
    EXPECT_TRUE(f.HasItem(SHash("body"), SHash("dress")));
    EXPECT_FALSE(f.HasItem(SHash("body"), SHash("long")));
    EXPECT_FALSE(f.HasItem(SHash("wheels"), SHash("dress")));
    EXPECT_FALSE(f.HasCategory(SHash("wheels")));
    // Asking for the items of an unknown category throws, while HasItem and HasCategory just
    // answer false.
    EXPECT_THROW(f.GetItems(SHash("wheels")), Engine::KeyNotFoundError);
    const auto sels = f.GetSelectorsOfCategory(SHash("hair_type"));
    ASSERT_EQ(sels.size(), 3u);
    EXPECT_EQ(sels[1].groupHash, SHash("hair_type"));
    EXPECT_EQ(sels[1].spriteHash, SHash("bob"));
}

TEST(ViewFilter, WithoutCompleteSelectorsItIsEmptyAndInvalid) {
    ViewFilter f(SHash("visit"), {Sel("body", nullptr)});
    EXPECT_EQ(f.CountGroup(), 0);
    EXPECT_FALSE(f.IsValid());
    try {
        f.ThrowIfEmpty();
        FAIL();
    } catch (const Engine::InvalidOperationError& e) {
        EXPECT_STREQ(e.what(), "ViewFilter: filter empty");
    }
    // A complete selector does not make up for a missing id, and that gets a different error type
    // from an empty filter.
    ViewFilter noId(SHash::None, {Sel("body", "dress")});
    EXPECT_THROW(noId.ThrowIfEmpty(), Engine::ArgumentError);
}

TEST(ViewFilter, PrintsOneLinePerCategory) {
    ViewFilter f(SHash("visit"), {Sel("hair_type", "long"), Sel("hair_type", "bob"), Sel("body", "dress")});
    EXPECT_EQ(f.ToString(), "Filter: visit\n<hair_type> [long, bob]\n<body> [dress]\n");
}

TEST(ViewFilter, ReadsAuthoredGroupsAndRejectsARepeatedCategory) {
    ViewFilter f;
    Engine::FromJson(R"({"hashID":{"_str":"garage-1"},"groups":[
        {"hash":{"_str":"wheels"},"items":[{"_str":"w1"},{"_str":"w2"}]},
        {"hash":{"_str":"colors"},"items":[{"_str":"red"}]}]})", f);
    EXPECT_EQ(f.Hash(), SHash("garage-1"));
    EXPECT_EQ(f.GetFirstItem(SHash("wheels")), SHash("w1"));
    ViewFilter copy = f;  // a copy builds its own map
    EXPECT_EQ(copy.GetItems(SHash("colors")), (std::vector<SHash>{SHash("red")}));

    ViewFilter twice;
    // Reading accepts the repeated wheels; the error comes when CountGroup needs the map.
    Engine::FromJson(R"({"hashID":{"_str":"bad"},"groups":[
        {"hash":{"_str":"wheels"},"items":[{"_str":"w1"}]},{"hash":{"_str":"wheels"},"items":[{"_str":"w2"}]}]})", twice);
    EXPECT_THROW(twice.CountGroup(), Engine::ArgumentError);
}

// Outside code cannot change the groups behind a built map.
template <class F>
concept GroupsWritable = requires(F& f) { f.groups.push_back(typename F::Group{}); };
static_assert(!GroupsWritable<ViewFilter>);

TEST(ViewFilter, ABuiltMapStaysTrueThroughCopiesMovesAndRereads) {
    std::vector<ViewFilter> filters;
    filters.emplace_back(SHash("visit"), std::vector<SHashSelector>{Sel("body", "dress"), Sel("hair_type", "bob")});
    ASSERT_TRUE(filters[0].HasItem(SHash("body"), SHash("dress")));  // builds the map
    // Growing the vector moves the filters; the copies carry the built map.
    for (int i = 0; i < 40; ++i) filters.push_back(filters[i]);
    for (const ViewFilter& f : filters) {
        EXPECT_EQ(f.GetItems(SHash("hair_type")), (std::vector<SHash>{SHash("bob")}));
        EXPECT_EQ(f.Groups().size(), 2u);
    }
    // filters[3] already has a built map from the loop above. Rereading must discard it, or body
    // would still be found.
    Engine::FromJson(R"({"hashID":{"_str":"garage-1"},"groups":[
        {"hash":{"_str":"wheels"},"items":[{"_str":"w1"}]}]})", filters[3]);
    EXPECT_FALSE(filters[3].HasCategory(SHash("body")));
    EXPECT_EQ(filters[3].GetFirstItem(SHash("wheels")), SHash("w1"));
    // The target has a built map too, and assignment must replace that along with the groups.
    filters[5] = filters[3];
    EXPECT_EQ(filters[5].GetCategories(), (std::vector<SHash>{SHash("wheels")}));
}
