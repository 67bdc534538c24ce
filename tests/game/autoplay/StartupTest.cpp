// The program's start-up on the headless platform: the application's window, library and start events,
// where the ROM is read from, what the boot leaves behind, the order the font and the word source are set
// in, and the guard that every uncaught error reaches.
#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "ApplicationMain.hpp"
#include "DocumentClass.hpp"
#include "Instruct.hpp"
#include "Main.hpp"
#include "ManifestResources.hpp"
#include "WordProvider.hpp"
#include "headless/HeadlessPlatform.hpp"
#include "plat/Assets.hpp"
#include "plat/Keyboard.hpp"
#include "plat/MovieClip.hpp"
#include "plat/WindowArgs.hpp"
#include "support/HeapPeak.hpp"
#include "support/RomBuilder.hpp"
#include "vek/Error.hpp"
#include "vek/PowerOff.hpp"
#include "vek/audio/AudioChannel.hpp"
#include "vek/audio/AudioMixer.hpp"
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

// A headless window whose frame loop is a script: the loop ends with code 0 when the script returns.
class ScriptedWindow : public plat::headless::HeadlessPlatform {
public:
    using Script = std::function<void(ScriptedWindow&)>;

    ScriptedWindow(plat::WindowAttributes attrs, Script script)
        : HeadlessPlatform(std::move(attrs)), script_(std::move(script)) {}

    int run(const StartFn& fn) override {
        start(fn);
        if (script_) script_(*this);
        return exitCode().value_or(0);
    }

    // What the start put on the root clip.
    std::shared_ptr<DocumentClass> document() const {
        const auto root = std::dynamic_pointer_cast<plat::MovieClip>(stage().getChildAt(0));
        return root ? std::dynamic_pointer_cast<DocumentClass>(root->getChildAt(0)) : nullptr;
    }

private:
    Script script_;
};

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
        platform = plat::headless::createPlatform(ApplicationMain::windowAttributes());
        platform->start([this](plat::Stage& stage) { main = ApplicationMain::start(stage, dir); });
    }

    // The process entry's path on a scripted window: ApplicationMain::main (or create with a record) in the
    // guard. Fills attrs, log (the stage's start and error events), boxes and out (standard output).
    int launch(const std::vector<std::string>& args, ScriptedWindow::Script script,
               const ApplicationMain::Config* config = nullptr) {
        ApplicationMain::Process process;
        process.args = args;
        process.programDir = dir;
        process.makeWindow = [this, &script](const plat::WindowAttributes& a) {
            attrs = a;
            auto window = std::make_unique<ScriptedWindow>(a, script);
            plat::Stage& stage = window->stage();
            ScriptedWindow* w = window.get();
            stage.resize.add(
                [this, w] { log.push_back(w->document() && w->document()->vek ? "resize after the boot" : "resize"); });
            stage.fullScreen.add([this](const plat::FullScreenEvent& e) {
                log.push_back(std::string("fullScreen") + (e.fullScreen ? " on" : "") +
                              (e.interactive ? " interactive" : ""));
            });
            stage.uncaughtError.add([this](const plat::UncaughtErrorEvent& e) {
                log.push_back(std::string("uncaught ") + e.error.what());
            });
            return window;
        };
        testing::internal::CaptureStdout();
        const int code = ApplicationMain::guard(
            [&] { return config ? ApplicationMain::create(process, config) : ApplicationMain::main(process); },
            [this](const std::string& caption, const std::string& text) { boxes.push_back(caption + ": " + text); });
        out = testing::internal::GetCapturedStdout();
        return code;
    }

    fs::path dir;
    std::unique_ptr<plat::headless::HeadlessPlatform> platform;
    std::shared_ptr<Main> main;

    std::optional<plat::WindowAttributes> attrs;
    std::vector<std::string> log, boxes;
    std::string out;
};

