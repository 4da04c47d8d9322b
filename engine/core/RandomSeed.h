#pragma once
// Where every random source of the game takes its seed: the device's entropy, or, while a session
// is recorded or replayed, one session seed, so that the replay draws the same numbers as the
// recorded play. A source that reseeds itself asks again; each ask of a source gets the next seed.
#include <cstdint>
#include <optional>
#include <string_view>

namespace Engine::RandomSeed {

// Every later seed follows from `seed` (until Engine::Reset).
void SetSession(std::uint64_t seed);
std::optional<std::uint64_t> Session();
// A seed for the random source named `source` ("ads dice", "ink story", ...).
std::uint64_t Draw(std::string_view source);
// Fresh entropy, whatever the session: for the session seed itself and for secrets.
std::uint64_t Entropy();

}  // namespace Engine::RandomSeed
