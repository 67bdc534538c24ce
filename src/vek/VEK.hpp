#pragma once
// The kernel: the one object that models the fixed machine. Booted once on a BIOS with a
// configuration, it owns the ROM, the screen, the input devices, the sound buffers, the features and
// the scene stack, and is driven by the BIOS through update and render once per platform frame.
#include <any>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "vek/Resolution.hpp"
#include "vek/features/Feature.hpp"

namespace vek {

class ColorMap;
class Scene;
namespace audio {
class AudioBufferCache;
}
namespace bios {
class BIOS;
}
namespace display {
class FrameBuffer;
}
namespace input {
class Controller;
class Keyboard;
class Mouse;
}  // namespace input
namespace rom {
class Rom;
}
namespace storage {
class IStorage;
}
namespace text {
class Font;
class Textmap;
}  // namespace text
namespace tiles {
class Tilemap;
class Tileset;
}  // namespace tiles

class VEK {
public:
    static constexpr const char* VERSION = "0.1.0";

    struct Config {
        std::shared_ptr<rom::Rom> rom;                                // required
        Resolution resolution;                                        // required
        std::optional<std::vector<features::FeatureClass>> features;  // each enabled at boot
        std::function<std::shared_ptr<Scene>()> main;                 // builds the first scene
    };
    using RenderHook = std::function<void(VEK& vek, display::FrameBuffer& frameBuffer)>;
    struct RenderHooks {
        std::vector<RenderHook> before;
        std::vector<RenderHook> after;
    };
    // Called by popScene with its result; the game passes none.
    using ResultCallback = std::function<void(const std::any& result)>;

    // Builds the kernel, then runs the boot sequence on it. Any failure (a BIOS operation, a feature,
    // the first scene) propagates and the kernel is gone, which the BIOS sees as an expired reference.
    static std::shared_ptr<VEK> boot(std::shared_ptr<bios::BIOS> bios, Config config);

    ~VEK();
    VEK(const VEK&) = delete;
    VEK& operator=(const VEK&) = delete;

    Config config;
    std::map<int, std::shared_ptr<input::Controller>> controllers;  // players 1 to 4
    std::shared_ptr<input::Keyboard> keyboard;
    std::shared_ptr<input::Mouse> mouse;
    Resolution resolution;
    std::shared_ptr<bios::BIOS> bios;
    std::shared_ptr<storage::IStorage> storage;  // null on a BIOS without storage
    RenderHooks renderHooks;
    double lastFrameTime = 0;  // seconds between the ends of the two latest renders
    std::shared_ptr<rom::Rom> rom;
    std::shared_ptr<text::Font> defaultFont;  // used by createTextmap when no font is given
    std::shared_ptr<audio::AudioBufferCache> audioBufferCache;
    std::map<std::string, std::shared_ptr<features::Feature>> features;  // by dotted class name
    std::optional<double> prevFrameTime;                                 // seconds, at the end of the previous render
    std::shared_ptr<display::FrameBuffer> frameBuffer;

    // Sets the first scene: the splash when the ROM has "vek_logo", else config.main's scene, else none.
    void reset();
    void update(double dt);
    // beginFrame, the "before" hooks, the current scene, the "after" hooks, endFrame, frame time.
    void render();

    // Leaves and pauses the current scene (kept on the history unless replace), makes the new one
    // current (attaching it and running init the first time), enters it and resumes its mixer.
    // Every call pushes its callback, an empty one included. Returns the current scene.
    std::shared_ptr<Scene> setScene(std::shared_ptr<Scene> scene, bool replace = false, ResultCallback resultCb = {});
    // Returns to the last scene on the history; nothing at all when the history is empty. The scene
    // left is neither left nor paused. Callbacks pair with scenes by stack position only.
    void popScene(const std::any& result = {});

    void enable(const std::vector<features::FeatureClass>& classes);
    template <class T>
    std::shared_ptr<T> feature() const {
        return std::dynamic_pointer_cast<T>(getFeature(T::kClassName));
    }
    std::shared_ptr<features::Feature> getFeature(std::string_view name) const;
    bool hasFeature() const { return false; }
    bool hasFeature(std::string_view name) const;
    template <class T>
    bool hasFeature() const {
        return hasFeature(std::string_view(T::kClassName));
    }

    // Ends the process with exit code 0 by unwinding to the program's top level (throws PowerOff).
    [[noreturn]] void poweroff();

    const std::shared_ptr<Scene>& scene() const { return _scene; }
    int width() const;
    int height() const;

    // Named assets are stored in the ROM's tables under that name.
    std::shared_ptr<text::Font> createFont(std::optional<std::string> name, std::shared_ptr<tiles::Tileset> tileset,
                                           std::u16string characters, int firstTileIndex = 0);
    std::shared_ptr<tiles::Tileset> createTileset(std::optional<std::string> name, int hTiles, int vTiles,
                                                  int tileSize);
    // Missing counts cover the screen: ceil(screen size / tile size).
    std::shared_ptr<tiles::Tilemap> createTilemap(std::optional<std::string> name,
                                                  std::shared_ptr<tiles::Tileset> tileset,
                                                  std::optional<int> hTiles = std::nullopt,
                                                  std::optional<int> vTiles = std::nullopt,
                                                  std::shared_ptr<ColorMap> colorMap = nullptr);
    // The font defaults to defaultFont; with neither, throws "No default font". Not stored in the ROM.
    std::shared_ptr<text::Textmap> createTextmap(std::shared_ptr<text::Font> font = nullptr,
                                                 std::optional<int> columns = std::nullopt,
                                                 std::optional<int> rows = std::nullopt,
                                                 std::shared_ptr<ColorMap> colorMap = nullptr);

    const std::vector<std::shared_ptr<Scene>>& sceneHistory() const { return _sceneHistory; }
    const std::vector<ResultCallback>& sceneResultCallbacks() const { return _sceneResultCb; }

private:
    VEK();
    void runBoot(std::shared_ptr<bios::BIOS> bios, Config config);
    std::weak_ptr<VEK> self_;

    std::vector<std::shared_ptr<Scene>> _sceneHistory;
    std::shared_ptr<Scene> _scene;
    std::vector<ResultCallback> _sceneResultCb;
};

}  // namespace vek
