#include "vek/features/Feature.hpp"
