#pragma once
// The bytes of the manifest text, read from the resource the program embeds under the kit's name. Nothing
// in the start-up makes one: the kit's shape of an application has it.
#include <cstdint>
#include <vector>

class ManifestDefaultJson {
public:
    static constexpr const char* resourceName = "__ASSET__:file___ASSET__manifest_default_json";

    ManifestDefaultJson();

    const std::vector<std::uint8_t>& bytes() const { return bytes_; }

private:
    std::vector<std::uint8_t> bytes_;
};
