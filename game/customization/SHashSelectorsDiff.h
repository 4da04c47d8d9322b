/*
 * Gathers category and item pairs in the order they are added, for callers to count, index or loop
 * over. The list can start empty, from ready selectors or from one category with several items,
 * and can be extended afterwards. Nothing is validated on the way in, so incomplete pairs are kept
 * too.
 */
#pragma once
// An ordered list of selectors: all items of one purchase. A default value is an empty list.
#include <cstddef>
#include <vector>

#include "game/customization/SHashSelector.h"

namespace Kalvo::Model::Customization {

class SHashSelectorsDiff {
public:
    SHashSelectorsDiff() = default;
    explicit SHashSelectorsDiff(const std::vector<SHashSelector>& selectors) : _selectors(selectors) {}
    SHashSelectorsDiff(Utils::SHash group, const std::vector<Utils::SHash>& items) {
        for (const auto& item : items) _selectors.emplace_back(group, item);
    }

    std::size_t Count() const { return _selectors.size(); }
    // An index past the end throws std::out_of_range, as at() is checked.
    const SHashSelector& operator[](std::size_t i) const { return _selectors.at(i); }
    // Iteration is read-only, and adding a selector during a loop can invalidate the iterators.
    auto begin() const { return _selectors.begin(); }
    auto end() const { return _selectors.end(); }

    // Appends; no de-duplication.
    void AddSelector(Utils::SHash group, Utils::SHash sprite) { _selectors.emplace_back(group, sprite); }
    void AddSelector(const SHashSelector& selector) { _selectors.push_back(selector); }
    void AddSelectorRange(const std::vector<SHashSelector>& selectors) {
        _selectors.insert(_selectors.end(), selectors.begin(), selectors.end());
    }

private:
    std::vector<SHashSelector> _selectors;
};

}  // namespace Kalvo::Model::Customization
