#pragma once
// The save key the game ships with, read from the shipped app configuration: the reference files
// were enciphered with it. And a scope that sets KALVO_SAVE_KEY and puts the old value back.
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace KalvoTest {

inline const std::string& ShippedSaveKey() {
    static const std::string key = [] {
        std::ifstream in(std::string(KALVO_SOURCE_DIR) + "/content/Resources/app-config.json");
        return nlohmann::json::parse(in).at("saveKey").get<std::string>();
    }();
    return key;
}

class ScopedSaveKey {
public:
    ScopedSaveKey() {
        if (const char* v = std::getenv("KALVO_SAVE_KEY")) _old = v;
    }
    ~ScopedSaveKey() { Set(_old ? _old->c_str() : nullptr); }
    ScopedSaveKey(const ScopedSaveKey&) = delete;
    ScopedSaveKey& operator=(const ScopedSaveKey&) = delete;
    // Null clears it: the configured key is used.
    static void Set(const char* key) {
        if (key) ::setenv("KALVO_SAVE_KEY", key, 1);
        else ::unsetenv("KALVO_SAVE_KEY");
    }

private:
    std::optional<std::string> _old;
};

}  // namespace KalvoTest
