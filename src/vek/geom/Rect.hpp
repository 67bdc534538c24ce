#pragma once
// Rectangle tests on corner, width and height.

namespace vek::geom {

class Rect {
public:
    Rect() = delete;

    // Edges included: x <= px <= x + w and y <= py <= y + h.
    static bool insidei(int x, int y, int w, int h, int px, int py);
    // Overlap with a positive area, by centres and half sizes: boxes that only share an edge do not intersect.
    static bool intersect(double x1, double y1, double w1, double h1, double x2, double y2, double w2, double h2);
};

}  // namespace vek::geom
