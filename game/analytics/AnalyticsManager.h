#pragma once
// Turns game happenings into analytics events and sends each to both outlets, in order. The
// checkpoints (onboarding steps and chosen story scenes) are reported once per installation.
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "game/analytics/IAnalytics.h"
#include "game/core/Manager.h"

namespace Kalvo::Managers {

class AnalyticsManager final : public Manager {
public:
    using EEventType = Analytics::EEventType;
    using EventPayload = Analytics::EventPayload;

    // The checkpoint ids that may be reported.
    static const std::set<std::string, std::less<>> CheckpointSet;

    AnalyticsManager();

    // Ignored for an id outside the set or one the user profile has entered already; otherwise
    // reported and added to the profile's entered scenes.
    void Checkpoint(std::string_view checkpoint);
    void AdWatched(std::string_view adType);
    // The price text with "," as "."; quantity is always "1".
    void StorePurchase(std::string_view localizedPriceString, std::string_view isoCurrencyCode,
                       std::string_view storeId);
    void ChapterStart(std::string_view chapter);
    void ChapterEnd(std::string_view chapter);
    void QTETimer(std::string_view sceneId, std::string_view animId);
    void PersonClothPurchase(std::string_view item);
    void CarItemPurchase(std::string_view category, std::string_view item);
    void CarPurchase(std::string_view car);
    // Four AnalyticSegment events, versions 1 to 4.
    void SegmentFunnel();
    void GPUName(std::string_view deviceName, std::string_view deviceVersion, int shaderLevel, int memoryMegabytes);

    // Timed on the engine's unscaled clock.
    void BeginTimedEvent(EEventType evt);
    // Raises `evt` with "time" = whole seconds since its begin; "no stopwatch found for event '{0}'".
    void EndTimedEvent(EEventType evt);

    void RiseEvent(EEventType type, const std::vector<EventPayload>& payload);

private:
    struct Stopwatch {
        double startedAt = 0;
        double elapsed = 0;
        bool running = false;
    };

    std::vector<std::unique_ptr<Analytics::IAnalytics>> _activeServices;
    std::map<EEventType, Stopwatch> _stopWatches;
};

}  // namespace Kalvo::Managers
