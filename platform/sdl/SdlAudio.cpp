#include "sdl/SdlAudio.hpp"

#include "plat/Heap.hpp"
#include "plat/TrackedChannel.hpp"
#include "sdl/Mixer.hpp"

#include <SDL.h>

#include <atomic>
#include <string>
#include <utility>

namespace plat::sdl {

namespace {

constexpr int kDeviceRate = 44100;
constexpr int kDeviceChannels = 2;
constexpr int kBufferFrames = 1024;  // about 23 ms at 44.1 kHz

// The device's lock, the one SDL holds over the callback. The mixer takes it, and only over what cannot throw.
struct DeviceLock final : MixLock {
    SDL_AudioDeviceID id = 0;
    void lock() noexcept override { SDL_LockAudioDevice(id); }
    void unlock() noexcept override { SDL_UnlockAudioDevice(id); }
};

}  // namespace

struct SdlAudio::Core {
    DeviceLock device;
    int rate = kDeviceRate;
    Mixer mixer{kBufferFrames, device};  // read by the callback
};

namespace {

void fill(void* userdata, Uint8* stream, int len) noexcept {
    // This thread is SDL's: an allocation refused here would end the program, so none is.
    const heap::Exempt exempt;
    auto& core = *static_cast<SdlAudio::Core*>(userdata);
    const std::size_t frames = static_cast<std::size_t>(len) / (sizeof(std::int16_t) * kDeviceChannels);
    core.mixer.fill(reinterpret_cast<std::int16_t*>(stream), frames);
}

class SdlChannel final : public TrackedChannel {
public:
    SdlChannel(std::shared_ptr<Voice> voice, double startMs, double lengthMs,
               const std::shared_ptr<PlayingChannels>& list, const std::shared_ptr<SdlAudio::Core>& core)
        : TrackedChannel(startMs, lengthMs, list), voice_(std::move(voice)), core_(core) {}

protected:
    double livePosition() const override { return voice_->positionMs(voice_->played.load(std::memory_order_relaxed)); }
    bool ended() const override { return voice_->done.load(std::memory_order_acquire); }
    // The voice's memory is freed here, on the main thread, never in the callback.
    void release() override {
        if (const auto core = core_.lock()) core->mixer.remove(voice_.get());
    }

private:
    std::shared_ptr<Voice> voice_;
    std::weak_ptr<SdlAudio::Core> core_;
};

class SdlSound final : public Sound {
public:
    SdlSound(std::weak_ptr<PlayingChannels> list, const std::shared_ptr<SdlAudio::Core>& core)
        : list_(std::move(list)), core_(core), deviceRate_(core->rate) {}

    std::shared_ptr<SoundChannel> play(double startTime) override {
        const double start = startPosition(startTime);
        auto voice = std::make_shared<Voice>(sharedSamples(), numChannels(), sampleRate(), deviceRate_, start);
        const auto list = list_.lock();
        const auto core = core_.lock();
        if (!list || !core) {
            // The output is gone: a channel that never plays and never completes.
            return std::make_shared<SdlChannel>(std::move(voice), start, length(), nullptr, nullptr);
        }
        auto channel = std::make_shared<SdlChannel>(voice, start, length(), list, core);
        core->mixer.add(voice);
        try {
            list->add(channel);
        } catch (...) {
            core->mixer.remove(voice.get());  // refused: the voice would play on with no channel to end it
            throw;
        }
        return channel;
    }

private:
    std::weak_ptr<PlayingChannels> list_;
    std::weak_ptr<SdlAudio::Core> core_;
    int deviceRate_;
};

}  // namespace

std::unique_ptr<SdlAudio> SdlAudio::open(std::string& why) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        why = SDL_GetError();
        return nullptr;
    }
    auto core = std::make_shared<Core>();
    SDL_AudioSpec want{}, have{};
    want.freq = kDeviceRate;
    want.format = AUDIO_S16SYS;
    want.channels = kDeviceChannels;
    want.samples = kBufferFrames;
    want.callback = fill;
    want.userdata = core.get();
    // SDL converts any other format for us; only the rate is ours to follow.
    core->device.id = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (core->device.id == 0) {
        why = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    core->rate = have.freq > 0 ? have.freq : kDeviceRate;
    SDL_PauseAudioDevice(core->device.id, 0);
    return std::unique_ptr<SdlAudio>(new SdlAudio(std::move(core)));
}

SdlAudio::SdlAudio(std::shared_ptr<Core> core) : core_(std::move(core)) {}

SdlAudio::~SdlAudio() {
    // Channels that outlive us stop where they are, their voices dropped while the device is still open.
    // Nothing here takes heap: the output closes after a refusal too.
    channels()->stopAll();
    core_->mixer.clear();
    // Closing waits for the callback to finish, so the core it points at outlives it.
    SDL_CloseAudioDevice(core_->device.id);
    core_->device.id = 0;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::shared_ptr<Sound> SdlAudio::createSound() { return std::make_shared<SdlSound>(channels(), core_); }

int SdlAudio::deviceRate() const { return core_->rate; }

}  // namespace plat::sdl
