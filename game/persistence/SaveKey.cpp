#include "game/persistence/SaveKey.h"

#include <cstdlib>
#include <string_view>

#include "engine/core/Errors.h"
#include "game/core/ApplicationConfig.h"

namespace Kalvo::Persistence {

namespace {

std::string Checked(std::string key, std::string_view source) {
    if (key.size() != 32) throw Engine::ArgumentError(std::string(source) + " must be 32 bytes long");
    return key;
}

constexpr const char* kNoKey = "no save key: set KALVO_SAVE_KEY or the saveKey of the app configuration";

std::string ConfiguredKey() {
    std::string key;
    try {
        key = Model::DB::ApplicationConfig::Instance().saveKey;
    } catch (const Engine::InvalidProgramError&) {
        throw Engine::ArgumentError(kNoKey);  // no configuration asset in the content folder
    }
    if (key.empty()) throw Engine::ArgumentError(kNoKey);
    return key;
}

}  // namespace

std::string SaveKey() {
    if (const char* env = std::getenv("KALVO_SAVE_KEY"); env && *env) return Checked(env, "KALVO_SAVE_KEY");
    return Checked(ConfiguredKey(), "the configured saveKey");
}

}  // namespace Kalvo::Persistence
