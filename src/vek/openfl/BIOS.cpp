#include "vek/openfl/BIOS.hpp"

#include <algorithm>
#include <utility>

#include "plat/Platform.hpp"
#include "plat/Stage.hpp"
#include "vek/Error.hpp"
#include "vek/VEK.hpp"
#include "vek/input/Keyboard.hpp"
#include "vek/input/Mouse.hpp"
#include "vek/input/MouseButton.hpp"
#include "vek/openfl/AudioBuffer.hpp"
#include "vek/openfl/AudioMixer.hpp"
#include "vek/text/Utf16.hpp"
#include "vek/tools/Numbers.hpp"

namespace vek::openfl {

namespace {
enum List { kEnterFrame, kKeyDown, kTextInput, kKeyUp, kMouseMove, kMouseDown, kMouseUp, kResize };
}

BIOS::BIOS(std::shared_ptr<plat::DisplayObjectContainer> container_, bool autosize_)
    : bios::BIOS("OpenFL"), container(std::move(container_)), autosize(autosize_) {
    platform_ = plat::Platform::current();
    if (!platform_) throw Error("No platform is running");
    stage_ = container ? container->stage() : nullptr;
    if (!stage_) throw Error("The BIOS container is not on the stage");
    listeners_.push_back({kEnterFrame, stage_->enterFrame.add([this] { onEnterFrame(); })});
}

BIOS::~BIOS() { removeListeners(); }

void BIOS::removeListeners() {
    // The stage belongs to the platform: touch it only while that platform still runs.
    if (plat::Platform::current() != platform_ || &platform_->stage() != stage_) return;
    plat::Stage& s = *stage_;
    for (const Added& a : listeners_) {
        switch (a.list) {
            case kEnterFrame: s.enterFrame.remove(a.id); break;
            case kKeyDown: s.keyDown.remove(a.id); break;
            case kTextInput: s.textInput.remove(a.id); break;
            case kKeyUp: s.keyUp.remove(a.id); break;
            case kMouseMove: s.mouseMove.remove(a.id); break;
            case kMouseDown: s.mouseDown.remove(a.id); break;
            case kMouseUp: s.mouseUp.remove(a.id); break;
            case kResize: s.resize.remove(a.id); break;
        }
    }
    listeners_.clear();
}

void BIOS::connect(std::weak_ptr<VEK> kernel) {
    vek = kernel;
    plat::Stage& s = *stage_;
    // Each listener holds the kernel it was given; an expired one (a boot that failed) is ignored.
    listeners_.push_back({kKeyDown, s.keyDown.add([kernel](const plat::KeyboardEvent& e) {
                              if (auto k = kernel.lock()) k->keyboard->keyDown(e.keyCode);
                          })});
    listeners_.push_back({kTextInput, s.textInput.add([kernel](const plat::TextEvent& e) {
                              if (auto k = kernel.lock()) k->keyboard->input(utf8ToU16(e.text));
                          })});
    listeners_.push_back({kKeyUp, s.keyUp.add([kernel](const plat::KeyboardEvent& e) {
                              if (auto k = kernel.lock()) k->keyboard->keyUp(e.keyCode);
                          })});
    listeners_.push_back({kMouseMove, s.mouseMove.add([this, kernel](const plat::MouseEvent& e) {
                              int x, y;
                              auto k = kernel.lock();
                              if (k && framePoint(e, x, y)) k->mouse->moveTo(x, y);
                          })});
    listeners_.push_back({kMouseDown, s.mouseDown.add([this, kernel](const plat::MouseEvent& e) {
                              int x, y;
                              auto k = kernel.lock();
                              if (k && framePoint(e, x, y)) k->mouse->push(input::MouseButton::LEFT, x, y);
                          })});
    listeners_.push_back({kMouseUp, s.mouseUp.add([this, kernel](const plat::MouseEvent& e) {
                              int x, y;
                              auto k = kernel.lock();
                              if (k && framePoint(e, x, y)) k->mouse->release(input::MouseButton::LEFT, x, y);
                          })});
    if (autosize) listeners_.push_back({kResize, s.resize.add([this] { resize(); })});
    lastTime = getTimer();
    if (autosize) resize();
}

bool BIOS::framePoint(const plat::MouseEvent& e, int& x, int& y) const {
    if (!bitmap) return false;
    const plat::Point p = bitmap->globalToLocal({e.localX, e.localY});
    x = tools::truncToInt(p.x);
    y = tools::truncToInt(p.y);
    return true;
}

std::shared_ptr<audio::IAudioBuffer> BIOS::createAudioBuffer(audio::IAudioStream& stream) {
    return std::make_shared<AudioBuffer>(stream);
}

std::shared_ptr<audio::AudioMixer> BIOS::createAudioMixer() { return std::make_shared<AudioMixer>(); }

std::shared_ptr<display::FrameBuffer> BIOS::createFrameBuffer(int width, int height, std::shared_ptr<Palette> palette) {
    frameBuffer = std::make_shared<FrameBuffer>(width, height, std::move(palette));
    bitmap = std::make_shared<plat::Bitmap>(frameBuffer->bitmapData, false);
    container->addChild(bitmap);
    if (autosize) resize();
    return frameBuffer;
}

std::shared_ptr<storage::IStorage> BIOS::createStorage() { return nullptr; }

std::int64_t BIOS::getTimer() { return platform_->getTimer(); }

void BIOS::onEnterFrame() {
    // Held for the whole step: a scene may replace almost anything, but not the kernel.
    const std::shared_ptr<VEK> kernel = vek.lock();
    if (!kernel) return;
    const std::int64_t now = getTimer();
    kernel->update(static_cast<double>(now - lastTime) / 1000.0);
    kernel->render();
    lastTime = now;
}

void BIOS::resize() {
    if (!bitmap || !frameBuffer) return;
    const double stageW = stage_->stageWidth(), stageH = stage_->stageHeight();
    const double scale = std::min(stageW / frameBuffer->width(), stageH / frameBuffer->height());
    bitmap->setWidth(frameBuffer->width() * scale);
    bitmap->setHeight(frameBuffer->height() * scale);
    bitmap->x = (stageW - bitmap->width()) * 0.5;
    bitmap->y = (stageH - bitmap->height()) * 0.5;
}

}  // namespace vek::openfl
