/*
 * A move hands the removal callback over and empties the source, so one holder at most can run it;
 * reset runs it once, only while the owner has not expired.
 */
#include "plat/Subscription.hpp"

#include <utility>

namespace plat {

Subscription::Subscription(std::weak_ptr<const void> owner, std::function<void()> remove)
    : owner_(std::move(owner)), remove_(std::move(remove)) {}

Subscription::Subscription(Subscription&& other) noexcept
    : owner_(std::move(other.owner_)), remove_(std::exchange(other.remove_, nullptr)) {}

Subscription& Subscription::operator=(Subscription&& other) noexcept {
    if (this != &other) {
        reset();
        owner_ = std::move(other.owner_);
        remove_ = std::exchange(other.remove_, nullptr);
    }
    return *this;
}

Subscription::~Subscription() { reset(); }

void Subscription::reset() {
    // Cleared before the call, so a removal that resets this subscription again finds nothing to
    // run.
    auto remove = std::exchange(remove_, nullptr);
    const bool alive = !owner_.expired();
    owner_.reset();
    if (remove && alive) remove();
}

}  // namespace plat
