/*
 * Holds a health bar's size in pixels; shiftH keeps its default of -16.
 */
#include "components/HealthDisplay.hpp"

namespace components {

HealthDisplay::HealthDisplay(int width, int height) : width(width), height(height) {}

}  // namespace components
