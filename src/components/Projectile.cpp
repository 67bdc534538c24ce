#include "components/Projectile.hpp"
