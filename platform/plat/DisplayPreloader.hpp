#pragma once
// The preloader on the display side: it is told the loader's progress, and once told to start it
// completes. Its display draws nothing: there is nothing to wait for.
#include "plat/Listeners.hpp"

namespace plat {

class DisplayPreloader {
public:
    void update(int loaded, int total);
    // Completes once; later calls do nothing.
    void start();

    int loaded() const { return loaded_; }
    int total() const { return total_; }
    bool complete() const { return complete_; }

    Listeners<> onComplete;

private:
    int loaded_ = 0;
    int total_ = 0;
    bool complete_ = false;
};

}  // namespace plat
