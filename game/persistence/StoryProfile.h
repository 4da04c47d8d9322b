#pragma once
// What belongs to the player within the current story: the hero's and the car's inventories, and
// through the person inventory the hero's race. Any inventory change asks for one story-profile
// save at the end of the frame.
#include <string>
#include <string_view>
#include <unordered_set>

#include "engine/async/Connection.h"
#include "game/core/SHash.h"
#include "game/customization/Inventory.h"
#include "game/persistence/ISnapshot.h"
#include "game/persistence/StoryProfileSnapshot.h"

namespace Kalvo::Model {

class StoryProfile final : public IRestorable<StoryProfileSnapshot> {
public:
    using Snapshot = StoryProfileSnapshot;

    StoryProfile();

    Customization::Inventory& Person() { return _prs; }
    Customization::Inventory& Car() { return _car; }

    // The item equipped in "race" of the person inventory; the SHash validity guard's error when
    // nothing is equipped there.
    Utils::SHash Race() const;
    // Equips a race the person inventory owns; "unexpected race '<id>'" (ArgumentError) otherwise.
    void ChangeRace(const Utils::SHash& hash);

    // Lines are known by what is said and who says it; the same line in two places counts as one.
    bool HasRead(std::string_view speaker, std::string_view text) const;
    // Asks for a save when the line is new; beyond kMaxReadLines lines nothing more is kept.
    void MarkRead(std::string_view speaker, std::string_view text);
    std::size_t ReadCount() const { return _read.size(); }
    static constexpr std::size_t kMaxReadLines = 200000;

    // The story version that selects the compiled story text; not saved.
    std::string version = "1.0.0";

    // Writes `icar` before `iprs`.
    Snapshot TakeSnapshot() override;
    // Applies `iprs` first; raises no change event.
    void ApplySnapshot(const Snapshot& snap) override;

private:
    void OnSomethingChanged();

    Customization::Inventory _prs;
    Customization::Inventory _car;
    Engine::Connection _prsChanged, _carChanged;
    std::unordered_set<std::string> _read;  // line keys
};

}  // namespace Kalvo::Model
