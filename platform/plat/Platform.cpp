/*
 * Implements the part of every driver's platform that is the same everywhere: one live instance at
 * a time, first-wins exit requests, and the frame steps shared by drivers. The constructor
 * registers the instance and makes a silent clocked output timed by getTimer, which setAudio can
 * replace with the driver's own. Each frame, beginFrame advances the counter for the output, then
 * finishFrame delivers completions and dispatches enterFrame under the stage's guard.
 */
#include "plat/Platform.hpp"

#include <stdexcept>
#include <utility>

#include "plat/ClockedAudio.hpp"

namespace plat {

namespace {
Platform* alive = nullptr;
}

Platform::Platform(WindowAttributes attrs) : attrs_(std::move(attrs)), stage_(attrs_.width, attrs_.height) {
    if (alive) throw std::logic_error("Only one platform can run at a time");
    alive = this;
    stage_.setFullScreen(attrs_.fullscreen);
    clockedAudio_ = std::make_unique<ClockedAudio>([this] { return getTimer(); });
}

Platform::~Platform() {
    // Channels may outlive us; the outputs go first so they stop reaching into them.
    driverAudio_.reset();
    clockedAudio_.reset();
    if (alive == this) alive = nullptr;
}

Platform* Platform::current() { return alive; }

std::shared_ptr<Sound> Platform::createSound() { return audio().createSound(); }

void Platform::exit(int code) {
    if (!exitCode_) exitCode_ = code;
}

void Platform::setAudio(std::unique_ptr<AudioOutput> audio) { driverAudio_ = std::move(audio); }

void Platform::startStage(const StartFn& start) {
    if (start) start(stage_);
}

void Platform::beginFrame() {
    ++frame_;
    audio().beginFrame(frame_);
}

void Platform::finishFrame() {
    if (exitCode_) return;
    audio().deliverCompletions();
    // Checked again because a soundComplete listener may have called exit; enterFrame then does
    // not run that frame.
    if (exitCode_) return;
    stage_.guard([this] { stage_.enterFrame.dispatch(); });
}

}  // namespace plat
