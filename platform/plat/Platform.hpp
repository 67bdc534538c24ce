#pragma once
// Everything a program may ask of the machine: the stage in its one window, the millisecond clock,
// sounds, a message box and the exit code. A driver (SDL or headless) provides one, made by its factory.
//
// One frame, the same in every driver:
//   1. beginFrame (the frame counter moves on);
//   2. the pending input and window changes, each dispatched on the stage as it comes (keyDown before the
//      textInput of the same keystroke, resize after the new size is set);
//   3. soundComplete for channels that ended and were started in an earlier frame;
//   4. enterFrame;
//   5. the driver shows the stage.
// Listeners run on the main thread only. A std::exception from the stage's own dispatches (steps 2 and 4)
// goes through Stage::handleError first; every exception then leaves run() to the caller's guard.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "plat/AudioOutput.hpp"
#include "plat/Sound.hpp"
#include "plat/Stage.hpp"
#include "plat/WindowAttributes.hpp"

namespace plat {

class Platform {
public:
    using StartFn = std::function<void(Stage&)>;

    virtual ~Platform();
    Platform(const Platform&) = delete;
    Platform& operator=(const Platform&) = delete;

    // The platform alive now, or nullptr: the kits' global calls (timer, new sounds) go through it.
    static Platform* current();

    const WindowAttributes& attributes() const { return attrs_; }
    Stage& stage() { return stage_; }
    const Stage& stage() const { return stage_; }

    // Whole milliseconds since the platform started.
    virtual std::int64_t getTimer() const = 0;

    // An empty sound bound to this platform's output; loadPCM fills it.
    std::shared_ptr<Sound> createSound();

    virtual void showMessageBox(const std::string& caption, const std::string& text) = 0;

    // Ends run() with this code as soon as the current callback returns; the first request wins.
    void exit(int code);
    std::optional<int> exitCode() const { return exitCode_; }

    // Calls start with the stage (when given), then runs frames until the window closes (code 0) or exit is
    // asked for; returns the exit code.
    virtual int run(const StartFn& start) = 0;

    std::uint64_t frameCount() const { return frame_; }

protected:
    // Throws std::logic_error while another platform is alive.
    explicit Platform(WindowAttributes attrs);

    // The driver's own output. Null goes back to the silent, clocked one the platform was made with: that
    // takes no heap, as the output closes after a refusal too.
    void setAudio(std::unique_ptr<AudioOutput> audio);
    AudioOutput& audio() { return driverAudio_ ? *driverAudio_ : *clockedAudio_; }

    void startStage(const StartFn& start);
    void beginFrame();
    // Steps 3 and 4 of the frame; nothing once exit was asked for.
    void finishFrame();

private:
    WindowAttributes attrs_;
    Stage stage_;
    std::unique_ptr<AudioOutput> clockedAudio_;
    std::unique_ptr<AudioOutput> driverAudio_;
    std::optional<int> exitCode_;
    std::uint64_t frame_ = 0;
};

}  // namespace plat
