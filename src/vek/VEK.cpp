/*
 * Boots and drives the kernel. boot builds the kernel under a shared_ptr with a weak self
 * reference. runBoot then resets the per-boot state, creates the input devices with listeners that
 * forward to the current scene, checks the ROM and BIOS, and asks the BIOS for a frame buffer and
 * storage. It then picks a default font, enables the features and calls reset. The BIOS then calls
 * update and render each frame, and render also measures the frame time. setScene and popScene
 * keep a history of covered scenes beside a stack of result callbacks.
 */
#include "vek/VEK.hpp"

#include <utility>

#include "vek/Error.hpp"
#include "vek/Palette.hpp"
#include "vek/PowerOff.hpp"
#include "vek/Scene.hpp"
#include "vek/audio/AudioBufferCache.hpp"
#include "vek/audio/AudioMixer.hpp"
#include "vek/bios/BIOS.hpp"
#include "vek/display/FrameBuffer.hpp"
#include "vek/extra/Splash.hpp"
#include "vek/input/Controller.hpp"
#include "vek/input/Keyboard.hpp"
#include "vek/input/Mouse.hpp"
#include "vek/rom/Rom.hpp"
#include "vek/storage/IStorage.hpp"
#include "vek/text/Font.hpp"
#include "vek/text/Textmap.hpp"
#include "vek/tiles/Tilemap.hpp"
#include "vek/tiles/Tileset.hpp"
#include "vek/tools/Numbers.hpp"
#include "vek/tools/ResolutionTools.hpp"

