// A window on the SDL driver for the smoke run under a virtual X server, and the checker of its capture.
//   plat_sdl_smoke run [--window-...]    shows a known pattern, prints the events it gets, exits 3 on Escape
//   plat_sdl_smoke check SHOT.xwd OUT.png checks a capture of that window against the pattern
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "headless/Png.hpp"
#include "plat/Bitmap.hpp"
#include "plat/Keyboard.hpp"
#include "plat/MovieClip.hpp"
#include "plat/Sprite.hpp"
#include "plat/WindowArgs.hpp"
#include "sdl/SdlPlatform.hpp"
#include "support/Xwd.hpp"

namespace {

// The picture's size in pixels; `fit` places it in the window and `check` maps capture pixels back
// to it, so both sides agree on this size.
constexpr int kWidth = 256, kHeight = 240;

// The pattern, as ROM colours arrive: alpha 0.
std::uint32_t patternAt(int x, int y) {
    // Three lone markers sit over the quadrants: the two corners of the picture and (10, 10),
    // which `check` also tests as a solid block at whole scales.
    if (x == 0 && y == 0) return 0x00FFFF;
    if (x == 10 && y == 10) return 0xFFFF00;
    if (x == kWidth - 1 && y == kHeight - 1) return 0xFF00FF;
    // Quadrants: red top left, green top right, blue bottom left, white bottom right; the top byte
    // of each value is 0.
    if (y < kHeight / 2) return x < kWidth / 2 ? 0xFF0000 : 0x00FF00;
    return x < kWidth / 2 ? 0x0000FF : 0xFFFFFF;
}

struct Fit {
    double x, y, w, h;
};

// The picture's place in a stage: the largest whole picture, centred.
Fit fit(double stageW, double stageH) {
    // The smaller ratio keeps the whole picture inside; for an 800 x 600 stage it is min(3.125,
    // 2.5) = 2.5, so the picture is 640 x 600 at (80, 0).
    const double scale = std::min(stageW / kWidth, stageH / kHeight);
    const double w = kWidth * scale, h = kHeight * scale;
    return {(stageW - w) * 0.5, (stageH - h) * 0.5, w, h};
}

void say(const std::string& line) {
    // Flushed at once so a reader on the other end of a pipe sees each line as it happens.
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
}

int run(int argc, char** argv) {
    plat::WindowAttributes attrs;
    // `main` passes argv shifted by one, so the options follow the mode word here.
    plat::applyWindowArgs(argc, argv, attrs);  // argv[0] is the mode
    auto platform = plat::sdl::createPlatform(attrs);
    auto& sdl = static_cast<plat::sdl::SdlPlatform&>(*platform);
    say(std::string("audio device ") + (sdl.hasAudioDevice() ? "yes" : "no"));

    auto data = std::make_shared<plat::BitmapData>(kWidth, kHeight, false, 0);
    data->lock();
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) data->setPixel(x, y, patternAt(x, y));
    data->unlock();
    auto bitmap = std::make_shared<plat::Bitmap>(data);

    // A 0.2 s stereo tone at 22050 Hz, and mono sounds from one frame a second to the largest 24-bit rate:
    // each plays at the device rate and reports its end.
    struct Tone {
        double rate;
        int frames;
        bool stereo;
        std::shared_ptr<plat::Sound> sound;
        std::shared_ptr<plat::SoundChannel> channel;
    };
    // Each lasts frames / rate seconds: 4410 / 22050 = 0.2 s, 1 / 1 = 1 s, 10 / 50 = 0.2 s, 1600 /
    // 8000 = 0.2 s and 3,355,443 / 16,777,215 about 0.2 s.
    std::vector<Tone> tones = {{22050, 4410, true, {}, {}},
                               {1, 1, false, {}, {}},
                               {50, 10, false, {}, {}},
                               {8000, 1600, false, {}, {}},
                               {16'777'215, 3'355'443, false, {}, {}}};
    for (Tone& t : tones) {
        std::vector<std::int16_t> pcm;
        for (int i = 0; i < t.frames; ++i) {
            // A sine of amplitude 8000 stepping 0.06 radians a frame; a stereo frame holds the
            // same value twice, left then right.
            const auto v = static_cast<std::int16_t>(8000 * std::sin(i * 0.06));
            pcm.push_back(v);
            if (t.stereo) pcm.push_back(v);
        }
        t.sound = platform->createSound();
        t.sound->loadPCM(std::move(pcm), t.frames, t.stereo, t.rate);
    }

