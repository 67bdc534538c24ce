/*
 * Runs a scene's frame and its one-time attachment. update and render walk their lists by index,
 * and setVek takes the kernel, a mixer from the BIOS and a clear colour from the ROM palette.
 */
#include "vek/Scene.hpp"

#include "vek/Palette.hpp"
#include "vek/VEK.hpp"
#include "vek/audio/AudioMixer.hpp"
#include "vek/bios/BIOS.hpp"
#include "vek/display/FrameBuffer.hpp"
#include "vek/rom/Rom.hpp"

namespace vek {

// Each hook starts as a do-nothing lambda rather than an empty std::function, so a hook can be
// called without first checking whether it is set.
Scene::Scene()
    : enter([] {}),
      init([] {}),
      leave([] {}),
      controllerEvent([](const input::ControllerEvent&) {}),
      keyboardEvent([](const input::KeyboardEvent&) {}),
      mouseEvent([](const input::MouseEvent&) {}) {}

Scene::~Scene() = default;

void Scene::update(double dt) {
    for (std::size_t i = 0; i < updateList.size(); ++i) {
        auto entry = updateList[i];  // keeps it alive if it leaves the list during its own update
        entry->update(dt);
    }
}

void Scene::render(display::FrameBuffer& frameBuffer) {
    if (clearColorIndex) frameBuffer.clear(*clearColorIndex);
    for (std::size_t i = 0; i < renderList.size(); ++i) {
        // The entry is copied, as in update, so an entry that removes itself during render stays
        // alive until it returns.
        auto entry = renderList[i];
        entry->render(frameBuffer);
    }
}

VEK* Scene::setVek(VEK& kernel) {
    // VEK::setScene checks vek itself before calling this and before running init. A second call
    // therefore makes no new mixer and leaves the clear colour unchanged.
    if (vek) return vek;
    vek = &kernel;
    audioMixer = kernel.bios->createAudioMixer();
    if (audioMixer) audioMixer->audioBufferCache = kernel.audioBufferCache;
    const auto& palette = kernel.rom->palette;
    // A ROM without a palette clears with index 0.
    clearColorIndex = palette ? palette->darkestIndex() : 0;
    return vek;
}

}  // namespace vek
