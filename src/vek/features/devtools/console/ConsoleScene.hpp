#pragma once
// The full-screen console: the end of the log above a prompt row, on a text grid that covers the screen.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "vek/Scene.hpp"

namespace vek::text {
class Textmap;
}

namespace vek::features::devtools::console {

class Console;

class ConsoleScene : public Scene {
public:
    static constexpr const char* kClassName = "vek.features.devtools.console.ConsoleScene";
    static constexpr double BLINK_TIME = 1.0;  // seconds between cursor toggles
    static constexpr const char16_t* CURSOR = u"_";

    // Points the console's println at this scene.
    explicit ConsoleScene(std::shared_ptr<Console> console);
    ~ConsoleScene() override;

    std::shared_ptr<text::Textmap> consoleText;  // made by init
    std::u16string commandInput;
    double blinkTimer = 0.0;
    bool blink = true;
    std::vector<std::u16string> log;  // oldest first; only clear shortens it
    std::shared_ptr<Console> console;

    // Only the cursor blink; the render list holds nothing that updates.
    void update(double dt) override;
    // A given text becomes the typed line; the prompt row is redrawn either way.
    void updateInput(std::optional<std::u16string> text = std::nullopt);
    // Wraps at the grid's width into log lines and shows the newest above the prompt.
    void println(const std::u16string& text);
    // Empties the log and blanks the log rows; the prompt stays.
    void clear();

private:
    void onInit();
    void onKeyboard(const input::KeyboardEvent& event);
    void redrawLog();
    // Moves the log rows up by the entries just added and writes only those.
    void showNewEntries(std::size_t added);

    bool logShown_ = false;  // the log rows show the end of the log
};

}  // namespace vek::features::devtools::console
