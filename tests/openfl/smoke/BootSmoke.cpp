// The kernel booted on the OpenFL backend over the real SDL driver, for the smoke run under a virtual X server.
//   openfl_boot_smoke rom FILE                      writes the small ROM the run boots from
//   openfl_boot_smoke run FILE [--window-...]       boots it; prints what the scene sees; A turns the pattern,
//                                                   S plays a sound, Escape powers off
//   openfl_boot_smoke check SHOT.xwd TURNS OUT.png  checks a capture of the window against the pattern
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "headless/Png.hpp"
#include "plat/MovieClip.hpp"
#include "plat/Platform.hpp"
#include "plat/Sprite.hpp"
#include "plat/WindowArgs.hpp"
#include "sdl/SdlPlatform.hpp"
#include "support/RomBuilder.hpp"
#include "support/Xwd.hpp"
#include "vek/PowerOff.hpp"
#include "vek/Scene.hpp"
#include "vek/VEK.hpp"
#include "vek/audio/AudioMixer.hpp"
#include "vek/display/FrameBuffer.hpp"
#include "vek/input/Keyboard.hpp"
#include "vek/input/Mouse.hpp"
#include "vek/openfl/BIOS.hpp"
#include "vek/rom/Rom.hpp"
#include "vek/text/Utf16.hpp"

namespace {

// The picture's logical size; patternAt, the scene's loops, the kernel config and check all use
// it, so the frame, the quadrant split and the scale that check derives all follow it.
constexpr int kWidth = 256, kHeight = 240;
// Index 1 is the darkest after the transparent 0, so scenes clear with it.
const std::vector<std::uint32_t> kPalette = {0x000000, 0x101010, 0xFF0000, 0x00FF00, 0x0000FF, 0xFFFF00, 0xFFFFFF};

// Flushes after every line so each report reaches the smoke run as soon as it is printed, not when
// a piped stdout buffer fills.
void say(const std::string& line) {
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
}

// Quadrants of indices 2 to 5, turned one step per A; a white marker at (10, 10); a clear-coloured
// frame of 4 pixels all round.
int patternAt(int x, int y, int turns) {
    // Anything in the outer 4 pixels, for example x = 2 or y = 237 (past kHeight - 4 = 236), is
    // clear index 1, which is also what Scene::render clears to, so check expects the frame the
    // loops in render leave undrawn.
    if (x < 4 || y < 4 || x >= kWidth - 4 || y >= kHeight - 4) return 1;
    if (x == 10 && y == 10) return 6;
    // Quadrants run 0 top-left, 1 top-right, 2 bottom-left, 3 bottom-right; (200, 50) is quadrant
    // 1, so with turns = 2 it gets 2 + (1 + 2) % 4 = 5, and four turns bring every quadrant back
    // to its start.
    const int quadrant = (y < kHeight / 2 ? 0 : 2) + (x < kWidth / 2 ? 0 : 1);
    return 2 + (quadrant + turns) % 4;
}

// Draws patternAt with its own turn count on every render and reports keys, text, mouse buttons,
// the first dt and each new turn count through say, so the run's output can be matched against
// what was pressed.
class PatternScene : public vek::Scene {
public:
    PatternScene() {
        keyboardEvent = [this](const vek::input::KeyboardEvent& e) { onKey(e); };
        mouseEvent = [this](const vek::input::MouseEvent& e) {
            // Prints the event's point beside the kernel's stored mouse position, so the run shows
            // whether vek->mouse already holds that point when the handler runs.
            say(std::string(e.type == vek::input::MouseEvent::Type::DOWN ? "mouse down " : "mouse up ") +
                std::to_string(e.x) + "," + std::to_string(e.y) + " stored " + std::to_string(vek->mouse->x) + "," +
                std::to_string(vek->mouse->y));
        };
    }

    void update(double dt) override {
        ++frames;
        // Only the first update reports its step, rounded to whole milliseconds: 0.0166 s prints
        // as 17 ms.
        if (frames == 1) say("first dt " + std::to_string(std::lround(dt * 1000)) + " ms");
    }