TEST_F(Startup, MainOpensTheBuiltInWindowAndBootsOnTheEmptyDefaultLibrary) {
    writeFile(dir / "rom.bin", smallRom().compressed());
    bool ran = false;
    const int code = launch({}, [&](ScriptedWindow& w) {
        ran = true;
        ASSERT_TRUE(w.document());
        EXPECT_TRUE(w.document()->vek);
        ASSERT_EQ(ManifestResources::preloadLibraries.size(), 1u);
        const auto& library = ManifestResources::preloadLibraries[0];
        EXPECT_EQ(library, plat::Assets::getLibrary("default"));
        EXPECT_TRUE(library->loaded());
        EXPECT_EQ(library->rootPath(), "./");
        EXPECT_TRUE(ManifestResources::preloadLibraryNames.empty());
        EXPECT_EQ(ManifestResources::rootPath, "./");
        w.frames(3);
    });
    EXPECT_TRUE(ran);
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(boxes.empty());
    ASSERT_TRUE(attrs);
    EXPECT_EQ(attrs->title, "Game");
    EXPECT_EQ(attrs->width, 768);
    EXPECT_EQ(attrs->height, 720);
    EXPECT_EQ(attrs->frameRate, 60);
    EXPECT_TRUE(attrs->resizable);
    EXPECT_FALSE(attrs->fullscreen);
    EXPECT_EQ(log, (std::vector<std::string>{"resize after the boot"}));
}

TEST_F(Startup, RecordFieldsThenWindowOptionsChangeTheWindow) {
    writeFile(dir / "rom.bin", smallRom().compressed());
    EXPECT_EQ(launch({"--window-width=1024"}, {}), 0);
    ASSERT_TRUE(attrs);
    EXPECT_EQ(attrs->width, 1024);
    EXPECT_EQ(attrs->height, 720);

    log.clear();
    const ApplicationMain::Config config{
        {"width", "1000"}, {"height", "500"}, {"vsync", "true"}, {"fullscreen", "true"}, {"rootPath", "assets/"}};
    EXPECT_EQ(launch({"--window-width=1200"}, {}, &config), 0);
    EXPECT_EQ(attrs->width, 1200) << "the option comes after the record";
    EXPECT_EQ(attrs->height, 500);
    EXPECT_TRUE(attrs->context.vsync);
    EXPECT_TRUE(attrs->fullscreen);
    EXPECT_EQ(ManifestResources::rootPath, "assets/");
    EXPECT_EQ(plat::Assets::getLibrary("default")->rootPath(), "assets/");
    EXPECT_EQ(log, (std::vector<std::string>{"resize after the boot", "fullScreen on interactive"}));
    EXPECT_TRUE(boxes.empty());
}

// Throws from its update, which the frame after it becomes current runs.
struct FailingScene : vek::Scene {
    void update(double) override { throw vek::Error("thrown in a frame"); }
};

struct FromTheLoop {
    const char* what;
    std::function<void(ScriptedWindow&)> script;  // never returns when the error leaves the loop
    int code;
    std::string text;        // empty: no error
    bool stageEvent = true;  // raised by the stage's handler and printed on the way
};

