#include <gtest/gtest.h>

#include "engine/core/Errors.h"
#include "game/core/Manager.h"

namespace Kalvo::Tests {

// A manager type the registry has no slot for.
class Stray final : public Managers::Manager {
public:
    Stray() : Manager(this) {}
};

}  // namespace Kalvo::Tests

namespace {

using namespace Kalvo::Managers;

TEST(ManagerRegistry, AManagerWithoutASlotCannotBeConstructed) {
    try {
        Kalvo::Tests::Stray stray;
        FAIL() << "constructed";
    } catch (const Engine::InvalidProgramError& e) {
        EXPECT_STREQ(e.what(), "class Manager has no property of type Kalvo.Tests.Stray");
    }
}

TEST(ManagerRegistry, NullInstancesAreArgumentErrors) {
    try {
        ManagerRegistry::RegisterInstance(nullptr, typeid(int), nullptr);
        FAIL();
    } catch (const Engine::ArgumentError& e) {
        EXPECT_STREQ(e.what(), "self can't be null");
    }
    EXPECT_THROW(ManagerRegistry::UnRegisterInstance(nullptr, typeid(int)), Engine::ArgumentError);
}

TEST(ManagerRegistry, SlotsAreEmptyUntilAManagerRegisters) {
    EXPECT_EQ(Manager::RoutineHost(), nullptr);
    EXPECT_EQ(Manager::Ink(), nullptr);
}

}  // namespace
