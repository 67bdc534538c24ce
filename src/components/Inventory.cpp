#include "components/Inventory.hpp"
