#include "components/PlayAudio.hpp"

namespace components {

// Holds the name of a sound to play.
PlayAudio::PlayAudio(std::string name) : name(std::move(name)) {}

}  // namespace components
