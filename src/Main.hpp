#pragma once
// The game's own entry class: the sprite on the stage that reads "rom.bin" from the program's folder,
// builds the OpenFL BIOS on itself and boots the kernel with the game's configuration.
#include <filesystem>
#include <memory>

#include "plat/Heap.hpp"
#include "plat/Sprite.hpp"
#include "vek/VEK.hpp"

namespace vek::openfl {
class BIOS;
}
namespace vek::rom {
class Rom;
}

class Main : public plat::Sprite {
public:
    static constexpr const char* kRomFile = "rom.bin";

    // The kernel configuration for a parsed ROM: 256 x 240 pixels, the console, Instruct first.
    static vek::VEK::Config config(std::shared_ptr<vek::rom::Rom> rom);

    // The folder of the running executable; argv0 serves only where the system cannot say.
    static std::filesystem::path executableDir(const char* argv0);
    // exeDir joined with "rom.bin", normalised.
    static std::filesystem::path romPath(const std::filesystem::path& exeDir);
    // Inflates the file as one zlib stream while it is read, block by block, and parses the ROM, as the
    // boot does (GameStart::readFile) but with no limit left armed. Throws
    // vek::Error; a file that cannot be read gives "Cannot read PATH: " and the system's reason, one that
    // is not a zlib stream is refused on its first block. Memory that runs out under the caller's limit
    // throws plat::heap::OutOfHeap, which names the stage ("Out of memory while inflating rom.bin") or
    // the chunk.
    static std::shared_ptr<vek::rom::Rom> loadRom(const std::filesystem::path& path);

    Main();
    ~Main() override;

    // Must be on the stage first: the BIOS listens to it. Reads the ROM beside the program, boots the
    // kernel, then fills the word source and sets the default font to RomNeeds::kGameFont.
    void boot(const std::filesystem::path& exeDir);

    std::shared_ptr<vek::openfl::BIOS> bios;
    std::shared_ptr<vek::VEK> vek;

private:
    // Armed once the image is inflated, for as long as the game runs.
    std::unique_ptr<plat::heap::Limit> heapLimit_;
};
