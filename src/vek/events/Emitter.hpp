#pragma once
// A listener list with synchronous delivery: the base of the input devices and audio channels.
#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

namespace vek::events {

template <class E>
class Emitter {
public:
    using Event = E;
    using Listener = std::function<void(const E&)>;

    Emitter() = default;
    virtual ~Emitter() = default;

    // There is no removal: a listener stays for the emitter's lifetime. Adding the same function twice calls it twice.
    void listen(Listener listener) { listeners.push_back(std::move(listener)); }

    void emit(const E& event) {
        // By index, re-reading size(): a listener may add listeners, which are then called in this same emit.
        // The copy keeps the running callable alive when that append reallocates the list.
        for (std::size_t i = 0; i < listeners.size(); ++i) {
            Listener listener = listeners[i];
            if (listener) listener(event);
        }
    }

    std::vector<Listener> listeners;
};

}  // namespace vek::events
