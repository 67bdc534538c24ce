// libFuzzer entry for the whole boot: each input edits the default ROM chunk by chunk, the edited ROM
// is booted as Main boots it on the headless platform, and the game is played for a few hundred frames
// by an automatic typist and random keys. A vek::Error is the system's own answer to a damaged ROM, and
// a power-off an ordinary end; anything else (another exception, a sanitizer report, a crash, a hang)
// is a finding.
//
// Input: one byte E (edits, mod 5), E edits of four bytes (op, chunk, a, b), then one byte a step of
// play. The default ROM comes from the file named by VEK_BOOT_ROM.
//
// The whole run, from the platform to its end, is held to a heap limit the input chooses (a hash of its
// bytes, 64 KiB to 8 MiB; the boot and its play take less than 2 MiB), so that refusals are fuzzed where
// they land: an OutOfHeap is an ordinary end too.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <unistd.h>

#include "ApplicationMain.hpp"
#include "DocumentClass.hpp"
#include "Game.hpp"
#include "Instruct.hpp"
#include "Main.hpp"
#include "MainMenu.hpp"
#include "Pause.hpp"
#include "RoomView.hpp"
#include "WordProvider.hpp"
#include "components/TypingMatch.hpp"
#include "headless/HeadlessPlatform.hpp"
#include "plat/Heap.hpp"
#include "plat/Keyboard.hpp"
#include "support/KeyboardPlayer.hpp"
#include "systems/TypingSystem.hpp"
#include "vek/Error.hpp"
#include "vek/PowerOff.hpp"
#include "vek/Trace.hpp"
#include "vek/VEK.hpp"
#include "vek/ecs/Engine.hpp"
#include "vek/rom/Rom.hpp"
#include "vek/tools/ByteWriter.hpp"
#include "vek/tools/RNG.hpp"

namespace fs = std::filesystem;
namespace K = plat::Keyboard;

