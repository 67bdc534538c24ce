#include "plat/Stage.hpp"

#include <algorithm>
#include <iostream>
#include <new>
#include <string>

#include "plat/Printable.hpp"

namespace plat {

Stage::Stage(int width, int height) : width_(std::max(width, 0)), height_(std::max(height, 0)) {}
Stage::~Stage() = default;

void Stage::setSize(int width, int height) {
    width_ = std::max(width, 0);
    height_ = std::max(height, 0);
}

void Stage::handleError(const std::exception& error) {
    uncaughtError.dispatch(UncaughtErrorEvent{error});
    // No call stack: the text alone, as the error box shows it.
    // A bad_alloc's own text names only its class.
    const bool outOfMemory = dynamic_cast<const std::bad_alloc*>(&error) != nullptr;
    std::cout << (outOfMemory ? std::string("Out of memory") : printableMessage(error.what())) << std::endl;
    throw;
}

}  // namespace plat
