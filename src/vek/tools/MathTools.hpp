#pragma once
// Clamping, wrapping, interpolation, sign, minimum and maximum. Inline: they run inside drawing and motion loops.
#include <cmath>
#include <cstdint>

namespace vek::tools {

class MathTools {
public:
    MathTools() = delete;

    static int clampi(int v, int min, int max) { return v <= min ? min : (v >= max ? max : v); }
    // Written so that a NaN v comes back unchanged.
    static double clampf(double v, double min, double max) { return min >= v ? min : (max < v ? max : v); }
    static double lerp(double a, double b, double t) { return (b - a) * t + a; }
    static int maxi(int a, int b) { return a > b ? a : b; }
    static int mini(int a, int b) { return a < b ? a : b; }
    // 0 for either zero, -1 below zero, 1 otherwise (NaN included).
    static int sign(double x) { return x == 0 ? 0 : (x < 0 ? -1 : 1); }

    // v into [0, m) for m > 0; a range of 0 throws "Mod by 0 Error.".
    static int wrapi(int v, int m) {
        // In 64 bits: INT_MIN % -1 and m + (v rem m) near INT_MIN would overflow in int.
        std::int64_t w = v;
        const std::int64_t mm = m;
        if (w < 0) {
            if (m == 0) throwModByZero();
            w = mm + w % mm;
        }
        if (w >= mm) {
            if (m == 0) throwModByZero();
            w = w % mm;
        }
        return static_cast<int>(static_cast<std::uint32_t>(w));  // 32-bit wrap-around, as the integer type has
    }

    // As wrapi with the floating-point remainder; a range of 0 gives NaN.
    static double wrapf(double v, double m) {
        if (v < 0) v = m + std::fmod(v, m);
        if (v >= m) v = std::fmod(v, m);
        return v;
    }

private:
    [[noreturn]] static void throwModByZero();
};

}  // namespace vek::tools
