// The program's start-up on the headless platform: where the ROM is read from, what the boot leaves
// behind, the order the font and the word source are set in, and the error guard.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "Instruct.hpp"
#include "Main.hpp"
#include "WordProvider.hpp"
#include "headless/HeadlessPlatform.hpp"
#include "plat/MovieClip.hpp"
#include "plat/WindowArgs.hpp"
#include "support/RomBuilder.hpp"
#include "vek/PowerOff.hpp"
#include "vek/extra/Splash.hpp"
#include "vek/features/devtools/console/ConsoleFeature.hpp"
#include "vek/openfl/BIOS.hpp"
#include "vek/rom/Rom.hpp"
#include "vek/text/Font.hpp"

namespace fs = std::filesystem;

namespace {

fs::path defaultRom() {
    const char* dir = std::getenv("VEK_BINARY_DIR");
    return fs::path(dir ? dir : ".") / "rom.bin";
}

void writeFile(const fs::path& file, const vek::Bytes& bytes) {
    std::ofstream out(file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// A small ROM whose fonts tell apart the one in use at boot ("kernal") and the game's ("russian").
support::RomBuilder smallRom() {
    const vek::Bytes glyph(64, 8);
    std::vector<vek::Bytes> glyphs(3, glyph);
    return support::RomBuilder()
        .palette({0x000000, 0x202020, 0x404040, 0x606060, 0x808080, 0xA0A0A0, 0xC0C0C0, 0xE0E0E0, 0xFFFFFF})
        .font("kernal", "abc", 8, glyphs)
        .font("russian", "абв", 8, glyphs)
        .data("russian.txt", "понятно\nиграть\n")
        .data("quotes.txt", "один два\n");
}

class Startup : public testing::Test {
protected:
    void SetUp() override {
        WordProvider::resetInstance();
        dir = fs::temp_directory_path() / ("vek_startup_" + std::to_string(::getpid()));
        fs::create_directories(dir);
    }
    void TearDown() override {
        main.reset();
        platform.reset();
        std::error_code ec;
        fs::remove_all(dir, ec);
    }

    void startWith(const vek::Bytes& romFile) {
        writeFile(dir / "rom.bin", romFile);
        platform = plat::headless::createPlatform(Main::windowAttributes());
        platform->start([this](plat::Stage& stage) { main = Main::start(stage, dir); });
    }

    fs::path dir;
    std::unique_ptr<plat::headless::HeadlessPlatform> platform;
    std::shared_ptr<Main> main;
};

vek::Bytes readFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST_F(Startup, DefaultRomShowsTheSplashThenInstructionsInTheGameFont) {
    ASSERT_TRUE(fs::exists(defaultRom())) << "the rom target builds " << defaultRom();
    startWith(readFile(defaultRom()));

    // Main sits on the root clip, the stage's first child; the picture fills the 768 x 720 window.
    auto root = std::dynamic_pointer_cast<plat::MovieClip>(platform->stage().getChildAt(0));
    ASSERT_TRUE(root);
    EXPECT_EQ(root->getChildAt(0).get(), main.get());
    ASSERT_TRUE(main->bios && main->bios->bitmap);
    EXPECT_DOUBLE_EQ(main->bios->bitmap->width(), 768);
    EXPECT_DOUBLE_EQ(main->bios->bitmap->height(), 720);

    const auto& k = *main->vek;
    EXPECT_EQ(k.width(), 256);
    EXPECT_EQ(k.height(), 240);
    EXPECT_TRUE(k.hasFeature<vek::features::devtools::console::ConsoleFeature>());
    ASSERT_TRUE(k.rom->fonts.get("russian"));
    EXPECT_EQ(k.defaultFont, k.rom->fonts.get("russian"));
    EXPECT_FALSE(WordProvider::instance().all.empty());
    EXPECT_TRUE(std::dynamic_pointer_cast<vek::extra::Splash>(k.scene()));

    platform->frames(70);
    auto instruct = std::dynamic_pointer_cast<Instruct>(k.scene());
    ASSERT_TRUE(instruct) << "the splash gives way to the instructions after a second";
    ASSERT_TRUE(instruct->typingSystem);
    EXPECT_EQ(instruct->typingSystem->font, k.rom->fonts.get("russian"));
}

TEST_F(Startup, WithoutSplashTheFirstSceneStartsDuringBootWithTheBootFont) {
    startWith(smallRom().compressed());
    const auto& k = *main->vek;
    auto instruct = std::dynamic_pointer_cast<Instruct>(k.scene());
    ASSERT_TRUE(instruct);
    ASSERT_TRUE(instruct->typingSystem);
    EXPECT_EQ(instruct->typingSystem->font, k.rom->fonts.get("kernal"));
    EXPECT_EQ(k.defaultFont, k.rom->fonts.get("russian"));
    EXPECT_EQ(WordProvider::instance().all, (std::vector<std::u16string>{u"понятно", u"играть"}));
}

TEST_F(Startup, RomWithoutWordsOrGameFontStillBoots) {
    const vek::Bytes glyph(64, 8);
    startWith(support::RomBuilder().palette({0, 0xFFFFFF}).font("kernal", "a", 8, {glyph}).compressed());
    EXPECT_FALSE(main->vek->defaultFont);
    EXPECT_TRUE(WordProvider::instance().all.empty());
}

TEST_F(Startup, RomIsReadFromTheProgramFolderWhateverTheWorkingDirectory) {
    const fs::path elsewhere = dir / "elsewhere";
    fs::create_directories(elsewhere);
    writeFile(elsewhere / "rom.bin", {1, 2, 3});
    const fs::path before = fs::current_path();
    fs::current_path(elsewhere);
    startWith(smallRom().compressed());
    fs::current_path(before);
    EXPECT_TRUE(main->vek);
    EXPECT_EQ(Main::romPath(dir / "sub" / ".."), dir / "rom.bin");

    // The running test program's own folder, not the working directory.
    char self[4096] = {};
    ASSERT_GT(::readlink("/proc/self/exe", self, sizeof self - 1), 0);
    EXPECT_EQ(Main::executableDir(nullptr), fs::path(self).parent_path());
}

struct Damaged {
    const char* what;
    bool present;
    vek::Bytes file;
    std::string message;  // empty: any text
};

TEST_F(Startup, DamagedRomShowsTheErrorBoxAndExitsWithMinusOne) {
    const vek::Bytes notZlib{'n', 'o', 't', ' ', 'z', 'l', 'i', 'b'};
    const vek::Bytes noMagic = vek::rom::Rom::deflate(vek::Bytes{1, 2, 3, 4, 5, 6, 7, 8});
    const vek::Bytes threeChannels = smallRom().sound("hit", 3, 8000, 16, vek::Bytes(12, 0)).compressed();
    const Damaged cases[] = {
        {"missing", false, {}, ""},
        {"not zlib", true, notZlib, ""},
        {"no magic", true, noMagic, "Invalid magic number"},
        {"three channels", true, threeChannels, "Only mono and stereo are supported"},
    };
    for (const Damaged& c : cases) {
        SCOPED_TRACE(c.what);
        WordProvider::resetInstance();
        fs::remove(dir / "rom.bin");
        if (c.present) writeFile(dir / "rom.bin", c.file);
        auto p = plat::headless::createPlatform(Main::windowAttributes());
        testing::internal::CaptureStdout();
        const int code = Main::guard([&] { return Main::run(*p, dir); },
                                     [&](const std::string& caption, const std::string& text) {
                                         p->showMessageBox(caption, text);
                                     });
        const std::string out = testing::internal::GetCapturedStdout();
        EXPECT_EQ(code, -1);
        ASSERT_EQ(p->messageBoxes().size(), 1u);
        EXPECT_EQ(p->messageBoxes()[0].caption, "Error");
        const std::string& text = p->messageBoxes()[0].text;
        EXPECT_FALSE(text.empty());
        if (!c.message.empty()) {
            EXPECT_EQ(text, c.message);
        }
        if (!c.present) {
            EXPECT_NE(text.find("rom.bin"), std::string::npos) << text;
        }
        EXPECT_NE(out.find(text), std::string::npos) << "the failure is also printed: " << out;
    }
}

TEST(StartupGuard, PowerOffGivesItsCodeAndOtherThrowsGiveNullText) {
    std::vector<std::string> boxes;
    const auto box = [&](const std::string& caption, const std::string& text) { boxes.push_back(caption + ":" + text); };
    EXPECT_EQ(Main::guard([]() -> int { throw vek::PowerOff{0}; }, box), 0);
    EXPECT_EQ(Main::guard([]() -> int { throw vek::PowerOff{3}; }, box), 3);
    EXPECT_EQ(Main::guard([] { return 7; }, box), 7);
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(Main::guard([]() -> int { throw 42; }, box), -1);
    EXPECT_EQ(Main::guard([]() -> int { throw static_cast<const char*>(nullptr); }, box), -1);
    EXPECT_EQ(boxes, (std::vector<std::string>{"Error:null", "Error:null"}));
}

TEST(StartupWindow, BuiltInWindowAndItsCommandLineOverride) {
    plat::WindowAttributes a = Main::windowAttributes();
    EXPECT_EQ(a.title, "Game");
    EXPECT_EQ(a.width, 768);
    EXPECT_EQ(a.height, 720);
    EXPECT_EQ(a.frameRate, 60);
    EXPECT_TRUE(a.resizable);
    EXPECT_FALSE(a.fullscreen || a.hidden || a.borderless || a.maximized || a.minimized || a.alwaysOnTop);
    EXPECT_FALSE(a.allowHighDPI || a.x || a.y);
    EXPECT_TRUE(a.context.depth && a.context.stencil && a.context.hardware);
    EXPECT_FALSE(a.context.vsync);
    EXPECT_EQ(a.context.colorDepth, 32);
    EXPECT_EQ(a.context.antialiasing, 0);

    plat::applyWindowArgs({"--window-width=1024", "--other"}, a);
    EXPECT_EQ(a.width, 1024);
    EXPECT_EQ(a.height, 720);
    EXPECT_EQ(Main::metadata().at("name"), "Game");
    EXPECT_EQ(Main::metadata().at("file"), "game");
}

}  // namespace
