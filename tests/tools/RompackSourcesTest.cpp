// The packer on careless or hostile sources: what it builds, what it costs, the paths it opens, the
// files it will not overwrite, and the messages that send an author to the line.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>
#include <algorithm>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "NeedsKit.hpp"
#include "rompack/PackError.hpp"
#include "rompack/Packer.hpp"
#include "support/FreshDir.hpp"
#include "support/HeapPeak.hpp"
#include "tools/Refusal.hpp"
#include "vek/rom/Rom.hpp"

namespace {

namespace fs = std::filesystem;

const char* kPalette = "0 . 000000\n1 k 101018\n2 # ffffff\n";
// Index 8 inks a font.
const char* kPaletteFont =
    "0 . 000000\n1 k 101018\n2 a 202020\n3 b 303030\n4 g 707070\n5 r d04040\n6 p a0b0c0\n7 y f0c040\n8 # ffffff\n";
const std::string kSmallSprite = "sprite s 2 2\nframe 100\n..\n##\n";
const std::string kSmallSound = "sound s\ntone 0 0.01 sine 440 440 0.5\n";
// 100 frames of 255 x 255 from 300 bytes of text.
std::string bigSprite(const std::string& name) {
    std::string s = "sprite " + name + " 1 1 scale 255\n";
    for (int i = 0; i < 100; ++i) s += "frame 1\nk\n";
    return s;
}
// 8 MB of samples, and 32 MB while it is mixed.
std::string bigSound(const std::string& name) {
    return "sound " + name + " rate 4000000\ntone 0 1 square 440 440 0.5\n";
}
// A 255 px tile drawn once and copied 200 times: 13 MB from 65 KB of text.
std::string bigTileset() {
    std::string t = "size 255\ntile 0\n";
    for (int y = 0; y < 255; ++y) t += std::string(255, 'k') + "\n";
    return t + "tile 1..200 = 0\n";
}
constexpr std::size_t kBudget = std::size_t{2} << 20;
// What the test's own calls take around the pack's limit: the packer, its path, the message.
constexpr std::size_t kAround = std::size_t{64} << 10;

class Sources : public testing::Test {
protected:
    void write(const std::map<std::string, std::string>& files) {
        for (const auto& [name, text] : files) fresh_.write(name, text);
    }
    std::string path(const std::string& name) const { return fresh_.path(name); }
    std::string text(const std::string& name) const { return fresh_.text(name); }
    // The tool's exit code, its output and errors in `said`.
    int tool(const std::string& args, std::string& said) const {
        const std::string out = path("tool.out");
        const int status =
            std::system(("'" + std::string(ROMPACK_BINARY) + "' " + args + " > '" + out + "' 2>&1").c_str());
        said = text("tool.out");
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    support::FreshDir fresh_{"rompack_sources"};
    const fs::path dir_ = fresh_.dir();
};

// A sprite or a sound in a file the manifest uses but does not name is checked, never built: a pack of
// small named ones fits a budget far below what the unnamed ones would take.
TEST_F(Sources, UnnamedSpritesAndSoundsAreNotBuilt) {
    write({{"manifest", needs_kit::withNeeds(fresh_, "palette palette.txt\nsprite s s.txt\nsound s a.txt\n")},
           {"palette.txt", kPalette},
           {"s.txt", bigSprite("big") + kSmallSprite + bigSprite("bigger")},
           {"a.txt", bigSound("big") + kSmallSound}});
    const std::size_t spent = support::peakAllocation([&] {
        const auto rom = needs_kit::packed(path("manifest"), path("rom.bin"), kBudget);
        EXPECT_TRUE(rom->sprites.exists("s"));
        EXPECT_TRUE(rom->audio.exists("s"));
    });
    EXPECT_LT(spent, kBudget + kAround);
}

// A source is known by what it is, not how its path is spelled: a sprite file named four ways, a link
// and a hard link among them, is read and held once, and is one of the pack's sources. Held four times,
// its 4 MB would not fit the budget.
TEST_F(Sources, ASourceIsOneFileByAnyPath) {
    std::string sprites = "# " + std::string(std::size_t{4} << 20, 'x') + "\n";
    for (const char* name : {"a", "b", "c", "d", "e"})
        sprites += "sprite " + std::string(name) + " 2 2\nframe 100\n..\n##\n";
    write(
        {{"manifest", needs_kit::withNeeds(fresh_,
                                           "palette palette.txt\nsprite a s.txt\nsprite b ./s.txt\nsprite c .//s.txt\n"
                                           "sprite d link.txt\nsprite e hard.txt\n")},
         {"palette.txt", kPalette},
         {"s.txt", sprites}});
    fs::create_symlink("s.txt", dir_ / "link.txt");
    fs::create_hard_link(dir_ / "s.txt", dir_ / "hard.txt");
    rompack::Packer packer(path("manifest"), std::size_t{8} << 20);
    packer.pack(path("rom.bin"));
    const auto rom = needs_kit::readBack(path("rom.bin"));
    for (const char* name : {"a", "b", "c", "d", "e"}) EXPECT_TRUE(rom->sprites.exists(name)) << name;
    std::vector<std::string> sources;
    for (const rompack::FileIdentity& f : packer.sources()) sources.push_back(f.path);
    ASSERT_GE(sources.size(), 3u);
    EXPECT_EQ(std::vector<std::string>(sources.begin(), sources.begin() + 3),
              (std::vector<std::string>{path("manifest"), path("palette.txt"), path("s.txt")}));
    EXPECT_EQ(std::count(sources.begin(), sources.end(), path("s.txt")), 1);
    for (const std::string& source : sources) EXPECT_EQ(source.find(path("link.txt")), std::string::npos);
}

using rompack_test::Refusal;
using rompack_test::testName;

class SourceRefusals : public Sources, public testing::WithParamInterface<Refusal> {
protected:
    // The pack under `budget`, refused as the case says; returns the peak it took.
    std::size_t refused(std::size_t budget) {
        const Refusal& r = GetParam();
        std::map<std::string, std::string> files = r.files;
        for (auto& [name, text] : files)
            for (std::size_t at; (at = text.find("$DIR")) != std::string::npos;) text.replace(at, 4, dir_.string());
        write(files);
        return support::peakAllocation([&] {
            try {
                rompack::Packer(path("manifest"), budget).check(dir_.string());
                ADD_FAILURE() << "packed: " << r.what;
            } catch (const rompack::PackError& e) {
                EXPECT_EQ(e.file, path(r.file)) << e.what();
                EXPECT_EQ(e.line, r.line) << e.what();
                std::string says = r.says;
                for (std::size_t at; (at = says.find("$DIR")) != std::string::npos;) says.replace(at, 4, dir_.string());
                EXPECT_THAT(e.what(), testing::HasSubstr(says));
            }
        });
    }
};

// Sources that would build far past the budget, refused at the manifest line as soon as the build
// reaches the budget, naming what was being built and where it is defined.
class PastTheBudget : public SourceRefusals {};

const Refusal kPastTheBudget[] = {
    {"sprite",
     {{"manifest", "palette palette.txt\nsprite big s.txt\n"},
      {"palette.txt", kPalette},
      {"s.txt", kSmallSprite + bigSprite("big")}},
     "manifest",
     2,
     "Out of memory while building sprite \"big\" from $DIR/s.txt:5"},
    {"sound",
     {{"manifest", "palette palette.txt\nsound big a.txt\n"}, {"palette.txt", kPalette}, {"a.txt", bigSound("big")}},
     "manifest",
     2,
     "Out of memory while building sound \"big\" from $DIR/a.txt:1"},
    {"tileset of copies",
     {{"manifest", "palette palette.txt\ntileset t t.txt\n"}, {"palette.txt", kPalette}, {"t.txt", bigTileset()}},
     "manifest",
     2,
     "Out of memory while building tileset \"t\" from $DIR/t.txt"},
};

TEST_P(PastTheBudget, IsRefusedAtItsLine) { EXPECT_LT(refused(kBudget), kBudget + kAround); }

INSTANTIATE_TEST_SUITE_P(Packer, PastTheBudget, testing::ValuesIn(kPastTheBudget),
                         [](const auto& info) { return testName(info.param.what); });

// Refusals named at the line an author must go to.
class Messages : public SourceRefusals {};

const std::string kBom = "\xEF\xBB\xBF";

const Refusal kMessages[] = {
    {"missing source",
     {{"manifest", "palette palette.txt\nsprite s nothing.txt\n"}, {"palette.txt", kPalette}},
     "manifest",
     2,
     "$DIR/nothing.txt: cannot be read: No such file or directory"},
    {"missing palette", {{"manifest", "\npalette nothing.txt\n"}}, "manifest", 2, "cannot be read"},
    {"tile missing",
     {{"manifest", "palette palette.txt\ntileset t t.txt\n"},
      {"palette.txt", kPalette},
      {"t.txt", "size 1\ntile 0\nk\n\ntile 2\nk\ntile 3 = 2\n"}},
     "t.txt",
     5,
     "tile 1 is missing"},
    {"tile missing at the start, after copies",
     {{"manifest", "palette palette.txt\ntileset t t.txt\n"},
      {"palette.txt", kPalette},
      {"t.txt", "size 1\ntile 3\nk\ntile 1..2 = 3\n"}},
     "t.txt",
     4,
     "tile 0 is missing"},
    {"second palette",
     {{"manifest", "palette palette.txt\ndata d palette.txt\npalette palette.txt\n"}, {"palette.txt", kPalette}},
     "manifest",
     3,
     "palette is listed twice, first at line 1"},
    {"byte order mark in the manifest",
     {{"manifest", kBom + "palette palette.txt\n"}, {"palette.txt", kPalette}},
     "manifest",
     1,
     "starts with a byte order mark"},
    {"byte order mark in the palette",
     {{"manifest", "palette palette.txt\n"}, {"palette.txt", kBom + kPalette}},
     "palette.txt",
     1,
     "starts with a byte order mark"},
    {"byte order mark in a sprite file",
     {{"manifest", "palette palette.txt\nsprite s s.txt\n"}, {"palette.txt", kPalette}, {"s.txt", kBom + kSmallSprite}},
     "s.txt",
     1,
     "starts with a byte order mark"},
    {"NUL in a manifest path",
     {{"manifest", std::string("palette palette.txt\ndata nul x.txt\0.bak\n", 40)},
      {"palette.txt", kPalette},
      {"x.txt", "x"}},
     "manifest",
     2,
     "the path \"x.txt\\x00.bak\" holds a NUL byte"},
    {"NUL in the palette's path",
     {{"manifest", std::string("palette palette.txt\0\n", 21)}, {"palette.txt", kPalette}},
     "manifest",
     1,
     "holds a NUL byte"},
    // Checked whole, though never built.
    {"bad row in an unnamed sprite",
     {{"manifest", "palette palette.txt\nsprite s s.txt\n"},
      {"palette.txt", kPalette},
      {"s.txt", kSmallSprite + "sprite u 2 2\nframe 100\n..\n#x\n"}},
     "s.txt",
     8,
     "'x' is not a palette char"},
    {"bad tone in an unnamed sound",
     {{"manifest", "palette palette.txt\nsound s a.txt\n"},
      {"palette.txt", kPalette},
      {"a.txt", kSmallSound + "sound u\ntone 0 0.01 hum 440 440 0.5\n"}},
     "a.txt",
     4,
     "unknown wave \"hum\""},
    {"unnamed sound too long for its data field",
     {{"manifest", "palette palette.txt\nsound s a.txt\n"},
      {"palette.txt", kPalette},
      {"a.txt", kSmallSound + "sound u rate 16777215\ntone 0 20 square 440 440 0.5\n"}},
     "a.txt",
     3,
     "671088600 bytes, over the limit of 16777215"},
};

TEST_P(Messages, NameTheLine) { EXPECT_LT(refused(vek::rom::Rom::kBudgetBytes), std::size_t{1} << 20); }

INSTANTIATE_TEST_SUITE_P(Packer, Messages, testing::ValuesIn(kMessages),
                         [](const auto& info) { return testName(info.param.what); });

// A manifest costs its size: 4 MB of one-letter lines, or one line of two million words, is refused at
// line 1 with little more than the file held.
TEST_F(Sources, LargeManifestIsRefusedAtItsFirstLineForItsSize) {
    struct Case {
        const char* what;
        std::string manifest;
        std::string says;
    };
    std::string words = "palette";
    for (int i = 0; i < 2'000'000; ++i) words += " x";
    std::string lines;
    for (int i = 0; i < 2'000'000; ++i) lines += "a\n";
    for (const Case& c : {Case{"short lines", lines, "the palette comes first"},
                          Case{"many words", words, "expected \"palette FILE\""}}) {
        SCOPED_TRACE(c.what);
        write({{"manifest", c.manifest}});
        const std::size_t spent = support::peakAllocation([&] {
            EXPECT_THAT([&] { rompack::Packer(path("manifest")).check(dir_.string()); },
                        testing::ThrowsMessage<rompack::PackError>(testing::StrEq(path("manifest") + ":1: " + c.says)));
        });
        EXPECT_LT(spent, c.manifest.size() * 2);
    }
}

// The system resolves "lnk/.." through the link: the file packed is the one it opens, not the one a
// lexical join would name.
TEST_F(Sources, DotDotAfterALinkOpensWhatTheSystemOpens) {
    write({{"manifest", needs_kit::withNeeds(fresh_, "palette palette.txt\ndata q lnk/../q.txt\n")},
           {"palette.txt", kPalette},
           {"q.txt", "lexical"},
           {"real/q.txt", "system"},
           {"real/sub/keep", ""}});
    fs::create_directory_symlink("real/sub", dir_ / "lnk");
    const auto rom = needs_kit::packed(path("manifest"), path("rom.bin"));
    const vek::Bytes* q = rom->data.find("q");
    ASSERT_NE(q, nullptr);
    EXPECT_EQ(std::string(q->begin(), q->end()), "system");
}

// The quote check names the first word, in the saying's order, that starts a longer one, and the
// first of the longer words it starts, whatever order sorting puts them in.
TEST_F(Sources, QuoteCheckNamesTheFirstPair) {
    const std::pair<const char*, const char*> cases[] = {
        {"ба баба баб", "'ба' starts 'баба'"},      {"баба ба баб", "'ба' starts 'баба'"},
        {"баб баба ба", "'баб' starts 'баба'"},     {"вг аб вгд абв", "'вг' starts 'вгд'"},
        {"аб вг аб абв", "'аб' starts 'абв'"},      {"абв аб", "'аб' starts 'абв'"},
        {"Ба Баба баб", "'ба' starts 'баба'"},      {"аб абв вгдее вгд аб", "'аб' starts 'абв'"},
        {"абвг вгд абв вг", "'абв' starts 'абвг'"},
    };
    // The words are checked before the glyphs, so a font of a space is enough.
    write({{"palette.txt", kPaletteFont},
           {"g.txt", "size 2\nglyph U+0020\n..\n..\n"},
           {"manifest", "palette palette.txt\ntileset font:f g.txt\nfont f g.txt\ndata quotes.txt q.txt quotes f\n"}});
    for (const auto& [quote, says] : cases) {
        SCOPED_TRACE(quote);
        write({{"q.txt", quote}});
        try {
            rompack::Packer(path("manifest")).check(dir_.string());
            ADD_FAILURE() << "packed";
        } catch (const rompack::PackError& e) {
            EXPECT_EQ(e.file, path("q.txt")) << e.what();
            EXPECT_THAT(e.what(), testing::HasSubstr(std::string(says) + " of the same saying"));
        }
    }
}

// An output that is one of the inputs, by its own name, a link or a second name, is refused before
// anything is written, and the file is left as it was.
TEST_F(Sources, OutputThatIsAnInputIsRefused) {
    write({{"manifest", needs_kit::withNeeds(fresh_, "palette palette.txt\nsprite s s.txt\n")},
           {"palette.txt", kPalette},
           {"s.txt", kSmallSprite}});
    const std::string written = text("manifest");
    fs::create_symlink("manifest", dir_ / "link");
    fs::create_hard_link(dir_ / "s.txt", dir_ / "second");
    std::string said;
    ASSERT_EQ(tool("'" + path("manifest") + "' '" + path("rom.bin") + "'", said), 0) << said;
    const std::string rom = text("rom.bin");
    const std::string manifest = "'" + path("manifest") + "' ";
    const std::pair<std::string, std::string> cases[] = {
        {manifest + "'" + path("manifest") + "'", path("manifest")},
        {manifest + "'" + path("link") + "'", path("manifest")},
        {manifest + "'" + path("palette.txt") + "'", path("palette.txt")},
        {manifest + "'" + path("second") + "'", path("s.txt")},
        {"--sheet '" + path("rom.bin") + "' '" + path("rom.bin") + "'", path("rom.bin")},
    };
    for (const auto& [args, source] : cases) {
        SCOPED_TRACE(args);
        EXPECT_EQ(tool(args, said), 1);
        EXPECT_THAT(said, testing::HasSubstr(": it is the same file as the source " + source + "\n"));
        EXPECT_EQ(text("manifest"), written);
        EXPECT_EQ(text("palette.txt"), kPalette);
        EXPECT_EQ(text("s.txt"), kSmallSprite);
        EXPECT_EQ(text("rom.bin"), rom);
        EXPECT_TRUE(fs::is_symlink(dir_ / "link"));
    }
    // Another file is written as ever.
    EXPECT_EQ(tool("--sheet '" + path("rom.bin") + "' '" + path("sheet.png") + "'", said), 0) << said;
}

}  // namespace
