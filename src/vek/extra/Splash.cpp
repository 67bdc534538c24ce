#include "vek/extra/Splash.hpp"

#include "vek/VEK.hpp"
#include "vek/display/FrameBuffer.hpp"
#include "vek/display/Sprite.hpp"
#include "vek/rom/Rom.hpp"
#include "vek/timeline/Timeline.hpp"
#include "vek/tools/Numbers.hpp"

namespace vek::extra {

Splash::Splash(std::shared_ptr<Scene> next) : scene(std::move(next)) {
    init = [this] {
        auto timeline = std::make_shared<timeline::Timeline>();
        // Runs inside this splash's own update; the kernel holds the splash for that call, so the
        // replacement does not free it mid-walk.
        timeline->after(kShowSeconds, [this](double) {
            if (scene) vek->setScene(scene, true);
        });
        addUpdatable(timeline);
    };
}

void Splash::render(display::FrameBuffer& frameBuffer) {
    frameBuffer.clear(clearColorIndex.value_or(0));
    if (!vek) return;
    const auto logo = vek->rom->sprites.get(kLogoSprite);
    if (!logo) return;
    const int x = tools::truncToInt((frameBuffer.width() - logo->width) * 0.5);
    const int y = tools::truncToInt((frameBuffer.height() - logo->height) * 0.5);
    display::Sprite::drawSprite(frameBuffer, *logo, x, y);
}

}  // namespace vek::extra
