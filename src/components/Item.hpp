#pragma once
// What a loot entity gives. The key (name "key") holds the boss door's lock word as its value.
#include <string>

#include "components/Word.hpp"
#include "vek/ecs/Component.hpp"

namespace components {

class Item : public vek::ecs::Component {
    VEK_ECS_CLASS("components.Item")

    static constexpr const char* KEY = "key";

    Item(std::string name, std::u16string value);
    // Shares the word: the key holds the lock its door holds.
    Item(std::string name, Word value);

    // Shown text.
    const std::u16string& value() const { return *value_; }

    std::string name;  // the kind

private:
    Word value_;
};

}  // namespace components
