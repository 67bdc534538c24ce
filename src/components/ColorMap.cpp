/*
 * Wraps a shared palette remapping so that an entity can carry it.
 */
#include "components/ColorMap.hpp"

namespace components {

ColorMap::ColorMap(std::shared_ptr<vek::ColorMap> colorMap) : colorMap(std::move(colorMap)) {}

}  // namespace components