namespace {

constexpr int kFrames = 420;  // seven seconds of play: the splash, the menus and the first room

struct Chunk {
    std::uint8_t type;
    std::string name;
    vek::Bytes payload;
};

struct Image {
    std::vector<std::uint32_t> palette;
    std::vector<Chunk> chunks;
};

Image defaultRom;
fs::path bootDir;

[[noreturn]] void setupFailed(const std::string& why) {
    std::fprintf(stderr, "boot fuzz: %s\n", why.c_str());
    std::exit(2);
}

// The default ROM is well formed, so a plain walk over its chunks is enough.
Image split(std::span<const std::uint8_t> b) {
    Image img;
    std::size_t at = 4;
    const auto need = [&](std::size_t n) {
        if (at + n > b.size()) setupFailed("the default ROM is cut short");
    };
    need(1);
    const int colours = b[at++];
    need(3 * static_cast<std::size_t>(colours));
    for (int i = 0; i < colours; ++i, at += 3) img.palette.push_back(b[at] | b[at + 1] << 8 | b[at + 2] << 16);
    while (at < b.size()) {
        Chunk c;
        need(2);
        c.type = b[at++];
        const std::size_t nameLength = b[at++];
        need(nameLength + 4);
        c.name.assign(reinterpret_cast<const char*>(b.data() + at), nameLength);
        at += nameLength;
        const std::size_t length = b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<std::size_t>(b[at + 3]) << 24;
        at += 4;
        need(length);
        c.payload.assign(b.data() + at, b.data() + at + length);
        at += length;
        img.chunks.push_back(std::move(c));
    }
    return img;
}

vek::Bytes join(const Image& img) {
    vek::tools::ByteWriter out;
    out.i32(vek::rom::Rom::MAGIC_NUMBER);
    out.u8(static_cast<std::uint32_t>(img.palette.size()));
    for (const std::uint32_t c : img.palette) out.u24(c);
    for (const Chunk& c : img.chunks) {
        out.u8(c.type);
        out.u8(static_cast<std::uint32_t>(c.name.size()));
        out.string(c.name);
        out.i32(static_cast<std::int32_t>(c.payload.size()));
        out.bytes(c.payload);
    }
    return out.take();
}

// Reads the fuzz input front to back; past the end every read is 0.
struct Input {
    const std::uint8_t* data;
    std::size_t size;
    std::size_t at = 0;
    bool more() const { return at < size; }
    std::uint8_t next() { return at < size ? data[at++] : 0; }
};

Chunk* named(Image& img, const std::string& name) {
    for (Chunk& c : img.chunks)
        if (c.name == name && c.type == 5) return &c;
    return nullptr;
}

void edit(Image& img, Input& in) {
    const int edits = in.next() % 5;
    for (int e = 0; e < edits; ++e) {
        const int op = in.next() % 9;
        const std::uint8_t t = in.next(), a = in.next(), b = in.next();
        if (img.chunks.empty() && op != 5) continue;
        const std::size_t n = img.chunks.size();
        Chunk* c = n ? &img.chunks[t % n] : nullptr;
        switch (op) {
            case 0: img.chunks.erase(img.chunks.begin() + static_cast<std::ptrdiff_t>(t % n)); break;
            case 1: c->payload.resize(c->payload.size() * a / 256); break;
            case 2: c->type = a % 8; break;  // 0 and 7 are no chunk type
            case 3: c->name = img.chunks[a % n].name + (b & 1 ? std::string(1, static_cast<char>(b)) : ""); break;
            case 4: {
                Chunk moved = std::move(*c);
                img.chunks.erase(img.chunks.begin() + static_cast<std::ptrdiff_t>(t % n));
                img.chunks.insert(img.chunks.begin() + static_cast<std::ptrdiff_t>(a % n), std::move(moved));
                break;
            }
            case 5: img.palette.resize(std::min<std::size_t>(img.palette.size(), a)); break;
            case 6:
            case 7: {
                // The word list or the quotes become the next b bytes of the input.
                Chunk* text = named(img, op == 6 ? "russian.txt" : "quotes.txt");
                vek::Bytes bytes;
                for (int i = 0; i < b; ++i) bytes.push_back(in.next());
                if (text) text->payload = std::move(bytes);
                break;
            }
            case 8:
                if (!c->payload.empty()) c->payload[(a * 256u + b) % c->payload.size()] ^= 0xFF;
                break;
        }
    }
}

// The words the current scene shows and the typing line that matches them, when it has one.
struct Screen {
    std::shared_ptr<vek::ecs::Engine> engine;
    std::shared_ptr<systems::TypingSystem> line;
};

Screen screenOf(vek::VEK& kernel) {
    const auto scene = kernel.scene();
    if (const auto s = std::dynamic_pointer_cast<Instruct>(scene)) return {s->engine, s->typingSystem};
    if (const auto s = std::dynamic_pointer_cast<MainMenu>(scene)) return {s->engine, s->typingSystem};
    if (const auto s = std::dynamic_pointer_cast<Pause>(scene)) return {s->engine, s->typingSystem};
    if (const auto s = std::dynamic_pointer_cast<Game>(scene); s && s->roomView)
        return {s->roomView->engine, s->roomView->typingSystem};
    return {};
}

constexpr int kRandomKeys[] = {K::ENTER, K::ESCAPE, K::BACKSPACE, K::TAB,   K::BACKQUOTE, K::SPACE,
                               K::LEFT,  K::UP,     K::A,         K::SHIFT, K::CONTROL,   K::F1};

// One step: mostly the typist's next letter towards a word on screen, sometimes a random key or letter.
void step(plat::headless::HeadlessPlatform& platform, support::KeyboardPlayer& keys, vek::VEK& kernel,
          std::uint8_t choice) {
    if (choice >= 224) {
        keys.press(kRandomKeys[choice % std::size(kRandomKeys)]);
        return;
    }
    if (choice >= 208) {
        keys.type(std::u16string(1, static_cast<char16_t>(u'а' + choice % 32)));
        return;
    }
    const Screen screen = screenOf(kernel);
    if (!screen.engine || !screen.line) {
        platform.frames(keys.framesPerKey);
        return;
    }
    std::vector<std::u16string> shown;
    for (const auto& e : screen.engine->queryEntities<components::TypingMatch>())
        if (const auto m = e->get<components::TypingMatch>(); m && !m->text().empty()) shown.push_back(m->text());
    if (shown.empty()) {
        platform.frames(keys.framesPerKey);
        return;
    }
    const std::u16string& typed = screen.line->typed;
    for (const std::u16string& w : shown) {
        if (w.size() > typed.size() && w.compare(0, typed.size(), typed) == 0) {
            keys.type(std::u16string(1, w[typed.size()]));
            return;
        }
    }
    if (!typed.empty()) {
        keys.clearLine();
        return;
    }
    // The first word by default (the menu's "play"), another one now and then.
    const std::u16string& w = shown[choice < 160 ? 0 : choice % shown.size()];
    keys.type(std::u16string(1, w[0]));
}

std::size_t runs = 0, refused = 0;

// Any bytes, hashed (FNV-1a): an input keeps its limit from run to run.
std::size_t roomFor(const std::uint8_t* data, std::size_t size) {
    std::uint32_t h = 2166136261u;
    for (std::size_t i = 0; i < size; ++i) h = (h ^ data[i]) * 16777619u;
    return std::size_t{64} << 10 << (h % 8);
}

[[noreturn]] void finding(const char* what) {
    std::fprintf(stderr, "boot fuzz finding: %s\n", what);
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    vek::setTraceSink([](const std::string&) {});  // a damaged ROM traces on every frame
    const char* rom = std::getenv("VEK_BOOT_ROM");
    if (!rom) setupFailed("VEK_BOOT_ROM must name the default rom.bin");
    std::ifstream in(rom, std::ios::binary);
    const vek::Bytes file{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (!in && !in.eof()) setupFailed(std::string("cannot read ") + rom);
    try {
        defaultRom = split(vek::rom::Rom::inflate(file));
    } catch (const vek::Error& e) {
        setupFailed(std::string(rom) + ": " + e.what());
    }
    bootDir = fs::temp_directory_path() / ("vek_boot_fuzz_" + std::to_string(::getpid()));
    fs::create_directories(bootDir);
    std::atexit([] {
        std::error_code ec;
        fs::remove_all(bootDir, ec);
        // Shows, in the fuzzer's log, that the limits did refuse.
        std::fprintf(stderr, "boot fuzz: %zu of %zu runs refused for the heap limit\n", refused, runs);
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Input in{data, size};
    Image img = defaultRom;
    edit(img, in);
    {
        const vek::Bytes file = vek::rom::Rom::deflate(join(img));
        std::ofstream out(bootDir / Main::kRomFile, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
        if (!out) setupFailed("cannot write " + (bootDir / Main::kRomFile).string());
    }

    WordProvider::resetInstance();
    vek::tools::RNG::rnd = {};
    vek::tools::RNG::setPlatformSource({});
    vek::tools::RNG::seed(size);
    ++runs;
    try {
        const plat::heap::Limit limit(roomFor(data, size));
        auto platform = plat::headless::createPlatform(ApplicationMain::windowAttributes());
        std::shared_ptr<Main> main;
        platform->start([&](plat::Stage& stage) { main = ApplicationMain::start(stage, bootDir); });
        support::KeyboardPlayer keys(*platform);
        for (int frame = 0; frame < kFrames; frame += keys.framesPerKey) {
            step(*platform, keys, *main->vek, in.more() ? in.next() : 0);
        }
    } catch (const vek::PowerOff&) {
    } catch (const vek::Error& e) {
        if (std::string_view(e.what()).starts_with("Out of memory")) ++refused;  // the reader's own words
    } catch (const plat::heap::OutOfHeap&) {
        ++refused;
    } catch (const std::exception& e) {
        finding(e.what());
    } catch (...) {
        finding("a thrown value that is no std::exception");
    }
    WordProvider::resetInstance();
    return 0;
}
