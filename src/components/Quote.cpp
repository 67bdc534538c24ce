#include "components/Quote.hpp"
