/*
 * Checks the Dir helpers. vecToDir picks the axis with the larger magnitude, sends ties to the
 * horizontal, and accepts vectors, int points and types whose fields are missing or optional. dirV
 * and otherSide must agree with each other and round-trip. Dir's declaration order is LEFT, RIGHT,
 * UP, DOWN.
 */
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>

#include "Dir.hpp"
#include "vek/geom/Vector2.hpp"

namespace {
// Point-like types with int fields, with only an x, and with optional fields, each passed to
// vecToDir.
struct IntPoint {
    int x, y;
};
struct OnlyX {
    double x;
};
struct Nullable {
    std::optional<double> x, y;
};
}  // namespace

TEST(DirTest, VecToDirPrefersTheLargerAxisAndTiesGoHorizontal) {
    struct Case {
        double x, y;
        Dir expected;
    } cases[] = {
        {0, 0, Dir::RIGHT}, {3, -3, Dir::RIGHT},  {-3, 3, Dir::LEFT},       {0.5, -2, Dir::UP},
        {0, 5, Dir::DOWN},  {-0.1, 0, Dir::LEFT}, {-0.0, -0.0, Dir::RIGHT}, {1, -1.0001, Dir::UP},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(vecToDir(c.x, c.y), c.expected) << c.x << "," << c.y;
        EXPECT_EQ(vecToDir(vek::geom::Vector2(c.x, c.y)), c.expected) << c.x << "," << c.y;
    }
    EXPECT_EQ(vecToDir(IntPoint{-2, 7}), Dir::DOWN);
    EXPECT_EQ(vecToDir(OnlyX{-1}), Dir::LEFT);                 // a missing y reads as 0
    EXPECT_EQ(vecToDir(Nullable{std::nullopt, -4}), Dir::UP);  // an empty x reads as 0
    EXPECT_EQ(vecToDir(Nullable{}), Dir::RIGHT);
}

TEST(DirTest, SidesRoundTrip) {
    // These arrays are indexed by the Dir value: LEFT 0, RIGHT 1, UP 2, DOWN 3.
    const DirVector units[] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
    const Dir opposite[] = {Dir::RIGHT, Dir::LEFT, Dir::DOWN, Dir::UP};
    for (Dir d : kAllDirs) {
        const int i = static_cast<int>(d);
        EXPECT_EQ(dirV(d), units[i]) << dirName(d);
        EXPECT_EQ(otherSide(d), opposite[i]);
        EXPECT_EQ(otherSide(otherSide(d)), d);
        EXPECT_EQ(vecToDir(dirV(d)), d);
        const DirVector back = dirV(otherSide(d));
        EXPECT_EQ(back, (DirVector{-dirV(d).x, -dirV(d).y}));
    }
    DirVector v = dirV(Dir::UP);
    v.y *= 16;
    // Changing the returned copy leaves later dirV results unchanged.
    EXPECT_EQ(dirV(Dir::UP).y, -1);  // each call is a fresh value
}

TEST(DirTest, MapsKeyedByDirVisitInDeclarationOrder) {
    std::map<Dir, std::string> m = {{Dir::DOWN, "down"}, {Dir::LEFT, "left"}, {Dir::UP, "up"}};
    std::string order;
    for (const auto& [d, name] : m) order += name + " ";
    EXPECT_EQ(order, "left up down ");
}
