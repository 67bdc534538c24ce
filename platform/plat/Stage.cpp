#include "plat/Stage.hpp"

#include <algorithm>
#include <iostream>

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
    std::cout << printableMessage(error.what()) << std::endl;
    throw;
}

}  // namespace plat
