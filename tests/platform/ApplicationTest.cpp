// The kit pieces the start-up asks for: the manifest reader, the library registry, the loaders, the
// application's one window, and the stage's handler for errors from its own dispatches.
#include <gtest/gtest.h>

#include <memory>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include "headless/HeadlessPlatform.hpp"
#include "plat/Application.hpp"
#include "plat/AssetManifest.hpp"
#include "plat/Assets.hpp"
#include "plat/DisplayPreloader.hpp"
#include "plat/Heap.hpp"
#include "plat/Preloader.hpp"

namespace {

using namespace plat;

// A null name or library type reads as absent, and a non-empty root path argument wins over the
// text's own: "./" replaces null here, "" keeps "own/", and "given/" replaces "own/".
TEST(AssetManifest, ReadsTheFieldsAndTheRootPathItIsGiven) {
    const AssetManifest empty = AssetManifest::parse(
        R"({"name":null,"assets":"ah","rootPath":null,"version":2,"libraryArgs":[],"libraryType":null})", "./");
    EXPECT_FALSE(empty.name);
    EXPECT_EQ(empty.rootPath, "./");
    EXPECT_EQ(empty.version, 2);
    EXPECT_TRUE(empty.libraryArgs.empty());
    EXPECT_FALSE(empty.libraryType);

    // Unknown keys such as extra and flag are passed over, and escaped quotes and backslashes are
    // decoded in names and arguments alike.
    const AssetManifest named = AssetManifest::parse(
        " { \"name\" : \"lib\\\"s\", \"extra\": [\"x\"], \"rootPath\": \"own/\", \"version\": 3,\n"
        "   \"libraryArgs\": [\"a\", \"b\\\\c\"], \"libraryType\": \"Kind\", \"assets\": \"ah\", \"flag\": true } ",
        "");
    EXPECT_EQ(named.name, "lib\"s");
    EXPECT_EQ(named.rootPath, "own/") << "the text's own root path when none is given";
    EXPECT_EQ(named.version, 3);
    EXPECT_EQ(named.libraryArgs, (std::vector<std::string>{"a", "b\\c"}));
    EXPECT_EQ(named.libraryType, "Kind");
    EXPECT_EQ(AssetManifest::parse(R"({"rootPath":"own/"})", "given/").rootPath, "given/");
}

TEST(AssetManifest, DamagedTextIsRefusedWithAClearError) {
    const char* const bad[] = {
        "",
        "[]",
        R"({"name":null)",
        R"({"name":null} x)",
        R"({"name":1})",
        R"({"version":"2"})",
        R"({"version":2.5})",
        R"({"version":1e300})",
        R"({"version":-nan})",
        R"({"libraryArgs":[1]})",
        R"({"libraryArgs":"a"})",
        R"({"assets":"ay3:abch"})",
        R"({"assets":[]})",
        R"({"name":"a\u0041"})",
        "{\"name\":\"a\nb\"}",
        R"({"name":"open)",
        R"({name:null})",
        R"({"a":{}})",
    };
    for (const char* text : bad) {
        SCOPED_TRACE(text);
        try {
            AssetManifest::parse(text, "./");
            // Reached only when parse returns, so accepted text fails the test; a throw of any
            // type other than runtime_error leaves the loop and fails it too.
            ADD_FAILURE() << "accepted";
        } catch (const std::runtime_error& e) {
            // rfind from position 0 returns 0 only when the message begins with the prefix.
            EXPECT_EQ(std::string(e.what()).rfind("Invalid asset manifest: ", 0), 0u) << e.what();
        }
    }
}

TEST(Assets, LibrariesAreFoundByNameUntilANullOneRemovesThem) {
    // Registering the same name again replaces the library, and registering nullptr removes it,
    // after which lookup gives null just as for a name never registered.
    const auto a = AssetLibrary::fromManifest(AssetManifest::parse("{}", "a/"));
    const auto b = AssetLibrary::fromManifest(AssetManifest::parse("{}", "b/"));
    EXPECT_EQ(a->rootPath(), "a/");
    Assets::registerLibrary("test-lib", a);
    EXPECT_EQ(Assets::getLibrary("test-lib"), a);
    Assets::registerLibrary("test-lib", b);
    EXPECT_EQ(Assets::getLibrary("test-lib"), b);
    Assets::registerLibrary("test-lib", nullptr);
    EXPECT_FALSE(Assets::getLibrary("test-lib"));
    EXPECT_FALSE(Assets::getLibrary("never-registered"));
}