TEST_F(Startup, ErrorsFromAFrameAnInputEventOrASoundsEndReachTheGuard) {
    const vek::Bytes glyph(64, 8);
    // No "russian" font: the console, opened by the backquote's text, has no font for its text grid.
    writeFile(dir / "rom.bin", support::RomBuilder()
                                   .palette({0, 0x808080, 0xFFFFFF})
                                   .font("kernal", "a`", 8, {glyph, glyph})
                                   .sound("beep", 1, 8000, 16, vek::Bytes(800, 0))
                                   .compressed());
    const auto withScene = [](std::function<void(vek::Scene&)> shape) {
        return [shape](ScriptedWindow& w) -> std::shared_ptr<vek::Scene> {
            auto scene = std::make_shared<vek::Scene>();
            shape(*scene);
            w.document()->vek->setScene(scene);
            return scene;
        };
    };
    const FromTheLoop cases[] = {
        {"frame",
         [](ScriptedWindow& w) {
             w.frames(2);
             w.document()->vek->setScene(std::make_shared<FailingScene>());
             w.frames(2);
         },
         -1, "thrown in a frame"},
        {"key down",
         [withScene](ScriptedWindow& w) {
             withScene([](vek::Scene& s) {
                 s.keyboardEvent = [](const vek::input::KeyboardEvent&) { throw vek::Error("thrown by a key"); };
             })(w);
             w.keyDown(plat::Keyboard::A);
             w.frames(2);
         },
         -1, "thrown by a key"},
        {"text of the console's key",
         [](ScriptedWindow& w) {
             w.type(plat::Keyboard::BACKQUOTE, "`");
             w.frames(2);
         },
         -1, "No default font"},
        {"sound's end",
         [withScene](ScriptedWindow& w) {
             const auto scene = withScene([](vek::Scene&) {})(w);
             const auto channel = scene->audioMixer->play("beep");
             ASSERT_TRUE(channel);
             channel->listen([](const vek::audio::AudioEvent&) { throw vek::Error("thrown at a sound's end"); });
             w.frames(10);
         },
         -1, "thrown at a sound's end", false},
        {"power off from a key",
         [withScene](ScriptedWindow& w) {
             withScene([](vek::Scene& s) {
                 s.keyboardEvent = [&s](const vek::input::KeyboardEvent&) { s.vek->poweroff(); };
             })(w);
             w.keyDown(plat::Keyboard::A);
             w.frames(2);
         },
         0, ""},
    };
    for (const FromTheLoop& c : cases) {
        SCOPED_TRACE(c.what);
        log.clear();
        boxes.clear();
        bool returned = false;
        const int code = launch({}, [&](ScriptedWindow& w) {
            ASSERT_TRUE(w.document() && w.document()->vek);
            c.script(w);
            returned = true;
        });
        EXPECT_EQ(code, c.code);
        EXPECT_FALSE(returned) << "the loop went on after the error";
        if (c.text.empty()) {
            EXPECT_TRUE(boxes.empty());
            EXPECT_EQ(log, (std::vector<std::string>{"resize after the boot"}));
            EXPECT_EQ(out, "");
        } else if (c.stageEvent) {
            EXPECT_EQ(boxes, (std::vector<std::string>{"Error: " + c.text}));
            EXPECT_EQ(log, (std::vector<std::string>{"resize after the boot", "uncaught " + c.text}));
            EXPECT_EQ(out, c.text + "\n");
        } else {
            EXPECT_EQ(boxes, (std::vector<std::string>{"Error: " + c.text}));
            EXPECT_EQ(log, (std::vector<std::string>{"resize after the boot"}));
            EXPECT_EQ(out, "");
        }
    }
}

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
    EXPECT_FALSE(WordProvider::instance().all().empty());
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
    EXPECT_EQ(WordProvider::instance().all(), (std::vector<std::u16string>{u"понятно", u"играть"}));
}

