#pragma once
// Where the SDL back ends load their TTF fonts from: the DejaVu folder of Debian's
// fonts-dejavu-core package, which scripts/setup installs.
namespace Engine {

inline constexpr const char* kFontDir = "/usr/share/fonts/truetype/dejavu";

}  // namespace Engine
