#include "components/Gun.hpp"
