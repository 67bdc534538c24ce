// Plays the real game in its window on its own, for the README's pictures:
//   app_showcase BUILDDIR SEED [--window-...]
// Prints "shot fight" while a room fight is on screen and "shot boss" in the boss fight, holding still
// for three seconds after each so the window can be dumped; the words are typed straight into the kernel.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <set>
#include <string>

#include "ApplicationMain.hpp"
#include "DocumentClass.hpp"
#include "Game.hpp"
#include "Instruct.hpp"
#include "Main.hpp"
#include "MainMenu.hpp"
#include "Room.hpp"
#include "RoomView.hpp"
#include "components/Health.hpp"
#include "components/Projectile.hpp"
#include "components/Spatial.hpp"
#include "components/TypingMatch.hpp"
#include "plat/Stage.hpp"
#include "plat/WindowArgs.hpp"
#include "sdl/SdlPlatform.hpp"
#include "support/Route.hpp"
#include "systems/TypingSystem.hpp"
#include "vek/VEK.hpp"
#include "vek/ecs/Engine.hpp"
#include "vek/input/Key.hpp"
#include "vek/input/Keyboard.hpp"
#include "vek/tools/RNG.hpp"

namespace {

using vek::ecs::EntityPtr;

class Player {
public:
    void frame(vek::VEK& kernel) {
        if (++frames_ < holdUntil_) return;
        if (frames_ % 20 != 0) return;  // a word every third of a second
        auto scene = kernel.scene();
        if (!scene) return;
        if (std::dynamic_pointer_cast<Instruct>(scene)) return kernel.keyboard->input(u"понятно");
        if (std::dynamic_pointer_cast<MainMenu>(scene)) return kernel.keyboard->input(u"играть");
        if (auto game = std::dynamic_pointer_cast<Game>(scene)) play(kernel, *game);
    }

private:
    void play(vek::VEK& kernel, Game& game) {
        const auto view = game.roomView;
        if (!view) return;
        if (view != lastView_) lastView_ = view, enteredAt_ = frames_;
        const auto me = game.playerEntity->get<components::Spatial>();
        EntityPtr projectile, enemy;
        double nearest = 1e18;
        for (const EntityPtr& e : view->engine->queryEntities<components::TypingMatch>()) {
            if (e->has<components::Projectile>()) {
                const auto p = e->get<components::Spatial>();
                const double d = std::hypot(p->x - me->x, p->y - me->y);
                if (d < nearest) nearest = d, projectile = e;
            } else if (e->has<components::Health>()) {
                if (!enemy) enemy = e;
            }
        }
        // The first fight of each kind waits for a projectile in the air before it is shown.
        const char* moment = view->room->isBoss ? "boss" : "fight";
        if (enemy && !shot_.count(moment)) {
            if (!projectile || frames_ < enteredAt_ + 180) return;  // the skeletons appear one by one
            if (nearest > 40) {
                shot_.insert(moment);
                std::printf("shot %s\n", moment);
                std::fflush(stdout);
                holdUntil_ = frames_ + 180;
            }
            return;
        }
        if (const auto pick = support::nextWord(game)) send(kernel, *view->typingSystem, pick->word);
    }

    static void send(vek::VEK& kernel, systems::TypingSystem& line, const std::u16string& word) {
        while (!line.typed.empty()) {
            kernel.keyboard->keyDown(vek::input::Key::BACKSPACE);
            kernel.keyboard->keyUp(vek::input::Key::BACKSPACE);
        }
        kernel.keyboard->input(word);
    }

    std::set<std::string> shot_;
    std::shared_ptr<RoomView> lastView_;
    long enteredAt_ = 0;
    long frames_ = 0;
    long holdUntil_ = 240;  // the splash
};

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s BUILDDIR SEED [--window-...]\n", argv[0]);
        return 2;
    }
    vek::tools::RNG::seed(std::strtoull(argv[2], nullptr, 10));
    // The game's own guard: the console's "quit" and a fatal error end it as they end the game.
    return ApplicationMain::guard(
        [&] {
            plat::WindowAttributes attrs = ApplicationMain::windowAttributes();
            plat::applyWindowArgs(argc, argv, attrs);
            auto platform = plat::sdl::createPlatform(attrs);
            std::shared_ptr<Main> main;
            Player player;
            return platform->run([&](plat::Stage& stage) {
                main = ApplicationMain::start(stage, argv[1]);
                stage.enterFrame.add([&] { player.frame(*main->vek); });
            });
        },
        [](const std::string& caption, const std::string& text) { plat::sdl::showMessageBox(caption, text); });
}
