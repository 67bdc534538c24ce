#include "components/Death.hpp"
