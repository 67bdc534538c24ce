/*
 * Holds the BIOS's name; every platform operation is left to subclasses.
 */
#include "vek/bios/BIOS.hpp"

#include <utility>

namespace vek::bios {

BIOS::BIOS(std::string name_) : name(std::move(name_)) {}
BIOS::~BIOS() = default;

}  // namespace vek::bios
