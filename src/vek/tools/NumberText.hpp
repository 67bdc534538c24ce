#pragma once
// The text of a number as the system shows it: up to 15 significant digits, whole numbers without a
// point ("100000", "0.5", "-0"), the same in every locale.
#include <string>

namespace vek::tools {

std::string numberText(double v);

}  // namespace vek::tools
