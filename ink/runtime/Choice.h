#pragma once
// A choice offered to the player, with the thread it was generated in.
#include <string>
#include <vector>

#include "ink/runtime/CallStack.h"

namespace Ink {

struct Choice {
    std::string text;
    int index = 0;
    std::string sourcePath;  // path of the choice point
    std::string targetPath;  // path of the container the choice leads to
    bool isInvisibleDefault = false;
    std::vector<std::string> tags;
    CallStackThread threadAtGeneration;
    int originalThreadIndex = 0;
};

}  // namespace Ink
