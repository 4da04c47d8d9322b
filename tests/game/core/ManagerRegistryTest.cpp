/*
 * Real ObjectLocator objects drive the static table of managers here: construction fills a slot,
 * Dispose or destruction empties it, and a type without a slot fails inside its own constructor.
 * The slots are static, so a manager left alive would show up in later tests.
 */
#include <gtest/gtest.h>

#include "engine/core/Errors.h"
#include "game/core/Manager.h"
#include "game/flow/ObjectLocator.h"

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
        // int is no manager type, so the expected message shows that the null check comes before
        // any complaint about the type.
        ManagerRegistry::RegisterInstance(nullptr, typeid(int), nullptr);
        FAIL();
    } catch (const Engine::ArgumentError& e) {
        EXPECT_STREQ(e.what(), "self can't be null");
    }
    EXPECT_THROW(ManagerRegistry::UnRegisterInstance(nullptr, typeid(int)), Engine::ArgumentError);
}

TEST(ManagerRegistry, ASecondInstanceReplacesTheFirstAndDisposingTheFirstStillEmptiesTheSlot) {
    ObjectLocator first;
    EXPECT_EQ(Manager::ObjectLocator(), &first);
    {
        ObjectLocator second;
        EXPECT_EQ(Manager::ObjectLocator(), &second);
        // The slot is emptied by type, not by instance: first is no longer the registered object,
        // yet disposing it takes second out of the slot.
        first.Dispose();
        EXPECT_EQ(Manager::ObjectLocator(), nullptr);
        EXPECT_TRUE(first.isDisposed());

        ObjectLocator third;
        first.Dispose();  // a second dispose unregisters nothing
        EXPECT_EQ(Manager::ObjectLocator(), &third);
    }
    EXPECT_EQ(Manager::ObjectLocator(), nullptr);  // destroyed managers leave their slot
}

TEST(ManagerRegistry, SlotsAreEmptyUntilAManagerRegisters) {
    EXPECT_EQ(Manager::RoutineHost(), nullptr);
    EXPECT_EQ(Manager::Ink(), nullptr);
}

}  // namespace
