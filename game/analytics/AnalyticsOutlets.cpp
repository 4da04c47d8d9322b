/*
 * Copies an event's payload into the dictionary form its service takes and sends it under the name
 * from ToString. The dictionaries are static, one per outlet class, so calls to the same outlet
 * must not overlap.
 */
#include "game/analytics/AnalyticsOutlets.h"

#include "game/core/CLog.h"

namespace Kalvo::Analytics {

void AnalyticsPlatform::Event(EEventType type, const std::vector<EventPayload>& payload) {
    // Without this, values of the previous event would be sent along with this one.
    _dict.clear();
    for (const EventPayload& p : payload) _dict.emplace_back(p.parameter, p.value);
    const Engine::AnalyticsResult result = Engine::AnalyticsService::CustomEvent(ToString(type), _dict);
    if (result != Engine::AnalyticsResult::Ok)
        CLog::Error(std::string("analytics event '") + ToString(type) + "' not sent: " + Engine::ToString(result));
}

AnalyticsAttribution::AnalyticsAttribution() { CLog::Info("attribution outlet ready"); }

void AnalyticsAttribution::Event(EEventType type, const std::vector<EventPayload>& payload) {
    _dict.clear();
    for (const EventPayload& p : payload) {
        // Text passes through unchanged and numbers become decimal text, so version 3 is sent as
        // "3".
        std::string text = std::visit(
            [](const auto& v) -> std::string {
                if constexpr (std::is_same_v<std::decay_t<decltype(v)>, std::string>) return v;
                else return std::to_string(v);
            },
            p.value);
        _dict.emplace_back(p.parameter, std::move(text));
    }
    Engine::AttributionService::TrackEvent(ToString(type), _dict);
}

}  // namespace Kalvo::Analytics
