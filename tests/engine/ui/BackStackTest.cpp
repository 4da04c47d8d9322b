#include <gtest/gtest.h>

#include <string>

#include "engine/loop/Reset.h"
#include "engine/ui/BackStack.h"

namespace Engine {
namespace {

// Escape takes the newest open step; a standing step waits under all, whenever it was pushed.
TEST(BackStack, TheNewestStepGoesFirstAndAStandingStepStaysUnderTheOthers) {
    Reset();
    std::string taken;
    BackStack::Entry panel = BackStack::Push([&] { taken += "panel "; });
    BackStack::Entry menu = BackStack::Push([&] { taken += "menu "; }, true);
    BackStack::Entry card = BackStack::Push([&] { taken += "card "; });
    EXPECT_TRUE(BackStack::Back());
    EXPECT_EQ(taken, "card ");
    card.Pop();
    BackStack::Back();
    panel = {};  // a step goes with its entry
    BackStack::Back();
    EXPECT_EQ(taken, "card panel menu ");
    {
        BackStack::Entry moved = std::move(menu);
        EXPECT_FALSE(menu);
    }
    EXPECT_FALSE(BackStack::Back());
    EXPECT_TRUE(BackStack::Empty());
}

}  // namespace
}  // namespace Engine
