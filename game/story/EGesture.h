#pragma once
// The gesture a gesture choice asks for.
namespace Kalvo::Model::Ink {

enum class EGesture { Tap = 0, SwipeLeft = 1, SwipeRight = 2, SwipeLeftRight = 3 };

const char* ToString(EGesture gesture);

}  // namespace Kalvo::Model::Ink