    void render(vek::display::FrameBuffer& fb) override {
        // Clearing first is what paints the 4-pixel frame, since the loops below start and stop 4
        // pixels in.
        Scene::render(fb);  // clears with index 1
        for (int y = 4; y < kHeight - 4; ++y)
            for (int x = 4; x < kWidth - 4; ++x) fb.setIndex(x, y, patternAt(x, y, turns));
        if (frames == 1) say("frame 1 drawn");
        // drawnTurns starts at 0 like turns, so nothing prints at start; after one A the next
        // render prints drawn turns 1, marking the first frame a capture with TURNS 1 should
        // match.
        if (drawnTurns != turns) {
            drawnTurns = turns;
            say("drawn turns " + std::to_string(turns));
        }
    }

private:
    void onKey(const vek::input::KeyboardEvent& e) {
        using Type = vek::input::KeyboardEvent::Type;
        // Text input is printed and ends here, before the key code is read.
        if (e.type == Type::INPUT) {
            say("text " + vek::u16ToUtf8(e.text));
            return;
        }
        say(std::string(e.type == Type::KEY_DOWN ? "key down " : "key up ") + std::to_string(e.keyCode));
        // Key ups are printed but change nothing; only key downs turn, play or power off.
        if (e.type != Type::KEY_DOWN) return;
        if (e.keyCode == 65) ++turns;
        if (e.keyCode == 83) {
            // The start time is read before play, so the reported length counts from the request,
            // not from when sound begins.
            const auto started = vek->bios->getTimer();
            auto channel = audioMixer->play(std::string("beep"));
            vek::bios::BIOS* bios = vek->bios.get();
            // With no channel nothing is reported; the listener captures the BIOS pointer and
            // start time rather than this.
            if (channel)
                channel->listen([bios, started](const vek::audio::AudioEvent&) {
                    say("sound ended after " + std::to_string(bios->getTimer() - started) + " ms");
                });
        }
        if (e.keyCode == 27) {
            say("poweroff");
            // main prints and returns the code of any vek::PowerOff that reaches it.
            vek->poweroff();
        }
    }

