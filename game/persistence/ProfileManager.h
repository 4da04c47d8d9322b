#pragma once
// The registry entry that owns the user profile and the story profile for the application's life.
#include "engine/serialize/Visitor.h"
#include "game/core/Manager.h"
#include "game/persistence/ISnapshot.h"
#include "game/persistence/StoryProfile.h"
#include "game/persistence/UserProfile.h"

namespace Kalvo::Managers {

// Both profiles in memory; no file stores this record.
struct ProfileManagerSnapshot : Model::ISnapshot {
    Model::UserProfileSnapshot user;
    Model::StoryProfileSnapshot story;

    void Fields(Engine::Visitor& v) { v("user", user)("story", story); }
    friend bool operator==(const ProfileManagerSnapshot&, const ProfileManagerSnapshot&) = default;
};

class ProfileManager final : public Manager, public Model::IRestorable<ProfileManagerSnapshot> {
public:
    using Snapshot = ProfileManagerSnapshot;

    ProfileManager() : Manager(this) {}

    Model::UserProfile& User() { return _user; }
    Model::StoryProfile& Story() { return _story; }

    Snapshot TakeSnapshot() override { return {{}, _user.TakeSnapshot(), _story.TakeSnapshot()}; }
    void ApplySnapshot(const Snapshot& snap) override {
        _user.ApplySnapshot(snap.user);
        _story.ApplySnapshot(snap.story);
    }

private:
    Model::UserProfile _user;
    Model::StoryProfile _story;
};

}  // namespace Kalvo::Managers
