#include "engine/anim/AnimatorControllerLibrary.h"

#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>

#include "engine/core/Errors.h"
#include "engine/serialize/JsonReader.h"

namespace Engine::AnimatorControllerLibrary {

std::shared_ptr<const AnimatorController> Load(const std::string& path) {
    static std::map<std::string, std::shared_ptr<const AnimatorController>> cache;
    if (auto it = cache.find(path); it != cache.end()) return it->second;
    const char* env = std::getenv("KALVO_CONTENT_DIR");
    const std::string root = env && *env ? env : KALVO_DEFAULT_CONTENT_DIR;
    std::ifstream in(root + "/" + path);
    if (!in) throw IOError("animator controller not found: " + path);
    std::stringstream text;
    text << in.rdbuf();
    auto c = std::make_shared<AnimatorController>();
    try {
        FromJson(text.str(), *c);
    } catch (const ArgumentError& e) {
        throw ArgumentError("animator controller " + path + ": " + e.what());
    }
    cache[path] = c;
    return c;
}

}  // namespace Engine::AnimatorControllerLibrary
