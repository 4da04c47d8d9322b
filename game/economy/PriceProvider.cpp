/*
 * Turns the price list text into a map from item id to price when the asset is loaded, and answers
 * price queries from that map alone. Changing premList therefore has no effect until OnEnable runs
 * again.
 */
#include "game/economy/PriceProvider.h"

#include <charconv>
#include <vector>

#include "engine/core/Errors.h"
#include "engine/core/Trim.h"

namespace Kalvo::Model::DB {

namespace {

constexpr int kDefaultPrice = 999;

using Engine::Trim;

std::vector<std::string_view> Split(std::string_view s, char sep) {
    std::vector<std::string_view> out;
    std::size_t start = 0;
    while (start <= s.size()) {
        const auto end = std::min(s.find(sep, start), s.size());
        // Empty pieces are dropped, so several spaces in a row act as one and every field has at
        // least one character.
        if (end > start) out.push_back(s.substr(start, end - start));
        start = end + 1;
    }
    return out;
}

}  // namespace

std::unordered_map<Utils::SHash, int> PriceProvider::ParsePriceList(std::string_view text) {
    std::unordered_map<Utils::SHash, int> prices;
    int number = 0;
    // The counter advances in the loop header, so skipped lines count too and an error names the
    // line's real position.
    for (std::size_t start = 0; start <= text.size(); ++number) {
        const auto end = std::min(text.find(SEPLF, start), text.size());
        const auto fields = Split(Trim(text.substr(start, end - start)), SEPSP);
        start = end + 1;
        if (fields.empty() || fields.size() > 2) continue;
        int price = kDefaultPrice;
        if (fields.size() == 2) {
            const auto f = fields[1];
            const std::string where = "price list line " + std::to_string(number + 1) + ": ";
            // from_chars does not accept a leading plus, so it is stepped over: "+50" reads as 50.
            // A lone "+" leaves nothing to parse and is an error.
            const char* first = f.data() + (f.front() == '+' ? 1 : 0);
            auto [last, ec] = std::from_chars(first, f.data() + f.size(), price);
            // The end check rejects trailing characters as in "12x"; a number too big for int is
            // reported through ec.
            if (ec != std::errc() || last != f.data() + f.size())
                throw Engine::ArgumentError(where + "'" + std::string(f) + "' is not a whole number (item '" +
                                            std::string(fields[0]) + "')");
            // Spending a negative price would pay the player.
            if (price < 0)
                throw Engine::ArgumentError(where + "the price of item '" + std::string(fields[0]) + "' is negative (" +
                                            std::string(f) + ")");
        }
        // try_emplace leaves an existing entry alone, which makes the first line of an id win.
        prices.try_emplace(Utils::SHash(fields[0]), price);
    }
    return prices;
}

// The new map is complete before it is assigned, so a bad list throws and leaves the previous
// prices in place.
void PriceProvider::OnEnable() { dict = ParsePriceList(premList); }

bool PriceProvider::HasItem(const Utils::SHash& itemId) const { return dict.count(itemId) > 0; }

int PriceProvider::GetPrice(const Utils::SHash& itemId) const {
    auto it = dict.find(itemId);
    if (it == dict.end()) throw Engine::KeyNotFoundError("no price for item '" + itemId.ToString() + "'");
    return it->second;
}

}  // namespace Kalvo::Model::DB
