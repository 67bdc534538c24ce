#include "vek/IRenderable.hpp"
