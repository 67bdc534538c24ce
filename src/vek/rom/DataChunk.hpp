#pragma once
// Type 5: raw bytes, such as the word list and the quotes.
#include "vek/rom/RomChunk.hpp"

namespace vek::rom {

class DataChunk : public RomChunk {
public:
    static constexpr std::string_view kClassName = "vek.rom.DataChunk";

    DataChunk(std::string name, Bytes data) : RomChunk(DATA, std::move(name), std::move(data)) {}

    // The payload itself; the ROM moves it into its data table without a copy.
    const Bytes& getBytes() const { return data; }

    std::string_view className() const override { return kClassName; }
};

}  // namespace vek::rom
