/*
 * Answers with the version fixed at build time and the data folder from Paths.
 */
#include "engine/core/App.h"

#include "engine/core/Paths.h"

namespace Engine {

std::string App::version() {
#ifdef KALVO_VERSION
    return KALVO_VERSION;
#else
    return "0.0.0";
#endif
}

std::string App::persistentDataPath() { return Paths::DataDir().string(); }

}  // namespace Engine
