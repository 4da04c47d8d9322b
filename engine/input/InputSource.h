#pragma once
// Where input comes from: a front end appends the events that arrived since the last poll.
#include <vector>

#include "engine/input/InputEvent.h"

namespace Engine {

class InputSource {
public:
    virtual ~InputSource() = default;
    virtual void Poll(std::vector<InputEvent>& out) = 0;
};

}  // namespace Engine
