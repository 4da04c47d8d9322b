// Seeds of the random sources: one session seed gives every source the same seeds again, each
// source its own, and each ask of a source the next one; a reset forgets the session.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "engine/core/RandomSeed.h"
#include "engine/loop/Reset.h"

namespace Engine {
namespace {

std::vector<std::uint64_t> Draws() {
    return {RandomSeed::Draw("ads"), RandomSeed::Draw("ink"), RandomSeed::Draw("ads"), RandomSeed::Draw("ink")};
}

TEST(RandomSeed, ASessionSeedGivesEverySourceItsOwnSeedsAgain) {
    Reset();
    RandomSeed::SetSession(7);
    const auto first = Draws();
    RandomSeed::SetSession(7);
    EXPECT_EQ(Draws(), first);
    EXPECT_EQ(std::set<std::uint64_t>(first.begin(), first.end()).size(), first.size());
    RandomSeed::SetSession(8);
    EXPECT_NE(Draws(), first);
    Reset();
    EXPECT_FALSE(RandomSeed::Session());
    EXPECT_NE(Draws(), first);
}

}  // namespace
}  // namespace Engine
