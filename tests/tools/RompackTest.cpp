#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <sstream>
#include <streambuf>
#include <string>

#include "GameStart.hpp"
#include "NeedsKit.hpp"
#include "plat/Heap.hpp"
#include "rompack/OutputFile.hpp"
#include "rompack/PackError.hpp"
#include "rompack/Packer.hpp"
#include "rompack/RomListing.hpp"
#include "support/FreshDir.hpp"
#include "support/HeapPeak.hpp"
#include "tools/Refusal.hpp"
#include "vek/Palette.hpp"
#include "vek/audio/AudioData.hpp"
#include "vek/display/Sprite.hpp"
#include "vek/rom/Payloads.hpp"
#include "vek/rom/Rom.hpp"
#include "vek/rom/RomChunk.hpp"
#include "vek/text/Font.hpp"
#include "vek/text/Utf16.hpp"
#include "vek/tiles/Tile.hpp"
#include "vek/tiles/Tileset.hpp"
#include "vek/tools/ByteWriter.hpp"

namespace {

namespace fs = std::filesystem;

const char* kPalette = "0 . 000000 clear\n1 k 101018 dark\n2 # ffffff white\n";
const char* kPaletteFull =
    "0 . 000000\n1 k 101018\n2 a 202020\n3 b 303030\n4 g 707070\n5 r d04040\n6 p a0b0c0\n7 y f0c040\n8 # ffffff\n";
const char* kGlyphs =
    "size 8\nglyph U+0020\n........\n........\n........\n........\n........\n........\n........\n"
    "........\nglyph а\n........\n........\n..###...\n.....#..\n..####..\n.#...#..\n..####..\n........\n"
    "glyph б\n........\n..####..\n.#......\n.####...\n.#...#..\n.#...#..\n..###...\n........\n";
const char* kFontManifest = "palette palette.txt\ntileset font:f glyphs.txt\nfont f glyphs.txt\n";

// A throwaway asset folder: each case writes its files, packs, and reads the refusal. The folder is
// made fresh for each test, so two runs at once never share one.
class PackDir : public testing::Test {
protected:
    // A name ending in '/' makes a folder, for a folder where a file is expected.
    void write(const std::string& name, const std::string& text) {
        if (name.back() == '/')
            fs::create_directories(dir_ / name);
        else
            fresh_.write(name, text);
    }
    std::string path(const std::string& name) const { return fresh_.path(name); }
    std::string text(const std::string& name) const { return fresh_.text(name); }
    // Every name in the folder and what it is, links not followed.
    std::map<std::string, fs::file_type> listing() const {
        std::map<std::string, fs::file_type> out;
        for (const auto& e : fs::recursive_directory_iterator(dir_))
            out[fs::relative(e.path(), dir_).string()] = e.symlink_status().type();
        return out;
    }
    // The manifest packed as the tool packs it, into the folder's "rom.bin"; PackError for a refusal.
    void pack(std::uint64_t budget = vek::rom::Rom::kBudgetBytes) const {
        rompack::Packer(path("manifest"), budget).pack(path("rom.bin"));
    }
    // The ROM packed, read back as the game reads it.
    std::shared_ptr<vek::rom::Rom> packed() const { return needs_kit::packed(path("manifest"), path("rom.bin")); }
    support::FreshDir fresh_{"rompack"};
    const fs::path dir_ = fresh_.dir();
};

// What the child pid wrote into the pipe fds until it closed it, and how it ended.
std::string collect(const int fds[2], pid_t pid, int& status) {
    ::close(fds[1]);
    std::string said;
    char buffer[4096];
    for (ssize_t n; (n = ::read(fds[0], buffer, sizeof buffer)) > 0;) said.append(buffer, static_cast<std::size_t>(n));
    ::close(fds[0]);
    ::waitpid(pid, &status, 0);
    return said;
}

// Runs f in a child process and returns what it returned. An alarm ends a child that blocks, so code
// that would wait forever fails the test instead of hanging it; limits set in the child stay there.
std::string inChild(const std::function<std::string()>& f) {
    int fds[2];
    if (::pipe(fds) != 0) return "no pipe";
    const pid_t pid = ::fork();
    if (pid < 0) return "no fork";
    if (pid == 0) {
        ::close(fds[0]);
        ::alarm(10);
        std::string said;
        try {
            said = f();
        } catch (const std::exception& e) {
            said = std::string("threw: ") + e.what();
        }
        for (std::size_t done = 0; done < said.size();) {
            const ssize_t n = ::write(fds[1], said.data() + done, said.size() - done);
            if (n <= 0) break;
            done += static_cast<std::size_t>(n);
        }
        ::_exit(0);
    }
    int status = 0;
    std::string said = collect(fds, pid, status);
    if (WIFSIGNALED(status)) said += "[ended by signal " + std::to_string(WTERMSIG(status)) + "]";
    return said;
}

// An image written as a ROM file, in a folder of its own: the tools read files, as the game does.
class RomFileOf {
public:
    explicit RomFileOf(std::span<const std::uint8_t> image) {
        const vek::Bytes file = vek::rom::Rom::deflate(image);
        fresh_.write("rom.bin", std::string(file.begin(), file.end()));
    }
    std::string path() const { return fresh_.path("rom.bin"); }

private:
    support::FreshDir fresh_{"rompack_rom"};
};

// The listing of a ROM file, as --list writes it.
std::string listOf(const std::string& file) {
    std::ostringstream out;
    rompack::listRom(file, out);
    return out.str();
}
std::string listOf(const RomFileOf& file) { return listOf(file.path()); }
std::string listOf(std::span<const std::uint8_t> image) { return listOf(RomFileOf(image)); }
rompack::Picture sheetOf(std::span<const std::uint8_t> image, int scale) {
    return rompack::contactSheet(RomFileOf(image).path(), scale);
}

// An image of one tileset "t" of that many one-pixel tiles, made without building them.
vek::Bytes oneTilePixels(std::int32_t tiles) {
    vek::tools::ByteWriter w;
    w.i32(vek::rom::Rom::MAGIC_NUMBER);
    w.u8(0);
    w.u8(vek::rom::RomChunk::TILESET);
    w.u8(1);
    w.string("t");
    w.i32(6 + tiles);
    w.u8(1);
    w.u8(1);
    w.i32(tiles);
    vek::Bytes image = w.take();
    image.resize(image.size() + std::size_t(tiles), 1);
    return image;
}

// Where the tool's standard output goes: with the errors by default, or to a descriptor of the test's;
// SIGPIPE ignored when asked, as `trap '' PIPE` in a shell leaves it, else at its default, as a shell
// starts a program.
struct ToolOutput {
    int fd = -1;
    bool ignorePipe = false;
};

// Runs the rompack tool, in `folder` when one is given, and returns what it wrote to its standard error
// (and output), and its exit code or the signal that ended it.
std::string runTool(std::vector<std::string> args, ToolOutput output = {}, const std::string& folder = "") {
    int fds[2];
    if (::pipe(fds) != 0) return "no pipe";
    const pid_t pid = ::fork();
    if (pid < 0) return "no fork";
    if (pid == 0) {
        ::dup2(output.fd >= 0 ? output.fd : fds[1], 1);
        ::dup2(fds[1], 2);
        std::signal(SIGPIPE, output.ignorePipe ? SIG_IGN : SIG_DFL);
        if (!folder.empty() && ::chdir(folder.c_str()) != 0) ::_exit(126);
        ::close(fds[0]);
        ::close(fds[1]);
        std::vector<char*> argv;
        args.insert(args.begin(), ROMPACK_BINARY);
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    int status = 0;
    std::string said = collect(fds, pid, status);
    if (WIFSIGNALED(status)) return said + "[signal " + std::to_string(WTERMSIG(status)) + "]";
    return said + "[exit " + std::to_string(WIFEXITED(status) ? WEXITSTATUS(status) : -1) + "]";
}

using rompack_test::Refusal;
using rompack_test::testName;

class Refusals : public PackDir, public testing::WithParamInterface<Refusal> {};

const std::string kOkFrame = "frame 100\n..\n##\n";
const std::string kGlyphA = "glyph a\n........\n........\n..###...\n.....#..\n..####..\n.#...#..\n..####..\n........\n";
const std::string kSoundManifest = "palette palette.txt\nsound s s.txt\n";
const std::string kSmallSound = "sound s\ntone 0 0.01 sine 440 440 0.5\n";

std::string repeated(const std::string& line, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += line;
    return out;
}
const std::string kReaderLimit = std::to_string(vek::rom::Rom::kMaxInflatedBytes);

// A 255 px tile drawn once, then copied into tiles 1 to last.
std::string bigTileset(int last) {
    std::string t = "size 255\ntile 0\n";
    for (int y = 0; y < 255; ++y) t += std::string(255, 'k') + "\n";
    return t + "tile 1.." + std::to_string(last) + " = 0\n";
}

const Refusal kRefusals[] = {
    {"frame of 0 ms",
     {{"manifest", "palette palette.txt\nsprite s s.txt\n"},
      {"palette.txt", kPalette},
      {"s.txt", "sprite s 2 2\nanim a 0 1\n" + kOkFrame + "frame 0\n##\n##\n"}},
     "s.txt",
     6,
     "more than 0"},
    {"frame of negative ms",
     {{"manifest", "palette palette.txt\nsprite s s.txt\n"},
      {"palette.txt", kPalette},
      {"s.txt", "sprite s 2 2\nframe -20\n##\n##\n"}},
     "s.txt",
     2,
     "more than 0"},
    {"sprite wider than 255",
     {{"manifest", "palette palette.txt\nsprite s s.txt\n"}, {"palette.txt", kPalette}, {"s.txt", "sprite s 256 1\n"}},
     "s.txt",
     1,
     "over the limit of 255"},
    {"sprite scaled past 255",
     {{"manifest", "palette palette.txt\nsprite s s.txt\n"},
      {"palette.txt", kPalette},
      {"s.txt", "sprite s 100 10 scale 3\n"}},
     "s.txt",
     1,
     "300 x 30 is over the limit"},
    {"tile size over 255",
     {{"manifest", "palette palette.txt\ntileset t t.txt\n"}, {"palette.txt", kPalette}, {"t.txt", "size 300\n"}},
     "t.txt",
     1,
     "over the limit of 255"},
    {"chunk name over 255 bytes",
     {{"manifest", "palette palette.txt\ndata " + std::string(256, 'n') + " palette.txt\n"}, {"palette.txt", kPalette}},
     "manifest",
     2,
     "256 bytes is over the limit"},
    {"tile index past int",
     {{"manifest", "palette palette.txt\ntileset t t.txt\n"},
      {"palette.txt", kPalette},
      {"t.txt", "size 1\ntile 4294967296\nk\n"}},
     "t.txt",
     2,
     "tile indices run from 0 to 65535"},
    {"copy of a tile past the tileset",
     {{"manifest", "palette palette.txt\ntileset t t.txt\n"},
      {"palette.txt", kPalette},
      {"t.txt", "size 1\ntile 0\nk\ntile 1 = 7\n"}},
     "t.txt",
     4,
     "tile 7 is past"},
    {"animation past the frames",
     {{"manifest", "palette palette.txt\nsprite s s.txt\n"},
      {"palette.txt", kPalette},
      {"s.txt", "sprite s 2 2\nanim run 0 3\n" + kOkFrame}},
     "s.txt",
     2,
     "runs to frame 3"},
    {"glyph past the font's tileset",
     {{"manifest", "palette palette.txt\ntileset font:f small.txt\nfont f glyphs.txt\n"},
      {"palette.txt", kPaletteFull},
      {"glyphs.txt", kGlyphs},
      {"small.txt",
       "size 8\nglyph U+0020\n........\n........\n........\n........\n........\n........\n........\n"
       "........\n"}},
     "glyphs.txt",
     11,
     "glyph 1 is past the 1 tiles"},
    {"glyph code that is not hex",
     {{"manifest", kFontManifest}, {"palette.txt", kPaletteFull}, {"glyphs.txt", "size 8\nglyph U+ZZZZ\n"}},
     "glyphs.txt",
     2,
     "one character of the basic plane"},
    {"glyph inking the top row",
     {{"manifest", kFontManifest},
      {"palette.txt", kPaletteFull},
      {"glyphs.txt",
       "size 8\nglyph x\n...#....\n........\n........\n........\n........\n........\n........\n"
       "........\n"}},
     "glyphs.txt",
     2,
     "top row"},
    {"grid char the palette lacks",
     {{"manifest", "palette palette.txt\nsprite s s.txt\n"},
      {"palette.txt", kPalette},
      {"s.txt", "sprite s 2 2\nframe 100\n..\n#z\n"}},
     "s.txt",
     4,
     "'z' is not a palette char"},
    {"word letter without a glyph",
     {{"manifest", std::string(kFontManifest) + "data russian.txt w.txt words f\n"},
      {"palette.txt", kPaletteFull},
      {"glyphs.txt", kGlyphs},
      {"w.txt", "абба\nбаба\nвата"}},
     "w.txt",
     3,
     "'в' has no glyph in font \"f\""},
    {"quote letter without a glyph",
     {{"manifest", std::string(kFontManifest) + "data quotes.txt q.txt quotes f\n"},
      {"palette.txt", kPaletteFull},
      {"glyphs.txt", kGlyphs},
      {"q.txt", "абба баба\nабба ёж"}},
     "q.txt",
     2,
     "'ё' has no glyph"},
    {"tone starting at nan",
     {{"manifest", kSoundManifest},
      {"palette.txt", kPalette},
      {"s.txt", "sound s\ntone nan 0.2 square 1400 260 0.3\n"}},
     "s.txt",
     2,
     "the start must be a finite number"},
    {"tone gliding to inf",
     {{"manifest", kSoundManifest}, {"palette.txt", kPalette}, {"s.txt", "sound s\ntone 0 0.2 square 1400 inf 0.3\n"}},
     "s.txt",
     2,
     "the last frequency must be a finite number"},
    {"tone at volume NaN",
     {{"manifest", kSoundManifest},
      {"palette.txt", kPalette},
      {"s.txt", "sound s\ntone 0 0.1 sine 440 440 0.5\ntone 0 0.2 square 9 9 -NaN\n"}},
     "s.txt",
     3,
     "the volume must be a finite number"},
    {"sound whose tones take too long to synthesise, before it is rendered",
     {{"manifest", kSoundManifest},
      {"palette.txt", kPalette},
      {"s.txt", "sound s rate 139810\n" + repeated("tone 0 60 sine 440 880 0.5\n", 3)}},
     "s.txt",
     4,
     "sound \"s\" takes 25165800 frames of synthesis up to this tone (the frames of its tones together), over "
     "the limit of 16777216"},
    {"sound not named whose tones take one frame past the limit to synthesise",
     {{"manifest", kSoundManifest},
      {"palette.txt", kPalette},
      {"s.txt", kSmallSound + "sound edge rate 65536\n" + repeated("tone 0 1 square 440 440 0.5\n", 257)}},
     "s.txt",
     260,
     "sound \"edge\" takes 16842752 frames of synthesis up to this tone"},
    {"sprite without frames",
     {{"manifest", "palette palette.txt\nsprite s s.txt\n"}, {"palette.txt", kPalette}, {"s.txt", "sprite s 2 2\n"}},
     "s.txt",
     1,
     "sprite \"s\" has no frames"},
    {"sprite not named without frames",
     {{"manifest", "palette palette.txt\nsprite s s.txt\n"},
      {"palette.txt", kPalette},
      {"s.txt", "sprite s 2 2\n" + kOkFrame + "sprite t 2 2\nsprite u 1 1\n"}},
     "s.txt",
     5,
     "sprite \"t\" has no frames"},
    {"sound too long for its data field, before it is rendered",
     {{"manifest", kSoundManifest},
      {"palette.txt", kPalette},
      {"s.txt", "sound s rate 16777215\ntone 0 20 square 440 440 0.5\n"}},
     "s.txt",
     1,
     "671088600 bytes, over the limit of 16777215"},
    {"glyph that is not UTF-8",
     {{"manifest", kFontManifest},
      {"palette.txt", kPaletteFull},
      {"glyphs.txt", "size 8\n" + kGlyphA + "glyph \xff\n"}},
     "glyphs.txt",
     11,
     "is not UTF-8"},
    {"glyph drawn twice",
     {{"manifest", kFontManifest}, {"palette.txt", kPaletteFull}, {"glyphs.txt", "size 8\n" + kGlyphA + kGlyphA}},
     "glyphs.txt",
     11,
     "glyph \"a\" is drawn twice, first at line 2"},
    {"tileset past the reader's limit, before it is built",
     {{"manifest", "palette palette.txt\ntileset t t.txt\n"}, {"palette.txt", kPalette}, {"t.txt", bigTileset(4999)}},
     "t.txt",
     258,
     "over the reader's limit of " + kReaderLimit},
    {"folder where a data file is expected",
     {{"manifest", "palette palette.txt\ndata d sub\n"}, {"palette.txt", kPalette}, {"sub/", ""}},
     "manifest",
     2,
     "sub: cannot be read: Is a directory"},
    {"folder where the palette is expected",
     {{"manifest", "palette sub\n"}, {"sub/", ""}},
     "manifest",
     1,
     "sub: cannot be read: Is a directory"},
    {"sprite defined twice in a file",
     {{"manifest", "palette palette.txt\nsprite s s.txt\n"},
      {"palette.txt", kPalette},
      {"s.txt", "sprite s 2 2\n" + kOkFrame + "sprite s 2 2\n" + kOkFrame}},
     "s.txt",
     5,
     "sprite \"s\" is defined twice, first at line 1"},
    {"animation defined twice in a sprite",
     {{"manifest", "palette palette.txt\nsprite s s.txt\n"},
      {"palette.txt", kPalette},
      {"s.txt", "sprite s 2 2\nanim a 0 0\nanim a 0 0 backward\n" + kOkFrame}},
     "s.txt",
     3,
     "animation \"a\" of sprite \"s\" is defined twice, first at line 2"},
    {"sound defined twice in a file",
     {{"manifest", kSoundManifest},
      {"palette.txt", kPalette},
      {"s.txt", "sound s\ntone 0 0.1 sine 440 440 0.5\nsound s\ntone 0 0.2 square 440 440 0.5\n"}},
     "s.txt",
     3,
     "sound \"s\" is defined twice, first at line 1"},
    {"chunk listed twice in the manifest",
     {{"manifest", "palette palette.txt\ndata d palette.txt\ndata e palette.txt\ndata d palette.txt\n"},
      {"palette.txt", kPalette}},
     "manifest",
     4,
     "data \"d\" is listed twice, first at line 2"},
    {"text checked against a font not yet written",
     {{"manifest", "palette palette.txt\ndata w w.txt words f\n"}, {"palette.txt", kPalette}, {"w.txt", "кот\n\nпес"}},
     "manifest",
     2,
     "must come before"},
    // Values past their field in the ROM: refused as written, never wrapped, cut or clamped.
    {"animation name past its 16-bit length",
     {{"manifest", "palette palette.txt\nsprite s s.txt\n"},
      {"palette.txt", kPalette},
      {"s.txt", "sprite s 2 2\nanim " + std::string(65536, 'a') + " 0 0\n" + kOkFrame}},
     "s.txt",
     2,
     "an animation name of 65536 bytes is over the limit of 65535"},
    {"copy of a tile past int",
     {{"manifest", "palette palette.txt\ntileset t t.txt\n"},
      {"palette.txt", kPalette},
      {"t.txt", "size 1\ntile 0\nk\ntile 1 = 0\ntile 2 = 4294967296\n"}},
     "t.txt",
     5,
     "tile 4294967296 is past the tileset's drawn tiles"},
    {"animation past the 24-bit frame numbers",
     {{"manifest", "palette palette.txt\nsprite s s.txt\n"},
      {"palette.txt", kPalette},
      {"s.txt", "sprite s 2 2\nanim a 0 16777216\n" + kOkFrame}},
     "s.txt",
     2,
     "frame 16777216 is past the last frame number, 16777215"},
    {"number past long long",
     {{"manifest", "palette palette.txt\ntileset t t.txt\n"},
      {"palette.txt", kPalette},
      {"t.txt", "size 1\ntile 99999999999999999999\nk\n"}},
     "t.txt",
     2,
     "the tile index 99999999999999999999 is out of range"},
    {"font whose tileset name passes 255 bytes",
     {{"manifest", "palette palette.txt\nfont " + std::string(251, 'f') + " glyphs.txt\n"},
      {"palette.txt", kPaletteFull},
      {"glyphs.txt", kGlyphs}},
     "manifest",
     2,
     "the font's tileset name \"font:" + std::string(251, 'f') + "\" is 256 bytes, over the limit of 255"},
    {"chunk name that is not UTF-8",
     {{"manifest", "palette palette.txt\ndata \xc3( palette.txt\n"}, {"palette.txt", kPalette}},
     "manifest",
     2,
     "the name \"\\xc3(\" is not UTF-8"},
    {"animation name that is not UTF-8",
     {{"manifest", "palette palette.txt\nsprite s s.txt\n"},
      {"palette.txt", kPalette},
      {"s.txt", "sprite s 2 2\nanim \xff\xfe 0 0\n" + kOkFrame}},
     "s.txt",
     2,
     "the animation name \"\\xff\\xfe\" is not UTF-8"},
    // Names, paths and quoted words are escaped in messages as the listing escapes names: a NUL would
    // cut the message short, a control byte act on the terminal, a backslash pass for an escape.
    {"quoted word holding a NUL",
     {{"manifest", kSoundManifest},
      {"palette.txt", kPalette},
      {"s.txt", std::string("sound s rate 22050\0\ntone 0 0.1 sine 440 440 0.5\n", 48)}},
     "s.txt",
     1,
     "rate must be a whole number, not \"22050\\x00\""},
    {"chunk kind led by a vertical tab",
     {{"manifest", "palette palette.txt\n\vdata d palette.txt\n"}, {"palette.txt", kPalette}},
     "manifest",
     2,
     "unknown chunk kind \"\\x0bdata\""},
    {"path holding an escape sequence",
     {{"manifest", "palette palette.txt\ndata d no\x1b[2Jfile\n"}, {"palette.txt", kPalette}},
     "manifest",
     2,
     "no\\x1b[2Jfile: cannot be read"},
    {"name holding a backslash",
     {{"manifest", "palette palette.txt\nsprite a\\x1bb s.txt\n"},
      {"palette.txt", kPalette},
      {"s.txt", "sprite s 2 2\n" + kOkFrame}},
     "manifest",
     2,
     "no sprite \"a\\\\x1bb\" in s.txt"},
};

// Every case is small in its text, and refused before a picture or a sound is built: well under 64 MB.
TEST_P(Refusals, NameTheFileAndLine) {
    const Refusal& r = GetParam();
    for (const auto& [name, text] : r.files) write(name, text);
    const std::size_t spent = support::peakAllocation([&] {
        try {
            pack();
            ADD_FAILURE() << "packed: " << r.what;
        } catch (const rompack::PackError& e) {
            EXPECT_EQ(e.file, path(r.file)) << e.what();
            EXPECT_EQ(e.line, r.line) << e.what();
            EXPECT_NE(std::string(e.what()).find(r.says), std::string::npos) << e.what();
        }
    });
    EXPECT_LT(spent, std::size_t{64} << 20);
}

INSTANTIATE_TEST_SUITE_P(Packer, Refusals, testing::ValuesIn(kRefusals),
                         [](const auto& info) { return testName(info.param.what); });

// Opening a FIFO can wait for a writer that never comes, so the pack runs in a child.
TEST_F(PackDir, FifoSourceIsRefusedWithoutWaiting) {
    write("manifest", "palette palette.txt\ndata d pipe\n");
    write("palette.txt", kPalette);
    ASSERT_EQ(::mkfifo(path("pipe").c_str(), 0600), 0);
    const std::string said = inChild([&] {
        try {
            pack();
            return std::string("packed");
        } catch (const rompack::PackError& e) {
            return std::string(e.what());
        }
    });
    EXPECT_EQ(said, path("manifest") + ":2: " + path("pipe") + ": cannot be read: not a regular file");
}

// Refused before a byte is read: the size of a zero device is no size, and it never ends. The device is
// made here, with the numbers of /dev/zero, so no test ever aims at the machine's own.
TEST_F(PackDir, DeviceSourceIsRefusedUnread) {
    write("manifest", "palette palette.txt\ndata d zero\n");
    write("palette.txt", kPalette);
    if (::mknod(path("zero").c_str(), S_IFCHR | 0600, ::makedev(1, 5)) != 0)
        GTEST_SKIP() << "no device node can be made here";
    const std::size_t spent = support::peakAllocation([&] {
        EXPECT_THAT([&] { pack(); },
                    testing::ThrowsMessage<rompack::PackError>(testing::StrEq(path("manifest") + ":2: " + path("zero") +
                                                                              ": cannot be read: not a regular file")));
    });
    EXPECT_LT(spent, std::size_t{64} << 20);
}

// The two text files are refused line by line, before they can block a game.
struct TextCase {
    const char* what;
    const char* kind;  // "words" or "quotes"
    std::string text;
    int line;
    const char* says;
};

const TextCase kTextCases[] = {
    {"word empty line", "words", "абба\n\nбаба", 2, "empty line"},
    // A final line end closes the last word (see WordListMayEndWithALineEnd); an empty line before it does not.
    {"word empty line before the final line end", "words", "абба\nбаба\n\n", 3, "empty line"},
    {"word list of one line end", "words", "\n", 1, "empty line"},
    {"word capital", "words", "абба\nБаба", 2, "capital"},
    {"word digit", "words", "аб1ба", 1, "'1' is not a letter"},
    {"word space", "words", "аб ба", 1, "a space is not a letter"},
    {"word carriage return", "words", "абба\r\nбаба", 1, "carriage return"},
    {"word byte order mark", "words",
     "\xEF\xBB\xBF"
     "абба",
     1, "byte order mark"},
    {"word of one letter", "words", "абба\nа", 2, "'а' is one letter"},
    // A character is named whole, and one that acts on a terminal by its code.
    {"word emoji", "words", "абба\nба😀", 2, "'😀' is not a letter"},
    {"word C1 control", "words", "аб\xc2\x9bба", 1, "U+009B is not a letter"},
    {"quote empty line", "quotes", "абба баба\n\nбаба", 2, "empty line"},
    {"quote final line end", "quotes", "абба баба\n", 2, "empty line"},
    {"quote carriage return", "quotes", "абба баба\r\nбаба", 1, "carriage return"},
    {"quote double space", "quotes", "абба  баба", 1, "double space"},
    {"quote leading space", "quotes", "абба\n баба", 2, "leading space"},
    {"quote trailing space", "quotes", "абба \nбаба", 1, "trailing space"},
    {"quote punctuation", "quotes", "абба, баба", 1, "',' is not a letter"},
    {"quote broken utf8", "quotes", "аб\xD0", 1, "UTF-8"},
    {"quote word of one letter", "quotes", "абба баба\nбаба а абба", 2, "'а' is one letter"},
    // The same word twice is matched at once on both enemies, so line 1 passes; case does not hide a prefix.
    {"quote word starting another", "quotes", "абба абба баба\nбаба Баб абба", 2, "'баб' starts 'баба'"},
    // Of several, the message names the first word that starts another, then the first word it starts.
    {"quote words starting others", "quotes", "баба баб ба", 1, "'баб' starts 'баба'"},
};

void PrintTo(const TextCase& c, std::ostream* os) { *os << c.what; }

class TextRefusals : public PackDir, public testing::WithParamInterface<TextCase> {};

TEST_P(TextRefusals, NameTheLine) {
    const TextCase& c = GetParam();
    write("manifest", std::string(kFontManifest) + "data t t.txt " + c.kind + " f\n");
    write("palette.txt", kPaletteFull);
    write("glyphs.txt", kGlyphs);
    write("t.txt", c.text);
    try {
        pack();
        FAIL() << "packed: " << c.what;
    } catch (const rompack::PackError& e) {
        EXPECT_EQ(e.file, path("t.txt")) << e.what();
        EXPECT_EQ(e.line, c.line) << e.what();
        EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
    }
}

INSTANTIATE_TEST_SUITE_P(Packer, TextRefusals, testing::ValuesIn(kTextCases),
                         [](const auto& info) { return testName(info.param.what); });

// The game reads no word after a final line end, so the list is packed as it is, line end and all.
TEST_F(PackDir, WordListMayEndWithALineEnd) {
    write("manifest", needs_kit::withNeeds(fresh_, std::string(kFontManifest) + "data russian.txt w.txt words f\n"));
    write("palette.txt", kPaletteFull);
    write("glyphs.txt", kGlyphs);
    write("w.txt", "абба\nбаба\n");
    const auto rom = packed();
    const vek::Bytes* words = rom->data.find("russian.txt");
    ASSERT_TRUE(words);
    EXPECT_EQ(std::string(words->begin(), words->end()), "абба\nбаба\n");
}

// The packer refuses what the game's reader refuses, its heap limit included, naming the chunk: three
// tilesets of 65536 one-pixel tiles, with room for two and a half.
TEST_F(PackDir, ImageTheReaderRefusesIsRefused) {
    write("palette.txt", kPalette);
    write("t.txt", "size 1\ntile 0\nk\ntile 1..65535 = 0\n");
    write("manifest",
          needs_kit::withNeeds(fresh_, "palette palette.txt\ntileset t0 t.txt\ntileset t1 t.txt\ntileset t2 t.txt\n"));
    pack();
    const std::uint64_t budget = support::peakAllocation([&] { needs_kit::readBack(path("rom.bin")); }) * 5 / 6;
    try {
        pack(budget);
        ADD_FAILURE() << "packed";
    } catch (const rompack::PackError& e) {
        EXPECT_EQ(e.file, path("manifest"));
        EXPECT_EQ(e.line, std::nullopt);
        EXPECT_THAT(e.what(), testing::HasSubstr("the game could not start on the packed ROM: Out of memory while "
                                                 "building tileset chunk \"t2\""));
    }
    // With the game's own budget the same three pack.
    EXPECT_NO_THROW(pack());
}

// The words and quotes the game builds from the ROM's texts when it starts are held to the same limit:
// a ROM whose texts would pass it is refused too, naming what was being built. The words here pack
// within some 360 KiB and start the game within 780 KiB, the quotes within 420 KiB and 1.25 MiB; each
// refused budget lies well inside that span, so that neither the allocator's rounding nor what it held
// before (the length of the folder's path, the tests run before) moves the answer.
TEST_F(PackDir, TextsTheGameCannotBuildAreRefused) {
    write("palette.txt", kPaletteFull);
    write("glyphs.txt", kGlyphs);
    std::string words;
    for (int i = 0; i < 10000; ++i) words += "абба\n";
    write("w.txt", words);
    std::string quotes;
    for (int i = 0; i < 40000; ++i) quotes += "аб\n";
    quotes += "аб";
    write("q.txt", quotes);
    const struct {
        const char* text;
        const char* line;
        std::uint64_t refused;
        const char* stage;
    } cases[] = {
        {"russian.txt", "data russian.txt w.txt words f\n", 512 << 10, "building the word list"},
        {"quotes.txt", "data quotes.txt q.txt quotes f\n", 896 << 10, "splitting the quotes"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        write("manifest", needs_kit::withNeeds(fresh_, std::string(kFontManifest) + c.line));
        EXPECT_NO_THROW(pack(2 << 20));
        EXPECT_THAT([&] { pack(c.refused); },
                    testing::ThrowsMessage<rompack::PackError>(testing::HasSubstr(
                        std::string("the game could not start on the packed ROM: Out of memory while ") + c.stage)));
    }
}

// The ROM is compressed under the same budget: zlib's state at its best compression, a quarter of a
// megabyte, counts as what the pack builds does.
TEST_F(PackDir, CompressingPastTheBudgetIsRefused) {
    write("palette.txt", kPaletteFull);
    write("glyphs.txt", kGlyphs);
    write("manifest", needs_kit::withNeeds(fresh_, kFontManifest));
    // The pack itself is built within this; its compression is not.
    constexpr std::uint64_t kTight = 128 << 10;
    EXPECT_THAT([&] { pack(kTight); }, testing::ThrowsMessage<rompack::PackError>(
                                           testing::HasSubstr("Out of memory while compressing the ROM")));
    EXPECT_NO_THROW(pack(1 << 20));
}

TEST_F(PackDir, SoundOfThreeChannelsIsRefused) {
    write("manifest", "palette palette.txt\nsound s s.txt\n");
    write("palette.txt", kPalette);
    write("s.txt", "sound s channels 3\ntone 0 0.1 square 440 440 0.5\n");
    try {
        pack();
        FAIL();
    } catch (const rompack::PackError& e) {
        EXPECT_EQ(e.file, path("s.txt"));
        EXPECT_EQ(e.line, 1);
        EXPECT_NE(std::string(e.what()).find("only mono and stereo"), std::string::npos) << e.what();
    }
}

// A sound whose tones take as many frames to synthesise as the limit allows is packed; the sound at the
// limit is checked and not built, since the manifest does not name it.
TEST_F(PackDir, SoundAtTheLimitOfSynthesisIsPacked) {
    write("manifest", needs_kit::withNeeds(fresh_, kSoundManifest));
    write("palette.txt", kPalette);
    write("s.txt", kSmallSound + "sound edge rate 65536\n" + repeated("tone 0 1 square 440 440 0.5\n", 256));
    const auto rom = packed();
    EXPECT_TRUE(rom->audio.exists("s"));
}

// The image as a whole stays within the reader's limit, though each chunk does: the chunk that would
// take it past is refused at its manifest line, before the image is read back.
TEST_F(PackDir, ImagePastTheReaderLimitIsRefusedAtItsLine) {
    write("manifest", "palette palette.txt\ntileset a t.txt\ntileset b t.txt\n");
    write("palette.txt", kPalette);
    write("t.txt", bigTileset(2099));  // 136 MB of tiles each time
    try {
        pack();
        FAIL() << "packed";
    } catch (const rompack::PackError& e) {
        EXPECT_EQ(e.file, path("manifest"));
        EXPECT_EQ(e.line, 3);
        EXPECT_THAT(e.what(), testing::HasSubstr("with tileset \"b\" the ROM image holds 273105040 bytes, over the "
                                                 "reader's limit of " +
                                                 kReaderLimit));
    }
}

// A small ROM read back: copies and flips, scaled sprites, a stereo tone, text kept byte for byte.
TEST_F(PackDir, SmallRomReadsBack) {
    write("manifest",
          needs_kit::withNeeds(fresh_, std::string(kFontManifest) +
                                           "tileset t t.txt\nsprite s s.txt\nsprite dot s.txt\ndata w w.txt words f\n"
                                           "sound beep s.snd\ndata t t.txt\n"));
    write("palette.txt", kPaletteFull);
    write("glyphs.txt", kGlyphs);
    write("t.txt", "size 2\ntile 0\nk#\nkk\ntile 1 = 0 flipx\ntile 2..3 = 0 flipy\n");
    write("s.txt",
          "sprite s 2 1 scale 2\nanim go 0 1 pingpong\nframe 50\n#k\nframe 70\nk#\n"
          "# one pixel wide: a lone '#' is a row, '#' and a space a comment\n"
          "#\tand '#' and a tab too\n"
          "sprite dot 1 3\nframe 40\n#\nk\n#\n");
    write("w.txt", "абба\nбаба");
    write("s.snd", "sound beep rate 8000 channels 2\ntone 0 0.5 square 400 400 0.5 flat\n");
    const auto rom = packed();

    ASSERT_EQ(rom->palette->size(), 9);
    EXPECT_EQ(rom->palette->colors()[8].r(), 0xFF);
    const auto ts = rom->tilesets.get("t");
    ASSERT_TRUE(ts);
    ASSERT_EQ(ts->numTiles(), 4);
    EXPECT_EQ(ts->get(0)->indecies, (std::vector<std::uint8_t>{1, 8, 1, 1}));
    EXPECT_EQ(ts->get(1)->indecies, (std::vector<std::uint8_t>{8, 1, 1, 1}));
    EXPECT_EQ(ts->get(3)->indecies, (std::vector<std::uint8_t>{1, 1, 1, 8}));

    const auto s = rom->sprites.get("s");
    ASSERT_TRUE(s);
    EXPECT_EQ(s->width, 4);
    EXPECT_EQ(s->height, 2);
    ASSERT_EQ(s->frames.size(), 2u);
    EXPECT_EQ(s->frames[1].duration, 70);
    EXPECT_EQ(s->frames[0].data, (std::vector<std::uint8_t>{8, 8, 1, 1, 8, 8, 1, 1}));
    ASSERT_TRUE(s->animations.count("go"));
    EXPECT_EQ(s->animations.at("go")->direction, 2);
    EXPECT_EQ(s->animations.at("go")->to, 1);
    const auto dot = rom->sprites.get("dot");
    ASSERT_TRUE(dot);
    ASSERT_EQ(dot->frames.size(), 1u);
    EXPECT_EQ(dot->frames[0].data, (std::vector<std::uint8_t>{8, 1, 8}));

    const auto font = rom->fonts.get("f");
    ASSERT_TRUE(font);
    EXPECT_EQ(font->characters, u" аб");
    const vek::Bytes* words = rom->data.find("w");
    ASSERT_TRUE(words);
    EXPECT_EQ(std::string(words->begin(), words->end()), "абба\nбаба");

    const auto beep = rom->audio.get("beep");
    ASSERT_TRUE(beep);
    EXPECT_EQ(beep->channels, 2);
    EXPECT_EQ(beep->rate, 8000);
    EXPECT_EQ(beep->bps, 16);
    EXPECT_EQ(beep->length, 4000);
    // Both channels carry the same tone, at full level mid-way.
    EXPECT_EQ(beep->getSampleInt(0, 2000), beep->getSampleInt(1, 2000));
    EXPECT_GT(std::abs(beep->getSampleInt(0, 2000)), 10000);

    // The tileset "t" and the data "t" are chunks of different kinds: both are kept.
    const vek::Bytes* tileText = rom->data.find("t");
    ASSERT_TRUE(tileText);
    EXPECT_EQ(std::string(tileText->begin(), tileText->end()), text("t.txt"));
}

// A write that fails leaves no part file and says why, in the system's words.
struct WriteFailure {
    const char* what;
    const char* target;  // inside the test folder
    const char* names;   // the file the message names
    const char* reason;
};

void PrintTo(const WriteFailure& c, std::ostream* os) { *os << c.what; }

class WriteFailures : public PackDir, public testing::WithParamInterface<WriteFailure> {};

// What is in the target's place stays what it was: a rename over a device node or a FIFO would make
// it a regular file. The device is made here, like /dev/null, and the link points at it: a broken packer
// must not replace the real one.
TEST_P(WriteFailures, RemoveThePartFile) {
    const WriteFailure& c = GetParam();
    fs::create_directories(dir_ / "taken");
    ASSERT_EQ(::mkfifo(path("pipe").c_str(), 0600), 0);
    fs::create_symlink("device", dir_ / "link");
    const std::string target = c.target;
    if (::mknod(path("device").c_str(), S_IFCHR | 0600, ::makedev(1, 3)) != 0 &&
        (target == "device" || target == "link"))
        GTEST_SKIP() << "no device node can be made here";
    const auto before = listing();
    const fs::file_type kind = fs::symlink_status(path(c.target)).type();
    try {
        rompack::writeOutputFile(path(c.target), vek::Bytes{1, 2, 3});
        FAIL() << "written: " << c.what;
    } catch (const vek::Error& e) {
        EXPECT_EQ(std::string(e.what()), "cannot write " + path(c.names) + ": " + c.reason);
    }
    EXPECT_EQ(listing(), before);
    EXPECT_EQ(fs::symlink_status(path(c.target)).type(), kind);
}

INSTANTIATE_TEST_SUITE_P(Packer, WriteFailures,
                         testing::Values(WriteFailure{"missing folder", "none/rom.bin", "none/rom.bin",
                                                      "No such file or directory"},
                                         WriteFailure{"folder in the file's place", "taken", "taken", "Is a directory"},
                                         WriteFailure{"character device", "device", "device", "not a regular file"},
                                         WriteFailure{"FIFO", "pipe", "pipe", "not a regular file"},
                                         WriteFailure{"link to a device", "link", "link", "not a regular file"}),
                         [](const auto& info) { return testName(info.param.what); });

// The ROM is readable as any new file is: the umask gives its mode.
TEST_F(PackDir, WriteReplacesTheFileWhole) {
    write("rom.bin", "old and longer");
    const mode_t mask = ::umask(027);
    rompack::writeOutputFile(path("rom.bin"), vek::Bytes{'n', 'e', 'w'});
    ::umask(mask);
    std::ifstream in(path("rom.bin"), std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "new");
    EXPECT_FALSE(fs::exists(path("rom.bin.part")));
    EXPECT_EQ(listing(), (std::map<std::string, fs::file_type>{{"rom.bin", fs::file_type::regular}}));
    EXPECT_EQ(fs::status(path("rom.bin")).permissions(), static_cast<fs::perms>(0640));
}

// A check writes the ROM it reads back to a part file of the folder it is given, and leaves nothing there.
TEST_F(PackDir, CheckLeavesNoFile) {
    write("palette.txt", kPalette);
    write("manifest", needs_kit::withNeeds(fresh_, "palette palette.txt\n"));
    write("out/", "");
    rompack::Packer packer(path("manifest"));
    ASSERT_NO_THROW(packer.check(path("out")));
    EXPECT_TRUE(fs::is_empty(dir_ / "out"));
    EXPECT_FALSE(packer.lacking().empty());
}

// A link to a regular file is replaced by the ROM; the packer never writes through it.
TEST_F(PackDir, WriteReplacesALinkNotWhatItPointsAt) {
    write("old.bin", "old");
    fs::create_symlink("old.bin", dir_ / "rom.bin");
    rompack::writeOutputFile(path("rom.bin"), vek::Bytes{'n', 'e', 'w'});
    EXPECT_EQ(fs::symlink_status(path("rom.bin")).type(), fs::file_type::regular);
    EXPECT_EQ(text("rom.bin"), "new");
    EXPECT_EQ(text("old.bin"), "old");
}

// The part file's name fits wherever the output's does: a name of 255 bytes, the longest a folder takes.
TEST_F(PackDir, WriteTakesTheLongestName) {
    const std::string name(255, 'r');
    rompack::writeOutputFile(path(name), vek::Bytes{'n', 'e', 'w'});
    EXPECT_EQ(text(name), "new");
    EXPECT_EQ(listing(), (std::map<std::string, fs::file_type>{{name, fs::file_type::regular}}));
}

// A write cut short removes only the part file it made: the ROM already there, and a user's file or
// link under the name "PATH.part", stay as they were. The file size limit makes the write fail.
TEST_F(PackDir, FailedWriteTouchesNoOtherFile) {
    write("notes.txt", "mine");
    write("a.bin", "good ROM");
    write("b.bin", "good ROM");
    write("a.bin.part", "mine too");
    fs::create_symlink("notes.txt", dir_ / "b.bin.part");
    const auto before = listing();
    const std::string said = inChild([&] {
        const rlimit limit{4096, 4096};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        std::signal(SIGXFSZ, SIG_IGN);  // past the limit write() then fails with EFBIG
        std::string out;
        for (const char* rom : {"a.bin", "b.bin"}) {
            try {
                rompack::writeOutputFile(path(rom), vek::Bytes(65536, 7));
                out += "written\n";
            } catch (const vek::Error& e) {
                out += std::string(e.what()) + "\n";
            }
        }
        return out;
    });
    EXPECT_EQ(said, "cannot write " + path("a.bin") + ": File too large\ncannot write " + path("b.bin") +
                        ": File too large\n");
    EXPECT_EQ(listing(), before);
    EXPECT_EQ(text("a.bin"), "good ROM");
    EXPECT_EQ(text("b.bin"), "good ROM");
    EXPECT_EQ(text("a.bin.part"), "mine too");
    EXPECT_EQ(fs::read_symlink(dir_ / "b.bin.part"), "notes.txt");
    EXPECT_EQ(text("notes.txt"), "mine");
}

// Names are bytes from the ROM: listed raw, an escape sequence in one would reach the terminal.
TEST_F(PackDir, ListingEscapesControlBytesInNames) {
    write("manifest",
          needs_kit::withNeeds(fresh_, "palette palette.txt\ndata \x1b[31m palette.txt\nsprite \x1b[2J s.txt\n"));
    write("palette.txt", kPalette);
    write("s.txt", "sprite \x1b[2J 2 2\nanim \x07go 0 0\n" + kOkFrame);
    pack();
    const std::string list = listOf(path("rom.bin"));
    EXPECT_NE(list.find("data \"\\x1b[31m\" "), std::string::npos) << list;
    EXPECT_NE(list.find("sprite \"\\x1b[2J\" "), std::string::npos) << list;
    EXPECT_NE(list.find(", \"\\x07go\" 0-0 forward"), std::string::npos) << list;
    EXPECT_EQ(list.find_first_of("\x1b\x07"), std::string::npos) << list;
}

// The one escaping rule of every name shown: a C1 control (a CSI written as UTF-8), a byte that is not
// UTF-8 and a backslash are escaped too, so no two names list alike; Cyrillic stays as it is. The image
// is made by hand, since the packer refuses a name that is not UTF-8.
TEST(Listing, EscapesEveryNameByOneRule) {
    vek::tools::ByteWriter w;
    w.i32(vek::rom::Rom::MAGIC_NUMBER);
    w.u8(0);
    auto data = [&](const std::string& name) { vek::rom::RomChunk(vek::rom::RomChunk::DATA, name, {}).write(w); };
    data(
        "\xc2\x9b"
        "2J");
    data("bare\x9b");
    data("a\\x1bb");
    data(
        "a\x1b"
        "b");
    data("слово");
    const std::string anim = "go\xc2\x9b";
    const vek::Bytes sprite = vek::rom::payload::sprite(1, 1, 1, std::vector<rompack::FrameSource>{{100, {1}, 0}},
                                                        std::vector<rompack::AnimSource>{{anim, 0, 0, 0, 0}});
    vek::rom::RomChunk(vek::rom::RomChunk::SPRITE, "s", sprite).write(w);
    const vek::Bytes image = w.take();
    const std::string list = listOf(image);
    for (const char* shown : {"data \"\\xc2\\x9b2J\"", "data \"bare\\x9b\"", "data \"a\\\\x1bb\"", "data \"a\\x1bb\"",
                              "data \"слово\"", "\"go\\xc2\\x9b\" 0-0 forward"})
        EXPECT_THAT(list, testing::HasSubstr(shown));
    EXPECT_THAT(list, testing::Not(testing::AnyOf(testing::HasSubstr("\x1b"), testing::HasSubstr("\x9b"))));
}

// The sheet's size is checked, in 64 bits, before anything is drawn: 20,000 frames of a 239 x 0 sprite
// would ask for a 777 x 120,036 picture. (At 5,651,013 frames its size once wrapped an int.)
TEST(Listing, SheetPastItsLimitIsRefusedBeforeItIsDrawn) {
    vek::tools::ByteWriter w;
    w.i32(vek::rom::Rom::MAGIC_NUMBER);
    w.u8(0);
    const int frames = 20000;
    vek::tools::ByteWriter p;
    p.u8(239);
    p.u8(0);
    p.i32(frames);
    for (int f = 0; f < frames; ++f) p.i32(100);
    p.u16(0);
    vek::rom::RomChunk(vek::rom::RomChunk::SPRITE, "tall", p.take()).write(w);
    const vek::Bytes image = w.take();
    const RomFileOf file(image);
    const std::size_t spent = support::peakAllocation([&] {
        EXPECT_THAT([&] { rompack::contactSheet(file.path(), 3); },
                    testing::ThrowsMessage<vek::Error>(testing::HasSubstr(
                        "the contact sheet would be 777 x 120036 pixels, over the limit of 16384 pixels a side and "
                        "33554432 in all")));
    });
    EXPECT_LT(spent, std::size_t{8} << 20);
}

// A listing that cannot be written ends with the system's reason and exit 1: into a pipe nobody reads,
// SIGPIPE ignored, and onto a full disk. With SIGPIPE as a shell leaves it, the pipe ends the tool as it
// ends any program that writes to it, and nothing is said.
TEST_F(PackDir, ListingThatCannotBeWrittenFails) {
    write("manifest", needs_kit::withNeeds(fresh_, "palette palette.txt\n"));
    write("palette.txt", kPalette);
    // The kit leaves out what the game goes without: warned of, and packed.
    ASSERT_THAT(runTool({path("manifest"), path("rom.bin")}), testing::EndsWith("\n[exit 0]"));
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    ::close(fds[0]);
    EXPECT_EQ(runTool({"--list", path("rom.bin")}, {fds[1], true}),
              "rompack: cannot write the listing: Broken pipe\n[exit 1]");
    EXPECT_EQ(runTool({"--list", path("rom.bin")}, {fds[1], false}), "[signal " + std::to_string(SIGPIPE) + "]");
    ::close(fds[1]);
    const int full = ::open("/dev/full", O_WRONLY | O_CLOEXEC);
    if (full < 0) GTEST_SKIP() << "no /dev/full here";
    EXPECT_EQ(runTool({"--list", path("rom.bin")}, {full}),
              "rompack: cannot write the listing: No space left on device\n[exit 1]");
    ::close(full);
}

// A stream that refuses every byte.
struct RefusingBuffer : std::streambuf {
    int_type overflow(int_type) override { return traits_type::eof(); }
};

// The listing stops at the first write that fails, where the rest would go nowhere.
TEST(Listing, StopsAtAFailedWrite) {
    vek::tools::ByteWriter w;
    w.i32(vek::rom::Rom::MAGIC_NUMBER);
    w.u8(0);
    vek::rom::RomChunk(99, "", {}).write(w);
    const vek::Bytes image = w.take();
    RefusingBuffer buffer;
    std::ostream out(&buffer);
    const RomFileOf file(image);
    EXPECT_THAT([&] { rompack::listRom(file.path(), out); },
                testing::ThrowsMessage<vek::Error>(testing::HasSubstr("the listing could not be written")));
}

// A link that leads to an open file, as /dev/stdout does, is refused for the ROM and the sheet alike:
// the rename would replace the link and leave the file the descriptor writes to empty. Through a pipe
// it leads to no regular file at all.
TEST_F(PackDir, OutputThroughAnOpenFileIsRefused) {
    write("manifest", needs_kit::withNeeds(fresh_, "palette palette.txt\n"));
    write("palette.txt", kPalette);
    // The kit leaves out what the game goes without: warned of, and packed.
    ASSERT_THAT(runTool({path("manifest"), path("rom.bin")}), testing::EndsWith("\n[exit 0]"));
    fs::create_symlink("/proc/self/fd/1", dir_ / "out");
    fs::create_symlink("out", dir_ / "chain");
    const int file = ::open(path("stdout").c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    ASSERT_GE(file, 0);
    for (const std::string target : {"out", "chain"}) {
        const std::string refused = "rompack: cannot write " + path(target) +
                                    ": it leads to /proc/self/fd/1, an open file of a process, not a file in a "
                                    "folder\n[exit 1]";
        EXPECT_EQ(runTool({path("manifest"), path(target)}, {file}), refused);
        EXPECT_EQ(runTool({"--sheet", path("rom.bin"), path(target)}, {file}), refused);
    }
    ::close(file);
    EXPECT_EQ(runTool({path("manifest"), path("out")}),
              "rompack: cannot write " + path("out") + ": not a regular file\n[exit 1]");
    EXPECT_EQ(fs::read_symlink(dir_ / "out"), "/proc/self/fd/1");
    EXPECT_EQ(fs::read_symlink(dir_ / "chain"), "out");
    EXPECT_EQ(text("stdout"), "");
}

// A damaged ROM is refused under its name, whether the stream or the image in it is damaged.
TEST_F(PackDir, DamagedRomIsRefusedByName) {
    write("bad.bin", "not a zlib stream");
    const vek::Bytes noRom = vek::rom::Rom::deflate(vek::Bytes{1, 2, 3, 4, 5});
    write("image.bin", std::string(noRom.begin(), noRom.end()));
    for (const std::string args : {"--list", "--sheet"}) {
        std::vector<std::string> run{args, path("bad.bin")};
        if (args == "--sheet") run.push_back(path("sheet.png"));
        EXPECT_EQ(runTool(run),
                  "rompack: " + path("bad.bin") + ": Invalid compressed ROM: incorrect header check\n[exit 1]");
        run[1] = path("image.bin");
        const std::string said = runTool(run);
        EXPECT_THAT(said, testing::StartsWith("rompack: " + path("image.bin") + ": "));
        EXPECT_THAT(said, testing::EndsWith("[exit 1]"));
    }
    EXPECT_FALSE(fs::exists(dir_ / "sheet.png"));
}

// A refusal names the ROM by the path it was given, however short, and whatever its words hold: a
// damaged ROM named "a" and one named "qqq" are refused alike.
TEST_F(PackDir, RefusalNamesAShortPath) {
    const vek::Bytes noRom = vek::rom::Rom::deflate(vek::Bytes{1, 2, 3, 4, 5});
    for (const char* name : {"a", "qqq"}) {
        SCOPED_TRACE(name);
        write(name, std::string(noRom.begin(), noRom.end()));
        EXPECT_EQ(runTool({"--list", name}, {}, dir_.string()),
                  "rompack: " + std::string(name) + ": Invalid magic number\n[exit 1]");
        EXPECT_EQ(runTool({"--sheet", name, "s.png"}, {}, dir_.string()),
                  "rompack: " + std::string(name) + ": Invalid magic number\n[exit 1]");
    }
}

#if !defined(__SANITIZE_ADDRESS__)
// Memory that runs out in --list or --sheet is a refusal of the file, named: 4 M one-pixel tiles take
// some 400 MB once built, past what the address space given here holds.
TEST_F(PackDir, OutOfMemoryInTheListingNamesTheFile) {
    const vek::Bytes file = vek::rom::Rom::deflate(oneTilePixels(4 << 20));
    write("big.bin", std::string(file.begin(), file.end()));
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--list", "big.bin"}, std::vector<std::string>{"--sheet", "big.bin", "s.png"}}) {
        SCOPED_TRACE(args[0]);
        const std::string said = inChild([&] {
            const rlimit room{std::size_t{256} << 20, std::size_t{256} << 20};
            ::setrlimit(RLIMIT_AS, &room);
            return runTool(args, {}, dir_.string());
        });
        EXPECT_THAT(said,
                    testing::EndsWith("rompack: big.bin: Out of memory while building tileset chunk \"t\"\n[exit 1]"));
        // The listing goes out as far as the game read: the palette.
        if (args[0] == "--list") {
            EXPECT_THAT(said, testing::StartsWith("palette 0 colours\nrompack:"));
        }
    }
}
#endif

// What the tool prints goes through the same rule: a path from the command line reaches the terminal
// escaped, and so does a name in a listing.
TEST_F(PackDir, ToolPrintsNamesAndPathsEscaped) {
    EXPECT_EQ(runTool({"--list", path("no\x1b[2Jrom.bin")}),
              "rompack: Cannot read " + path("no\\x1b[2Jrom.bin") + ": No such file or directory\n[exit 1]");
    write("manifest", needs_kit::withNeeds(fresh_, "palette palette.txt\ndata \x1b[31m\xc2\x9b palette.txt\n"));
    write("palette.txt", kPalette);
    // What the game goes without is told, in its words, and the pack goes on.
    EXPECT_THAT(
        runTool({path("manifest"), path("rom.bin")}),
        testing::AllOf(testing::HasSubstr("rompack: warning: No sound \"hit\" in the ROM: the game goes without it\n"),
                       testing::EndsWith("\n[exit 0]")));
    EXPECT_THAT(runTool({"--list", path("rom.bin")}),
                testing::AllOf(testing::HasSubstr("data \"\\x1b[31m\\xc2\\x9b\" "),
                               testing::Not(testing::HasSubstr("\x1b")), testing::EndsWith("[exit 0]")));
}

// --list and --sheet read as the game reads, under the same counted limit: within a tighter one, an image of
// 1 M one-pixel tiles (some 100 MB once built) is refused naming its chunk, and never takes more than it.
TEST(Listing, RefusesWhatTheGameRefusesUnderTheSameLimit) {
    const vek::Bytes image = oneTilePixels(1 << 20);
    constexpr std::size_t kCap = std::size_t{16} << 20;
    const RomFileOf file(image);
    const std::function<void()> tools[] = {[&] { listOf(file); }, [&] { rompack::contactSheet(file.path(), 3); }};
    for (const auto& tool : tools) {
        const std::size_t spent = support::peakAllocation([&] {
            const support::HeapCap cap(kCap);
            EXPECT_THAT(tool, testing::ThrowsMessage<plat::heap::OutOfHeap>(
                                  testing::StrEq("Out of memory while building tileset chunk \"t\"")));
        });
        EXPECT_LE(spent, kCap + 4096);
    }
}

namespace {

// Counts what is written to it and keeps none of it.
class CountingBuffer : public std::streambuf {
public:
    std::size_t written = 0;

protected:
    int_type overflow(int_type c) override {
        if (c != traits_type::eof()) ++written;
        return c;
    }
    std::streamsize xsputn(const char*, std::streamsize n) override {
        written += static_cast<std::size_t>(n);
        return n;
    }
};

}  // namespace

// The listing goes out line by line as it is made: 200,000 chunks of an unknown type, 1.2 MB of image and
// nothing to build, list in some megabytes that are never held.
TEST(Listing, IsWrittenAsItIsMade) {
    vek::tools::ByteWriter w;
    w.i32(vek::rom::Rom::MAGIC_NUMBER);
    w.u8(0);
    for (int i = 0; i < 200000; ++i) vek::rom::RomChunk(99, "", {}).write(w);
    const vek::Bytes image = w.take();
    const RomFileOf file(image);
    CountingBuffer buffer;
    std::ostream out(&buffer);
    const std::size_t spent = support::peakAllocation([&] { rompack::listRom(file.path(), out); });
    EXPECT_EQ(buffer.written, std::string("palette 0 colours\n").size() +
                                  200000 * std::string("unknown chunk type 99 skipped\n").size());
    // The file is inflated, as the game inflates it; the listing, some 6 MB, is never held.
    EXPECT_LT(spent, 2 * image.size());
}

// What the game reads, the tools list and draw in about the room the game needs: a tileset replaced eleven
// times (the game keeps one), and a sprite of 100,000 one-pixel frames. Each chunk is decoded and let go
// in turn, so neither tool needs much more than reading the image as the game does, and the sheet its
// pixels.
TEST(Listing, ListsAndDrawsInTheRoomTheGameNeeds) {
    vek::tools::ByteWriter w;
    w.i32(vek::rom::Rom::MAGIC_NUMBER);
    w.u8(2);
    w.u24(0);
    w.u24(0xFFFFFF);
    const vek::Bytes tiles = vek::rom::payload::tileset(2, 2, 20000, std::vector<vek::Bytes>(20000, vek::Bytes(4, 1)));
    for (int i = 0; i < 12; ++i) vek::rom::RomChunk(vek::rom::RomChunk::TILESET, "t", tiles).write(w);
    struct Frame {
        std::int32_t durationMs;
        vek::Bytes pixels;
    };
    struct Animation {
        std::string name;
        int from, to, direction;
    };
    const vek::Bytes sprite =
        vek::rom::payload::sprite(1, 1, 100000, std::vector<Frame>(100000, {7, {1}}), std::vector<Animation>{});
    vek::rom::RomChunk(vek::rom::RomChunk::SPRITE, "s", sprite).write(w);
    const vek::Bytes image = w.take();
    const RomFileOf file(image);
    // The game's start on the file: the image inflated, then its tables.
    const std::size_t room = support::peakAllocation([&] { GameStart::readFile(file.path()); }) * 3 / 2;
    std::string list;
    {
        const support::HeapCap cap(room);
        EXPECT_NO_THROW(list = listOf(file));
    }
    EXPECT_EQ(std::count(list.begin(), list.end(), '\n'), 1 + 13);
    EXPECT_THAT(list,
                testing::HasSubstr("tileset \"t\" " + std::to_string(tiles.size()) + " bytes: 20000 tiles of 2 x 2\n"));
    EXPECT_THAT(list, testing::HasSubstr("sprite \"s\" " + std::to_string(sprite.size()) +
                                         " bytes: 1 x 1, 100000 frames (ms 7 7 7"));
    // The sheet's own canvas and picture, at scale 1 of one size each, come on top.
    const std::size_t pixels = rompack::contactSheet(file.path(), 1).pixels.size() * sizeof(std::uint32_t);
    rompack::Picture sheet;
    {
        const support::HeapCap cap(room + 2 * pixels + (64 << 10));
        EXPECT_NO_THROW(sheet = rompack::contactSheet(file.path(), 1));
    }
    // Every one-pixel frame is drawn, in white.
    EXPECT_GE(std::count(sheet.pixels.begin(), sheet.pixels.end(), 0xFFFFFFu), 100000);
}

// Within its sides, a sheet can still pass its limit of pixels in all: 64 tiles of 255 x 255 lay out in
// some 2,060 x 2,070 at scale 1, 6,180 x 6,210 at 3, 38 M pixels.
TEST(Listing, SheetPastItsPixelsInAllIsRefused) {
    vek::tools::ByteWriter w;
    w.i32(vek::rom::Rom::MAGIC_NUMBER);
    w.u8(0);
    vek::rom::RomChunk(vek::rom::RomChunk::TILESET, "big",
                       vek::rom::payload::tileset(255, 255, 64, std::vector<vek::Bytes>(64, vek::Bytes(255 * 255, 1))))
        .write(w);
    const vek::Bytes image = w.take();
    try {
        sheetOf(image, 3);
        ADD_FAILURE() << "drawn";
    } catch (const vek::Error& e) {
        int width = 0, height = 0;
        ASSERT_EQ(std::sscanf(e.what(), "the contact sheet would be %d x %d pixels", &width, &height), 2) << e.what();
        EXPECT_LE(width, 16384);
        EXPECT_LE(height, 16384);
        EXPECT_GT(std::uint64_t(width) * std::uint64_t(height), rompack::kMaxSheetPixels);
    }
    EXPECT_NO_THROW(sheetOf(image, 2)) << "at scale 2 it is within the limit";
}

// The default ROM, packed from assets/ as the build does, holds everything the game reads.
class DefaultRom : public testing::Test {
protected:
    static void SetUpTestSuite() {
        folder_ = new support::FreshDir("rompack_default");
        rompack::Packer(std::string(ROMPACK_ASSETS) + "/rom.manifest").pack(file());
        rom_ = needs_kit::readBack(file());
    }
    static void TearDownTestSuite() {
        rom_.reset();
        delete folder_;
    }
    static std::string file() { return folder_->path("rom.bin"); }
    static std::shared_ptr<vek::display::Sprite> sprite(const std::string& name) {
        auto s = rom_->sprites.get(name);
        EXPECT_TRUE(s) << name;
        return s;
    }
    static inline support::FreshDir* folder_ = nullptr;
    static inline std::shared_ptr<vek::rom::Rom> rom_;
};

TEST_F(DefaultRom, PaletteKeepsTheFixedIndices) {
    const auto& p = *rom_->palette;
    EXPECT_GE(p.size(), 16);
    EXPECT_LE(p.size(), 32);
    EXPECT_EQ(p.colors()[0].r() + p.colors()[0].g() + p.colors()[0].b(), 0);
    EXPECT_EQ(p.darkestIndex(), 1);
    EXPECT_EQ(p.brightestIndex(), 8);
    EXPECT_GT(p.colors()[5].r(), p.colors()[5].g() + 80) << "index 5 is red";
    EXPECT_GT(p.colors()[7].r(), p.colors()[7].b() + 80) << "index 7 is gold";
}

TEST_F(DefaultRom, DungeonTilesAreOpaqueAndNumerous) {
    const auto ts = rom_->tilesets.get("dungeon");
    ASSERT_TRUE(ts);
    EXPECT_EQ(ts->tileSize, 16);
    ASSERT_GE(ts->numTiles(), 40);
    for (int i = 0; i < ts->numTiles(); ++i)
        EXPECT_EQ(std::count(ts->get(i)->indecies.begin(), ts->get(i)->indecies.end(), 0), 0) << "tile " << i;
    // The three floors meet seamlessly in any mix: their shared edge rows and columns agree.
    for (int a : {1, 20, 21})
        for (int b : {1, 20, 21})
            for (int k = 0; k < 16; ++k) {
                EXPECT_EQ(ts->get(a)->indecies[static_cast<std::size_t>(k)],
                          ts->get(b)->indecies[static_cast<std::size_t>(k)]);
                EXPECT_EQ(ts->get(a)->indecies[static_cast<std::size_t>(k * 16)],
                          ts->get(b)->indecies[static_cast<std::size_t>(k * 16)]);
            }
    // Every door's open and closed tiles differ, and each differs from its plain wall.
    for (auto [closed, open, wall] : {std::tuple{22, 23, 3}, {34, 37, 30}, {35, 38, 27}, {36, 39, 32}}) {
        EXPECT_NE(ts->get(closed)->indecies, ts->get(open)->indecies);
        EXPECT_NE(ts->get(closed)->indecies, ts->get(wall)->indecies);
        EXPECT_NE(ts->get(open)->indecies, ts->get(wall)->indecies);
    }
}

TEST_F(DefaultRom, FontsCoverEveryCharacterTheGameWrites) {
    std::u16string needed;
    for (char16_t c = 0x20; c < 0x7F; ++c) needed += c;
    for (char16_t c = u'А'; c <= u'я'; ++c) needed += c;
    needed += u"Ёё";
    for (const char* name : {"russian", "kernal"}) {
        const auto f = rom_->fonts.get(name);
        ASSERT_TRUE(f) << name;
        EXPECT_EQ(f->tileset, rom_->tilesets.get(std::string("font:") + name));
        EXPECT_EQ(f->tileset->tileSize, 8);
        EXPECT_EQ(f->characters[0], u' ');
        EXPECT_EQ(static_cast<int>(f->characters.size()), f->tileset->numTiles());
        for (char16_t c : needed) EXPECT_NE(f->getTile(c), nullptr) << name << " lacks U+" << std::hex << int(c);
        for (int i = 0; i < f->tileset->numTiles(); ++i) {
            const auto& px = f->tileset->get(i)->indecies;
            EXPECT_TRUE(std::all_of(px.begin(), px.begin() + 8, [](int v) { return v == 0; })) << "glyph " << i;
            EXPECT_TRUE(std::all_of(px.begin(), px.end(), [](int v) { return v == 0 || v == 8; })) << "glyph " << i;
        }
        EXPECT_TRUE(std::all_of(f->tileset->get(0)->indecies.begin(), f->tileset->get(0)->indecies.end(),
                                [](int v) { return v == 0; }));
    }
}

// Read at 3x in a hurry, two letters a pixel or two apart get mistyped (з/э, ш/щ once were).
TEST_F(DefaultRom, LettersOfOneCaseDifferInFourPixelsAtLeast) {
    const auto f = rom_->fonts.get("russian");
    ASSERT_TRUE(f);
    for (const std::u16string letters : {u"абвгдежзийклмнопрстуфхцчшщъыьэюяё", u"АБВГДЕЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯЁ"})
        for (std::size_t i = 0; i < letters.size(); ++i)
            for (std::size_t j = i + 1; j < letters.size(); ++j) {
                const auto* ta = f->getTile(letters[i]);
                const auto* tb = f->getTile(letters[j]);
                ASSERT_TRUE(ta && tb);
                const auto& a = ta->indecies;
                const auto& b = tb->indecies;
                ASSERT_EQ(a.size(), b.size());
                int differ = 0;
                for (std::size_t k = 0; k < a.size(); ++k) differ += a[k] != b[k];
                EXPECT_GE(differ, 4) << vek::u16ToUtf8(letters.substr(i, 1)) << " and "
                                     << vek::u16ToUtf8(letters.substr(j, 1));
            }
}

TEST_F(DefaultRom, SpritesHaveTheSizesAndAnimationsTheGameNeeds) {
    for (const char* name : {"vek_logo", "logo", "knight_side", "knight_back", "knight_front", "skeleton_side",
                             "skeleton_back", "skeleton_front", "mega_skelet", "items_coin", "items_key", "ui_live",
                             "map_room", "map_enter", "map_player", "map_lock", "map_question"}) {
        const auto s = sprite(name);
        if (!s) continue;
        ASSERT_FALSE(s->frames.empty()) << name;
        for (const auto& f : s->frames) EXPECT_GT(f.duration, 0) << name;
    }
    for (const char* side : {"_side", "_back", "_front"}) {
        const auto k = sprite(std::string("knight") + side);
        const auto sk = sprite(std::string("skeleton") + side);
        ASSERT_TRUE(k && sk);
        EXPECT_EQ(k->width, 16);
        EXPECT_EQ(k->height, 16);
        EXPECT_EQ(sk->width, 16);
        EXPECT_EQ(sk->height, 16);
        EXPECT_TRUE(k->animations.count("idle") && k->animations.count("run")) << side;
        ASSERT_TRUE(sk->animations.count("idle") && sk->animations.count("shot")) << side;
        const auto& shot = *sk->animations.at("shot");
        int ms = 0;
        for (int f = shot.from; f <= shot.to; ++f) ms += sk->frames[static_cast<std::size_t>(f)].duration;
        EXPECT_NEAR(ms, 1000, 100) << "the volley leaves 1 s after the wind-up starts";
    }
    const auto boss = sprite("mega_skelet");
    EXPECT_GE(boss->width, 90);
    EXPECT_GE(boss->height, 90);
    const auto logo = sprite("logo");
    EXPECT_LE(64 + logo->height / 2, 120) << "the logo ends above the first menu box";
    const auto live = sprite("ui_live");
    EXPECT_LE(live->width, 13);
    EXPECT_LE(live->height, 30);
    EXPECT_LE(sprite("items_key")->height, 16);
    EXPECT_GT(sprite("items_key")->frames.size(), 1u) << "the key glints";
    const auto room = sprite("map_room");
    EXPECT_LE(2 * (room->width + 3) + room->width / 2, 128);
    EXPECT_LE(2 * (room->height + 3) + room->height / 2, 120);
    for (const char* mark : {"map_enter", "map_player"}) {
        EXPECT_LT(sprite(mark)->width, room->width);
        EXPECT_LT(sprite(mark)->height, room->height);
    }
    EXPECT_LT(sprite("map_player")->width, sprite("map_enter")->width - 2) << "the dot fits inside the frame";
    EXPECT_LE(sprite("vek_logo")->height, 240);
}

TEST_F(DefaultRom, TextsAndSounds) {
    auto lines = [&](const char* name) {
        const vek::Bytes* b = rom_->data.find(name);
        EXPECT_TRUE(b) << name;
        if (!b) return 0;
        return static_cast<int>(std::count(b->begin(), b->end(), '\n')) + 1;
    };
    EXPECT_GE(lines("russian.txt"), 300);
    EXPECT_GE(lines("quotes.txt"), 60);
    for (const char* name : {"shot", "hurt", "hit", "collect", "key", "died", "puff", "step", "unlock"}) {
        const auto a = rom_->audio.get(name);
        ASSERT_TRUE(a) << name;
        EXPECT_EQ(a->channels, 1);
        EXPECT_EQ(a->bps, 16);
        EXPECT_EQ(a->rate, 22050);
        EXPECT_GT(a->length, 0) << name;
    }
    EXPECT_LT(rom_->audio.get("step")->length, 22050 * 3 / 10);
    // The death screen lasts as long as "died": long enough to read it, about 3 s.
    EXPECT_NEAR(rom_->audio.get("died")->length, 22050 * 3, 22050 / 4);
}

TEST_F(DefaultRom, ListingAndSheetShowEveryChunk) {
    const std::string list = listOf(file());
    EXPECT_NE(list.find("sprite \"knight_side\""), std::string::npos);
    EXPECT_NE(list.find("16 x 16, 6 frames (ms 500 500 120 120 120 120), \"idle\" 0-1 forward, \"run\" 2-5 forward"),
              std::string::npos)
        << list;
    const std::size_t chunks = rom_->tilesets.size() + rom_->tilemaps.size() + rom_->sprites.size() +
                               rom_->fonts.size() + rom_->data.size() + rom_->audio.size();
    EXPECT_EQ(static_cast<std::size_t>(std::count(list.begin(), list.end(), '\n')), 1 + chunks);
    const rompack::Picture sheet = rompack::contactSheet(file(), 3);
    EXPECT_GT(sheet.width, 300 * 3);
    EXPECT_EQ(sheet.pixels.size(), static_cast<std::size_t>(sheet.width) * static_cast<std::size_t>(sheet.height));
    // The knight's red plume is on the sheet: the pictures are drawn, not just the frames.
    const std::uint32_t red = 0xD83C3C;
    EXPECT_NE(std::find(sheet.pixels.begin(), sheet.pixels.end(), red), sheet.pixels.end());
}

}  // namespace
