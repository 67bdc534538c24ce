#include "vek/audio/IAudioBuffer.hpp"
