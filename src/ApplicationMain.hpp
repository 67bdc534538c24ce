#pragma once
// The application around the game: the built-in window and metadata, the kit application with its
// empty asset library and loader, then, once loading completes, the DocumentClass on the stage. Also the
// guard the process entry runs it all in.
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "plat/Application.hpp"
#include "plat/WindowAttributes.hpp"

class DocumentClass;
namespace plat {
class Stage;
}

class ApplicationMain {
public:
    // A configuration record: field name to value, as text.
    using Config = std::map<std::string, std::string>;

    // What the process hands the start-up.
    struct Process {
        std::vector<std::string> args;  // the command line after the program's name
        std::filesystem::path programDir;
        plat::Application::WindowFactory makeWindow;
    };

    // The application metadata: build, company, file, name, packageName, version.
    static const std::map<std::string, std::string>& metadata();
    // The one window: "Game", 768 x 720 (three times the frame buffer), resizable, 60 frames a second.
    static plat::WindowAttributes windowAttributes();

    // create with no configuration.
    static int main(const Process& process);
    // The application, its library and metadata, the window (a record's fields first, then the "--window-"
    // options), the loaders, which complete at once and call start; then the frame loop. Its exit code.
    static int create(const Process& process, const Config* config = nullptr);
    // On the stage's root clip (its first child when that is a clip, else a new one), a DocumentClass;
    // then the stage's resize and, for a full-screen window, its fullScreen event. Errors go through the
    // stage's error handler. The DocumentClass, which the root clip holds too.
    static std::shared_ptr<DocumentClass> start(plat::Stage& stage, const std::filesystem::path& programDir);

    using MessageBoxFn = std::function<void(const std::string& caption, const std::string& text)>;
    // Runs body; a PowerOff returns its code, any other failure shows the box "Error" with its text
    // ("null" for a thrown value with none) and returns -1.
    static int guard(const std::function<int()>& body, const MessageBoxFn& messageBox);
};