namespace vek {

namespace {
constexpr const char* kFallbackFont = "kernal";

// Hooks are called through a copy so that a hook may replace itself while it runs.
void call(const Scene::Hook& hook) {
    if (auto h = hook) h();
}

template <class E>
// The scene is taken by value: a hook that pops or replaces its own scene keeps it alive until it returns.
void deliver(std::shared_ptr<Scene> scene, std::function<void(const E&)> Scene::*hook, const E& event) {
    if (!scene) return;  // no current scene: the event is dropped
    // As in call, the hook is copied before it runs, so it may replace itself.
    if (auto h = (*scene).*hook) h(event);
}

// The division is done in doubles and rounded up, so a partly covered tile still counts:
// cover(100, 8) is 12.5, which gives 13.
int cover(int screen, int tileSize) { return tools::ceilToInt(static_cast<double>(screen) / tileSize); }
}  // namespace

VEK::VEK() = default;
VEK::~VEK() = default;

std::shared_ptr<VEK> VEK::boot(std::shared_ptr<bios::BIOS> bios, Config config) {
    // new is used instead of make_shared because the constructor is private.
    std::shared_ptr<VEK> kernel(new VEK());
    // self_ must be set before runBoot, because bios->connect receives it. If runBoot throws, the
    // only owner goes away and that reference expires.
    kernel->self_ = kernel;
    kernel->runBoot(std::move(bios), std::move(config));
    return kernel;
}

void VEK::runBoot(std::shared_ptr<bios::BIOS> bios_, Config config_) {
    // Puts every per-boot field into its starting state before anything is built.
    _sceneResultCb.clear();
    _sceneHistory.clear();
    prevFrameTime.reset();
    features.clear();
    lastFrameTime = 0;
    renderHooks = {};

    for (int player = 1; player <= 4; ++player) controllers[player] = std::make_shared<input::Controller>(player);

    config = std::move(config_);
    resolution = config.resolution;

    // Input reaches whatever scene is current when it arrives. These listeners come first on every
    // device, so a feature listening later sees each event after the scene did.
    for (auto& [player, controller] : controllers) {
        controller->listen([this](const input::ControllerEvent& e) { deliver(_scene, &Scene::controllerEvent, e); });
    }
    // The keyboard looks up a player's controller through this function and gets null for any
    // number outside 1..4.
    keyboard = std::make_shared<input::Keyboard>([this](int player) -> input::Controller* {
        const auto it = controllers.find(player);
        return it == controllers.end() ? nullptr : it->second.get();
    });
    keyboard->listen([this](const input::KeyboardEvent& e) { deliver(_scene, &Scene::keyboardEvent, e); });
    // Until the frame buffer exists, the mouse sees a screen of 0 by 0, because width and height
    // check for a null frame buffer.
    mouse = std::make_shared<input::Mouse>([this] { return std::pair{width(), height()}; });
    mouse->listen([this](const input::MouseEvent& e) { deliver(_scene, &Scene::mouseEvent, e); });

    rom = config.rom;
    if (!rom) throw Error("No ROM in the configuration");
    const auto size = tools::ResolutionTools::pixelSize(config.resolution);

    bios = std::move(bios_);
    if (!bios) throw Error("No BIOS");
    // connect runs before the BIOS is asked for the frame buffer and storage.
    bios->connect(self_);

    frameBuffer = bios->createFrameBuffer(size.width, size.height, rom->palette);
    if (!frameBuffer) throw Error("The BIOS made no frame buffer");
    storage = bios->createStorage();
    // The cache must exist before reset attaches the first scene, because setVek shares it with
    // each scene's mixer.
    audioBufferCache = std::make_shared<audio::AudioBufferCache>(*this);

    // Font choice: the font named "kernal", else the first entry the font table yields, else none.
    // With no font, createTextmap called without a font throws.
    if (const auto* kernal = rom->fonts.find(kFallbackFont)) {
        defaultFont = *kernal;
    } else if (!rom->fonts.empty()) {
        defaultFont = rom->fonts.begin()->second;  // ROM order
    } else {
        defaultFont = nullptr;
    }

    // Features are enabled before reset, so they already exist when the first scene's init and
    // enter run, and their input listeners come after the scene's listeners.
    if (config.features) enable(*config.features);
    reset();
}

void VEK::reset() {
    // With the logo sprite, the first scene is wrapped in the splash, so main is required. Without
    // the sprite, a missing main leaves no current scene, which update and render both tolerate.
    if (rom->sprites.exists(extra::Splash::kLogoSprite)) {
        if (!config.main) throw Error("No first scene to show after the splash");
        auto first = config.main();
        setScene(std::make_shared<extra::Splash>(std::move(first)));
    } else if (config.main) {
        setScene(config.main());
    }
}

void VEK::update(double dt) {
    auto current = _scene;  // the scene may replace itself during its update
    if (current) current->update(dt);
}

void VEK::render() {
    // The local copy keeps the frame buffer alive for the whole frame even if a hook replaces the
    // member.
    auto fb = frameBuffer;
    fb->beginFrame();
    // The length is re-read on each pass and each hook is copied, so a hook may add hooks during
    // the frame. Empty hooks are skipped.
    for (std::size_t i = 0; i < renderHooks.before.size(); ++i) {
        auto hook = renderHooks.before[i];
        if (hook) hook(*this, *fb);
    }
    if (auto current = _scene) current->render(*fb);
    for (std::size_t i = 0; i < renderHooks.after.size(); ++i) {
        auto hook = renderHooks.after[i];
        if (hook) hook(*this, *fb);
    }
    fb->endFrame();

    // The timer is in milliseconds, and a reading of 0 or less counts as 0 s. The first render
    // only records the time, so lastFrameTime stays 0 until the second. Readings of 1000 and 1016
    // then give 0.016 s.
    const std::int64_t ms = bios->getTimer();
    const double seconds = ms > 0 ? static_cast<double>(ms) / 1000.0 : 0.0;
    if (prevFrameTime) lastFrameTime = seconds - *prevFrameTime;
    prevFrameTime = seconds;
}

std::shared_ptr<Scene> VEK::setScene(std::shared_ptr<Scene> scene, bool replace, ResultCallback resultCb) {
    // Taking a copy keeps the previous scene alive while its leave hook runs. With replace set,
    // that scene is dropped instead of being kept on the history.
    if (auto previous = _scene) {
        call(previous->leave);
        if (previous->audioMixer) previous->audioMixer->pause();
        if (!replace) _sceneHistory.push_back(previous);
    }
    // _scene is set before init and enter run, so those hooks already see the new scene as current
    // and may call setScene again.
    _scene = scene;
    if (scene) {
        // A null vek marks a scene that has never been attached, so init runs only on its first
        // visit.
        if (!scene->vek) {
            scene->setVek(*this);
            call(scene->init);
        }
        call(scene->enter);
        if (scene->audioMixer) scene->audioMixer->resume();
    }
    // The history grows only when an earlier scene was covered, but this stack grows on every
    // call. The first setScene therefore leaves one callback and an empty history.
    _sceneResultCb.push_back(std::move(resultCb));
    return _scene;
}

void VEK::popScene(const std::any& result) {
    // With an empty history nothing changes, and the callback stack is left as it was.
    if (_sceneHistory.empty()) return;
    auto scene = _sceneHistory.back();
    _sceneHistory.pop_back();
    if (!scene) return;
    // The restored scene was attached when it was first shown, so only enter runs here, not init.
    _scene = scene;
    call(scene->enter);
    if (scene->audioMixer) scene->audioMixer->resume();
    if (_sceneResultCb.empty()) return;
    // The callback comes off the stack before it runs, so a callback that calls setScene or
    // popScene sees the stack without itself.
    auto cb = std::move(_sceneResultCb.back());
    _sceneResultCb.pop_back();
    if (cb) cb(result);
}

void VEK::enable(const std::vector<features::FeatureClass>& classes) {
    for (std::size_t i = 0; i < classes.size(); ++i) {
        const auto cls = classes[i];
        // A class without a factory is still registered with a null feature, so hasFeature reports
        // true while getFeature returns null. A repeated name replaces the earlier entry.
        features[cls.name] = cls.make ? cls.make() : nullptr;
        // Each feature is enabled as soon as it is stored, so a later feature's enable can already
        // find the earlier ones.
        if (auto f = features[cls.name]) f->enable(*this);
    }
}

std::shared_ptr<features::Feature> VEK::getFeature(std::string_view name) const {
    const auto it = features.find(std::string(name));
    return it == features.end() ? nullptr : it->second;
}

bool VEK::hasFeature(std::string_view name) const { return features.count(std::string(name)) > 0; }

void VEK::poweroff() { throw PowerOff{0}; }

int VEK::width() const { return frameBuffer ? frameBuffer->width() : 0; }
int VEK::height() const { return frameBuffer ? frameBuffer->height() : 0; }

std::shared_ptr<text::Font> VEK::createFont(std::optional<std::string> name, std::shared_ptr<tiles::Tileset> tileset,
                                            std::u16string characters, int firstTileIndex) {
    auto font =
        std::make_shared<text::Font>(name.value_or(""), std::move(tileset), std::move(characters), firstTileIndex);
    // An unnamed font gets an empty name and stays out of the ROM's font table.
    if (name) rom->fonts.set(*name, font);
    return font;
}

std::shared_ptr<tiles::Tileset> VEK::createTileset(std::optional<std::string> name, int hTiles, int vTiles,
                                                   int tileSize) {
    // The Tileset constructor takes the tile size first, while this function takes it last.
    auto tileset = std::make_shared<tiles::Tileset>(tileSize, hTiles, vTiles);
    if (name) rom->tilesets.set(*name, tileset);
    return tileset;
}

std::shared_ptr<tiles::Tilemap> VEK::createTilemap(std::optional<std::string> name,
                                                   std::shared_ptr<tiles::Tileset> tileset, std::optional<int> hTiles,
                                                   std::optional<int> vTiles, std::shared_ptr<ColorMap> colorMap) {
    if (!tileset) throw Error("No tileset for the tile map");
    // Only an empty optional falls back to cover, so an explicit 0 is used as given. With a screen
    // 320 pixels wide and 16-pixel tiles, the default is 20 columns.
    const int h = hTiles ? *hTiles : cover(width(), tileset->tileSize);
    const int v = vTiles ? *vTiles : cover(height(), tileset->tileSize);
    auto tilemap =
        std::make_shared<tiles::Tilemap>(std::move(tileset), h, v, std::nullopt, std::nullopt, std::move(colorMap));
    if (name) rom->tilemaps.set(*name, tilemap);
    return tilemap;
}

std::shared_ptr<text::Textmap> VEK::createTextmap(std::shared_ptr<text::Font> font, std::optional<int> columns,
                                                  std::optional<int> rows, std::shared_ptr<ColorMap> colorMap) {
    // A null font falls back to the defaultFont that runBoot chose from the ROM.
    if (!font) font = defaultFont;
    if (!font) throw Error("No default font");
    // Default sizes come from the font's own tileset: an 8-pixel font on a 320 by 200 screen gives
    // 40 by 25.
    const int tileSize = font->tileset->tileSize;
    const int h = columns ? *columns : cover(width(), tileSize);
    const int v = rows ? *rows : cover(height(), tileSize);
    // The text map receives the font's tileset, characters and first tile index rather than the
    // font object itself.
    return std::make_shared<text::Textmap>(font->tileset, h, v, font->characters, font->firstTileIndex,
                                           std::move(colorMap));
}

}  // namespace vek
