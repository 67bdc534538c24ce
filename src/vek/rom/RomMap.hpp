#pragma once
// A name-keyed table that remembers the order entries arrived in: the ROM's chunk order, which
// decides, for instance, which font counts as the first one.
#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vek::rom {

template <class T>
class RomMap {
public:
    using Entry = std::pair<std::string, T>;

    // The stored value, or nullptr when the name is absent.
    const T* find(std::string_view name) const {
        const auto it = index_.find(name);
        return it == index_.end() ? nullptr : &entries_[it->second].second;
    }
    T* find(std::string_view name) {
        const auto it = index_.find(name);
        return it == index_.end() ? nullptr : &entries_[it->second].second;
    }
    // A copy of the stored value, or a default one (a null pointer for asset tables).
    T get(std::string_view name) const {
        const T* v = find(name);
        return v ? *v : T{};
    }
    bool exists(std::string_view name) const { return index_.find(name) != index_.end(); }
    // The entry's place in arrival order, or size() when the name is absent.
    std::size_t position(std::string_view name) const {
        const auto it = index_.find(name);
        return it == index_.end() ? entries_.size() : it->second;
    }

    // A name already present keeps its place and takes the new value. Returns the place.
    std::size_t set(std::string name, T value) {
        const auto it = index_.find(name);
        if (it != index_.end()) {
            entries_[it->second].second = std::move(value);
            return it->second;
        }
        index_.emplace(name, entries_.size());
        entries_.emplace_back(std::move(name), std::move(value));
        return entries_.size() - 1;
    }

    std::size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    auto begin() const { return entries_.begin(); }
    auto end() const { return entries_.end(); }
    std::vector<std::string> keys() const {
        std::vector<std::string> out;
        out.reserve(entries_.size());
        for (const auto& e : entries_) out.push_back(e.first);
        return out;
    }

private:
    std::vector<Entry> entries_;
    std::map<std::string, std::size_t, std::less<>> index_;
};

}  // namespace vek::rom
