#include "Main.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <system_error>
#include <utility>

#include "Instruct.hpp"
#include "WordProvider.hpp"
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

namespace {

// One sized read: the buffer is made once at the file's size. A file that shrank meanwhile gives what it holds.
// Only a regular file is read: a FIFO would block the start before any window, a device never end.
vek::Bytes readFile(const std::filesystem::path& path) {
    const auto failure = [&path](const std::string& reason) {
        return vek::Error("Cannot read " + path.string() + ": " + reason);
    };
    // Opened without blocking, so a FIFO with no writer cannot hold the start; checked once opened.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) throw failure(std::strerror(errno));
    const struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat st {};
    if (::fstat(fd, &st) != 0) throw failure(std::strerror(errno));
    if (S_ISDIR(st.st_mode)) throw failure(std::strerror(EISDIR));
    if (!S_ISREG(st.st_mode)) throw failure("not a regular file");
    // Past this no ROM could be inflated anyway; the buffer is never asked for.
    if (st.st_size < 0 ||
        static_cast<std::uint64_t>(st.st_size) > 2 * std::uint64_t{vek::rom::Rom::kMaxInflatedBytes}) {
        throw failure(std::strerror(EFBIG));
    }
    vek::Bytes bytes(static_cast<std::size_t>(st.st_size));
    const ssize_t n = ::read(fd, bytes.data(), bytes.size());
    if (n < 0) throw failure(std::strerror(errno));
    bytes.resize(static_cast<std::size_t>(n));
    return bytes;
}

}  // namespace

std::shared_ptr<vek::rom::Rom> Main::loadRom(const std::filesystem::path& path) {
    const vek::Bytes image = vek::rom::Rom::inflate(readFile(path));
    return vek::rom::Rom::fromBytes(image);
}

Main::Main() = default;

Main::~Main() = default;

void Main::boot(const std::filesystem::path& exeDir) {
    const std::filesystem::path path = romPath(exeDir);
    // The kernel, kept here, holds the BIOS; the BIOS's link back to this sprite must not own it.
    bios = std::make_shared<vek::openfl::BIOS>(
        std::shared_ptr<plat::DisplayObjectContainer>(std::shared_ptr<void>(), this), true);
    std::shared_ptr<vek::rom::Rom> rom = loadRom(path);
    vek = vek::VEK::boot(bios, config(rom));
    // After the boot: with a splash, the first scene's init comes later and sees both; without, it does not.
    if (const vek::Bytes* words = rom->data.find("russian.txt")) WordProvider::instance().init(*words);
    vek->defaultFont = rom->fonts.get("russian");
}
