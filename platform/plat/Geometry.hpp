#pragma once
// Plain points and rectangles in display-list units (pixels, as reals).

namespace plat {

struct Point {
    double x = 0;
    double y = 0;
};

struct Rectangle {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;
};

}  // namespace plat
