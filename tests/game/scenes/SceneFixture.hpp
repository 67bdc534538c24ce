#pragma once
// The game's screens on the test BIOS: the default ROM booted as the program boots it, typing
// through the kernel's keyboard, and captures of the frame buffer.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "Instruct.hpp"
#include "RomNeeds.hpp"
#include "WordProvider.hpp"
#include "headless/Png.hpp"
#include "support/TestBios.hpp"
#include "vek/Palette.hpp"
#include "vek/VEK.hpp"
#include "vek/input/Keyboard.hpp"
#include "vek/rom/Rom.hpp"

namespace scenes_test {

// VEK_BINARY_DIR, else the build directory above this test executable (<build>/tests/...).
inline std::filesystem::path binaryDir() {
    if (const char* dir = std::getenv("VEK_BINARY_DIR")) return dir;
    std::error_code ec;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::path() : exe.parent_path().parent_path();
}

// The packed default ROM, or null when the build has not made it.
inline std::shared_ptr<vek::rom::Rom> defaultRom() {
    static std::shared_ptr<vek::rom::Rom> rom = []() -> std::shared_ptr<vek::rom::Rom> {
        if (binaryDir().empty()) return nullptr;
        std::ifstream in(binaryDir() / "rom.bin", std::ios::binary);
        if (!in) return nullptr;
        const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        return vek::rom::Rom::fromBytes(bytes, true);
    }();
    return rom;
}

// Boots on the ROM with the instructions as first scene, then does what the program's start-up
// does after the boot: the word list and the game's font.
inline support::TestKernel bootGame(std::shared_ptr<vek::rom::Rom> rom) {
    WordProvider::resetInstance();
    auto k = support::TestKernel::boot(rom, [] { return std::make_shared<Instruct>(); });
    WordProvider::instance().initFrom(*rom);
    if (auto font = RomNeeds::font(*rom, RomNeeds::kGameFont)) k.vek->defaultFont = font;
    return k;
}

template <class S>
std::shared_ptr<S> current(const support::TestKernel& k) {
    return std::dynamic_pointer_cast<S>(k.vek->scene());
}

// One text event per character, as a keyboard types them.
inline void type(const support::TestKernel& k, const std::u16string& text) {
    for (char16_t c : text) k.vek->keyboard->input(std::u16string(1, c));
}
inline void press(const support::TestKernel& k, int key) { k.vek->keyboard->keyDown(key); }
inline void release(const support::TestKernel& k, int key) { k.vek->keyboard->keyUp(key); }

inline constexpr double kFrame = 1.0 / 60.0;

// One 60 Hz frame; the recorded pixel calls are dropped, as nothing here reads them.
inline void step(support::TestKernel& k) {
    k.frame(kFrame);
    k.bios->frameBuffer->pixels.clear();
}

// Number of pixels of index in the w x h block at (x, y).
inline int count(const support::TestKernel& k, int x, int y, int w, int h, int index) {
    int n = 0;
    for (int j = y; j < y + h; ++j)
        for (int i = x; i < x + w; ++i) n += k.bios->frameBuffer->at(i, j) == index;
    return n;
}

// The screen as the palette shows it, into <build>/screens/<name>.png (when the build dir is known).
inline void savePng(const support::TestKernel& k, const std::string& name) {
    if (binaryDir().empty()) return;
    const auto& fb = *k.bios->frameBuffer;
    const auto& palette = fb.palette();
    std::vector<std::uint32_t> argb(static_cast<std::size_t>(fb.width()) * fb.height());
    for (int y = 0; y < fb.height(); ++y)
        for (int x = 0; x < fb.width(); ++x) {
            const auto* c = palette ? palette->get(fb.at(x, y)) : nullptr;
            argb[static_cast<std::size_t>(y) * fb.width() + x] =
                c ? 0xFF000000u | (std::uint32_t(c->r()) << 16) | (std::uint32_t(c->g()) << 8) | std::uint32_t(c->b())
                  : 0xFF000000u;
        }
    const auto dir = binaryDir() / "screens";
    std::filesystem::create_directories(dir);
    plat::headless::writePng(dir / (name + ".png"), fb.width(), fb.height(), argb.data());
}

}  // namespace scenes_test

#define REQUIRE_DEFAULT_ROM() \
    if (!scenes_test::defaultRom()) GTEST_SKIP() << "no rom.bin (build the rom target)"
