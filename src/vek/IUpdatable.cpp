#include "vek/IUpdatable.hpp"
