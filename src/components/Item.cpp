/*
 * Builds an item from a text or from a shared word; a null word is replaced by word(u"").
 */
#include "components/Item.hpp"

#include <utility>

namespace components {

Item::Item(std::string name, std::u16string value) : Item(std::move(name), word(std::move(value))) {}

Item::Item(std::string name, Word value) : name(std::move(name)), value_(value ? std::move(value) : word(u"")) {}

}  // namespace components
