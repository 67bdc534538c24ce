#pragma once
// What the game-frame benchmark gathers from each replay of the automatic player, and the summary of
// all replays against the frame budget of 16.7 ms.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace bench {

struct SceneFrames {
    std::vector<double> micros;              // CPU time of each frame
    std::vector<std::uint64_t> allocations;  // heap allocations of each frame
};

struct Replay {
    std::map<std::string, SceneFrames> scenes;  // by kind of scene
    double bootSeconds = 0;                     // Main::start: read, inflate, parse, boot
    double inflateSeconds = 0;                  // inflating the same file alone
};

std::vector<Replay>& replays();

// One line per kind of scene and one for the boot, from the medians over the replays; nothing when
// no replay ran.
void printGameBudget();

}  // namespace bench