    // frames counts updates, but render reads it too, to report the first frame.
    int frames = 0;
    int turns = 0;
    int drawnTurns = 0;
};

// Writes a compressed ROM with just the palette and one sound named beep; run reads it back
// through Rom::inflate and Rom::fromBytes.
int writeRom(const char* file) {
    // 0.2 s of a quiet tone, mono 16-bit at 8000 Hz.
    vek::Bytes pcm;
    // 1600 samples at 8000 Hz make the 0.2 s, each stored low byte first.
    for (int i = 0; i < 1600; ++i) {
        // Going through int16_t keeps negative samples in 16-bit two's complement before the
        // split: -1773 becomes 0xF913, stored as 0x13 then 0xF9.
        const auto v = static_cast<std::uint16_t>(static_cast<std::int16_t>(6000 * std::sin(i * 0.3)));
        pcm.push_back(static_cast<std::uint8_t>(v & 0xFF));
        pcm.push_back(static_cast<std::uint8_t>(v >> 8));
    }
    const vek::Bytes image = support::RomBuilder().palette(kPalette).sound("beep", 1, 8000, 16, pcm).compressed();
    std::ofstream out(file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(image.data()), static_cast<std::streamsize>(image.size()));
    // The stream state after the write sets the exit code, so a file that cannot be opened or
    // written returns 1.
    return out ? 0 : 1;
}

int run(const char* romFile, int argc, char** argv) {
    plat::WindowAttributes attrs;
    // argv here starts at the ROM path, which sits where a program name would, followed by any
    // --window- options.
    plat::applyWindowArgs(argc, argv, attrs);
    std::ifstream in(romFile, std::ios::binary);
    // A file that cannot be opened reads as no bytes, which are then handed to inflate.
    const vek::Bytes file{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const std::shared_ptr<vek::rom::Rom> rom = vek::rom::Rom::fromBytes(vek::rom::Rom::inflate(file));

    auto platform = plat::sdl::createPlatform(attrs);
    say(std::string("audio device ") +
        (static_cast<plat::sdl::SdlPlatform&>(*platform).hasAudioDevice() ? "yes" : "no"));
    std::shared_ptr<vek::openfl::BIOS> bios;
    std::shared_ptr<vek::VEK> kernel;
    // run returns the loop's exit code once the window closes; bios and kernel are declared
    // outside the callback so they outlive it for the whole loop.
    const int code = platform->run([&](plat::Stage& stage) {
        auto root = std::make_shared<plat::MovieClip>();
        stage.addChild(root);
        auto main = std::make_shared<plat::Sprite>();
        root->addChild(main);
        bios = std::make_shared<vek::openfl::BIOS>(main, true);
        vek::VEK::Config config{rom, vek::Resolution::PIXELS(kWidth, kHeight), std::nullopt,
                                [] { return std::make_shared<PatternScene>(); }};
        // The factory builds a fresh PatternScene each time the kernel calls it.
        kernel = vek::VEK::boot(bios, std::move(config));
        say("booted on " + bios->name);
        // As the program's start does after the boot.
        stage.resize.dispatch();
    });
    say("window closed");
    // The kernel is released before the BIOS it was booted on.
    kernel.reset();
    bios.reset();
    return code;
}

int check(const char* xwd, int turns, const char* png) {
    support::XwdImage image;
    std::string why;
    if (!support::readXwd(xwd, image, why)) {
        std::printf("FAIL cannot read %s: %s\n", xwd, why.c_str());
        return 1;
    }
    const int w = image.width, h = image.height;
    const std::vector<std::uint32_t>& shot = image.pixels;
    // The capture is saved as PNG before checking, so it is kept even when the check fails.
    plat::headless::writePng(png, w, h, shot.data());
    // Where the backend puts the picture: the largest whole picture, centred.
    const double scale = std::min(double(w) / kWidth, double(h) / kHeight);
    const double ox = (w - kWidth * scale) * 0.5, oy = (h - kHeight * scale) * 0.5;
    int bad = 0, checked = 0;
    const auto expect = [&](int wx, int wy, std::uint32_t want, const char* what) {
        // Points outside the capture are skipped and not counted.
        if (wx < 0 || wy < 0 || wx >= w || wy >= h) return;
        ++checked;
        // Only the low 24 bits are compared, ignoring the top byte; failures after the tenth are
        // counted but not printed.
        const std::uint32_t got = shot[std::size_t(wy) * w + wx] & 0xFFFFFF;
        if (got != want && ++bad <= 10) std::printf("FAIL %s at %d,%d: 0x%06X, want 0x%06X\n", what, wx, wy, got, want);
    };
    // Samples every third logical pixel at its centre: u = 3 with scale 2 and ox = 64 reads window
    // x = int(64 + 3.5 * 2) = 71.
    for (int v = 0; v < kHeight; v += 3) {
        for (int u = 0; u < kWidth; u += 3) {
            expect(int(ox + (u + 0.5) * scale), int(oy + (v + 0.5) * scale), kPalette[patternAt(u, v, turns)],
                   "picture");
        }
    }
    // The grid steps 9 then 12 and never lands on 10, so the one-pixel marker is checked on its
    // own.
    expect(int(ox + 10.5 * scale), int(oy + 10.5 * scale), kPalette[6], "marker");
    // Side bars are checked only with at least one whole pixel of margin, and must read 0.
    if (ox >= 1)
        for (int y = 0; y < h; y += 29) expect(0, y, 0, "left bar"), expect(w - 1, y, 0, "right bar");
    if (oy >= 1)
        for (int x = 0; x < w; x += 29) expect(x, 0, 0, "top bar"), expect(x, h - 1, 0, "bottom bar");
    std::printf("%s %dx%d, %d points, scale %.3f at %.1f,%.1f, turns %d, top-left colour 0x%06X\n", bad ? "FAIL" : "OK",
                w, h, checked, scale, ox, oy, turns,
                shot[std::size_t(int(oy + 20 * scale)) * w + int(ox + 20 * scale)] & 0xFFFFFF);
    return bad ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
    // An unknown mode or wrong argument count falls through to the usage line and exit 2.
    const std::string mode = argc > 1 ? argv[1] : "";
    try {
        if (mode == "rom" && argc == 3) return writeRom(argv[2]);
        if (mode == "run" && argc >= 3) return run(argv[2], argc - 2, argv + 2);
        if (mode == "check" && argc == 5) return check(argv[2], std::atoi(argv[3]), argv[4]);
    } catch (const vek::PowerOff& off) {
        say("exit " + std::to_string(off.code));
        return off.code;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "Error: %s\n", e.what());
        return 2;
    }
    std::fprintf(stderr, "usage: %s rom FILE | run FILE [--window-...] | check SHOT.xwd TURNS OUT.png\n", argv[0]);
    return 2;
}
