// Interned identifiers against string keys: equality and hash-map look-up.
#include <benchmark/benchmark.h>

#include <random>
#include <string>
#include <unordered_map>
#include <vector>

#include "game/core/SHash.h"

using Kalvo::Utils::SHash;

namespace {

// Keys shaped like the game's: category and item ids sharing long prefixes.
std::vector<std::string> Keys(int n) {
    std::vector<std::string> keys;
    // 7919 shares no factor with 100000, so the numbers differ for n up to 100000: i = 1 gives
    // 7919, i = 13 gives 102947 % 100000 = 2947.
    for (int i = 0; i < n; ++i) keys.push_back("customization_item_wardrobe_" + std::to_string(i * 7919 % 100000));
    return keys;
}

std::vector<int> Order(int n) {
    // The size is a power of two so that the loops can wrap their index with & 4095. The fixed
    // seed gives each run the same sequence; n must be above 0.
    std::vector<int> order(4096);
    std::mt19937 rng(42);
    for (auto& o : order) o = static_cast<int>(rng() % n);
    return order;
}

void StringEquality(benchmark::State& state) {
    auto keys = Keys(256);
    auto copies = keys;
    auto order = Order(256);
    std::size_t i = 0;
    for (auto _ : state) {
        // The increment is finished before b is read, so a and b are neighbouring entries of the
        // order, mostly two different keys.
        const int a = order[i++ & 4095], b = order[i & 4095];
        benchmark::DoNotOptimize(keys[a] == copies[b]);
    }
}

void SHashEquality(benchmark::State& state) {
    std::vector<SHash> keys, copies;
    // The keys are built before the timed loop, so the cost of making an SHash from a string is
    // not measured.
    for (auto& k : Keys(256)) keys.emplace_back(k);
    copies = keys;
    auto order = Order(256);
    std::size_t i = 0;
    for (auto _ : state) {
        const int a = order[i++ & 4095], b = order[i & 4095];
        benchmark::DoNotOptimize(keys[a] == copies[b]);
    }
}

void StringMapLookup(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    auto keys = Keys(n);
    std::unordered_map<std::string, int> map;
    for (int k = 0; k < n; ++k) map.emplace(keys[k], k);
    auto order = Order(n);
    std::size_t i = 0;
    // The keys are distinct and all were inserted, so each look-up is a hit.
    for (auto _ : state) benchmark::DoNotOptimize(map.find(keys[order[i++ & 4095]]));
}

void SHashMapLookup(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    std::vector<SHash> keys;
    for (auto& k : Keys(n)) keys.emplace_back(k);
    std::unordered_map<SHash, int> map;
    for (int k = 0; k < n; ++k) map.emplace(keys[k], k);
    auto order = Order(n);
    std::size_t i = 0;
    // As with the strings, each look-up is a hit, on a key object built beforehand.
    for (auto _ : state) benchmark::DoNotOptimize(map.find(keys[order[i++ & 4095]]));
}

}  // namespace

BENCHMARK(StringEquality);
BENCHMARK(SHashEquality);
BENCHMARK(StringMapLookup)->Arg(64)->Arg(4096);
BENCHMARK(SHashMapLookup)->Arg(64)->Arg(4096);
BENCHMARK_MAIN();
