#include "GameStart.hpp"

#include <utility>

#include "QuoteBook.hpp"
#include "WordProvider.hpp"
#include "vek/audio/AudioBufferCache.hpp"
#include "vek/audio/AudioData.hpp"
#include "vek/openfl/AudioBuffer.hpp"
#include "vek/rom/Inflater.hpp"
#include "vek/rom/RomFile.hpp"

namespace {

// The image is taken, and gone when this returns: all that comes after has its room.
std::shared_ptr<vek::rom::Rom> readImage(vek::rom::InflatedImage image, std::optional<plat::heap::Limit>& limit,
                                         std::size_t budget) {
    limit.emplace(budget);
    const plat::heap::Stage stage("reading the ROM image");
    return vek::rom::Rom::fromBytes(image);
}

}  // namespace

std::shared_ptr<vek::rom::Rom> GameStart::readFile(const std::filesystem::path& path,
                                                   std::optional<plat::heap::Limit>& limit, std::size_t budget) {
    vek::rom::InflatedImage image;
    {
        const plat::heap::Stage stage("inflating rom.bin");
        image = vek::rom::inflateRomFile(path);
    }
    return readImage(std::move(image), limit, budget);
}

std::shared_ptr<vek::rom::Rom> GameStart::readStream(std::span<const std::uint8_t> zlibStream,
                                                     std::optional<plat::heap::Limit>& limit, std::size_t budget) {
    vek::rom::InflatedImage image;
    {
        const plat::heap::Stage stage("inflating rom.bin");
        image = vek::rom::Rom::inflate(zlibStream);
    }
    return readImage(std::move(image), limit, budget);
}

void GameStart::checkBoot(const vek::rom::Rom& rom) {
    vek::audio::AudioBufferCache::eachSound(rom, [](const vek::audio::AudioData* sound) {
        if (sound) vek::openfl::AudioBuffer::check(sound->channels, sound->rate);
    });
}

void GameStart::checkPlay(const vek::rom::Rom& rom, const WordProvider& words,
                          const std::function<void(const RomNeeds::Asset&)>& lacks) {
    RomNeeds::check(rom, lacks);
    // The world draws the boss's lock from the whole list.
    (void)words.rnd();
    (void)QuoteBook::of(rom);
}
