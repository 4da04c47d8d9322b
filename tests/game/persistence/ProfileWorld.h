#pragma once
// The persistent managers of a running game on the virtual clock: the save-file store in a private
// data folder, the restore manager, the profile manager, and the audio manager hosting routines.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "game/audio/AudioManager.h"
#include "game/persistence/FileManager.h"
#include "game/persistence/ProfileManager.h"
#include "game/persistence/RestoreManager.h"
#include "tests/engine/loop/EngineTest.h"
#include "tests/game/persistence/TempDataDir.h"

namespace KalvoTest {

class ProfileWorld : public EngineTesting::EngineTest {
protected:
    using EType = Kalvo::Managers::FileManager::EType;

    ProfileWorld() {
        host = &Engine::GameObject::Create("AudioManager").AddComponent<Kalvo::Managers::AudioManager>();
    }

    Kalvo::Model::UserProfile& User() { return profile->User(); }
    Kalvo::Model::StoryProfile& Story() { return profile->Story(); }

    // Lines that mention `fragment`, in order.
    static std::vector<std::string> LinesWith(const Engine::ScopedLogCapture& log, const std::string& fragment) {
        std::vector<std::string> out;
        for (const auto& l : log.Lines())
            if (l.text.find(fragment) != std::string::npos) out.push_back(l.text);
        return out;
    }

    template <class T>
    T Read(EType t) {
        T record;
        EXPECT_TRUE(files->TryRead(t, record));
        return record;
    }

    // In memory: every save is flushed to disk, which a disk makes slow.
    KalvoTest::TempDataDir data;
    std::unique_ptr<Kalvo::Managers::FileManager> files = std::make_unique<Kalvo::Managers::FileManager>(data.path());
    std::unique_ptr<Kalvo::Managers::RestoreManager> restore = std::make_unique<Kalvo::Managers::RestoreManager>();
    std::unique_ptr<Kalvo::Managers::ProfileManager> profile = std::make_unique<Kalvo::Managers::ProfileManager>();
    Kalvo::Managers::AudioManager* host = nullptr;
};

}  // namespace KalvoTest
