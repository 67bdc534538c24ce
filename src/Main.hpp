#pragma once
// The game's start-up: the built-in window and application settings, the guard that turns an uncaught
// failure into the "Error" box, and Main itself, the sprite on the stage that reads "rom.bin" from the
// program's folder and boots the kernel with the game's configuration.
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "plat/Sprite.hpp"
#include "plat/WindowAttributes.hpp"
#include "vek/VEK.hpp"

namespace plat {
class Platform;
class Stage;
}  // namespace plat
namespace vek::openfl {
class BIOS;
}
namespace vek::rom {
class Rom;
}

class Main : public plat::Sprite {
public:
    static constexpr const char* kRomFile = "rom.bin";

    // The application metadata: build, company, file, name, packageName, version.
    static const std::map<std::string, std::string>& metadata();
    // The one window: "Game", 768 x 720 (three times the frame buffer), resizable, 60 frames a second.
    static plat::WindowAttributes windowAttributes();
    // The kernel configuration for a parsed ROM: 256 x 240 pixels, the console, Instruct first.
    static vek::VEK::Config config(std::shared_ptr<vek::rom::Rom> rom);

    // The folder of the running executable; argv0 serves only where the system cannot say.
    static std::filesystem::path executableDir(const char* argv0);
    // exeDir joined with "rom.bin", normalised.
    static std::filesystem::path romPath(const std::filesystem::path& exeDir);
    // Reads the whole file, inflates it as one zlib stream and parses the ROM. Throws vek::Error.
    static std::shared_ptr<vek::rom::Rom> loadRom(const std::filesystem::path& path);

    // What the platform calls once its stage is ready: puts a Main on the root clip (the stage's first
    // child when that is a clip, else a new clip) and boots it. Throws whatever the boot throws.
    static std::shared_ptr<Main> start(plat::Stage& stage, const std::filesystem::path& exeDir);
    // start on that platform, then its frame loop; the loop's exit code. A failure is printed on standard
    // output, then passed on.
    static int run(plat::Platform& platform, const std::filesystem::path& exeDir);

    using MessageBoxFn = std::function<void(const std::string& caption, const std::string& text)>;
    // Runs body; a PowerOff returns its code, any other failure shows the box "Error" with its text
    // ("null" for a thrown value with none) and returns -1.
    static int guard(const std::function<int()>& body, const MessageBoxFn& messageBox);

    Main();
    ~Main() override;

    // Must be on the stage first: the BIOS listens to it. Reads the ROM, boots the kernel, then fills the
    // word source and sets the default font to "russian".
    void boot(const std::filesystem::path& exeDir);

    std::shared_ptr<vek::openfl::BIOS> bios;
    std::shared_ptr<vek::VEK> vek;
};
