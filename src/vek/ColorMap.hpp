#pragma once
// A map from palette index to palette index; an index without an entry maps to itself.
// Drawing looks it up once per pixel, so the byte range is a plain table.
#include <array>
#include <initializer_list>
#include <unordered_map>
#include <utility>

namespace vek {

class ColorMap {
public:
    ColorMap();
    ColorMap(std::initializer_list<std::pair<int, int>> entries);

    int get(int index) const {
        if (static_cast<unsigned>(index) < table_.size()) return table_[static_cast<unsigned>(index)];
        return getOther(index);
    }
    int operator[](int index) const { return get(index); }

    // Stores the entry, replacing an earlier one.
    void set(int index, int value);
    void arrayWrite(int index, int value) { set(index, value); }

private:
    int getOther(int index) const;

    std::array<int, 256> table_;
    std::unordered_map<int, int> other_;  // keys outside 0..255, which no pixel byte reaches
};

}  // namespace vek
