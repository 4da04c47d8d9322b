/*
 * Answers a connectivity question from one lazily filled settings slot, shared by Configure,
 * Settings and TestAsync. Configure fills it directly; otherwise the first Settings call loads it,
 * and an engine reset empties it so that the next call loads again. TestAsync either returns the
 * configured answer or drives an HTTP transfer, giving the frame back between polls.
 */
#include "engine/net/InternetReachability.h"

#include <filesystem>
#include <optional>

#include "engine/async/Delay.h"
#include "engine/core/ExceptionText.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/ReadFile.h"
#include "engine/loop/Reset.h"
#include "engine/net/HttpTransfer.h"
#include "engine/serialize/JsonReader.h"

namespace Engine {

namespace {

std::optional<ReachabilitySettings>& Current() {
    static std::optional<ReachabilitySettings> settings;
    // The static initializer adds the reset hook once, on the first call; the comma expression
    // only supplies a value to store.
    static const bool hooked [[maybe_unused]] = (AddResetHook([] { settings.reset(); }), true);
    return settings;
}

}  // namespace

void InternetReachability::Configure(const ReachabilitySettings& settings) { Current() = settings; }

const ReachabilitySettings& InternetReachability::Settings() {
    auto& s = Current();
    if (!s) {
        // Filling the slot before reading means the file is tried once: after a failure, later
        // calls find a value and do not log again.
        s = ReachabilitySettings{};
        const auto file = Paths::ConfigDir() / "internet.json";
        // With an error code, exists reports trouble as false instead of throwing, and the
        // defaults stay.
        std::error_code ec;
        if (std::filesystem::exists(file, ec)) {
            try {
                FromJson(ReadFile(file), *s);
            } catch (...) {
                Log::Write(LogLevel::Error, "internet settings '" + file.string() + "' ignored: " +
                                                ExceptionText(std::current_exception()));
            }
        }
    }
    return *s;
}

Task<bool> InternetReachability::TestAsync() {
    // A copy, since Configure or a reset may change the shared settings while this task waits
    // between frames.
    const ReachabilitySettings settings = Settings();
    if (!settings.probe) co_return settings.reachable;
    // Owned here, so it is disposed on every way out.
    std::unique_ptr<HttpTransfer> request = HttpTransfer::Start(
        {.url = settings.address, .method = HttpRequest::Method::Head, .timeoutMs = settings.timeoutMs,
         .connectTimeoutMs = settings.timeoutMs});
    while (!request->Poll()) co_await NextFrame();
    if (request->succeeded()) co_return true;
    Log::Write(LogLevel::Error, "[InternetTest] failed with error: " + std::string(HttpResultName(request->result())));
    co_return false;
}

}  // namespace Engine