    plat::Stage& stage = platform->stage();
    // Rerun on every resize, so the picture stays centred and as large as fits.
    const auto refit = [&] {
        const Fit f = fit(stage.stageWidth(), stage.stageHeight());
        bitmap->setWidth(f.w);
        bitmap->setHeight(f.h);
        bitmap->x = f.x;
        bitmap->y = f.y;
        say("resize " + std::to_string(stage.stageWidth()) + "x" + std::to_string(stage.stageHeight()));
    };
    stage.resize.add(refit);
    stage.keyDown.add([&](const plat::KeyboardEvent& e) {
        say("keyDown " + std::to_string(e.keyCode));
        // Escape ends the run with 3, the code the smoke run looks for.
        if (e.keyCode == plat::Keyboard::ESCAPE) platform->exit(3);
    });
    stage.keyUp.add([&](const plat::KeyboardEvent& e) { say("keyUp " + std::to_string(e.keyCode)); });
    stage.textInput.add([&](const plat::TextEvent& e) { say("text " + e.text); });
    stage.mouseDown.add([&](const plat::MouseEvent& e) {
        say("mouseDown " + std::to_string(int(e.stageX)) + "," + std::to_string(int(e.stageY)));
    });
    std::uint64_t frames = 0;
    stage.enterFrame.add([&] {
        // The sounds start on the first frame, once the device runs, and `started` marks when, so
        // each end reports the time since.
        if (++frames == 1) {
            const auto started = platform->getTimer();
            for (Tone& t : tones) {
                t.channel = t.sound->play();
                // `t` is held by reference to its element in `tones`, so the vector must not grow
                // or move while sounds can end.
                t.channel->soundComplete.add([&, started] {
                    say("soundComplete " + std::to_string(std::lround(t.rate)) + " Hz after " +
                        std::to_string(platform->getTimer() - started) + " ms at position " +
                        std::to_string(std::lround(t.channel->position())));
                });
            }
        }
        // Three frames log the timer, so the frame pace can be read from the output.
        if (frames == 1 || frames == 120 || frames == 240) {
            say("frame " + std::to_string(frames) + " at " + std::to_string(platform->getTimer()) + " ms");
        }
    });

    return platform->run([&](plat::Stage& s) {
        auto root = std::make_shared<plat::MovieClip>();
        s.addChild(root);
        auto main = std::make_shared<plat::Sprite>();
        root->addChild(main);
        main->addChild(bitmap);
        say("started");
        // As the program's start does once its display list stands.
        s.resize.dispatch();
    });
}

int check(const char* xwd, const char* png) {
    support::XwdImage shot;
    std::string why;
    if (!support::readXwd(xwd, shot, why)) {
        std::printf("FAIL cannot read %s: %s\n", xwd, why.c_str());
        return 1;
    }
    // The capture is kept as a PNG whether or not the check passes.
    plat::headless::writePng(png, shot.width, shot.height, shot.pixels.data());
    // The same `fit` as the run, applied to the capture's size, gives where each picture pixel
    // must be.
    const Fit f = fit(shot.width, shot.height);
    const double scale = f.w / kWidth;
    int bad = 0;
    const auto expect = [&](int wx, int wy, std::uint32_t want, const char* what) {
        // Points outside the capture are skipped, not counted as failures.
        if (wx < 0 || wy < 0 || wx >= shot.width || wy >= shot.height) return;
        const std::uint32_t got = shot.pixels[std::size_t(wy) * shot.width + wx] & 0xFFFFFF;
        // Every mismatch counts, but only the first ten are printed.
        if (got != want && ++bad <= 10) {
            std::printf("FAIL %s at %d,%d: 0x%06X, want 0x%06X\n", what, wx, wy, got, want);
        }
    };
    // The centre of each sampled picture pixel in the window.
    for (int v = 0; v < kHeight; v += 7) {
        for (int u = 0; u < kWidth; u += 5) {
            // Every 5th column of every 7th row, at the centre of its window block: at scale 2.5
            // the pixel u = 0 is read at f.x + 1.25.
            expect(int(f.x + (u + 0.5) * scale), int(f.y + (v + 0.5) * scale), patternAt(u, v), "picture");
        }
    }
    for (const auto& [u, v] : {std::pair{0, 0}, {10, 10}, {kWidth - 1, kHeight - 1}}) {
        expect(int(f.x + (u + 0.5) * scale), int(f.y + (v + 0.5) * scale), patternAt(u, v), "marker");
    }
    // Nearest scaling at a whole scale: the lone pixel is a solid block, its neighbours untouched.
    if (scale == std::floor(scale)) {
        // At scale 2 with f.x = 0, the marker at (10, 10) covers x 20 and 21; x 19 and 22 belong
        // to red pixels 9 and 11.
        const int s = int(scale), x0 = int(f.x) + 10 * s, y0 = int(f.y) + 10 * s;
        for (int dy = 0; dy < s; ++dy)
            for (int dx = 0; dx < s; ++dx) expect(x0 + dx, y0 + dy, 0xFFFF00, "block");
        expect(x0 - 1, y0, 0xFF0000, "left of block");
        expect(x0 + s, y0, 0xFF0000, "right of block");
    }
    // Letterbox bars are black.
    if (f.x >= 1) {
        for (int y = 0; y < shot.height; y += 37) {
            expect(0, y, 0, "left bar");
            expect(int(f.x) - 1, y, 0, "left bar");
            expect(shot.width - 1, y, 0, "right bar");
        }
    }
    if (f.y >= 1) {
        for (int x = 0; x < shot.width; x += 37) {
            expect(x, 0, 0, "top bar");
            expect(x, shot.height - 1, 0, "bottom bar");
        }
    }
    std::printf("%s %dx%d at scale %.3f, picture at %.1f,%.1f\n", bad ? "FAIL" : "OK", shot.width, shot.height, scale,
                f.x, f.y);
    return bad ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "";
    try {
        // The mode word is dropped from the run's arguments.
        if (mode == "run") return run(argc - 1, argv + 1);
        // `check` needs exactly two paths; anything else falls through to the usage line.
        if (mode == "check" && argc == 4) return check(argv[2], argv[3]);
    } catch (const std::exception& e) {
        // A failure thrown by either mode ends with 2, the same code as misuse.
        std::fprintf(stderr, "Error: %s\n", e.what());
        return 2;
    }
    std::fprintf(stderr, "usage: %s run [--window-...] | check SHOT.xwd OUT.png\n", argv[0]);
    return 2;
}
