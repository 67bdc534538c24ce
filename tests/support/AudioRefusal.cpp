#include "support/AudioRefusal.hpp"

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <utility>

#include "plat/Heap.hpp"
#include "plat/Sound.hpp"
#include "plat/SoundChannel.hpp"

namespace support {

namespace {

// More than any room the tests sweep can start: each sound takes some hundred bytes.
constexpr std::size_t kMostChannels = 1024;
// A run that refuses nothing ends after these frames with code 0, which no test expects.
constexpr std::uint64_t kMostFrames = 300;

std::shared_ptr<plat::Sound> makeSound(plat::Platform& platform, int frames, double rate) {
    auto sound = platform.createSound();
    sound->loadPCM(std::vector<std::int16_t>(static_cast<std::size_t>(frames), 100), frames, false, rate);
    return sound;
}

// Counts the program's blocks taken from start() to its own end.
class BlocksTaken {
public:
    BlocksTaken(std::size_t& out, const ForeignBlocks& foreign) : out_(out), foreign_(foreign) {}
    ~BlocksTaken() {
        if (started_) out_ = ours() - from_;
    }
    void start() {
        started_ = true;
        from_ = ours();
    }

private:
    std::size_t ours() const { return plat::heap::allocations() - (foreign_ ? foreign_() : 0); }

    std::size_t& out_;
    const ForeignBlocks& foreign_;
    bool started_ = false;
    std::size_t from_ = 0;
};

}  // namespace

Refusal refuseAudio(const PlatformFactory& make, AudioPath path, std::size_t room,
                    const ApplicationMain::MessageBoxFn& box, const AfterRefusal& afterRefusal,
                    const ForeignBlocks& foreign) {
    Refusal result;
    const ApplicationMain::MessageBoxFn record = [&result](const std::string& caption, const std::string& text) {
        result.boxes.push_back(caption + ": " + text);
    };
    result.code = ApplicationMain::guard(
        [&] {
            // Made before the platform, so that the teardown runs under them.
            std::optional<plat::heap::Limit> none;
            std::optional<plat::heap::Limit> limit;
            BlocksTaken taken(result.afterRefusal, foreign);
            std::vector<std::shared_ptr<plat::SoundChannel>> channels;
            channels.reserve(kMostChannels);
            const std::unique_ptr<plat::Platform> platform = make();
            const auto endless = makeSound(*platform, 1000, 1);  // 1,000 s
            const auto brief = makeSound(*platform, 8, 8000);    // 1 ms

            // Runs fn; once the heap refuses, every other channel is stopped with no room at all.
            const auto orStopAll = [&](const auto& fn) {
                try {
                    fn();
                } catch (const std::bad_alloc&) {
                    none.emplace(0);
                    taken.start();
                    for (std::size_t i = 0; i < channels.size(); i += 2) channels[i]->stop();
                    if (afterRefusal) afterRefusal(*channels[1]);  // eight at least, the second not stopped
                    throw;
                }
            };
            const auto start = [&](const std::shared_ptr<plat::Sound>& sound) -> plat::SoundChannel& {
                if (channels.size() == channels.capacity()) throw std::logic_error("More channels than the test holds");
                channels.push_back(sound->play());
                return *channels.back();
            };
            std::function<void()> startBrief = [&] {
                start(brief).soundComplete.add([&] {
                    orStopAll([&] {
                        startBrief();
                        startBrief();
                    });
                });
            };
            platform->stage().enterFrame.add([&] {
                if (platform->frameCount() >= kMostFrames) platform->exit(0);
            });
            return platform->run([&](plat::Stage&) {
                orStopAll([&] {
                    for (int i = 0; i < 8; ++i) start(endless);
                    limit.emplace(room);
                    if (path == AudioPath::Start) {
                        for (;;) start(endless);
                    }
                    startBrief();
                });
            });
        },
        box ? box : record);
    return result;
}

}  // namespace support
