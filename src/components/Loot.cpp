#include "components/Loot.hpp"
