#pragma once
// The two outlets every event goes to: the engine's analytics service (values with their own
// types) and the attribution service (values as text). Each reuses one dictionary for all events.
#include "engine/services/AnalyticsService.h"
#include "engine/services/AttributionService.h"
#include "game/analytics/IAnalytics.h"

namespace Kalvo::Analytics {

class AnalyticsPlatform final : public IAnalytics {
public:
    // A result other than success is logged as an error naming the event.
    void Event(EEventType type, const std::vector<EventPayload>& payload) override;

private:
    static inline Engine::AnalyticsValues _dict;
};

class AnalyticsAttribution final : public IAnalytics {
public:
    AnalyticsAttribution();
    void Event(EEventType type, const std::vector<EventPayload>& payload) override;

private:
    static inline Engine::AttributionValues _dict;
};

}  // namespace Kalvo::Analytics
