#include "vek/storage/IStorage.hpp"
