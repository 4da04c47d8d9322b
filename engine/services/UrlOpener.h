#pragma once
// Opens a web address or a "mailto:" link in the desktop's browser or mail client (xdg-open).
#include <functional>
#include <string>

namespace Engine {

class UrlOpener {
public:
    // False when no opener is installed, or the address is empty or starts with "-".
    static bool Open(const std::string& url);
    // Tests take the addresses instead of the desktop; an empty handler restores the desktop.
    static void SetHandler(std::function<void(const std::string&)> handler);
};

}  // namespace Engine
