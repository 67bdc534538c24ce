#include "components/Shot.hpp"
