/*
 * Hands an address to the installed handler or, without one, to xdg-open. Open rejects unusable
 * addresses before either of them sees the text.
 */
#include "engine/services/UrlOpener.h"

#include "engine/core/Log.h"
#include "engine/services/DesktopCommand.h"

namespace Engine {

namespace {
std::function<void(const std::string&)>& Handler() {
    // Allocated and never deleted, so it stays usable while other static objects are destroyed at
    // exit.
    static std::function<void(const std::string&)>& handler = *new std::function<void(const std::string&)>;
    return handler;
}
}  // namespace

bool UrlOpener::Open(const std::string& url) {
    // xdg-open would read a leading "-" as an option of its own.
    if (url.empty() || url.front() == '-') return false;
    // With a handler the answer is true whatever it does with the address.
    if (Handler()) {
        Handler()(url);
        return true;
    }
    Log::Write(LogLevel::Info, "open " + url);
    return DesktopCommand::Start({"xdg-open", url});
}

void UrlOpener::SetHandler(std::function<void(const std::string&)> handler) { Handler() = std::move(handler); }

}  // namespace Engine
