#include "Main.hpp"

#include <fstream>
#include <iostream>
#include <iterator>
#include <system_error>
#include <utility>

#include "Instruct.hpp"
#include "WordProvider.hpp"
#include "plat/MovieClip.hpp"
#include "plat/Platform.hpp"
#include "plat/Stage.hpp"
#include "vek/Error.hpp"
#include "vek/PowerOff.hpp"
#include "vek/Resolution.hpp"
#include "vek/features/devtools/console/ConsoleFeature.hpp"
#include "vek/openfl/BIOS.hpp"
#include "vek/rom/Rom.hpp"

const std::map<std::string, std::string>& Main::metadata() {
    static const std::map<std::string, std::string> table{
        {"build", "2"},       {"company", "VEK"},
        {"file", "game"},     {"name", "Game"},
        {"packageName", "com.sample.quab"}, {"version", "1.0.0"},
    };
    return table;
}

plat::WindowAttributes Main::windowAttributes() {
    plat::WindowAttributes a;
    a.allowHighDPI = false;
    a.alwaysOnTop = false;
    a.borderless = false;
    a.element.reset();
    a.frameRate = 60;
    a.fullscreen = false;
    a.height = 720;
    a.hidden = false;
    a.maximized = false;
    a.minimized = false;
    a.parameters.clear();
    a.resizable = true;
    a.title = "Game";
    a.width = 768;
    a.x.reset();
    a.y.reset();
    a.context.antialiasing = 0;
    a.context.background = 0;
    a.context.colorDepth = 32;
    a.context.depth = true;
    a.context.hardware = true;
    a.context.stencil = true;
    a.context.type.reset();
    a.context.vsync = false;
    return a;
}

vek::VEK::Config Main::config(std::shared_ptr<vek::rom::Rom> rom) {
    vek::VEK::Config c;
    c.rom = std::move(rom);
    c.resolution = vek::Resolution::PIXELS(256, 240);
    c.features = std::vector<vek::features::FeatureClass>{
        vek::features::featureClass<vek::features::devtools::console::ConsoleFeature>()};
    c.main = [] { return std::make_shared<Instruct>(); };
    return c;
}

std::filesystem::path Main::executableDir(const char* argv0) {
    std::error_code ec;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec && !self.empty()) return self.parent_path();
    if (argv0 && *argv0) {
        const std::filesystem::path p = std::filesystem::absolute(argv0, ec);
        if (!ec) return p.parent_path();
    }
    return std::filesystem::current_path(ec);
}

std::filesystem::path Main::romPath(const std::filesystem::path& exeDir) {
    return (exeDir / kRomFile).lexically_normal();
}

std::shared_ptr<vek::rom::Rom> Main::loadRom(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw vek::Error("Cannot open " + path.string());
    const vek::Bytes file{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad()) throw vek::Error("Cannot read " + path.string());
    const vek::Bytes image = vek::rom::Rom::inflate(file);
    return vek::rom::Rom::fromBytes(image);
}

std::shared_ptr<Main> Main::start(plat::Stage& stage, const std::filesystem::path& exeDir) {
    std::shared_ptr<plat::DisplayObjectContainer> root =
        std::dynamic_pointer_cast<plat::MovieClip>(stage.getChildAt(0));
    if (!root) {
        root = std::make_shared<plat::MovieClip>();
        stage.addChild(root);
    }
    auto main = std::make_shared<Main>();
    root->addChild(main);
    main->boot(exeDir);
    return main;
}

int Main::run(plat::Platform& platform, const std::filesystem::path& exeDir) {
    try {
        return platform.run([&exeDir](plat::Stage& stage) { start(stage, exeDir); });
    } catch (const std::exception& e) {
        std::cout << e.what() << std::endl;
        throw;
    }
}

int Main::guard(const std::function<int()>& body, const MessageBoxFn& messageBox) {
    std::string text;
    try {
        return body();
    } catch (const vek::PowerOff& p) {
        return p.code;
    } catch (const std::exception& e) {
        text = e.what();
    } catch (const std::string& s) {
        text = s;
    } catch (const char* s) {
        text = s ? s : "null";
    } catch (...) {
        text = "null";
    }
    if (messageBox) messageBox("Error", text);
    return -1;
}

Main::Main() = default;

Main::~Main() = default;

void Main::boot(const std::filesystem::path& exeDir) {
    const std::filesystem::path path = romPath(exeDir);
    // The kernel, kept here, holds the BIOS; the BIOS's link back to this sprite must not own it.
    bios = std::make_shared<vek::openfl::BIOS>(
        std::shared_ptr<plat::DisplayObjectContainer>(std::shared_ptr<void>(), this), true);
    std::shared_ptr<vek::rom::Rom> rom = loadRom(path);
    vek = vek::VEK::boot(bios, config(rom));
    // After the boot: with a splash, the first scene's init comes later and sees both; without, it does not.
    if (const vek::Bytes* words = rom->data.find("russian.txt")) WordProvider::instance().init(*words);
    vek->defaultFont = rom->fonts.get("russian");
}
