/*
 * Builds the victory scene lazily: the constructor only sets init, and initScene adds one text in
 * the default font with one palette pair remapped.
 */
#include "Win.hpp"

#include <memory>

#include "GameTexts.hpp"

#include "vek/ColorMap.hpp"
#include "vek/VEK.hpp"
#include "vek/text/Text.hpp"

Win::Win() {
    init = [this] { initScene(); };
}

void Win::initScene() {
    const double w = vek->width();
    const double h = vek->height();
    auto colors = std::make_shared<vek::ColorMap>(std::initializer_list<std::pair<int, int>>{{8, 6}});
    // (w - 48) / 2 centres a 48 px span across the width; for example, w = 128 gives x = 40.
    addRenderable(std::make_shared<vek::text::Text>(vek->defaultFont, std::u16string(GameTexts::kVictory),
                                                    (w - 48.0) * 0.5, h * 0.5, colors));
}
