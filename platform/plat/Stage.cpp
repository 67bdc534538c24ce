#include "plat/Stage.hpp"

#include <algorithm>

namespace plat {

Stage::Stage(int width, int height) : width_(std::max(width, 0)), height_(std::max(height, 0)) {}
Stage::~Stage() = default;

void Stage::setSize(int width, int height) {
    width_ = std::max(width, 0);
    height_ = std::max(height, 0);
}

}  // namespace plat
