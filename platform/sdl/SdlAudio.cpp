#include "sdl/SdlAudio.hpp"

#include "sdl/Mixer.hpp"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

namespace plat::sdl {

namespace {

constexpr int kDeviceRate = 44100;
constexpr int kDeviceChannels = 2;
constexpr int kBufferFrames = 1024;  // about 23 ms at 44.1 kHz

class SdlChannel;

}  // namespace

struct SdlAudio::Core {
    SDL_AudioDeviceID device = 0;
    int rate = kDeviceRate;
    std::uint64_t frame = 0;
    Mixer mixer{kBufferFrames};  // read by the callback: change only under the device lock
    std::vector<std::shared_ptr<SdlChannel>> playing;  // main thread only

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
    auto& core = *static_cast<SdlAudio::Core*>(userdata);
    const std::size_t frames = static_cast<std::size_t>(len) / (sizeof(std::int16_t) * kDeviceChannels);
    core.mixer.fill(reinterpret_cast<std::int16_t*>(stream), frames);
}

class SdlChannel : public SoundChannel {
public:
    SdlChannel(std::shared_ptr<Voice> voice, double lengthMs, const std::shared_ptr<SdlAudio::Core>& core)
        : voice_(std::move(voice)), lengthMs_(lengthMs), rate_(core->rate), startFrame_(core->frame), core_(core) {}

    double position() const override {
        if (!running_) return frozen_;
        return std::min(lengthMs_, voice_->pos.load(std::memory_order_relaxed) * 1000.0 / rate_);
    }

    void stop() override {
        if (!running_) return;
        frozen_ = position();
        finish();
    }

    bool complete(std::uint64_t frame) {
        if (!running_ || startFrame_ >= frame || !voice_->done.load(std::memory_order_acquire)) return false;
        frozen_ = lengthMs_;
        finish();
        soundComplete.dispatch();
        return true;
    }

private:
    void finish() {
        running_ = false;
        if (const auto core = core_.lock()) {
            core->dropVoice(voice_.get());
            auto& list = core->playing;
            list.erase(std::remove_if(list.begin(), list.end(), [&](const auto& c) { return c.get() == this; }),
                       list.end());
        }
    }

    std::shared_ptr<Voice> voice_;
    double lengthMs_;
    int rate_;
    std::uint64_t startFrame_;
    bool running_ = true;
    double frozen_ = 0;
    std::weak_ptr<SdlAudio::Core> core_;
};

class SdlSound : public Sound {
public:
    explicit SdlSound(const std::shared_ptr<SdlAudio::Core>& core) : core_(core), rate_(core->rate) {}

    std::shared_ptr<SoundChannel> play(double startTime) override {
        auto voice = std::make_shared<Voice>();
        voice->pcm = pcm_;
        voice->frames = pcm_->size() / kDeviceChannels;
        const double start = std::isnan(startTime) ? 0.0 : std::clamp(startTime, 0.0, length());
        voice->pos = std::min(voice->frames, static_cast<std::size_t>(std::llround(start * rate_ / 1000.0)));
        voice->done = voice->pos >= voice->frames;
        const auto core = core_.lock();
        if (!core) {
            auto channel = std::make_shared<SdlChannel>(voice, length(), std::make_shared<SdlAudio::Core>());
            channel->stop();
            return channel;
        }
        auto channel = std::make_shared<SdlChannel>(voice, length(), core);
        core->addVoice(voice);
        core->playing.push_back(channel);
        return channel;
    }

protected:
    void loaded() override {
        pcm_ = std::make_shared<const std::vector<std::int16_t>>(
            resampleToStereo(samples(), numChannels(), sampleRate(), rate_));
    }

private:
    std::weak_ptr<SdlAudio::Core> core_;
    int rate_;
    std::shared_ptr<const std::vector<std::int16_t>> pcm_ = std::make_shared<std::vector<std::int16_t>>();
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
    // Closing waits for the callback to finish, so the core it points at outlives it.
    SDL_CloseAudioDevice(core_->device);
    core_->device = 0;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    core_->playing.clear();
    core_->mixer.clear();
}

std::shared_ptr<Sound> SdlAudio::createSound() { return std::make_shared<SdlSound>(core_); }

void SdlAudio::beginFrame(std::uint64_t frame) { core_->frame = frame; }

void SdlAudio::deliverCompletions() {
    const std::vector<std::shared_ptr<SdlChannel>> due = core_->playing;
    for (const auto& c : due) c->complete(core_->frame);
}

std::size_t SdlAudio::playingChannels() const { return core_->playing.size(); }

int SdlAudio::deviceRate() const { return core_->rate; }

}  // namespace plat::sdl
