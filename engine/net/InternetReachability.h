#pragma once
// Whether the internet answers: a HEAD request to a well-known plain-HTTP address that must end
// within five seconds, over the platform's HTTP back end. Unless its settings ask for the request
// ("probe": true in "internet.json" of the config folder, or Configure), it answers from the
// settings at once, so headless runs, tests and offline play never wait on the network.
#include <string>

#include "engine/async/Task.h"
#include "engine/serialize/Visitor.h"

namespace Engine {

struct ReachabilitySettings {
    bool probe = false;     // false: `reachable` is the answer, without a request
    bool reachable = true;  // the answer when not probing: false plays offline
    std::string address = "http://detectportal.firefox.com/success.txt";
    long timeoutMs = 5000;

    void Fields(Visitor& v) { v("probe", probe)("reachable", reachable)("address", address)("timeoutMs", timeoutMs); }
};

class InternetReachability {
public:
    // Replaces the settings (the file is not read afterwards); Engine::Reset forgets them.
    static void Configure(const ReachabilitySettings& settings);
    // The configured ones, else those of the config folder's file, else the defaults.
    static const ReachabilitySettings& Settings();
    // True when the address answered with success in time. Any other result logs
    // "[InternetTest] failed with error: " and its name and answers false; an exception raised
    // by the request itself (a malformed address) reaches the caller.
    static Task<bool> TestAsync();
};

}  // namespace Engine
