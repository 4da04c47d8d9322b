/*
 * While a session is set, derives each seed from the session seed, the source's name and how often
 * that source has asked, so one source's asks do not shift another's sequence. Without a session,
 * Draw falls back to the device's entropy. The state is created on first use, which also registers
 * the hook that clears it on a reset.
 */
#include "engine/core/RandomSeed.h"

#include <map>
#include <random>
#include <string>

#include "engine/loop/Reset.h"

namespace Engine::RandomSeed {

namespace {

struct State {
    std::optional<std::uint64_t> session;
    std::map<std::string, std::uint64_t, std::less<>> asked;  // per source, how often
};

State& S() {
    static State s = [] {
        AddResetHook([] { S() = State{}; });
        return State{};
    }();
    return s;
}

// SplitMix64's finaliser: neighbouring inputs give unrelated seeds.
std::uint64_t Mix(std::uint64_t x) {
    x += 0x9e3779b97f4a7c15ull;
    x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ull;
    x = (x ^ (x >> 27)) * 0x94d049bb133111ebull;
    return x ^ (x >> 31);
}

// FNV-1a: the same name hashes alike in every build, unlike std::hash.
std::uint64_t NameHash(std::string_view name) {
    std::uint64_t h = 0xcbf29ce484222325ull;
    for (unsigned char c : name) h = (h ^ c) * 0x100000001b3ull;
    return h;
}

}  // namespace

void SetSession(std::uint64_t seed) {
    State& s = S();
    s.session = seed;
    // The counts restart too, so setting the same seed again repeats the same sequence for each
    // source.
    s.asked.clear();
}

std::optional<std::uint64_t> Session() { return S().session; }

std::uint64_t Draw(std::string_view source) {
    State& s = S();
    if (!s.session) return Entropy();
    auto it = s.asked.find(source);
    if (it == s.asked.end()) it = s.asked.emplace(std::string(source), 0).first;
    // The first ask adds 0 to the source's mixed base and the second adds 1; the outer Mix spreads
    // these neighbours apart.
    return Mix(Mix(*s.session ^ NameHash(source)) + it->second++);
}

std::uint64_t Entropy() {
    std::random_device device;
    return (static_cast<std::uint64_t>(device()) << 32) ^ device();
}

}  // namespace Engine::RandomSeed
