/*
 * Gives each distinct name an integer id, counted up from 0 in order of first sight, by keeping a
 * map from name to id beside a vector indexed by id.
 */
#pragma once
// Interns variable names so the hot loop compares integers instead of strings.
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Ink {

class NameTable {
public:
    int Intern(std::string_view name) {
        auto it = ids_.find(std::string(name));
        if (it != ids_.end()) return it->second;
        int id = int(names_.size());
        names_.emplace_back(name);
        ids_.emplace(names_.back(), id);
        return id;
    }
    int Find(std::string_view name) const {
        auto it = ids_.find(std::string(name));
        return it == ids_.end() ? -1 : it->second;
    }
    // id must come from Intern; the -1 that Find returns for an unknown name is no valid index.
    const std::string& Name(int id) const { return names_[size_t(id)]; }
    size_t size() const { return names_.size(); }

private:
    std::unordered_map<std::string, int> ids_;
    std::vector<std::string> names_;
};

}  // namespace Ink
