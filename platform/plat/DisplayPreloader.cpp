/*
 * Records the progress it is told and completes once, dispatching onComplete only on the first
 * start.
 */
#include "plat/DisplayPreloader.hpp"

namespace plat {

void DisplayPreloader::update(int loaded, int total) {
    loaded_ = loaded;
    total_ = total;
}

void DisplayPreloader::start() {
    if (complete_) return;
    complete_ = true;
    onComplete.dispatch();
}

}  // namespace plat
