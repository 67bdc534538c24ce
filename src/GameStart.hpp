#pragma once
// The game's start on its ROM, in the steps the packer and its listing take too, so that what refuses a
// ROM, and the room each step has, is decided once: the file inflated as it is read, the run's heap limit
// armed while the image is alive, the ROM read under it and the image freed before anything else is
// built; then what the boot refuses of the ROM read, and what a game refuses when it starts.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "RomNeeds.hpp"
#include "plat/Heap.hpp"
#include "vek/audio/IAudioBuffer.hpp"
#include "vek/rom/Rom.hpp"

class WordProvider;

class GameStart {
public:
    // The heap the game may take beyond its image, for the whole run.
    static constexpr std::size_t kBudgetBytes = vek::rom::Rom::kBudgetBytes;

    // rom.bin as the game reads it: inflateRomFile, then `limit` armed at `budget` bytes beyond what is
    // live with the image, then the ROM read and the image freed. The limit stays armed for the caller.
    // Throws what inflateRomFile and Rom::fromBytes throw; memory that runs out names the stage
    // ("Out of memory while inflating rom.bin") or the chunk.
    static std::shared_ptr<vek::rom::Rom> readFile(const std::filesystem::path& path,
                                                   std::optional<plat::heap::Limit>& limit,
                                                   std::size_t budget = kBudgetBytes);
    // The same from the file's bytes in memory, inflated by the same inflater.
    static std::shared_ptr<vek::rom::Rom> readStream(std::span<const std::uint8_t> zlibStream,
                                                     std::optional<plat::heap::Limit>& limit,
                                                     std::size_t budget = kBudgetBytes);

    // The ROM's sounds as the kernel's boot makes them, the audio cache's steps and the BIOS's buffers, for
    // the platform that runs: what the boot refuses of a sound is refused in the cache's words ("Only mono
    // and stereo are supported in sound chunk \"s\""), and what the sounds take stays taken while they live.
    using Sounds = std::vector<std::shared_ptr<vek::audio::IAudioBuffer>>;
    static Sounds bootSounds(const vek::rom::Rom& rom);

    // After the kernel's boot the game builds its words: WordProvider::initFrom.

    // What a game refuses of the ROM and its words when it starts, as it says it: every required asset of
    // RomNeeds, the word the boss's lock is drawn from, the quotes (QuoteBook::of). `lacks` hears of each
    // optional asset the ROM lacks.
    static void checkPlay(const vek::rom::Rom& rom, const WordProvider& words,
                          const std::function<void(const RomNeeds::Asset&)>& lacks);
};
