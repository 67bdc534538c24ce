// Helps the window tests look at the real program's screen:
//   app_screen png SHOT.xwd OUT.png
//       any X window dump as a PNG (for looking at it).
//   app_screen frame SHOT.xwd OUT.png
//       a dump of the game window at 768 x 720: every 3 x 3 block must be one colour (the 256 x 240 frame
//       shown at scale 3 with nearest sampling); writes that frame.
//   app_screen reference ROMDIR OUT.png STEP...
//       the same frame from the game booted on the headless platform with ROMDIR/rom.bin, after the steps:
//       "type:TEXT" types TEXT key by key, "key:enter|escape|tab|backspace" presses a key, "wait:SECONDS".
//       The splash is waited out first.
//   app_screen same A.png B.png FROM TO
//       exit 0 when rows FROM to TO - 1 of two frames are the same; prints the count of differing pixels.
//   app_screen nofont OUT.bin
//       a small rom.bin with the boot font "kernal" and no game font "russian": the console, opened by the
//       backquote, then has no font for its text.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ApplicationMain.hpp"
#include "DocumentClass.hpp"
#include "Main.hpp"
#include "headless/HeadlessPlatform.hpp"
#include "headless/Png.hpp"
#include "plat/Keyboard.hpp"
#include "support/KeyboardPlayer.hpp"
#include "support/RomBuilder.hpp"
#include "support/Xwd.hpp"
#include "vek/PowerOff.hpp"

namespace {

constexpr int kFrameW = 256, kFrameH = 240, kScale = 3;

using Image = support::XwdImage;

int fail(const std::string& why) {
    std::printf("FAIL %s\n", why.c_str());
    return 1;
}

// The frame behind a 768 x 720 picture, or why it is not one.
bool frameOf(const Image& shot, Image& frame, std::string& why) {
    if (shot.width != kFrameW * kScale || shot.height != kFrameH * kScale) {
        return why = "window is " + std::to_string(shot.width) + "x" + std::to_string(shot.height) + ", not 768x720",
               false;
    }
    frame.width = kFrameW;
    frame.height = kFrameH;
    frame.pixels.assign(std::size_t{kFrameW} * kFrameH, 0);
    for (int y = 0; y < shot.height; ++y) {
        for (int x = 0; x < shot.width; ++x) {
            const std::uint32_t v = shot.pixels[std::size_t(y) * shot.width + x];
            std::uint32_t& f = frame.pixels[std::size_t(y / kScale) * kFrameW + x / kScale];
            if (x % kScale == 0 && y % kScale == 0) {
                f = v;
            } else if (f != v) {
                return why = "pixel " + std::to_string(x) + "," + std::to_string(y) + " breaks its 3x3 block", false;
            }
        }
    }
    return true;
}

int toPng(const std::string& xwd, const std::string& png) {
    Image shot;
    std::string why;
    if (!support::readXwd(xwd, shot, why)) return fail(xwd + ": " + why);
    plat::headless::writePng(png, shot.width, shot.height, shot.pixels.data());
    std::printf("png %dx%d\n", shot.width, shot.height);
    return 0;
}

int frame(const std::string& xwd, const std::string& png) {
    Image shot, f;
    std::string why;
    if (!support::readXwd(xwd, shot, why) || !frameOf(shot, f, why)) return fail(xwd + ": " + why);
    plat::headless::writePng(png, f.width, f.height, f.pixels.data());
    std::printf("frame %dx%d\n", f.width, f.height);
    return 0;
}

int reference(const std::filesystem::path& romDir, const std::string& png, int argc, char** argv) {
    auto platform = plat::headless::createPlatform(ApplicationMain::windowAttributes());
    std::shared_ptr<Main> main;
    platform->start([&](plat::Stage& stage) { main = ApplicationMain::start(stage, romDir); });
    support::KeyboardPlayer keys(*platform);
    keys.wait(1.5);
    const std::map<std::string, int> named{{"enter", plat::Keyboard::ENTER},
                                           {"escape", plat::Keyboard::ESCAPE},
                                           {"tab", plat::Keyboard::TAB},
                                           {"backspace", plat::Keyboard::BACKSPACE}};
    for (int i = 0; i < argc; ++i) {
        const std::string step = argv[i];
        const auto colon = step.find(':');
        const std::string kind = step.substr(0, colon), arg = colon == std::string::npos ? "" : step.substr(colon + 1);
        if (kind == "type") {
            keys.typeUtf8(arg);
        } else if (kind == "key" && named.count(arg)) {
            keys.press(named.at(arg));
        } else if (kind == "wait") {
            keys.wait(std::atof(arg.c_str()));
        } else {
            return fail("unknown step " + step);
        }
        keys.wait(0.5);
    }
    Image shot, f;
    shot.width = platform->stage().stageWidth();
    shot.height = platform->stage().stageHeight();
    shot.pixels = platform->capture();
    std::string why;
    if (!frameOf(shot, f, why)) return fail("reference: " + why);
    plat::headless::writePng(png, f.width, f.height, f.pixels.data());
    std::printf("reference %dx%d\n", f.width, f.height);
    return 0;
}

int same(const std::string& a, const std::string& b, int from, int to) {
    Image x, y;
    try {
        x.pixels = plat::headless::readPng(a, x.width, x.height);
        y.pixels = plat::headless::readPng(b, y.width, y.height);
    } catch (const std::exception& e) {
        return fail(e.what());
    }
    if (x.width != y.width || x.height != y.height) return fail("sizes differ");
    if (from < 0 || to > x.height || from >= to) return fail("bad rows");
    int differ = 0;
    for (int r = from; r < to; ++r) {
        for (int c = 0; c < x.width; ++c) {
            const std::size_t i = std::size_t(r) * x.width + c;
            if (x.pixels[i] != y.pixels[i]) ++differ;
        }
    }
    std::printf("%d pixels differ in rows %d-%d\n", differ, from, to - 1);
    return differ == 0 ? 0 : 1;
}

int noFont(const std::string& out) {
    const vek::Bytes glyph(64, 8);
    const vek::Bytes file = support::RomBuilder()
                                .palette({0x000000, 0x808080, 0xFFFFFF})
                                .font("kernal", "a`", 8, {glyph, glyph})
                                .data("russian.txt", "понятно\n")
                                .compressed();
    std::ofstream o(out, std::ios::binary);
    o.write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
    if (!o) return fail("cannot write " + out);
    std::printf("rom without a game font: %zu bytes\n", file.size());
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "";
    try {
        if (mode == "png" && argc == 4) return toPng(argv[2], argv[3]);
        if (mode == "frame" && argc == 4) return frame(argv[2], argv[3]);
        if (mode == "reference" && argc >= 4) return reference(argv[2], argv[3], argc - 4, argv + 4);
        if (mode == "nofont" && argc == 3) return noFont(argv[2]);
        if (mode == "same" && argc == 6) return same(argv[2], argv[3], std::atoi(argv[4]), std::atoi(argv[5]));
    } catch (const vek::PowerOff& p) {
        return fail("the game ended with " + std::to_string(p.code));
    } catch (const std::exception& e) {
        return fail(e.what());
    }
    std::fprintf(stderr,
                 "usage: %s png SHOT.xwd OUT.png | frame SHOT.xwd OUT.png | reference ROMDIR OUT.png STEP... | "
                 "same A.png B.png FROM TO | nofont OUT.bin\n",
                 argv[0]);
    return 2;
}
