/*
 * Reads rom.bin into a ROM under a heap limit, builds what the game starts with, then checks what
 * play needs. In readFile, the image is inflated before the limit is armed. It is then moved into
 * a scoped local, so it is freed as soon as the ROM has been read. start adds the sounds and the
 * words, and checkPlay turns a failed word draw into a refusal.
 */
#include "GameStart.hpp"

#include <utility>

#include "QuoteBook.hpp"
#include "vek/audio/AudioBufferCache.hpp"
#include "vek/openfl/AudioBuffer.hpp"
#include "vek/rom/RomFile.hpp"

GameStart::Read GameStart::readFile(const std::filesystem::path& path, std::size_t budget,
                                    const vek::rom::Rom::Seen& seen) {
    Read read;
    vek::rom::InflatedImage image;
    {
        const plat::heap::Task stage("inflating rom.bin");
        image = vek::rom::inflateRomFile(path);
    }
    read.limit = std::make_unique<plat::heap::Limit>(budget);
    {
        // The image is taken, and gone when this ends: all that comes after has its room.
        const vek::rom::InflatedImage taken = std::move(image);
        const plat::heap::Task stage("reading the ROM image");
        read.rom = vek::rom::Rom::fromBytes(taken, false, seen);
    }
    return read;
}

GameStart::Started GameStart::start(const std::filesystem::path& path, std::size_t budget,
                                    const vek::rom::Rom::Seen& seen) {
    Read read = readFile(path, budget, seen);
    // The limit is the first member, so it is destroyed last, after the ROM, sounds and words it
    // covers.
    Started started{std::move(read.limit), std::move(read.rom), {}, {}};
    started.sounds = vek::audio::AudioBufferCache::build(*started.rom, [](vek::audio::IAudioStream& stream) {
        return std::make_shared<vek::openfl::AudioBuffer>(stream);
    });
    started.words.initFrom(*started.rom);
    return started;
}

void GameStart::checkPlay(const Started& started, const std::function<void(const RomNeeds::Asset&)>& lacks) {
    const vek::rom::Rom& rom = *started.rom;
    RomNeeds::check(rom, lacks);
    // The world draws the boss's lock from the whole list.
    try {
        (void)started.words.rnd();
    } catch (const vek::Error& e) {
        // A vek::Error from the draw becomes a refusal that names the words asset and carries the
        // original message.
        throw RomNeeds::Refusal(RomNeeds::kWords, e.what());
    }
    RomNeeds::checkWords(started.words);
    const QuoteBook::Quotes quotes = QuoteBook::of(rom);
    // The quotes are split here only so their characters are checked against the game font, along
    // with the words.
    RomNeeds::checkFont(*RomNeeds::font(rom, RomNeeds::kGameFont), started.words, *quotes);
}
