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

}  // namespace

struct SdlAudio::Core {
    SDL_AudioDeviceID device = 0;
    int rate = kDeviceRate;
    Mixer mixer{kBufferFrames};  // read by the callback: change only under the device lock

    void addVoice(std::shared_ptr<Voice> v) {
        SDL_LockAudioDevice(device);
        mixer.add(std::move(v));
        SDL_UnlockAudioDevice(device);
    }
    // The voice's memory is freed here, on the main thread, never in the callback.
    void dropVoice(const Voice* v) {
        SDL_LockAudioDevice(device);
        mixer.remove(v);
        SDL_UnlockAudioDevice(device);
    }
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
    void release() override {
        if (const auto core = core_.lock()) core->dropVoice(voice_.get());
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
        core->addVoice(std::move(voice));
        list->add(channel);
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
    core->device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (core->device == 0) {
        why = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    core->rate = have.freq > 0 ? have.freq : kDeviceRate;
    SDL_PauseAudioDevice(core->device, 0);
    return std::unique_ptr<SdlAudio>(new SdlAudio(std::move(core)));
}

SdlAudio::SdlAudio(std::shared_ptr<Core> core) : core_(std::move(core)) {}

SdlAudio::~SdlAudio() {
    // Channels that outlive us stop where they are, their voices dropped while the device is still open.
    channels()->stopAll();
    // Closing waits for the callback to finish, so the core it points at outlives it.
    SDL_CloseAudioDevice(core_->device);
    core_->device = 0;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    core_->mixer.clear();
}

std::shared_ptr<Sound> SdlAudio::createSound() { return std::make_shared<SdlSound>(channels(), core_); }

int SdlAudio::deviceRate() const { return core_->rate; }

}  // namespace plat::sdl
