/*
 * Holds the track types in one map by name.
 */
#include "engine/timeline/TrackTypes.h"

#include <map>

namespace Engine {

namespace {
// Created on first use, so static initialisers in other files can register types whatever order
// they run in.
std::map<std::string, TrackType, std::less<>>& Table() {
    static std::map<std::string, TrackType, std::less<>> table;
    return table;
}
}  // namespace

void TrackTypes::Register(std::string name, TrackType type) { Table()[std::move(name)] = std::move(type); }

const TrackType* TrackTypes::Find(std::string_view name) {
    auto it = Table().find(name);
    return it == Table().end() ? nullptr : &it->second;
}

}  // namespace Engine
