/*
 * Picks the save-file key, the environment variable ahead of the app configuration, and lets out
 * only a key of exactly 32 bytes.
 */
#include "game/persistence/SaveKey.h"

#include <cstdlib>
#include <string_view>

#include "engine/core/Errors.h"
#include "game/core/ApplicationConfig.h"

namespace Kalvo::Persistence {

namespace {

constexpr const char* kEnvironment = "KALVO_SAVE_KEY";
constexpr const char* kConfiguration = "the configured saveKey";
constexpr const char* kNoKey = "no save key: set KALVO_SAVE_KEY or the saveKey of the app configuration";

SaveKeySetting Checked(std::string key, std::string source) {
    if (key.size() != 32) throw Engine::ArgumentError(source + " must be 32 bytes long");
    return {std::move(key), std::move(source)};
}

std::string ConfiguredKey() {
    std::string key;
    try {
        key = Model::DB::ApplicationConfig::Instance().saveKey;
    } catch (const Engine::InvalidProgramError&) {
        // Becomes the same error as an empty saveKey, so a caller handles one type for both.
        throw Engine::ArgumentError(kNoKey);  // no configuration asset in the content folder
    }
    if (key.empty()) throw Engine::ArgumentError(kNoKey);
    return key;
}

}  // namespace

SaveKeySetting ConfiguredSaveKey() {
    // A variable set to nothing counts as unset. One of the wrong length throws and does not fall
    // back to the configuration.
    if (const char* env = std::getenv(kEnvironment); env && *env) return Checked(env, kEnvironment);
    return Checked(ConfiguredKey(), kConfiguration);
}

std::string SaveKey() { return ConfiguredSaveKey().key; }

}  // namespace Kalvo::Persistence
