/*
 * Runs the platform with no window on a scripted clock. keyDown, textInput and the mouse calls
 * only add input to a queue. frame() empties that queue between beginFrame and finishFrame and
 * sends each entry to the stage's events. frames() moves the clock by one frame period before each
 * frame. run() calls start and then steps frames until an exit code is set or maxFrames is
 * reached. Message boxes are recorded instead of shown, and capture composes the stage into
 * pixels.
 */
#include "headless/HeadlessPlatform.hpp"

#include <cmath>
#include <utility>

#include "headless/Png.hpp"
#include "plat/StageLayout.hpp"
#include "plat/Trace.hpp"

namespace plat::headless {

HeadlessPlatform::HeadlessPlatform(WindowAttributes attrs) : Platform(std::move(attrs)) {}

HeadlessPlatform::~HeadlessPlatform() = default;

void HeadlessPlatform::showMessageBox(const std::string& caption, const std::string& text) {
    // The box is only recorded, so a test can read it through messageBoxes().
    boxes_.push_back({caption, text});
}

void HeadlessPlatform::start(const StartFn& fn) { startStage(fn); }

int HeadlessPlatform::run(const StartFn& fn) {
    start(fn);
    // Each pass steps one frame period. If start already set an exit code, no frame runs.
    for (std::uint64_t i = 0; !exitCode() && i < maxFrames; ++i) frames(1);
    if (!exitCode()) {
        trace("Headless run gave up after " + std::to_string(maxFrames) + " frames without an exit");
        return -1;
    }
    return *exitCode();
}

// clockMs_ is reset to the whole nowMs_, so any fraction frames() had built up is dropped. For
// example, clockMs_ 16.67 with nowMs_ 16 becomes 26.0 after advance(10).
void HeadlessPlatform::advance(std::int64_t ms) {
    if (ms <= 0) return;
    nowMs_ += ms;
    clockMs_ = static_cast<double>(nowMs_);
}

// Made in place: a variant moved in from a temporary has GCC's optimiser see its string uninitialised.
void HeadlessPlatform::keyDown(int keyCode) { queue_.emplace_back(std::in_place_type<Key>, Key{true, keyCode}); }
void HeadlessPlatform::keyUp(int keyCode) { queue_.emplace_back(std::in_place_type<Key>, Key{false, keyCode}); }
void HeadlessPlatform::textInput(std::string utf8) {
    queue_.emplace_back(std::in_place_type<Text>, Text{std::move(utf8)});
}
void HeadlessPlatform::mouseMove(double x, double y) { queue_.emplace_back(std::in_place_type<Mouse>, Mouse{0, x, y}); }
void HeadlessPlatform::mouseDown(double x, double y) { queue_.emplace_back(std::in_place_type<Mouse>, Mouse{1, x, y}); }
void HeadlessPlatform::mouseUp(double x, double y) { queue_.emplace_back(std::in_place_type<Mouse>, Mouse{2, x, y}); }

// The text is queued between the key events, so all three are handled in one frame, in this order.
void HeadlessPlatform::type(int keyCode, std::string utf8) {
    keyDown(keyCode);
    if (!utf8.empty()) textInput(std::move(utf8));
    keyUp(keyCode);
}

void HeadlessPlatform::setStageSize(int width, int height) {
    stage().setSize(width, height);
    stage().guard([this] { stage().resize.dispatch(); });
}

void HeadlessPlatform::frame() {
    beginFrame();
    // Taken first: listeners may queue input, which then waits for the next frame.
    std::vector<Input> pending = std::exchange(queue_, {});
    for (const Input& in : pending) {
        // Once an exit code is set, the rest of this batch is dropped, since it has already left
        // queue_.
        if (exitCode()) break;
        Stage& s = stage();
        s.guard([&] {
            if (const auto* k = std::get_if<Key>(&in)) {
                const KeyboardEvent e{k->code};
                (k->down ? s.keyDown : s.keyUp).dispatch(e);
            } else if (const auto* t = std::get_if<Text>(&in)) {
                s.textInput.dispatch(TextEvent{t->text});
            } else {
                const auto& m = std::get<Mouse>(in);
                const MouseEvent e{m.x, m.y, m.x, m.y};
                (m.kind == 0 ? s.mouseMove : m.kind == 1 ? s.mouseDown : s.mouseUp).dispatch(e);
            }
        });
    }
    finishFrame();
}

void HeadlessPlatform::frames(int count) {
    const double period = 1000.0 / attributes().frameRate;
    for (int i = 0; i < count && !exitCode(); ++i) {
        clockMs_ += period;
        // At 60 fps clockMs_ reaches 16.67, 33.33 and 50.0, so nowMs_ becomes 16, 33 and 50. The
        // 1e-9 keeps a sum just below 50 from flooring to 49.
        nowMs_ = static_cast<std::int64_t>(std::floor(clockMs_ + 1e-9));
        frame();
    }
}

std::vector<std::uint32_t> HeadlessPlatform::capture() const {
    return composeStage(stage(), attributes().context.background);
}

void HeadlessPlatform::saveCapture(const std::filesystem::path& file) const {
    const auto pixels = capture();
    // The width and height come from the stage, matching the stageWidth x stageHeight buffer that
    // capture returns.
    writePng(file, stage().stageWidth(), stage().stageHeight(), pixels.data());
}

std::unique_ptr<HeadlessPlatform> createPlatform(WindowAttributes attrs) {
    return std::make_unique<HeadlessPlatform>(std::move(attrs));
}

}  // namespace plat::headless
