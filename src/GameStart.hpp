#pragma once
// The game's start on its ROM, in the steps the packer and its listing take too, so that what refuses a
// ROM, and the room each step has, is decided once: the file inflated as it is read, the run's heap limit
// armed while the image is alive, the ROM read under it and the image freed before anything else is
// built; then the sounds as the kernel's boot makes them, the words, and what a game refuses when it
// starts.
#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

#include "RomNeeds.hpp"
#include "WordProvider.hpp"
#include "plat/Heap.hpp"
#include "vek/audio/IAudioBuffer.hpp"
#include "vek/rom/Rom.hpp"

class GameStart {
public:
    // The heap the game may take beyond its image, for the whole run.
    static constexpr std::size_t kBudgetBytes = vek::rom::Rom::kBudgetBytes;

    // rom.bin read: the limit armed at `budget` bytes beyond what was live with the image, and the ROM
    // read under it. The limit holds for as long as the caller keeps it.
    struct Read {
        std::unique_ptr<plat::heap::Limit> limit;
        std::shared_ptr<vek::rom::Rom> rom;
    };
    // rom.bin as the game reads it: inflateRomFile, the limit armed, then the ROM read (`seen` hears of
    // each chunk as it is read, Rom::fromBytes) and the image freed. Throws what inflateRomFile and
    // Rom::fromBytes throw; memory that runs out names the stage ("Out of memory while inflating
    // rom.bin") or the chunk.
    static Read readFile(const std::filesystem::path& path, std::size_t budget = kBudgetBytes,
                         const vek::rom::Rom::Seen& seen = {});

    // The ROM's sounds as the kernel's boot makes them, the audio cache's steps and the BIOS's buffers, for
    // the platform that runs.
    using Sounds = std::vector<std::shared_ptr<vek::audio::IAudioBuffer>>;

    // What the start made, up to the first scene: the limit goes last, after all it holds.
    struct Started {
        std::unique_ptr<plat::heap::Limit> limit;
        std::shared_ptr<vek::rom::Rom> rom;
        Sounds sounds;
        WordProvider words;
    };
    // The start as the game's boot takes it: readFile; the sounds, which the boot refuses in the cache's
    // words ("Only mono and stereo are supported in sound chunk \"s\"") and which stay while the words
    // are built; then the words (WordProvider::initFrom). A platform must run (the sounds are its).
    static Started start(const std::filesystem::path& path, std::size_t budget = kBudgetBytes,
                         const vek::rom::Rom::Seen& seen = {});

    // What a game refuses of the ROM and its words when it starts, and what it cannot be played without:
    // RomNeeds::check, the words the boss's lock is drawn from, the quotes (QuoteBook::of) and the game
    // font's glyphs, under the start's limit. `lacks` hears of each asset the game goes on without that
    // the ROM lacks.
    static void checkPlay(const Started& started, const std::function<void(const RomNeeds::Asset&)>& lacks);
};
