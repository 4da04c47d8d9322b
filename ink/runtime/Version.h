#pragma once
// The compiled-story format versions this runtime reads.
namespace Ink {
inline constexpr int kInkVersionCurrent = 21;
inline constexpr int kInkVersionMinimumCompatible = 18;
}  // namespace Ink
