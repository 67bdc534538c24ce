/*
 * Plays the two sounds on init and keeps the "died" channel. When that channel ends, its listener
 * sets menuScene's result as the next scene. With no mixer or no channel, a one-shot updatable
 * makes the change on the first update instead. render only clears the frame and draws the death
 * text in the middle.
 */
#include "GameOver.hpp"

#include <memory>
#include <utility>

#include "GameTexts.hpp"
#include "MainMenu.hpp"
#include "RomNeeds.hpp"
#include "vek/ColorMap.hpp"
#include "vek/VEK.hpp"
#include "vek/audio/AudioMixer.hpp"
#include "vek/display/FrameBuffer.hpp"
#include "vek/text/Text.hpp"
#include "vek/tools/Numbers.hpp"

namespace {

// Without a "died" channel there is no end to wait for: the menu comes on the first update
// (not from init, which runs in the middle of the kernel's scene change).
class LeaveAtOnce {
public:
    LeaveAtOnce(vek::VEK* kernel, std::function<std::shared_ptr<vek::Scene>()> next)
        : kernel_(kernel), next_(std::move(next)) {}
    void update(double) {
        // done_ keeps the scene from being set twice if update runs again before the change takes
        // effect.
        if (done_) return;
        done_ = true;
        if (next_) kernel_->setScene(next_());
    }

private:
    vek::VEK* kernel_;
    std::function<std::shared_ptr<vek::Scene>()> next_;
    bool done_ = false;
};

}  // namespace

GameOver::GameOver() : menuScene([] { return std::make_shared<MainMenu>(); }) {
    init = [this] { initScene(); };
}

void GameOver::initScene() {
    // The listener captures this kernel pointer and a copy of menuScene, not the scene itself.
    vek::VEK* kernel = vek;
    std::shared_ptr<vek::audio::AudioChannel> died;
    if (audioMixer) {
        audioMixer->play(RomNeeds::kHurt.name);
        // Only the "died" channel is kept, because its end is what leads on.
        died = audioMixer->play(RomNeeds::kDied.name);
    }
    if (!died) {
        addUpdatable(std::make_shared<LeaveAtOnce>(kernel, menuScene));
        return;
    }
    died->listen([kernel, next = menuScene](const vek::audio::AudioEvent& e) {
        if (e == vek::audio::AudioEvent::ENDED && next) kernel->setScene(next());
    });
}

void GameOver::render(vek::display::FrameBuffer& frameBuffer) {
    frameBuffer.clear(clearColorIndex.value_or(0));
    const auto font = vek ? vek->defaultFont : nullptr;
    if (!font) return;
    const double w = vek->width();
    const double h = vek->height();
    static const vek::ColorMap deathColors{{8, 5}};
    static const vek::text::Lines died{std::u16string(GameTexts::kDied)};
    // The x centres a 72-pixel span: at w = 256 it is (256 - 72) / 2 = 92. The y is half the
    // height: 120 at h = 240.
    vek::text::Text::drawText(frameBuffer, *font, died, vek::tools::truncToInt((w - 72.0) * 0.5),
                              vek::tools::truncToInt(h * 0.5), &deathColors);
}
