/*
 * Joins the kernel to the platform. The constructor finds the running platform and the container's
 * stage and subscribes to enterFrame. connect then sends the stage's key, text and mouse events to
 * the kernel's keyboard and mouse, and from then on each enterFrame updates and renders the
 * kernel. createFrameBuffer puts the frame buffer's bitmap into the container, and with autosize
 * the bitmap is refitted on every later stage resize. Audio comes from OpenFL buffers and mixers,
 * and no storage is offered.
 */
#include "vek/openfl/BIOS.hpp"

#include <algorithm>
#include <utility>

#include "plat/Heap.hpp"
#include "plat/Keyboard.hpp"
#include "plat/Platform.hpp"
#include "plat/Stage.hpp"
#include "vek/Error.hpp"
#include "vek/VEK.hpp"
#include "vek/input/Key.hpp"
#include "vek/input/Keyboard.hpp"
#include "vek/input/Mouse.hpp"
#include "vek/input/MouseButton.hpp"
#include "vek/openfl/AudioBuffer.hpp"
#include "vek/openfl/AudioMixer.hpp"
#include "vek/text/Utf16.hpp"
#include "vek/tools/Numbers.hpp"

namespace vek::openfl {

// The BIOS hands the platform's key codes to the kernel unchanged, so the two tables must agree code for code.
namespace {
namespace K = plat::Keyboard;
using input::Key;
static_assert(Key::BACKSPACE == K::BACKSPACE);
static_assert(Key::TAB == K::TAB);
static_assert(Key::ENTER == K::ENTER);
static_assert(Key::SHIFT == K::SHIFT);
static_assert(Key::CTRL == K::CONTROL);
static_assert(Key::ALT == K::ALTERNATE);
static_assert(Key::PAUSE_BREAK == K::PAUSE);
static_assert(Key::CAPS_LOCK == K::CAPS_LOCK);
static_assert(Key::ESCAPE == K::ESCAPE);
static_assert(Key::SPACE == K::SPACE);
static_assert(Key::PGUP == K::PAGE_UP);
static_assert(Key::PGDOWN == K::PAGE_DOWN);
static_assert(Key::END == K::END);
static_assert(Key::HOME == K::HOME);
static_assert(Key::LEFT == K::LEFT);
static_assert(Key::UP == K::UP);
static_assert(Key::RIGHT == K::RIGHT);
static_assert(Key::DOWN == K::DOWN);
static_assert(Key::INSERT == K::INSERT);
static_assert(Key::DELETE == K::DELETE);
static_assert(Key::LEFT_WINDOW_KEY == K::LEFT_WINDOW);
static_assert(Key::RIGHT_WINDOW_KEY == K::RIGHT_WINDOW);
static_assert(Key::CONTEXT_MENU == K::CONTEXT_MENU);
static_assert(Key::NUMPAD_MULT == K::NUMPAD_MULTIPLY);
static_assert(Key::NUMPAD_ADD == K::NUMPAD_ADD);
static_assert(Key::NUMPAD_ENTER == K::NUMPAD_ENTER);
static_assert(Key::NUMPAD_SUB == K::NUMPAD_SUBTRACT);
static_assert(Key::NUMPAD_DOT == K::NUMPAD_DECIMAL);
static_assert(Key::NUMPAD_DIV == K::NUMPAD_DIVIDE);
static_assert(Key::NUM_LOCK == K::NUM_LOCK);
static_assert(Key::SCROLL_LOCK == K::SCROLL_LOCK);
static_assert(Key::QWERTY_SEMICOLON == K::SEMICOLON);
static_assert(Key::QWERTY_EQUALS == K::EQUAL);
static_assert(Key::QWERTY_COMMA == K::COMMA);
static_assert(Key::QWERTY_MINUS == K::MINUS);
static_assert(Key::QWERTY_PERIOD == K::PERIOD);
static_assert(Key::QWERTY_SLASH == K::SLASH);
static_assert(Key::QWERTY_TILDE == K::BACKQUOTE);
static_assert(Key::QWERTY_BRACKET_LEFT == K::LEFTBRACKET);
static_assert(Key::QWERTY_BACKSLASH == K::BACKSLASH);
static_assert(Key::QWERTY_BRACKET_RIGHT == K::RIGHTBRACKET);
static_assert(Key::QWERTY_QUOTE == K::QUOTE);
static_assert(Key::INTL_BACKSLASH == K::INTL_BACKSLASH);
// Digits, numpad digits, letters and function keys are checked as runs from their first code, so
// each run must also be contiguous in the platform table.
static_assert(Key::NUMBER_0 == K::NUMBER_0 + 0);
static_assert(Key::NUMBER_1 == K::NUMBER_0 + 1);
static_assert(Key::NUMBER_2 == K::NUMBER_0 + 2);
static_assert(Key::NUMBER_3 == K::NUMBER_0 + 3);
static_assert(Key::NUMBER_4 == K::NUMBER_0 + 4);
static_assert(Key::NUMBER_5 == K::NUMBER_0 + 5);
static_assert(Key::NUMBER_6 == K::NUMBER_0 + 6);
static_assert(Key::NUMBER_7 == K::NUMBER_0 + 7);
static_assert(Key::NUMBER_8 == K::NUMBER_0 + 8);
static_assert(Key::NUMBER_9 == K::NUMBER_0 + 9);
static_assert(Key::NUMPAD_0 == K::NUMPAD_0 + 0);
static_assert(Key::NUMPAD_1 == K::NUMPAD_0 + 1);
static_assert(Key::NUMPAD_2 == K::NUMPAD_0 + 2);
static_assert(Key::NUMPAD_3 == K::NUMPAD_0 + 3);
static_assert(Key::NUMPAD_4 == K::NUMPAD_0 + 4);
static_assert(Key::NUMPAD_5 == K::NUMPAD_0 + 5);
static_assert(Key::NUMPAD_6 == K::NUMPAD_0 + 6);
static_assert(Key::NUMPAD_7 == K::NUMPAD_0 + 7);
static_assert(Key::NUMPAD_8 == K::NUMPAD_0 + 8);
static_assert(Key::NUMPAD_9 == K::NUMPAD_0 + 9);
static_assert(Key::A == K::A + 0);
static_assert(Key::B == K::A + 1);
static_assert(Key::C == K::A + 2);
static_assert(Key::D == K::A + 3);
static_assert(Key::E == K::A + 4);
static_assert(Key::F == K::A + 5);
static_assert(Key::G == K::A + 6);
static_assert(Key::H == K::A + 7);
static_assert(Key::I == K::A + 8);
static_assert(Key::J == K::A + 9);
static_assert(Key::K == K::A + 10);
static_assert(Key::L == K::A + 11);
static_assert(Key::M == K::A + 12);
static_assert(Key::N == K::A + 13);
static_assert(Key::O == K::A + 14);
static_assert(Key::P == K::A + 15);
static_assert(Key::Q == K::A + 16);
static_assert(Key::R == K::A + 17);
static_assert(Key::S == K::A + 18);
static_assert(Key::T == K::A + 19);
static_assert(Key::U == K::A + 20);
static_assert(Key::V == K::A + 21);
static_assert(Key::W == K::A + 22);
static_assert(Key::X == K::A + 23);
static_assert(Key::Y == K::A + 24);
static_assert(Key::Z == K::A + 25);
static_assert(Key::F1 == K::F1 + 0);
static_assert(Key::F2 == K::F1 + 1);
static_assert(Key::F3 == K::F1 + 2);
static_assert(Key::F4 == K::F1 + 3);
static_assert(Key::F5 == K::F1 + 4);
static_assert(Key::F6 == K::F1 + 5);
static_assert(Key::F7 == K::F1 + 6);
static_assert(Key::F8 == K::F1 + 7);
static_assert(Key::F9 == K::F1 + 8);
static_assert(Key::F10 == K::F1 + 9);
static_assert(Key::F11 == K::F1 + 10);
static_assert(Key::F12 == K::F1 + 11);
static_assert(Key::F13 == K::F1 + 12);
static_assert(Key::F14 == K::F1 + 13);
static_assert(Key::F15 == K::F1 + 14);
static_assert(Key::F16 == K::F1 + 15);
static_assert(Key::F17 == K::F1 + 16);
static_assert(Key::F18 == K::F1 + 17);
static_assert(Key::F19 == K::F1 + 18);
static_assert(Key::F20 == K::F1 + 19);
static_assert(Key::F21 == K::F1 + 20);
static_assert(Key::F22 == K::F1 + 21);
static_assert(Key::F23 == K::F1 + 22);
static_assert(Key::F24 == K::F1 + 23);
}  // namespace

// The body reads the member container, which is already set from container_, so a null container
// reaches the stage check and throws there.
BIOS::BIOS(std::shared_ptr<plat::DisplayObjectContainer> container_, bool autosize_)
    : bios::BIOS("OpenFL"), container(std::move(container_)), autosize(autosize_) {
    platform_ = plat::Platform::current();
    if (!platform_) throw Error("No platform is running");
    // A null container counts as not being on the stage.
    stage_ = container ? container->stage() : nullptr;
    if (!stage_) throw Error("The BIOS container is not on the stage");
    // The handler captures this; until connect sets vek, onEnterFrame finds no kernel and returns
    // at once.
    listeners_.push_back(stage_->enterFrame.subscribe([this] { onEnterFrame(); }));
}

BIOS::~BIOS() = default;

// Stores the weak kernel for onEnterFrame and copies it into each input handler. Each call appends
// another full set of handlers to listeners_.
void BIOS::connect(std::weak_ptr<VEK> kernel) {
    vek = kernel;
    plat::Stage& s = *stage_;
    // Each listener holds the kernel it was given; an expired one (a boot that failed) is ignored.
    listeners_.push_back(s.keyDown.subscribe([kernel](const plat::KeyboardEvent& e) {
        // Names the work in progress for plat::heap while the handler runs.
        const plat::heap::Task stage("handling a key");
        if (auto k = kernel.lock()) k->keyboard->keyDown(e.keyCode);
    }));
    listeners_.push_back(s.textInput.subscribe([kernel](const plat::TextEvent& e) {
        const plat::heap::Task stage("handling a key");
        // The platform delivers the typed text as UTF-8, and the keyboard takes it as UTF-16.
        if (auto k = kernel.lock()) k->keyboard->input(utf8ToU16(e.text));
    }));
    listeners_.push_back(s.keyUp.subscribe([kernel](const plat::KeyboardEvent& e) {
        const plat::heap::Task stage("handling a key");
        if (auto k = kernel.lock()) k->keyboard->keyUp(e.keyCode);
    }));
    // Mouse handlers capture this for framePoint and, unlike the key handlers, open no heap task.
    listeners_.push_back(s.mouseMove.subscribe([this, kernel](const plat::MouseEvent& e) {
        int x, y;
        auto k = kernel.lock();
        // Mouse events that arrive before createFrameBuffer, while there is no bitmap, are
        // dropped.
        if (k && framePoint(e, x, y)) k->mouse->moveTo(x, y);
    }));
    listeners_.push_back(s.mouseDown.subscribe([this, kernel](const plat::MouseEvent& e) {
        int x, y;
        auto k = kernel.lock();
        // Every press and release is reported as the left button, whichever button the platform
        // saw.
        if (k && framePoint(e, x, y)) k->mouse->push(input::MouseButton::LEFT, x, y);
    }));
    listeners_.push_back(s.mouseUp.subscribe([this, kernel](const plat::MouseEvent& e) {
        int x, y;
        auto k = kernel.lock();
        if (k && framePoint(e, x, y)) k->mouse->release(input::MouseButton::LEFT, x, y);
    }));
    // The resize handler exists only after connect, so createFrameBuffer fits the bitmap itself
    // when autosize is set.
    if (autosize) listeners_.push_back(s.resize.subscribe([this] { resize(); }));
    // The frame clock starts here, so the first update measures from connect; otherwise lastTime
    // would still be 0 and the first delta would be the whole platform timer value.
    lastTime = getTimer();
    // Fits a frame buffer made before connect to the current stage; with no bitmap yet, resize
    // returns at once.
    if (autosize) resize();
}

bool BIOS::framePoint(const plat::MouseEvent& e, int& x, int& y) const {
    if (!bitmap) return false;
    // Maps the event point into the bitmap's own space, which undoes the scale and offset set by
    // resize, so the result is in frame-buffer pixels.
    const plat::Point p = bitmap->globalToLocal({e.localX, e.localY});
    // Truncated, so 3.9 gives 3; points outside the bitmap are passed on unchecked.
    x = tools::truncToInt(p.x);
    y = tools::truncToInt(p.y);
    return true;
}

std::shared_ptr<audio::IAudioBuffer> BIOS::createAudioBuffer(audio::IAudioStream& stream) {
    return std::make_shared<AudioBuffer>(stream);
}

std::shared_ptr<audio::AudioMixer> BIOS::createAudioMixer() { return std::make_shared<AudioMixer>(); }

std::shared_ptr<display::FrameBuffer> BIOS::createFrameBuffer(int width, int height, std::shared_ptr<Palette> palette) {
    // Each call replaces frameBuffer and bitmap and adds a new child; an earlier bitmap stays in
    // the container.
    frameBuffer = std::make_shared<FrameBuffer>(width, height, std::move(palette));
    // The bitmap displays the frame buffer's own bitmap data, so pixels written to the frame
    // buffer show up without a copy.
    bitmap = std::make_shared<plat::Bitmap>(frameBuffer->bitmapData, false);
    container->addChild(bitmap);
    // Without autosize the bitmap keeps the size and position it was made with.
    if (autosize) resize();
    return frameBuffer;
}

// This platform has no storage, so the kernel receives null.
std::shared_ptr<storage::IStorage> BIOS::createStorage() { return nullptr; }

// Milliseconds, which is the unit lastTime holds and onEnterFrame divides by 1000.
std::int64_t BIOS::getTimer() { return platform_->getTimer(); }

void BIOS::onEnterFrame() {
    // Held for the whole step: a scene may replace almost anything, but not the kernel.
    const std::shared_ptr<VEK> kernel = vek.lock();
    // Before connect, or once the kernel is gone, frames are skipped and lastTime is left
    // unchanged.
    if (!kernel) return;
    const plat::heap::Task stage("running a frame");
    const std::int64_t now = getTimer();
    // Elapsed milliseconds become seconds: 16 ms since the last frame gives update(0.016).
    kernel->update(static_cast<double>(now - lastTime) / 1000.0);
    kernel->render();
    // now was read before update, so the time spent updating and rendering counts toward the next
    // frame's delta.
    lastTime = now;
}

void BIOS::resize() {
    // There is nothing to fit before createFrameBuffer.
    if (!bitmap || !frameBuffer) return;
    const double stageW = stage_->stageWidth(), stageH = stage_->stageHeight();
    // The smaller ratio keeps the whole screen visible: a 320x200 buffer on an 800x600 stage gives
    // min(2.5, 3) = 2.5, so the bitmap becomes 800x500.
    const double scale = std::min(stageW / frameBuffer->width(), stageH / frameBuffer->height());
    bitmap->setWidth(frameBuffer->width() * scale);
    bitmap->setHeight(frameBuffer->height() * scale);
    // Centres the bitmap in the leftover space; in that example (600 - 500) * 0.5 = 50 above and
    // below, and 0 at the sides.
    bitmap->x = (stageW - bitmap->width()) * 0.5;
    bitmap->y = (stageH - bitmap->height()) * 0.5;
}

}  // namespace vek::openfl
