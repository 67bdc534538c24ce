#pragma once
// What the typing menus share: an engine whose one typed line runs the action of the word it completes.
#include <functional>
#include <memory>
#include <string>

#include "systems/TypingSystem.hpp"
#include "vek/Scene.hpp"
#include "vek/ecs/Engine.hpp"
#include "vek/ecs/Entity.hpp"
#include "vek/input/KeyboardEvent.hpp"
#include "vek/text/Font.hpp"

namespace menu {

using KeyHook = std::function<void(const vek::input::KeyboardEvent&)>;

// Adds the typing, word-action and word-display systems on font to engine and points the scene's
// keyboard hook at the typing; first, when given, sees each event before the typing does.
std::shared_ptr<systems::TypingSystem> addTyping(vek::Scene& scene, const std::shared_ptr<vek::ecs::Engine>& engine,
                                                 const std::shared_ptr<vek::text::Font>& font, KeyHook first = nullptr);

// A word whose box is centred on (x, y); typing it runs action.
vek::ecs::EntityPtr option(double x, double y, std::u16string word, std::function<void()> action);

}  // namespace menu