// Progress comes once per library, 1/2 then 2/2, then one complete; the second load adds nothing
// to the log.
TEST(Preloader, LoadsLibrariesThenNamesWithProgressThenCompletesOnce) {
    std::vector<std::string> log;
    const auto first = AssetLibrary::fromManifest({});
    const auto named = AssetLibrary::fromManifest({});
    Assets::registerLibrary("preloaded", named);
    Preloader p;
    p.onProgress.add(
        [&](int loaded, int total) { log.push_back(std::to_string(loaded) + "/" + std::to_string(total)); });
    p.onComplete.add([&] { log.push_back("complete"); });
    p.addLibrary(first);
    p.addLibraryName("preloaded");
    p.load();
    p.load();
    EXPECT_EQ(log, (std::vector<std::string>{"1/2", "2/2", "complete"}));
    EXPECT_TRUE(p.complete() && first->loaded() && named->loaded());

    // With nothing added, load completes at once.
    Preloader nothing;
    nothing.onComplete.add([&] { log.push_back("nothing complete"); });
    nothing.load();
    EXPECT_EQ(log.back(), "nothing complete");

    // An unregistered name makes load throw and leaves the preloader not complete.
    Preloader missing;
    missing.addLibraryName("no-such-library");
    EXPECT_THROW(missing.load(), std::runtime_error);
    EXPECT_FALSE(missing.complete());
    // The registry is shared by every test, so the name is removed again here.
    Assets::registerLibrary("preloaded", nullptr);
}

TEST(DisplayPreloader, KeepsTheProgressAndCompletesOnceStarted) {
    DisplayPreloader d;
    int completions = 0;
    d.onComplete.add([&] { ++completions; });
    // update only stores the counts; completion waits for start, and a second start does not
    // complete again.
    d.update(1, 2);
    EXPECT_EQ(d.loaded(), 1);
    EXPECT_EQ(d.total(), 2);
    EXPECT_EQ(completions, 0);
    d.start();
    d.start();
    EXPECT_EQ(completions, 1);
}

TEST(Application, OneWindowFromTheFactoryThenItsLoop) {
    std::vector<WindowAttributes> made;
    Application app([&](const WindowAttributes& a) {
        made.push_back(a);
        return headless::createPlatform(a);
    });
    // exec is refused until a window exists.
    EXPECT_THROW(app.exec(), std::logic_error);
    WindowAttributes attrs;
    attrs.width = 320;
    Platform& window = app.createWindow(attrs);
    EXPECT_EQ(app.window(), &window);
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(made[0].width, 320);
    EXPECT_EQ(window.stage().stageWidth(), 320);
    // A second window is refused, as is a factory that returns no platform.
    EXPECT_THROW(app.createWindow(attrs), std::logic_error);
    // The frame handler ends the loop, and exec returns the code given to exit.
    window.stage().enterFrame.add([&] { window.exit(4); });
    EXPECT_EQ(app.exec(), 4);

    Application none([](const WindowAttributes&) { return std::unique_ptr<Platform>(); });
    EXPECT_THROW(none.createWindow({}), std::logic_error);
}

TEST(StageErrors, AnErrorFromADispatchIsRaisedPrintedAndThrownOnOtherThrowsPassUntouched) {
    auto p = headless::createPlatform();
    Stage& s = p->stage();
    std::vector<std::string> raised;
    s.uncaughtError.add([&](const UncaughtErrorEvent& e) { raised.push_back(e.error.what()); });
    s.keyDown.add([](const KeyboardEvent& e) {
        if (e.keyCode == 1) throw std::runtime_error("key failed");
        if (e.keyCode == 2) throw 7;
        if (e.keyCode == 4) throw std::runtime_error("name \x1b[2J");
        if (e.keyCode == 5) throw std::bad_alloc();
        if (e.keyCode == 6) throw heap::OutOfHeap("building the audio cache");
    });

    testing::internal::CaptureStdout();
    p->keyDown(1);
    // Key 3 throws nothing and does not hide key 1's error, which surfaces from frame rather than
    // keyDown.
    p->keyDown(3);
    try {
        p->frame();
        ADD_FAILURE() << "nothing thrown";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "key failed") << "the same error, thrown on";
    }
    // A thrown int is no exception object: it passes through without being raised or printed, as
    // the raised list and the output below show.
    p->keyDown(2);
    EXPECT_THROW(p->frame(), int);
    // What reaches the terminal acts on nothing, and running out of memory is said in words.
    p->keyDown(4);
    EXPECT_THROW(p->frame(), std::runtime_error);
    p->keyDown(5);
    EXPECT_THROW(p->frame(), std::bad_alloc);
    // One the heap's limit refused names what was being built.
    p->keyDown(6);
    EXPECT_THROW(p->frame(), heap::OutOfHeap);
    // The escape byte prints as the text \x1b while the raised list keeps the raw byte, and
    // bad_alloc prints as Out of memory but raises its own what() text.
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "key failed\nname \\x1b[2J\nOut of memory\nOut of memory while building the audio cache\n");
    EXPECT_EQ(raised, (std::vector<std::string>{"key failed", "name \x1b[2J", "std::bad_alloc",
                                                "Out of memory while building the audio cache"}));
}

}  // namespace