TEST_F(Startup, RomWithoutWordsOrGameFontStillBoots) {
    const vek::Bytes glyph(64, 8);
    startWith(support::RomBuilder().palette({0, 0xFFFFFF}).font("kernal", "a", 8, {glyph}).compressed());
    EXPECT_FALSE(main->vek->defaultFont);
    EXPECT_TRUE(WordProvider::instance().all().empty());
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

// While one lives, a wait in a system call (an open of a FIFO with no writer) ends within seconds with
// EINTR, so code that would block fails its test instead of hanging the run.
class WaitsEnd {
public:
    WaitsEnd() {
        struct sigaction quiet {};
        quiet.sa_handler = [](int) {};
        ::sigaction(SIGALRM, &quiet, &old_);  // no SA_RESTART: the wait is not taken up again
        ::alarm(5);
    }
    ~WaitsEnd() {
        ::alarm(0);
        ::sigaction(SIGALRM, &old_, nullptr);
    }

private:
    struct sigaction old_ {};
};

struct Damaged {
    const char* what;
    std::function<void(const fs::path& rom)> make;
    std::string message;  // empty: any text
};

TEST_F(Startup, DamagedRomShowsTheErrorBoxAndExitsWithMinusOne) {
    const auto file = [](vek::Bytes bytes) { return [bytes](const fs::path& rom) { writeFile(rom, bytes); }; };
    const std::string rom = (dir / "rom.bin").string();
    const Damaged cases[] = {
        {"missing", [](const fs::path&) {}, "Cannot read " + rom + ": No such file or directory"},
        {"a directory", [](const fs::path& p) { fs::create_directories(p); },
         "Cannot read " + rom + ": Is a directory"},
        {"not zlib", file({'n', 'o', 't', ' ', 'z', 'l', 'i', 'b'}), ""},
        {"no magic", file(vek::rom::Rom::deflate(vek::Bytes{1, 2, 3, 4, 5, 6, 7, 8})), "Invalid magic number"},
        {"three channels", file(smallRom().sound("hit", 3, 8000, 16, vek::Bytes(12, 0)).compressed()),
         "Only mono and stereo are supported in sound chunk \"hit\""},
        {"no sample rate", file(smallRom().sound("hit", 1, 0, 16, vek::Bytes(12, 0)).compressed()),
         "Cannot load the sound: Invalid sample rate 0.000000 in sound chunk \"hit\""},
        // With no writer, an open that waits for one would never return.
        {"a FIFO", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); },
         "Cannot read " + rom + ": not a regular file"},
    };
    for (const Damaged& c : cases) {
        SCOPED_TRACE(c.what);
        WordProvider::resetInstance();
        fs::remove_all(dir / "rom.bin");
        c.make(dir / "rom.bin");
        log.clear();
        boxes.clear();
        bool ran = false;
        {
            const WaitsEnd waitsEnd;
            EXPECT_EQ(launch({}, [&](ScriptedWindow&) { ran = true; }), -1);
        }
        EXPECT_FALSE(ran) << "the frame loop ran";
        ASSERT_EQ(boxes.size(), 1u);
        const std::string text = boxes[0].substr(boxes[0].find(": ") + 2);
        EXPECT_EQ(boxes[0], "Error: " + text);
        EXPECT_FALSE(text.empty());
        if (!c.message.empty()) {
            EXPECT_EQ(text, c.message);
        }
        // Inside the start: the stage's handler raised it and printed it first.
        EXPECT_EQ(log, (std::vector<std::string>{"uncaught " + text}));
        EXPECT_EQ(out, text + "\n");
        // The word source is filled only once the kernel has booted: a boot that fails (three channels) leaves it
        // empty, although that ROM holds "russian.txt".
        EXPECT_TRUE(WordProvider::instance().all().empty());
    }
}

// A word list past the limit is refused as it is built, naming the stage: here 8 M empty lines, an 8 MB
// image that would build hundreds of megabytes of words, under a limit of 64 MB for the whole start.
TEST_F(Startup, AWordListPastTheLimitIsNamed) {
    const vek::Bytes glyph(64, 8);
    writeFile(dir / "rom.bin", support::RomBuilder()
                                   .palette({0, 0xFFFFFF})
                                   .font("kernal", "a", 8, {glyph})
                                   .data("russian.txt", std::string(8 << 20, '\n'))
                                   .compressed());
    bool ran = false;
    {
        const support::HeapCap cap(std::size_t{64} << 20);
        EXPECT_EQ(launch({}, [&](ScriptedWindow&) { ran = true; }), -1);
    }
    EXPECT_FALSE(ran) << "the frame loop ran";
    EXPECT_EQ(boxes, std::vector<std::string>{"Error: Out of memory while building the word list"});
}

