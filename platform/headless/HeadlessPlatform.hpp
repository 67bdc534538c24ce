#pragma once
// The platform with no window, for tests and for running without a display. Time moves only when the
// test says so; input waits in a queue for the next frame; the picture is read back as pixels.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "plat/Platform.hpp"

namespace plat::headless {

struct MessageBox {
    std::string caption;
    std::string text;
};

class HeadlessPlatform : public Platform {
public:
    explicit HeadlessPlatform(WindowAttributes attrs = {});
    ~HeadlessPlatform() override;

    std::int64_t getTimer() const override { return nowMs_; }
    void showMessageBox(const std::string& caption, const std::string& text) override;

    // start, then frames one frame period apart on the scripted clock until exit is asked for.
    // Without an exit it would never return: give up after maxFrames and return -1 with a trace line.
    int run(const StartFn& start) override;
    std::uint64_t maxFrames = 1'000'000;

    // The start-up half of run.
    void start(const StartFn& start);

    // The scripted clock; negative steps are ignored.
    void advance(std::int64_t ms);

    // Queued for the next frame, in call order. Key codes are the kit's.
    void keyDown(int keyCode);
    void keyUp(int keyCode);
    void textInput(std::string utf8);
    // Stage coordinates; the three mouse lists stand for the primary button.
    void mouseMove(double x, double y);
    void mouseDown(double x, double y);
    void mouseUp(double x, double y);
    // A typed key as the SDL driver delivers it: keyDown, textInput (when text is not empty), keyUp.
    void type(int keyCode, std::string utf8);

    // Sets the stage size and dispatches resize at once.
    void setStageSize(int width, int height);

    // One frame: queued input, due completions, enterFrame. The clock does not move.
    void frame();
    // count frames, each after advancing the clock by one frame period (whole milliseconds, no drift).
    void frames(int count);

    const std::vector<MessageBox>& messageBoxes() const { return boxes_; }
    std::size_t playingChannels() { return audio().playingChannels(); }

    // The window as the SDL driver would show it: stageWidth x stageHeight of 0xFFRRGGBB.
    std::vector<std::uint32_t> capture() const;
    // Throws std::runtime_error when the file cannot be written.
    void saveCapture(const std::filesystem::path& file) const;

private:
    struct Key {
        bool down;
        int code;
    };
    struct Text {
        std::string text;
    };
    struct Mouse {
        int kind;  // 0 move, 1 down, 2 up
        double x, y;
    };
    using Input = std::variant<Key, Text, Mouse>;

    std::int64_t nowMs_ = 0;
    double clockMs_ = 0;  // the exact time frames() has reached, so periods like 16.67 ms do not drift
    std::vector<Input> queue_;
    std::vector<MessageBox> boxes_;
};

std::unique_ptr<HeadlessPlatform> createPlatform(WindowAttributes attrs = {});

}  // namespace plat::headless
