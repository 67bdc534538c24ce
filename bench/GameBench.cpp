// The game as it is played: the automatic player's replay on the headless platform, each frame timed
// (CPU time of this thread) and its heap allocations counted, grouped by the kind of scene it shows.
// The player reads the words from the game's state and types them, key by key, as a player would:
// through the menus, with the map held open for a while, through the rooms to the boss and, at the
// end, "lsrom" in the console.
#include <benchmark/benchmark.h>
#include <time.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>

#include "ApplicationMain.hpp"
#include "DocumentClass.hpp"
#include "Game.hpp"
#include "GameBudget.hpp"
#include "GameOver.hpp"
#include "Instruct.hpp"
#include "Main.hpp"
#include "MainMenu.hpp"
#include "MapView.hpp"
#include "Room.hpp"
#include "RoomView.hpp"
#include "Win.hpp"
#include "WordProvider.hpp"
#include "components/Health.hpp"
#include "components/Spatial.hpp"
#include "components/TypingMatch.hpp"
#include "headless/HeadlessPlatform.hpp"
#include "plat/Heap.hpp"
#include "plat/Keyboard.hpp"
#include "support/KeyboardPlayer.hpp"
#include "support/Route.hpp"
#include "systems/TypingSystem.hpp"
#include "vek/PowerOff.hpp"
#include "vek/VEK.hpp"
#include "vek/ecs/Engine.hpp"
#include "vek/features/devtools/console/ConsoleScene.hpp"
#include "vek/rom/Rom.hpp"
#include "vek/text/Utf16.hpp"
#include "vek/tools/RNG.hpp"

namespace {

namespace fs = std::filesystem;
namespace K = plat::Keyboard;
using vek::ecs::EntityPtr;

double cpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

class Player {
public:
    explicit Player(bench::Replay& out) : out_(out) {}

    void play() {
        WordProvider::resetInstance();
        vek::tools::RNG::rnd = {};
        vek::tools::RNG::setPlatformSource({});
        vek::tools::RNG::seed(1);
        platform_ = plat::headless::createPlatform(ApplicationMain::windowAttributes());
        const double t0 = cpuSeconds();
        platform_->start([this](plat::Stage& stage) { main_ = ApplicationMain::start(stage, VEK_ROM_DIR); });
        out_.bootSeconds = cpuSeconds() - t0;
        kernel_ = main_->vek.get();

        if (!waitFor([&] { return current<Instruct>() != nullptr; }, 600)) return;
        type(u"понятно");
        if (!waitFor([&] { return current<MainMenu>() != nullptr; }, 120)) return;
        frames(2);
        type(u"играть");
        if (!waitFor([&] { return current<Game>() != nullptr; }, 120)) return;
        game_ = current<Game>();
        waitFor([&] { return game_->roomView && !words().empty(); }, 300);

        platform_->keyDown(K::TAB);
        frames(120);
        platform_->keyUp(K::TAB);
        frames(3);

        for (int i = 0; i < 60 * 60 * 15 && current<Game>(); ++i)
            if (!act()) frames(1);

        typeKey(u'`');
        type(u"lsrom");
        lsrom_ = true;
        try {
            press(K::ENTER);
            frames(60);
        } catch (const vek::PowerOff&) {}
    }

    ~Player() {
        game_.reset();
        main_.reset();
        platform_.reset();
    }

private:
    template <class S>
    std::shared_ptr<S> current() const {
        return std::dynamic_pointer_cast<S>(kernel_->scene());
    }

    std::vector<std::pair<EntityPtr, std::u16string>> words() const {
        std::vector<std::pair<EntityPtr, std::u16string>> out;
        if (!game_ || !game_->roomView) return out;
        for (const EntityPtr& e : game_->roomView->engine->queryEntities<components::TypingMatch>())
            out.emplace_back(e, e->get<components::TypingMatch>()->text());
        return out;
    }

    // The kind of scene the next frame shows; empty for the ones not measured.
    std::string kind() const {
        if (current<vek::features::devtools::console::ConsoleScene>()) return lsrom_ ? "console after lsrom" : "";
        if (current<MapView>()) return "map";
        const auto g = current<Game>();
        if (!g || !g->roomView) return "";
        for (const auto& [e, word] : words()) {
            if (e->has<components::Health>()) return g->roomView->room->isBoss ? "boss fight" : "room fight";
        }
        return "";
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            const std::string scene = kind();
            const std::uint64_t a0 = plat::heap::allocations();
            const double t0 = cpuSeconds();
            platform_->frames(1);
            const double t1 = cpuSeconds();
            const std::uint64_t a1 = plat::heap::allocations();
            if (scene.empty()) continue;
            auto& f = out_.scenes[scene];
            f.micros.push_back((t1 - t0) * 1e6);
            f.allocations.push_back(a1 - a0);
        }
    }

    bool waitFor(const std::function<bool()>& pred, int limit) {
        for (int i = 0; i < limit; ++i) {
            if (pred()) return true;
            frames(1);
        }
        return pred();
    }

    void typeKey(char16_t c) {
        platform_->type(support::KeyboardPlayer::keyCodeFor(c), vek::u16ToUtf8(std::u16string_view(&c, 1)));
        frames(3);
    }
    void type(std::u16string_view text) {
        for (const char16_t c : text) typeKey(c);
    }
    void press(int key) {
        platform_->keyDown(key);
        platform_->keyUp(key);
        frames(3);
    }

    // Types the word while its entity still shows it; clears what is left on the line first.
    void typeWord(const EntityPtr& target, const std::u16string& word) {
        const auto view = game_->roomView;
        if (!view->typingSystem->typed.empty()) {
            platform_->keyDown(K::CONTROL);
            press(K::BACKSPACE);
            platform_->keyUp(K::CONTROL);
        }
        for (const char16_t c : word) {
            const auto match = target->get<components::TypingMatch>();
            if (!match || match->text() != word || !view->engine->inEngine(*target)) return;
            typeKey(c);
        }
    }

    // The word the automatic player types next; false when there is nothing to type yet.
    bool act() {
        const auto pick = support::nextWord(*game_);
        if (!pick) return false;
        typeWord(pick->entity, pick->word);
        return true;
    }

    bench::Replay& out_;
    std::unique_ptr<plat::headless::HeadlessPlatform> platform_;
    std::shared_ptr<Main> main_;
    vek::VEK* kernel_ = nullptr;
    std::shared_ptr<Game> game_;
    bool lsrom_ = false;
};

// The median of a few inflates of the game's own file.
double inflateSeconds() {
    std::ifstream in(fs::path(VEK_ROM_DIR) / Main::kRomFile, std::ios::binary);
    const vek::Bytes file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<double> times;
    for (int i = 0; i < 5; ++i) {
        const double t0 = cpuSeconds();
        benchmark::DoNotOptimize(vek::rom::Rom::inflate(file));
        times.push_back(cpuSeconds() - t0);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

// One replay per iteration; the time is that of the frames and the boot it measured.
void BM_GameReplay(benchmark::State& state) {
    for (auto _ : state) {
        bench::Replay replay;
        {
            Player player(replay);
            player.play();
        }
        replay.inflateSeconds = inflateSeconds();
        double seconds = replay.bootSeconds;
        for (const auto& [scene, f] : replay.scenes)
            for (const double us : f.micros) seconds += us * 1e-6;
        state.SetIterationTime(seconds);
        bench::replays().push_back(std::move(replay));
    }
}
BENCHMARK(BM_GameReplay)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
