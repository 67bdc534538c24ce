#include "components/Item.hpp"

#include <utility>

namespace components {

Item::Item(std::string name, std::u16string value) : name(std::move(name)), value(std::move(value)) {}

}  // namespace components
