#include "plat/ClockedAudio.hpp"

#include <utility>

#include "plat/TrackedChannel.hpp"

namespace plat {

namespace {

using Clock = ClockedAudio::Clock;

class ClockedChannel final : public TrackedChannel {
public:
    // clock: null for a channel that never plays.
    ClockedChannel(double startMs, double lengthMs, const std::shared_ptr<PlayingChannels>& list,
                   const std::shared_ptr<const Clock>& clock)
        : TrackedChannel(startMs, lengthMs, list),
          startMs_(startMs),
          startedAt_(clock ? (*clock)() : 0),
          clock_(clock) {}

protected:
    // Once the output is gone the channel no longer moves.
    double livePosition() const override {
        const auto clock = clock_.lock();
        return startMs_ + (clock ? static_cast<double>((*clock)() - startedAt_) : 0.0);
    }
    bool ended() const override { return livePosition() >= lengthMs(); }

private:
    double startMs_;
    std::int64_t startedAt_;
    std::weak_ptr<const Clock> clock_;
};

class ClockedSound final : public Sound {
public:
    ClockedSound(std::weak_ptr<PlayingChannels> list, std::weak_ptr<const Clock> clock)
        : list_(std::move(list)), clock_(std::move(clock)) {}

    std::shared_ptr<SoundChannel> play(double startTime) override {
        const double start = startPosition(startTime);
        const auto list = list_.lock();
        const auto clock = clock_.lock();
        if (!list || !clock) {
            // The output is gone: a channel that never plays and never completes.
            return std::make_shared<ClockedChannel>(start, length(), nullptr, nullptr);
        }
        auto channel = std::make_shared<ClockedChannel>(start, length(), list, clock);
        list->add(channel);
        return channel;
    }

private:
    std::weak_ptr<PlayingChannels> list_;
    std::weak_ptr<const Clock> clock_;
};

}  // namespace

ClockedAudio::ClockedAudio(Clock clock) : clock_(std::make_shared<const Clock>(std::move(clock))) {}

// Channels are left as they are: the clock reads the platform, which is being torn down.
ClockedAudio::~ClockedAudio() = default;

std::shared_ptr<Sound> ClockedAudio::createSound() { return std::make_shared<ClockedSound>(channels(), clock_); }

}  // namespace plat
