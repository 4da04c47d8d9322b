/*
 * Keeps the player's two inventories and the set of lines already read, and asks the
 * RestoreManager for a save when they change. Inventory changes arrive through the two connections
 * and new lines through MarkRead; both end in OnSomethingChanged, which only queues the write.
 * Read lines are held as fixed-length hash keys, and snapshots carry those keys.
 */
#include "game/persistence/StoryProfile.h"

#include <algorithm>
#include <cstdint>

#include "engine/core/Errors.h"
#include "game/core/Extenssions.h"
#include "game/persistence/RestoreManager.h"

namespace Kalvo::Model {

using Utils::SHash;

StoryProfile::StoryProfile()
    : _prsChanged(_prs.OnChanged.Connect([this] { OnSomethingChanged(); })),
      _carChanged(_car.OnChanged.Connect([this] { OnSomethingChanged(); })) {}

void StoryProfile::OnSomethingChanged() {
    Managers::RestoreManager* restore = Managers::Manager::Restore();
    if (!restore) throw Engine::InvalidOperationError("no RestoreManager is registered to save the story profile");
    restore->ScheduleSave(Managers::FileManager::EType::ProfileStory);
}

SHash StoryProfile::Race() const {
    const SHash race = _prs.GetEquippedItem(SHash::Race);
    ExtenssionsAssertables::ThrowIfEmpty(race);
    return race;
}

void StoryProfile::ChangeRace(const SHash& hash) {
    if (!_prs.HasCategory(SHash::Race) || !_prs.HasItem(SHash::Race, hash))
        throw Engine::ArgumentError("unexpected race '" + hash.ToString() + "'");
    _prs.EquipItem(SHash::Race, hash);
}

namespace {

// 64-bit FNV-1a in hex: short in the file, and no line's text is kept in it.
std::string LineKey(std::string_view speaker, std::string_view text) {
    std::uint64_t h = 14695981039346656037ull;
    auto mix = [&](std::string_view s) {
        for (unsigned char c : s) h = (h ^ c) * 1099511628211ull;
    };
    mix(speaker);
    // The zero byte keeps the two parts apart: without it, speaker "ab" with text "c" would hash
    // like "a" with "bc".
    mix(std::string_view("\0", 1));
    mix(text);
    static constexpr char kHex[] = "0123456789abcdef";
    std::string key(16, '0');
    // Fills from the last digit backwards, so small values keep their leading zeros: 0x1f ends in
    // "001f" and is still 16 characters long.
    for (int i = 15; i >= 0; --i, h >>= 4) key[static_cast<std::size_t>(i)] = kHex[h & 15];
    return key;
}

}  // namespace

bool StoryProfile::HasRead(std::string_view speaker, std::string_view text) const {
    return _read.contains(LineKey(speaker, text));
}

void StoryProfile::MarkRead(std::string_view speaker, std::string_view text) {
    if (_read.size() >= kMaxReadLines) return;
    // insert reports false for a key already present, so showing a known line again queues no
    // save.
    if (_read.insert(LineKey(speaker, text)).second) OnSomethingChanged();
}

StoryProfile::Snapshot StoryProfile::TakeSnapshot() {
    Snapshot snap{{}, _car.TakeSnapshot(), _prs.TakeSnapshot(), {_read.begin(), _read.end()}};
    std::sort(snap.read.begin(), snap.read.end());  // the same lines write the same file
    return snap;
}

void StoryProfile::ApplySnapshot(const Snapshot& snap) {
    _prs.ApplySnapshot(snap.iprs);
    _car.ApplySnapshot(snap.icar);
    _read.clear();
    // Inserted directly and not through MarkRead, which would queue a save for data just loaded.
    // Keys past the limit are dropped.
    for (const std::string& key : snap.read)
        if (_read.size() < kMaxReadLines) _read.insert(key);
}

}  // namespace Kalvo::Model
