#pragma once
// A listener's hold on its list: dropping it removes the listener. Safe to drop after the list is gone.
#include <functional>
#include <memory>

namespace plat {

class Subscription {
public:
    Subscription() = default;
    // remove runs once, on drop or reset, and only while owner is still alive.
    Subscription(std::weak_ptr<const void> owner, std::function<void()> remove);
    Subscription(Subscription&& other) noexcept;
    Subscription& operator=(Subscription&& other) noexcept;
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription();

    // Removes the listener now; the subscription is then empty.
    void reset();

private:
    std::weak_ptr<const void> owner_;
    std::function<void()> remove_;
};

}  // namespace plat
