#include "game/economy/PriceProvider.h"

#include <charconv>
#include <vector>

#include "engine/core/Errors.h"

namespace Kalvo::Model::DB {

namespace {

constexpr int kDefaultPrice = 999;

std::string_view Trim(std::string_view s) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f' || c == '\n'; };
    while (!s.empty() && blank(s.front())) s.remove_prefix(1);
    while (!s.empty() && blank(s.back())) s.remove_suffix(1);
    return s;
}

std::vector<std::string_view> Split(std::string_view s, char sep) {
    std::vector<std::string_view> out;
    std::size_t start = 0;
    while (start <= s.size()) {
        const auto end = std::min(s.find(sep, start), s.size());
        if (end > start) out.push_back(s.substr(start, end - start));
        start = end + 1;
    }
    return out;
}

}  // namespace

std::unordered_map<Utils::SHash, int> PriceProvider::ParsePriceList(std::string_view text) {
    std::unordered_map<Utils::SHash, int> prices;
    for (auto line : Split(text, SEPLF)) {
        const auto fields = Split(Trim(line), SEPSP);
        if (fields.empty() || fields.size() > 2) continue;
        int price = kDefaultPrice;
        if (fields.size() == 2) {
            const auto f = fields[1];
            const char* first = f.data() + (f.front() == '+' ? 1 : 0);
            auto [end, ec] = std::from_chars(first, f.data() + f.size(), price);
            if (ec != std::errc() || end != f.data() + f.size())
                throw Engine::ArgumentError("price list: '" + std::string(f) + "' is not a whole number (item '" +
                                            std::string(fields[0]) + "')");
        }
        prices.try_emplace(Utils::SHash(fields[0]), price);
    }
    return prices;
}

void PriceProvider::OnEnable() { dict = ParsePriceList(premList); }

bool PriceProvider::HasItem(const Utils::SHash& itemId) const { return dict.count(itemId) > 0; }

int PriceProvider::GetPrice(const Utils::SHash& itemId) const {
    auto it = dict.find(itemId);
    if (it == dict.end()) throw Engine::KeyNotFoundError("no price for item '" + itemId.ToString() + "'");
    return it->second;
}

}  // namespace Kalvo::Model::DB
