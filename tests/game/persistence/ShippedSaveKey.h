#pragma once
// The save key the game ships with, read from the shipped app configuration: the reference files
// were enciphered with it.
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

namespace KalvoTest {

inline const std::string& ShippedSaveKey() {
    static const std::string key = [] {
        std::ifstream in(std::string(KALVO_SOURCE_DIR) + "/content/Resources/app-config.json");
        return nlohmann::json::parse(in).at("saveKey").get<std::string>();
    }();
    return key;
}

}  // namespace KalvoTest
