/*
 * Keeps indices 0..255 in a fixed table seeded so that each index maps to itself, and keeps any
 * other index in a hash map; set writes to whichever of the two holds the index.
 */
#include "vek/ColorMap.hpp"

namespace vek {

ColorMap::ColorMap() {
    for (int i = 0; i < static_cast<int>(table_.size()); ++i) table_[static_cast<unsigned>(i)] = i;
}

ColorMap::ColorMap(std::initializer_list<std::pair<int, int>> entries) : ColorMap() {
    for (const auto& [index, value] : entries) set(index, value);
}

void ColorMap::set(int index, int value) {
    // The unsigned cast turns a negative index into a value above 255, so -1 is stored in the map,
    // not the table.
    if (static_cast<unsigned>(index) < table_.size()) {
        table_[static_cast<unsigned>(index)] = value;
    } else {
        other_[index] = value;
    }
}

int ColorMap::getOther(int index) const {
    const auto it = other_.find(index);
    return it == other_.end() ? index : it->second;
}

}  // namespace vek
