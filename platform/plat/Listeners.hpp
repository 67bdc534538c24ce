#pragma once
// A list of callbacks for one event, called in the order they were added.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "plat/Subscription.hpp"

namespace plat {

using ListenerId = std::uint64_t;

template <class... Args>
class Listeners {
public:
    using Fn = std::function<void(Args...)>;

    Listeners() = default;
    // Subscriptions point at this list, so it stays where it was made.
    Listeners(const Listeners&) = delete;
    Listeners& operator=(const Listeners&) = delete;

    // The id removes this listener again; ids are never reused by one list.
    ListenerId add(Fn fn) {
        entries_.push_back({++lastId_, std::move(fn)});
        return lastId_;
    }

    // A listener that stays as long as the subscription is held.
    [[nodiscard]] Subscription subscribe(Fn fn) {
        if (!alive_) alive_ = std::make_shared<const int>(0);
        const ListenerId id = add(std::move(fn));
        return Subscription(alive_, [this, id] { remove(id); });
    }

    bool remove(ListenerId id) {
        for (std::size_t i = 0; i < entries_.size(); ++i) {
            if (entries_[i].id == id) {
                entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(i));
                return true;
            }
        }
        return false;
    }

    void clear() { entries_.clear(); }
    std::size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }

    // Calls the listeners present when the dispatch began, as the kits do: one added meanwhile waits for
    // the next dispatch, one removed meanwhile is skipped.
    void dispatch(Args... args) {
        const ListenerId last = lastId_;
        ListenerId done = 0;
        // Ids stay sorted, so the next listener is the first id above the last one called.
        for (;;) {
            auto it = std::upper_bound(entries_.begin(), entries_.end(), done,
                                       [](ListenerId id, const Entry& e) { return id < e.id; });
            if (it == entries_.end() || it->id > last) return;
            done = it->id;
            Fn fn = it->fn;  // a copy: the listener may remove itself
            fn(args...);
        }
    }

private:
    struct Entry {
        ListenerId id;
        Fn fn;
    };
    std::vector<Entry> entries_;
    ListenerId lastId_ = 0;
    // Made by the first subscription; expires with the list, so one dropped later has nothing to remove.
    std::shared_ptr<const int> alive_;
};

}  // namespace plat
