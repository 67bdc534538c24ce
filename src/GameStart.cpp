#include "GameStart.hpp"

#include <utility>

#include "QuoteBook.hpp"
#include "WordProvider.hpp"
#include "vek/audio/AudioBufferCache.hpp"
#include "vek/openfl/AudioBuffer.hpp"
#include "vek/rom/Inflater.hpp"
#include "vek/rom/RomFile.hpp"

namespace {

// The image is taken, and gone when this returns: all that comes after has its room.
std::shared_ptr<vek::rom::Rom> readImage(vek::rom::InflatedImage image, std::optional<plat::heap::Limit>& limit,
                                         std::size_t budget) {
    limit.emplace(budget);
    const plat::heap::Task stage("reading the ROM image");
    return vek::rom::Rom::fromBytes(image);
}

}  // namespace

std::shared_ptr<vek::rom::Rom> GameStart::readFile(const std::filesystem::path& path,
                                                   std::optional<plat::heap::Limit>& limit, std::size_t budget) {
    vek::rom::InflatedImage image;
    {
        const plat::heap::Task stage("inflating rom.bin");
        image = vek::rom::inflateRomFile(path);
    }
    return readImage(std::move(image), limit, budget);
}

std::shared_ptr<vek::rom::Rom> GameStart::readStream(std::span<const std::uint8_t> zlibStream,
                                                     std::optional<plat::heap::Limit>& limit, std::size_t budget) {
    vek::rom::InflatedImage image;
    {
        const plat::heap::Task stage("inflating rom.bin");
        image = vek::rom::Rom::inflate(zlibStream);
    }
    return readImage(std::move(image), limit, budget);
}

GameStart::Sounds GameStart::bootSounds(const vek::rom::Rom& rom) {
    return vek::audio::AudioBufferCache::build(
        rom, [](vek::audio::IAudioStream& stream) { return std::make_shared<vek::openfl::AudioBuffer>(stream); });
}

void GameStart::checkPlay(const vek::rom::Rom& rom, const WordProvider& words,
                          const std::function<void(const RomNeeds::Asset&)>& lacks) {
    RomNeeds::check(rom, lacks);
    // The world draws the boss's lock from the whole list.
    (void)words.rnd();
    (void)QuoteBook::of(rom);
}
