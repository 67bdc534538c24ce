#include "Main.hpp"

#include <cerrno>
#include <cstring>
#include <new>
#include <optional>
#include <span>
#include <string>
#include <system_error>
#include <utility>

#include "Instruct.hpp"
#include "WordProvider.hpp"
#include "plat/Heap.hpp"
#include "plat/Printable.hpp"
#include "vek/Error.hpp"
#include "vek/Resolution.hpp"
#include "vek/features/devtools/console/ConsoleFeature.hpp"
#include "vek/openfl/BIOS.hpp"
#include "vek/rom/Inflater.hpp"
#include "vek/rom/Rom.hpp"
#include "vek/tools/RegularFile.hpp"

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

namespace {

// Past this no ROM could be inflated anyway; the buffer is never asked for.
constexpr std::size_t kMaxFileBytes = 2 * vek::rom::Rom::kMaxInflatedBytes;
constexpr std::size_t kReadBlock = std::size_t{64} << 10;

// Only a regular file is read: a FIFO would block the start before any window, a device never end. Each
// block goes to the inflater as it comes, so a file that is no zlib stream is refused on its first one.
vek::Bytes inflateFile(const std::filesystem::path& path) {
    const auto cannotRead = [&](const std::string& why) {
        return vek::Error("Cannot read " + plat::printable(path.string()) + ": " + why);
    };
    std::optional<vek::tools::RegularFile> file;
    try {
        file.emplace(path);
    } catch (const vek::Error& e) {
        throw cannotRead(e.what());
    }
    if (file->size() > kMaxFileBytes) throw cannotRead(std::strerror(EFBIG));
    vek::rom::Inflater inflater(vek::rom::Rom::kMaxInflatedBytes);
    vek::Bytes block(kReadBlock);
    std::uint64_t total = 0;
    while (!inflater.done()) {
        std::size_t n = 0;
        try {
            n = file->readSome(block);
        } catch (const vek::Error& e) {
            throw cannotRead(e.what());
        }
        if (n == 0) break;
        total += n;
        if (total > kMaxFileBytes) throw cannotRead(std::strerror(EFBIG));  // it grew while read
        inflater.feed(std::span(block).first(n));
    }
    return inflater.finish();
}

}  // namespace

vek::Bytes Main::inflateRom(const std::filesystem::path& path) {
    const plat::heap::Stage stage("inflating rom.bin");
    return inflateFile(path);
}

std::shared_ptr<vek::rom::Rom> Main::readRom(std::span<const std::uint8_t> image) {
    const plat::heap::Stage stage("reading the ROM image");
    return vek::rom::Rom::fromBytes(image, false, vek::rom::Rom::kBudgetBytes);
}

std::shared_ptr<vek::rom::Rom> Main::loadRom(const std::filesystem::path& path) { return readRom(inflateRom(path)); }

Main::Main() = default;

Main::~Main() = default;

void Main::boot(const std::filesystem::path& exeDir) {
    const std::filesystem::path path = romPath(exeDir);
    // The kernel, kept here, holds the BIOS; the BIOS's link back to this sprite must not own it.
    bios = std::make_shared<vek::openfl::BIOS>(
        std::shared_ptr<plat::DisplayObjectContainer>(std::shared_ptr<void>(), this), true);
    std::shared_ptr<vek::rom::Rom> rom;
    {
        const vek::Bytes image = inflateRom(path);
        // From here on, all that the game builds, the ROM's tables first, is held to the budget beyond
        // the image.
        heapLimit_.emplace(vek::rom::Rom::kBudgetBytes);
        rom = readRom(image);
    }
    const plat::heap::Stage booting("booting the kernel");
    vek = vek::VEK::boot(bios, config(rom));
    // After the boot: with a splash, the first scene's init comes later and sees both; without, it does not.
    WordProvider::instance().initFrom(*rom);
    vek->defaultFont = rom->fonts.get("russian");
}
