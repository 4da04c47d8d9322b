#pragma once
// The analytics event kinds; the member name is the event name both outlets receive.
namespace Kalvo::Analytics {

enum class EEventType {
    Checkpoint = 0,
    AdWatched = 1,
    StorePurchase = 2,
    StoryChapterStart = 3,
    StoryChapterEnd = 4,
    CarPurchased = 5,
    CarItemPurchased = 6,
    PersonClothPurchased = 7,
    QTE = 8,
    AnalyticSegment = 9,
    GraphicDevice = 10,
};

const char* ToString(EEventType type);

}  // namespace Kalvo::Analytics
