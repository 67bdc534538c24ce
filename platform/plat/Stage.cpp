#include "plat/Stage.hpp"

#include <algorithm>
#include <iostream>
#include <new>
#include <string>

#include "plat/Heap.hpp"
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
    // No call stack: the text alone, as the error box shows it; a bad_alloc's own text names only its
    // class. After a refusal the line is made in the room it gave.
    const auto* outOfMemory = dynamic_cast<const std::bad_alloc*>(&error);
    std::cout << (outOfMemory ? std::string(heap::describe(*outOfMemory)) : printableMessage(error.what()))
              << std::endl;
    throw;
}

}  // namespace plat
