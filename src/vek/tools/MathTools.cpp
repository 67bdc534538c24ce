/*
 * Out of line, so MathTools.hpp needs no vek/Error.hpp include.
 */
#include "vek/tools/MathTools.hpp"

#include "vek/Error.hpp"

namespace vek::tools {

void MathTools::throwModByZero() { throw Error("Mod by 0 Error."); }

}  // namespace vek::tools
