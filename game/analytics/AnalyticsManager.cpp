/*
 * Packs each game happening into named values and passes them to RiseEvent, which gives them to
 * both outlets and then writes a log line. Text arguments are copied into owned strings, so a
 * caller's view need only last for the call. Checkpoint first consults the fixed id set and the
 * user profile, while the timed pair keeps one stopwatch per event type in a map: BeginTimedEvent
 * must run before EndTimedEvent for the same type.
 */
#include "game/analytics/AnalyticsManager.h"

#include <algorithm>
#include <cstdint>

#include "engine/loop/Time.h"
#include "game/analytics/AnalyticsOutlets.h"
#include "game/core/CLog.h"
#include "game/persistence/ProfileManager.h"

namespace Kalvo::Managers {

using Analytics::EEventType;

// The onboarding steps, then the story scenes worth measuring (content data).
const std::set<std::string, std::less<>> AnalyticsManager::CheckpointSet = {
    "onboarding_appstart", "onboarding_menuopen", "onboarding_playclick", "onboarding_firstentrancetowardrobe",
    "garage_night",        "docks_night",         "docks_race",           "rooftop",
    "quarry_lake",         "bridge_race",         "garage_day",
};

AnalyticsManager::AnalyticsManager() : Manager(this) {
    // The order of these two lines is the order in which RiseEvent calls the outlets; the manager
    // owns both.
    _activeServices.push_back(std::make_unique<Analytics::AnalyticsPlatform>());
    _activeServices.push_back(std::make_unique<Analytics::AnalyticsAttribution>());
}

// An empty payload is accepted: the outlets then receive the event name with no values.
void AnalyticsManager::RiseEvent(EEventType type, const std::vector<EventPayload>& payload) {
    for (const auto& service : _activeServices) service->Event(type, payload);
    CLog::Info(std::string("Event: ") + Analytics::ToString(type), "#ae6be7");
}

void AnalyticsManager::Checkpoint(std::string_view checkpoint) {
    // The set's transparent comparator lets the view be looked up without building a string.
    if (!CheckpointSet.contains(checkpoint)) return;
    ProfileManager* profile = Manager::Profile();
    // Without a profile there is no record of what was reported, so the event is dropped rather
    // than possibly sent twice.
    if (!profile) {
        CLog::Error("no profile to keep checkpoint '" + std::string(checkpoint) + "' in");
        return;
    }
    // The profile's entered scenes serve as the record of reports, so code that registers a scene
    // before calling here suppresses its event. For "rooftop", the first call raises the event and
    // registers the id; the next one returns here.
    if (profile->User().HasEnteredScene(checkpoint)) return;
    RiseEvent(EEventType::Checkpoint, {{"checkpoint", std::string(checkpoint)}});
    profile->User().RegisterEnteredScene(checkpoint);
}

void AnalyticsManager::AdWatched(std::string_view adType) {
    RiseEvent(EEventType::AdWatched, {{"ad_type", std::string(adType)}});
}

void AnalyticsManager::StorePurchase(std::string_view localizedPriceString, std::string_view isoCurrencyCode,
                                     std::string_view storeId) {
    std::string revenue(localizedPriceString);
    // Works on a copy because the view is read-only: "4,99" is sent as "4.99".
    std::replace(revenue.begin(), revenue.end(), ',', '.');
    RiseEvent(EEventType::StorePurchase, {{"af_revenue", std::move(revenue)},
                                          {"af_currency", std::string(isoCurrencyCode)},
                                          {"af_quantity", std::string("1")},
                                          {"af_content_id", std::string(storeId)}});
}

void AnalyticsManager::ChapterStart(std::string_view chapter) {
    RiseEvent(EEventType::StoryChapterStart, {{"chapter", std::string(chapter)}});
}

void AnalyticsManager::ChapterEnd(std::string_view chapter) {
    RiseEvent(EEventType::StoryChapterEnd, {{"chapter", std::string(chapter)}});
}

void AnalyticsManager::QTETimer(std::string_view sceneId, std::string_view animId) {
    RiseEvent(EEventType::QTE, {{"scene", std::string(sceneId)}, {"animation", std::string(animId)}});
}

void AnalyticsManager::PersonClothPurchase(std::string_view item) {
    RiseEvent(EEventType::PersonClothPurchased, {{"item", std::string(item)}});
}

void AnalyticsManager::CarItemPurchase(std::string_view category, std::string_view item) {
    RiseEvent(EEventType::CarItemPurchased, {{"category", std::string(category)}, {"item", std::string(item)}});
}

void AnalyticsManager::CarPurchase(std::string_view car) {
    RiseEvent(EEventType::CarPurchased, {{"car", std::string(car)}});
}

void AnalyticsManager::SegmentFunnel() {
    // No earlier call is remembered, so each call raises all four events again.
    for (std::int32_t version = 1; version <= 4; ++version)
        RiseEvent(EEventType::AnalyticSegment, {{"version", version}});
}

void AnalyticsManager::GPUName(std::string_view deviceName, std::string_view deviceVersion, int shaderLevel,
                               int memoryMegabytes) {
    RiseEvent(EEventType::GraphicDevice, {{"gpuName", std::string(deviceName)},
                                          {"gpuVersion", std::string(deviceVersion)},
                                          {"shaderLevel", std::int32_t(shaderLevel)},
                                          {"memory", std::int32_t(memoryMegabytes)}});
}

void AnalyticsManager::BeginTimedEvent(EEventType evt) {
    // Assignment through the map replaces an existing watch, so a second begin for the same type
    // restarts its time from now.
    _stopWatches[evt] = Stopwatch{Engine::Time::realtimeAsDouble(), 0, true};
}

void AnalyticsManager::EndTimedEvent(EEventType evt) {
    auto it = _stopWatches.find(evt);
    if (it == _stopWatches.end()) {
        CLog::Error(std::string("no stopwatch found for event '") + Analytics::ToString(evt) + "'");
        return;
    }
    Stopwatch& watch = it->second;
    // A stopped watch keeps the time it had when it stopped.
    if (watch.running) {
        watch.elapsed = Engine::Time::realtimeAsDouble() - watch.startedAt;
        watch.running = false;
    }
    // Whole milliseconds come first, then integer division drops the rest: a watch started at 10.0
    // and ended at 13.75 gives 3.75, then 3750, and "time" is 3. The watch stays in the map, so
    // another end without a new begin raises the event again with the same time.
    const auto milliseconds = static_cast<std::int64_t>(watch.elapsed * 1000.0);
    RiseEvent(evt, {{"time", std::int64_t(milliseconds / 1000)}});
}

}  // namespace Kalvo::Managers
