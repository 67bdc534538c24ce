/*
 * Stores a callback and runs it through a local copy, skipping an empty one.
 */
#include "components/Action.hpp"

#include <utility>

namespace components {

Action::Action(std::function<void()> a) : action(std::move(a)) {}

void Action::run() const {
    const auto f = action;
    if (f) f();
}

}  // namespace components
