#pragma once
// A word that several holders share without copying: the boss door's lock is held by its room, the key
// and the door's match at once, and a word from the list can be as long as the list itself.
#include <memory>
#include <string>

namespace components {

using Word = std::shared_ptr<const std::u16string>;

inline Word word(std::u16string text) { return std::make_shared<const std::u16string>(std::move(text)); }

}  // namespace components
