#pragma once
// An analytics outlet and the named values an event carries (a text or an integer each).
#include <string>
#include <vector>

#include "engine/services/AnalyticsService.h"
#include "game/analytics/EEventType.h"

namespace Kalvo::Analytics {

struct EventPayload {
    std::string parameter;
    Engine::AnalyticsValue value;
};

class IAnalytics {
public:
    virtual ~IAnalytics() = default;
    // Never throws into the game.
    virtual void Event(EEventType type, const std::vector<EventPayload>& payload) = 0;
};

}  // namespace Kalvo::Analytics
