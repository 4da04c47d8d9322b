#pragma once
// The persons' test world: the profile managers with the hero owning three races (wearing "fair"),
// the asset locator over the shipped content catalog, and the person manager.
#include <memory>

#include "engine/assets/AssetCatalog.h"
#include "engine/async/Task.h"
#include "engine/loop/Loop.h"
#include "game/flow/AssetLocator.h"
#include "game/persons/PersonManager.h"
#include "tests/game/persistence/ProfileWorld.h"

namespace KalvoTest {

class PersonsWorld : public ProfileWorld {
protected:
    using SHash = Kalvo::Utils::SHash;

    PersonsWorld() {
        files->SetStory("redline");
        Engine::Catalog().Configure({.contentDir = KALVO_SOURCE_DIR "/content", .cacheDir = dir() / "cache"});
        for (const char* race : {"fair", "olive", "brown"}) Story().Person().AddItem(SHash::Race, SHash(race));
        Story().Person().EquipItem(SHash::Race, SHash("fair"));
    }
    ~PersonsWorld() override { Engine::Catalog().Reset(); }

    // Steps frames until `task` is done and answers it (its failure rethrown).
    template <class T>
    static T Await(Engine::Task<T> task) {
        Engine::MainLoop().RunUntil([&] { return task.IsCompleted(); }, 1000);
        EXPECT_TRUE(task.IsCompleted());
        return task.Result();
    }
    static void Await(Engine::Task<> task) {
        Engine::MainLoop().RunUntil([&] { return task.IsCompleted(); }, 1000);
        EXPECT_TRUE(task.IsCompleted());
        task.Result();
    }

    std::unique_ptr<Kalvo::Managers::AssetLocator> assets = std::make_unique<Kalvo::Managers::AssetLocator>();
    std::unique_ptr<Kalvo::Managers::PersonManager> persons = std::make_unique<Kalvo::Managers::PersonManager>();
};

}  // namespace KalvoTest
