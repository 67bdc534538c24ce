#include "vek/features/devtools/console/ConsoleScene.hpp"

#include <algorithm>
#include <utility>

#include "vek/VEK.hpp"
#include "vek/features/devtools/console/Console.hpp"
#include "vek/input/Key.hpp"
#include "vek/text/Textmap.hpp"

namespace vek::features::devtools::console {

namespace {
constexpr char16_t kToggleChar = u'`';
}

ConsoleScene::ConsoleScene(std::shared_ptr<Console> console_) : Scene(), console(std::move(console_)) {
    init = [this] { onInit(); };
    keyboardEvent = [this](const input::KeyboardEvent& e) { onKeyboard(e); };
    if (console) console->println = [this](const std::u16string& text) { println(text); };
}

ConsoleScene::~ConsoleScene() {
    // The console may outlive us; it must not print into a dead scene.
    if (console) console->println = [](const std::u16string&) {};
}

void ConsoleScene::onInit() {
    consoleText = vek->createTextmap();
    // A grid taller than the screen is cut at the top, so the prompt ends at the bottom edge.
    consoleText->scrollY = consoleText->pixelHeight() - vek->height();
    addRenderable(consoleText);
    updateInput(u"");
}

void ConsoleScene::update(double dt) {
    if (blinkTimer >= BLINK_TIME) {
        blink = !blink;
        blinkTimer -= BLINK_TIME;
        updateInput();
    } else {
        blinkTimer += dt;
    }
}

void ConsoleScene::updateInput(std::optional<std::u16string> text) {
    if (text) commandInput = std::move(*text);
    if (!consoleText) return;
    consoleText->textAt(0, consoleText->vTiles - 1, u">" + commandInput + (blink ? CURSOR : u""));
}

void ConsoleScene::onKeyboard(const input::KeyboardEvent& event) {
    using Type = input::KeyboardEvent::Type;
    if (event.type == Type::INPUT) {
        if (event.text.size() == 1 && event.text[0] == kToggleChar) return;  // the feature's toggle
        updateInput(commandInput + event.text);
    } else if (event.type == Type::KEY_DOWN && event.keyCode == input::Key::BACKSPACE) {
        auto line = commandInput;
        if (!line.empty()) line.pop_back();
        updateInput(std::move(line));
    } else if (event.type == Type::KEY_DOWN && event.keyCode == input::Key::ENTER) {
        const auto line = Console::trim(commandInput);
        if (line.empty()) return;
        auto keep = console;  // a command may replace our console
        if (keep) keep->run(line);
        updateInput(u"");
    }
}

void ConsoleScene::println(const std::u16string& text) {
    const std::size_t width = consoleText && consoleText->hTiles > 0 ? std::size_t(consoleText->hTiles) : 0;
    const std::size_t before = log.size();
    std::u16string_view rest = text;
    // Without a grid there is no width to wrap at: the line is kept whole.
    while (width > 0 && rest.size() > width) {
        log.emplace_back(rest.substr(0, width));
        rest.remove_prefix(width);
    }
    if (!rest.empty()) log.emplace_back(rest);
    showNewEntries(log.size() - before);
}

void ConsoleScene::showNewEntries(std::size_t added) {
    if (!consoleText) return;
    const int rows = consoleText->vTiles - 1;
    auto& grid = consoleText->map;
    if (!logShown_ || rows <= 0 || grid.size() < static_cast<std::size_t>(rows)) {
        redrawLog();
        logShown_ = true;
        return;
    }
    // Rows above the shown entries are blank, so moving them up shows what a full redraw would.
    const std::size_t shift = std::min(added, static_cast<std::size_t>(rows));
    std::rotate(grid.begin(), grid.begin() + static_cast<std::ptrdiff_t>(shift), grid.begin() + rows);
    for (std::size_t i = 0; i < shift; ++i)
        consoleText->textAt(0, rows - static_cast<int>(shift - i), log[log.size() - shift + i]);
}

void ConsoleScene::redrawLog() {
    if (!consoleText) return;
    std::size_t entry = log.size();
    for (int row = consoleText->vTiles - 2; row >= 0 && entry > 0; --row) {
        --entry;
        consoleText->textAt(0, row, log[entry]);
    }
}

void ConsoleScene::clear() {
    log.clear();
    if (!consoleText) return;
    for (int row = 0; row <= consoleText->vTiles - 2; ++row) consoleText->textAt(0, row, u"");
}

}  // namespace vek::features::devtools::console
