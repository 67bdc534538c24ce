// The drawing of a frame that shows one very long word: its box and letters from the word display, as a
// room draws a skeleton's word, and the same word as the key's word of the heads-up display. What the
// screen shows is the same for any length past its width, so the time should be too.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Baseline.hpp"
#include "BenchFrameBuffer.hpp"
#include "components/MatchDisplay.hpp"
#include "components/Spatial.hpp"
#include "components/TypingMatch.hpp"
#include "systems/TypingMatchDisplaySystem.hpp"
#include "vek/ColorMap.hpp"
#include "vek/ecs/Engine.hpp"
#include "vek/ecs/Entity.hpp"
#include "vek/text/Font.hpp"
#include "vek/text/Text.hpp"
#include "vek/tiles/Tileset.hpp"

namespace {

// The Cyrillic letters and "?" as 8-pixel glyphs in the fonts' 8, with a transparent border.
std::shared_ptr<vek::text::Font> letters() {
    const std::u16string chars = u"?абвгдеёжзийклмнопрстуфхцчшщъыьэюя";
    auto ts = std::make_shared<vek::tiles::Tileset>(8, 16, 16);
    for (std::size_t n = 0; n < chars.size(); ++n) {
        std::vector<std::uint8_t> px(64, 0);
        for (int y = 1; y < 7; ++y)
            for (int x = 1; x < 7; ++x) px[static_cast<std::size_t>(x + 8 * y)] = (x + y + n) % 3 ? 8 : 0;
        ts->createTile(std::move(px));
    }
    return std::make_shared<vek::text::Font>("letters", ts, chars);
}

std::u16string word(std::int64_t length) {
    const std::u16string abc = u"абвгдеёжзийклмнопрстуфхцчшщъыьэюя";
    std::u16string w;
    w.reserve(static_cast<std::size_t>(length));
    for (std::int64_t i = 0; i < length; ++i) w += abc[static_cast<std::size_t>(i) % abc.size()];
    return w;
}

// Argument: the word's length. The word stands over a skeleton in the middle of the room with ten
// letters typed, and is drawn again as the key's word at the bottom right.
void BM_FrameWithALongWord(benchmark::State& state) {
    const auto font = letters();
    const vek::text::Lines w(word(state.range(0)));
    vek::ecs::Engine engine;
    auto display = engine.addSystem(std::make_shared<systems::TypingMatchDisplaySystem>(font));
    auto match = std::make_shared<components::TypingMatch>(w);
    match->matched = w.text().substr(0, 10);
    engine.add({vek::ecs::Entity::of(
        {match, std::make_shared<components::MatchDisplay>(18), std::make_shared<components::Spatial>(128, 120)})});
    auto fb = bench::makeScreen(bench::kFrameWidth, bench::kFrameHeight);
    const vek::ColorMap gold{{8, 7}};
    const int left = bench::kFrameWidth - 8 * static_cast<int>(w.size());
    for (auto _ : state) {
        fb->clear(1);
        engine.render(*fb);
        vek::text::Text::drawText(*fb, *font, w, left, bench::kFrameHeight - 30, &gold);
        benchmark::ClobberMemory();
    }
    state.counters["letters"] = static_cast<double>(w.size());
}
BENCHMARK(BM_FrameWithALongWord)->Arg(10)->Arg(200000)->Arg(2000000)->Unit(benchmark::kMicrosecond);

}  // namespace
