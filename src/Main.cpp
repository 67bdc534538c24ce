#include "Main.hpp"

#include <string>
#include <system_error>
#include <utility>

#include "GameStart.hpp"
#include "Instruct.hpp"
#include "RomNeeds.hpp"
#include "WordProvider.hpp"
#include "plat/Heap.hpp"
#include "vek/Error.hpp"
#include "vek/Resolution.hpp"
#include "vek/features/devtools/console/ConsoleFeature.hpp"
#include "vek/openfl/BIOS.hpp"
#include "vek/rom/Rom.hpp"

vek::VEK::Config Main::config(std::shared_ptr<vek::rom::Rom> rom) {
    vek::VEK::Config c;
    c.rom = std::move(rom);
    c.resolution = vek::Resolution::PIXELS(256, 240);
    c.features = std::vector<vek::features::FeatureClass>{
        vek::features::featureClass<vek::features::devtools::console::ConsoleFeature>()};
    c.main = [] { return std::make_shared<Instruct>(); };
    return c;
}

std::filesystem::path Main::executableDir(const char* argv0) {
    std::error_code ec;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec && !self.empty()) return self.parent_path();
    if (argv0 && *argv0) {
        const std::filesystem::path p = std::filesystem::absolute(argv0, ec);
        if (!ec) return p.parent_path();
    }
    return std::filesystem::current_path(ec);
}

std::filesystem::path Main::romPath(const std::filesystem::path& exeDir) {
    return (exeDir / kRomFile).lexically_normal();
}

std::shared_ptr<vek::rom::Rom> Main::loadRom(const std::filesystem::path& path) {
    return GameStart::readFile(path).rom;
}

Main::Main() = default;

Main::~Main() = default;

void Main::boot(const std::filesystem::path& exeDir) {
    const std::filesystem::path path = romPath(exeDir);
    // The kernel, kept here, holds the BIOS; the BIOS's link back to this sprite must not own it.
    bios = std::make_shared<vek::openfl::BIOS>(
        std::shared_ptr<plat::DisplayObjectContainer>(std::shared_ptr<void>(), this), true);
    // From here on, all that the game builds, the ROM's tables first, is held to the budget beyond the
    // image, which is freed once read.
    GameStart::Read read = GameStart::readFile(path);
    heapLimit_ = std::move(read.limit);
    const std::shared_ptr<vek::rom::Rom> rom = std::move(read.rom);
    const plat::heap::Task booting("booting the kernel");
    vek = vek::VEK::boot(bios, config(rom));
    // After the boot: with a splash, the first scene's init comes later and sees both; without, it does not.
    WordProvider::instance().initFrom(*rom);
    // Without it the game goes on, drawing no text; the packer refuses such a ROM.
    vek->defaultFont = RomNeeds::font(*rom, RomNeeds::kGameFont);
}
