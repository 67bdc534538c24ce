/*
 * Builds and runs the game's application. Fixed metadata and window attributes, adjusted by an
 * optional config record and then the command line, become the window. The kit preloader's
 * progress and completion drive a DisplayPreloader, whose own completion puts the DocumentClass on
 * the stage. guard wraps a whole run, turning any escaping throw into an error box and an exit
 * code.
 */
#include "ApplicationMain.hpp"

#include <cstdio>
#include <new>

#include "DocumentClass.hpp"
#include "ManifestResources.hpp"
#include "plat/DisplayPreloader.hpp"
#include "plat/Heap.hpp"
#include "plat/MovieClip.hpp"
#include "plat/Printable.hpp"
#include "plat/Stage.hpp"
#include "plat/WindowArgs.hpp"
#include "vek/PowerOff.hpp"

const std::map<std::string, std::string>& ApplicationMain::metadata() {
    // Built once on the first call and returned by reference; create copies each entry into the
    // application's meta.
    static const std::map<std::string, std::string> table{
        {"build", "2"},
        {"company", "VEK"},
        {"file", "game"},
        {"name", "Game"},
        {"packageName", "com.sample.quab"},
        {"version", "1.0.0"},
    };
    return table;
}

plat::WindowAttributes ApplicationMain::windowAttributes() {
    plat::WindowAttributes a;
    a.allowHighDPI = false;
    a.alwaysOnTop = false;
    a.borderless = false;
    a.element.reset();
    a.frameRate = 60;
    a.fullscreen = false;
    a.height = 720;
    a.hidden = false;
    a.maximized = false;
    a.minimized = false;
    a.parameters.clear();
    a.resizable = true;
    a.title = "Game";
    a.width = 768;
    a.x.reset();
    a.y.reset();
    a.context.antialiasing = 0;
    a.context.background = 0;
    a.context.colorDepth = 32;
    a.context.depth = true;
    a.context.hardware = true;
    a.context.stencil = true;
    a.context.type.reset();
    a.context.vsync = false;
    return a;
}

int ApplicationMain::main(const Process& process) { return create(process, nullptr); }

int ApplicationMain::create(const Process& process, const Config* config) {
    plat::Application app(process.makeWindow);
    ManifestResources::init(config);
    for (const auto& [key, value] : metadata()) app.meta[key] = value;
    plat::WindowAttributes attrs = windowAttributes();

    // A field sets the window or context attribute of its name as the option would; other fields
    // (such as "rootPath") are not attributes and change nothing.
    if (config) {
        // Each field becomes one option of the form --window-name=value: a field width with value
        // 1024 becomes --window-width=1024. The command line below is applied after this, on top
        // of whatever a field set.
        for (const auto& [name, value] : *config) plat::applyWindowArgs({"--window-" + name + "=" + value}, attrs);
    }
    // Each returned message is printed to standard error, and the start-up goes on.
    for (const std::string& message : plat::applyWindowArgs(process.args, attrs)) {
        std::fprintf(stderr, "%s\n", message.c_str());
    }
    plat::Platform& window = app.createWindow(attrs);

    // The preloader, like the window and process the callbacks capture by reference, lives in this
    // frame, so those callbacks hold only while exec below runs.
    plat::DisplayPreloader preloader;
    app.preloader.onProgress.add([&preloader](int loaded, int total) { preloader.update(loaded, total); });
    app.preloader.onComplete.add([&preloader] { preloader.start(); });
    preloader.onComplete.add([&window, &process] { start(window.stage(), process.programDir); });

    for (const auto& library : ManifestResources::preloadLibraries) app.preloader.addLibrary(library);
    for (const std::string& name : ManifestResources::preloadLibraryNames) app.preloader.addLibraryName(name);
    // Loading starts only after every callback is attached and every library is queued.
    app.preloader.load();

    return app.exec();
}

std::shared_ptr<DocumentClass> ApplicationMain::start(plat::Stage& stage, const std::filesystem::path& programDir) {
    std::shared_ptr<DocumentClass> document;
    stage.guard([&] {
        std::shared_ptr<plat::DisplayObjectContainer> root =
            std::dynamic_pointer_cast<plat::MovieClip>(stage.getChildAt(0));
        if (!root) {
            root = std::make_shared<plat::MovieClip>();
            stage.addChild(root);
        }
        document = DocumentClass::create(root, programDir);
        // Fired after create, so any resize handler the document has added runs once with the
        // stage's present size.
        stage.resize.dispatch();
        if (stage.isFullScreen()) stage.fullScreen.dispatch(plat::FullScreenEvent{true, true});
    });
    return document;
}

int ApplicationMain::guard(const std::function<int()>& body, const MessageBoxFn& messageBox) {
    try {
        std::string text;
        try {
            return body();
        } catch (const vek::PowerOff& p) {
            return p.code;
        } catch (const std::bad_alloc& e) {
            text = plat::heap::describe(e);  // what() of any other would say only "std::bad_alloc"
        } catch (const std::exception& e) {
            text = e.what();
        } catch (const std::string& s) {
            text = s;
        } catch (const char* s) {
            text = s ? s : "null";
        } catch (...) {
            text = "null";
        }
        // The text may carry bytes from the ROM or a path; none of them may act on the terminal.
        if (messageBox) messageBox("Error", plat::printableMessage(text));
    } catch (const std::bad_alloc& e) {
        // The words of another error were refused, the heap all but full: the refusal is the error now,
        // and gave the room its own words take.
        if (messageBox) messageBox("Error", plat::printableMessage(plat::heap::describe(e)));
    }
    // Reached after any failure other than a PowerOff, whether or not a box was shown.
    return -1;
}
