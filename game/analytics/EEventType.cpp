/*
 * Maps each event kind to the fixed text that the outlets send and the logs show, so editing a
 * string here changes the reported event name.
 */
#include "game/analytics/EEventType.h"

namespace Kalvo::Analytics {

const char* ToString(EEventType type) {
    switch (type) {
        case EEventType::Checkpoint: return "Checkpoint";
        case EEventType::AdWatched: return "AdWatched";
        case EEventType::StorePurchase: return "StorePurchase";
        case EEventType::StoryChapterStart: return "StoryChapterStart";
        case EEventType::StoryChapterEnd: return "StoryChapterEnd";
        case EEventType::CarPurchased: return "CarPurchased";
        case EEventType::CarItemPurchased: return "CarItemPurchased";
        case EEventType::PersonClothPurchased: return "PersonClothPurchased";
        case EEventType::QTE: return "QTE";
        case EEventType::AnalyticSegment: return "AnalyticSegment";
        case EEventType::GraphicDevice: return "GraphicDevice";
    }
    // Reached only by a value that matches no enumerator, such as 11 cast to the type.
    return "?";
}

}  // namespace Kalvo::Analytics
