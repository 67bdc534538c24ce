#include "plat/ClockedAudio.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

namespace plat {

namespace {
class ClockedChannel;
}

struct ClockedAudio::Core {
    Clock clock;
    std::uint64_t frame = 0;
    std::vector<std::shared_ptr<ClockedChannel>> playing;
};

namespace {

class ClockedChannel : public SoundChannel {
public:
    ClockedChannel(std::shared_ptr<const Sound> sound, double startMs, const std::shared_ptr<ClockedAudio::Core>& core)
        : sound_(std::move(sound)),
          startMs_(startMs),
          startedAt_(core->clock()),
          startFrame_(core->frame),
          core_(core) {}

    double position() const override {
        if (!running_) return frozen_;
        const auto core = core_.lock();
        if (!core) return frozen_;
        return std::min(sound_->length(), startMs_ + static_cast<double>(core->clock() - startedAt_));
    }

    void stop() override {
        if (!running_) return;
        frozen_ = position();
        finish();
    }

    // Fires soundComplete when due; true when it did.
    bool complete(std::uint64_t frame) {
        if (!running_ || startFrame_ >= frame || position() < sound_->length()) return false;
        frozen_ = sound_->length();
        finish();
        soundComplete.dispatch();
        return true;
    }

private:
    void finish() {
        running_ = false;
        if (const auto core = core_.lock()) {
            auto& list = core->playing;
            list.erase(std::remove_if(list.begin(), list.end(), [&](const auto& c) { return c.get() == this; }),
                       list.end());
        }
    }

    std::shared_ptr<const Sound> sound_;
    double startMs_;
    std::int64_t startedAt_;
    std::uint64_t startFrame_;
    bool running_ = true;
    double frozen_ = 0;
    std::weak_ptr<ClockedAudio::Core> core_;
};

class ClockedSound : public Sound {
public:
    explicit ClockedSound(std::weak_ptr<ClockedAudio::Core> core) : core_(std::move(core)) {}

    std::shared_ptr<SoundChannel> play(double startTime) override {
        const double start = std::isnan(startTime) ? 0.0 : std::clamp(startTime, 0.0, length());
        const auto core = core_.lock();
        if (!core) {
            // The platform is gone: a channel that never plays and never completes.
            auto dead = std::make_shared<ClockedAudio::Core>();
            dead->clock = [] { return std::int64_t{0}; };
            auto channel = std::make_shared<ClockedChannel>(shared_from_this(), start, dead);
            channel->stop();
            return channel;
        }
        auto channel = std::make_shared<ClockedChannel>(shared_from_this(), start, core);
        core->playing.push_back(channel);
        return channel;
    }

private:
    std::weak_ptr<ClockedAudio::Core> core_;
};

}  // namespace

ClockedAudio::ClockedAudio(Clock clock) : core_(std::make_shared<Core>()) { core_->clock = std::move(clock); }

ClockedAudio::~ClockedAudio() = default;

std::shared_ptr<Sound> ClockedAudio::createSound() { return std::make_shared<ClockedSound>(core_); }

void ClockedAudio::beginFrame(std::uint64_t frame) { core_->frame = frame; }

void ClockedAudio::deliverCompletions() {
    // A copy: listeners may start or stop channels.
    const std::vector<std::shared_ptr<ClockedChannel>> due = core_->playing;
    for (const auto& c : due) c->complete(core_->frame);
}

std::size_t ClockedAudio::playingChannels() const { return core_->playing.size(); }

}  // namespace plat
