#pragma once
// The framework's one door to the platform: what the kernel asks of it at boot, plus the clock the
// kernel and the backend share.
#include <cstdint>
#include <memory>
#include <string>

namespace vek {
class VEK;
class Palette;
namespace audio {
class AudioMixer;
class IAudioBuffer;
class IAudioStream;
}  // namespace audio
namespace display {
class FrameBuffer;
}
namespace storage {
class IStorage;
}
}  // namespace vek

namespace vek::bios {

class BIOS {
public:
    explicit BIOS(std::string name);
    virtual ~BIOS();
    BIOS(const BIOS&) = delete;
    BIOS& operator=(const BIOS&) = delete;

    const std::string name;

    // Hooks the platform's frame and input events to the kernel. Called before the frame buffer
    // exists. Keep the weak reference: a boot that fails after this leaves it expired, not dangling.
    virtual void connect(std::weak_ptr<VEK> vek) = 0;
    // Drains the one-pass stream into a platform sound.
    virtual std::shared_ptr<audio::IAudioBuffer> createAudioBuffer(audio::IAudioStream& stream) = 0;
    virtual std::shared_ptr<audio::AudioMixer> createAudioMixer() = 0;
    virtual std::shared_ptr<display::FrameBuffer> createFrameBuffer(int width, int height,
                                                                    std::shared_ptr<Palette> palette) = 0;
    // Null when the platform has no storage.
    virtual std::shared_ptr<storage::IStorage> createStorage() = 0;

    // Milliseconds since start, the same clock the backend takes its frame time from.
    virtual std::int64_t getTimer() = 0;
};

}  // namespace vek::bios