// The bytes this process has read from files so far.
std::uint64_t bytesRead() {
    std::ifstream io("/proc/self/io");
    std::string key;
    std::uint64_t value = 0;
    while (io >> key >> value) {
        if (key == "rchar:") return value;
    }
    return 0;
}

// 500 MB of zeros, as a sparse file: no zlib stream starts with them.
TEST_F(Startup, FileThatIsNoZlibStreamIsRefusedOnItsFirstBlock) {
    const fs::path rom = dir / "rom.bin";
    {
        const int fd = ::open(rom.c_str(), O_CREAT | O_WRONLY | O_TRUNC, 0600);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(::ftruncate(fd, 500'000'000), 0);
        ::close(fd);
    }
    const std::uint64_t readBefore = bytesRead();
    const std::size_t heap = support::peakAllocation([&] {
        EXPECT_THAT(
            [&] { Main::loadRom(rom); },
            testing::ThrowsMessage<vek::Error>(testing::StrEq("Invalid compressed ROM: unknown compression method")));
    });
    EXPECT_LT(bytesRead() - readBefore, std::uint64_t{1} << 20) << "read on past its first block";
    EXPECT_LT(heap, std::size_t{1} << 20) << "took memory for what it would have read or inflated";
}

// Memory that runs out at the start says in which stage, or which chunk the reader was building, in the
// box and on standard output; the guard says "Out of memory" for any other bad_alloc.
TEST_F(Startup, MemoryThatRunsOutIsNamedByTheStage) {
    // An image of 1 MiB, which its file holds in some kilobytes; its tiles take a hundred times that.
    support::RomBuilder tiles = smallRom();
    tiles.tileset("many", 1, std::vector<vek::Bytes>(std::size_t{1} << 20, vek::Bytes{1}));
    // 8 MiB of 8-bit sound: inflating and reading it take some 21 MB at most, the cache's 16-bit copies
    // 16 MB more once the image is gone.
    support::RomBuilder sounds = smallRom();
    for (int i = 0; i < 8; ++i)
        sounds.sound(std::string("s").append(std::to_string(i)), 1, 8000, 8, vek::Bytes(std::size_t{1} << 20, 1));
    const struct {
        const support::RomBuilder& rom;
        std::size_t heap;
        const char* message;
    } cases[] = {
        {tiles, std::size_t{1} << 20, "Out of memory while inflating rom.bin"},
        {tiles, std::size_t{40} << 20, "Out of memory while building tileset chunk \"many\""},
        {sounds, std::size_t{21} << 20, "Out of memory while building the audio cache"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        WordProvider::resetInstance();
        writeFile(dir / "rom.bin", c.rom.compressed());
        boxes.clear();
        // The window first, then the cap: the start alone is held to it.
        main.reset();
        platform.reset();
        platform = plat::headless::createPlatform(ApplicationMain::windowAttributes());
        testing::internal::CaptureStdout();
        int code = 0;
        {
            const support::HeapCap cap(c.heap);
            code = ApplicationMain::guard(
                [this] {
                    platform->start([this](plat::Stage& stage) { main = ApplicationMain::start(stage, dir); });
                    return 0;
                },
                [this](const std::string& caption, const std::string& text) {
                    boxes.push_back(caption + ": " + text);
                });
        }
        out = testing::internal::GetCapturedStdout();
        EXPECT_EQ(code, -1);
        EXPECT_EQ(boxes, std::vector<std::string>{std::string("Error: ") + c.message});
        EXPECT_EQ(out, std::string(c.message) + "\n");
    }
    boxes.clear();
    const auto box = [&](const std::string& caption, const std::string& text) {
        boxes.push_back(caption + ": " + text);
    };
    EXPECT_EQ(ApplicationMain::guard([]() -> int { throw std::bad_alloc(); }, box), -1);
    EXPECT_EQ(ApplicationMain::guard([]() -> int { throw plat::heap::OutOfHeap("building the audio cache"); }, box),
              -1);
    EXPECT_EQ(boxes, (std::vector<std::string>{"Error: Out of memory",
                                               "Error: Out of memory while building the audio cache"}));
}

// Another error at the last bytes under the limit: wording it is refused, and the box tells that refusal,
// in the room it gave.
TEST(Guard, AnErrorWhoseWordsAreRefusedEndsInTheBoxAsTheRefusal) {
    const std::runtime_error error(std::string(1000, 'x'));  // its words are shared, not copied, when thrown
    std::vector<std::unique_ptr<char[]>> held;
    held.reserve(1 << 16);
    std::vector<std::string> boxes;
    {
        const support::HeapCap cap(1 << 20);
        while (plat::heap::cap() - plat::heap::live() > 200) held.emplace_back(new char[24]);
        EXPECT_EQ(ApplicationMain::guard([&]() -> int { throw error; },
                                         [&](const std::string& caption, const std::string& text) {
                                             boxes.push_back(caption + ": " + text);
                                         }),
                  -1);
    }
    EXPECT_EQ(boxes, std::vector<std::string>{"Error: Out of memory"});
}

// From the moment the image is inflated to the end of the run, all the game builds is held to the budget
// beyond what was live then: the image, which goes once read, and the start's own objects.
TEST_F(Startup, TheRunIsHeldToTheBudgetBeyondTheImage) {
    const std::size_t before = support::liveHeapBytes();
    const vek::Bytes file = smallRom().compressed();
    startWith(file);
    ASSERT_TRUE(main && main->vek);
    const std::size_t cap = plat::heap::cap();
    EXPECT_GT(cap, before + vek::rom::Rom::kBudgetBytes);
    // What was live when it was armed: the window, the BIOS, the image; well under a megabyte here.
    EXPECT_LT(cap, before + vek::rom::Rom::kBudgetBytes + (std::size_t{8} << 20));
    main.reset();
    platform.reset();
    EXPECT_EQ(plat::heap::cap(), SIZE_MAX) << "the limit outlived the run";
}

TEST(StartupGuard, PowerOffGivesItsCodeAndOtherThrowsGiveNullText) {
    std::vector<std::string> boxes;
    const auto box = [&](const std::string& caption, const std::string& text) {
        boxes.push_back(caption + ":" + text);
    };
    EXPECT_EQ(ApplicationMain::guard([]() -> int { throw vek::PowerOff{0}; }, box), 0);
    EXPECT_EQ(ApplicationMain::guard([]() -> int { throw vek::PowerOff{3}; }, box), 3);
    EXPECT_EQ(ApplicationMain::guard([] { return 7; }, box), 7);
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(ApplicationMain::guard([]() -> int { throw 42; }, box), -1);
    EXPECT_EQ(ApplicationMain::guard([]() -> int { throw static_cast<const char*>(nullptr); }, box), -1);
    EXPECT_EQ(boxes, (std::vector<std::string>{"Error:null", "Error:null"}));
}

// A path or a name from the ROM in the text must not act on the terminal the box's text is also written to.
TEST(StartupGuard, TheBoxShowsControlBytesEscaped) {
    std::string shown;
    const auto box = [&](const std::string&, const std::string& text) { shown = text; };
    EXPECT_EQ(ApplicationMain::guard(
                  []() -> int { throw vek::Error("Cannot read /x/\x1b[2J\xc2\x9b\x9b/rom.bin: gone"); }, box),
              -1);
    EXPECT_EQ(shown, "Cannot read /x/\\x1b[2J\\xc2\\x9b\\x9b/rom.bin: gone");
}

TEST(StartupWindow, BuiltInWindowAndItsCommandLineOverride) {
    plat::WindowAttributes a = ApplicationMain::windowAttributes();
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
    EXPECT_EQ(ApplicationMain::metadata().at("name"), "Game");
    EXPECT_EQ(ApplicationMain::metadata().at("file"), "game");
}

}  // namespace
